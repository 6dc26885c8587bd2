/*
 * Converts field values between the UTF-8 text a preparer types or pastes and typed Values, and
 * between Values and the storage of a ReturnRecord or ScheduleTable. Read dispatches by Kind to
 * the number, date, masked, plain text, month and yes/no readers. Each reader returns a ReadResult
 * holding either a Value or a refusal reason, and RefusalMessage puts the quoted input in front of
 * that reason. Write goes the other way through percent patterns, the currency layout,
 * NumberFormat and date patterns. KindOf derives each field's Kind once from its storage kind and
 * name rules, and Load and Store keep text in Windows-1252 bytes.
 */
#include "FieldCodec.h"

#include "Codepage1252.h"
#include "NumberFormat.h"
#include "ReturnRecord.h"
#include "ScheduleTable.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace qv::codec {

namespace {

// ---------------------------------------------------------------------------------------------
// Characters.

using Chars = std::u32string;

// Line ends and tabs count as blanks so that pasted text trims cleanly; U+00A0 and U+202F are the
// no-break spaces some regional settings group digits with.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == 0xA0 || c == 0x202F;
}

// Only the three spaces, without tab or line ends: these are what a space-like grouping separator
// may be typed as.
bool IsSpaceLike(char32_t c) {
    return c == U' ' || c == 0xA0 || c == 0x202F;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The characters of a UTF-8 text; false for invalid UTF-8.
bool Decode(std::string_view text, Chars& out) {
    // The buffer is cleared first, so a caller may reuse one Chars across calls.
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = DecodeUtf8(text, i);
        if (!c)
            return false;
        out += *c;
    }
    return true;
}

std::string Utf8Of(const Chars& chars) {
    std::string out;
    for (char32_t c : chars)
        AppendUtf8(out, c);
    return out;
}

// Each byte maps to exactly one character, so a regional string read this way can be compared
// character by character with decoded input.
Chars CharsOfCp1252(std::string_view text) {
    Chars out;
    for (unsigned char b : text)
        out += Cp1252ToUnicode(b);
    return out;
}

// All-blank text ends up empty, which the readers then treat as a blank value.
void Trim(Chars& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    s = s.substr(begin, end - begin);
}

// A pasted cell ends in a line end or a tab.
void DropCellEnd(Chars& s) {
    // Only the trailing line ends and tabs are dropped, not spaces, so a masked entry padded with
    // spaces still matches the stored form exactly.
    while (!s.empty() && (s.back() == U'\r' || s.back() == U'\n' || s.back() == U'\t'))
        s.pop_back();
}

bool StartsWith(const Chars& s, size_t at, const Chars& what) {
    // An empty needle never matches, so an empty regional currency string cannot count as a
    // currency sign of length zero.
    return !what.empty() && s.compare(at, what.size(), what) == 0;
}

// ---------------------------------------------------------------------------------------------
// Numbers.

struct NumberWords {
    const char* Noun;    // "an amount"
    const char* Example; // an example with the grouping and decimal characters of United States settings
    bool Negative;       // a negative number is allowed
    bool Percent;        // a trailing "%" is allowed
    bool Decimals;       // decimals are allowed
};

// Amount is the default and also covers any kind not listed.
NumberWords WordsOf(Kind kind) {
    switch (kind) {
    case Kind::Percentage:
        return {"a percentage", "51.25%", false, true, true};
    case Kind::Shares:
        return {"a number of shares", "1,000", false, false, true};
    case Kind::WholeNumber:
        return {"a whole number", "2010", false, false, false};
    default:
        return {"an amount", "1,234.56", true, false, true};
    }
}

// The example in the regional settings' characters.
std::string ExampleIn(std::string_view example, const RegionalSettings& regional) {
    // Example: "1,234.56" with '.' grouping and ',' decimals becomes "1.234,56". The separators
    // are Windows-1252 bytes and are converted to UTF-8 for the message.
    std::string out;
    for (char c : example) {
        if (c == ',')
            out += Cp1252ToUtf8(std::string(1, regional.ThousandSeparator));
        else if (c == '.')
            out += Cp1252ToUtf8(std::string(1, regional.DecimalSeparator));
        else
            out += c;
    }
    return out;
}

std::string Shown(char32_t c) {
    std::string s;
    AppendUtf8(s, c);
    return s;
}

// Figures beyond these are no amounts, share counts or years of any return.
constexpr int64_t kMaxWholeNumber = std::numeric_limits<int32_t>::max();
// Share counts must stay strictly below 10^15, which the Shares check tests with >=.
const Decimal kMaxShares = *Decimal::Parse("1e15");
const Decimal kHundred = Decimal::FromInt(100);

