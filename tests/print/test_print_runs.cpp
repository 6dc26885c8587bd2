/*
 * Tests PrintAll and PrintSelected through PrintFixture's document, settings store, error notes
 * and temporary folder. FillEveryTable puts a row in each schedule table. PageKinds reads back the
 * written PDF and names each page by the text it shows, so most tests compare that list of names
 * with an expected order. Other tests check the PDF's info entries, the settings a run reads
 * (whole dollars, combined schedules, draft marking), the true or false result that tells whether
 * a PDF was written, and failures, which keep the earlier PDF and report a single message. The PDF
 * is written beside the return file and named after it.
 */
#include "Error.h"
#include "PrintFixture.h"
#include "PrintRuns.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

class PrintRuns : public PrintFixture {
protected:
    PrintRuns() {
        // PageKinds and most tests read Folder/acme.pdf, so this name fixes where every run in
        // this fixture writes.
        Doc->ReturnFileName = (Folder / "acme.fti").string();
        Doc->ProgramFolder = Folder.Path().string() + "/";
        // The return here is blank and so full of errors; these runs are about the pages, which
        // print as they are without the draft mark.
        Store.WriteBool(Setting::PrintDraft, false);
    }

    // One row in every schedule table, so that every continuation printer adds its page.
    void FillEveryTable() {
        AddSubsidiary(Dm.tblSubsidiaries, "SUB", "73-1111111", 50, "100");
        AddAffiliate(Dm.tblAffiliates, "AFF", "73-2222222", "SISTER");
        AddDebt(Dm.tblCurrDebt, "BANK", "01/01/2009", "01/01/2011", "500", "500");
        AddOtherAsset(Dm.tblOthCurrAssets, "PREPAID", "10", "5");
        AddOtherAsset(Dm.tblOthInvest, "BONDS", "20", "10");
    }

    // What each page of the written PDF is: "T<n>" for template page n, or the schedule it holds.
    std::vector<std::string> PageKinds() {
        PdfText text = ReadPdfText(Folder / "acme.pdf");
        std::vector<std::string> kinds;
        // Pages are numbered from 1 here, so p runs to text.Pages inclusive.
        for (int p = 1; p <= text.Pages; ++p) {
            const std::string t = text.PageText(p);
            std::string kind = "?";
            // The template label is checked first, so a template page that also shows a schedule
            // title is still named by its number.
            const size_t label = t.find("Template page ");
            if (label != std::string::npos)
                kind = "T" + t.substr(label + 14, t.find(' ', label + 14) - label - 14);
            else if (t.find("Subsidiaries Continued") != std::string::npos)
                kind = "Subsidiaries";
            else if (t.find("Affiliates Continued") != std::string::npos)
                kind = "Affiliates";
            else if (t.find("Current Debt Continued") != std::string::npos)
                kind = "CurrentDebt";
            else if (t.find("OKLAHOMA FRANCHISE TAX RETURN") != std::string::npos)
                kind = "Combined";
            else if (t.find("Other Current Assets Schedule") != std::string::npos)
                kind = "OtherCurrentAssets";
            else if (t.find("Other Investments Schedule") != std::string::npos)
                kind = "OtherInvestments";
            else if (t.find("Computation Worksheet") != std::string::npos)
                kind = "Worksheet";
            // A page that matches nothing stays "?", so an unexpected page makes the list
            // comparison fail rather than vanish.
            kinds.push_back(kind);
        }
        return kinds;
    }

    using Kinds = std::vector<std::string>;
};

} // namespace

// The cases of PrintSelectedPrintsOnlyTheChosenForms tie the numbers to forms: T1 Form 200, T8
// Min/Max, T2 Schedule A, T3 Schedules B-D, T4 the balance sheet, T7 Form 200-F. Each table's
// continuation page follows the form it belongs to.
TEST_F(PrintRuns, PrintAllInItsOrderWithEveryContinuation) {
    FillEveryTable();
    PrintAll(*Doc);
    EXPECT_EQ(PageKinds(), (Kinds{"T1", "T8", "T2", "T3", "Subsidiaries", "Affiliates", "CurrentDebt", "T4",
                                  "Combined", "T7"}));
    EXPECT_TRUE(Notes.Errors.empty());
    auto info = ReadPdfInfo(Folder / "acme.pdf");
    // The info entries are fixed text, not taken from the return.
    EXPECT_EQ(info["Title"], "Okla Annual Franchise Tax Return");
    EXPECT_EQ(info["Author"], "Ostrel Software");
    EXPECT_EQ(info["Creator"], "Ostrel Software (www.ostrel.com)");
}

