#pragma once

// 128-bit integers for exact money arithmetic. GCC and Clang have them built in; MSVC's standard
// library ships equivalent class types.
#if defined(_MSC_VER) && !defined(__clang__)
#include <__msvc_int128.hpp>
namespace qv {
using u128 = std::_Unsigned128;
using i128 = std::_Signed128;
} // namespace qv
#else
namespace qv {
__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;
} // namespace qv
#endif

#include <cstdint>
#include <limits>
#include <optional>

namespace qv {

// Checked 64-bit arithmetic: false when the exact result does not fit.
inline bool AddChecked(int64_t a, int64_t b, int64_t& out) {
    i128 r = i128(a) + i128(b);
    if (r > i128(std::numeric_limits<int64_t>::max()) || r < i128(std::numeric_limits<int64_t>::min()))
        return false;
    out = static_cast<int64_t>(r);
    return true;
}

inline bool SubChecked(int64_t a, int64_t b, int64_t& out) {
    i128 r = i128(a) - i128(b);
    if (r > i128(std::numeric_limits<int64_t>::max()) || r < i128(std::numeric_limits<int64_t>::min()))
        return false;
    out = static_cast<int64_t>(r);
    return true;
}

inline bool MulChecked(int64_t a, int64_t b, int64_t& out) {
    i128 r = i128(a) * i128(b);
    if (r > i128(std::numeric_limits<int64_t>::max()) || r < i128(std::numeric_limits<int64_t>::min()))
        return false;
    out = static_cast<int64_t>(r);
    return true;
}

// The magnitude of a signed value, also of the most negative one.
inline u128 MagnitudeOf(int64_t v) {
    return v < 0 ? u128(-(v + 1)) + 1 : u128(v);
}

// The signed 64-bit value of a sign and a magnitude, when it fits: -2^63 does, +2^63 does not.
inline std::optional<int64_t> Signed64(bool negative, u128 magnitude) {
    const u128 limit = negative ? u128(1) << 63 : (u128(1) << 63) - 1;
    if (magnitude > limit)
        return std::nullopt;
    if (negative)
        return static_cast<int64_t>(-static_cast<int64_t>(magnitude - 1) - 1);
    return static_cast<int64_t>(magnitude);
}

} // namespace qv