// Works in stages: decode and trim, take a blank text as a blank value, read a prefix of
// parenthesis, sign and currency, read the digits and separators, then an optional exponent, and
// finally a trailing currency, percent sign and closing parenthesis. The whole text must be
// consumed. Only then are the sign, decimals, size and 100% limits checked against the kind.
ReadResult ReadNumber(Kind kind, std::string_view text, const RegionalSettings& regional) {
    const NumberWords words = WordsOf(kind);
    auto notThis = [&] {
        return ReadResult::Refused(std::string("is not ") + words.Noun + " (such as " +
                                   ExampleIn(words.Example, regional) + ")");
    };
    Chars s;
    if (!Decode(text, s))
        return notThis();
    Trim(s);
    if (s.empty()) {
        Value v;
        v.Blank = true;
        return ReadResult::Accepted(v);
    }
    const char32_t group = Cp1252ToUnicode(static_cast<unsigned char>(regional.ThousandSeparator));
    const char32_t decimal = Cp1252ToUnicode(static_cast<unsigned char>(regional.DecimalSeparator));
    // With a space-like grouping separator, any of the three spaces is taken as grouping, so "1
    // 000" reads under settings that group with U+00A0.
    const bool spaceGroups = IsSpaceLike(group);
    auto isGroup = [&](char32_t c) { return spaceGroups ? IsSpaceLike(c) : c == group; };
    const Chars regionalCurrency = CharsOfCp1252(regional.CurrencyString);
    // A "$" is always taken as currency, besides the regional currency string.
    auto currencyAt = [&](size_t at) -> size_t {
        if (at < s.size() && s[at] == U'$')
            return 1;
        return StartsWith(s, at, regionalCurrency) ? regionalCurrency.size() : 0;
    };
    auto skipBlanks = [&](size_t& at) {
        while (at < s.size() && IsBlank(s[at]))
            ++at;
    };

    size_t i = 0;
    bool paren = false, minus = false, sign = false, currency = false;
    // Each of the parenthesis, the sign and the currency may appear once, in any order, but a
    // parenthesis and a sign exclude each other. In "(-5)" the '-' ends the prefix and no digits
    // follow, so the text is refused. Text that ends inside the prefix, such as "$", is refused as
    // well.
    for (;;) {
        if (i >= s.size())
            return notThis();
        if (s[i] == U'(' && !paren && !sign) {
            paren = true;
            ++i;
        } else if ((s[i] == U'-' || s[i] == U'+' || s[i] == 0x2212) && !sign && !paren) {
            sign = true;
            minus = s[i] != U'+';
            ++i;
        } else if (size_t n = currencyAt(i); n != 0 && !currency) {
            currency = true;
            i += n;
            // Blanks may follow a leading currency: "$ 12" reads as 12.
            while (i < s.size() && IsBlank(s[i]))
                ++i;
        } else {
            break;
        }
    }

    // The number: digits, groups of three after a grouping separator, the decimal separator.
    std::string plain;
    bool point = false, grouped = false, slip = false;
    int run = 0; // digits since the start or the last separator
    for (; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (IsDigit(c)) {
            plain += static_cast<char>(c);
            ++run;
        } else if (c == decimal && !point) {
            // A decimal point after grouping must follow exactly three digits: "1,23.5" is
            // refused.
            if (grouped && run != 3)
                slip = true;
            point = true;
            plain += '.';
            run = 0;
        } else if (isGroup(c) && !(spaceGroups && (i + 1 >= s.size() || !IsDigit(s[i + 1])))) {
            // Grouping only before the point, after one to three digits, then groups of exactly three.
            if (point || run == 0 || (grouped ? run != 3 : run > 3))
                slip = true;
            grouped = true;
            run = 0;
        } else if ((c == U'.' || c == U',') && c != decimal) {
            // The other separator where the regional settings have none of it: the slip of a
            // preparer used to other settings.
            slip = true;
            plain += '.';
            ++i;
            break;
        } else {
            break;
        }
    }
    // The last group before the end or the exponent must also hold three digits: "1,23" slips.
    if (grouped && !point && run != 3)
        slip = true;
    if (slip) {
        return ReadResult::Refused(
            std::string("is not ") + words.Noun + ": \"" + Shown(group == 0xA0 ? U' ' : group) +
            "\" separates groups of three digits and \"" + Shown(decimal) + "\" the decimals");
    }
    // Separators without any digit, such as "." or "$.", are no number.
    if (plain.find_first_of("0123456789") == std::string::npos)
        return notThis();
    // An exponent as spreadsheets write it, on a number written without grouping.
    if (i < s.size() && (s[i] == U'e' || s[i] == U'E') && !grouped) {
        std::string exponent = "e";
        size_t k = i + 1;
        if (k < s.size() && (s[k] == U'+' || s[k] == U'-'))
            exponent += static_cast<char>(s[k++]);
        const size_t digitsAt = k;
        while (k < s.size() && IsDigit(s[k]))
            exponent += static_cast<char>(s[k++]);
        if (k == digitsAt)
            return notThis();
        plain += exponent;
        i = k;
    }
    bool percent = false;
    skipBlanks(i);
    // A trailing currency is accepted only when none led: "12 $" reads, while "$12$" is refused.
    if (size_t n = currencyAt(i); n != 0 && !currency) {
        currency = true;
        i += n;
        skipBlanks(i);
    }
    if (i < s.size() && s[i] == U'%') {
        percent = true;
        ++i;
        skipBlanks(i);
    }
    // A parenthesis that was opened must be closed after the number and any percent sign: "(12" is
    // refused.
    if (paren) {
        if (i >= s.size() || s[i] != U')')
            return notThis();
        ++i;
        skipBlanks(i);
    }
    // Leftover characters refuse the text. A percent sign is allowed only where the kind permits
    // it, and a currency sign only on an Amount.
    if (i != s.size() || (percent && !words.Percent) || (currency && kind != Kind::Amount))
        return notThis();

    // A leading decimal point gets a zero in front: ".5" is parsed as "0.5".
    std::optional<Decimal> number = Decimal::Parse(plain.front() == '.' ? "0" + plain : plain);
    if (!number)
        return notThis();
    // Parentheses mean negative: "(12.50)" reads as -12.50.
    if (minus || paren)
        *number = number->Negated();
    if (number->IsNegative() && !words.Negative)
        return ReadResult::Refused("cannot be negative");
    if (!words.Decimals && number->Decimals() > 0)
        return ReadResult::Refused("is not a whole number");
    if (number->Decimals() > 4)
        return ReadResult::Refused("has more than four decimals");
    // Amount is too large when it has no Money form. WholeNumber is too large when it does not fit
    // int64 or exceeds the int32 maximum. Shares is too large at 10^15 or more. Percentage is
    // limited by the next check instead.
    const bool tooLarge = kind == Kind::Amount ? !number->ToMoney().has_value()
                          : kind == Kind::WholeNumber
                              ? number->ToInt64().value_or(kMaxWholeNumber + 1) > kMaxWholeNumber
                          : kind == Kind::Shares ? *number >= kMaxShares
                                                 : false;
    if (tooLarge)
        return ReadResult::Refused("is too large");
    // Exactly 100 is accepted. The percent sign is optional, so "51.25" and "51.25%" give the same
    // value.
    if (kind == Kind::Percentage && *number > kHundred)
        return ReadResult::Refused("is more than 100%");
    return ReadResult::Accepted(Value::OfNumber(*number));
}

