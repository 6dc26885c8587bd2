#include "CliRun.h"
#include "Commands.h"
#include "ExampleReturn.h"
#include "PdfReadBack.h"
#include "PrintFixture.h"
#include "PriorFileBuilder.h"
#include "ScheduleTable.h"
#include "SettingsStore.h"
#include "uFranchise.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using namespace qv;
using namespace qv::test;

namespace {

// The settings store of this test program lives in a folder of its own, never in the user's: the
// store's per-user file is found through XDG_CONFIG_HOME, which is set before anything reads it.
const std::filesystem::path kConfigHome = [] {
    auto dir = std::filesystem::temp_directory_path() / ("qv_print_cli_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("qv_print_cli_config_" + std::to_string(::getpid())),
                                    ec);
    });
    return dir;
}();

using qv::test::FtiResult;

class CmdPrint : public ::testing::Test {
protected:
    CmdPrint() {
        for (const char* name : {"WholeDollars", "CombineSchedules"})
            Store.WriteString(name, "");
        WriteTestTemplate(Folder / "test.ftb");
        // The example corporation with one other current asset of 2.50 and one investment.
        std::ostringstream sink;
        cli::Context ctx(sink, sink);
        auto doc = ctx.NewReturn();
        FillExampleReturn(*doc);
        ctx.dm.tblOthCurrAssets.Empty();
        ctx.dm.tblOthInvest.Empty();
        AddOtherAsset(ctx.dm.tblOthCurrAssets, "PREPAID", "2.50", "0");
        AddOtherAsset(ctx.dm.tblOthInvest, "BONDS", "7", "0");
        doc->SaveToFile(ReturnPath());
    }

    std::string ReturnPath() const { return (Folder / "acme.fti").string(); }
    std::string TestTemplate() const { return (Folder / "test.ftb").string(); }

    // The template page each page came from, or the first words of a page the program made.
    std::vector<std::string> Pages(const std::filesystem::path& pdf) {
        PdfText text = ReadPdfText(pdf);
        std::vector<std::string> pages;
        for (int p = 1; p <= text.Pages; ++p) {
            std::string t = text.PageText(p);
            size_t label = t.find("Template page ");
            pages.push_back(label != std::string::npos ? "T" + t.substr(label + 14, 1) : t.substr(0, 20));
        }
        return pages;
    }

    TempFolder Folder;
    SettingsStore Store;
};

} // namespace

