/*
 * Tests the exact-money helpers on amounts held in 1/10,000 dollar: rounding to whole dollars and
 * to cents with halves going away from zero, rounding up toward positive infinity to the next
 * $1,000, the signed division helpers, and turning a double into an exact whole number.
 */
#include "ExactMoney.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::exact;

TEST(ExactMoney, RoundingDirections) {
    // Amounts in 1/10,000 dollar.
    struct Case {
        int64_t units;
        int64_t wholeDollars;
        int64_t cents;
        int64_t upToThousand;
    };
    // Each row gives an amount in units and its three expected results, also in units: 25000 goes
    // to 30000 and -25000 to -30000, but UpToThousand sends -25000 to 0 and -15000000 to
    // -10000000.
    const Case cases[] = {
        {25000, 30000, 25000, 10000000},
        {-25000, -30000, -25000, 0},
        {24999, 20000, 25000, 10000000},
        {-1250, 0, -1300, 0},
        {1250, 0, 1300, 10000000},
        {1249, 0, 1200, 10000000},
        {10000000000, 10000000000, 10000000000, 10000000000},
        {10000010000, 10000010000, 10000010000, 10010000000},
        {-15000000, -15000000, -15000000, -10000000},
        {-10000000, -10000000, -10000000, -10000000},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int64_t>(ToWholeDollars(c.units)), c.wholeDollars) << c.units;
        EXPECT_EQ(static_cast<int64_t>(ToCents(c.units)), c.cents) << c.units;
        EXPECT_EQ(static_cast<int64_t>(UpToThousand(c.units)), c.upToThousand) << c.units;
    }
    EXPECT_EQ(static_cast<int64_t>(DivRoundHalfAway(-1, 3)), 0);
    EXPECT_EQ(static_cast<int64_t>(DivRoundHalfAway(3, -2)), -2);
    EXPECT_EQ(static_cast<int64_t>(DivRoundHalfAway(-3, -2)), 2);
    EXPECT_EQ(static_cast<int64_t>(DivCeil(-7, 2)), -3);
    EXPECT_EQ(static_cast<int64_t>(DivCeil(7, 2)), 4);
}

TEST(ExactMoney, WholeNumberOfDouble) {
    EXPECT_EQ(static_cast<int64_t>(*WholeNumberOfDouble(3333.0)), 3333);
    EXPECT_EQ(static_cast<int64_t>(*WholeNumberOfDouble(-1235.0)), -1235);
    EXPECT_EQ(static_cast<int64_t>(*WholeNumberOfDouble(0x1p62)), int64_t(1) << 62);
    // 2^63 is past the int64_t range, so this result is compared as a 128-bit integer.
    EXPECT_TRUE(*WholeNumberOfDouble(0x1p63) == i128(u128(1) << 63));
    EXPECT_FALSE(WholeNumberOfDouble(0.5).has_value());
    EXPECT_FALSE(WholeNumberOfDouble(std::nan("")).has_value());
}
