/*
 * Drives a print run through its stamping calls and reads the finished PDF back as positioned
 * words, to check what was drawn and where. Each test starts a run from the fixture, copies a
 * template page to draw on, sets the font state on Pdf, stamps, then calls FinishRun to get the
 * text. The order matters, because stamps land on the page copied last. Failures are checked two
 * ways: as PrintFailure exceptions thrown from the run, and as messages collected in Notes.Errors.
 * A last plain test covers how the output path is made from the return file's name.
 */
#include "DateValue.h"
#include "PrintFixture.h"

#include <gtest/gtest.h>

using namespace qv;
using namespace qv::test;

namespace {

// Fixture adding the usual start of a stamping test and a filter that drops the template's own
// label from what is read back.
class Stamping : public PrintFixture {
protected:
    // A run with one template page (page 2) to stamp on in Courier 10, aligned as asked.
    void StartOnPage(Align align = Align::Left) {
        StartRun();
        // The page is copied before the font state is set; it becomes page 1 of the output, and
        // every later stamp of the test goes on it.
        Run->CopyTemplatePage(2);
        Pdf.SelectFont(Run->CourierFont);
        Pdf.SetTextSize(10);
        // Alignment decides which end of the text the stamp's x fixes: with Right, x is the right
        // edge, as the amount test checks with XMax at 500.
        Pdf.SetTextAlign(align);
        Pdf.SetTextColor(0, 0, 0);
    }

    // The words stamped on the one output page, without the template's label at the top.
    std::vector<Word> Stamps(const PdfText& text) {
        std::vector<Word> out;
        // Words whose top is at y 40 or less belong to the template's label; every stamp in these
        // tests is placed at y 100 or lower, so only stamps are kept.
        for (const Word& w : text.OnPage(1))
            if (w.YMin > 40)
                out.push_back(w);
        return out;
    }
};

} // namespace

TEST_F(Stamping, TextSitsThreePointsAboveItsLineAndEmptyMasksDrawNothing) {
    StartOnPage();
    struct Case {
        const char* text;
        bool drawn;
    };
    // Texts made only of spaces and mask punctuation (hyphens, parentheses) draw nothing. Once any
    // other character is present the whole text is drawn, mask characters included, so "73-" keeps
    // its hyphen.
    const Case cases[] = {
        {"", false},
        {"  -       ", false},     // employer identification number, untouched
        {"(   )    -    ", false}, // phone
        {"   -  -    ", false},    // social security number
        {"73-       ", true},      // partly typed
        {"  -      X", true},
        {"(405)    -    ", true},
        {"ACME", true},
    };
    // Each case goes 40 points lower than the one before, so case i sits at y = 100 + 40 * i; ACME
    // is case 7 and the partly typed number case 4, which the baseline checks below use.
    int y = 100;
    for (const Case& c : cases) {
        Run->StampText(100, y, c.text);
        y += 40;
    }
    PdfText text = FinishRun();
    ASSERT_EQ(text.Pages, 1);
    // Only the drawn cases appear, in stamping order, and the spaces inside a mask collapse
    // between words.
    EXPECT_EQ(text.PageText(1), "Template page 2 73- - X (405) - ACME");
    auto acme = text.Find(1, "ACME");
    ASSERT_EQ(acme.size(), 1u);
    EXPECT_NEAR(acme[0].XMin, 100, 0.01);
    // The baseline is 3 points above the y given: 100 + 40 * 7 - 3 = 377 for ACME.
    EXPECT_NEAR(Baseline(acme[0], kCourierDescent, 10), 100 + 40 * 7 - 3, 0.01);
    auto partial = text.Find(1, "73-");
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_NEAR(Baseline(partial[0], kCourierDescent, 10), 100 + 40 * 4 - 3, 0.01);
}

