// The computation worksheet: every explanation of the computation that made the printed figures,
// read back from the PDF.

#include "ComputeReturn.h"
#include "Explanation.h"
#include "PrintFixture.h"
#include "PrintRuns.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

using namespace qv;
using namespace qv::test;

namespace {

// The words a text is read back as.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// What the page shows for a sentence: the two signs the standard fonts lack, as a typewriter has them.
std::string OnPaper(std::string text) {
    for (auto [from, to] : {std::pair<std::string, std::string>{"−", "-"}, {"→", "->"}}) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

constexpr double kHeadingEnd = 90; // the title, name and FEIN lie above this

class Worksheet : public PrintFixture {
protected:
    Worksheet() {
        Doc->LoadFromFile(QV_SOURCE_DIR "/examples/acme.fti");
        Doc->ReturnFileName = (Folder / "acme.fti").string();
        Doc->ProgramFolder = Folder.Path().string() + "/";
    }

    static FormSelection WorksheetOnly() {
        FormSelection forms;
        forms.Form200 = forms.BalanceSheet = forms.SchedBCD = forms.SchedA = forms.MinMax = forms.Form200F =
            false;
        forms.Worksheet = true;
        return forms;
    }

    // The explanations of the return as it stands, which the print has just computed.
    Explanations Explained() {
        Explanations x;
        ComputeReturn(*Doc, &x);
        return x;
    }

    // The words of one explanation in the order the worksheet writes them.
    static std::vector<std::string> BlockWords(const Explanation& e) {
        std::vector<std::string> words = Words(OnPaper(e.Text()));
        if (!e.Rule().empty())
            for (const std::string& w : Words("Rule: " + std::string(e.Rule())))
                words.push_back(w);
        for (const ExplainedInput& in : e.Inputs()) {
            std::string label = in.Title();
            if (in.IsTable())
                label += ", " + std::to_string(in.Rows) + (in.Rows == 1 ? " row" : " rows");
            for (const std::string& w : Words(label + " " + in.ValueText()))
                words.push_back(w);
        }
        return words;
    }
};

} // namespace

TEST_F(Worksheet, EveryExplanationInTheOrderOfTheFormsOnPagesHeadedWithNameAndFein) {
    ASSERT_TRUE(PrintSelected(*Doc, WorksheetOnly()));
    const PdfText text = ReadPdfText(Folder / "acme.pdf");
    ASSERT_GE(text.Pages, 2) << "thirty-one explanations take more than a page";
    std::vector<std::string> rows;
    std::vector<int> pageOf;
    for (int page = 1; page <= text.Pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::vector<std::string> heading;
        // Line by line, each from the left: the order the worksheet is read in.
        std::vector<Word> words = text.OnPage(page);
        std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
            return std::lround(a.YMax) != std::lround(b.YMax) ? a.YMax < b.YMax : a.XMin < b.XMin;
        });
        for (const Word& w : words) {
            if (w.YMax < kHeadingEnd) {
                heading.push_back(w.Text);
                continue;
            }
            rows.push_back(w.Text);
            pageOf.push_back(page);
            // Courier 8 rows from 101 on, 12 apart, none below the lowest line.
            const double y = Baseline(w, kCourierDescent, 8) + 3;
            EXPECT_NEAR(std::fmod(y - 101 + 0.001, 12), 0, 0.01) << w.Text;
            EXPECT_LE(y + 12, 720) << w.Text;
            EXPECT_LE(w.XMax, 540.01) << w.Text;
            EXPECT_GE(w.XMin, 72 - 0.01) << w.Text;
        }
        EXPECT_EQ(heading, Words("Computation Worksheet Red Earth Pipe & Supply, Inc. FEIN: 73-1234567"));
        const std::vector<Word> title = text.Find(page, "Computation");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_NEAR(Baseline(title[0], kHelveticaBoldDescent, 18), 37, 0.01);
    }
    // The rows are the explanations, word for word, and each stays on one page.
    const Explanations x = Explained();
    std::vector<std::string> expected;
    for (const Explanation& e : x.InFormOrder()) {
        const std::vector<std::string> block = BlockWords(e);
        const size_t first = expected.size();
        expected.insert(expected.end(), block.begin(), block.end());
        if (expected.size() <= pageOf.size()) {
            EXPECT_EQ(pageOf[first], pageOf[expected.size() - 1]) << e.Text();
        }
    }
    EXPECT_EQ(rows, expected);
    const auto differ = std::mismatch(rows.begin(), rows.end(), expected.begin(), expected.end());
    if (differ.first != rows.end())
        ADD_FAILURE() << "first difference at word " << (differ.first - rows.begin()) << ": " << *differ.first
                      << " against " << (differ.second != expected.end() ? *differ.second : "(end)");
}

