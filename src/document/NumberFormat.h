#pragma once

#include "Decimal.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A number picture of the page design and the printed forms: "0" a digit that always shows, "#" a
// digit that shows only when significant, "," (anywhere before the point) thousands grouping, the
// first "." the decimal point, text in quotes and every other character shown as it is (the spaces
// of ",0 .0  0" spread the cents over the form's boxes). Up to three sections separated by ";":
// positive, negative (shown without a minus sign, so "(,0.00)" gives parentheses), zero. Without a
// negative section a negative number gets a leading "-". Whole digits fill the digit places from the
// right; digits beyond the places go to the leftmost one.
class NumberFormat {
public:
    explicit NumberFormat(std::string_view picture = {});

    const std::string& Text() const { return text_; }
    bool IsEmpty() const { return sections_.empty(); }
    // The decimal places the positive section shows; 4, what Money holds, without a picture.
    int Decimals() const;

    // The value rounded to the decimals of its section, in the picture, with the grouping and
    // decimal characters given (UTF-8). Without a picture: the value to four decimals, plain.
    std::string Format(const Decimal& value, Rounding rounding, std::string_view group,
                       std::string_view decimal) const;

private:
    struct Item {
        enum class Kind { Digit, OptionalDigit, Point, Literal };
        Kind kind;
        std::string literal;
    };
    struct Section {
        std::vector<Item> items;
        bool grouping = false;
        int wholePlaces = 0;
        int decimals = 0;
    };

    static Section ParseSection(std::string_view section);
    static std::string FormatSection(const Section& section, const Decimal& magnitude, std::string_view group,
                                     std::string_view decimal);

    std::string text_;
    std::vector<Section> sections_;
};

} // namespace qv