TEST_F(Stamping, CharactersGoOnePerBox) {
    StartOnPage();
    const std::string fein = "73-1234567";
    // Character 3, the hyphen, is left out, as the identification-number boxes do.
    const int positions[] = {1, 2, 4, 5, 6, 7, 8, 9, 10};
    int x = 100;
    for (int p : positions) {
        // Positions count from 1, so position 1 is '7'; each call draws a single character, and
        // the boxes here are 30 points apart.
        Run->StampChar(x, 300, fein, p);
        x += 30;
    }
    // Positions 0 and 11, an empty text and a space all draw nothing, so the count of stamps below
    // stays at nine.
    Run->StampChar(100, 400, fein, 11); // beyond the end
    Run->StampChar(100, 400, fein, 0);
    Run->StampChar(100, 400, "", 1);
    Run->StampChar(130, 400, " 5", 1); // a space shows nothing
    PdfText text = FinishRun();
    std::vector<Word> stamps = Stamps(text);
    ASSERT_EQ(stamps.size(), 9u);
    const char expected[] = "731234567";
    for (size_t i = 0; i < stamps.size(); ++i) {
        EXPECT_EQ(stamps[i].Text, std::string(1, expected[i]));
        EXPECT_NEAR(stamps[i].XMin, 100 + 30 * static_cast<double>(i), 0.01);
        // 297 is the y of 300 less the same 3-point lift seen for StampText.
        EXPECT_NEAR(Baseline(stamps[i], kCourierDescent, 10), 297, 0.01);
    }
}

TEST_F(Stamping, DatesInTheFormsConventionsWhateverTheUsersAndNoDateForZero) {
    // The user's settings are set to day-first, point-grouped conventions before the run starts;
    // the expected text shows the stamp ignores them and writes month/day/year with slashes.
    Env.regional.DateSeparator = '.';
    Env.regional.ShortDateFormat = "dd/mm/yyyy";
    Env.regional.ThousandSeparator = '.';
    Env.regional.DecimalSeparator = ',';
    StartOnPage();
    Run->StampDate(100, 100, EncodeDate(2010, 6, 30));
    // A date of 0 stamps nothing, so only two dates appear.
    Run->StampDate(100, 200, 0);
    Run->StampDate(100, 300, EncodeDate(2011, 1, 5) + 0.75); // the time of day does not show
    PdfText text = FinishRun();
    EXPECT_EQ(text.PageText(1), "Template page 2 06/30/2010 01/05/2011");
}

