/*
 * Turns amounts, doubles and dates into the texts printed on the forms: each public function
 * builds a codec value and format and passes them to Printed, which writes with fixed United
 * States conventions and converts to code page 1252. Prepare then fits zero-pattern texts to rows
 * of digit boxes.
 */
#include "ValueFormats.h"

#include "Codepage1252.h"
#include "FieldCodec.h"

namespace qv {

namespace {

using codec::Kind;
using codec::Value;

// The conventions of the state's forms.
const RegionalSettings kPrinted = RegionalSettings::UnitedStates();

std::string Printed(Kind kind, const Value& value, std::string_view format) {
    return Utf8ToCp1252(codec::Write(kind, value, codec::Format(format), kPrinted));
}

std::string Prepare(std::string_view text, bool keepCents) {
    std::string s(text);
    // Case trace: "-0001" has '0' second, so it becomes "-" + "001" + "0" = "-0010"; a nonzero
    // second character means every box holds a digit.
    if (!s.empty() && s[0] == '-') {
        if (s.size() >= 2 && s[1] == '0')
            s = "-" + s.substr(2) + "0";
        else
            s = std::string(kBoxesTooLow);
    }
    // keep counts trailing characters never blanked, e.g. "000.00" with cents keeps 4 and gives "
    // 0.00".
    size_t keep = 1;
    if (keepCents)
        keep = s.find('.') != std::string::npos ? 4 : 3;
    // A text no longer than keep has nothing to blank.
    const size_t changeable = s.size() > keep ? s.size() - keep : 0;
    for (size_t i = 0; i < changeable && s[i] == '0'; ++i)
        s[i] = ' ';
    return s;
}

} // namespace

std::string ZeroPattern(Money amount, std::string_view pattern) {
    return Printed(Kind::Amount, Value::OfMoney(amount), pattern);
}

std::string ZeroPatternTimes100(Money amount, std::string_view pattern) {
    // Shifting by two places puts the cents in the whole part: 12.30 becomes 1230.
    return Printed(Kind::Amount, Value::OfNumber(Decimal::FromMoney(amount).TimesPowerOfTen(2)), pattern);
}

std::string ZeroPatternOfDouble(double value, std::string_view pattern) {
    const Decimal fourDecimals = Value::OfDouble(value).Number.Rounded(4, Rounding::HalfEven);
    return Printed(Kind::Amount, Value::OfNumber(fourDecimals), pattern);
}

std::string PrepareBoxDigits(std::string_view text) {
    return Prepare(text, false);
}
std::string PrepareBoxDigitsCents(std::string_view text) {
    return Prepare(text, true);
}

std::string FormatMMDDYY(DateValue date) {
    return Printed(Kind::Date, Value::OfDate(date), "mmddyy");
}

std::string FormatDateMMDDYYYY(DateValue date) {
    return Printed(Kind::Date, Value::OfDate(date), "mm/dd/yyyy");
}

std::string FormatShortDate(DateValue date) {
    return Printed(Kind::Date, Value::OfDate(date), "");
}

std::string FormatFixed(double value, int width, int decimals) {
    // Width 8 and decimals 2 give "%8.2f".
    const std::string format = "%" + std::to_string(width) + "." + std::to_string(decimals) + "f";
    return Printed(Kind::Shares, Value::OfDouble(value), format);
}

std::string FormatCurrency(Money amount) {
    return Printed(Kind::Amount, Value::OfMoney(amount), "%m");
}

std::string FormatAmount(Money amount, bool wholeDollars) {
    return Printed(Kind::Amount, Value::OfMoney(amount), wholeDollars ? "%12.0n" : "%12.2n");
}

} // namespace qv
