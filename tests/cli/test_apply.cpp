// fti apply and fti new --from: figures put into a return from JSON and CSV, all or nothing.

#include "CliRun.h"
#include "FieldCodec.h"
#include "JsonChanges.h"
#include "ReturnChanges.h"
#include "TestSupport.h"
#include "TypedAmounts.h"
#include "uFranchise.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using qv::test::FtiResult;
using qv::test::ReadAll;
using qv::test::RunFti;

// The example returns are read from the examples folder under QV_SOURCE_DIR and never written;
// tests work on copies.
const fs::path kExamples = fs::path(QV_SOURCE_DIR) / "examples";

// The record and the tables of a `fti show`, which must survive a round trip exactly.
std::string RecordAndTables(const std::string& shown) {
    // The comparison starts at the first "record": key, so anything fti show prints before it may
    // differ between the two returns. Output without that key yields an empty string.
    const size_t at = shown.find("\"record\": ");
    return at == std::string::npos ? std::string() : shown.substr(at);
}

// Each test gets its own temporary folder. Copy puts an example return there, so the example
// itself stays unchanged. Show runs fti show and reports a failed status without stopping the
// test.
class Apply : public ::testing::Test {
protected:
    qv::test::TempFolder dir;

    std::string Copy(const std::string& example) {
        const std::string to = dir.File(example);
        // copy_file with default options fails if the target exists, so each example can be copied
        // only once per test.
        fs::copy_file(kExamples / example, to);
        return to;
    }
    std::string Show(const std::string& file) {
        FtiResult r = RunFti({"show", file});
        // This is EXPECT rather than ASSERT, so a failed show is reported but its output is still
        // returned to the caller.
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
};

struct RoundTripCase {
    const char* name;
    const char* example;
};

class RoundTrip : public Apply, public ::testing::WithParamInterface<RoundTripCase> {};

// Shows an example, writes the printed JSON to a file and feeds it to fti new --from, then shows
// the new return. The record and tables must match the original's text exactly, for both a current
// and a 2005 example.
TEST_P(RoundTrip, ShowIntoNewFromGivesTheSameRecordAndRows) {
    const std::string shown = Show((kExamples / GetParam().example).string());
    const std::string json = dir.Write("shown.json", shown);
    FtiResult r = RunFti({"new", dir.File("copy.fti"), "--from", json});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(RecordAndTables(Show(dir.File("copy.fti"))), RecordAndTables(shown));
}

// The case name becomes the test's suffix, for example
// Returns/RoundTrip.ShowIntoNewFromGivesTheSameRecordAndRows/Example.
INSTANTIATE_TEST_SUITE_P(Returns, RoundTrip,
                         ::testing::Values(RoundTripCase{"Example", "acme.fti"},
                                           RoundTripCase{"Converted2005", "sample-2005.fti"}),
                         [](const auto& p) { return std::string(p.param.name); });

struct BadCase {
    const char* name;
    const char* json;
    const char* message; // the end of the last line of standard error
};

class BadInput : public Apply, public ::testing::WithParamInterface<BadCase> {};

// A bad changes file must make fti apply exit with 1 and end standard error with the case's
// message. It must also leave the return's bytes as they were and leave nothing in the folder but
// the copied return and changes.json.
TEST_P(BadInput, EndsWithTheMessageAndLeavesTheReturnAsItWas) {
    const std::string file = Copy("acme.fti");
    const std::string before = ReadAll(file);
    const std::string changes = dir.Write("changes.json", GetParam().json);
    FtiResult r = RunFti({"apply", file, changes});
    EXPECT_EQ(r.status, 1);
    const std::string last = r.LastErrorLine();
    const std::string expected = GetParam().message;
    // This guards the substr below: if the line were shorter than the message, the size_t start
    // would wrap and substr would throw.
    ASSERT_GE(last.size(), expected.size()) << last;
    EXPECT_EQ(last.substr(last.size() - expected.size()), expected) << last;
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(fs::directory_iterator(dir.Path()) == fs::directory_iterator(), false);
    // Exactly two entries may remain, acme.fti and changes.json; a temporary file from a save that
    // was abandoned would make three.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 2u) << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BadInput,
    ::testing::Values(
        BadCase{"UnknownField", R"({"record": {"Bs99": "1"}})", "record: unknown field \"Bs99\""},
        BadCase{"UnknownPart", R"({"recrod": {}})", "unknown part \"recrod\" (record, tables)"},
        BadCase{"UnknownTable", R"({"tables": {"tblDebts": {"rows": []}}})",
                "unknown table \"tblDebts\" (tblAffiliates, tblSubsidiaries, tblOthCurrAssets, tblOthInvest, "
                "tblCurrDebt)"},
        BadCase{"UnknownColumn", R"({"tables": {"tblCurrDebt": {"rows": [{"values": {"Lender": "x"}}]}}})",
                "tables.tblCurrDebt row 1: unknown column \"Lender\""},
        BadCase{
            "AmountSeparatorSlip", R"({"record": {"Bs1a": "12,50"}})",
            "record.Bs1a: \"12,50\" is not an amount: \",\" separates groups of three digits and \".\" the "
            "decimals"},
        BadCase{"AmountWithFiveDecimals", R"({"record": {"Bs1a": "1.23456"}})",
                "record.Bs1a: \"1.23456\" has more than four decimals"},
        BadCase{"AmountBeyondRange", R"({"record": {"Bs1a": 1e30}})", "record.Bs1a: 1e30 is too large"},
        BadCase{"AmountGivenAnObject", R"({"record": {"Bs1a": {"x": 1}}})",
                "record.Bs1a: an object is not an amount (such as 1,234.56)"},
        BadCase{"TextGivenANumber", R"({"record": {"CorpName": 12}})", "record.CorpName: 12 is not a text"},
        BadCase{"YesNoNotYOrN", R"({"record": {"AddressChange": "maybe"}})",
                "record.AddressChange: \"maybe\" is not \"Y\" or \"N\""},
        BadCase{"BooleanOutOfRange", R"({"record": {"F200FElect": 2000}})",
                "record.F200FElect: 2000 is not 0 or 1"},
        BadCase{"WholeNumberWithFraction", R"({"record": {"SchedBFiscalYear": 2010.5}})",
                "record.SchedBFiscalYear: 2010.5 is not a whole number"},
        BadCase{"DateNotADate", R"({"record": {"DueDate": "2010-02-30"}})",
                "record.DueDate: \"2010-02-30\" is not a date (YYYY-MM-DD)"},
        BadCase{"ShortDateNotADate", R"({"record": {"DueDate": "2/30/2010"}})",
                "record.DueDate: \"2/30/2010\" is not a date (MM/DD/YYYY)"},
        BadCase{"PercentageAboveAHundred", R"({"record": {"SchedCSub1PctOwned": "150%"}})",
                "record.SchedCSub1PctOwned: \"150%\" is more than 100%"},
        BadCase{"ReservedField", R"({"record": {"Reserved1427": 0}})",
                "record.Reserved1427 is reserved and cannot be set"},
        BadCase{"ComputedLine", R"({"record": {"Bs6a": "5.0000"}})",
                "record.Bs6a: \"5.0000\" cannot be set: the line is computed, and the computation gives "
                "\"1824245.4200\""},
        BadCase{"NotWindows1252", R"({"record": {"CorpName": "\u03a9 Holdings"}})",
                "record.CorpName: \"\xCE\xA9 Holdings\" cannot be written in Windows-1252"},
        BadCase{"MaskMisfit", R"({"record": {"FEIN": "73-12345678"}})",
                "record.FEIN: \"73-12345678\" does not fit the entry 99-9999999 (give the digits alone or "
                "the whole entry)"},
        BadCase{"NullForAnAmount", R"({"record": {"Bs1a": null}})",
                "record.Bs1a: null is not allowed here: give a value"},
        BadCase{"RowStatus", R"({"tables": {"tblCurrDebt": {"rows": [{"status": 9, "values": {}}]}}})",
                "tables.tblCurrDebt row 1, status: 9 is not a row status 0 to 3"},
        BadCase{"SyntaxError", "{\"record\": {\n  \"Bs1a\": 1,,\n}}",
                "changes.json: line 2, column 13: unexpected ','; expected string literal"},
        BadCase{"RowsNotAnArray", R"({"tables": {"tblCurrDebt": {"rows": {}}}})",
                "tables.tblCurrDebt.rows must be an array, not an object"},
        BadCase{"RowValueOfTheWrongKind",
                R"({"tables": {"tblCurrDebt": {"rows": [{"values": {"Name": 5}}]}}})",
                "tables.tblCurrDebt row 1, column \"Name\": 5 is not a text"},
        BadCase{"NotAnObject", "[1, 2]", "changes.json must be an object, not an array"},
        BadCase{"DuplicateMember", R"({"record": {"Bs1a": 1, "Bs1a": 2}})", "member \"Bs1a\" given twice"},
        BadCase{"InvalidUtf8", "{\"record\": {\"CorpName\": \"\xC3\x28\"}}", "invalid UTF-8"},
        // A good value before the bad one must not reach the file either.
        BadCase{"GoodThenBad", R"({"record": {"Bs1a": 5, "Bs2a": "x"}})",
                "record.Bs2a: \"x\" is not an amount (such as 1,234.56)"}),
    [](const auto& p) { return std::string(p.param.name); });

struct ValueCase {
    const char* name;
    const char* json;  // the changes
    const char* field; // a line of `fti show` that must follow
    const char* expected;
};

class Values : public Apply, public ::testing::WithParamInterface<ValueCase> {};

// Builds a new return from the changes and looks for the exact "field": value text in fti show's
// output. Money and masked or enumerated text are expected quoted; percentages, day numbers and
// booleans are expected bare.
TEST_P(Values, AreStoredAsTheWindowStoresThem) {
    const std::string file = dir.File("new.fti");
    FtiResult r = RunFti({"new", file, "--from", dir.Write("c.json", GetParam().json)});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string shown = Show(file);
    // For MoneyFromNumber this is "Bs1a": "1234.5000".
    const std::string line = std::string("\"") + GetParam().field + "\": " + GetParam().expected;
    EXPECT_NE(shown.find(line), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Values,
    ::testing::Values(
        ValueCase{"MoneyFromNumber", R"({"record": {"Bs1a": 1234.5}})", "Bs1a", R"("1234.5000")"},
        ValueCase{"MoneyHalfToEvenDown", R"({"record": {"Bs1a": 0.00005}})", "Bs1a", R"("0.0000")"},
        ValueCase{"MoneyHalfToEvenUp", R"({"record": {"Bs1a": 0.00015}})", "Bs1a", R"("0.0002")"},
        ValueCase{"MoneyWithExponent", R"({"record": {"Bs1a": 1.5e3}})", "Bs1a", R"("1500.0000")"},
        ValueCase{"MoneyNegativeText", R"({"record": {"Bs1a": "-7.5"}})", "Bs1a", R"("-7.5000")"},
        ValueCase{"MoneyAsTyped", R"({"record": {"Bs1a": " $2,500.50\n"}})", "Bs1a", R"("2500.5000")"},
        ValueCase{"MoneyInParentheses", R"x({"record": {"Bs1a": "(12,500)"}})x", "Bs1a", R"("-12500.0000")"},
        ValueCase{"PercentageWithItsSign", R"({"record": {"SchedBPctParentOwned": "51%"}})",
                  "SchedBPctParentOwned", "51"},
        ValueCase{"DateFromShortDate", R"({"record": {"DueDate": "4/15/10"}})", "DueDate", "40283"},
        ValueCase{"MonthByNumber", R"({"record": {"F200FBeginMonth": "7"}})", "F200FBeginMonth", R"("July")"},
        ValueCase{"DateFromIsoText", R"({"record": {"DueDate": "2010-04-15"}})", "DueDate", "40283"},
        ValueCase{"DateFromDayNumber", R"({"record": {"DueDate": 40283}})", "DueDate", "40283"},
        ValueCase{"TextCutToCapacity", R"({"record": {"TaxYear": "2010"}})", "TaxYear", R"("20")"},
        ValueCase{"TextToWindows1252", R"({"record": {"CorpName": "Caf\u00e9 \u20ac"}})", "CorpName",
                  "\"Caf\xC3\xA9 \xE2\x82\xAC\""},
        ValueCase{"FeinDigitsGetTheHyphen", R"({"record": {"FEIN": "731234567"}})", "FEIN",
                  R"("73-1234567")"},
        ValueCase{"SsnPartlyGiven", R"({"record": {"SchedAPresSSN": "12345"}})", "SchedAPresSSN",
                  R"("123-45-    ")"},
        ValueCase{"PhoneAsTheMaskShowsIt", R"({"record": {"SchedAPresPhone": "(405) 555-0100"}})",
                  "SchedAPresPhone", R"("(405) 555-0100")"},
        ValueCase{"BlankMaskKept", R"({"record": {"FEIN": "  -       "}})", "FEIN", R"("  -       ")"},
        ValueCase{"DoubleNaNAsShowWritesIt", R"({"record": {"SchedBPctParentOwned": "NaN"}})",
                  "SchedBPctParentOwned", R"("NaN")"},
        ValueCase{"BooleanFromTrue", R"({"record": {"MMForeignCorp": true}})", "MMForeignCorp", "1"},
        ValueCase{
            "TableFeinMasked",
            R"({"tables": {"tblAffiliates": {"rows": [{"values": {"Name": "A", "FEIN": "731234567"}}]}}})",
            "FEIN", R"("73-1234567")"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Apply, CsvRowsAreAppendedWithQuotingAByteOrderMarkAndMissingColumns) {
    const std::string file = Copy("acme.fti");
    const std::string before = Show(file);
    // Quoted comma, doubled quote, a grouped amount as a spreadsheet exports it, an exponent, CRLF
    // line ends, a blank last line; the file has no MaturityDate column, which stays empty.
    const std::string csv =
        dir.Write("debts.csv", "\xEF\xBB\xBF"
                               "Name,IssueDate,OriginalAmount,DueWI3Yrs\r\n"
                               "\"First, \"\"Main\"\" Bank\",01/15/2009,\"2,000.50\",250\r\n"
                               "Second,,2e3,\r\n"
                               "\r\n");
    // The empty JSON object adds no changes, so only the table rows apply. Without --replace-rows
    // they are added after the existing rows.
    FtiResult r = RunFti({"apply", file, dir.Write("none.json", "{}"), "--table", "tblCurrDebt=" + csv});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string after = Show(file);
    // Show prints a row's values in the table's column order, not the CSV's order, so the absent
    // MaturityDate appears as null between IssueDate and OriginalAmount.
    EXPECT_NE(
        after.find(
            R"({"Name": "First, \"Main\" Bank", "IssueDate": "01/15/2009", "MaturityDate": null, "OriginalAmount": "2000.5000", "DueWI3Yrs": "250.0000"})"),
        std::string::npos);
    EXPECT_NE(
        after.find(
            R"({"Name": "Second", "IssueDate": null, "MaturityDate": null, "OriginalAmount": "2000.0000", "DueWI3Yrs": null})"),
        std::string::npos);
    // Appended: the rows the example had are still there.
    const auto rows = [](const std::string& shown) {
        return nlohmann::json::parse(shown)["tables"]["tblCurrDebt"]["rows"].size();
    };
    // Exactly two more rows: the blank line at the end is not read as a third.
    EXPECT_EQ(rows(after), rows(before) + 2);
}

// Sets the locale of the environment for a scope, as a preparer's session has it.
class LocaleScope {
public:
    // Saves LC_ALL, or the fact that it was absent, before overwriting it, so the destructor can
    // put the environment back as it found it.
    explicit LocaleScope(const char* locale) {
        const char* v = std::getenv("LC_ALL");
        saved_ = v ? std::optional<std::string>(v) : std::nullopt;
        setenv("LC_ALL", locale, 1);
    }
    ~LocaleScope() {
        // When there was no saved value the variable is removed, so a run without LC_ALL is left
        // without one.
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

private:
    std::optional<std::string> saved_;
};

// A spreadsheet under German settings writes semicolons between the fields and a decimal comma; the
// same figures with a point are a separator slip there, and refused.
TEST_F(Apply, CsvCellsFollowTheUsersLocale) {
    // The scope lasts for the whole test, so every fti run below sees the German locale; it is
    // restored when the test returns.
    const LocaleScope german("de_DE.UTF-8");
    const std::string file = dir.File("new.fti");
    FtiResult r =
        RunFti({"new", file, "--table",
                "tblOthCurrAssets=" + dir.Write("a.csv", "Description;TotalEverywhere\nPrepaid;1.234,56\n")});
    ASSERT_EQ(r.status, 0) << r.err;
    // With point groups and a decimal comma, 1.234,56 is read as 1234.56 and stored with four
    // decimals. TotalOklahoma is missing from the CSV and stays null.
    EXPECT_NE(Show(file).find(
                  R"({"Description": "Prepaid", "TotalEverywhere": "1234.5600", "TotalOklahoma": null})"),
              std::string::npos);
    const std::string slip = dir.Write("b.csv", "Description;TotalEverywhere\nPrepaid;1234.56\n");
    // Apply is given only --table, with no changes file. The refusal exits with 1 and names the
    // CSV's path, line and column.
    r = RunFti({"apply", file, "--table", "tblOthCurrAssets=" + slip});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(),
              slip + " line 2, column \"TotalEverywhere\": \"1234.56\" is not an amount: \".\" "
                     "separates groups of three digits and \",\" the decimals");
}

// An apply with only a table and --replace-rows. The example's existing tblOthCurrAssets rows are
// dropped, leaving just the CSV row, and "$1,500" is read as 1500.
TEST_F(Apply, OnlyTablesNeedNoChangesFile) {
    const std::string file = Copy("acme.fti");
    const std::string csv =
        dir.Write("assets.csv", "Description,TotalEverywhere,TotalOklahoma\nDeposits,\"$1,500\",750\n");
    FtiResult r = RunFti({"apply", file, "--table", "tblOthCurrAssets=" + csv, "--replace-rows"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json shown = nlohmann::json::parse(Show(file));
    const auto& rows = shown["tables"]["tblOthCurrAssets"]["rows"];
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["values"]["TotalEverywhere"], "1500.0000");
    EXPECT_EQ(rows[0]["values"]["TotalOklahoma"], "750.0000");
}

// The rows every entry point runs (TypedAmounts.h). A JSON string is read in United States
// conventions, as fti show writes them, whatever the locale; a CSV cell in the user's settings, as a
// spreadsheet exports it. Either gives the figure the field codec reads, or ends with the codec's
// reason after the place it was given and leaves the figure as it was.
struct SharedRowOutcome {
    std::string amount; // plain, when taken
    std::string message;
};

// Runs one shared case in process rather than through fti. A 2010 document starts with Bs2a at 7
// dollars and an empty tblOthCurrAssets. The row's text then goes either into a one-row CSV or
// into a JSON change of Bs2a, and Finish applies it. On an exception, the message is returned and
// both targets must be unchanged. Otherwise the stored amount is returned as plain decimal text.
SharedRowOutcome ApplyTheRow(const qv::test::TypedAmountCase& c, bool csv) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    const qv::Money before = qv::Money::FromDollars(7);
    // A known prior value, so a refusal can be shown to leave it unchanged.
    doc.Record.Set(qv::fld::Bs2a, before);
    qv::cli::ReturnChanges changes(doc, false, c.Settings());
    SharedRowOutcome out;
    try {
        if (csv) {
            // The text is quoted for CSV, with each embedded quote doubled, so a"b becomes "a""b.
            // The closing quote is added after it below.
            std::string cell = "\"";
            for (const char* p = c.row.text; *p != '\0'; ++p)
                cell += *p == '"' ? std::string("\"\"") : std::string(1, *p);
            // German settings separate CSV fields with a semicolon; every other locale uses a
            // comma.
            const char separator = c.locale == qv::test::Locale::German ? ';' : ',';
            changes.ApplyCsv("tblOthCurrAssets",
                             std::string("Description") + separator + "TotalEverywhere\nDeposits" +
                                 separator + cell + "\"\n",
                             "a.csv");
        } else {
            // dump writes the row's text as a JSON string literal with its quotes and control
            // characters escaped, so any text gives valid JSON.
            qv::cli::ReadJsonChanges(R"({"record": {"Bs2a": )" + nlohmann::json(c.row.text).dump() + "}}",
                                     "c.json", changes);
        }
        // Finish is inside the try, so a refusal raised when the changes are completed is caught
        // like one raised while they are read.
        changes.Finish();
    } catch (const std::exception& e) {
        out.message = e.what();
        // All or nothing: a refused value must leave both the record field and the table as they
        // were.
        EXPECT_EQ(doc.Record.Get(qv::fld::Bs2a), before);
        EXPECT_EQ(env.dm.tblOthCurrAssets.RecordCount(), 0u);
        return out;
    }
    if (csv) {
        const qv::ScheduleTable& t = env.dm.tblOthCurrAssets;
        EXPECT_EQ(t.RecordCount(), 1u);
        out.amount =
            qv::codec::Load(t, 0, static_cast<size_t>(t.ColumnIndex("TotalEverywhere"))).Number.ToPlain();
    } else {
        // The record's Money becomes a Decimal so both branches give their amount in the same
        // plain form.
        out.amount = qv::Decimal::FromMoney(doc.Record.Get(qv::fld::Bs2a)).ToPlain();
    }
    return out;
}

class SharedRowsInAJsonString : public ::testing::TestWithParam<qv::test::TypedAmountCase> {};

TEST_P(SharedRowsInAJsonString, AreReadAsTheCodecReadsThemInUnitedStatesConventions) {
    const SharedRowOutcome out = ApplyTheRow(GetParam(), false);
    // A JSON string is read in United States conventions whatever the case's locale, so the
    // expected outcome is taken from the same row under UnitedStates. The CSV test below keeps the
    // case's own locale.
    const qv::test::TypedAmountCase c{GetParam().row, qv::test::Locale::UnitedStates};
    if (c.Refused())
        EXPECT_EQ(out.message, "c.json: record.Bs2a: " + c.Refusal());
    else
        EXPECT_EQ(out.amount, c.Amount()) << out.message;
}

// Both suites draw the same rows from TypedAmountCases, so each entry point is checked against the
// same expectations.
INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SharedRowsInAJsonString,
                         ::testing::ValuesIn(qv::test::TypedAmountCases()), qv::test::TypedAmountName);

class SharedRowsInACsvCell : public ::testing::TestWithParam<qv::test::TypedAmountCase> {};

TEST_P(SharedRowsInACsvCell, AreReadAsTheCodecReadsThem) {
    const qv::test::TypedAmountCase& c = GetParam();
    const SharedRowOutcome out = ApplyTheRow(c, true);
    if (c.Refused())
        EXPECT_EQ(out.message, "a.csv line 2, column \"TotalEverywhere\": " + c.Refusal());
    else
        EXPECT_EQ(out.amount, c.Amount()) << out.message;
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SharedRowsInACsvCell,
                         ::testing::ValuesIn(qv::test::TypedAmountCases()), qv::test::TypedAmountName);

struct CsvBadCase {
    const char* name;
    const char* csv;
    const char* message;
};

class CsvBad : public Apply, public ::testing::WithParamInterface<CsvBadCase> {};

// Unlike BadInput, this matches the whole last error line: the CSV path followed directly by the
// case's message, so each message starts with a space or a colon.
TEST_P(CsvBad, NamesTheLineAndColumnAndLeavesTheReturnAsItWas) {
    const std::string file = Copy("acme.fti");
    const std::string before = ReadAll(file);
    const std::string csv = dir.Write("rows.csv", GetParam().csv);
    FtiResult r = RunFti({"apply", file, dir.Write("none.json", "{}"), "--table", "tblCurrDebt=" + csv});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), csv + GetParam().message);
    EXPECT_EQ(ReadAll(file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CsvBad,
    ::testing::Values(
        CsvBadCase{"ExtraColumn", "Name,Rate\nBank,5\n", " line 1: unknown column \"Rate\" of tblCurrDebt"},
        CsvBadCase{"BadAmount", "Name,OriginalAmount\nBank,100\nBank 2,ten\n",
                   " line 3, column \"OriginalAmount\": \"ten\" is not an amount (such as "
                   "1,234.56)"},
        CsvBadCase{"TooManyFields", "Name,OriginalAmount\nBank,100,7\n",
                   " line 2: 3 fields where the header names 2"},
        CsvBadCase{"SeparatorSlip", "Name,OriginalAmount\nBank,\"1234,56\"\n",
                   " line 2, column \"OriginalAmount\": \"1234,56\" is not an amount: \",\" separates "
                   "groups of three digits and \".\" the decimals"},
        CsvBadCase{"LineBreakInAName", "Name\n\"Two\nLines\"\n",
                   " line 2, column \"Name\": \"Two\\u000aLines\" holds a line break or another "
                   "control character"},
        CsvBadCase{"OpenQuote", "Name\n\"Bank\n", " line 2: a quoted field is not closed"},
        CsvBadCase{"StrayQuote", "Name\nBa\"nk\n", " line 2: a quote inside an unquoted field"},
        CsvBadCase{"Empty", "", ": no header line naming the columns"}),
    [](const auto& p) { return std::string(p.param.name); });

// --replace-rows with a JSON change replaces only tblCurrDebt's rows. tblSubsidiaries is not named
// in the changes and keeps the rows the example had.
TEST_F(Apply, ReplaceRowsReplacesOnlyTheTablesGiven) {
    const std::string file = Copy("acme.fti");
    const std::string changes =
        dir.Write("c.json", R"({"tables": {"tblCurrDebt": {"rows": [{"values": {"Name": "Only"}}]}}})");
    FtiResult r = RunFti({"apply", file, changes, "--replace-rows"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json shown = nlohmann::json::parse(Show(file));
    ASSERT_EQ(shown["tables"]["tblCurrDebt"]["rows"].size(), 1u);
    EXPECT_FALSE(shown["tables"]["tblSubsidiaries"]["rows"].empty());
}

// A 2009 return is not changed in place. Without -o, apply exits with 1 and leaves the file's
// bytes as they were. With -o, the converted return and its change go to the new file, and the
// prior file is still unchanged.
TEST_F(Apply, APriorYearReturnIsConvertedAndSavedOnlyToAFileOfItsOwn) {
    const std::string prior = Copy("sample-2009.fti");
    const std::string before = ReadAll(prior);
    const std::string changes = dir.Write("c.json", R"({"record": {"Bs1a": 10}})");
    FtiResult r = RunFti({"apply", prior, changes});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "The File " + prior +
                                     " is a return of the 2009 edition; give the current return its own file "
                                     "with -o OUT (or fti convert)");
    EXPECT_EQ(ReadAll(prior), before);

    r = RunFti({"apply", prior, changes, "-o", dir.File("current.fti")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadAll(prior), before);
    EXPECT_NE(Show(dir.File("current.fti")).find("\"Bs1a\": \"10.0000\""), std::string::npos);
}

// Each malformed command line must exit with 2, not the 1 of refused input, and print usage.
TEST_F(Apply, UsageErrorsExitWith2) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"apply"},
                                               {"apply", "a.fti"},
                                               {"apply", "a.fti", "c.json", "extra"},
                                               {"apply", "a.fti", "c.json", "--table"},
                                               {"apply", "a.fti", "c.json", "--table", "noequals"},
                                               {"apply", "a.fti", "c.json", "--bogus"},
                                               {"apply", "--table", "t=x.csv"},
                                               {"new", "x.fti", "--from"}}) {
        FtiResult r = RunFti(args);
        // args.back() names the failing command line in the failure message.
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

struct JsonCase {
    const char* name;
    const char* text;
    const char* message; // empty: read
};

class JsonParse : public ::testing::TestWithParam<JsonCase> {};

// Reads the text directly through ReadJsonChanges with "t" as the file name. An empty expected
// message means the text must be read without error; otherwise the exception text must equal the
// message exactly.
TEST_P(JsonParse, AcceptsJsonAndRefusesTheRest) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    qv::cli::ReturnChanges changes(doc, false, qv::RegionalSettings::UnitedStates());
    const std::string text = GetParam().text;
    if (*GetParam().message == '\0') {
        EXPECT_NO_THROW(qv::cli::ReadJsonChanges(text, "t", changes));
        return;
    }
    try {
        qv::cli::ReadJsonChanges(text, "t", changes);
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// What `fti show` prints about the file is read and left aside, so it stands here for any JSON.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonParse,
    ::testing::Values(
        JsonCase{"SurrogatePair", R"({"header": {"a": "\ud83d\ude00"}})", ""},
        JsonCase{"AnythingAside",
                 R"({"header": [1, {"x": null, "y": [true, 1e400000]}], "convertedFrom": 2005})",
                 "t: line 1, column 47: a number too large to hold"},
        JsonCase{"LoneSurrogate", R"({"header": ["\ud83d"]})",
                 "t: line 1, column 20: unpaired surrogate in a \\u escape"},
        JsonCase{"OverlongUtf8", "{\"header\": \"\xC0\xAF\"}", "t: line 1, column 13: invalid UTF-8"},
        JsonCase{"ControlInString", "{\"header\": \"a\tb\"}",
                 "t: line 1, column 14: control character in a string"},
        JsonCase{"LeadingZero", R"({"header": [01]})",
                 "t: line 1, column 14: unexpected number literal; expected ']'"},
        JsonCase{"TrailingText", "{} x", "t: line 1, column 4: unexpected text after the JSON value"},
        JsonCase{"DuplicateAside", R"({"header": {"a": 1, "b": 2, "a": 3}})",
                 "t: line 1, column 31: member \"a\" given twice"},
        JsonCase{"Unterminated", R"({"a": "b)", "t: unknown part \"a\" (record, tables)"},
        JsonCase{"UnterminatedAside", R"({"header": "b)", "t: line 1, column 13: unterminated string"}),
    [](const auto& p) { return std::string(p.param.name); });

// Sixty-four levels of objects and arrays are read; the sixty-fifth is refused where it begins.
TEST(JsonChanges, NestingDeeperThan64LevelsIsRefused) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    qv::cli::ReturnChanges changes(doc, false, qv::RegionalSettings::UnitedStates());
    // Builds an object holding the given number of nested empty arrays, so the nesting depth is
    // that number plus one.
    auto nested = [](int arrays) {
        return "{\"header\": " + std::string(static_cast<size_t>(arrays), '[') +
               std::string(static_cast<size_t>(arrays), ']') + "}";
    };
    // 63 arrays inside the object make 64 levels, which is the limit.
    EXPECT_NO_THROW(qv::cli::ReadJsonChanges(nested(63), "t", changes));
    try {
        // The object is 11 characters up to the first [, so the 64th [, which begins the 65th
        // level, is at column 12 + 63 = 75.
        qv::cli::ReadJsonChanges(nested(64), "t", changes);
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "t: line 1, column 75: nesting too deep");
    }
}

// Many names in one object are checked for one given twice in time linear in their number.
TEST(JsonChanges, ManyNamesInOneObject) {
    std::string text = "{\"header\": {";
    // 200,000 names, n0 to n199999, each set to 0. Comparing every name with every earlier one
    // would take about 2·10^10 comparisons.
    for (int i = 0; i < 200000; ++i)
        text += (i ? ",\"n" : "\"n") + std::to_string(i) + "\": 0";
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    qv::cli::ReturnChanges changes(doc, false, qv::RegionalSettings::UnitedStates());
    EXPECT_NO_THROW(qv::cli::ReadJsonChanges(text + "}}", "t", changes));
    try {
        // The repeat of n123456 comes after the last name and far from the first one, and it must
        // still be found.
        qv::cli::ReadJsonChanges(text + ", \"n123456\": 1}}", "t", changes);
        ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("member \"n123456\" given twice"), std::string::npos)
            << e.what();
    }
}

} // namespace
