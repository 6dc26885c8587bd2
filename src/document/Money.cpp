/*
 * Converts between outside values and Money's units of 1/10,000 dollar: checked construction from
 * whole dollars, text parsing through Decimal, exact conversion of binary floating values, decimal
 * text output and checked arithmetic. A binary value goes FromDouble, then FromBinary, then
 * RoundHalfEven, then FromMagnitude, which builds the signed count through Signed64 so that the
 * most negative count can be reached. Arithmetic that overflows throws Error; a conversion out of
 * range returns nullopt.
 */
#include "Money.h"

#include "Decimal.h"
#include "Error.h"
#include "Int128.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace qv {

namespace {

// Rounds the non-negative q + rem/div to an integer, halves to even.
u128 RoundHalfEven(u128 q, u128 rem, u128 div) {
    // rem is below div, so twice the remainder still fits. For example, q = 2, rem = 4, div = 8 is
    // an exact half and stays 2, while q = 3 would become 4.
    u128 twice = rem * 2;
    if (twice > div || (twice == div && (q & 1) != 0))
        ++q;
    return q;
}

std::optional<Money> FromMagnitude(bool negative, u128 magnitude) {
    const std::optional<int64_t> units = Signed64(negative, magnitude);
    return units ? std::optional<Money>(Money::FromUnits(*units)) : std::nullopt;
}

} // namespace

Money Money::FromDollars(int64_t dollars) {
    int64_t units = 0;
    if (!MulChecked(dollars, kScale, units))
        throw Error("Amount out of range");
    return Money(units);
}

std::optional<Money> Money::Parse(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Exponent forms such as "1e3" are refused here, before Decimal::Parse sees the text.
    if (text.find_first_of("eE") != std::string_view::npos)
        return std::nullopt;
    const std::optional<Decimal> d = Decimal::Parse(text);
    return d ? d->ToMoney() : std::nullopt;
}

std::optional<Money> Money::FromBinary(bool negative, uint64_t significand, int exponent) {
    // value x 10,000 = significand x 10,000 x 2^exponent; the product needs at most 78 bits.
    u128 product = u128(significand) * kScale;
    if (product == 0)
        return Money();
    if (exponent >= 0) {
        // The left shift must not push bits past the top of the u128. Any exponent above 63
        // already puts a nonzero product beyond 2^63 units, which Signed64 would refuse anyway.
        if (exponent > 63 || (product >> (127 - exponent)) != 0)
            return std::nullopt;
        return FromMagnitude(negative, product << exponent);
    }
    int shift = -exponent;
    // The product is below 2^78, so a shift of 100 or more leaves far less than half a unit, which
    // rounds to zero.
    if (shift >= 100)
        return Money();
    u128 q = product >> shift;
    u128 rem = product & ((u128(1) << shift) - 1);
    return FromMagnitude(negative, RoundHalfEven(q, rem, u128(1) << shift));
}

std::optional<Money> Money::FromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    uint64_t bits = std::bit_cast<uint64_t>(value);
    bool negative = (bits >> 63) != 0;
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    // A subnormal has no implicit leading bit and a fixed exponent. A normal double gets its
    // implicit bit back and an exponent of biased - 1075: 1.0 has biased 1023, so 2^52 x 2^-52,
    // which FromBinary turns into 10,000 units.
    if (biased == 0)
        return FromBinary(negative, fraction, -1074);
    return FromBinary(negative, fraction | (uint64_t(1) << 52), biased - 1075);
}

double Money::ToDouble() const {
    // One correctly rounded division; exact in its inputs up to 2^53 units (about $900 billion).
    return static_cast<double>(units_) / static_cast<double>(kScale);
}

std::string Money::ToString(int decimals) const {
    decimals = std::clamp(decimals, 0, 4);
    const Decimal d = Decimal::FromMoney(*this).Rounded(decimals, Rounding::HalfEven);
    const std::string whole = d.WholeDigits();
    std::string text = (d.IsNegative() ? "-" : "") + (whole.empty() ? std::string("0") : whole);
    if (decimals > 0)
        text += "." + d.FractionDigits(decimals);
    return text;
}

std::string Money::ToShortString() const {
    return Decimal::FromMoney(*this).ToPlain();
}

Money Money::operator+(Money other) const {
    int64_t r = 0;
    if (!AddChecked(units_, other.units_, r))
        throw Error("Amount out of range");
    return Money(r);
}

Money Money::operator-(Money other) const {
    int64_t r = 0;
    if (!SubChecked(units_, other.units_, r))
        throw Error("Amount out of range");
    return Money(r);
}

Money Money::operator-() const {
    // Negation goes through the checked subtraction, so negating the most negative amount throws
    // rather than wrapping.
    return Money() - *this;
}

} // namespace qv