TEST_F(Stamping, AmountsByTheWholeDollarFlagRightAligned) {
    struct Case {
        const char* amount;
        bool wholeDollars;
        bool dollarSign;
        const char* shown; // the words read back
    };
    // Whole dollars round half to even: 2.50 gives 2, 3.50 gives 4, and -1234.5 gives -1,234. With
    // cents, 12.345 shows 12.34 and 0.004 shows 0.00, while an amount of exactly 0 stamps nothing,
    // sign or not.
    const Case cases[] = {
        {"1234567.50", true, false, "1,234,568"},
        {"1234567.50", false, false, "1,234,567.50"},
        {"2.50", true, false, "2"},
        {"3.50", true, false, "4"},
        {"-1234.5", true, false, "-1,234"},
        {"0.004", false, false, "0.00"},
        {"0", false, false, ""},
        {"0", true, true, ""},
        {"1234567.50", true, true, "$ 1,234,568"},
        {"12.345", false, true, "$ 12.34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Set before StartOnPage, so the case's own run uses it; each case starts and finishes a
        // separate run.
        Doc->WholeDollars = c.wholeDollars;
        StartOnPage(Align::Right);
        const Money amount = *Money::Parse(c.amount);
        if (c.dollarSign)
            Run->StampDollarAmount(500, 300, amount);
        else
            Run->StampAmount(500, 300, amount);
        PdfText text = FinishRun();
        std::vector<Word> stamps = Stamps(text);
        std::string shown;
        for (const Word& w : stamps)
            shown += (shown.empty() ? "" : " ") + w.Text;
        EXPECT_EQ(shown, c.shown);
        if (stamps.empty())
            continue;
        // Right alignment: the last word ends at x 500, whatever the width of the amount.
        EXPECT_NEAR(stamps.back().XMax, 500, 0.01);
        if (c.dollarSign) {
            // "$" then the number padded to twelve characters: the sign sits 12 Courier widths
            // before the end.
            EXPECT_NEAR(stamps.front().XMin, 500 - 13 * 6.0, 0.01);
        }
    }
}

TEST_F(Stamping, CopyTemplatePageAppendsAndSelectsThePage) {
    StartRun();
    // Page 8 twice shows that a page can be copied again; each copy is appended at the end, so
    // output order follows the calls, not template order.
    for (int page : {8, 1, 8}) {
        Run->CopyTemplatePage(page);
        Pdf.SelectFont(Run->TimesRomanFont);
        Pdf.SetTextSize(12);
        Run->StampText(300, 500, "on " + std::to_string(page));
    }
    PdfText text = FinishRun();
    ASSERT_EQ(text.Pages, 3);
    EXPECT_EQ(text.PageText(1), "Template page 8 on 8");
    EXPECT_EQ(text.PageText(2), "Template page 1 on 1");
    EXPECT_EQ(text.PageText(3), "Template page 8 on 8");
    EXPECT_TRUE(Notes.Errors.empty());
}

// A form on a blank page is no form: a page the template lacks ends the run, naming the template.
TEST_F(Stamping, APageThatCannotBeCopiedEndsTheRun) {
    StartRun();
    Run->CopyTemplatePage(3);
    try {
        Run->CopyTemplatePage(12); // the template has nine
        ADD_FAILURE() << "copied a page the template lacks";
    } catch (const PrintFailure& e) {
        // The message quotes the template path and names the missing page.
        EXPECT_EQ(std::string(e.what()),
                  "The form template \"" + TemplatePath.string() + "\" cannot be read: it has no page 12");
    }
    EXPECT_TRUE(Notes.Errors.empty()) << "the run's caller says it, once";
}

TEST_F(Stamping, AMissingTemplateEndsTheRunAtItsSetUp) {
    // The path is changed before StartRun, so the failure comes from setup itself, with the
    // system's text for a missing file as the reason.
    TemplatePath = Folder / "no-template.ftb";
    try {
        StartRun();
        ADD_FAILURE() << "set up without a template";
    } catch (const PrintFailure& e) {
        EXPECT_EQ(std::string(e.what()), "The form template \"" + TemplatePath.string() +
                                             "\" cannot be read: No such file or directory");
    }
}

TEST_F(Stamping, SetUpAndFinishMakeTheDocumentOfTheRun) {
    StartRun();
    // Setup must leave nonzero handles for both documents, and a distinct handle for each of the
    // three fonts.
    EXPECT_NE(Run->TemplateDocument, 0);
    EXPECT_NE(Run->OutputDocument, 0);
    EXPECT_NE(Run->OutputDocument, Run->TemplateDocument);
    // Helvetica-Bold, Courier and Times-Roman, each its own font.
    EXPECT_NE(Run->HelveticaBoldFont, Run->CourierFont);
    EXPECT_NE(Run->CourierFont, Run->TimesRomanFont);
    Run->CopyTemplatePage(4);
    FinishRun();
    auto info = ReadPdfInfo(PdfPath);
    EXPECT_EQ(info["Pages"], "1"); // the blank page the document began with is gone
    EXPECT_EQ(info["Title"], "Okla Annual Franchise Tax Return");
    EXPECT_EQ(info["Author"], "Ostrel Software");
    EXPECT_EQ(info["Creator"], "Ostrel Software (www.ostrel.com)");
    EXPECT_EQ(ReadPdfText(PdfPath).PageText(1), "Template page 4");
}

TEST_F(Stamping, AnOutputThatCannotBeWrittenIsReported) {
    // A directory at the output path makes the write fail. Finish then returns false and records
    // one error rather than throwing, unlike the template failures above.
    std::filesystem::create_directory(Folder / "out.pdf"); // in the way of the file
    StartRun();
    Run->CopyTemplatePage(1);
    EXPECT_FALSE(Run->Finish(PdfPath.string()));
    ASSERT_EQ(Notes.Errors.size(), 1u);
    EXPECT_EQ(Notes.Errors[0], "Cannot write \"" + PdfPath.string() + "\": Is a directory");
}

TEST(PdfPath, ExtensionReplacedOrAdded) {
    // Only the text after the last dot of the file name is replaced, whatever its case. A dot in a
    // folder name does not count, and a name with no dot gets .pdf added.
    EXPECT_EQ(PdfPathOf("/returns/acme.fti"), "/returns/acme.pdf");
    EXPECT_EQ(PdfPathOf("/returns/acme"), "/returns/acme.pdf");
    EXPECT_EQ(PdfPathOf("/returns/acme.2010.fti"), "/returns/acme.2010.pdf");
    EXPECT_EQ(PdfPathOf("/re.turns/acme"), "/re.turns/acme.pdf");
    EXPECT_EQ(PdfPathOf("acme.FTI"), "acme.pdf");
}