// "%W.Dn", "%W.Df" and "%m": widths, decimals and the letter.
struct PercentFormat {
    int Width = 0;
    int Decimals = 2;
    char Letter = 0;
};

// Reading starts after the leading '%'. Example: "%12.2n" gives width 12, 2 decimals and 'n'; "%m"
// keeps width 0 and the default 2 decimals. The letter must be the last character. A number stops
// growing at 100, so "%1000n" leaves a digit where the letter should be and is refused.
std::optional<PercentFormat> ParsePercentFormat(std::string_view pattern) {
    PercentFormat f;
    size_t i = 1;
    auto number = [&](int& out) {
        int v = 0;
        bool any = false;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && v < 100) {
            v = v * 10 + (pattern[i++] - '0');
            any = true;
        }
        if (any)
            out = v;
    };
    number(f.Width);
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        number(f.Decimals);
    }
    if (i + 1 != pattern.size() || (pattern[i] != 'n' && pattern[i] != 'f' && pattern[i] != 'm'))
        return std::nullopt;
    f.Letter = pattern[i];
    return f;
}

// A separator goes before each digit whose remaining count is a multiple of three: "1234567" with
// "," gives "1,234,567".
std::string Grouped(const std::string& digits, std::string_view separator) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i != 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// Rounds the magnitude to the regional currency decimals and lays out the digits, then places
// symbol and sign according to the format codes in the two switches. A negative value that rounds
// to zero takes the positive layout, so -0.004 with two decimals shows as "$0.00", not "($0.00)".
std::string Currency(const Decimal& value, Rounding rounding, const RegionalSettings& regional,
                     std::string_view group, std::string_view decimal) {
    const Decimal r = value.Magnitude().Rounded(regional.CurrencyDecimals, rounding);
    const std::string whole = r.WholeDigits();
    std::string number = Grouped(whole.empty() ? "0" : whole, group);
    if (regional.CurrencyDecimals > 0)
        number += std::string(decimal) + r.FractionDigits(regional.CurrencyDecimals);
    const std::string c = Cp1252ToUtf8(regional.CurrencyString);
    if (!value.IsNegative() || r.IsZero()) {
        switch (regional.CurrencyFormat) {
        case 1:
            return number + c;
        case 2:
            return c + " " + number;
        case 3:
            return number + " " + c;
        default:
            return c + number;
        }
    }
    switch (regional.NegativeCurrencyFormat) {
    case 1:
        return "-" + c + number;
    case 2:
        return c + "-" + number;
    case 3:
        return c + number + "-";
    case 4:
        return "(" + number + c + ")";
    case 5:
        return "-" + number + c;
    case 6:
        return number + "-" + c;
    case 7:
        return number + c + "-";
    case 8:
        return "-" + number + " " + c;
    case 9:
        return "-" + c + " " + number;
    case 10:
        return number + " " + c + "-";
    case 11:
        return c + " " + number + "-";
    case 12:
        return c + " -" + number;
    case 13:
        return number + "- " + c;
    case 14:
        return "(" + c + " " + number + ")";
    case 15:
        return "(" + number + " " + c + ")";
    default:
        return "(" + c + number + ")";
    }
}

// Parsed '%' patterns are handled here. Any other pattern, including a '%' pattern that fails to
// parse, goes to NumberFormat with the same rounding and separators.
std::string WriteNumber(const Decimal& value, Format format, const RegionalSettings& regional) {
    const std::string group = Cp1252ToUtf8(std::string(1, regional.ThousandSeparator));
    const std::string decimal = Cp1252ToUtf8(std::string(1, regional.DecimalSeparator));
    if (!format.Pattern.empty() && format.Pattern.front() == '%') {
        const std::optional<PercentFormat> f = ParsePercentFormat(format.Pattern);
        if (f && f->Letter == 'm')
            return Currency(value, format.Round, regional, group, decimal);
        if (f) {
            const Decimal r = value.Rounded(f->Decimals, format.Round);
            const std::string whole = r.WholeDigits().empty() ? "0" : r.WholeDigits();
            // Only 'n' groups the whole digits; 'f' writes them plain.
            std::string text = f->Letter == 'n' ? Grouped(whole, group) : whole;
            if (f->Decimals > 0)
                text += decimal + r.FractionDigits(f->Decimals);
            if (r.IsNegative())
                text.insert(0, 1, '-');
            // Padded by characters, as the printf family pads; every character here is one byte
            // unless the separators are not.
            Chars shown;
            Decode(text, shown);
            // The width counts characters, not bytes, so a multibyte separator does not shorten
            // the padding.
            if (static_cast<int>(shown.size()) < f->Width)
                text.insert(0, static_cast<size_t>(f->Width) - shown.size(), ' ');
            return text;
        }
    }
    return NumberFormat(format.Pattern).Format(value, format.Round, group, decimal);
}