TEST_F(Worksheet, TheSentenceBeginsAtTheMarginAndGoesOnIndentedWithTheEntriesBelow) {
    ASSERT_TRUE(PrintSelected(*Doc, WorksheetOnly()));
    const PdfText text = ReadPdfText(Folder / "acme.pdf");
    const std::vector<Word> page = text.OnPage(1);
    auto lineStart = [&](double y) {
        double x = 1e9;
        for (const Word& w : page)
            if (std::abs(Baseline(w, kCourierDescent, 8) + 3 - y) < 0.01)
                x = std::min(x, w.XMin);
        return x;
    };
    // Form 200 line 1: its sentence on two lines, the second indented, then its entry with the
    // value at the right margin, then a blank line.
    EXPECT_NEAR(lineStart(101), 72, 0.01);
    EXPECT_NEAR(lineStart(113), 84, 0.01);
    EXPECT_NEAR(lineStart(125), 96, 0.01);
    const std::vector<Word> value = text.Find(1, "2,731,100.95"); // in the sentence, then at the margin
    ASSERT_GE(value.size(), 2u);
    EXPECT_NEAR(value[1].XMax, 540, 0.01);
    EXPECT_NEAR(Baseline(value[1], kCourierDescent, 8) + 3, 125, 0.01);
    EXPECT_EQ(lineStart(137), 1e9);
    // Line 2: the rule below its sentence, with the entries.
    EXPECT_NEAR(lineStart(149), 72, 0.01);
    const std::vector<Word> rule = text.Find(1, "Rule:");
    ASSERT_FALSE(rule.empty());
    EXPECT_NEAR(rule[0].XMin, 96, 0.01);
    EXPECT_NEAR(Baseline(rule[0], kCourierDescent, 8) + 3, 173, 0.01);
}

TEST_F(Worksheet, ItsFiguresAreThoseOfTheFormsPrintedWithIt) {
    // Stale lines in the record: the run recomputes, and the worksheet shows what the forms show.
    Doc->Record.Set(fld::F200Line12, Money::FromDollars(1));
    Doc->Record.Set(fld::Bs21, Money::FromDollars(1));
    FormSelection forms = WorksheetOnly();
    forms.Form200 = true;
    ASSERT_TRUE(PrintSelected(*Doc, forms));
    const PdfText text = ReadPdfText(Folder / "acme.pdf");
    std::string all;
    for (int page = 2; page <= text.Pages; ++page)
        all += text.PageText(page) + " ";
    EXPECT_NE(all.find("2,076,000 ÷ 1,000 × 1.25 = 2,595.00"), std::string::npos);
    EXPECT_NE(all.find("180,000.00 + 62,400.00 + 24,000.00 = 266,400.00"), std::string::npos);
    EXPECT_NE(all.find("3,515,855 - 783,359 = 2,732,496"), std::string::npos);
    EXPECT_NE(all.find("75.9532… % -> 75.95 %"), std::string::npos);
    EXPECT_EQ(Doc->Record.Get(fld::F200Line12), Money::FromDollars(2595));
    // Form 200 itself is the first page.
    EXPECT_NE(text.PageText(1).find(TemplateLabel(1)), std::string::npos);
}

TEST_F(Worksheet, NotPrintedUnlessChosen) {
    FormSelection forms;
    ASSERT_TRUE(PrintSelected(*Doc, forms));
    const PdfText text = ReadPdfText(Folder / "acme.pdf");
    for (int page = 1; page <= text.Pages; ++page)
        EXPECT_EQ(text.PageText(page).find("Computation Worksheet"), std::string::npos);
}
