// The comparison with last year's return in the main window, offscreen: File > Compare with Prior
// Year… lists what differs in a panel under the pages, the list follows every cycle, a double click
// takes the user to the field, and the panel stays until it is closed.

#include "ComparePanel.h"
#include "DiagnosticsPanel.h"
#include "Error.h"
#include "ExampleReturn.h"
#include "ExplanationPanel.h"
#include "WindowFixture.h"
#include "uDataMod.h"

#include <QAction>
#include <QTreeWidget>

namespace qv::test {
namespace {

class CompareTest : public WindowTest {
protected:
    ui::ComparePanel* Panel() { return w->Comparison(); }
    QTreeWidget* List() { return C<QTreeWidget>("tvCompare"); }

    // Last year's return: the example with other cash, another name and no current debt beyond the
    // page, saved in the test's folder.
    std::string LastYear() {
        Franchise doc(2010, files.services);
        FillExampleReturn(doc);
        doc.Record.Set(fld::Bs1a, *Money::Parse("150000"));
        doc.Record.Set(fld::CorpName, "Red Earth Pipe Co.");
        files.dm.tblCurrDebt.Empty();
        doc.SaveToFile(PathOf("2009.fti"));
        return PathOf("2009.fti");
    }

    void CompareWith(const std::string& path) {
        prompts.OpenFiles.push_back(path);
        Action("FileComparePrior")->trigger();
    }

    // The row of a line, by the words of its title.
    QTreeWidgetItem* Row(const std::string& title) {
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            if (List()->topLevelItem(i)->text(0).toStdString() == title)
                return List()->topLevelItem(i);
        return nullptr;
    }
    std::vector<std::string> RowTexts(const std::string& title) {
        std::vector<std::string> texts;
        if (QTreeWidgetItem* row = Row(title))
            for (int c = 1; c < ui::ComparePanel::ColumnCount; ++c)
                texts.push_back(row->text(c).toStdString());
        return texts;
    }
    void DoubleClick(QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        List()->scrollToItem(item);
        const QRect rect = List()->visualItemRect(item);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
};

const std::string kCash = "Balance sheet, line 1, Cash, column A, total everywhere";
const std::string kReceivables =
    "Balance sheet, line 2, Notes and accounts receivable, column A, total everywhere";

TEST_F(CompareTest, ListsWhatDiffersFromLastYearAndFollowsEveryCycle) {
    Show(ExamplePath("acme.fti"));
    const std::string prior = LastYear();
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Action("FileComparePrior")->text().toStdString(), "Compare with Prior &Year\u2026");
    CompareWith(prior);
    EXPECT_EQ(prompts.LastOpen->Folder, w->LastDir);
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Panel()->windowTitle().toStdString(), "Compared with Prior Year: 2009.fti");

    // Both values, the change and its percentage; more than 25 % is flagged.
    EXPECT_EQ(RowTexts(kCash),
              (std::vector<std::string>{"150,000.00", "185,420.17", "+35,420.17", "+23.61 %"}));
    EXPECT_TRUE(Row(kCash)->icon(0).isNull());
    EXPECT_EQ(
        RowTexts("Form 200, name of corporation"),
        (std::vector<std::string>{"\"Red Earth Pipe Co.\"", "\"Red Earth Pipe & Supply, Inc.\"", "", ""}));
    EXPECT_EQ(RowTexts("current debt beyond the page (Schedule D), rows"),
              (std::vector<std::string>{"0", "1", "", ""}));
    EXPECT_EQ(Row(kReceivables), nullptr);

    // Typed and entered: the next cycle lists the change, and a change back takes it off.
    Type("eBs2a", "1000000");
    Key(Qt::Key_Tab);
    EXPECT_EQ(RowTexts(kReceivables),
              (std::vector<std::string>{"612,300.00", "1,000,000.00", "+387,700.00", "+63.32 %"}));
    EXPECT_FALSE(Row(kReceivables)->icon(0).isNull());
    Type("eBs1a", "150000");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Row(kCash), nullptr);

    // Open keeps it: it compares whatever return is open.
    prompts.Answers.push_back(Notices::Answer::No); // the changes typed above are not kept
    OpenFile(ExamplePath("acme.fti"));
    EXPECT_TRUE(Panel()->isVisible());
    ASSERT_NE(Row(kCash), nullptr);
    EXPECT_EQ(RowTexts(kCash)[1], "185,420.17");
}