// ---------------------------------------------------------------------------------------------
// Dates.

// The order of day, month and year in a short date pattern ("mdy"), quoted text being no field.
std::array<char, 3> FieldOrder(std::string_view pattern) {
    // Example: "dd.MM.yyyy" gives d, m, y, and "yyyy-MM-dd" gives y, m, d. Letters are matched
    // case-insensitively and only their first appearance counts. A pattern that does not name all
    // three falls back to month, day, year.
    std::array<char, 3> order{};
    size_t found = 0;
    unsigned seen = 0; // a bit for each of d, m and y once found
    bool quoted = false;
    for (char c : pattern) {
        if (c == '"' || c == '\'') {
            quoted = !quoted;
            continue;
        }
        const char f = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const unsigned bit = f == 'd' ? 1u : f == 'm' ? 2u : f == 'y' ? 4u : 0u;
        if (quoted || bit == 0 || (seen & bit) != 0)
            continue;
        seen |= bit;
        order[found++] = f;
        if (found == order.size())
            return order;
    }
    return {'m', 'd', 'y'};
}

// The short date as a preparer reads it in a message: "MM/DD/YYYY", "DD.MM.YYYY".
std::string DateHint(const RegionalSettings& regional) {
    // Uses the regional date separator, not the characters of the pattern. Example: order d, m, y
    // with '.' gives "DD.MM.YYYY".
    std::string hint;
    const std::string separator = Cp1252ToUtf8(std::string(1, regional.DateSeparator));
    const std::array<char, 3> order = FieldOrder(regional.ShortDateFormat);
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            hint += separator;
        hint += order[i] == 'd' ? "DD" : order[i] == 'm' ? "MM" : "YYYY";
    }
    return hint;
}

int CurrentYear() {
    // The day is taken from system_clock, which counts in UTC, so near midnight the year can
    // differ from the local one.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

// What a text read as a date comes to: a date, a blank text, or no date by the rule of the ISO
// form or of the short date.
struct DateReading {
    // NotIso is kept apart from NotShortDate so that a refused ISO-looking text gets the
    // YYYY-MM-DD hint instead of the regional one.
    enum class Outcome { Date, Blank, NotIso, NotShortDate };
    Outcome What;
    DateValue Date = 0;
};

// The reading of a typed date. It allocates nothing: besides the fields, it reads the dates a
// return keeps as text, every Schedule D row's, after every recalculation.
DateReading FindDate(std::string_view text, const RegionalSettings& regional) {
    using Outcome = DateReading::Outcome;
    // The next character, or one no text holds for invalid UTF-8; a date's characters are ASCII, so
    // those are taken without the decoder.
    constexpr char32_t kInvalid = 0xFFFFFFFF;
    // Steps i past one character.
    auto next = [&](size_t& i) -> char32_t {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            return byte;
        }
        return DecodeUtf8(text, i).value_or(kInvalid);
    };
    // Blanks around the text are no part of it; blanks within it are characters like the others.
    size_t first = 0;
    while (first < text.size()) {
        size_t i = first;
        const char32_t c = next(i);
        if (c == kInvalid)
            return {Outcome::NotShortDate};
        if (!IsBlank(c))
            break;
        first = i;
    }
    if (first == text.size())
        return {Outcome::Blank};
    // A blank counts as the end of the date only when nothing but blanks follows it. Otherwise, as
    // in "1 2 2020", the blank becomes a separator, which the separator check then judges.
    auto onlyBlanksFrom = [&](size_t i) {
        while (i < text.size()) {
            const char32_t c = next(i);
            if (c == kInvalid || !IsBlank(c))
                return false;
        }
        return true;
    };

    // Three numbers and the two characters between them. A number's value counts only while it
    // has at most four digits, which is all a date's numbers may have.
    struct Number {
        int Value = 0;
        int Digits = 0;
    };
    Number numbers[3];
    char32_t separators[2] = {};
    size_t count = 1; // numbers begun
    for (size_t i = first; i < text.size();) {
        const char32_t c = next(i);
        if (c == kInvalid)
            return {Outcome::NotShortDate};
        if (IsBlank(c) && onlyBlanksFrom(i))
            break;
        Number& n = numbers[count - 1];
        if (IsDigit(c)) {
            // Digits stop counting at five, so a number with five or more digits ends with Digits
            // 5. No later check accepts that, and Value cannot overflow.
            if (n.Digits < 5) {
                n.Value = n.Value * 10 + static_cast<int>(c - U'0');
                ++n.Digits;
            }
        } else if (n.Digits == 0 || count == 3) {
            return {Outcome::NotShortDate};
        } else {
            separators[count - 1] = c;
            ++count;
        }
    }
    // A separator at the end, as in "1/2/", leaves the third number empty.
    if (count != 3 || numbers[2].Digits == 0)
        return {Outcome::NotShortDate};
    // Four leading digits and two hyphens are read as ISO whatever the regional order is.
    // "2024-2-29" is accepted; "2024-02-30" gives NotIso.
    if (separators[0] == U'-' && separators[1] == U'-' && numbers[0].Digits == 4) {
        const int y = numbers[0].Value, m = numbers[1].Value, d = numbers[2].Value;
        if (numbers[1].Digits <= 2 && numbers[2].Digits <= 2 && IsValidDate(y, m, d))
            return {Outcome::Date, EncodeDate(y, m, d)};
        return {Outcome::NotIso};
    }
    const char32_t regionalSeparator = Cp1252ToUnicode(static_cast<unsigned char>(regional.DateSeparator));
    const char32_t separator = separators[0];
    // Both separators must be the same and be the regional one, '/', '.' or '-': "1/2.2020" is
    // refused.
    if (separators[1] != separator ||
        !(separator == regionalSeparator || separator == U'/' || separator == U'.' || separator == U'-'))
        return {Outcome::NotShortDate};
    const std::array<char, 3> order = FieldOrder(regional.ShortDateFormat);
    int day = 0, month = 0, year = 0;
    for (size_t k = 0; k < 3; ++k) {
        const Number& n = numbers[k];
        if (order[k] == 'y') {
            if (n.Digits != 2 && n.Digits != 4)
                return {Outcome::NotShortDate};
            year = n.Value;
            // Example: with a first year of 1930, "29" gives 1929, which is before 1930 and so
            // becomes 2029, while "45" gives 1945. A zero TwoDigitYearStart uses the current year
            // minus 50.
            if (n.Digits == 2) {
                // The window of a two-digit year: the hundred years from its first year on.
                const int firstYear =
                    regional.TwoDigitYearStart != 0 ? regional.TwoDigitYearStart : CurrentYear() - 50;
                year += (firstYear / 100) * 100;
                if (year < firstYear)
                    year += 100;
            }
        } else {
            // Day and month may have one or two digits. Their ranges are left to IsValidDate.
            if (n.Digits > 2)
                return {Outcome::NotShortDate};
            (order[k] == 'd' ? day : month) = n.Value;
        }
    }
    if (!IsValidDate(year, month, day))
        return {Outcome::NotShortDate};
    return {Outcome::Date, EncodeDate(year, month, day)};
}

