/*
 * Parses a number picture once into sections of items and renders Decimal values through them. The
 * constructor splits the picture at unquoted ";", and ParseSection turns each section into digit,
 * point and literal items, counting whole places and decimals and noting grouping. Format picks a
 * section by sign and by whether the rounded value is zero, then rounds the magnitude to that
 * section's decimals. FormatSection walks the items, taking whole digits from the right and
 * fraction digits from the left. An empty picture has no sections and gives plain four-decimal
 * text.
 */
#include "NumberFormat.h"

#include <algorithm>

namespace qv {

namespace {

// The sections of a picture, split at the ";"s that are not inside quotes.
std::vector<std::string_view> SplitSections(std::string_view picture) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    // A quote left open runs to the end of the picture, so no ";" after it splits. For example,
    // "0;;0" gives three sections, the middle one empty.
    for (size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(picture.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(picture.substr(start));
    return sections;
}

} // namespace

NumberFormat::NumberFormat(std::string_view picture) : text_(picture) {
    if (picture.empty())
        return;
    for (std::string_view section : SplitSections(picture))
        sections_.push_back(ParseSection(section));
}

NumberFormat::Section NumberFormat::ParseSection(std::string_view text) {
    Section s;
    bool pointSeen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '0' || c == '#') {
            s.items.push_back({c == '0' ? Item::Kind::Digit : Item::Kind::OptionalDigit, {}});
            // Digits before the first point count as whole places and digits after it as decimals:
            // "#,##0.00" gives 4 and 2.
            ++(pointSeen ? s.decimals : s.wholePlaces);
        } else if (c == '.') {
            // Only the first point is the decimal point; later ones mean nothing.
            if (!pointSeen)
                s.items.push_back({Item::Kind::Point, {}});
            pointSeen = true;
        } else if (c == ',') {
            // A comma anywhere in the section turns grouping on and adds no item.
            s.grouping = true;
        } else if (c == '"' || c == '\'') {
            // Without a closing quote the literal runs to the end of the section; setting i to the
            // quote's position lets the loop's increment step past it.
            const size_t close = text.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? text.size() : close;
            s.items.push_back({Item::Kind::Literal, std::string(text.substr(i + 1, end - i - 1))});
            i = end;
        } else {
            s.items.push_back({Item::Kind::Literal, std::string(1, c)});
        }
    }
    return s;
}

int NumberFormat::Decimals() const {
    return sections_.empty() ? 4 : sections_.front().decimals;
}

std::string NumberFormat::Format(const Decimal& value, Rounding rounding, std::string_view group,
                                 std::string_view decimal) const {
    if (sections_.empty()) {
        std::string plain = value.Rounded(4, rounding).ToPlain();
        const size_t point = plain.find('.');
        if (point != std::string::npos)
            plain.replace(point, 1, decimal);
        return plain;
    }
    const Section* section = &sections_[0];
    bool minus = false;
    // An empty negative section, as in "0.00;", falls back to the positive one with a leading
    // minus.
    if (value.IsNegative() && sections_.size() > 1 && !sections_[1].items.empty())
        section = &sections_[1];
    else if (value.IsNegative())
        minus = true;
    Decimal magnitude = value.Magnitude().Rounded(section->decimals, rounding);
    if (magnitude.IsZero()) {
        // A number that shows as zero shows as zero, not as a negative zero.
        section = sections_.size() > 2 && !sections_[2].items.empty() ? &sections_[2] : &sections_[0];
        // Rounded again because the zero section may have other decimals. For example, -0.004
        // under "0.00;(0.00)" rounds to zero and shows as "0.00", not "(0.00)".
        magnitude = value.Magnitude().Rounded(section->decimals, rounding);
        minus = false;
    }
    const std::string shown = FormatSection(*section, magnitude, group, decimal);
    return minus ? "-" + shown : shown;
}

std::string NumberFormat::FormatSection(const Section& section, const Decimal& magnitude,
                                        std::string_view group, std::string_view decimal) {
    const std::string whole = magnitude.WholeDigits();
    const int length = static_cast<int>(whole.size());
    const std::string fraction = magnitude.FractionDigits(section.decimals);

    std::string out;
    // The digit of a place (0 = units), with the group separator that follows it.
    auto emitDigit = [&](int place) {
        // Places count from the units, and a separator follows each place that is a nonzero
        // multiple of three: 1234567 gives "1,234,567".
        out += whole[static_cast<size_t>(length - 1 - place)];
        if (section.grouping && place > 0 && place % 3 == 0)
            out += group;
    };
    // Emits whole digits from the highest place down to firstPlace. Called with the picture's
    // place count, it writes the digits that have no place of their own ahead of the leftmost one,
    // so 12345 under "00" still comes out in full.
    auto emitWholeFrom = [&](int firstPlace) {
        for (int place = length - 1; place >= firstPlace; --place)
            emitDigit(place);
    };
    // "#" places after the point show only up to the last significant digit.
    const size_t lastSignificant = fraction.find_last_not_of('0');
    // This count is then widened to cover every "0" after the point: fraction "500" under "0.0##"
    // shows "5", and under "0.00#" shows "50".
    int shownFraction = lastSignificant == std::string::npos ? 0 : static_cast<int>(lastSignificant) + 1;
    {
        int index = 0;
        bool afterPoint = false;
        for (const Item& item : section.items) {
            if (item.kind == Item::Kind::Point)
                afterPoint = true;
            else if (afterPoint && item.kind != Item::Kind::Literal) {
                if (item.kind == Item::Kind::Digit)
                    shownFraction = std::max(shownFraction, index + 1);
                ++index;
            }
        }
    }

    int place = section.wholePlaces - 1;
    int fractionIndex = 0;
    bool afterPoint = false;
    // Without whole digit places, the whole digits go out at the point, or at the end when there
    // is no point: 12.5 under ".00" gives "12.50".
    bool wholeDone = section.wholePlaces > 0;
    for (const Item& item : section.items) {
        switch (item.kind) {
        case Item::Kind::Literal:
            out += item.literal;
            break;
        case Item::Kind::Point:
            if (!wholeDone) {
                emitWholeFrom(0);
                wholeDone = true;
            }
            afterPoint = true;
            // With no fraction digit to show, the decimal character is left out too, so 5 under
            // "#.##" gives "5".
            if (shownFraction > 0)
                out += decimal;
            break;
        case Item::Kind::Digit:
        case Item::Kind::OptionalDigit:
            if (afterPoint) {
                if (fractionIndex < shownFraction)
                    out += fraction[static_cast<size_t>(fractionIndex)];
                ++fractionIndex;
                break;
            }
            if (place == section.wholePlaces - 1)
                emitWholeFrom(section.wholePlaces);
            // Places beyond the number's length show "0" for a "0" item and nothing for "#": 5
            // under "#,##0" gives "5".
            if (place < length)
                emitDigit(place);
            else if (item.kind == Item::Kind::Digit)
                out += '0';
            --place;
            break;
        }
    }
    if (!wholeDone)
        emitWholeFrom(0);
    return out;
}

} // namespace qv
