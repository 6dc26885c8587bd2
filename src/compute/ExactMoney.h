#pragma once

#include "Decimal.h"
#include "Int128.h"
#include "Money.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace qv {

// Exact arithmetic on amounts held as 128-bit counts of 1/10,000 dollar (the unit of Money), so that
// no intermediate of the return computation can overflow or lose a digit. Every rounding below is
// integer division with an explicit direction; no floating-point rounding mode is involved.
namespace exact {

inline constexpr int64_t kUnitsPerCent = 100;
inline constexpr int64_t kUnitsPerDollar = Money::kScale;
inline constexpr int64_t kUnitsPerThousandDollars = 1000 * Money::kScale;

inline i128 Abs(i128 v) {
    return v < 0 ? -v : v;
}

// 10^n for 0 <= n <= 38, the powers of ten an i128 holds.
inline i128 PowerOfTen(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// num / den rounded to the nearest integer, halves away from zero. den must not be zero.
i128 DivRoundHalfAway(i128 num, i128 den);
// num / den rounded toward +infinity. den must be positive.
i128 DivCeil(i128 num, i128 den);

// Nearest whole dollar, halves away from zero: 2.50 gives 3, -2.50 gives -3.
inline i128 ToWholeDollars(i128 units) {
    return DivRoundHalfAway(units, kUnitsPerDollar) * kUnitsPerDollar;
}
// Nearest cent, halves away from zero.
inline i128 ToCents(i128 units) {
    return DivRoundHalfAway(units, kUnitsPerCent) * kUnitsPerCent;
}
// The smallest multiple of $1,000 that is not below the amount: -1,500 gives -1,000.
inline i128 UpToThousand(i128 units) {
    return DivCeil(units, kUnitsPerThousandDollars) * kUnitsPerThousandDollars;
}

// True when the amount fits in Money. Inline: the computation asks it of every line it writes.
inline bool FitsMoney(i128 units) {
    return units >= i128(std::numeric_limits<int64_t>::min()) &&
           units <= i128(std::numeric_limits<int64_t>::max());
}

// The significant digits of a decimal number with its sign, as an integer: 1.25 gives 125 (its
// Exponent() is -2). nullopt beyond 38 digits, more than an i128 holds.
std::optional<i128> SignificandOf(const Decimal& value);

// units x value, rounded to cents halves away from zero, exactly; nullopt when the result could not
// fit in Money.
std::optional<i128> TimesDecimalToCents(i128 units, const Decimal& value);

// The exact value of a double that holds a whole number of magnitude below 2^126 (nullopt for
// anything else).
std::optional<i128> WholeNumberOfDouble(double value);

} // namespace exact

} // namespace qv
