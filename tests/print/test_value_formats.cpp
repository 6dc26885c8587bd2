/*
 * Checks the pure text formatters that fill form boxes and amounts: zero-padded patterns with
 * half-to-even rounding, the box-digit preparations that blank leading zeros, date formats,
 * fixed-point numbers and grouped amounts. Most tests are tables of input, pattern and expected
 * text. Values enter as Money parsed from text through M, and box results are compared through
 * Dots so that spaces can be seen. The end-to-end test chains ZeroPattern or ZeroPatternTimes100
 * into PrepareBoxDigits.
 */
#include "DateValue.h"
#include "ValueFormats.h"

#include <gtest/gtest.h>
#include <limits>

using namespace qv;

namespace {

// The parse result is dereferenced without a check, so every text passed here must be a valid
// amount.
Money M(const char* text) {
    return *Money::Parse(text);
}

// A dot for every space, as box contents are easiest to read.
std::string Dots(std::string s) {
    for (char& c : s)
        if (c == ' ')
            c = '.';
    return s;
}

} // namespace

TEST(ZeroPattern, PadsRoundsHalfToEvenAndSignsNegatives) {
    struct Case {
        const char* amount;
        const char* pattern;
        const char* text;
    };
    // The pattern's zeros set the width of the whole part, so 12345 under thirteen zeros becomes
    // 0000000012345. A minus goes in front only when the rounded value is nonzero: -0.40 and -0.5
    // give 00000, but -1.5 gives -00002. A value wider than the pattern keeps all its digits, as
    // 123456.78 under 00000.00 does.
    const Case cases[] = {
        {"12345", "0000000000000", "0000000012345"},
        {"0", "0000000000000", "0000000000000"},
        {"-12345", "0000000000000", "-0000000012345"},
        {"2.5", "0000000000000", "0000000000002"},
        {"3.5", "0000000000000", "0000000000004"},
        {"-0.40", "00000", "00000"},
        {"-0.5", "00000", "00000"},
        {"-1.5", "00000", "-00002"},
        {"12.30", "00000.00", "00012.30"},
        {"0", "00000.00", "00000.00"},
        {"0.125", "00000.00", "00000.12"},
        {"0.135", "00000.00", "00000.14"},
        {"-0.004", "00000.00", "00000.00"},
        {"-12.3", "00000.00", "-00012.30"},
        {"123456.78", "00000.00", "123456.78"},
        {"12345678901234", "0000000000000", "12345678901234"},
        {"1235000", "0000000000000", "0000001235000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeroPattern(M(c.amount), c.pattern), c.text) << c.amount << " " << c.pattern;
}

TEST(ZeroPattern, TimesHundredGivesDollarsAndCentsWithoutPoint) {
    struct Case {
        const char* amount;
        const char* text;
    };
    // The amount is scaled by 100, then rounded half to even: 0.005 gives 0 and 0.015 gives 2.
    // 123456.78 gives eight digits against a seven-zero pattern.
    const Case cases[] = {
        {"12.30", "0001230"}, {"0.05", "0000005"},   {"0.005", "0000000"}, {"0.015", "0000002"},
        {"0", "0000000"},     {"-1.25", "-0000125"}, {"20000", "2000000"}, {"123456.78", "12345678"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeroPatternTimes100(M(c.amount), "0000000"), c.text) << c.amount;
}

TEST(ZeroPattern, OfDoubleTakesFourDecimalsFirst) {
    EXPECT_EQ(ZeroPatternOfDouble(1234, "0000"), "1234");
    EXPECT_EQ(ZeroPatternOfDouble(5, "0000"), "0005");
    EXPECT_EQ(ZeroPatternOfDouble(12345, "0000"), "12345");
    // 1234.5 goes to 1234 and 1235.5 to 1236, each toward the even digit; 12345 overflows the four
    // zeros and keeps its fifth digit.
    EXPECT_EQ(ZeroPatternOfDouble(1234.5, "0000"), "1234");
    EXPECT_EQ(ZeroPatternOfDouble(1235.5, "0000"), "1236");
    // 2.49996 is 2.5000 at four decimals, which then goes to the even 2.
    EXPECT_EQ(ZeroPatternOfDouble(2.49996, "0000"), "0002");
    // NaN formats as zero.
    EXPECT_EQ(ZeroPatternOfDouble(std::numeric_limits<double>::quiet_NaN(), "0000"), "0000");
}

TEST(BoxDigits, PreparationsOfTheFormRows) {
    struct Case {
        const char* text;
        const char* whole; // PrepareBoxDigits, spaces as dots
        const char* cents; // PrepareBoxDigitsCents
    };
    // Leading zeros become spaces, but the last digit stays, so a zero row shows one 0; the cents
    // form keeps the last three, giving 0.00 or 000. A lone minus, or a minus before a number with
    // no leading zero, gives a fixed fifteen-character error text, and an empty text stays empty.
    const Case cases[] = {
        {"0000000012345", "........12345", "........12345"},
        {"0000000000000", "............0", "..........000"},
        {"-0000000012345", "-0000000123450", "-0000000123450"},
        {"-1234567890123", "ERR.#.2.LOW....", "ERR.#.2.LOW...."},
        {"00012.30", "...12.30", "...12.30"},
        {"00000.00", "......00", "....0.00"},
        {"0001230", "...1230", "...1230"},
        {"0000005", "......5", "....005"},
        {"0000000", "......0", "....000"},
        {"-00012.30", "-0012.300", "-0012.300"},
        {"10203", "10203", "10203"},
        {"00", ".0", "00"},
        {"", "", ""},
        {"-", "ERR.#.2.LOW....", "ERR.#.2.LOW...."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dots(PrepareBoxDigits(c.text)), c.whole) << c.text;
        EXPECT_EQ(Dots(PrepareBoxDigitsCents(c.text)), c.cents) << c.text;
    }
}

TEST(BoxDigits, ExamplesOfTheRowsEndToEnd) {
    EXPECT_EQ(Dots(PrepareBoxDigits(ZeroPattern(M("12345"), "0000000000000"))), "........12345");
    EXPECT_EQ(Dots(PrepareBoxDigits(ZeroPattern(M("0"), "0000000000000"))), "............0");
    // Only the first thirteen characters are compared for this negative row.
    EXPECT_EQ(PrepareBoxDigits(ZeroPattern(M("-12345"), "0000000000000")).substr(0, 13), "-000000012345");
    EXPECT_EQ(Dots(PrepareBoxDigitsCents(ZeroPattern(M("12.30"), "00000.00"))), "...12.30");
    EXPECT_EQ(Dots(PrepareBoxDigitsCents(ZeroPattern(M("0"), "00000.00"))), "....0.00");
    EXPECT_EQ(Dots(PrepareBoxDigitsCents(ZeroPatternTimes100(M("12.30"), "0000000"))), "...1230");
    EXPECT_EQ(Dots(PrepareBoxDigits(ZeroPatternTimes100(M("0.05"), "0000000"))), "......5");
    EXPECT_EQ(Dots(PrepareBoxDigitsCents(ZeroPatternTimes100(M("0.05"), "0000000"))), "....005");
    // A negative amount whose digits fill every place of the thirteen-zero pattern comes back as
    // the error text, not as a number.
    EXPECT_EQ(PrepareBoxDigits(ZeroPattern(M("-1234567890123"), "0000000000000")), "ERR # 2 LOW    ");
}

TEST(Dates, BoxAndSlashFormats) {
    const DateValue d = EncodeDate(2010, 3, 5);
    // Two digits each of month, day and year, with no separator.
    EXPECT_EQ(FormatMMDDYY(d), "030510");
    EXPECT_EQ(FormatMMDDYY(EncodeDate(2009, 12, 31)), "123109");
    // A zero date gives an empty string from both fixed formats.
    EXPECT_EQ(FormatMMDDYY(0), "");
    EXPECT_EQ(FormatDateMMDDYYYY(d), "03/05/2010");
    EXPECT_EQ(FormatDateMMDDYYYY(0), "");
    EXPECT_EQ(FormatShortDate(EncodeDate(2010, 7, 1)), "7/1/2010");
}

TEST(FixedPoint, WidthAndFourDecimals) {
    struct Case {
        double value;
        int width;
        const char* text;
    };
    // The width is a minimum for the whole text, point and decimals included: 12.5 at 8 is padded
    // to " 12.5000", while 1234567 overflows and is not cut. Four places round half to even, so
    // 0.03125 gives 0.0312 and 0.09375 gives 0.0938.
    const Case cases[] = {
        {0, 8, "  0.0000"},           {100, 8, "100.0000"},   {12.5, 8, " 12.5000"},
        {1234567, 8, "1234567.0000"}, {-3.25, 8, " -3.2500"}, {0.03125, 8, "  0.0312"},
        {0.09375, 8, "  0.0938"},     {51, 3, "51.0000"},     {0, 3, "0.0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.width, 4), c.text) << c.value;
    // Beyond the range of amounts the digits still all show.
    const std::string huge = FormatFixed(1e20, 8, 4);
    EXPECT_EQ(huge, "100000000000000000000.0000");
}

TEST(Amounts, TwelveWideGroupedWholeDollarsOrCents) {
    struct Case {
        const char* amount;
        bool whole;
        const char* text;
    };
    // Twelve characters, right-aligned, with comma groups; a longer result such as -123,456,789.99
    // is not cut. Rounding is half to even, as for the stamped amounts.
    const Case cases[] = {
        {"1234567.50", true, "   1,234,568"}, {"1234567.50", false, "1,234,567.50"},
        {"-1234.5", true, "      -1,234"},    {"2.50", true, "           2"},
        {"3.50", true, "           4"},       {"0.125", false, "        0.12"},
        {"-0.004", false, "        0.00"},    {"999", false, "      999.00"},
        {"1000", true, "       1,000"},       {"-123456789.99", false, "-123,456,789.99"},
        {"100000", false, "  100,000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmount(M(c.amount), c.whole), c.text) << c.amount << " " << c.whole;
}

TEST(Amounts, CurrencyFormatOfTheForms) {
    EXPECT_EQ(FormatCurrency(M("0")), "$0.00");
    // Cents round half to even (1234.565 gives .56, 1234.575 gives .58), and negatives go in
    // parentheses around the dollar sign.
    EXPECT_EQ(FormatCurrency(M("1234.565")), "$1,234.56");
    EXPECT_EQ(FormatCurrency(M("1234.575")), "$1,234.58");
    EXPECT_EQ(FormatCurrency(M("-1234.5")), "($1,234.50)");
    // -0.001 rounds to zero and loses its sign.
    EXPECT_EQ(FormatCurrency(M("-0.001")), "$0.00");
}
