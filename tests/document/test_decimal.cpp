// The exact decimal numbers that carry values between texts and the record.

#include "Decimal.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using qv::Decimal;
using qv::Money;
using qv::Rounding;

namespace {

// D parses a text the test knows is valid. value() throws std::bad_optional_access if Parse
// refuses it, so a mistyped literal fails the test instead of yielding a default.
Decimal D(const char* text) {
    return Decimal::Parse(text).value();
}

TEST(Decimal, ParsesPlainAndExponentForms) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // Each case pairs an input with its plain rendering. Leading zeros and trailing fraction zeros
    // drop, "-0" prints as "0", and an exponent moves the point, so "1.5E-3" moves 1.5 three
    // places left to 0.0015.
    const Case cases[] = {
        {"0", "0"},           {"-0", "0"},
        {"007.50", "7.5"},    {".5", "0.5"},
        {"5.", "5"},          {"1.5e3", "1500"},
        {"1.5E-3", "0.0015"}, {"-2e+2", "-200"},
        {"0.00e9", "0"},      {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(D(c.text).ToPlain(), c.plain) << c.text;
    // The refusals cover a lone sign or point, a second point, an exponent without digits, a
    // leading plus, a trailing blank, a comma, a missing mantissa, a hex prefix and an exponent as
    // large as 100001.
    for (const char* bad : {"", "-", ".", "1.2.3", "1e", "1e+", "+1", "1 ", "1,5", "e5", "1e100001", "0x10"})
        EXPECT_FALSE(Decimal::Parse(bad).has_value()) << bad;
}

TEST(Decimal, RoundsHalvesEitherWay) {
    struct Case {
        const char* value;
        int decimals;
        const char* even;
        const char* away;
    };
    // Only exact halves differ between the two modes. "2.5" to 0 places gives 2 under HalfEven and
    // 3 away from zero, while "0.1251" lies past the half, so both give 0.13. "9.995" carries
    // through to 10.
    const Case cases[] = {
        {"2.5", 0, "2", "3"},         {"3.5", 0, "4", "4"},          {"-2.5", 0, "-2", "-3"},
        {"0.125", 2, "0.12", "0.13"}, {"0.1251", 2, "0.13", "0.13"}, {"0.5", 0, "0", "1"},
        {"0.05", 0, "0", "0"},        {"-0.004", 2, "0", "0"},       {"9.995", 2, "10", "10"},
        {"1.25", 4, "1.25", "1.25"},  {"999.5", 0, "1000", "1000"},  {"0.00005", 4, "0", "0.0001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(D(c.value).Rounded(c.decimals, Rounding::HalfEven).ToPlain(), c.even) << c.value;
        EXPECT_EQ(D(c.value).Rounded(c.decimals, Rounding::HalfAwayFromZero).ToPlain(), c.away) << c.value;
    }
    // Rounding -0.004 to two places gives zero, and that zero must not keep the minus sign.
    EXPECT_FALSE(D("-0.004").Rounded(2, Rounding::HalfEven).IsNegative());
}

TEST(Decimal, ToMoneyWithinItsRangeOnly) {
    // Money counts units of 1/10000, so 1234.56 is 12345600 units. 0.00015 is 1.5 units and the
    // half rounds up to 2.
    EXPECT_EQ(D("1234.56").ToMoney(), Money::FromUnits(12345600));
    EXPECT_EQ(D("0.00015").ToMoney(), Money::FromUnits(2));
    // The limits are the int64 extremes in units. One unit beyond the maximum, or 1e30, gives no
    // value, while 1e-30 rounds to zero Money.
    EXPECT_EQ(D("922337203685477.5807").ToMoney(), Money::FromUnits(std::numeric_limits<int64_t>::max()));
    EXPECT_EQ(D("-922337203685477.5808").ToMoney(), Money::FromUnits(std::numeric_limits<int64_t>::min()));
    EXPECT_FALSE(D("922337203685477.5808").ToMoney().has_value());
    EXPECT_FALSE(D("1e30").ToMoney().has_value());
    EXPECT_EQ(D("1e-30").ToMoney(), Money());
    EXPECT_EQ(Decimal::FromMoney(Money::FromUnits(std::numeric_limits<int64_t>::min())).ToPlain(),
              "-922337203685477.5808");
}

// A double enters as the decimal the user typed: the shortest that reads back to the same double.
TEST(Decimal, FromDoubleIsTheShortestDecimal) {
    struct Case {
        double value;
        const char* digits;
        int exponent;
    };
    // Digits holds the significant digits and Exponent the power of ten, so 1000.5 is 10005 ×
    // 10^-1 and zero has empty digits with exponent 0. 0.1 + 0.2 keeps all 17 digits because a
    // shorter decimal reads back as a different double.
    const Case cases[] = {
        {0.3, "3", -1},
        {1000.5, "10005", -1},
        {-0.015, "15", -3},
        {1e22, "1", 22},
        {1.5e-7, "15", -8},
        {0.0, "", 0},
        {123456789.123, "123456789123", -3},
        {0.1 + 0.2, "30000000000000004", -17},
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> d = Decimal::FromDouble(c.value);
        ASSERT_TRUE(d.has_value()) << c.value;
        EXPECT_EQ(d->Digits(), c.digits) << c.value;
        EXPECT_EQ(d->Exponent(), c.exponent) << c.value;
        EXPECT_EQ(d->ToDouble(), c.value) << c.value;
    }
    EXPECT_TRUE(Decimal::FromDouble(-0.015)->IsNegative());
    EXPECT_FALSE(Decimal::FromDouble(std::nan("")).has_value());
    EXPECT_FALSE(Decimal::FromDouble(-INFINITY).has_value());
    EXPECT_EQ(D("1e400").ToDouble(), INFINITY);
    EXPECT_EQ(D("-1e-400").ToDouble(), 0.0);
}

TEST(Decimal, WholeNumbersAndOrder) {
    // ToInt64 refuses fractions and anything outside int64: -2^63 fits but 2^63 does not.
    EXPECT_EQ(D("2010").ToInt64(), 2010);
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_FALSE(D("9223372036854775808").ToInt64().has_value());
    EXPECT_FALSE(D("2010.5").ToInt64().has_value());
    EXPECT_EQ(Decimal::FromInt(-42).ToPlain(), "-42");
    // Order and equality go by value, not by text, so "1.50" equals "1.5" and "1.25" is less than
    // "1.3".
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_LT(D("-1"), D("0"));
    EXPECT_LT(D("0.99"), D("1"));
    EXPECT_LT(D("1.25"), D("1.3"));
    EXPECT_LT(D("99"), D("100"));
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("12.345").WholeDigits(), "12");
    EXPECT_EQ(D("12.345").FractionDigits(2), "34");
    // FractionDigits pads with zeros to the count asked: 0.05 at 4 places gives "0500".
    // TimesPowerOfTen(2) moves the point two places, so 1.25 becomes 125.
    EXPECT_EQ(D("0.05").FractionDigits(4), "0500");
    EXPECT_EQ(D("1.25").TimesPowerOfTen(2).ToPlain(), "125");
}

} // namespace