TEST_F(CmdPrint, PrintsEveryFormNextToTheReturnFromTheTemplateBesideTheProgram) {
    FtiResult r = qv::test::RunFti({"print", ReturnPath()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    PdfText text = ReadPdfText(Folder / "acme.pdf");
    // Form 200, minimum/maximum, Schedule A, Schedules B-C-D with the subsidiaries and current debt
    // continued, the balance sheet and its combined schedules page, Form 200-F.
    ASSERT_EQ(text.Pages, 9);
    EXPECT_NE(text.PageText(1).find("FORM 200"), std::string::npos);
    EXPECT_NE(text.PageText(1).find("Red Earth Pipe"), std::string::npos);
    EXPECT_NE(text.PageText(4).find("SCHEDULES B, C AND D"), std::string::npos);
    EXPECT_EQ(text.PageText(5).rfind("Schedule C: Subsidiaries Continued", 0), 0u);
    EXPECT_EQ(text.PageText(6).rfind("Schedule D: Current Debt Continued", 0), 0u);
    EXPECT_NE(text.PageText(7).find("BALANCE SHEET"), std::string::npos);
    EXPECT_NE(text.PageText(8).find("OKLAHOMA FRANCHISE TAX RETURN"), std::string::npos);
    EXPECT_NE(text.PageText(9).find("REQUEST TO CHANGE"), std::string::npos);
    EXPECT_EQ(ReadPdfInfo(Folder / "acme.pdf")["Title"], "Okla Annual Franchise Tax Return");
}

TEST_F(CmdPrint, FormsListPrintsInThePrintSelectedOrder) {
    FtiResult r =
        qv::test::RunFti({"print", ReturnPath(), "--template", TestTemplate(), "--forms", "200f,mm,bs,200"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> pages = Pages(Folder / "acme.pdf");
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0], "T1");
    EXPECT_EQ(pages[1], "T4");
    EXPECT_EQ(pages[2].rfind("Red Earth", 0), 0u); // the combined schedules below the name block
    EXPECT_EQ(pages[3], "T8");
    EXPECT_EQ(pages[4], "T7");

    r = qv::test::RunFti({"print", ReturnPath(), "--template", TestTemplate()});
    ASSERT_EQ(r.status, 0) << r.err;
    pages = Pages(Folder / "acme.pdf");
    EXPECT_EQ(pages, (std::vector<std::string>{"T1", "T8", "T2", "T3", "Schedule C: Subsidia",
                                               "Schedule D: Current ", "T4", "Red Earth Pipe & Sup", "T7"}));
}

TEST_F(CmdPrint, TheComputationWorksheetIsChosenByName) {
    FtiResult r =
        qv::test::RunFti({"print", ReturnPath(), "--template", TestTemplate(), "--forms", "worksheet,200"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> pages = Pages(Folder / "acme.pdf");
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0], "T1");
    for (size_t i = 1; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], "Computation Workshee") << i;
    r = qv::test::RunFti({"print", ReturnPath(), "--template", TestTemplate(), "--forms", "200,sheet"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("(use 200, bs, bcd, a, mm, 200f, worksheet)"), std::string::npos) << r.err;
}

TEST_F(CmdPrint, OutputPathOption) {
    const auto out = Folder / "elsewhere.pdf";
    FtiResult r = qv::test::RunFti(
        {"print", ReturnPath(), "-o", out.string(), "--template", TestTemplate(), "--forms", "a"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pages(out), (std::vector<std::string>{"T2"}));
    EXPECT_FALSE(std::filesystem::exists(Folder / "acme.pdf"));
}

TEST_F(CmdPrint, OptionsNotGivenComeFromTheWindowsSettingsStore) {
    auto printBalanceSheet = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"print", ReturnPath(), "--template", TestTemplate(), "--forms", "bs"};
        args.insert(args.end(), extra.begin(), extra.end());
        FtiResult r = qv::test::RunFti(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadPdfText(Folder / "acme.pdf");
    };
    // Defaults: cents, combined.
    PdfText text = printBalanceSheet({});
    EXPECT_EQ(text.Pages, 2);
    EXPECT_EQ(text.Find(2, "2.50").size(), 2u); // on its row and as the total

    Store.WriteBool(Setting::WholeDollars, true);
    Store.WriteBool(Setting::CombineSchedules, false);
    text = printBalanceSheet({});
    ASSERT_EQ(text.Pages, 3); // the two schedules on pages of their own
    EXPECT_EQ(text.Find(2, "2.50").size(), 0u);
    EXPECT_EQ(text.Find(2, "2").size(), 2u); // 2.50 rounds to the even 2, on its row and as total

    text = printBalanceSheet({"--cents", "--combined"});
    EXPECT_EQ(text.Pages, 2);
    EXPECT_EQ(text.Find(2, "2.50").size(), 2u);

    Store.WriteBool(Setting::WholeDollars, false);
    text = printBalanceSheet({"--whole-dollars"});
    EXPECT_EQ(text.Pages, 3);
    EXPECT_EQ(text.Find(2, "2.50").size(), 0u);
    // The command line changes nothing in the store.
    EXPECT_EQ(Store.ReadString("WholeDollars"), "0");
    EXPECT_EQ(Store.ReadString("CombineSchedules"), "0");
}

TEST_F(CmdPrint, FailuresShownAsMessagesEndWithStatusOne) {
    // The PDF of an earlier print stays as it was, and the message is said once.
    const std::string earlier = Folder.Write("acme.pdf", "%PDF-1.4 the earlier print\n");
    FtiResult r = qv::test::RunFti({"print", ReturnPath(), "-o", earlier, "--template",
                                    (Folder / "none.ftb").string(), "--forms", "200,mm"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "The form template \"" + (Folder / "none.ftb").string() +
                         "\" cannot be read: No such file or directory\n");
    EXPECT_EQ(qv::test::ReadAll(earlier), "%PDF-1.4 the earlier print\n");

    std::filesystem::create_directory(Folder / "busy.pdf");
    r = qv::test::RunFti(
        {"print", ReturnPath(), "-o", (Folder / "busy.pdf").string(), "--template", TestTemplate()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Cannot write \"" + (Folder / "busy.pdf").string() + "\": Is a directory\n");

    // The template is an input: the PDF never goes over it.
    const std::string templateCopy = Folder.Write("copy.ftb", qv::test::ReadAll(TestTemplate()));
    r = qv::test::RunFti({"print", ReturnPath(), "-o", templateCopy, "--template", templateCopy});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "The PDF cannot be written over the form template " + templateCopy + ".");
    EXPECT_EQ(qv::test::ReadAll(templateCopy), qv::test::ReadAll(TestTemplate()));

    r = qv::test::RunFti({"print", (Folder / "missing.fti").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "The File " + (Folder / "missing.fti").string() + " does not exist!");
    EXPECT_FALSE(std::filesystem::exists(Folder / "missing.pdf"));
}

TEST_F(CmdPrint, APriorYearReturnIsConvertedFirstAndPrintedNextToIt) {
    const auto prior = Folder / "old2008.fti";
    PriorFileBuilder(5).Text("CorpName", "Prairie Holdings").Text("FEIN", "73-7654321").Write(prior.string());
    FtiResult r = qv::test::RunFti({"print", prior.string(), "--template", TestTemplate(), "--forms", "a"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.err,
        "Version 2008 Data has been converted, however, additional schedules could not be converted.\n");
    PdfText text = ReadPdfText(Folder / "old2008.pdf");
    ASSERT_EQ(text.Pages, 1);
    EXPECT_NE(text.PageText(1).find("Prairie Holdings"), std::string::npos);
}

TEST_F(CmdPrint, TheOutputNeverReplacesTheReturn) {
    const auto before = std::filesystem::file_size(ReturnPath());
    FtiResult r = qv::test::RunFti({"print", ReturnPath(), "-o", (Folder / "." / "acme.fti").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "The PDF cannot be written over the return file " + ReturnPath() + ".");
    EXPECT_EQ(std::filesystem::file_size(ReturnPath()), before);
}

TEST_F(CmdPrint, UsageErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"print"},
        {"print", "a.fti", "b.fti"},
        {"print", "a.fti", "--forms"},
        {"print", "a.fti", "--forms", ""},
        {"print", "a.fti", "--forms", "200,xyz"},
        {"print", "a.fti", "--forms", "200,"},
        {"print", "a.fti", "--whole-dollars", "--cents"},
        {"print", "a.fti", "--combined", "--separate"},
        {"print", "a.fti", "-o"},
        {"print", "a.fti", "--template"},
        {"print", "a.fti", "--landscape"},
    };
    for (const auto& args : bad) {
        FtiResult r = qv::test::RunFti(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    // Giving the same choice twice is no conflict.
    FtiResult r = qv::test::RunFti(
        {"print", ReturnPath(), "--cents", "--cents", "--template", TestTemplate(), "--forms", "a"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// The state's forms print in United States conventions whatever the preparer's locale: the same
// page texts under German settings as under United States ones.
TEST_F(CmdPrint, PagesAreTheSameUnderGermanAndUnitedStatesLocales) {
    auto printUnder = [&](const char* locale) {
        const char* saved = std::getenv("LC_ALL");
        const std::string before = saved ? saved : "";
        ::setenv("LC_ALL", locale, 1);
        const RegionalSettings regional = RegionalSettings::FromEnvironment();
        const FtiResult r = qv::test::RunFti({"print", ReturnPath()});
        if (saved)
            ::setenv("LC_ALL", before.c_str(), 1);
        else
            ::unsetenv("LC_ALL");
        EXPECT_EQ(r.status, 0) << r.err;
        const PdfText text = ReadPdfText(Folder / "acme.pdf");
        std::vector<std::string> pages;
        for (int p = 1; p <= text.Pages; ++p)
            pages.push_back(text.PageText(p));
        return std::make_pair(regional, pages);
    };
    const auto [german, germanPages] = printUnder("de_DE.UTF-8");
    const auto [unitedStates, unitedStatesPages] = printUnder("en_US.UTF-8");
    // The German locale is there and means other conventions.
    ASSERT_EQ(german.DecimalSeparator, ',');
    ASSERT_EQ(german.DateSeparator, '.');
    ASSERT_EQ(unitedStates.DecimalSeparator, '.');
    ASSERT_EQ(germanPages.size(), 9u);
    EXPECT_EQ(germanPages, unitedStatesPages);
    // Those conventions: the due date month first with slashes, amounts grouped by commas with a
    // decimal point.
    std::string all;
    for (const std::string& page : germanPages)
        all += page + "\n";
    EXPECT_NE(all.find("7/1/2010"), std::string::npos);
    EXPECT_TRUE(std::regex_search(all, std::regex("[0-9],[0-9]{3}\\.[0-9]{2}")));
    EXPECT_FALSE(std::regex_search(all, std::regex("[0-9]\\.[0-9]{3},[0-9]{2}")));
}
