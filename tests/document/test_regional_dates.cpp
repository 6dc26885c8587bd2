// Dates typed in the short date format, as the date fields take them and as the Schedule D dates are
// kept in text fields.

#include "RegionalSettings.h"

#include <gtest/gtest.h>

namespace {

// referenceYear places two-digit years; year, month and day give the expected date, or a year of 0
// when the text must be rejected.
struct ReadCase {
    const char* name;
    const char* pattern; // the short date format
    const char* text;
    int referenceYear;
    int year, month, day; // 0: no date
};

class ReadShortDate : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadShortDate, TakesTheNumbersInThePatternsOrder) {
    const ReadCase& c = GetParam();
    qv::RegionalSettings regional;
    regional.ShortDateFormat = c.pattern;
    // The pattern decides only whether month or day comes first: the separators in the text need
    // not match it, and a first number of four digits is read as the year.
    const std::optional<qv::DateValue> date = qv::ReadShortDate(c.text, regional, c.referenceYear);
    if (c.year == 0) {
        EXPECT_FALSE(date.has_value());
    } else {
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(*date, qv::EncodeDate(c.year, c.month, c.day));
    }
}

// Two-digit years fall within the fifty years before referenceYear, or else ahead of it: with
// 2009, 60 gives 1960 since 1960 is not before 1959, while 58 gives 2058 since 1958 would be. A
// day the month lacks, words, only two numbers or a five-digit year yield no date.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadShortDate,
    ::testing::Values(ReadCase{"UnitedStates", "m/d/yyyy", "12/31/2009", 2010, 2009, 12, 31},
                      ReadCase{"LeadingZerosAndOtherSeparators", "m/d/yyyy", "03-05 2009", 2010, 2009, 3, 5},
                      ReadCase{"DayFirst", "dd.mm.yyyy", "31.12.2009", 2010, 2009, 12, 31},
                      ReadCase{"YearFirstWithFourDigits", "m/d/yyyy", "2009-06-30", 2010, 2009, 6, 30},
                      ReadCase{"TwoDigitYearWithinFiftyYearsBefore", "m/d/yyyy", "1/1/60", 2009, 1960, 1, 1},
                      ReadCase{"TwoDigitYearBeforeThatIsAhead", "m/d/yyyy", "1/1/58", 2009, 2058, 1, 1},
                      ReadCase{"NoSuchDay", "m/d/yyyy", "2/30/2010", 2010, 0, 0, 0},
                      ReadCase{"NotADate", "m/d/yyyy", "on demand", 2010, 0, 0, 0},
                      ReadCase{"TwoNumbers", "m/d/yyyy", "1/15", 2010, 0, 0, 0},
                      ReadCase{"NumberTooLong", "m/d/yyyy", "1/15/20100", 2010, 0, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