TEST_F(PrintRuns, TheWorksheetComesAfterEveryFormWhenChosen) {
    FillEveryTable();
    FormSelection forms;
    forms.Worksheet = true;
    forms.SchedBCD = false;
    // The forms in Print Selected's order, then the worksheet's pages to the end.
    auto worksheetAfter = [&](const Kinds& formPages) {
        Kinds kinds = PageKinds();
        ASSERT_GT(kinds.size(), formPages.size());
        // The offset is cast to a signed type for iterator arithmetic.
        EXPECT_EQ(Kinds(kinds.begin(), kinds.begin() + static_cast<long>(formPages.size())), formPages);
        for (size_t i = formPages.size(); i < kinds.size(); ++i)
            EXPECT_EQ(kinds[i], "Worksheet") << i;
    };
    PrintSelected(*Doc, forms);
    // SchedBCD is off here, so neither T3 nor its three continuation pages appear, while the
    // balance sheet's combined schedules still follow T4.
    worksheetAfter({"T1", "T4", "Combined", "T2", "T8", "T7"});
    forms = FormSelection{};
    // Form200F is left at its default, so the second run prints only T7 and the worksheet still
    // comes last.
    forms.Form200 = forms.BalanceSheet = forms.SchedBCD = forms.SchedA = forms.MinMax = false;
    forms.Worksheet = true;
    PrintSelected(*Doc, forms);
    worksheetAfter({"T7"});
    EXPECT_TRUE(Notes.Errors.empty());
}

TEST_F(PrintRuns, PrintSelectedWithEveryFormGivesTheSamePagesInItsOwnOrder) {
    FillEveryTable();
    Doc->Record.Set(fld::MMAddressChange, true);
    // The six flags are, in order, balance sheet, Schedules B-D, Form 200-F, Min/Max, Schedule A
    // and Form 200, as in the Case struct below. T9 appears only here, with MMAddressChange set;
    // the blank return of PrintAll has no T9.
    PrintSelected(*Doc, true, true, true, true, true, true);
    EXPECT_EQ(PageKinds(), (Kinds{"T1", "T4", "Combined", "T3", "Subsidiaries", "Affiliates", "CurrentDebt",
                                  "T2", "T8", "T9", "T7"}));
}

TEST_F(PrintRuns, PrintSelectedPrintsOnlyTheChosenForms) {
    FillEveryTable();
    struct Case {
        bool balanceSheet, schedBCD, form200F, minMax, schedA, form200;
        Kinds pages;
    };
    // The last case passes Form 200, Min/Max and 200-F and gets them in the run's own order, not
    // in argument order.
    const Case cases[] = {
        {true, false, false, false, false, false, {"T4", "Combined"}},
        {false, true, false, false, false, false, {"T3", "Subsidiaries", "Affiliates", "CurrentDebt"}},
        {false, false, true, false, false, false, {"T7"}},
        {false, false, false, true, false, false, {"T8"}},
        {false, false, false, false, true, false, {"T2"}},
        {false, false, false, false, false, true, {"T1"}},
        {false, false, true, true, false, true, {"T1", "T8", "T7"}},
    };
    // Every run writes over acme.pdf, so PageKinds sees only the current case's pages.
    for (const Case& c : cases) {
        PrintSelected(*Doc, c.balanceSheet, c.schedBCD, c.form200F, c.minMax, c.schedA, c.form200);
        EXPECT_EQ(PageKinds(), c.pages);
    }
}

TEST_F(PrintRuns, TheBalanceSheetSchedulesFollowTheCombineSetting) {
    FillEveryTable();
    // With combining off the two balance-sheet schedules print as separate pages instead of one
    // combined page.
    Store.WriteBool(Setting::CombineSchedules, false);
    PrintSelected(*Doc, true, false, false, false, false, false);
    EXPECT_EQ(PageKinds(), (Kinds{"T4", "OtherCurrentAssets", "OtherInvestments"}));
    Store.WriteString("CombineSchedules", "yes"); // not a number: the default, combined
    PrintSelected(*Doc, true, false, false, false, false, false);
    EXPECT_EQ(PageKinds(), (Kinds{"T4", "Combined"}));
}

TEST_F(PrintRuns, WithEmptyTablesNoContinuationPages) {
    PrintAll(*Doc);
    EXPECT_EQ(PageKinds(), (Kinds{"T1", "T8", "T2", "T3", "T4", "T7"}));
}

