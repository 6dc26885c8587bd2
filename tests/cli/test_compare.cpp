// fti compare: last year's return beside this year's, in the encodings of fti show, with the computed
// lines that the computation itself says change.

#include "CliRun.h"
#include "TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using nlohmann::json;
using qv::test::FtiResult;
using qv::test::RunFti;

const fs::path kExamples = fs::path(QV_SOURCE_DIR) / "examples";

// EXPECT rather than ASSERT reports a failed run but still parses its output. json::parse throws
// when that output is not JSON, which ends the test.
json Parsed(const FtiResult& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out);
}

class Compare : public ::testing::Test {
protected:
    // Each test gets a fresh TempFolder, so this copy never meets an existing file. Both years
    // start from the same example, so every difference comes from the changes applied.
    Compare() { fs::copy_file(kExamples / "acme.fti", Prior()); }

    std::string Prior() const { return dir.File("2009.fti"); }

    // The example return with changes made through fti apply, as this year's return.
    std::string Current(const std::string& changes) {
        // Overwriting lets a test call Current more than once. Apply is given no output file, so
        // it must write back into 2010.fti, which is what the test returns.
        const std::string file = dir.File("2010.fti");
        fs::copy_file(kExamples / "acme.fti", file, fs::copy_options::overwrite_existing);
        FtiResult r = RunFti({"apply", file, dir.Write("c.json", changes)});
        EXPECT_EQ(r.status, 0) << r.err;
        return file;
    }

    qv::test::TempFolder dir;
};

TEST_F(Compare, ListsExactlyTheChangedEntriesAndTheComputedLinesThatFollowThem) {
    // Three entries: more cash, a new name, and the months of interest of a late payment.
    const std::string current = Current(
        R"({"record": {"Bs1a": "1435420.17", "CorpName": "Red Earth Pipe & Supply Co.", "InterestMonths": 2}})");

    // The oracle: both returns as the computation leaves them, and every field in which they differ.
    const json before = Parsed(RunFti({"show", "--compute", Prior()}))["record"];
    const json after = Parsed(RunFti({"show", "--compute", current}))["record"];
    std::vector<std::string> expected;
    // Each field of the prior record is looked up in the current one with at, which throws if the
    // name is absent. Both records must therefore carry the same names.
    for (const auto& [name, value] : before.items())
        if (value != after.at(name))
            expected.push_back(name);

    const json v = Parsed(RunFti({"compare", "--json", Prior(), current}));
    std::vector<std::string> listed;
    for (const json& f : v["fields"]) {
        const std::string name = f["field"];
        listed.push_back(name);
        // Both values exactly as fti show writes them.
        EXPECT_EQ(f["before"], before.at(name)) << name;
        EXPECT_EQ(f["after"], after.at(name)) << name;
    }
    // The same fields; the comparison lists them in the order of the forms, so sort both.
    std::vector<std::string> sortedListed = listed, sortedExpected = expected;
    std::sort(sortedListed.begin(), sortedListed.end());
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(sortedListed, sortedExpected);
    // The three entered fields and three computed lines must all be listed.
    for (const char* entry : {"Bs1a", "CorpName", "InterestMonths", "Bs6a", "F200Line12", "F200Line14"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), entry), listed.end()) << entry;
    // The forms' order: Form 200 first, the balance sheet after the schedules.
    EXPECT_LT(std::find(listed.begin(), listed.end(), "CorpName"),
              std::find(listed.begin(), listed.end(), "Bs1a"));
    // Only record fields were changed, so no table total may be reported.
    EXPECT_TRUE(v["tables"].empty());

    json cash, name;
    for (const json& f : v["fields"]) {
        if (f["field"] == "Bs1a")
            cash = f;
        if (f["field"] == "CorpName")
            name = f;
    }
    ASSERT_TRUE(cash.is_object() && name.is_object());
    // Worked: the change of 1,250,000.0000 against an after value of 1,435,420.17 puts the prior
    // cash at 185,420.17. 1,250,000 / 185,420.17 ≈ 6.7414, which gives 674.14 percent, far past
    // the 25 % default, so the field is flagged.
    EXPECT_EQ(cash["change"], "1250000.0000");
    EXPECT_EQ(cash["percent"], 674.14);
    EXPECT_EQ(cash["flagged"], true);
    // A text field has no numeric change or percent, so both are null and it is not flagged.
    EXPECT_TRUE(name["change"].is_null());
    EXPECT_TRUE(name["percent"].is_null());
    EXPECT_EQ(name["flagged"], false);
}

