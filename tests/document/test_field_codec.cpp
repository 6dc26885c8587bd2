// The field codec: every kind of value read from what a preparer types, under United States and
// German settings, and written in the formats of the window, the lists and the printed forms.

#include "Codepage1252.h"
#include "FieldCodec.h"
#include "ReturnRecord.h"
#include "ScheduleTable.h"
#include "TypedAmounts.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace qv;
using codec::Kind;

namespace {

// Fixes the two-digit year window at 1960, so "1/2/60" reads as 1960 and "12/31/10" as 2010
// whatever the default is.
RegionalSettings UnitedStates() {
    RegionalSettings r = RegionalSettings::UnitedStates();
    r.TwoDigitYearStart = 1960;
    return r;
}

// Gives German settings the same year window, so the two expected outcomes differ only by what the
// settings otherwise change: separators, date order and currency.
RegionalSettings German() {
    RegionalSettings r = test::GermanSettings();
    r.TwoDigitYearStart = 1960;
    return r;
}

// What a read gives, as one text: "!" and the reason for a refusal, "(blank)" for nothing typed, a
// number plainly, a date as YYYY-MM-DD, a text in UTF-8.
std::string Outcome(Kind kind, const codec::ReadResult& r) {
    // A refused read holds a reason and no value, so it must be tested before Get.
    if (!r)
        return "!" + r.Reason();
    const codec::Value& v = r.Get();
    if (v.Blank)
        return "(blank)";
    // Numbers are compared as ToPlain text, so "12.500000" and "12.5" give the same outcome.
    if (codec::IsNumber(kind))
        return v.Number.ToPlain();
    if (kind == Kind::Date) {
        // A date is held encoded as a DateValue. DecodeDate splits it into year, month and day,
        // and the 16-byte buffer holds the 10 characters and the terminator.
        const CivilDate d = DecodeDate(v.Date);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
        return buf;
    }
    // Texts are held in code page 1252 and converted to UTF-8 here, so expected outcomes can be
    // written as UTF-8 literals.
    return Cp1252ToUtf8(v.Text);
}

struct ReadCase {
    const char* name;
    Kind kind;
    const char* typed;
    const char* unitedStates; // the outcome under each settings
    const char* german;
};

// gtest calls PrintTo to show a parameter, and printing only the name keeps failure messages
// short.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The slip refusals answer texts whose separators would fit the other convention. The kNotAmount
// refusals answer texts that are not numbers under either convention.
const char* const kUsSlip =
    "!is not an amount: \",\" separates groups of three digits and \".\" the decimals";
const char* const kGermanSlip =
    "!is not an amount: \".\" separates groups of three digits and \",\" the decimals";
const char* const kNotAmountUs = "!is not an amount (such as 1,234.56)";
const char* const kNotAmountGerman = "!is not an amount (such as 1.234,56)";
const char* const kFeinMisfit =
    "!does not fit the entry 99-9999999 (give the digits alone or the whole entry)";

class Reading : public testing::TestWithParam<ReadCase> {};

// Each case is read once under each settings, and the two outcomes are compared with the case's
// two expected texts.
TEST_P(Reading, GivesTheValueOrTheReason) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(Outcome(c.kind, codec::Read(c.kind, c.typed, UnitedStates())), c.unitedStates)
        << "United States";
    EXPECT_EQ(Outcome(c.kind, codec::Read(c.kind, c.typed, German())), c.german) << "German";
}

