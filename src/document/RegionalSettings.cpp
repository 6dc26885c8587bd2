#include "RegionalSettings.h"

#include <cctype>
#include <vector>

namespace qv {

namespace {

std::string Padded(int value, int width) {
    std::string digits = std::to_string(value);
    while (static_cast<int>(digits.size()) < width)
        digits.insert(digits.begin(), '0');
    return digits;
}

size_t RunLength(std::string_view pattern, size_t i) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    size_t n = 0;
    while (i + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + n])) == c)
        ++n;
    return n;
}

} // namespace

std::string FormatDate(DateValue date, std::string_view pattern, const RegionalSettings& regional) {
    const CivilDate d = DecodeDate(date);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        if (c == '"' || c == '\'') {
            size_t close = pattern.find(pattern[i], i + 1);
            size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        if (c == '/') {
            out += regional.DateSeparator;
            ++i;
            continue;
        }
        if (c == 'd' || c == 'm' || c == 'y') {
            size_t n = RunLength(pattern, i);
            if (c == 'd')
                out += Padded(d.Day, n >= 2 ? 2 : 1);
            else if (c == 'm')
                out += Padded(d.Month, n >= 2 ? 2 : 1);
            else if (n <= 2)
                out += Padded(d.Year % 100, 2);
            else
                out += Padded(d.Year, 4);
            i += n;
            continue;
        }
        out += pattern[i++];
    }
    return out;
}

std::optional<DateValue> ReadShortDate(std::string_view text, const RegionalSettings& regional,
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