ReadResult ReadDateText(std::string_view text, const RegionalSettings& regional) {
    const DateReading reading = FindDate(text, regional);
    switch (reading.What) {
    case DateReading::Outcome::Date:
        return ReadResult::Accepted(Value::OfDate(reading.Date));
    case DateReading::Outcome::Blank: {
        Value v;
        v.Blank = true;
        return ReadResult::Accepted(v);
    }
    case DateReading::Outcome::NotIso:
        return ReadResult::Refused("is not a date (YYYY-MM-DD)");
    case DateReading::Outcome::NotShortDate:
        break;
    }
    // The hint follows the regional order, such as "is not a date (DD.MM.YYYY)".
    return ReadResult::Refused("is not a date (" + DateHint(regional) + ")");
}

std::string Padded(int value, int width) {
    // Padded(5, 2) gives "05". Digits beyond the width are kept.
    std::string digits = std::to_string(value);
    while (static_cast<int>(digits.size()) < width)
        digits.insert(digits.begin(), '0');
    return digits;
}

// A date in a pattern of the regional settings' language, in Windows-1252.
std::string FormatDate(DateValue date, std::string_view pattern, const RegionalSettings& regional) {
    // Quoted text is copied as it stands, and an unclosed quote runs to the end of the pattern. A
    // '/' becomes the regional separator. "d" and "m" write one or more digits, while "dd" and
    // "mm" pad to two. One or two y's write the two-digit year; three or more write four. Other
    // characters are copied byte for byte, which keeps the result in Windows-1252.
    const CivilDate d = DecodeDate(date);
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = lower(pattern[i]);
        if (c == '"' || c == '\'') {
            const size_t close = pattern.find(pattern[i], i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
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
            size_t n = 0;
            while (i + n < pattern.size() && lower(pattern[i + n]) == c)
                ++n;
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

// ---------------------------------------------------------------------------------------------
// Texts.

ReadResult ReadMasked(Kind kind, std::string_view text) {
    // Tries the exact stored form before trimming, so a partly filled entry such as "12-345    "
    // for "99-9999999" survives with its trailing spaces. Only after that do the digits-alone and
    // digits-with-literals readings apply.
    const std::string_view mask = MaskOf(kind);
    const std::string refusal =
        "does not fit the entry " + std::string(mask) + " (give the digits alone or the whole entry)";
    Chars s;
    if (!Decode(text, s))
        return ReadResult::Refused(refusal);
    DropCellEnd(s);
    // The stored form itself: the literals in place, a digit or a space in every digit place.
    if (s.size() == mask.size()) {
        bool fits = true;
        for (size_t i = 0; i < mask.size() && fits; ++i)
            fits = mask[i] == '9' ? IsDigit(s[i]) || s[i] == U' ' : s[i] == static_cast<char32_t>(mask[i]);
        if (fits)
            return ReadResult::Accepted(Value::OfText(Utf8Of(s)));
    }
    Trim(s);
    if (s.empty()) {
        Value v;
        v.Blank = true;
        return ReadResult::Accepted(v);
    }
    // The digits alone (as many as there are places, or the first ones), or every digit with the
    // mask's literals among them ("405-555-0100" for "(405) 555-0100").
    const size_t places = static_cast<size_t>(std::count(mask.begin(), mask.end(), '9'));
    std::string digits;
    bool onlyDigits = true, onlyMaskCharacters = true;
    for (char32_t c : s) {
        if (IsDigit(c)) {
            digits += static_cast<char>(c);
        } else {
            onlyDigits = false;
            // Any other character must be ASCII and occur in the mask, or the text is no entry
            // with literals.
            if (c > 0x7F || c == U'9' || mask.find(static_cast<char>(c)) == std::string_view::npos)
                onlyMaskCharacters = false;
        }
    }
    // Digits alone may be fewer than the places: "12345" fills "12-345    ". With literals every
    // place must be filled: "405-555-0100" gives "(405) 555-0100". The literals are not checked
    // for order.
    const bool fits =
        digits.size() <= places && (onlyDigits || (onlyMaskCharacters && digits.size() == places));
    if (!fits)
        return ReadResult::Refused(refusal);
    std::string out;
    size_t next = 0;
    for (char m : mask)
        out += m == '9' ? (next < digits.size() ? digits[next++] : ' ') : m;
    return ReadResult::Accepted(Value::OfText(out));
}

// The accepted value is Windows-1252 bytes, not UTF-8. Leading and trailing spaces are kept, since
// only the cell end is dropped.
ReadResult ReadText(std::string_view text) {
    Chars s;
    if (!Decode(text, s))
        return ReadResult::Refused("is not valid UTF-8");
    DropCellEnd(s);
    std::string out;
    for (char32_t c : s) {
        // This range covers the C0 controls, DEL and the C1 controls.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return ReadResult::Refused("holds a line break or another control character");
        const char byte = UnicodeToCp1252(c);
        // A '?' that the input did not hold means the character has no Windows-1252 byte.
        if (byte == '?' && c != U'?')
            return ReadResult::Refused("cannot be written in Windows-1252");
        out += byte;
    }
    Value v = Value::OfText(out);
    v.Blank = out.empty();
    return ReadResult::Accepted(v);
}

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

// OR-ing 0x20 maps only the ASCII capitals onto the small letters, so against letter-only words
// this is an exact case-insensitive match.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

// The trimmed text when it is plain ASCII; nullopt otherwise.
std::optional<std::string> AsciiWord(std::string_view text) {
    Chars s;
    if (!Decode(text, s))
        return std::nullopt;
    Trim(s);
    std::string out;
    for (char32_t c : s) {
        if (c > 0x7F)
            return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

// Accepts a full name, its first three letters, "Sept", or a number of one or two digits from 1 to
// 12, in any case. All of these store the full English name: "sep", "9" and "09" each give
// "September". Non-ASCII or invalid text is refused.
ReadResult ReadMonth(std::string_view text) {
    const std::optional<std::string> word = AsciiWord(text);
    if (word && word->empty()) {
        Value v;
        v.Blank = true;
        return ReadResult::Accepted(v);
    }
    if (word) {
        for (std::string_view month : kMonths)
            if (SameLetters(*word, month) || SameLetters(*word, month.substr(0, 3)) ||
                (month == "September" && SameLetters(*word, "Sept")))
                return ReadResult::Accepted(Value::OfText(std::string(month)));
        if (!word->empty() && word->size() <= 2 &&
            std::all_of(word->begin(), word->end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int n = std::stoi(*word);
            if (n >= 1 && n <= 12)
                return ReadResult::Accepted(Value::OfText(std::string(kMonths[static_cast<size_t>(n - 1)])));
        }
    }
    return ReadResult::Refused("is not a month (January to December)");
}

// Stores "Y" or "N". There is no blank branch, so an empty text is refused.
ReadResult ReadYesNo(std::string_view text) {
    const std::optional<std::string> word = AsciiWord(text);
    if (word && (SameLetters(*word, "Y") || SameLetters(*word, "Yes")))
        return ReadResult::Accepted(Value::OfText("Y"));
    if (word && (SameLetters(*word, "N") || SameLetters(*word, "No")))
        return ReadResult::Accepted(Value::OfText("N"));
    return ReadResult::Refused("is not \"Y\" or \"N\"");
}

// ---------------------------------------------------------------------------------------------
// Kinds of the fields and columns.

// The kinds that the field's storage does not tell, by the field's name: the rules are tried in
// order and the first whose prefix and suffix match wins.
struct KindRule {
    std::string_view Prefix;
    std::string_view Suffix;
    Kind Result;
};

// The order matters because the first match wins: a CarriedPerson field whose name ends in FEIN
// stays plain Text.
constexpr KindRule kTextRules[] = {
    {"CarriedPerson", "", Kind::Text}, // carried verbatim from prior-year files
    {"", "FEIN", Kind::Fein},          {"", "SSN", Kind::Ssn},        {"", "Phone", Kind::Phone},
    {"F200F", "Month", Kind::Month},   {"F200FDate", "", Kind::Date}, // the signature date, kept as its text
};

// A Double field that matches no rule is read as Shares.
constexpr KindRule kDoubleRules[] = {
    {"", "PctOwned", Kind::Percentage},
    {"", "PctParentOwned", Kind::Percentage},
    {"", "Shares", Kind::Shares},
    {"", "Investment", Kind::Amount},     // the subsidiaries' investments, in dollars
    {"F200Line9", "", Kind::WholeNumber}, // the ratio x 10,000 in whole units
};

std::optional<Kind> ByRules(std::string_view name, std::span<const KindRule> rules) {
    for (const KindRule& r : rules)
        if (name.starts_with(r.Prefix) && name.ends_with(r.Suffix))
            return r.Result;
    return std::nullopt;
}

// Int32 and Reserved storage both give WholeNumber.
Kind KindOfDef(const FieldDef& def) {
    switch (def.Kind) {
    case FieldKind::Text:
        return ByRules(def.Name, kTextRules).value_or(Kind::Text);
    case FieldKind::YesNo:
    case FieldKind::Boolean:
        return Kind::YesNo;
    case FieldKind::Money:
        return Kind::Amount;
    case FieldKind::Double:
        return ByRules(def.Name, kDoubleRules).value_or(Kind::Shares);
    case FieldKind::Date:
        return Kind::Date;
    case FieldKind::Int32:
    case FieldKind::Reserved:
        break;
    }
    return Kind::WholeNumber;
}

const std::array<Kind, kRecordFieldCount>& FieldKinds() {
    // Built once on first use and indexed by FieldId in record order.
    static const auto kinds = [] {
        std::array<Kind, kRecordFieldCount> k{};
        for (size_t i = 0; i < kRecordFieldCount; ++i)
            k[i] = KindOfDef(kRecordFields[i]);
        return k;
    }();
    return kinds;
}

// The signature date of Form 200-F is text in the record, written as it prints.
constexpr const char* kDateAsText = "mm/dd/yyyy";

} // namespace

// ---------------------------------------------------------------------------------------------

Value Value::OfNumber(Decimal number) {
    Value v;
    v.Number = std::move(number);
    return v;
}

Value Value::OfMoney(Money amount) {
    return OfNumber(Decimal::FromMoney(amount));
}

Value Value::OfDouble(double number) {
    // A double that Decimal cannot take becomes the default Decimal.
    return OfNumber(Decimal::FromDouble(number).value_or(Decimal()));
}

Value Value::OfDate(DateValue date) {
    Value v;
    v.Date = date;
    return v;
}

Value Value::OfText(std::string text) {
    Value v;
    v.Text = std::move(text);
    return v;
}

// Only one of value_ and reason_ is set, and that choice marks the result as accepted or refused.
ReadResult ReadResult::Accepted(Value value) {
    ReadResult r;
    r.value_ = std::move(value);
    return r;
}

ReadResult ReadResult::Refused(std::string reason) {
    ReadResult r;
    r.reason_ = std::move(reason);
    return r;
}

// A value outside the listed kinds falls back to plain text.
ReadResult Read(Kind kind, std::string_view text, const RegionalSettings& regional) {
    switch (kind) {
    case Kind::Amount:
    case Kind::Percentage:
    case Kind::Shares:
    case Kind::WholeNumber:
        return ReadNumber(kind, text, regional);
    case Kind::Date:
        return ReadDateText(text, regional);
    case Kind::Fein:
    case Kind::Ssn:
    case Kind::Phone:
    case Kind::Zip:
        return ReadMasked(kind, text);
    case Kind::Text:
        return ReadText(text);
    case Kind::Month:
        return ReadMonth(text);
    case Kind::YesNo:
        return ReadYesNo(text);
    }
    return ReadText(text);
}

// A blank text gives date 0, the value Write shows as empty; anything that is not a date gives
// nullopt.
std::optional<DateValue> ReadDate(std::string_view text, const RegionalSettings& regional) {
    const DateReading reading = FindDate(text, regional);
    if (reading.What == DateReading::Outcome::Blank)
        return DateValue(0);
    if (reading.What == DateReading::Outcome::Date)
        return reading.Date;
    return std::nullopt;
}

std::string Write(Kind kind, const Value& value, Format format, const RegionalSettings& regional) {
    // Number kinds ignore the Date and Text of the Value.
    if (IsNumber(kind))
        return WriteNumber(value.Number, format, regional);
    if (kind == Kind::Date) {
        if (value.Date == 0)
            return std::string();
        return Cp1252ToUtf8(FormatDate(
            value.Date, format.Pattern.empty() ? regional.ShortDateFormat : format.Pattern, regional));
    }
    return Cp1252ToUtf8(value.Text);
}

Kind KindOf(FieldId field) {
    return FieldKinds()[static_cast<size_t>(field)];
}

Kind KindOf(const ColumnDef& column) {
    // A String column with any edit mask is read as a FEIN. A Float column is a percentage only
    // when its name is PctOwned.
    switch (column.Type) {
    case ColumnType::String:
        return column.EditMask.empty() ? Kind::Text : Kind::Fein;
    case ColumnType::Currency:
        return Kind::Amount;
    case ColumnType::Float:
        return column.Name == "PctOwned" ? Kind::Percentage : Kind::Shares;
    case ColumnType::Date:
        return Kind::Date;
    }
    return Kind::Text;
}

std::string_view MaskOf(Kind kind) {
    switch (kind) {
    case Kind::Fein:
        return "99-9999999";
    case Kind::Ssn:
        return "999-99-9999";
    case Kind::Phone:
        return "(999) 999-9999";
    case Kind::Zip:
        return "99999-9999";
    default:
        return {};
    }
}

bool IsMasked(Kind kind) {
    return !MaskOf(kind).empty();
}

bool IsNumber(Kind kind) {
    return kind == Kind::Amount || kind == Kind::Percentage || kind == Kind::Shares ||
           kind == Kind::WholeNumber;
}

// Boolean storage is one byte, any nonzero value meaning "Y". A text field whose kind is Date is
// parsed as a United States short date. If that parse fails, the raw text is kept, so Store can
// write it back unchanged.
Value Load(const ReturnRecord& record, const FieldDef& def) {
    switch (def.Kind) {
    case FieldKind::Money:
        return Value::OfMoney(record.GetMoney(def));
    case FieldKind::Double:
        return Value::OfDouble(record.GetDouble(def));
    case FieldKind::Date:
        return Value::OfDate(record.GetDouble(def));
    case FieldKind::Int32:
        return Value::OfNumber(Decimal::FromInt(record.GetInt32(def)));
    case FieldKind::Boolean:
        return Value::OfText(record.Bytes[def.Offset] != 0 ? "Y" : "N");
    case FieldKind::Text:
        if (KindOfDef(def) == Kind::Date) {
            const std::string text = record.GetText(def);
            const ReadResult r = Read(Kind::Date, Cp1252ToUtf8(text), RegionalSettings::UnitedStates());
            return r ? r.Get() : Value::OfText(text);
        }
        return Value::OfText(record.GetText(def));
    case FieldKind::YesNo:
        return Value::OfText(record.GetText(def));
    case FieldKind::Reserved:
        break;
    }
    return Value();
}

// Numbers that do not convert fall back to zero: Money() for money and 0 for Int32. Text is cut to
// the field's capacity in bytes, which fits because each Windows-1252 character is one byte.
void Store(ReturnRecord& record, const FieldDef& def, const Value& value) {
    switch (def.Kind) {
    case FieldKind::Money:
        record.SetMoney(def, value.Number.ToMoney().value_or(Money()));
        break;
    case FieldKind::Double:
        record.SetDouble(def, value.Number.ToDouble());
        break;
    case FieldKind::Date:
        record.SetDouble(def, value.Date);
        break;
    case FieldKind::Int32:
        record.SetInt32(def, static_cast<int32_t>(value.Number.ToInt64().value_or(0)));
        break;
    case FieldKind::Boolean:
        record.Bytes[def.Offset] = value.Text == "Y" ? 1 : 0;
        break;
    case FieldKind::Text:
        // A text-stored date is rewritten only when the Value carries no text. Date 0 writes an
        // empty text, and any other date is written as mm/dd/yyyy.
        if (KindOfDef(def) == Kind::Date && value.Text.empty()) {
            record.SetText(def, value.Date == 0
                                    ? std::string()
                                    : FormatDate(value.Date, kDateAsText, RegionalSettings::UnitedStates()));
            break;
        }
        record.SetText(def, std::string_view(value.Text).substr(0, def.Capacity()));
        break;
    case FieldKind::YesNo:
        record.SetText(def, value.Text);
        break;
    case FieldKind::Reserved:
        break;
    }
}

Value Load(const ScheduleTable& table, size_t row, size_t column) {
    Value v;
    // A null cell loads as blank whatever the column's type.
    if (table.NullAt(row, column)) {
        v.Blank = true;
        return v;
    }
    switch (table.Columns()[column].Type) {
    case ColumnType::String:
        return Value::OfText(std::string(table.TextAt(row, column)));
    case ColumnType::Currency:
        return Value::OfMoney(table.MoneyAt(row, column));
    case ColumnType::Float:
        return Value::OfDouble(table.FloatAt(row, column));
    case ColumnType::Date:
        return Value::OfDate(table.FloatAt(row, column));
    }
    return v;
}

void Store(ScheduleTable& table, int column, const Value& value) {
    const ColumnDef& def = table.Columns()[static_cast<size_t>(column)];
    // A blank non-text value becomes a null cell. A blank text still stores its empty string.
    if (value.Blank && def.Type != ColumnType::String) {
        table.SetNull(column);
        return;
    }
    switch (def.Type) {
    case ColumnType::String:
        table.SetText(column, value.Text);
        break;
    case ColumnType::Currency:
        table.SetMoney(column, value.Number.ToMoney().value_or(Money()));
        break;
    case ColumnType::Float:
        table.SetFloat(column, value.Number.ToDouble());
        break;
    case ColumnType::Date:
        table.SetFloat(column, value.Date);
        break;
    }
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        if (++count > 60) {
            out += "...";
            break;
        }
        const std::optional<char32_t> c = DecodeUtf8(text, i);
        const char32_t ch = c ? *c : static_cast<unsigned char>(text[i++]);
        if (ch < 0x20 || ch == 0x7F || !c) {
            static const char* hex = "0123456789abcdef";
            out += c ? "\\u00" : "\\x";
            out += hex[(ch >> 4) & 15];
            out += hex[ch & 15];
        } else if (ch == U'"' || ch == U'\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else {
            AppendUtf8(out, ch);
        }
    }
    return out + "\"";
}

std::string RefusalMessage(std::string_view text, std::string_view reason) {
    // Example: "abc" refused as an amount gives "\"abc\" is not an amount (such as 1,234.56)".
    return Quoted(text) + " " + std::string(reason);
}

} // namespace qv::codec
