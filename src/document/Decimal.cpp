/*
 * Implements Decimal as a sign, a string of significant digits and a power of ten. Each
 * constructor and each operation that changes digits ends in Normalize, so zero is always empty
 * digits, no sign and exponent 0, and no digit string starts or ends with '0'. Money, int and
 * double values (the double by way of its to_chars text) and parsed text all reach that one form.
 * Rounded, ToMoney, ToInt64 and the ordering all rely on it.
 */
#include "Decimal.h"

#include "Int128.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// Keeps the exponent read by Parse small enough that subtracting the fraction length still fits in
// an int.
constexpr int kMaxExponent = 100000;

// Gives "" for 0, which is how a zero Decimal holds its digits.
std::string DigitsOf(u128 v) {
    std::string s;
    while (v != 0) {
        s += static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    }
    std::reverse(s.begin(), s.end());
    return s;
}

// Adds one to a string of decimal digits; "" counts as 0.
void Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The magnitude digits x 10^exponent as an integer, when it has at most 38 digits.
std::optional<u128> IntegerOf(const std::string& digits, int exponent) {
    // A negative exponent leaves a fraction, so the value is not a whole number. 38 digits always
    // fit in u128, whose maximum has 39, so neither loop below can overflow.
    if (exponent < 0 || digits.size() + static_cast<size_t>(exponent) > 38)
        return std::nullopt;
    u128 v = 0;
    for (char c : digits)
        v = v * 10 + static_cast<unsigned>(c - '0');
    for (int i = 0; i < exponent; ++i)
        v *= 10;
    return v;
}

} // namespace

void Decimal::Normalize() {
    const size_t first = digits_.find_first_not_of('0');
    if (first == std::string::npos) {
        digits_.clear();
        negative_ = false;
        exponent_ = 0;
        return;
    }
    // Moves trailing zeros into the exponent. For example, "01200" x 10^-4 becomes "12" x 10^-2,
    // which is still 0.12.
    digits_.erase(0, first);
    const size_t last = digits_.find_last_not_of('0');
    exponent_ += static_cast<int>(digits_.size() - last - 1);
    digits_.erase(last + 1);
}

Decimal Decimal::FromMoney(Money amount) {
    Decimal d;
    d.negative_ = amount.Units() < 0;
    d.digits_ = DigitsOf(MagnitudeOf(amount.Units()));
    // Four decimal places per unit: 12,500 units become "12500" x 10^-4 and then "125" x 10^-2,
    // which is 1.25.
    d.exponent_ = -4;
    d.Normalize();
    return d;
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // Scientific form keeps a large whole number short ("1.2345678901234e+18", not all its binary
    // digits), and to_chars writes the shortest digits that read back to the same double.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return Parse(std::string_view(buf, static_cast<size_t>(written.ptr - buf)));
}

Decimal Decimal::FromInt(int64_t value) {
    Decimal d;
    d.negative_ = value < 0;
    d.digits_ = DigitsOf(MagnitudeOf(value));
    d.Normalize();
    return d;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    Decimal d;
    size_t i = 0;
    // Only '-' is accepted in front; a leading '+' fails because it is not a digit.
    if (i < text.size() && text[i] == '-') {
        d.negative_ = true;
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    int fraction = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            d.digits_ += c;
            anyDigit = true;
            if (point)
                ++fraction;
        } else if (c == '.' && !point) {
            // A second '.' ends the loop, and since it is not an exponent the end check below
            // rejects the text.
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        // "1e" and "1e-" have no exponent digits and are rejected.
        if (i == text.size())
            return std::nullopt;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > kMaxExponent)
                return std::nullopt;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != text.size() || d.digits_.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 2))
        return std::nullopt;
    // "12.50e1" reads digits "1250" with 2 fraction digits, giving exponent 1 - 2 = -1 and, after
    // normalizing, "125" x 10^0.
    d.exponent_ = static_cast<int>(exponent) - fraction;
    d.Normalize();
    return d;
}

int Decimal::WholeDigitCount() const {
    // The place of the first digit. For 0.05 ("5" x 10^-2) it is -1, which counts as 0.
    const long lead = static_cast<long>(digits_.size()) + exponent_;
    return IsZero() || lead < 0 ? 0 : static_cast<int>(lead);
}

std::string Decimal::WholeDigits() const {
    if (exponent_ >= 0)
        return IsZero() ? std::string() : digits_ + std::string(static_cast<size_t>(exponent_), '0');
    const size_t fraction = static_cast<size_t>(-exponent_);
    // 123.45 is "12345" x 10^-2, so dropping two digits leaves "123".
    return digits_.size() > fraction ? digits_.substr(0, digits_.size() - fraction) : std::string();
}

