// The schedule list and edit dialogs, driven through the keyboard and the mouse as a user would.

#include "GenrList.h"
#include "ScheduleDialogs.h"
#include "ScheduleTableModel.h"
#include "ScriptedPrompts.h"
#include "TypedAmounts.h"
#include "UiTestSupport.h"
#include "uDataMod.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace qv;
using namespace qv::ui;
using namespace qv::test;

namespace {

// Bundles a data module, scripted prompts and the list dialog built over them; list is declared
// last, so it is destroyed first, before the dm and prompts it was given.
struct ListFixture {
    Tdm dm;
    ScriptedPrompts prompts;
    std::unique_ptr<TfrmGenrList> list;

    explicit ListFixture(ScheduleList which,
                         const RegionalSettings& regional = RegionalSettings::UnitedStates()) {
        // The dialog is created without a parent, so the unique_ptr alone owns it.
        list = CreateScheduleList(which, dm, prompts, regional, nullptr);
    }
    QTableView* Grid() const { return Child<QTableView>(list.get(), "grdDB"); }
    // Showing, activating and focusing the grid lets later key clicks reach the grid as a user's
    // would.
    void Show() {
        list->show();
        Activate(list.get());
        Grid()->setFocus();
    }
    void Key(Qt::Key key) { QTest::keyClick(Grid(), key); }
};

// Maps each list to the table of dm it edits; OthCurrInvest uses tblOthInvest, and the final
// return is reached only for a value outside the listed cases.
ScheduleTable& TableOf(Tdm& dm, ScheduleList which) {
    switch (which) {
    case ScheduleList::Subsidiaries:
        return dm.tblSubsidiaries;
    case ScheduleList::Affiliates:
        return dm.tblAffiliates;
    case ScheduleList::CurrDebt:
        return dm.tblCurrDebt;
    case ScheduleList::OthCurrAssets:
        return dm.tblOthCurrAssets;
    case ScheduleList::OthCurrInvest:
        return dm.tblOthInvest;
    }
    return dm.tblCurrDebt;
}

// Appends a row, sets the named columns from text in the given order and posts it; columns left
// out stay unset, as AddRow(t, {{"Name", "A"}}) leaves every other column empty.
void AddRow(ScheduleTable& t, std::initializer_list<std::pair<const char*, const char*>> values) {
    t.Append();
    for (const auto& [column, text] : values)
        t.SetText(column, text);
    t.Post();
}

// Selecting all first makes the typed keys replace what the field held instead of adding to it;
// with an empty keys string the text is left selected.
void Type(QWidget* dialog, const char* field, const QString& keys) {
    QLineEdit* edit = Child<QLineEdit>(dialog, field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

// A real mouse click, so it acts only if the button is visible and enabled.
void Click(QWidget* dialog, const char* button) {
    QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// ---- Captions, sizes, columns and fields ----

struct ShapeCase {
    // Used as the printed name and, through ParamName, as the test's name.
    const char* name;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
    ScheduleList list;
    // Compared exactly with the window title, spelling included.
    const char* listCaption;
    QSize listSize;
    std::vector<QString> titles;
    std::vector<int> widths; // 0: not fixed
    const char* editCaption;
    QSize editSize;
    std::vector<QString> fields; // in tab order
};

class DialogShape : public ::testing::TestWithParam<ShapeCase> {};

// Opens the list, checks its caption, size, grid columns, buttons and context menu, then opens the
// edit dialog with Insert to check its caption, size and tab order.
TEST_P(DialogShape, CaptionsSizesColumnsAndFields) {
    const ShapeCase& c = GetParam();
    ListFixture f(c.list);
    f.Show();
    EXPECT_EQ(f.list->windowTitle(), c.listCaption);
    EXPECT_EQ(f.list->size(), c.listSize);
    QTableView* grid = f.Grid();
    // Stops here if the column count differs, since the loop indexes titles and widths by column;
    // each case must give as many widths as titles.
    ASSERT_EQ(grid->model()->columnCount(), static_cast<int>(c.titles.size()));
    for (int i = 0; i < static_cast<int>(c.titles.size()); ++i) {
        EXPECT_EQ(grid->model()->headerData(i, Qt::Horizontal).toString(), c.titles[size_t(i)]);
        // At least the design's width, and wide enough for the title.
        EXPECT_GE(grid->columnWidth(i), c.widths[size_t(i)]) << c.titles[size_t(i)].toStdString();
        EXPECT_GE(grid->columnWidth(i), grid->horizontalHeader()->sectionSizeHint(i))
            << c.titles[size_t(i)].toStdString();
    }
    // Rows carry no row-number header.
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    EXPECT_EQ(Child<QPushButton>(f.list.get(), "btnClose")->text(), "Close");
    EXPECT_EQ(Child<QPushButton>(f.list.get(), "btnAdd")->text(), "Add");
    EXPECT_EQ(Child<QPushButton>(f.list.get(), "btnEdit")->text(), "Edit");
    EXPECT_EQ(Child<QPushButton>(f.list.get(), "btnDrop")->text(), "Delete");
    QStringList menu;
    for (QAction* a : Child<QMenu>(f.list.get(), "pmuGrid")->actions())
        menu << a->text();
    // The context menu offers the same three actions as the buttons, in this order.
    EXPECT_EQ(menu, QStringList({"Add", "Edit", "Delete"}));

    std::vector<QString> order;
    QString caption;
    QSize size;
    // Registered before the Insert key that opens the edit dialog; the captured caption, size and
    // order are read only after f.Key returns.
    OnNextModal([&](QWidget* edit) {
        caption = edit->windowTitle();
        size = edit->size();
        // Tab from the first field, which has the focus, through every field.
        for (size_t i = 0; i < c.fields.size(); ++i) {
            order.push_back(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Cancel, so the check adds no row.
        Click(edit, "btnCancel");
    });
    f.Key(Qt::Key_Insert);
    EXPECT_EQ(caption, c.editCaption);
    EXPECT_EQ(size, c.editSize);
    EXPECT_EQ(order, c.fields);
}

// Current debt alone fixes widths, 100, 84, 97 and 102 for its last four columns; a width of 0
// leaves only the header-hint check.
INSTANTIATE_TEST_SUITE_P(
    Lists, DialogShape,
    ::testing::Values(ShapeCase{"Subsidiaries",
                                ScheduleList::Subsidiaries,
                                "Subsidiaries",
                                {558, 314},
                                {"Name", "FEIN", "PctOwned", "Investment"},
                                {0, 0, 0, 0},
                                "Subsidiaries",
                                {463, 140},
                                {"eName", "eFEIN", "ePctOwned", "eInvestment"}},
                      ShapeCase{"Affiliates",
                                ScheduleList::Affiliates,
                                "Affiliates",
                                {558, 314},
                                {"Name", "FEIN", "HowRelated"},
                                {0, 0, 0},
                                "Affiliates",
                                {463, 140},
                                {"eName", "eFEIN", "eHowRelated"}},
                      ShapeCase{"CurrentDebt",
                                ScheduleList::CurrDebt,
                                "Shedule D: Current Debt List",
                                {750, 314},
                                {"Name", "Issue Date", "Maturity Date", "Original Amount", "Due w/i 3 yrs"},
                                {0, 100, 84, 97, 102},
                                "Shedule D: Current Debt",
                                {525, 187},
                                {"eName", "dtOrigDate", "dtMatDate", "eOriginalAmt", "eDue"}},
                      ShapeCase{"OtherCurrentAssets",
                                ScheduleList::OthCurrAssets,
                                "Other Current Assets",
                                {558, 314},
                                {"Description", "Total Everywhere", "Total Oklahoma"},
                                {0, 0, 0},
                                "Other Current Assets",
                                {499, 140},
                                {"eDesc", "eTtlEverywhere", "eTtlOkla"}},
                      ShapeCase{"OtherInvestments",
                                ScheduleList::OthCurrInvest,
                                "Other Current Investments",
                                {558, 314},
                                {"Description", "Total Everywhere", "Total Oklahoma"},
                                {0, 0, 0},
                                "Other Current Investments",
                                {499, 140},
                                {"eDesc", "eTtlEverywhere", "eTtlOkla"}}),
    ParamName<ShapeCase>);

// ---- Add: what is typed is stored on OK ----

struct AddCase {
    const char* name;
    friend void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }
    ScheduleList list;
    // Keys typed into each named field, in this order.
    std::vector<std::pair<const char*, QString>> typed;      // field, keys
    // Expected AsText of each column after OK.
    std::vector<std::pair<const char*, std::string>> stored; // column, AsText
    QString firstRowShown;                                   // grid text of the last column
};

class AddEntry : public ::testing::TestWithParam<AddCase> {};

// Edit and Delete start disabled on the empty list and become enabled once the new row is stored
// by OK.
TEST_P(AddEntry, InsertTypeAndOkStoresTheRow) {
    const AddCase& c = GetParam();
    ListFixture f(c.list);
    f.Show();
    EXPECT_FALSE(Child<QPushButton>(f.list.get(), "btnEdit")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(f.list.get(), "btnDrop")->isEnabled());
    OnNextModal([&](QWidget* edit) {
        for (const auto& [field, keys] : c.typed)
            Type(edit, field, keys);
        Click(edit, "btnOK");
    });
    // Insert on the grid opens the edit dialog for a new row; the modal handler types and presses
    // OK.
    f.Key(Qt::Key_Insert);
    ScheduleTable& t = TableOf(f.dm, c.list);
    ASSERT_EQ(t.RecordCount(), 1u);
    // Browse after OK shows the append was posted, not left pending.
    EXPECT_EQ(t.GetState(), ScheduleTable::State::Browse);
    // Status 0 marks a row that was appended.
    EXPECT_EQ(t.RowStatus(), 0);
    for (const auto& [column, text] : c.stored)
        EXPECT_EQ(t.AsText(column), text) << column;
    QAbstractItemModel* m = f.Grid()->model();
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, m->columnCount() - 1).data().toString(), c.firstRowShown);
    EXPECT_TRUE(Child<QPushButton>(f.list.get(), "btnEdit")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(f.list.get(), "btnDrop")->isEnabled());
    // Storing a well-formed row shows no message.
    EXPECT_TRUE(f.prompts.Log.empty());
}

// Worked cases: FEIN 731234567 is stored as 73-1234567; the partial 7312 becomes "73-12" padded
// with five spaces to the full ten characters; 25000.50 is stored as 25000.5 and -10000 shows as
// ($10,000.00); the 35-character description is cut to its first 30, and the untyped Oklahoma
// total stays empty and shows as "".
INSTANTIATE_TEST_SUITE_P(
    Lists, AddEntry,
    ::testing::Values(
        AddCase{
            "Subsidiary",
            ScheduleList::Subsidiaries,
            {{"eName", "Acme Sub"}, {"eFEIN", "731234567"}, {"ePctOwned", "51.5"}, {"eInvestment", "1500"}},
            {{"Name", "Acme Sub"}, {"FEIN", "73-1234567"}, {"PctOwned", "51.5"}, {"Investment", "1500"}},
            "$1,500.00"},
        AddCase{"AffiliateWithPartFein",
                ScheduleList::Affiliates,
                {{"eName", "Acme Aff"}, {"eFEIN", "7312"}, {"eHowRelated", "Common owner"}},
                {{"Name", "Acme Aff"}, {"FEIN", "73-12     "}, {"HowRelated", "Common owner"}},
                "Common owner"},
        AddCase{"CurrentDebt",
                ScheduleList::CurrDebt,
                {{"eName", "First Bank"},
                 {"dtOrigDate", "01/15/2009"},
                 {"dtMatDate", "01/15/2012"},
                 {"eOriginalAmt", "25000.50"},
                 {"eDue", "-10000"}},
                {{"Name", "First Bank"},
                 {"IssueDate", "01/15/2009"},
                 {"MaturityDate", "01/15/2012"},
                 {"OriginalAmount", "25000.5"},
                 {"DueWI3Yrs", "-10000"}},
                "($10,000.00)"},
        AddCase{"OtherCurrentAsset",
                ScheduleList::OthCurrAssets,
                {{"eDesc", "Prepaid"}, {"eTtlEverywhere", "100.10"}, {"eTtlOkla", "50.05"}},
                {{"Description", "Prepaid"}, {"TotalEverywhere", "100.1"}, {"TotalOklahoma", "50.05"}},
                "$50.05"},
        AddCase{"OtherInvestmentTextCutToSize",
                ScheduleList::OthCurrInvest,
                {{"eDesc", "Bonds of the State of Oklahoma 2009"}, {"eTtlEverywhere", "200"}},
                {{"Description", "Bonds of the State of Oklahoma"},
                 {"TotalEverywhere", "200"},
                 {"TotalOklahoma", ""}},
                ""}),
    ParamName<AddCase>);

// ---- The closing rule ----

TEST(EditDialog, AddThenOkWithoutATypedCharacterAddsNoRow) {
    // OK on a new row with nothing typed adds no row and leaves the table in browse, so Edit stays
    // disabled.
    ListFixture f(ScheduleList::OthCurrAssets);
    f.Show();
    OnNextModal([](QWidget* edit) { Click(edit, "btnOK"); });
    f.Key(Qt::Key_Insert);
    EXPECT_EQ(f.dm.tblOthCurrAssets.RecordCount(), 0u);
    EXPECT_EQ(f.dm.tblOthCurrAssets.GetState(), ScheduleTable::State::Browse);
    EXPECT_FALSE(Child<QPushButton>(f.list.get(), "btnEdit")->isEnabled());
}

TEST(EditDialog, EditThenOkWithoutAChangeStoresNothing) {
    ListFixture f(ScheduleList::OthCurrAssets);
    // Four decimals go into the table directly, bypassing the dialog.
    AddRow(f.dm.tblOthCurrAssets, {{"Description", "Prepaid"}, {"TotalEverywhere", "1.2345"}});
    f.Show();
    QString shown;
    OnNextModal([&](QWidget* edit) {
        shown = Child<QLineEdit>(edit, "eTtlEverywhere")->text();
        Click(edit, "btnOK");
    });
    // Return on the grid opens the edit dialog for the current row.
    f.Key(Qt::Key_Return);
    // The field shows two decimals, so storing it back would round 1.2345 to 1.23.
    EXPECT_EQ(shown, "1.23");
    // Not stored again: the status stays "appended" and the four decimals stay.
    EXPECT_EQ(f.dm.tblOthCurrAssets.RowStatus(), 0);
    EXPECT_EQ(f.dm.tblOthCurrAssets.AsText("TotalEverywhere"), "1.2345");
}

struct CancelCase {
    const char* name;
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
    // How the dialog is dismissed once its fields have been changed.
    std::function<void(QWidget*)> close;
};

class CancelAfterEditing : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelAfterEditing, KeepsTheOldValues) {
    ListFixture f(ScheduleList::OthCurrAssets);
    AddRow(f.dm.tblOthCurrAssets, {{"Description", "Prepaid"}, {"TotalEverywhere", "1500"}});
    f.Show();
    bool stillOpenAfterEscape = false;
    OnNextModal([&](QWidget* edit) {
        Type(edit, "eDesc", "Changed");
        Type(edit, "eTtlEverywhere", "99");
        // Escape and then Return are pressed in a field before the dialog is dismissed, to show
        // that neither closes it.
        QTest::keyClick(Child<QLineEdit>(edit, "eTtlEverywhere"), Qt::Key_Escape);
        QTest::keyClick(Child<QLineEdit>(edit, "eTtlEverywhere"), Qt::Key_Return);
        stillOpenAfterEscape = edit->isVisible();
        GetParam().close(edit);
    });
    f.Key(Qt::Key_Return);
    EXPECT_TRUE(stillOpenAfterEscape) << "Escape and Enter do not close an edit dialog";
    ScheduleTable& t = f.dm.tblOthCurrAssets;
    // Each way of dismissing leaves the table in browse with its stored values and its appended
    // status.
    EXPECT_EQ(t.GetState(), ScheduleTable::State::Browse);
    EXPECT_EQ(t.AsText("Description"), "Prepaid");
    EXPECT_EQ(t.AsText("TotalEverywhere"), "1500");
    EXPECT_EQ(t.RowStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelAfterEditing,
                         ::testing::Values(CancelCase{"CancelButton",
                                                      [](QWidget* e) { Click(e, "btnCancel"); }},
                                           CancelCase{"CloseBox", [](QWidget* e) { e->close(); }}),
                         ParamName<CancelCase>);

// Only the issue date is retyped; the other columns keep their values and the row's status becomes
// 1, marking a changed row.
TEST(EditDialog, ChangingOnlyTheIssueDateStoresIt) {
    ListFixture f(ScheduleList::CurrDebt);
    AddRow(f.dm.tblCurrDebt, {{"Name", "First Bank"},
                              {"IssueDate", "01/15/2009"},
                              {"MaturityDate", "01/15/2012"},
                              {"OriginalAmount", "25000"},
                              {"DueWI3Yrs", "1000"}});
    f.Show();
    OnNextModal([](QWidget* edit) {
        Type(edit, "dtOrigDate", "02/01/2009");
        Click(edit, "btnOK");
    });
    f.Key(Qt::Key_Return);
    ScheduleTable& t = f.dm.tblCurrDebt;
    EXPECT_EQ(t.AsText("IssueDate"), "02/01/2009");
    EXPECT_EQ(t.AsText("MaturityDate"), "01/15/2012");
    EXPECT_EQ(t.AsText("OriginalAmount"), "25000");
    EXPECT_EQ(t.RowStatus(), 1);
}

// A text the row cannot take stays in its field, marked, with the reason beside it; OK is not taken
// while it does, and takes the row once the text is mended. No message box interrupts.
TEST(EditDialog, ARefusedAmountStaysBesideItsReasonAndOkIsNotTaken) {
    ListFixture f(ScheduleList::Subsidiaries);
    f.Show();
    bool shownAfterLeaving = false, openAfterOk = false, focusBackAfterOk = false;
    QString reason, tooltip, kept;
    OnNextModal([&](QWidget* edit) {
        Type(edit, "eName", "Acme");
        Type(edit, "eInvestment", "12x");
        QLineEdit* amount = Child<QLineEdit>(edit, "eInvestment");
        // Leaving the field with Backtab is what checks the text and shows the reason label.
        QTest::keyClick(amount, Qt::Key_Backtab);
        QLabel* beside = Child<QLabel>(edit, "eInvestmentReason");
        shownAfterLeaving = beside->isVisible();
        reason = beside->text();
        tooltip = amount->toolTip();
        kept = amount->text();
        // OK is refused while the amount is refused: the dialog stays open and focus goes back to
        // the refused field.
        Click(edit, "btnOK");
        openAfterOk = edit->isVisible();
        focusBackAfterOk = QApplication::focusWidget() == amount;
        // A mended text with a dollar sign and grouping is taken, and OK then stores 12500.
        Type(edit, "eInvestment", "$12,500");
        Click(edit, "btnOK");
    });
    f.Key(Qt::Key_Insert);
    EXPECT_TRUE(shownAfterLeaving);
    EXPECT_EQ(reason, "\"12x\" is not an amount (such as 1,234.56)");
    EXPECT_EQ(tooltip, reason);
    EXPECT_EQ(kept, "12x");
    EXPECT_TRUE(openAfterOk);
    EXPECT_TRUE(focusBackAfterOk);
    EXPECT_TRUE(f.prompts.Log.empty());
    ASSERT_EQ(f.dm.tblSubsidiaries.RecordCount(), 1u);
    EXPECT_EQ(f.dm.tblSubsidiaries.AsText("Investment"), "12500");
}

// What the pages take, the lists take: the same texts give the same values (the field codec's table
// has the rest).
struct TypedCase {
    const char* name;
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
    const char* field;
    QString typed;
    const char* column;
    std::string stored; // AsText; empty: refused
};

class TypedInTheEditDialog : public ::testing::TestWithParam<TypedCase> {};

// OK closes the dialog exactly when the typed text is taken; a refused text leaves it open with no
// row stored.
TEST_P(TypedInTheEditDialog, IsReadAsOnThePages) {
    const TypedCase& c = GetParam();
    ListFixture f(ScheduleList::Subsidiaries);
    f.Show();
    bool open = false;
    OnNextModal([&](QWidget* edit) {
        Type(edit, "eName", "Acme");
        Type(edit, c.field, c.typed);
        Click(edit, "btnOK");
        open = edit->isVisible();
        // Cancel ends the modal dialog so the test can go on.
        if (open)
            Click(edit, "btnCancel");
    });
    f.Key(Qt::Key_Insert);
    EXPECT_EQ(open, c.stored.empty());
    if (!c.stored.empty()) {
        ASSERT_EQ(f.dm.tblSubsidiaries.RecordCount(), 1u);
        EXPECT_EQ(f.dm.tblSubsidiaries.AsText(c.column), c.stored);
    }
}

// Under United States settings, 1234,56 is refused because the comma does not group thousands;
// (1,000) reads as -1000, 51% reads as 51, and a percentage of 151 is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedInTheEditDialog,
    ::testing::Values(TypedCase{"GroupedAmount", "eInvestment", "12,500", "Investment", "12500"},
                      TypedCase{"DollarAndCents", "eInvestment", "$2,500.50", "Investment", "2500.5"},
                      TypedCase{"Parentheses", "eInvestment", "(1,000)", "Investment", "-1000"},
                      TypedCase{"SeparatorSlip", "eInvestment", "1234,56", "Investment", ""},
                      TypedCase{"PercentSign", "ePctOwned", "51%", "PctOwned", "51"},
                      TypedCase{"PercentAboveAHundred", "ePctOwned", "151", "PctOwned", ""}),
    ParamName<TypedCase>);

// The rows every entry point runs (TypedAmounts.h), typed and pasted into the investment of a new
// subsidiary, under United States and German settings: the row takes what the field codec reads, or
// the text stays with the codec's reason beside it and OK is not taken.
enum class Entry { Typed, Pasted };

// Runs one shared amount row into the investment of a new subsidiary, typed or pasted, under the
// row's regional settings.
void EnterTheRowsText(const TypedAmountCase& c, Entry how) {
    ListFixture f(ScheduleList::Subsidiaries, c.Settings());
    f.Show();
    bool open = false;
    QString kept, reason;
    OnNextModal([&](QWidget* edit) {
        Type(edit, "eName", "Acme");
        const QString text = QString::fromUtf8(c.row.text);
        if (how == Entry::Typed) {
            Type(edit, "eInvestment", text);
        } else {
            // Empties the field and leaves it selected, so the paste below replaces it.
            Type(edit, "eInvestment", "");
            // The system clipboard is shared, so each paste sets it right before pressing Ctrl+V.
            QApplication::clipboard()->setText(text);
            QTest::keyClick(Child<QLineEdit>(edit, "eInvestment"), Qt::Key_V, Qt::ControlModifier);
        }
        Click(edit, "btnOK");
        open = edit->isVisible();
        // Read whether or not OK closed the dialog, but checked only for refused rows.
        kept = Child<QLineEdit>(edit, "eInvestment")->text();
        reason = Child<QLabel>(edit, "eInvestmentReason")->text();
        if (open)
            Click(edit, "btnCancel");
    });
    f.Key(Qt::Key_Insert);
    EXPECT_EQ(open, c.Refused());
    if (c.Refused()) {
        EXPECT_EQ(kept, QString::fromUtf8(c.row.text));
        EXPECT_EQ(reason.toStdString(), c.Refusal());
        EXPECT_EQ(f.dm.tblSubsidiaries.RecordCount(), 0u);
        return;
    }
    ASSERT_EQ(f.dm.tblSubsidiaries.RecordCount(), 1u);
    // Compares through the parsed plain form of the stored text, so only the value matters, not
    // the stored spelling.
    EXPECT_EQ(Decimal::Parse(f.dm.tblSubsidiaries.AsText("Investment"))->ToPlain(), c.Amount());
}

class SharedRowsTypedInTheEditDialog : public ::testing::TestWithParam<TypedAmountCase> {};

TEST_P(SharedRowsTypedInTheEditDialog, AreReadAsTheCodecReadsThem) {
    EnterTheRowsText(GetParam(), Entry::Typed);
}

// Typing takes the rows of TypeableAmountCases; pasting, below, takes every row of
// TypedAmountCases.
INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SharedRowsTypedInTheEditDialog,
                         ::testing::ValuesIn(TypeableAmountCases()), TypedAmountName);

class SharedRowsPastedInTheEditDialog : public ::testing::TestWithParam<TypedAmountCase> {};

TEST_P(SharedRowsPastedInTheEditDialog, AreReadAsTheCodecReadsThem) {
    EnterTheRowsText(GetParam(), Entry::Pasted);
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SharedRowsPastedInTheEditDialog,
                         ::testing::ValuesIn(TypedAmountCases()), TypedAmountName);

// Enter in a field moves to the next, as on the pages; on a focused button it presses it.
TEST(EditDialog, EnterMovesThroughTheFieldsAndPressesTheFocusedButton) {
    ListFixture f(ScheduleList::OthCurrAssets);
    f.Show();
    std::vector<QString> order;
    OnNextModal([&](QWidget* edit) {
        // Typing a description first gives OK something to store.
        QTest::keyClicks(QApplication::focusWidget(), "Prepaid");
        // Three Enters move from eDesc through both totals to OK, and the fourth presses OK.
        for (int i = 0; i < 3; ++i) {
            order.push_back(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        order.push_back(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (edit->isVisible()) // Enter on OK closed it, or the test fails
            Click(edit, "btnCancel");
    });
    f.Key(Qt::Key_Insert);
    EXPECT_EQ(order, (std::vector<QString>{"eDesc", "eTtlEverywhere", "eTtlOkla", "btnOK"}));
    ASSERT_EQ(f.dm.tblOthCurrAssets.RecordCount(), 1u);
    EXPECT_EQ(f.dm.tblOthCurrAssets.AsText("Description"), "Prepaid");
}

// Every column of the grid is as wide as its title and its widest value, when the list opens and
// after a row with a wider value is added: nothing is cut off.
TEST(ListDialog, ColumnsAreWideEnoughForTheirTitlesAndValues) {
    // A long name, so the name column has to widen beyond its title to fit.
    ListFixture f(ScheduleList::CurrDebt);
    AddRow(f.dm.tblCurrDebt, {{"Name", "Wide Western Mutual Bancorp NA"},
                              {"IssueDate", "12/28/2009"},
                              {"MaturityDate", "12/28/2012"},
                              {"OriginalAmount", "12500"},
                              {"DueWI3Yrs", "1000"}});
    f.Show();
    QTableView* grid = f.Grid();
    // The width the widest cell asks for (public in the view's base class).
    auto expectFits = [&](const char* when) {
        for (int i = 0; i < grid->model()->columnCount(); ++i) {
            // Cast to the base class, where sizeHintForColumn is public.
            EXPECT_GE(grid->columnWidth(i), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(i))
                << when << ", column " << i;
            EXPECT_GE(grid->columnWidth(i), grid->horizontalHeader()->sectionSizeHint(i))
                << when << ", column " << i;
        }
    };
    expectFits("opened");
    // Column 3 holds Original Amount, the column the next row widens.
    const int amountWidth = grid->columnWidth(3);
    OnNextModal([](QWidget* edit) {
        Type(edit, "eName", "Second Bank");
        // A far longer formatted amount than 12,500, so the column must grow after the add.
        Type(edit, "eOriginalAmt", "123,456,789,012.34");
        Click(edit, "btnOK");
    });
    f.Key(Qt::Key_Insert);
    ASSERT_EQ(f.dm.tblCurrDebt.RecordCount(), 2u);
    expectFits("after a wider amount");
    EXPECT_GT(grid->columnWidth(3), amountWidth);
}

// A text field shows how much of its capacity it holds, and takes nothing beyond it.
TEST(EditDialog, TextFieldsShowTheirCapacity) {
    // The capacity label reads held/capacity, 30 here, and updates as keys are typed.
    ListFixture f(ScheduleList::OthCurrAssets);
    f.Show();
    QString empty, typed, full;
    OnNextModal([&](QWidget* edit) {
        QLabel* capacity = Child<QLabel>(edit, "eDescCapacity");
        empty = capacity->text();
        Type(edit, "eDesc", "Prepaid");
        typed = capacity->text();
        // Forty characters are typed, but only thirty are taken.
        Type(edit, "eDesc", QString(40, QLatin1Char('x')));
        full = capacity->text();
        Click(edit, "btnCancel");
    });
    f.Key(Qt::Key_Insert);
    EXPECT_EQ(empty, "0/30");
    EXPECT_EQ(typed, "7/30");
    EXPECT_EQ(full, "30/30");
}

// Cancel skips the check of the refused percentage: no message is shown and no row is added.
TEST(EditDialog, CancelWithARefusedAmountClosesWithoutAMessage) {
    ListFixture f(ScheduleList::Subsidiaries);
    f.Show();
    OnNextModal([&](QWidget* edit) {
        Type(edit, "ePctOwned", "half");
        Click(edit, "btnCancel");
    });
    f.Key(Qt::Key_Insert);
    EXPECT_TRUE(f.prompts.Log.empty());
    EXPECT_EQ(f.dm.tblSubsidiaries.RecordCount(), 0u);
}

// ---- Keys, mouse and delete in the list ----

TEST(ListDialog, EnterDeleteAndDoubleClickDoNothingOnAnEmptyList) {
    // On an empty list, Return, Delete and a double click each open nothing and leave the list
    // open.
    ListFixture f(ScheduleList::Affiliates);
    f.Show();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Delete}) {
        // A fresh watch for each key, so each key is checked on its own.
        NoModalExpected watch;
        f.Key(key);
        // Lets any queued event run, so a box opened late would still be caught.
        QApplication::processEvents();
        EXPECT_FALSE(watch.Opened);
    }
    NoModalExpected watch;
    // A point near the top left of the empty viewport, where no row lies.
    QTest::mouseDClick(f.Grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QApplication::processEvents();
    EXPECT_FALSE(watch.Opened);
    EXPECT_TRUE(f.prompts.Log.empty());
    EXPECT_TRUE(f.list->isVisible());
}

struct DeleteCase {
    const char* name;
    friend void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }
    Notices::Answer answer;
    std::vector<std::string> remaining;
};

class DeleteInList : public ::testing::TestWithParam<DeleteCase> {};

// Moves to the second row, B, and answers the delete question with the case's answer.
TEST_P(DeleteInList, AsksFirstAndYesRemovesTheSelectedRow) {
    ListFixture f(ScheduleList::Affiliates);
    for (const char* name : {"A", "B", "C"})
        AddRow(f.dm.tblAffiliates, {{"Name", name}});
    f.Show();
    // Ctrl+Home goes to the first row, and Down then selects B.
    QTest::keyClick(f.Grid(), Qt::Key_Home, Qt::ControlModifier);
    f.Key(Qt::Key_Down);
    // Queued for the question Delete asks before removing anything.
    f.prompts.Answers.push_back(GetParam().answer);
    f.Key(Qt::Key_Delete);
    EXPECT_EQ(f.prompts.Shown("question"),
              std::vector<std::string>{"Are you sure you want to delete the current record?"});
    std::vector<std::string> names;
    for (size_t r = 0; r < f.dm.tblAffiliates.RecordCount(); ++r)
        names.emplace_back(f.dm.tblAffiliates.TextAt(r, 0));
    EXPECT_EQ(names, GetParam().remaining);
    // The grid shows as many rows as the table has left.
    EXPECT_EQ(f.Grid()->model()->rowCount(), static_cast<int>(names.size()));
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteInList,
                         ::testing::Values(DeleteCase{"Yes", Notices::Answer::Yes, {"A", "C"}},
                                           DeleteCase{"No", Notices::Answer::No, {"A", "B", "C"}}),
                         ParamName<DeleteCase>);

// Deleting the only row through the button disables Edit and Delete but leaves them shown.
TEST(ListDialog, DeletingTheLastRowDisablesEditAndDelete) {
    ListFixture f(ScheduleList::Affiliates);
    AddRow(f.dm.tblAffiliates, {{"Name", "A"}});
    f.Show();
    f.prompts.Answers.push_back(Notices::Answer::Yes);
    QTest::mouseClick(Child<QPushButton>(f.list.get(), "btnDrop"), Qt::LeftButton);
    EXPECT_TRUE(f.dm.tblAffiliates.IsEmpty());
    EXPECT_FALSE(Child<QPushButton>(f.list.get(), "btnEdit")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(f.list.get(), "btnDrop")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(f.list.get(), "btnDrop")->isVisible());
}

TEST(ListDialog, DoubleClickEditsTheRowClicked) {
    ListFixture f(ScheduleList::Affiliates);
    for (const char* name : {"A", "B"})
        AddRow(f.dm.tblAffiliates, {{"Name", name}});
    f.Show();
    QString shown;
    OnNextModal([&](QWidget* edit) {
        shown = Child<QLineEdit>(edit, "eName")->text();
        Click(edit, "btnCancel");
    });
    const QRect row0 = f.Grid()->visualRect(f.Grid()->model()->index(0, 0));
    // The single click selects row 0, so the double click that follows edits row A, the row under
    // the pointer.
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {}, row0.center());
    QTest::mouseDClick(f.Grid()->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(shown, "A");
}

TEST(ListDialog, EscapeAndCloseCloseTheList) {
    // A new fixture for each way, so each closes a freshly opened list.
    for (bool escape : {true, false}) {
        ListFixture f(ScheduleList::OthCurrInvest);
        f.Show();
        if (escape)
            f.Key(Qt::Key_Escape);
        else
            QTest::mouseClick(Child<QPushButton>(f.list.get(), "btnClose"), Qt::LeftButton);
        EXPECT_FALSE(f.list->isVisible()) << (escape ? "Escape" : "Close");
        // Both Escape and Close reject the list dialog.
        EXPECT_EQ(f.list->result(), QDialog::Rejected);
    }
}

// With no focus policy the buttons are never tabbed to or focused by a click, so the grid keeps
// the keyboard.
TEST(ListDialog, TheButtonsAreNoTabStops) {
    ListFixture f(ScheduleList::OthCurrInvest);
    for (const char* b : {"btnClose", "btnAdd", "btnEdit", "btnDrop"})
        EXPECT_EQ(Child<QPushButton>(f.list.get(), b)->focusPolicy(), Qt::NoFocus) << b;
}

// ---- The grid's model ----

TEST(ScheduleTableModel, ShowsValuesInTheirFormats) {
    Tdm dm;
    AddRow(dm.tblSubsidiaries,
           {{"Name", "Caf\xE9"}, {"FEIN", "73-1234567"}, {"PctOwned", "51.25"}, {"Investment", "-1234.5"}});
    AddRow(dm.tblSubsidiaries, {{"Name", "Empty"}});
    // Column specs give the column names in grid order and the regional settings that format the
    // values.
    ScheduleTableModel m(dm.tblSubsidiaries, {{"Name"}, {"FEIN"}, {"PctOwned"}, {"Investment"}},
                         RegionalSettings::UnitedStates());
    struct Case {
        int row, column;
        QString shown;
    };
    // The percentage shows four decimals, a negative investment shows in parentheses with a dollar
    // sign, and unset numbers in the second row show as empty text.
    for (const Case& c : {Case{0, 0, QString::fromUtf8("Café")}, Case{0, 1, "73-1234567"},
                          Case{0, 2, "51.2500"}, Case{0, 3, "($1,234.50)"}, Case{1, 2, ""}, Case{1, 3, ""}})
        EXPECT_EQ(m.index(c.row, c.column).data().toString(), c.shown) << c.row << "," << c.column;
    // Amounts are right-aligned while text is left-aligned.
    EXPECT_TRUE(m.index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(m.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);

    // Columns rebuilt by a load have no display format: the percentage shows unformatted.
    ScheduleTable loaded("tblSubsidiaries", {{"PctOwned", ColumnType::Float, 0, "", ""}});
    AddRow(loaded, {{"PctOwned", "51.25"}});
    ScheduleTableModel plain(loaded, {{"PctOwned"}}, RegionalSettings::UnitedStates());
    EXPECT_EQ(plain.index(0, 0).data().toString(), "51.25");
}

// The model reflects appends, posted edits and emptying of its table without being rebuilt.
TEST(ScheduleTableModel, FollowsTheTable) {
    Tdm dm;
    ScheduleTableModel m(dm.tblOthInvest, {{"Description"}}, RegionalSettings::UnitedStates());
    EXPECT_EQ(m.rowCount(), 0);
    AddRow(dm.tblOthInvest, {{"Description", "Bonds"}});
    EXPECT_EQ(m.rowCount(), 1);
    dm.tblOthInvest.Edit();
    dm.tblOthInvest.SetText("Description", "Notes");
    dm.tblOthInvest.Post();
    EXPECT_EQ(m.index(0, 0).data().toString(), "Notes");
    dm.tblOthInvest.Empty();
    EXPECT_EQ(m.rowCount(), 0);
}

} // namespace