TEST_F(CompareTest, ADoubleClickGoesToTheFieldOrToTheListOfATable) {
    Show(ExamplePath("acme.fti"));
    CompareWith(LastYear());
    w->Tabs()->setCurrentIndex(static_cast<int>(ui::PageTab::F200));
    DoubleClick(Row(kCash));
    EXPECT_EQ(w->ActiveTab(), ui::PageTab::BalSheet);
    EXPECT_EQ(Focused(), "eBs1a");

    Key(Qt::Key_Escape);
    DoubleClick(Row("current debt beyond the page (Schedule D), rows"));
    EXPECT_EQ(w->ActiveTab(), ui::PageTab::SchedBCD);
    EXPECT_EQ(Focused(), "urlCurrDebt");
}

TEST_F(CompareTest, ClosedThePanelStaysClosedAndLastYearGoes) {
    Show(ExamplePath("acme.fti"));
    CompareWith(LastYear());
    ASSERT_TRUE(Panel()->isVisible());
    Panel()->close();
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Panel()->prior(), nullptr);
    Type("eBs1a", "1");
    Key(Qt::Key_Tab);
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(List()->topLevelItemCount(), 0);
}

// A return of an earlier edition is converted first, with tables of its own: the open return's
// tables keep their rows.
TEST_F(CompareTest, AnEarlierEditionsReturnIsConvertedFirst) {
    Show(ExamplePath("acme.fti"));
    const size_t debts = dm.tblCurrDebt.RecordCount();
    CompareWith(ExamplePath("sample-2009.fti"));
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(RowTexts("Form 200, item C, due date"),
              (std::vector<std::string>{"7/1/2009", "7/1/2010", "+365 days", ""}));
    EXPECT_EQ(dm.tblCurrDebt.RecordCount(), debts);
    EXPECT_TRUE(prompts.Shown("information").empty());
}

TEST_F(CompareTest, NothingIsComparedWhenTheDialogIsCancelledOrTheFileCannotBeRead) {
    Show(ExamplePath("acme.fti"));
    prompts.OpenFiles.push_back(std::nullopt);
    Action("FileComparePrior")->trigger();
    EXPECT_FALSE(Panel()->isVisible());

    const std::string junk = dir.Write("junk.fti", std::string(100, 'x'));
    CompareWith(junk);
    EXPECT_EQ(prompts.Shown("error"),
              std::vector<std::string>{msg::InFile(junk, "Could not read file - Unrecogonized File Type")});
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Panel()->prior(), nullptr);
}

TEST_F(CompareTest, TheSameReturnSaysTheyDoNotDiffer) {
    Show(ExamplePath("acme.fti"));
    CompareWith(ExamplePath("acme.fti"));
    ASSERT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(List()->topLevelItem(0)->text(0).toStdString(), "The two returns do not differ.");
}

// With all three panels shown, the comparison takes the whole width under the pages, for its five
// columns; Diagnostics and Explanation sit side by side below it. A long text (an address) does not
// squeeze the lines' words.
TEST_F(CompareTest, TheComparisonSpansThePagesAboveDiagnosticsAndExplanation) {
    Show(ExamplePath("sample-2005.fti"));
    w->resize(1000, 900);
    Franchise doc(2010, files.services);
    FillExampleReturn(doc);
    doc.SaveToFile(PathOf("2009.fti"));
    CompareWith(PathOf("2009.fti"));
    w->ExplainControl(C<QWidget>("e200Line12"), false);
    QApplication::processEvents();
    const QWidget* diagnostics = w->Diagnostics();
    const QWidget* explanation = w->ExplainPanel();
    ASSERT_TRUE(Panel()->isVisible() && diagnostics->isVisible() && explanation->isVisible());
    const QRect compare = Panel()->geometry();
    EXPECT_LE(compare.bottom(), diagnostics->geometry().top());
    EXPECT_LE(compare.bottom(), explanation->geometry().top());
    EXPECT_LE(diagnostics->geometry().right(), explanation->geometry().left());
    EXPECT_GE(compare.width(), diagnostics->width() + explanation->width());

    ASSERT_NE(Row("Form 200, mailing address"), nullptr);
    const int line = List()->columnWidth(ui::ComparePanel::LineColumn);
    for (int c = ui::ComparePanel::BeforeColumn; c < ui::ComparePanel::ColumnCount; ++c)
        EXPECT_GT(line, List()->columnWidth(c)) << c;
    EXPECT_EQ(Row("Form 200, mailing address")->toolTip(ui::ComparePanel::BeforeColumn).toStdString(),
              "\"1200 N. Harvey Ave.\"");
}

} // namespace
} // namespace qv::test
