// A return printed while it has errors says so on every page and in the PDF's title; one without
// errors prints exactly as it would without the marking.

#include "ComputeReturn.h"
#include "Diagnostics.h"
#include "ExampleReturn.h"
#include "FormPagesFixture.h"
#include "PrintRuns.h"

#include <cmath>
#include <fstream>

namespace qv {
namespace {

using namespace test;

const std::string kTitle = "Okla Annual Franchise Tax Return";

class DraftMarks : public ::testing::Test {
protected:
    DraftMarks() {
        FillExampleReturn(doc);
        doc.ReturnFileName = (folder / "acme.fti").string();
    }

    // Every form in Print's order, on the template the build draws.
    std::filesystem::path Print(const std::string& name = "acme.pdf") {
        const std::filesystem::path pdf = folder / name;
        EXPECT_TRUE(PrintReturn(doc, FormSelection{}, PageOrder::PrintAll, QV_FORM_TEMPLATE, pdf.string()));
        EXPECT_TRUE(env.notices.Errors.empty());
        return pdf;
    }

    // Two errors: the balance sheet out of balance, and accumulated depreciation typed negative.
    void MakeTwoErrors() {
        doc.Record.Set(fld::Bs19, doc.Record.Get(fld::Bs19) + Amount("1000"));
        doc.Record.Set(fld::Bs10bb, -Amount("321760"));
    }

    TestEnv env;
    Franchise doc{2010, env.services};
    TempFolder folder;
};

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The texts of every page without the draft mark.
std::vector<std::vector<ShownText>> WithoutMark(std::vector<std::vector<ShownText>> pages,
                                                const std::string& mark) {
    for (auto& page : pages)
        std::erase_if(page, [&](const ShownText& t) { return t.Text == mark; });
    return pages;
}

bool SameTexts(const std::vector<std::vector<ShownText>>& a, const std::vector<std::vector<ShownText>>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t p = 0; p < a.size(); ++p) {
        if (a[p].size() != b[p].size())
            return false;
        for (size_t i = 0; i < a[p].size(); ++i)
            if (a[p][i].Text != b[p][i].Text || a[p][i].Font != b[p][i].Font || a[p][i].X != b[p][i].X ||
                a[p][i].Y != b[p][i].Y || a[p][i].Size != b[p][i].Size)
                return false;
    }
    return true;
}

TEST_F(DraftMarks, EveryPageOfAReturnWithErrorsCarriesTheMarkAcrossIt) {
    MakeTwoErrors();
    ComputeReturn(doc);
    ASSERT_EQ(ErrorCount(Diagnose(doc)), 2u);
    const std::string mark = "DRAFT \x96 2 errors";
    EXPECT_EQ(DraftMark(2), mark);
    const auto pages = ReadShownText(Print());
    // Form 200, Min/Max, Schedule A, Schedules B-D, subsidiaries and current debt continued, the
    // balance sheet, its combined schedules and Form 200-F.
    ASSERT_EQ(pages.size(), 9u);

    // Corner to corner through the middle of the letter page, as large as three quarters of the
    // diagonal allows.
    const double widthAtOne = TextWidth(StandardFontMetrics::HelveticaBold, mark, 1);
    const double size = std::min(96.0, 0.75 * std::hypot(612.0, 792.0) / widthAtOne);
    const double angle = std::atan2(792.0, 612.0);
    const double half = size * widthAtOne / 2;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        std::vector<ShownText> marks;
        for (const ShownText& t : pages[p])
            if (t.Text == mark)
                marks.push_back(t);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].Font, "Helvetica-Bold");
        EXPECT_NEAR(marks[0].X, 306 - half * std::cos(angle), 0.01);
        EXPECT_NEAR(marks[0].Y, 396 + half * std::sin(angle), 0.01);
        // The read-back size of a turned text; the turn is written to three decimals.
        EXPECT_NEAR(marks[0].Size, size * std::cos(angle), 0.1);
    }
    EXPECT_EQ(ReadPdfInfo(folder / "acme.pdf")["Title"],
              "DRAFT \xE2\x80\x93 2 errors \xE2\x80\x93 " + kTitle);

    // Behind the mark every page shows exactly what it shows unmarked.
    env.settings.WriteBool(Setting::PrintDraft, false);
    const auto unmarked = ReadShownText(Print("unmarked.pdf"));
    EXPECT_TRUE(SameTexts(WithoutMark(pages, mark), unmarked));
    EXPECT_EQ(ReadPdfInfo(folder / "unmarked.pdf")["Title"], kTitle);
}

// The mark is drawn so that it only darkens what lies under it, and in light grey.
TEST_F(DraftMarks, TheMarkIsLightAndHidesNothing) {
    MakeTwoErrors();
    for (const PageGraphics& page : ReadPageGraphics(Print())) {
        EXPECT_EQ(page.BlendModes.at("/QvMark"), "/Multiply");
        EXPECT_NE(page.Content.find("q\n/QvMark gs\nBT\n"), std::string::npos);
        EXPECT_NE(page.Content.find("0.8 0.8 0.8 rg"), std::string::npos);
    }
}

// The computation worksheet printed with the forms of a draft is part of the draft: its pages carry
// the mark like the forms'.
TEST_F(DraftMarks, TheWorksheetPagesOfADraftAreMarkedToo) {
    MakeTwoErrors();
    FormSelection forms;
    forms.Worksheet = true;
    const std::filesystem::path pdf = folder / "worksheet.pdf";
    ASSERT_TRUE(PrintReturn(doc, forms, PageOrder::PrintSelected, QV_FORM_TEMPLATE, pdf.string()));
    const auto pages = ReadShownText(pdf);
    size_t worksheetPages = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const auto is = [&](const std::string& text) {
            return std::any_of(pages[p].begin(), pages[p].end(),
                               [&](const ShownText& t) { return t.Text == text; });
        };
        worksheetPages += is("Computation Worksheet") ? 1 : 0;
        EXPECT_TRUE(is("DRAFT \x96 2 errors"));
    }
    EXPECT_GE(worksheetPages, 2u);
    EXPECT_EQ(pages.size(), 9u + worksheetPages);
}

TEST_F(DraftMarks, OneErrorIsSaidInTheSingular) {
    doc.Record.Set(fld::Bs19, doc.Record.Get(fld::Bs19) + Amount("1000"));
    const auto pages = ReadShownText(Print());
    for (const auto& page : pages)
        EXPECT_EQ(std::count_if(page.begin(), page.end(),
                                [](const ShownText& t) { return t.Text == "DRAFT \x96 1 error"; }),
                  1);
}

// A return without errors prints exactly as before: the same bytes whether drafts are marked or not.
// Warnings alone are no reason for a mark.
TEST_F(DraftMarks, AReturnWithoutErrorsPrintsTheSameBytesMarkedOrNot) {
    doc.Record.Set(fld::ReportPeriod, "01/2009 to 06/2010"); // a warning
    ComputeReturn(doc);
    ASSERT_FALSE(HasErrors(Diagnose(doc)));
    ASSERT_FALSE(Diagnose(doc).empty());
    const std::string marked = Bytes(Print("marked.pdf"));
    env.settings.WriteBool(Setting::PrintDraft, false);
    const std::string unmarked = Bytes(Print("unmarked.pdf"));
    EXPECT_EQ(marked, unmarked);
    for (const auto& page : ReadShownText(folder / "marked.pdf"))
        for (const ShownText& t : page)
            EXPECT_EQ(t.Text.find("DRAFT"), std::string::npos);
    EXPECT_EQ(ReadPdfInfo(folder / "marked.pdf")["Title"], kTitle);
}

} // namespace
} // namespace qv
