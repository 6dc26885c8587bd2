#include "ExactMoney.h"

#include <bit>
#include <cmath>
#include <limits>

namespace qv::exact {

i128 DivRoundHalfAway(i128 num, i128 den) {
    i128 q = num / den;
    i128 r = num % den;
    if (Abs(r) * 2 >= Abs(den))
        q += (num < 0) == (den < 0) ? 1 : -1;
    return q;
}

i128 DivCeil(i128 num, i128 den) {
    i128 q = num / den;
    if (num % den > 0)
        ++q;
    return q;
}

std::optional<i128> SignificandOf(const Decimal& value) {
    if (value.Digits().size() > 38)
        return std::nullopt;
    i128 significand = 0;
    for (char c : value.Digits())
        significand = significand * 10 + (c - '0');
    return value.IsNegative() ? -significand : significand;
}

std::optional<i128> TimesDecimalToCents(i128 units, const Decimal& value) {
    // units x S x 10^E dollars/10,000 is (units x S) x 10^(E - 2) cents. The significand of a
    // double's shortest decimal has at most 17 digits, so the product stays below 2^63 x 10^17 < 2^120.
    if (value.Digits().size() > 17)
        return std::nullopt;
    i128 product = units * *SignificandOf(value);
    if (product == 0)
        return i128(0);
    int shift = value.Exponent() - 2;
    // Beyond this many cents no amount fits in Money; checking against it keeps the i128 from overflowing.
    const i128 limit = i128(std::numeric_limits<int64_t>::max()) / kUnitsPerCent + 1;
    i128 cents = 0;
    if (shift >= 0) {
        cents = product;
        for (int i = 0; i < shift; ++i) {
            if (Abs(cents) > limit)
                return std::nullopt;
            cents *= 10;
        }
    } else if (-shift <= 37) {
        cents = DivRoundHalfAway(product, PowerOfTen(-shift));
    } else {
        // |product| < 2^120 < 10^38 / 2: less than half a cent.
        return i128(0);
    }
    if (Abs(cents) > limit)
        return std::nullopt;
    i128 result = cents * kUnitsPerCent;
    if (!FitsMoney(result))
        return std::nullopt;
    return result;
}

std::optional<i128> WholeNumberOfDouble(double value) {
    if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) >= 0x1p126)
        return std::nullopt;
    uint64_t bits = std::bit_cast<uint64_t>(value);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0)
        return i128(0); // zero (a whole subnormal does not exist)
    u128 magnitude = u128((bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52));
    int exponent = biased - 1075;
    magnitude = exponent >= 0 ? magnitude << exponent : magnitude >> -exponent;
    i128 v = static_cast<i128>(magnitude);
    return (bits >> 63) != 0 ? -v : v;
}

} // namespace qv::exact
