#pragma once

#include "Money.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// How a number is rounded to fewer decimals. The printed forms and the reading of amounts round
// exact halves to the even neighbour; what a field of the window shows rounds them away from zero.
enum class Rounding : uint8_t { HalfEven, HalfAwayFromZero };

// An exact decimal number of any length: a sign and the digits times a power of ten. It carries a
// value between its text and the record exactly, whatever the source (a typed text, Money, a stored
// double, a JSON number), so rounding it to what a field shows or holds is exact decimal arithmetic.
// Beside Money it is the program's only exact number type.
class Decimal {
public:
    Decimal() = default; // zero

    static Decimal FromMoney(Money amount);
    // The shortest decimal that reads back as the same double (2.675, not 2.67499999...); nullopt for
    // NaN and the infinities.
    static std::optional<Decimal> FromDouble(double value);
    static Decimal FromInt(int64_t value);
    // Plain number text: an optional "-", digits with at most one "." among them, and an optional
    // exponent ("e" or "E", a sign, digits) as JSON numbers and spreadsheets write them ("1.5e3").
    // Anything else, or an exponent beyond +-100,000, gives nullopt.
    static std::optional<Decimal> Parse(std::string_view text);

    bool IsZero() const { return digits_.empty(); }
    bool IsNegative() const { return negative_; }
    // Digits after the point that the value needs: 0 for a whole number, 3 for 1.125.
    int Decimals() const { return exponent_ < 0 ? -exponent_ : 0; }
    // Digits before the point that the value needs (0 for zero and for 0.5).
    int WholeDigitCount() const;
    // The whole part's digits without leading zeros ("" for a whole part of zero) and the fraction's
    // digits to exactly `decimals` places (cut, not rounded).
    std::string WholeDigits() const;
    std::string FractionDigits(int decimals) const;

    Decimal Negated() const;
    Decimal Magnitude() const;
    // The value times 10^n, exactly (x 100 gives dollars and cents without a point).
    Decimal TimesPowerOfTen(int n) const;
    // To `decimals` places (not below 0). A result of zero carries no sign.
    Decimal Rounded(int decimals, Rounding rounding) const;

    // "-1234.5", "0.125", "7": plain text without trailing zeros.
    std::string ToPlain() const;
    // Rounded halves to even to 1/10,000 dollar; nullopt beyond the range of Money.
    std::optional<Money> ToMoney() const;
    // The nearest double (halves to even), as a correctly rounded conversion of the text gives it.
    double ToDouble() const;
    // The value when it is a whole number within the range; nullopt otherwise.
    std::optional<int64_t> ToInt64() const;

    // The significant digits (no leading or trailing zeros; "" for zero) and the power of ten they
    // are multiplied by: 1.25 is "125" and -2.
    const std::string& Digits() const { return digits_; }
    int Exponent() const { return exponent_; }

    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    void Normalize();

    bool negative_ = false;
    std::string digits_; // significant digits only
    int exponent_ = 0;   // value = digits x 10^exponent
};

} // namespace qv
