#pragma once

#include "DateValue.h"
#include "Money.h"
#include "RegionalSettings.h"

#include <string>

namespace qv {

// Values as the program's sentences show them: in the diagnostics' findings and in the comparison
// with last year's return. Written by the field codec; amounts and percentages in the conventions
// of the forms, dates in the user's short date. UTF-8.

// An amount grouped by threes, to the cent, or to 1/10,000 when it has more; a minus sign for
// negatives, and with `sign` a plus sign for the others: "-1,234.50", "0.1250", "+931.25".
std::string ShownAmount(Money amount, bool sign = false);

// A number of a field that holds a double (shares, a percentage owned), grouped by threes with the
// decimals it has, up to four: "1,000", "80.5"; with `sign` signed either way. NaN and the
// infinities as such.
std::string ShownNumber(double number, bool sign = false);

// A percentage to two decimals with a sign either way: "+43.42 %", "-100.00 %".
std::string ShownPercentage(double percent);

// A date in the user's short date format: "7/1/2010".
std::string ShownDate(DateValue date, const RegionalSettings& regional);

} // namespace qv