TEST_F(Compare, TablesByRowsAndTotals) {
    const std::string current = Current(R"({"tables": {"tblOthInvest": {"rows": [
        {"values": {"Description": "Treasury bills", "TotalEverywhere": "1000", "TotalOklahoma": "250"}}]}}})");
    const json v = Parsed(RunFti({"compare", "--json", Prior(), current}));
    const json& tables = v["tables"];
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]["table"], "tblOthInvest");
    EXPECT_TRUE(tables[0]["column"].is_null());
    // The applied row joins the example's two rows. Its 1000 raises the TotalEverywhere total from
    // 135,500 to 136,500.
    EXPECT_EQ(tables[0]["before"], 2);
    EXPECT_EQ(tables[0]["after"], 3);
    EXPECT_EQ(tables[1]["column"], "TotalEverywhere");
    EXPECT_EQ(tables[1]["before"], "135500.0000");
    EXPECT_EQ(tables[1]["after"], "136500.0000");
    EXPECT_EQ(tables[2]["column"], "TotalOklahoma");
}

TEST_F(Compare, TextListsEachChangeAndMarksTheLargeOnes) {
    const std::string current = Current(R"({"record": {"Bs19": "412118.62", "Bs30": "1514996.80",
                                                       "DueDate": "2011-07-01"}})");
    FtiResult r = RunFti({"compare", Prior(), current});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Form 200, item C, due date: 7/1/2010 -> 7/1/2011 (+365 days)\n"),
              std::string::npos)
        << r.out;
    // Worked: 412,118.62 − 402,118.62 = 10,000.00, and 10,000 / 402,118.62 ≈ 2.49 %. That is under
    // the 25 % default, so the line begins with two spaces instead of *.
    EXPECT_NE(r.out.find("  Balance sheet, line 19, Accounts payable: 402,118.62 -> 412,118.62 (+10,000.00, "
                         "+2.49 %)\n"),
              std::string::npos)
        << r.out;
    // Searching for a newline from the second-to-last character skips the trailing one, so the
    // substring is the summary line alone. Nine fields differ although three were entered.
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1),
              "9 fields and 0 table totals differ; 0 changed by more than 25 % (marked *)\n");

    // With a threshold of 2 % the payables are beyond it.
    r = RunFti({"compare", "--threshold", "2", Prior(), current});
    EXPECT_NE(r.out.find("* Balance sheet, line 19, Accounts payable: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; 1 changed by more than 2 % (marked *)"), std::string::npos) << r.out;

    r = RunFti({"compare", Prior(), Prior()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "The two returns do not differ.\n");
}

// A return of an earlier edition is converted first, on either side.
TEST_F(Compare, AnEarlierEditionsReturnIsConvertedFirst) {
    const std::string sample = (kExamples / "sample-2009.fti").string();
    FtiResult r = RunFti({"compare", "--json", sample, Prior()});
    const json v = Parsed(r);
    EXPECT_EQ(
        r.err,
        "Version 2009 Data has been converted, however, additional schedules could not be converted.\n");
    json due;
    for (const json& f : v["fields"])
        if (f["field"] == "DueDate")
            due = f;
    ASSERT_TRUE(due.is_object());
    // For a date, change is a whole number of days and percent is null.
    EXPECT_EQ(due["change"], 365);
    EXPECT_TRUE(due["percent"].is_null());

    const std::string converted = dir.File("converted.fti");
    ASSERT_EQ(RunFti({"convert", sample, converted}).status, 0);
    r = RunFti({"compare", converted, sample});
    EXPECT_EQ(r.out, "The two returns do not differ.\n");
}

TEST_F(Compare, UsageAndMissingFiles) {
    // Each list is a usage error with status 2: too few or too many files, a non-numeric or
    // negative threshold, a threshold with no value, and an unknown option.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"compare", Prior()},
                                               {"compare", Prior(), Prior(), Prior()},
                                               {"compare", "--threshold", "x", Prior(), Prior()},
                                               {"compare", "--threshold", "-5", Prior(), Prior()},
                                               {"compare", Prior(), Prior(), "--threshold"},
                                               {"compare", "--bogus", Prior(), Prior()}}) {
        FtiResult r = RunFti(args);
        EXPECT_EQ(r.status, 2) << args.back();
    }
    // A file that does not exist is a run error, status 1, not a usage error.
    FtiResult r = RunFti({"compare", Prior(), dir.File("none.fti")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "The File " + dir.File("none.fti") + " does not exist!");
}

} // namespace