TEST_F(PrintRuns, TheRunRecomputesAndReadsTheWholeDollarSetting) {
    Doc->Record.Set(fld::F200Line1, Money::FromDollars(999)); // stale: nothing on the balance sheet
    Store.WriteBool(Setting::WholeDollars, true);
    PrintSelected(*Doc, false, false, false, false, false, true);
    EXPECT_EQ(Doc->Record.Get(fld::F200Line1), Money());
    EXPECT_TRUE(Doc->WholeDollars);
    // A stored value that is not 0 reads as true; resetting the field below proves the run reads
    // the setting again rather than keeping the document's value.
    Store.WriteString("WholeDollars", "7");
    Doc->WholeDollars = false;
    PrintAll(*Doc);
    EXPECT_TRUE(Doc->WholeDollars);
    Store.WriteString("WholeDollars", "0");
    PrintAll(*Doc);
    EXPECT_FALSE(Doc->WholeDollars);
}

TEST_F(PrintRuns, TheWrittenFileReplacesAnEarlierOne) {
    // A file that is not a PDF already at the path is replaced; six pages match the blank return's
    // template pages.
    std::ofstream(Folder / "acme.pdf") << "an earlier print";
    PrintAll(*Doc);
    EXPECT_EQ(ReadPdfInfo(Folder / "acme.pdf")["Pages"], "6");
    // Without an extension the PDF name is the return name plus ".pdf"; removing the earlier file
    // first shows the one-page PDF comes from this run.
    Doc->ReturnFileName = (Folder / "acme").string(); // no extension: ".pdf" is appended
    std::filesystem::remove(Folder / "acme.pdf");
    PrintSelected(*Doc, false, false, false, false, false, true);
    EXPECT_EQ(ReadPdfInfo(Folder / "acme.pdf")["Pages"], "1");
}

// The window opens the PDF only when the run says it was written.
TEST_F(PrintRuns, TheRunsSayWhetherThePdfWasWritten) {
    EXPECT_TRUE(PrintAll(*Doc));
    EXPECT_TRUE(PrintSelected(*Doc, false, false, false, false, false, true));
    EXPECT_TRUE(Notes.Errors.empty());
    // A folder where the PDF would go: nothing can be written there.
    std::filesystem::remove(Folder / "acme.pdf");
    // A directory at the PDF path makes the write fail for both runs, each adding its own message,
    // hence two identical errors.
    std::filesystem::create_directory(Folder / "acme.pdf");
    EXPECT_FALSE(PrintAll(*Doc));
    EXPECT_FALSE(PrintSelected(*Doc, true, true, true, true, true, true));
    EXPECT_EQ(Notes.Errors, std::vector<std::string>(2, "Cannot write \"" + (Folder / "acme.pdf").string() +
                                                            "\": Is a directory"));
}

TEST_F(PrintRuns, AReturnNeverSavedIsNotPrintedIntoTheCurrentFolder) {
    Doc->ReturnFileName.clear();
    const auto cwd = std::filesystem::current_path();
    // Running from Folder means a PDF written relative to an empty name would land in Folder as
    // ".pdf", which the check below looks for.
    std::filesystem::current_path(Folder.Path());
    try {
        PrintAll(*Doc);
        ADD_FAILURE() << "printed without a file name";
    } catch (const Error& e) {
        EXPECT_STREQ(
            e.what(),
            "Please save the return before printing it: the PDF is written next to the return file.");
    }
    EXPECT_THROW(PrintSelected(*Doc, true, true, true, true, true, true), Error);
    // The working directory is restored before the checks.
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(std::filesystem::exists(Folder / ".pdf"));
    // The refusal is thrown as Error, not reported through Notes.
    EXPECT_TRUE(Notes.Errors.empty());
}

