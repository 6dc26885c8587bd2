// The comparison panel on its own: the rows it lists for two returns, where a row leads, the row
// kept across a refresh, and closing it.

#include "ComparePanel.h"
#include "ComputeReturn.h"
#include "ExampleReturn.h"
#include "FieldCaptions.h"
#include "TestSupport.h"
#include "UiTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace qv;
using namespace qv::ui;
using namespace qv::test;

namespace {

struct Fixture {
    TestEnv current;
    Franchise doc{2010, current.services};
    ComparePanel panel;

    // Last year: the example with other cash and one current debt fewer.
    Fixture() {
        FillExampleReturn(doc);
        auto prior = std::make_unique<PriorYearReturn>(current.notices, current.settings,
                                                       RegionalSettings::UnitedStates(), "/returns/2009.fti");
        FillExampleReturn(prior->Doc);
        prior->Doc.Record.Set(fld::Bs1a, *Money::Parse("100000"));
        prior->Tables.tblCurrDebt.Empty();
        ComputeReturn(prior->Doc);
        ComputeReturn(doc);
        panel.setPrior(std::move(prior));
        panel.resize(900, 300);
        panel.show();
    }
    QTreeWidget* List() { return panel.list(); }
    // The lines of the comparison the panel made, in its order.
    QStringList Compared() {
        QStringList titles;
        for (const FieldChange& c : panel.comparison().Fields)
            titles << QString::fromStdString(FieldTitle(c.Field));
        for (const TableChange& c : panel.comparison().Tables)
            titles << QString::fromStdString(TableChangeTitle(c));
        return titles;
    }
    QStringList Titles() {
        QStringList titles;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            titles << List()->topLevelItem(i)->text(ComparePanel::LineColumn);
        return titles;
    }
};

TEST(ComparePanel, ListsTheFieldsAndTablesThatDifferInTheFormsOrder) {
    Fixture f;
    f.panel.compareWith(f.doc);
    EXPECT_EQ(f.List()->objectName(), "tvCompare");
    EXPECT_EQ(f.panel.windowTitle(), "Compared with Prior Year: 2009.fti");
    QStringList headers;
    for (int c = 0; c < ComparePanel::ColumnCount; ++c)
        headers << f.List()->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"Line", "Last year", "This year", "Change", "%"}));
    // The cash and what it adds up to, then the current-debt table's rows and totals.
    const QStringList titles = f.Titles();
    ASSERT_GE(titles.size(), 4);
    // Form 200 first, the balance sheet after it.
    EXPECT_LT(titles.indexOf("Form 200, line 2, total net assets"),
              titles.indexOf("Balance sheet, line 1, Cash, column A, total everywhere"));
    EXPECT_GE(titles.indexOf("Form 200, line 2, total net assets"), 0);
    EXPECT_EQ(titles.back(),
              "current debt beyond the page (Schedule D), balance payable within three years of issuance");
    QTreeWidgetItem* cash =
        f.List()->topLevelItem(titles.indexOf("Balance sheet, line 1, Cash, column A, total everywhere"));
    EXPECT_EQ(cash->text(ComparePanel::BeforeColumn), "100,000.00");
    EXPECT_EQ(cash->text(ComparePanel::AfterColumn), "185,420.17");
    EXPECT_EQ(cash->text(ComparePanel::ChangeColumn), "+85,420.17");
    EXPECT_EQ(cash->text(ComparePanel::PercentColumn), "+85.42 %");
    EXPECT_FALSE(cash->icon(ComparePanel::LineColumn).isNull()) << "beyond 25 % is flagged";
    EXPECT_EQ(cash->toolTip(ComparePanel::LineColumn), "Changed by more than 25 % of last year's value");
}

