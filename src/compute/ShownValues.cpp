#include "ShownValues.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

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

std::optional<DateValue> DateOfText(std::string_view text, const RegionalSettings& regional,
                                    int referenceYear) {
    // The order of day, month and year in the pattern; quoted text names no part.
    std::string order;
    bool quoted = false;
    for (char c : regional.ShortDateFormat) {
        if (c == '"' || c == '\'')
            quoted = !quoted;
        const char f = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!quoted && (f == 'd' || f == 'm' || f == 'y') && order.find(f) == std::string::npos)
            order += f;
    }
    if (order.size() != 3)
        order = "mdy";

    std::vector<std::string_view> numbers;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        numbers.push_back(text.substr(start, i - start));
    }
    if (numbers.size() != 3)
        return std::nullopt;
    if (numbers[0].size() == 4)
        order = "ymd";
    int day = 0, month = 0, year = 0;
    for (size_t k = 0; k < 3; ++k) {
        if (numbers[k].size() > 4)
            return std::nullopt;
        int n = 0;
        for (char c : numbers[k])
            n = n * 10 + (c - '0');
        if (order[k] == 'd') {
            day = n;
        } else if (order[k] == 'm') {
            month = n;
        } else if (numbers[k].size() <= 2) {
            const int first = referenceYear - 50;
            year = first - first % 100 + n;
            if (year < first)
                year += 100;
        } else {
            year = n;
        }
    }
    if (!IsValidDate(year, month, day))
        return std::nullopt;
    return EncodeDate(year, month, day);
}

} // namespace qv
