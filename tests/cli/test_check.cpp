// fti check: the findings of a return, as lines or JSON, and an exit status a script can test.

#include "CliRun.h"
#include "TestSupport.h"
#include "uFranchise.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using qv::test::FtiResult;
using qv::test::RunFti;

// Examples live under the source tree given by QV_SOURCE_DIR. Tests only read from here; a return
// that gets changed is first copied into the temporary folder.
const fs::path kExamples = fs::path(QV_SOURCE_DIR) / "examples";

// Each test gets its own TempFolder, and every file it writes lives there.
class Check : public ::testing::Test {
protected:
    qv::test::TempFolder dir;

    // The example return with one change made through fti apply.
    std::string ExampleWith(const std::string& changes, const std::string& name = "r.fti") {
        // copy_file with default options throws if the target exists. So a second return in the
        // same test needs a name of its own, as the late-payment case passes "late.fti".
        const std::string file = dir.File(name);
        fs::copy_file(kExamples / "acme.fti", file);
        FtiResult r = RunFti({"apply", file, dir.Write("c.json", changes)});
        // A failed apply is only an EXPECT. The path is still returned, so the check that follows
        // runs on the unchanged copy and shows what went wrong.
        EXPECT_EQ(r.status, 0) << r.err;
        return file;
    }
};

// A clean return gives status 0 both ways: no text in plain output, and an empty JSON array
// followed by a newline with --json.
TEST_F(Check, ACleanReturnPassesSilently) {
    FtiResult r = RunFti({"check", (kExamples / "acme.fti").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    r = RunFti({"check", "--json", (kExamples / "acme.fti").string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "[]\n");
}

// Plain output puts one finding on each line as "severity code: message", in the order found. Here
// the due-date error comes before the balance error.
TEST_F(Check, AnErrorFailsAndIsListedOneALine) {
    const std::string file = ExampleWith(R"({"record": {"Bs19": 1, "DueDate": 0}})");
    FtiResult r = RunFti({"check", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "error due-date: Form 200: no due date (item C); without one the return is computed with the "
              "$10 minimum "
              "of returns due before July 2006\n"
              "error balance: Balance sheet: total assets (line 18, column A) 3,550,855.42 differ from total "
              "liabilities and capital (line 32) 3,148,737.80\n");
}

// Status 1 comes only from an error. A return whose only finding is a warning still exits with 0
// but prints the warning.
TEST_F(Check, WarningsAlonePass) {
    const std::string file = ExampleWith(R"({"record": {"ReportPeriod": "01/2009 to 06/2010"}})");
    FtiResult r = RunFti({"check", file});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "warning period: Form 200: the reporting period (item B) \"01/2009 to 06/2010\" spans "
                     "18 months, not twelve\n");
}

// With --json the output is an array of objects with code, severity, fields and message. "fields"
// names the record fields behind the finding, here Bs18a and Bs32 for the balance.
TEST_F(Check, JsonListsCodeSeverityFieldsAndMessage) {
    const std::string file = ExampleWith(R"({"record": {"Bs19": 1, "SchedAPresName": ""}})");
    FtiResult r = RunFti({"check", "--json", file});
    EXPECT_EQ(r.status, 1);
    const nlohmann::json v = nlohmann::json::parse(r.out);
    ASSERT_EQ(v.size(), 2u);
    const nlohmann::json& balance = v[0];
    EXPECT_EQ(balance["code"], "balance");
    EXPECT_EQ(balance["severity"], "error");
    ASSERT_EQ(balance["fields"].size(), 2u);
    EXPECT_EQ(balance["fields"][0], "Bs18a");
    EXPECT_EQ(balance["fields"][1], "Bs32");
    EXPECT_NE(balance["message"].get<std::string>().find("line 18"), std::string::npos);
    EXPECT_EQ(v[1]["code"], "officers");
    EXPECT_EQ(v[1]["fields"][0], "SchedAPresName");
}

// Building the return takes several steps: load the example, set one field, save. The block ends
// before the program runs, so the document is finished and saved first.
TEST_F(Check, AComputationThatStopsIsAFindingNotAFailure) {
    // Gross business done that cancels the net assets leaves line 8 at zero under Option 1: the
    // computation stops, and the check says why instead of failing.
    const std::string file = dir.File("line8.fti");
    {
        qv::test::TestEnv env;
        qv::Franchise doc(2010, env.services);
        doc.LoadFromFile((kExamples / "acme.fti").string());
        doc.Record.Set(qv::fld::Bs33, -*qv::Money::Parse("3515855"));
        doc.SaveToFile(file);
    }
    FtiResult r = RunFti({"check", file});
    EXPECT_EQ(r.status, 1);
    // Only the text before the first colon is compared, so the code is pinned but the wording of
    // the message is free.
    EXPECT_EQ(r.out.substr(0, r.out.find(':')), "error option-line-8");
    // Standard error stays empty: the stopped computation appears as a finding on standard output,
    // not as a failure message.
    EXPECT_EQ(r.err, "");
}

// The 2005 sample is converted on loading, and check reports what the converted return holds, in
// this order of codes.
TEST_F(Check, AConvertedReturnIsCheckedAsOpenShowsIt) {
    FtiResult r = RunFti({"check", "--json", (kExamples / "sample-2005.fti").string()});
    EXPECT_EQ(r.status, 1) << "a converted return lacks this year's balance sheet";
    const nlohmann::json v = nlohmann::json::parse(r.out);
    std::vector<std::string> codes;
    for (const auto& f : v)
        codes.push_back(f["code"]);
    // Its dates are still 2005's: due 7/1/2005, officers of 1/1/2005, stock counted in 2004.
    EXPECT_EQ(codes, (std::vector<std::string>{"balance-sheet-date", "prior-year-date", "prior-year-date",
                                               "prior-year-date", "period", "balance"}));
}

// What a preparer typed and the program let through: accumulated depreciation as "(412,500)", which
// is added to the assets, and three months of interest with the penalty off.
TEST_F(Check, ANegativeDepreciationFailsAndALateReturnWithoutPenaltyIsSaid) {
    const std::string file = ExampleWith(R"({"record": {"Bs9ba": -412500, "Bs30": 2349996.80}})");
    FtiResult r = RunFti({"check", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("error negative-deduction: Balance sheet line 9b (less accumulated depreciation), "
                         "column A: -412,500.00 is below zero"),
              std::string::npos)
        << r.out;

    // The second copy needs a name other than r.fti, since copy_file will not replace it.
    const std::string late = ExampleWith(R"({"record": {"InterestMonths": 3}})", "late.fti");
    r = RunFti({"check", late});
    EXPECT_EQ(r.status, 0) << "a warning alone passes";
    EXPECT_EQ(r.out,
              "warning late-no-penalty: Form 200 line 15: the tax is paid 3 months late (line 14 "
              "charges interest for them), but the penalty is off; a late return also owes 10 % of the "
              "tax on line 12, 259.50. Click \"Calculate\" beside the line to add it\n");
}

// A missing path, a second path or an unknown option is a usage error with status 2. A path that
// does not exist is a failure with status 1, and its message is the last line of standard error.
TEST_F(Check, UsageAndMissingFiles) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"check"}, {"check", "a.fti", "b.fti"}, {"check", "--bogus", "a.fti"}}) {
        FtiResult r = RunFti(args);
        EXPECT_EQ(r.status, 2) << args.back();
    }
    FtiResult r = RunFti({"check", dir.File("none.fti")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "The File " + dir.File("none.fti") + " does not exist!");
}

} // namespace