TEST(ComparePanel, EnterOnARowLeadsToItsFieldOrTable) {
    Fixture f;
    f.panel.compareWith(f.doc);
    QSignalSpy fields(&f.panel, &ComparePanel::fieldActivated);
    QSignalSpy tables(&f.panel, &ComparePanel::tableActivated);
    const QStringList titles = f.Titles();
    f.List()->setFocus();
    f.List()->setCurrentItem(
        f.List()->topLevelItem(titles.indexOf("Balance sheet, line 1, Cash, column A, total everywhere")));
    QTest::keyClick(f.List(), Qt::Key_Return);
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0][0].value<FieldId>(), FieldId::Bs1a);
    f.List()->setCurrentItem(f.List()->topLevelItem(static_cast<int>(titles.size()) - 1));
    QTest::keyClick(f.List(), Qt::Key_Return);
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0][0].toString(), "tblCurrDebt");
}

TEST(ComparePanel, ARefreshKeepsTheRowsAndTheCurrentRow) {
    Fixture f;
    f.panel.compareWith(f.doc);
    QTreeWidgetItem* cash =
        f.List()->topLevelItem(f.Titles().indexOf("Balance sheet, line 1, Cash, column A, total everywhere"));
    f.List()->setCurrentItem(cash);
    // Nothing new: the very same rows stay.
    f.panel.compareWith(f.doc);
    EXPECT_EQ(f.List()->currentItem(), cash);
    // A new change: its line comes in at its place, and the rows listed before stay as they are,
    // the cash the current row.
    const Money payable = f.doc.Record.Get(fld::Bs19);
    f.doc.Record.Set(fld::Bs19, payable + *Money::Parse("1"));
    f.panel.compareWith(f.doc);
    EXPECT_TRUE(f.Titles().contains("Balance sheet, line 19, Accounts payable"));
    EXPECT_EQ(f.Titles(), f.Compared());
    EXPECT_EQ(f.List()->currentItem(), cash);
    // A value that changes is written into its row.
    f.doc.Record.Set(fld::Bs1a, *Money::Parse("200000"));
    f.panel.compareWith(f.doc);
    EXPECT_EQ(f.List()->currentItem(), cash);
    EXPECT_EQ(cash->text(ComparePanel::AfterColumn), "200,000.00");
    EXPECT_EQ(cash->text(ComparePanel::ChangeColumn), "+100,000.00");
    EXPECT_EQ(cash->toolTip(ComparePanel::AfterColumn), "200,000.00");
    // Back as last year: the line goes, and the others stay.
    QTreeWidgetItem* last = f.List()->topLevelItem(f.List()->topLevelItemCount() - 1);
    f.doc.Record.Set(fld::Bs19, payable);
    f.doc.Record.Set(fld::Bs1a, *Money::Parse("100000"));
    f.panel.compareWith(f.doc);
    EXPECT_FALSE(f.Titles().contains("Balance sheet, line 1, Cash, column A, total everywhere"));
    EXPECT_FALSE(f.Titles().contains("Balance sheet, line 19, Accounts payable"));
    EXPECT_EQ(f.Titles(), f.Compared());
    EXPECT_EQ(f.List()->topLevelItem(f.List()->topLevelItemCount() - 1), last);
    // The flag follows the change: beyond 25 % again, and within it.
    f.doc.Record.Set(fld::Bs1a, *Money::Parse("110000"));
    f.panel.compareWith(f.doc);
    QTreeWidgetItem* again =
        f.List()->topLevelItem(f.Titles().indexOf("Balance sheet, line 1, Cash, column A, total everywhere"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->icon(ComparePanel::LineColumn).isNull());
    EXPECT_TRUE(again->toolTip(ComparePanel::LineColumn).isEmpty());
    f.doc.Record.Set(fld::Bs1a, *Money::Parse("200000"));
    f.panel.compareWith(f.doc);
    EXPECT_FALSE(again->icon(ComparePanel::LineColumn).isNull());
}

TEST(ComparePanel, ClosingItLetsLastYearGo) {
    Fixture f;
    f.panel.compareWith(f.doc);
    f.panel.close();
    EXPECT_EQ(f.panel.prior(), nullptr);
    EXPECT_EQ(f.List()->topLevelItemCount(), 0);
    EXPECT_EQ(f.panel.windowTitle(), "Compared with Prior Year");
    // With nothing to compare with, a refresh lists nothing.
    f.panel.compareWith(f.doc);
    EXPECT_EQ(f.List()->topLevelItemCount(), 0);
}

} // namespace
