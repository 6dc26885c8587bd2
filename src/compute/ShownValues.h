#pragma once

#include "Money.h"

#include <string>

namespace qv {

// Amounts as the program's sentences show them: in the diagnostics' findings and in the comparison
// with last year's return.

// An amount grouped by threes, to the cent, or to 1/10,000 when it has more; a minus sign for
// negatives: "-1,234.50", "0.1250".
std::string ShownAmount(Money amount);

} // namespace qv