TEST_F(PrintRuns, AReturnNamedLikeItsPdfIsNotOverwritten) {
    const auto returnFile = Folder / "acme.pdf";
    std::ofstream(returnFile) << "the return";
    Doc->ReturnFileName = returnFile.string();
    try {
        PrintAll(*Doc);
        ADD_FAILURE() << "printed over the return";
    } catch (const Error& e) {
        // Here the PDF name would equal the return's own name, so the run throws before touching
        // the file, which the read below confirms.
        EXPECT_EQ(e.what(), "The PDF cannot be written over the return file " + returnFile.string() + ".");
    }
    std::ifstream in(returnFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the return");
}

// Whatever stops a print, the PDF printed before stays byte for byte and one message names the file
// and the reason.
TEST_F(PrintRuns, AFailedPrintKeepsTheEarlierPdfAndSaysWhyOnce) {
    const std::string earlier = "%PDF-1.4 the earlier print\n";
    const std::filesystem::path templateFile = Folder / "base.ftb";
    const std::string goodTemplate = ReadAll(templateFile.string());
    const std::string templateText = "The form template \"" + templateFile.string() + "\" cannot be read: ";
    const std::string pdfText = "Cannot write \"" + (Folder / "acme.pdf").string() + "\": ";
    struct Case {
        const char* Name;
        std::function<void()> Break;
        // Messages ending in "(" are compared by prefix only, since what follows the bracket is
        // not fixed.
        std::string Message; // the message, or its beginning when it ends in "("
    };
    const Case cases[] = {
        {"template missing", [&] { std::filesystem::remove(templateFile); },
         templateText + "No such file or directory"},
        {"template a folder",
         [&] {
             std::filesystem::remove(templateFile);
             std::filesystem::create_directory(templateFile);
         },
         templateText + "Is a directory"},
        {"template not a PDF", [&] { Folder.Write("base.ftb", "base forms, but not a PDF"); },
         templateText + "it is not a PDF file ("},
        {"template cut short",
         [&] { Folder.Write("base.ftb", goodTemplate.substr(0, goodTemplate.size() / 2)); },
         templateText + "it is not a PDF file ("},
        {"template with its objects out of place",
         [&] {
             // Every offset of the cross-reference table now misses its object by the comment.
             const size_t line = goodTemplate.find('\n') + 1;
             Folder.Write("base.ftb", goodTemplate.substr(0, line) + "%moved\n" + goodTemplate.substr(line));
         },
         templateText + "it is damaged ("},
        {"template without the page of a form", [&] { WriteTestTemplate(templateFile, 3); },
         templateText + "it has no page 8"},
        {"earlier PDF read-only",
         [&] { std::filesystem::permissions(Folder / "acme.pdf", std::filesystem::perms::owner_read); },
         pdfText + "the file is read-only"},
    };
    for (const Case& c : cases) {
        // remove_all because one case leaves a directory where the template goes; each case then
        // starts from a good template and the earlier PDF.
        std::filesystem::remove_all(templateFile);
        std::filesystem::remove(Folder / "acme.pdf");
        WriteTestTemplate(templateFile);
        Folder.Write("acme.pdf", earlier);
        c.Break();
        // Cleared per case, so exactly one message must come from this run.
        Notes.Errors.clear();
        EXPECT_FALSE(PrintAll(*Doc)) << c.Name;
        ASSERT_EQ(Notes.Errors.size(), 1u) << c.Name;
        if (c.Message.back() == '(')
            EXPECT_EQ(Notes.Errors[0].substr(0, c.Message.size()), c.Message) << c.Name;
        else
            EXPECT_EQ(Notes.Errors[0], c.Message) << c.Name;
        EXPECT_EQ(ReadAll((Folder / "acme.pdf").string()), earlier) << c.Name;
        // Permissions are restored so the next case can replace the file.
        std::filesystem::permissions(Folder / "acme.pdf", std::filesystem::perms::owner_all);
    }
    // Nothing of the failed runs is left beside the PDF.
    std::vector<std::string> left;
    // The listing proves no temporary file from the failed runs is left in the folder.
    for (const auto& e : std::filesystem::directory_iterator(Folder.Path()))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"acme.pdf", "base.ftb"}));
}

TEST_F(PrintRuns, APdfThatCannotBeWrittenIsReportedOnceWithItsReason) {
    struct Case {
        const char* Name;
        std::string ReturnFile;
        std::string Pdf;
        std::string Reason;
    };
    // A directory named like the PDF of folder.fti, so writing over it must fail.
    std::filesystem::create_directory(Folder / "folder.pdf");
    const Case cases[] = {
        {"the PDF a folder", Folder.File("folder.fti"), Folder.File("folder.pdf"), "Is a directory"},
        {"the PDF in a missing folder", Folder.File("gone/acme.fti"), Folder.File("gone/acme.pdf"),
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        Notes.Errors.clear();
        Doc->ReturnFileName = c.ReturnFile;
        EXPECT_FALSE(PrintAll(*Doc)) << c.Name;
        EXPECT_EQ(Notes.Errors, std::vector<std::string>{"Cannot write \"" + c.Pdf + "\": " + c.Reason})
            << c.Name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(Folder / "folder.pdf"));
    // The run reports the missing folder and does not create it.
    EXPECT_FALSE(std::filesystem::exists(Folder / "gone"));
}

TEST_F(PrintRuns, AReturnWithErrorsPrintsAsADraftWhileTheSettingIsOn) {
    // The blank return has errors, so with the setting on the title carries the draft count.
    Store.WriteBool(Setting::PrintDraft, true);
    PrintAll(*Doc);
    // A blank return: no FEIN, due date, balance-sheet date or president.
    EXPECT_EQ(ReadPdfInfo(Folder / "acme.pdf")["Title"],
              "DRAFT \xE2\x80\x93 4 errors \xE2\x80\x93 Okla Annual Franchise Tax Return");
    // Marking a draft adds no page: the same six pages as the unmarked blank return.
    EXPECT_EQ(PageKinds(), (Kinds{"T1", "T8", "T2", "T3", "T4", "T7"}));
}
