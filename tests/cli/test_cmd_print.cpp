#include "CliRun.h"
#include "Commands.h"
#include "ExampleReturn.h"
#include "PdfReadBack.h"
#include "PdfShownText.h"
#include "PrintFixture.h"
#include "PriorFileBuilder.h"
#include "ScheduleTable.h"
#include "SettingsStore.h"
#include "uFranchise.h"

#include <algorithm>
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

// What heads every continuation page of the example return.
const std::string kIdentification = "Red Earth Pipe & Supply, Inc. FEIN: 73-1234567 ";

class CmdPrint : public ::testing::Test {
protected:
    CmdPrint() {
        for (const char* name : {"WholeDollars", "CombineSchedules"})
            Store.WriteString(name, "");
        WriteTestTemplate(Folder / "test.ftb");
        // The example corporation with one other current asset of 2.50 and one investment, totalled
        // into lines 5 and 8 as the attach links do, and the retained earnings that keep the sheet
        // in balance: a return without errors, which prints as it is.
        std::ostringstream sink;
        cli::Context ctx(sink, sink);
        auto doc = ctx.NewReturn();
        FillExampleReturn(*doc);
        ctx.dm.tblOthCurrAssets.Empty();
        ctx.dm.tblOthInvest.Empty();
        AddOtherAsset(ctx.dm.tblOthCurrAssets, "PREPAID", "2.50", "0");
        AddOtherAsset(ctx.dm.tblOthInvest, "BONDS", "7", "0");
        ReturnRecord& r = doc->Record;
        const Money removed = r.Get(fld::Bs5a) + r.Get(fld::Bs8a) - *Money::Parse("9.50");
        r.Set(fld::Bs5a, *Money::Parse("2.50"));
        r.Set(fld::Bs5b, Money());
        r.Set(fld::Bs8a, *Money::Parse("7"));
        r.Set(fld::Bs8b, Money());
        r.Set(fld::Bs30, r.Get(fld::Bs30) - removed);
        doc->SaveToFile(ReturnPath());
    }

    std::string ReturnPath() const { return (Folder / "acme.fti").string(); }
    std::string TestTemplate() const { return (Folder / "test.ftb").string(); }

    // The template page each page came from, or the first words of a page the program made after
    // the line that names the return on a continuation page.
    std::vector<std::string> Pages(const std::filesystem::path& pdf) {
        PdfText text = ReadPdfText(pdf);
        std::vector<std::string> pages;
        for (int p = 1; p <= text.Pages; ++p) {
            std::string t = text.PageText(p);
            if (t.rfind(kIdentification, 0) == 0)
                t.erase(0, kIdentification.size());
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
    EXPECT_EQ(text.PageText(5).rfind(kIdentification + "Schedule C: Subsidiaries Continued", 0), 0u);
    EXPECT_EQ(text.PageText(6).rfind(kIdentification + "Schedule D: Current Debt Continued", 0), 0u);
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
        {"print", "a.fti", "--final", "--no-draft"},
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

// The example with an error of the balance sheet and accumulated depreciation typed as a negative: two
// errors.
std::string WithErrors(const TempFolder& folder) {
    const std::string file = (folder / "errors.fti").string();
    std::ostringstream sink;
    cli::Context ctx(sink, sink);
    auto doc = ctx.NewReturn();
    FillExampleReturn(*doc);
    doc->Record.Set(fld::Bs19, doc->Record.Get(fld::Bs19) + *Money::Parse("1000"));
    doc->Record.Set(fld::Bs10bb, -*Money::Parse("321760"));
    doc->SaveToFile(file);
    return file;
}

// The mark on a page, read back exactly (a viewer's text extraction leaves out a text turned
// across the page), and the title, as pdfinfo gives it in UTF-8.
const std::string kDraftMark = "DRAFT \x96 2 errors";
const std::string kDraftTitle = "DRAFT \xE2\x80\x93 2 errors \xE2\x80\x93 Okla Annual Franchise Tax Return";

// How many times each page shows the draft mark.
std::vector<int> MarksPerPage(const std::filesystem::path& pdf) {
    std::vector<int> marks;
    for (const auto& page : ReadShownText(pdf))
        marks.push_back(static_cast<int>(std::count_if(
            page.begin(), page.end(), [](const ShownText& t) { return t.Text == kDraftMark; })));
    return marks;
}

TEST_F(CmdPrint, AReturnWithErrorsPrintsAsADraftUnlessNoDraftIsGiven) {
    const std::string file = WithErrors(Folder);
    // The window's choice in the print selection does not reach the command line.
    Store.WriteBool(Setting::PrintDraft, false);
    FtiResult r = qv::test::RunFti({"print", file, "--template", TestTemplate()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(MarksPerPage(Folder / "errors.pdf"), std::vector<int>(9, 1));
    EXPECT_EQ(ReadPdfInfo(Folder / "errors.pdf")["Title"], kDraftTitle);

    r = qv::test::RunFti({"print", file, "--template", TestTemplate(), "--no-draft"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(MarksPerPage(Folder / "errors.pdf"), std::vector<int>(9, 0));
    EXPECT_EQ(ReadPdfInfo(Folder / "errors.pdf")["Title"], "Okla Annual Franchise Tax Return");
}

TEST_F(CmdPrint, FinalRefusesAReturnWithErrorsAndWritesNothing) {
    const std::string file = WithErrors(Folder);
    FtiResult r = qv::test::RunFti({"print", file, "--template", TestTemplate(), "--final"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "The return has 2 errors and is not printed as final; the first is balance: "
                                 "Balance sheet: total assets (line 18, column A) 3,550,855.42 differ from "
                                 "total liabilities and capital (line 32) 3,551,855.42");
    EXPECT_FALSE(std::filesystem::exists(Folder / "errors.pdf"));

    // An earlier PDF stays as it was.
    { std::ofstream(Folder / "errors.pdf") << "earlier"; }
    r = qv::test::RunFti(
        {"print", file, "--template", TestTemplate(), "--final", "-o", (Folder / "errors.pdf").string()});
    EXPECT_EQ(r.status, 1);
    std::ifstream in(Folder / "errors.pdf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
}

// A return without errors prints exactly as it did before drafts were marked: the same bytes with the
// mark asked for, not asked for, and as final.
TEST_F(CmdPrint, AReturnWithoutErrorsPrintsTheSameBytesAsADraftOrAsFinal) {
    auto bytes = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"print", ReturnPath(), "--template", TestTemplate()};
        args.insert(args.end(), extra.begin(), extra.end());
        FtiResult r = qv::test::RunFti(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(Folder / "acme.pdf", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string marked = bytes({});
    EXPECT_EQ(bytes({"--no-draft"}), marked);
    EXPECT_EQ(bytes({"--final"}), marked);
    EXPECT_EQ(MarksPerPage(Folder / "acme.pdf"), std::vector<int>(9, 0));
    EXPECT_EQ(ReadPdfInfo(Folder / "acme.pdf")["Title"], "Okla Annual Franchise Tax Return");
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