// Under German settings a point groups digits, so " $ 12,500 " reads as 12.5, "($1,000)" as -1,
// and "1234.56" is refused because 56 is not a group of three. Under United States settings a
// comma not followed by exactly three digits ("12,34", ",500", "1234,567") is refused as a slip.
// Parentheses or a leading minus make a value negative. Trailing zeros past four decimals are
// allowed but a fifth significant decimal is not, and the largest amount is Money's maximum.
INSTANTIATE_TEST_SUITE_P(
    Amounts, Reading,
    testing::Values(
        ReadCase{"Plain", Kind::Amount, "1234.56", "1234.56", kGermanSlip},
        ReadCase{"CommaDecimals", Kind::Amount, "1234,56", kUsSlip, "1234.56"},
        ReadCase{"Grouped", Kind::Amount, "1,234.56", "1234.56", kGermanSlip},
        ReadCase{"GroupedGerman", Kind::Amount, "1.234,56", kUsSlip, "1234.56"},
        ReadCase{"PastedCell", Kind::Amount, "62,340.15\r\n", "62340.15", kGermanSlip},
        ReadCase{"PastedCellWithTab", Kind::Amount, "62.340,15\t", kUsSlip, "62340.15"},
        ReadCase{"Dollar", Kind::Amount, "$184,250.37", "184250.37", kGermanSlip},
        ReadCase{"DollarAndBlanks", Kind::Amount, "  $ 12,500 ", "12500", "12.5"},
        ReadCase{"EuroAfter", Kind::Amount, "1.234,50 \xE2\x82\xAC", kUsSlip, "1234.5"},
        ReadCase{"Parentheses", Kind::Amount, "(75.00)", "-75", kGermanSlip},
        ReadCase{"ParenthesesAroundDollar", Kind::Amount, "($1,000)", "-1000", "-1"},
        ReadCase{"Minus", Kind::Amount, "-7", "-7", "-7"},
        ReadCase{"MinusBeforeDollar", Kind::Amount, "-$7", "-7", "-7"},
        ReadCase{"LoneMinus", Kind::Amount, "-", kNotAmountUs, kNotAmountGerman},
        ReadCase{"Blank", Kind::Amount, "   ", "(blank)", "(blank)"},
        ReadCase{"FourDecimals", Kind::Amount, "0.0001", "0.0001", kGermanSlip},
        ReadCase{"TrailingZerosBeyondFour", Kind::Amount, "12.500000", "12.5", kGermanSlip},
        ReadCase{"FiveDecimals", Kind::Amount, "1.23456", "!has more than four decimals", kGermanSlip},
        ReadCase{"GroupOfTwo", Kind::Amount, "12,34", kUsSlip, "12.34"},
        ReadCase{"GroupOfFour", Kind::Amount, "1,2345", kUsSlip, "1.2345"},
        ReadCase{"LeadingGroupOfFour", Kind::Amount, "1234,567", kUsSlip, "1234.567"},
        ReadCase{"GroupAtTheStart", Kind::Amount, ",500", kUsSlip, "0.5"},
        ReadCase{"GroupsAfterThePoint", Kind::Amount, "1.234,567", kUsSlip, "1234.567"},
        ReadCase{"Exponent", Kind::Amount, "1.5E+06", "1500000", kGermanSlip},
        ReadCase{"ExponentGerman", Kind::Amount, "2,5e3", kUsSlip, "2500"},
        ReadCase{"Letters", Kind::Amount, "12a", kNotAmountUs, kNotAmountGerman},
        ReadCase{"SpaceInside", Kind::Amount, "1 234", kNotAmountUs, kNotAmountGerman},
        ReadCase{"TwoSigns", Kind::Amount, "--5", kNotAmountUs, kNotAmountGerman},
        ReadCase{"LineBreakInside", Kind::Amount, "12\n34", kNotAmountUs, kNotAmountGerman},
        ReadCase{"PercentOnAnAmount", Kind::Amount, "51%", kNotAmountUs, kNotAmountGerman},
        ReadCase{"Largest", Kind::Amount, "922337203685477.5807", "922337203685477.5807", kGermanSlip},
        ReadCase{"BeyondMoney", Kind::Amount, "922337203685477.5808", "!is too large", kGermanSlip}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    OtherNumbers, Reading,
    testing::Values(
        ReadCase{"PercentSign", Kind::Percentage, "51%", "51", "51"},
        ReadCase{"PercentDecimals", Kind::Percentage, "51.25 %", "51.25",
                 "!is not a percentage: \".\" separates groups of three digits and \",\" the decimals"},
        ReadCase{"PercentGermanDecimals", Kind::Percentage, "51,25%",
                 "!is not a percentage: \",\" separates groups of three digits and \".\" the decimals",
                 "51.25"},
        ReadCase{"PercentWhole", Kind::Percentage, "100", "100", "100"},
        ReadCase{"PercentAboveAHundred", Kind::Percentage, "101%", "!is more than 100%",
                 "!is more than 100%"},
        ReadCase{"PercentNegative", Kind::Percentage, "-5", "!cannot be negative", "!cannot be negative"},
        ReadCase{"PercentWithDollar", Kind::Percentage, "$5", "!is not a percentage (such as 51.25%)",
                 "!is not a percentage (such as 51,25%)"},
        ReadCase{"Shares", Kind::Shares, "1,000", "1000", "1"},
        ReadCase{"SharesDecimals", Kind::Shares, "2500.1234", "2500.1234",
                 "!is not a number of shares: \".\" separates groups of three digits and \",\" the decimals"},
        ReadCase{"SharesNegative", Kind::Shares, "(10)", "!cannot be negative", "!cannot be negative"},
        ReadCase{"SharesTooMany", Kind::Shares, "1e15", "!is too large", "!is too large"},
        ReadCase{"Year", Kind::WholeNumber, "2010", "2010", "2010"},
        ReadCase{"YearGrouped", Kind::WholeNumber, "2,010", "2010", "!is not a whole number"},
        ReadCase{"YearWithDecimals", Kind::WholeNumber, "2010.5", "!is not a whole number",
                 "!is not a whole number: \".\" separates groups of three digits and \",\" the decimals"},
        ReadCase{"YearTrailingZeroDecimals", Kind::WholeNumber, "2010.0", "2010",
                 "!is not a whole number: \".\" separates groups of three digits and \",\" the decimals"},
        ReadCase{"WholeTooLarge", Kind::WholeNumber, "3000000000", "!is too large", "!is too large"}),
    [](const auto& p) { return std::string(p.param.name); });

// The settings decide the order of a short date, whatever its separator. "7/1/2010" is July 1 in
// the United States and January 7 in German, while ISO dates read alike under both. Impossible
// days, a year of three or five digits, blanks between parts, mixed separators and trailing text
// are refused. Surrounding blanks and a pasted line break are dropped.
INSTANTIATE_TEST_SUITE_P(
    Dates, Reading,
    testing::Values(
        ReadCase{"ShortDate", Kind::Date, "7/1/2010", "2010-07-01", "2010-01-07"},
        ReadCase{"ShortDateOfTheOtherOrder", Kind::Date, "1.7.2010", "2010-01-07", "2010-07-01"},
        ReadCase{"Iso", Kind::Date, "2010-07-01", "2010-07-01", "2010-07-01"},
        ReadCase{"IsoImpossible", Kind::Date, "2010-02-30", "!is not a date (YYYY-MM-DD)",
                 "!is not a date (YYYY-MM-DD)"},
        ReadCase{"Impossible", Kind::Date, "2/30/2010", "!is not a date (MM/DD/YYYY)",
                 "!is not a date (DD.MM.YYYY)"},
        ReadCase{"DayFirst", Kind::Date, "31/12/2009", "!is not a date (MM/DD/YYYY)", "2009-12-31"},
        ReadCase{"TwoDigitYear", Kind::Date, "12/31/10", "2010-12-31", "!is not a date (DD.MM.YYYY)"},
        ReadCase{"TwoDigitYearOfTheLastCentury", Kind::Date, "1/2/60", "1960-01-02", "1960-02-01"},
        ReadCase{"ThreeDigitYear", Kind::Date, "7/1/210", "!is not a date (MM/DD/YYYY)",
                 "!is not a date (DD.MM.YYYY)"},
        ReadCase{"NoYear", Kind::Date, "1/15", "!is not a date (MM/DD/YYYY)", "!is not a date (DD.MM.YYYY)"},
        ReadCase{"MixedSeparators", Kind::Date, "7/1.2010", "!is not a date (MM/DD/YYYY)",
                 "!is not a date (DD.MM.YYYY)"},
        ReadCase{"Words", Kind::Date, "July 1, 2010", "!is not a date (MM/DD/YYYY)",
                 "!is not a date (DD.MM.YYYY)"},
        ReadCase{"PastedCell", Kind::Date, " 7/1/2010\r\n", "2010-07-01", "2010-01-07"},
        ReadCase{"NoBreakSpacesAround", Kind::Date,
                 "\xC2\xA0"
                 "2010-07-01\xC2\xA0",
                 "2010-07-01", "2010-07-01"},
        ReadCase{"LeadingZeros", Kind::Date, "07/01/2010", "2010-07-01", "2010-01-07"},
        ReadCase{"FiveDigitYear", Kind::Date, "7/1/20100", "!is not a date (MM/DD/YYYY)",
                 "!is not a date (DD.MM.YYYY)"},
        ReadCase{"BlanksBetween", Kind::Date, "7 / 1 / 2010", "!is not a date (MM/DD/YYYY)",
                 "!is not a date (DD.MM.YYYY)"},
        ReadCase{"TextAfter", Kind::Date, "7/1/2010 x", "!is not a date (MM/DD/YYYY)",
                 "!is not a date (DD.MM.YYYY)"},
        ReadCase{"NotUtf8", Kind::Date, "7/1/2010\xFF", "!is not a date (MM/DD/YYYY)",
                 "!is not a date (DD.MM.YYYY)"},
        ReadCase{"OnlyBlanks", Kind::Date, " \t ", "(blank)", "(blank)"},
        ReadCase{"Blank", Kind::Date, "", "(blank)", "(blank)"}),
    [](const auto& p) { return std::string(p.param.name); });

// The dates a return keeps as text (the Schedule D rows') are read many at a time, as a date field
// reads them, without the reason of a refusal.
TEST(ReadingDates, ManyAtATimeWithoutTheReason) {
    // ReadDate gives only the date or nullopt. An empty text gives DateValue(0), the no-date
    // value, rather than nullopt, and "31.12.09" fails under United States settings because month
    // 31 does not exist.
    const struct {
        const char* typed;
        std::optional<DateValue> unitedStates, german;
    } cases[] = {
        {"7/1/2010", EncodeDate(2010, 7, 1), EncodeDate(2010, 1, 7)},
        {"2010-07-01", EncodeDate(2010, 7, 1), EncodeDate(2010, 7, 1)},
        {"31.12.09", std::nullopt, EncodeDate(2009, 12, 31)},
        {" 12/31/2009 ", EncodeDate(2009, 12, 31), std::nullopt},
        {"", DateValue(0), DateValue(0)},
        {"on demand", std::nullopt, std::nullopt},
        {"2010-02-30", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codec::ReadDate(c.typed, UnitedStates()), c.unitedStates) << c.typed;
        EXPECT_EQ(codec::ReadDate(c.typed, German()), c.german) << c.typed;
    }
}

// A FEIN or SSN of bare digits gains its hyphens. An entry already in the stored layout, even
// blank or partly filled with spaces, is kept, and "7312" fills the first positions and pads the
// rest with spaces. Phones become "(405) 555-0100", and a five-digit ZIP gains "-" and four
// spaces. Texts keep their blanks but lose a trailing tab or line break, and are refused for an
// inner control character, a character outside code page 1252 or invalid UTF-8. Months take names,
// prefixes or 1 to 12, and yes/no gives "Y" or "N".
INSTANTIATE_TEST_SUITE_P(
    Texts, Reading,
    testing::Values(
        ReadCase{"FeinDigits", Kind::Fein, "731234567", "73-1234567", "73-1234567"},
        ReadCase{"FeinWhole", Kind::Fein, "73-1234567\n", "73-1234567", "73-1234567"},
        ReadCase{"FeinAsStoredBlank", Kind::Fein, "  -       ", "  -       ", "  -       "},
        ReadCase{"FeinPartlyStored", Kind::Fein, "73-12     ", "73-12     ", "73-12     "},
        ReadCase{"FeinFirstDigits", Kind::Fein, "7312", "73-12     ", "73-12     "},
        ReadCase{"FeinEmpty", Kind::Fein, "", "(blank)", "(blank)"},
        ReadCase{"FeinTooLong", Kind::Fein, "73-12345678", kFeinMisfit, kFeinMisfit},
        ReadCase{"FeinShortWithHyphen", Kind::Fein, "7-3", kFeinMisfit, kFeinMisfit},
        ReadCase{"FeinLetters", Kind::Fein, "73-12345x7", kFeinMisfit, kFeinMisfit},
        ReadCase{"SsnDigits", Kind::Ssn, "123456789", "123-45-6789", "123-45-6789"},
        ReadCase{"PhoneWithHyphens", Kind::Phone, "405-555-0100", "(405) 555-0100", "(405) 555-0100"},
        ReadCase{"PhoneAsShown", Kind::Phone, "(405) 555-0100", "(405) 555-0100", "(405) 555-0100"},
        ReadCase{"ZipFive", Kind::Zip, "73102", "73102-    ", "73102-    "},
        ReadCase{"ZipNine", Kind::Zip, "73102-1234", "73102-1234", "73102-1234"},
        ReadCase{"Text", Kind::Text, "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC",
                 "Caf\xC3\xA9 \xE2\x82\xAC"},
        ReadCase{"TextPastedCell", Kind::Text, "Acme Inc.\t", "Acme Inc.", "Acme Inc."},
        ReadCase{"TextKeepsItsBlanks", Kind::Text, " Acme ", " Acme ", " Acme "},
        ReadCase{"TextLineBreak", Kind::Text, "Two\nLines",
                 "!holds a line break or another control character",
                 "!holds a line break or another control character"},
        ReadCase{"TextBeyondTheCodePage", Kind::Text, "\xCE\xA9", "!cannot be written in Windows-1252",
                 "!cannot be written in Windows-1252"},
        ReadCase{"TextNotUtf8", Kind::Text, "\xC3\x28", "!is not valid UTF-8", "!is not valid UTF-8"},
        ReadCase{"MonthName", Kind::Month, "july", "July", "July"},
        ReadCase{"MonthShort", Kind::Month, "Sept", "September", "September"},
        ReadCase{"MonthNumber", Kind::Month, "12", "December", "December"},
        ReadCase{"MonthUnknown", Kind::Month, "Julember", "!is not a month (January to December)",
                 "!is not a month (January to December)"},
        ReadCase{"MonthThirteen", Kind::Month, "13", "!is not a month (January to December)",
                 "!is not a month (January to December)"},
        ReadCase{"Yes", Kind::YesNo, "y", "Y", "Y"}, ReadCase{"No", Kind::YesNo, " No ", "N", "N"},
        ReadCase{"NeitherYesNorNo", Kind::YesNo, "maybe", "!is not \"Y\" or \"N\"",
                 "!is not \"Y\" or \"N\""}),
    [](const auto& p) { return std::string(p.param.name); });

// The rows every entry point runs (TypedAmounts.h): here, as the codec reads them.
class SharedAmountRows : public testing::TestWithParam<test::TypedAmountCase> {};

// The rows come from TypedAmountCases, shared with the other entry points, and each row carries
// its own settings and expected outcome, so the codec must agree with all of them.
TEST_P(SharedAmountRows, ReadAsTheRowSays) {
    const test::TypedAmountCase& c = GetParam();
    EXPECT_EQ(Outcome(Kind::Amount, codec::Read(Kind::Amount, c.row.text, c.Settings())), c.Expected());
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SharedAmountRows, testing::ValuesIn(test::TypedAmountCases()),
                         test::TypedAmountName);

// ---------------------------------------------------------------------------------------------
// Writing

struct WriteCase {
    const char* name;
    const char* number;
    const char* format;
    Rounding rounding;
    bool german;
    const char* written;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class WritingNumbers : public testing::TestWithParam<WriteCase> {};

// Write formats the number by the format text and rounding mode, taking the separators from the
// settings.
TEST_P(WritingNumbers, InTheFormatWithTheSettingsSeparators) {
    const WriteCase& c = GetParam();
    const codec::Value v = codec::Value::OfNumber(*Decimal::Parse(c.number));
    EXPECT_EQ(codec::Write(Kind::Amount, v, {c.format, c.rounding}, c.german ? German() : UnitedStates()),
              c.written);
}

// In a picture, the section after ";" serves negatives and a third section serves zero, and ","
// turns on grouping. Blanks inside the picture are printed between the digits. kRatio writes four
// digits with leading zeros, and a fifth digit goes in front of the first.
constexpr const char* kCents = ",0.00;(,0.00)";
constexpr const char* kWhole = ",0;(,0)";
constexpr const char* kSpacedCents = ",0 .0  0;(,0 .0  0)";
constexpr const char* kRatio = "0  0  0  0;(0  0  0  0)";
constexpr const char* kShares = ",0.0000;(,0.0000)";
constexpr Rounding kAway = Rounding::HalfAwayFromZero;
constexpr Rounding kEven = Rounding::HalfEven;

INSTANTIATE_TEST_SUITE_P(
    Pictures, WritingNumbers,
    testing::Values(WriteCase{"CentsGrouped", "1234.5", kCents, kAway, false, "1,234.50"},
                    WriteCase{"CentsMillions", "-1234567.891", kCents, kAway, false, "(1,234,567.89)"},
                    WriteCase{"CentsZero", "0", kCents, kAway, false, "0.00"},
                    WriteCase{"NegativeRoundingToZeroShowsZero", "-0.004", kCents, kAway, false, "0.00"},
                    WriteCase{"CentsHalfAwayFromZero", "1234.565", kCents, kAway, false, "1,234.57"},
                    WriteCase{"CentsHalfEven", "1234.565", kCents, kEven, false, "1,234.56"},
                    WriteCase{"WholeHalfUp", "2.5", kWhole, kAway, false, "3"},
                    WriteCase{"WholeHalfEven", "2.5", kWhole, kEven, false, "2"},
                    WriteCase{"WholeNegativeHalf", "-2.5", kWhole, kAway, false, "(3)"},
                    WriteCase{"SpacedCents", "1234.56", kSpacedCents, kAway, false, "1,234 .5  6"},
                    WriteCase{"SpacedCentsZero", "0", kSpacedCents, kAway, false, "0 .0  0"},
                    WriteCase{"RatioDigits", "1234", kRatio, kAway, false, "1  2  3  4"},
                    WriteCase{"RatioLeadingZerosShow", "5", kRatio, kAway, false, "0  0  0  5"},
                    WriteCase{"RatioFifthDigitInFront", "10000", kRatio, kAway, false, "10  0  0  0"},
                    WriteCase{"SharesFourDecimals", "1000.12345", kShares, kAway, false, "1,000.1235"},
                    WriteCase{"FiscalYear", "2010", "0", kAway, false, "2010"},
                    WriteCase{"GermanCents", "1234567.5", kCents, kAway, true, "1.234.567,50"},
                    WriteCase{"GermanSpacedCents", "1234.56", kSpacedCents, kAway, true, "1.234 ,5  6"},
                    WriteCase{"NoNegativeSectionUsesMinus", "-1.5", "0.00", kAway, false, "-1.50"},
                    WriteCase{"OptionalDigits", "1234.5", "#,##0.##", kAway, false, "1,234.5"},
                    WriteCase{"ZeroSection", "0", "0.00;(0.00);\"nil\"", kAway, false, "nil"},
                    WriteCase{"ZeroPattern", "12345", "0000000000000", kEven, false, "0000000012345"},
                    WriteCase{"ZeroPatternNegative", "-12345", "0000000000000", kEven, false,
                              "-0000000012345"},
                    WriteCase{"ZeroPatternCents", "12.3", "00000.00", kEven, false, "00012.30"},
                    WriteCase{"NoPictureIsPlain", "-1234.5", "", kAway, false, "-1234.5"},
                    WriteCase{"NoPictureGerman", "-1234.5", "", kAway, true, "-1234,5"}),
    [](const auto& p) { return std::string(p.param.name); });

// "%W.Dn" groups digits and right-aligns them in width W with D decimals, using a minus sign.
// "%W.Df" does not group and grows past W when needed, as 1e20 shows. "%m" applies the settings'
// currency symbol and negative layout, and a value that rounds to zero loses its sign. 0.03125 to
// four places gives 0.0312 because the digit before the half is even.
INSTANTIATE_TEST_SUITE_P(
    PrintFormats, WritingNumbers,
    testing::Values(WriteCase{"GroupedCents", "1234567.50", "%12.2n", kEven, false, "1,234,567.50"},
                    WriteCase{"GroupedWholeHalfEven", "2.50", "%12.0n", kEven, false, "           2"},
                    WriteCase{"GroupedNegative", "-1234.5", "%12.0n", kEven, false, "      -1,234"},
                    WriteCase{"GroupedGerman", "1234567.5", "%12.2n", kEven, true, "1.234.567,50"},
                    WriteCase{"Fixed", "12.5", "%8.4f", kEven, false, " 12.5000"},
                    WriteCase{"FixedHalfEven", "0.03125", "%8.4f", kEven, false, "  0.0312"},
                    WriteCase{"FixedHuge", "1e20", "%8.4f", kEven, false, "100000000000000000000.0000"},
                    WriteCase{"Currency", "1234.565", "%m", kEven, false, "$1,234.56"},
                    WriteCase{"CurrencyNegative", "-1234.5", "%m", kEven, false, "($1,234.50)"},
                    WriteCase{"CurrencyNegativeZero", "-0.001", "%m", kEven, false, "$0.00"},
                    WriteCase{"CurrencyGerman", "-1234.5", "%m", kEven, true, "-1.234,50 \xE2\x82\xAC"}),
    [](const auto& p) { return std::string(p.param.name); });

// NegativeCurrencyFormat runs from 0 to 15, and each value places the sign, parentheses, symbol
// and a blank differently. layouts[f] is the text expected for value f.
TEST(Writing, EveryNegativeCurrencyLayout) {
    RegionalSettings r = UnitedStates();
    const char* const layouts[] = {"($1.50)", "-$1.50",  "$-1.50",   "$1.50-",  "(1.50$)", "-1.50$",
                                   "1.50-$",  "1.50$-",  "-1.50 $",  "-$ 1.50", "1.50 $-", "$ 1.50-",
                                   "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)"};
    for (int f = 0; f < 16; ++f) {
        r.NegativeCurrencyFormat = f;
        EXPECT_EQ(codec::Write(Kind::Amount, codec::Value::OfMoney(*Money::Parse("-1.5")), "%m", r),
                  layouts[f])
            << f;
    }
}

TEST(Writing, DatesTextsAndNoDate) {
    // Without a format, a date takes the settings' short form: 7/1/2010 in the United States,
    // 01.07.2010 in German. An explicit format such as "mmddyy" overrides the settings. DateValue
    // 0 writes as an empty text, and a code page text is written out as UTF-8.
    const codec::Value july1 = codec::Value::OfDate(EncodeDate(2010, 7, 1));
    EXPECT_EQ(codec::Write(Kind::Date, july1, {}, UnitedStates()), "7/1/2010");
    EXPECT_EQ(codec::Write(Kind::Date, july1, {}, German()), "01.07.2010");
    EXPECT_EQ(codec::Write(Kind::Date, july1, "mmddyy", German()), "070110");
    EXPECT_EQ(codec::Write(Kind::Date, july1, "mm/dd/yyyy", UnitedStates()), "07/01/2010");
    EXPECT_EQ(codec::Write(Kind::Date, codec::Value::OfDate(0), {}, UnitedStates()), "");
    EXPECT_EQ(codec::Write(Kind::Text, codec::Value::OfText("Caf\xE9"), {}, UnitedStates()), "Caf\xC3\xA9");
}

// What is written reads back as the same value, in every settings.
TEST(Writing, WhatIsShownReadsBackTheSame) {
    // Every sample amount is written in every format under each settings and read back under the
    // same settings, and the number must come back equal. Parentheses, currency symbols, grouping
    // and padding must therefore all be readable, and a date must survive the short form too.
    for (const RegionalSettings& r : {UnitedStates(), German()}) {
        for (const char* n : {"0", "1234567.89", "-0.5", "999999999999.99"}) {
            const codec::Value v = codec::Value::OfNumber(*Decimal::Parse(n));
            for (const char* format : {kCents, "%m", "%14.2n", ""}) {
                const std::string shown = codec::Write(Kind::Amount, v, format, r);
                const codec::ReadResult back = codec::Read(Kind::Amount, shown, r);
                ASSERT_TRUE(back) << shown << ": " << back.Reason();
                EXPECT_EQ(back.Get().Number, v.Number) << shown;
            }
        }
        const codec::Value date = codec::Value::OfDate(EncodeDate(2010, 12, 31));
        EXPECT_EQ(codec::Read(Kind::Date, codec::Write(Kind::Date, date, {}, r), r).Get().Date, date.Date);
    }
}

// ---------------------------------------------------------------------------------------------
// Kinds of the fields and columns, and the record and tables

TEST(Kinds, OfTheRecordFields) {
    // KindOf takes the kind from the field's definition. CarriedPerson1SSN is plain Text while
    // SchedATreasSSN is Ssn, and SchedDDebt2IssueDate is Text, matching the Schedule D dates that
    // ReadDate reads from text.
    const std::pair<FieldId, Kind> expected[] = {
        {FieldId::Bs1a, Kind::Amount},
        {FieldId::FEIN, Kind::Fein},
        {FieldId::SchedCAff3FEIN, Kind::Fein},
        {FieldId::SchedBParentFEIN, Kind::Fein},
        {FieldId::SchedATreasSSN, Kind::Ssn},
        {FieldId::SchedAVPPhone, Kind::Phone},
        {FieldId::F200FPhone, Kind::Phone},
        {FieldId::CarriedPerson1SSN, Kind::Text},
        {FieldId::CorpName, Kind::Text},
        {FieldId::SchedDDebt2IssueDate, Kind::Text},
        {FieldId::DueDate, Kind::Date},
        {FieldId::F200FDate, Kind::Date},
        {FieldId::F200FBeginMonth, Kind::Month},
        {FieldId::IncOklahoma, Kind::YesNo},
        {FieldId::MMForeignCorp, Kind::YesNo},
        {FieldId::SchedBPctParentOwned, Kind::Percentage},
        {FieldId::SchedCSub4PctOwned, Kind::Percentage},
        {FieldId::SchedCSub4Investment, Kind::Amount},
        {FieldId::SchedBIssuedPrefShares, Kind::Shares},
        {FieldId::SchedBFiscalYear, Kind::WholeNumber},
        {FieldId::F200Line9, Kind::WholeNumber},
    };
    for (const auto& [field, kind] : expected)
        EXPECT_EQ(codec::KindOf(field), kind) << DefOf(field).Name;
}

TEST(Kinds, OfTheTableColumns) {
    // A column's kind comes from its definition: the String column with the FEIN mask is Fein, a
    // plain String is Text, the Float column PctOwned is Percentage, and a Currency column is
    // Amount.
    EXPECT_EQ(codec::KindOf(ColumnDef{"FEIN", ColumnType::String, 10, "00\\-0000000;1;_", ""}), Kind::Fein);
    EXPECT_EQ(codec::KindOf(ColumnDef{"Name", ColumnType::String, 30, "", ""}), Kind::Text);
    EXPECT_EQ(codec::KindOf(ColumnDef{"PctOwned", ColumnType::Float, 0, "", "0.0000"}), Kind::Percentage);
    EXPECT_EQ(codec::KindOf(ColumnDef{"Investment", ColumnType::Currency, 0, "", ""}), Kind::Amount);
}

TEST(Storing, IntoTheRecordByTheFieldsStorage) {
    ReturnRecord r;
    const RegionalSettings us = UnitedStates();
    // store reads the text with the field's kind and stores the value by the field's definition.
    // ASSERT_TRUE inside the lambda only returns from the lambda, so the checks after a refused
    // read still run.
    auto store = [&](FieldId id, const char* typed) {
        const codec::ReadResult read = codec::Read(codec::KindOf(id), typed, us);
        ASSERT_TRUE(read) << typed;
        codec::Store(r, DefOf(id), read.Get());
    };
    // "$1,234.5678" keeps all four decimals as 12345678 Money units.
    store(FieldId::Bs1a, "$1,234.5678");
    EXPECT_EQ(r.Get(fld::Bs1a).Units(), 12345678);
    store(FieldId::SchedBFiscalYear, "2,010");
    EXPECT_EQ(r.Get(fld::SchedBFiscalYear), 2010);
    // The percentage field holds 51.25 as a number, and yes/no "Y" holds 1.
    store(FieldId::SchedCSub1PctOwned, "51.25%");
    EXPECT_EQ(r.Get(fld::SchedCSub1PctOwned), 51.25);
    store(FieldId::MMForeignCorp, "Y");
    EXPECT_EQ(r.Get(fld::MMForeignCorp), 1);
    // A 50-character name is cut to the 45 characters the field holds.
    store(FieldId::CorpName, std::string(50, 'x').c_str());
    EXPECT_EQ(r.Get(fld::CorpName), std::string(45, 'x'));
    // The signature date of Form 200-F is kept as the text the form prints, whatever was typed.
    store(FieldId::F200FDate, "2010-07-01");
    // Load reads the stored "07/01/2010" back as a date. A text that is no date, such as "soon",
    // comes back as Text instead.
    EXPECT_EQ(r.Get(fld::F200FDate), "07/01/2010");
    EXPECT_EQ(codec::Load(r, DefOf(FieldId::F200FDate)).Date, EncodeDate(2010, 7, 1));
    r.Set(fld::F200FDate, "soon");
    EXPECT_EQ(codec::Load(r, DefOf(FieldId::F200FDate)).Text, "soon");
    // In the record, a blank amount stores as zero Money.
    store(FieldId::Bs2a, "");
    EXPECT_EQ(r.Get(fld::Bs2a), Money());
}

TEST(Storing, IntoATableRowABlankNumberIsNull) {
    // In a table row, unlike the record, a blank number is stored as null. Values go in by column
    // index into the row opened by Append, before Post.
    ScheduleTable t("tblOthCurrAssets", {{"Description", ColumnType::String, 30, "", ""},
                                         {"TotalEverywhere", ColumnType::Currency, 0, "", ""}});
    t.Append();
    codec::Store(t, 0, codec::Read(Kind::Text, "Prepaid", UnitedStates()).Get());
    codec::Store(t, 1, codec::Read(Kind::Amount, "", UnitedStates()).Get());
    t.Post();
    EXPECT_TRUE(t.NullAt(0, 1));
    EXPECT_TRUE(codec::Load(t, 0, 1).Blank);
    EXPECT_EQ(codec::Load(t, 0, 0).Text, "Prepaid");
}

TEST(Messages, QuoteTheTextAsTyped) {
    EXPECT_EQ(codec::RefusalMessage("2/30/2010", "is not a date (MM/DD/YYYY)"),
              "\"2/30/2010\" is not a date (MM/DD/YYYY)");
    EXPECT_EQ(codec::Quoted("a\"b\\c\nd"), "\"a\\\"b\\\\c\\u000ad\"");
    EXPECT_EQ(codec::Quoted(std::string(70, 'x')), "\"" + std::string(60, 'x') + "...\"");
}

} // namespace
