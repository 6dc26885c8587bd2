#include "ShownValues.h"

#include <cstdint>
#include <cstdio>

namespace qv {

std::string ShownAmount(Money amount) {
    const int64_t units = amount.Units();
    const bool negative = units < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    const uint64_t whole = magnitude / 10000, fraction = magnitude % 10000;
    std::string digits = std::to_string(whole), grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    char decimals[8];
    if (fraction % 100 == 0)
        std::snprintf(decimals, sizeof decimals, ".%02u", static_cast<unsigned>(fraction / 100));
    else
        std::snprintf(decimals, sizeof decimals, ".%04u", static_cast<unsigned>(fraction));
    return (negative ? "-" : "") + grouped + decimals;
}

} // namespace qv
