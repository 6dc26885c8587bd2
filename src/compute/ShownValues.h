#pragma once

#include "DateValue.h"
#include "Money.h"
#include "RegionalSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Values as the program's sentences show them: in the diagnostics' findings and in the comparison
// with last year's return.

// An amount grouped by threes, to the cent, or to 1/10,000 when it has more; a minus sign for
// negatives: "-1,234.50", "0.1250".
std::string ShownAmount(Money amount);

// A date written into a text field of the return as the user typed it (the Schedule D dates): three
// numbers in the order of the short date pattern, separated by anything but digits, or a year of
// four digits first (2010-06-30). A year of one or two digits lies in the hundred years from 50
// before `referenceYear` on. nullopt when the text names no real day.
std::optional<DateValue> DateOfText(std::string_view text, const RegionalSettings& regional,
                                    int referenceYear);

} // namespace qv