std::string Decimal::FractionDigits(int decimals) const {
    std::string f;
    if (exponent_ < 0) {
        const size_t n = static_cast<size_t>(-exponent_);
        // When the fraction is longer than the digits, it is padded in front: 0.005 ("5" x 10^-3)
        // gives "005". The resize below then cuts it to `decimals` places or pads it with zeros.
        f = digits_.size() >= n ? digits_.substr(digits_.size() - n)
                                : std::string(n - digits_.size(), '0') + digits_;
    }
    f.resize(static_cast<size_t>(std::max(decimals, 0)), '0');
    return f;
}

Decimal Decimal::Negated() const {
    Decimal d = *this;
    if (!d.IsZero())
        d.negative_ = !d.negative_;
    return d;
}

Decimal Decimal::Magnitude() const {
    Decimal d = *this;
    d.negative_ = false;
    return d;
}

Decimal Decimal::TimesPowerOfTen(int n) const {
    Decimal d = *this;
    if (!d.IsZero())
        d.exponent_ += n;
    return d;
}

Decimal Decimal::Rounded(int decimals, Rounding rounding) const {
    decimals = std::max(decimals, 0);
    if (Decimals() <= decimals)
        return *this;
    const size_t drop = static_cast<size_t>(Decimals() - decimals);
    Decimal r;
    r.negative_ = negative_;
    r.exponent_ = -decimals;
    // Even the first dropped place lies beyond the digits, so it is 0 and the value is below half
    // a unit: 0.0004 to 2 decimals gives 0.
    if (drop > digits_.size())
        return Decimal(); // below half a unit of the last place kept
    r.digits_ = digits_.substr(0, digits_.size() - drop);
    const char next = digits_[digits_.size() - drop];
    const bool restNonZero = drop > 1; // normalized: the last digit is not 0
    // Half-even in practice: 1.5 keeps "1", which is odd, and rounds up to 2. 2.5 stays 2, and 0.5
    // keeps no digit and becomes 0.
    const bool lastOdd = !r.digits_.empty() && (r.digits_.back() - '0') % 2 == 1;
    const bool up = rounding == Rounding::HalfEven ? next > '5' || (next == '5' && (restNonZero || lastOdd))
                                                   : next >= '5';
    if (up)
        Increment(r.digits_);
    // Normalizing also drops the sign of a result that rounded to zero.
    r.Normalize();
    return r;
}

std::string Decimal::ToPlain() const {
    std::string s = negative_ ? "-" : "";
    const std::string whole = WholeDigits();
    s += whole.empty() ? "0" : whole;
    if (Decimals() > 0)
        s += "." + FractionDigits(Decimals());
    return s;
}

std::optional<Money> Decimal::ToMoney() const {
    const Decimal r = Rounded(4, Rounding::HalfEven);
    if (r.IsZero())
        return Money();
    // Four places up gives whole units: 1.25, or "125" x 10^-2, becomes 125 x 10^2 = 12,500.
    const std::optional<u128> units = IntegerOf(r.digits_, r.exponent_ + 4);
    if (!units)
        return std::nullopt;
    const std::optional<int64_t> v = Signed64(r.negative_, *units);
    if (!v)
        return std::nullopt;
    return Money::FromUnits(*v);
}

double Decimal::ToDouble() const {
    if (IsZero())
        return 0;
    // Text such as "125e-2", which from_chars converts with correct rounding.
    const std::string text = digits_ + "e" + std::to_string(exponent_);
    double v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves `v` unset when out of range, so the place of the first digit decides.
        // A value with whole digits has overflowed to infinity, and one without has underflowed to
        // 0.
        const bool overflow = static_cast<long>(digits_.size()) + exponent_ > 0;
        v = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative_ ? -v : v;
}

std::optional<int64_t> Decimal::ToInt64() const {
    if (IsZero())
        return 0;
    // Normalized digits end in a nonzero digit, so a negative exponent means a nonzero fraction.
    if (exponent_ < 0)
        return std::nullopt;
    const std::optional<u128> v = IntegerOf(digits_, exponent_);
    return v ? Signed64(negative_, *v) : std::nullopt;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    auto sign = [](const Decimal& d) { return d.IsZero() ? 0 : d.IsNegative() ? -1 : 1; };
    if (sign(a) != sign(b))
        return sign(a) <=> sign(b);
    if (sign(a) == 0)
        return std::strong_ordering::equal;
    // Same sign: compare the magnitudes by the place of their first digit, then digit by digit.
    const long leadA = static_cast<long>(a.digits_.size()) + a.exponent_;
    const long leadB = static_cast<long>(b.digits_.size()) + b.exponent_;
    std::strong_ordering magnitude = leadA <=> leadB;
    if (magnitude == 0) {
        // With the first digit in the same place, the digit strings compare as text. 1.2 ("12") is
        // below 1.25 ("125") because normalized strings have no trailing zeros.
        const int c = a.digits_.compare(b.digits_);
        magnitude = c <=> 0;
    }
    // For negatives the larger magnitude is the smaller value, so the order is reversed.
    return sign(a) > 0 ? magnitude : 0 <=> magnitude;
}

} // namespace qv
