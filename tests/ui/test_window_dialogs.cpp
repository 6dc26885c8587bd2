// The dialogs the main window opens, reached through its real controls: the schedule links, the
// reporting period and interest buttons, Print Selected and the Help menu. Every dialog is answered
// by acting on it once it is the active modal widget; messages go to the scripted prompts.

#include "DateEdit.h"
#include "FileSizeLimit.h"
#include "LinkButton.h"
#include "PdfReadBack.h"
#include "PrintRun.h"
#include "PrintedPdf.h"
#include "ShellInfo.h"
#include "TypedAmounts.h"
#include "UiTestSupport.h"
#include "WindowFixture.h"
#include "fPrintSelection.h"
#include "uDataMod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

namespace qv::test {
namespace {

using Answer = Notices::Answer;

// The name of a case of a table: its Name.
template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
    // Gives each case its Name as the suffix of its test's name, so within one suite the Names
    // must differ and hold only letters, digits and underscores, as GoogleTest requires of
    // parameter names.
    return info.param.Name;
}

// Finds the named push button among the dialog's children and clicks it with the left button;
// QTest clicks at the widget's centre when no position is given.
void ClickButton(QWidget* dialog, const char* name) {
    QTest::mouseClick(Child<QPushButton>(dialog, name), Qt::LeftButton);
}

// Types into a field of a dialog, replacing what it holds.
void TypeInto(QWidget* dialog, const char* name, const QString& text) {
    // The focus and the full selection come first so that the first typed key replaces the old
    // text instead of adding to it.
    auto* edit = Child<QLineEdit>(dialog, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Each pair sets one column of the new row as text, and Post ends the row's edit so it counts as a
// record.
void AddRow(ScheduleTable& t, std::initializer_list<std::pair<const char*, const char*>> values) {
    t.Append();
    for (const auto& [column, text] : values)
        t.SetText(column, text);
    t.Post();
}

// ---------------------------------------------------------------------------------------------
// "Add More" links

struct AddMoreCase {
    // The suffix of the test's name, the object name of the link on the page, and the caption the
    // opened list must carry.
    const char* Name;
    const char* Link;
    const char* Caption;
};

class AddMoreLinks : public WindowTest, public ::testing::WithParamInterface<AddMoreCase> {};

// Business nature is typed but not entered, so its value reaches the record only if a cycle runs;
// the check on SchedBBizNature after the list closes relies on that.
TEST_P(AddMoreLinks, OpenTheirListOwnedByTheWindowThenRunTheCycle) {
    const AddMoreCase& c = GetParam();
    Show();
    Type("eBBizNature", "Retail");
    ASSERT_FALSE(C<ui::LinkButton>(c.Link)->isVisited());
    QString caption;
    bool modal = false;
    QWidget* owner = nullptr;
    // The handler is set before the click because the list is modal and must be answered while it
    // is open. Title, modality and parent are read inside the handler, since the list is gone once
    // the click returns.
    OnNextModal([&](QWidget* list) {
        caption = list->windowTitle();
        modal = list->isModal();
        owner = list->parentWidget();
        ClickButton(list, "btnClose");
    });
    Click(c.Link);
    EXPECT_EQ(caption, c.Caption);
    EXPECT_TRUE(modal);
    // The list's parent is the main window itself.
    EXPECT_EQ(owner, w.get());
    EXPECT_TRUE(C<ui::LinkButton>(c.Link)->isVisited());
    EXPECT_EQ(Field("SchedBBizNature"), "Retail") << "the cycle ran after the list closed";
    EXPECT_TRUE(w->Modified);
    // No dialog is left among the window's children once the list has closed.
    EXPECT_TRUE(w->findChildren<QDialog*>().isEmpty()) << "the list is destroyed";
}

// One case per "Add More" link: subsidiaries, affiliates and current debt, each with the caption
// its list shows.
INSTANTIATE_TEST_SUITE_P(Links, AddMoreLinks,
                         ::testing::Values(AddMoreCase{"Subsidiaries", "urlSubsidiaries", "Subsidiaries"},
                                           AddMoreCase{"Affiliates", "urlAffiliates", "Affiliates"},
                                           AddMoreCase{"CurrDebt", "urlCurrDebt",
                                                       "Shedule D: Current Debt List"}),
                         NameOf<AddMoreCase>);

// A debt added in the list is a row of the table that line 21 totals, shown once the list closes.
TEST_F(WindowTest, ADebtAddedInTheListReachesLine21) {
    Show();
    Type("eDAmtPay3Yr1", "100");
    // The row editor's handler is set inside the list's handler, before Insert opens it, because
    // the editor is a second modal dialog on top of the list.
    OnNextModal([](QWidget* list) {
        OnNextModal([](QWidget* edit) {
            TypeInto(edit, "eName", "First Bank");
            TypeInto(edit, "eOriginalAmt", "900");
            TypeInto(edit, "eDue", "250.25");
            ClickButton(edit, "btnOK");
        });
        QTest::keyClick(Child<QTableView>(list, "grdDB"), Qt::Key_Insert);
        ClickButton(list, "btnClose");
    });
    Click("urlCurrDebt");
    // Exactly one record, the one typed in the editor.
    EXPECT_EQ(dm.tblCurrDebt.RecordCount(), 1u);
    EXPECT_EQ(Field("Bs21"), "350.25");
    EXPECT_EQ(Text("eBs21"), "350.25");
}

// ---------------------------------------------------------------------------------------------
// Attach-schedule links

struct AttachCase {
    // The suffix of the test's name, the link, the caption of its list, the table it lists, the
    // two page controls the table's totals fill, the record field behind column A, and a line
    // whose total includes column A.
    const char* Name;
    const char* Link;
    const char* Caption;
    // A pointer to a member of the data module, so each case names which of its tables it lists;
    // Table() applies it to the fixture's dm.
    ScheduleTable Tdm::*Table;
    const char* ColumnA;
    const char* ColumnB;
    const char* FieldA;
    const char* Total; // a line that includes column A
};

const AttachCase kAttachCases[] = {
    {"OtherCurrentAssets", "urlAttachOthCurrAssets", "Other Current Assets", &Tdm::tblOthCurrAssets, "eBs5a",
     "eBs5b", "Bs5a", "eBs6a"},
    {"OtherInvestments", "urlAttachOthCurrInvest", "Other Current Investments", &Tdm::tblOthInvest, "eBs8a",
     "eBs8b", "Bs8a", "eBs15a"},
};

class AttachLinks : public WindowTest, public ::testing::WithParamInterface<AttachCase> {
protected:
    ScheduleTable& Table() { return dm.*GetParam().Table; }
};

// A row is added before the list opens and a second one inside it. Column A is 100.10 + 200.00 =
// 300.10 and column B is 50.05 + 0.00 = 50.05. The record holds "300.1" while the control shows
// two decimals. The total line is the 1,000 of cash plus 300.10 = 1,300.10, which shows that the
// cycle ran with the new line and read the cash typed before the click.
TEST_P(AttachLinks, TotalEveryRowExactlyIntoTheLineAndRunTheCycle) {
    const AttachCase& c = GetParam();
    Show();
    AddRow(Table(), {{"Description", "Prepaid"}, {"TotalEverywhere", "100.10"}, {"TotalOklahoma", "50.05"}});
    Type("eBs1a", "1000");
    QString caption;
    OnNextModal([&](QWidget* list) {
        caption = list->windowTitle();
        // The second row is added in the list itself.
        OnNextModal([](QWidget* edit) {
            TypeInto(edit, "eDesc", "Deposits");
            TypeInto(edit, "eTtlEverywhere", "200.00");
            TypeInto(edit, "eTtlOkla", "0.00");
            ClickButton(edit, "btnOK");
        });
        QTest::keyClick(Child<QTableView>(list, "grdDB"), Qt::Key_Insert);
        ClickButton(list, "btnClose");
    });
    Click(c.Link);
    EXPECT_EQ(caption, c.Caption);
    ASSERT_EQ(Table().RecordCount(), 2u);
    EXPECT_EQ(Text(c.ColumnA), "300.10");
    EXPECT_EQ(Text(c.ColumnB), "50.05");
    EXPECT_EQ(Field(c.FieldA), "300.1");
    EXPECT_EQ(Text(c.Total), "1,300.10") << "the cycle ran with the new line";
    // Updates to the table's controls are switched back on after the totals are taken.
    EXPECT_FALSE(Table().ControlsDisabled());
    // An attach link does not show itself as visited after use, unlike the "Add More" links.
    EXPECT_FALSE(C<ui::LinkButton>(c.Link)->isVisited());
}

// The first opening with one row puts 75.00 on the page. The second deletes that row, so every
// total must drop to 0.00 instead of keeping the old figure.
TEST_P(AttachLinks, AnEmptyTableGivesZeroWhateverTheLineHeld) {
    const AttachCase& c = GetParam();
    Show();
    AddRow(Table(), {{"Description", "Old"}, {"TotalEverywhere", "75"}, {"TotalOklahoma", "25"}});
    OnNextModal([](QWidget* list) { ClickButton(list, "btnClose"); });
    Click(c.Link);
    ASSERT_EQ(Text(c.ColumnA), "75.00");
    // The user deletes the only row.
    prompts.Answers.push_back(Answer::Yes);
    OnNextModal([](QWidget* list) {
        QTest::keyClick(Child<QTableView>(list, "grdDB"), Qt::Key_Delete);
        ClickButton(list, "btnClose");
    });
    Click(c.Link);
    EXPECT_EQ(prompts.Shown("question"),
              std::vector<std::string>{"Are you sure you want to delete the current record?"});
    EXPECT_TRUE(Table().IsEmpty());
    EXPECT_EQ(Text(c.ColumnA), "0.00");
    EXPECT_EQ(Text(c.ColumnB), "0.00");
    // On a fresh window nothing else feeds the total line, so it is zero too.
    EXPECT_EQ(Text(c.Total), "0.00");
}

// Both attach cases run each of the two tests.
INSTANTIATE_TEST_SUITE_P(Links, AttachLinks, ::testing::ValuesIn(kAttachCases), NameOf<AttachCase>);

// Columns replace the table's own definitions; Rows are column and text pairs, one list per row;
// ShownA and ShownB are what the page's two controls must show afterwards.
struct FailedScanCase {
    const char* Name;
    std::vector<ColumnDef> Columns;
    std::vector<std::vector<std::pair<const char*, const char*>>> Rows;
    const char* ShownA;
    const char* ShownB;
    bool ListShown; // a grid column the table lacks keeps the list from showing
};

class FailedScan : public WindowTest, public ::testing::WithParamInterface<FailedScanCase> {};

// A table whose columns are not the program's own (as a damaged file may bring them) fails part-way:
// the totals reached so far are shown, the cycle runs, and then the failure is reported.
TEST_P(FailedScan, ShowsTheTotalsSoFarRunsTheCycleAndReports) {
    // With TotalEverywhere declared as a string column, text such as "abc" can be stored, and the
    // totals stop at the row that holds it.
    const FailedScanCase& c = GetParam();
    Show();
    dm.tblOthCurrAssets.SetColumns(c.Columns);
    for (const auto& row : c.Rows) {
        dm.tblOthCurrAssets.Append();
        for (const auto& [column, text] : row)
            dm.tblOthCurrAssets.SetText(column, text);
        dm.tblOthCurrAssets.Post();
    }
    // Emplaced only when no list should open; its Opened flag tells whether a modal dialog
    // appeared anyway.
    std::optional<NoModalExpected> none;
    if (c.ListShown)
        OnNextModal([](QWidget* list) { ClickButton(list, "btnClose"); });
    else
        none.emplace();
    Click("urlAttachOthCurrAssets");
    // Queued events are handled before the checks, so whatever the click set going has run by
    // then.
    QApplication::processEvents();
    EXPECT_FALSE(none && none->Opened);
    EXPECT_EQ(Text("eBs5a"), c.ShownA);
    EXPECT_EQ(Text("eBs5b"), c.ShownB);
    EXPECT_EQ(Text("eBs6a"), c.ShownA) << "the cycle ran";
    EXPECT_EQ(prompts.Shown("error").size(), 1u) << "one message for the one fault";
    EXPECT_FALSE(dm.tblOthCurrAssets.ControlsDisabled()) << "the table's updates are resumed";
}

// First case: 10.50 + 4 = 14.50 and 5 + 1 = 6.00 are shown, because the third row's "abc" stops
// the scan before its 7 and before the fourth row's 1000. Second case: the first row's 12 is
// counted, then the missing Oklahoma column stops the scan, so B shows 0.00 and the second row's
// 30 is never reached; the grid needs that column, so the list does not open.
INSTANTIATE_TEST_SUITE_P(
    Tables, FailedScan,
    ::testing::Values(FailedScanCase{"NotAnAmountInTheThirdRow",
                                     {ColumnDef{"Description", ColumnType::String, 40, "", ""},
                                      ColumnDef{"TotalEverywhere", ColumnType::String, 20, "", ""},
                                      ColumnDef{"TotalOklahoma", ColumnType::Currency, 0, "", ""}},
                                     {{{"TotalEverywhere", "10.50"}, {"TotalOklahoma", "5"}},
                                      {{"TotalEverywhere", "4"}, {"TotalOklahoma", "1"}},
                                      {{"TotalEverywhere", "abc"}, {"TotalOklahoma", "7"}},
                                      {{"TotalEverywhere", "1000"}, {"TotalOklahoma", "1000"}}},
                                     "14.50",
                                     "6.00",
                                     true},
                      FailedScanCase{"NoOklahomaColumn",
                                     {ColumnDef{"Description", ColumnType::String, 40, "", ""},
                                      ColumnDef{"TotalEverywhere", ColumnType::Currency, 0, "", ""}},
                                     {{{"TotalEverywhere", "12"}}, {{"TotalEverywhere", "30"}}},
                                     "12.00",
                                     "0.00",
                                     false}),
    NameOf<FailedScanCase>);

// The links take the focus with Tab in their place, and Space opens their list.
TEST_F(WindowTest, ALinkReachedWithTabOpensItsListWithSpace) {
    Show();
    Enter("eBs4b");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), "urlAttachOthCurrAssets");
    QString caption;
    OnNextModal([&](QWidget* list) {
        caption = list->windowTitle();
        ClickButton(list, "btnClose");
    });
    Key(Qt::Key_Space);
    EXPECT_EQ(caption, "Other Current Assets");
    // After the modal list, the window is made active again before the focus is checked.
    Reactivate();
    EXPECT_EQ(Focused(), "urlAttachOthCurrAssets") << "the focus comes back to the link";
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "eBs7a");
}

// ---------------------------------------------------------------------------------------------
// Reporting period

struct PeriodButtonCase {
    // The suffix of the test's name, the edit whose button is clicked, the text typed in it first,
    // whether OK or Cancel closes the dialog, and the edit's expected text afterwards.
    const char* Name;
    const char* Edit;
    const char* Other; // the other page's control of the same field
    QString Start;
    bool Ok;
    std::string Text; // the edit's text afterwards
};

class PeriodButton : public WindowTest, public ::testing::WithParamInterface<PeriodButtonCase> {};

// The dialog's begin month is the first two characters of the typed text: "07", "01" and "03" in
// the cases below.
TEST_P(PeriodButton, RunsTheDialogOnTheEditsText) {
    const PeriodButtonCase& c = GetParam();
    Show();
    Type(c.Edit, c.Start);
    QString begin;
    OnNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Reporting Period");
        begin = Child<QComboBox>(dialog, "rpBegin")->currentText();
        ClickButton(dialog, c.Ok ? "btnOK" : "btnCancel");
    });
    // The dialog opens from the tool button named "button" inside the edit.
    QTest::mouseClick(C(c.Edit)->findChild<QToolButton*>("button"), Qt::LeftButton);
    EXPECT_EQ(begin, c.Start.left(2));
    EXPECT_EQ(Text(c.Edit), c.Text);
    // OK runs a cycle, which stores the period in the record and copies it to the other page's
    // control of the same field.
    if (c.Ok) {
        EXPECT_EQ(Field("ReportPeriod"), c.Text);
        EXPECT_EQ(Text(c.Other), c.Text);
    } else {
        EXPECT_EQ(Field("ReportPeriod"), "") << "Cancel runs no cycle";
    }
}

// From "07" the period runs 07/2009 to 06/2010; from "01/2005" it runs 01/2009 to 12/2009, so the
// year typed is not carried over; the cancelled case keeps "03/2004" as typed.
INSTANTIATE_TEST_SUITE_P(Edits, PeriodButton,
                         ::testing::Values(PeriodButtonCase{"Form200Ok", "e200ReportPeriod",
                                                            "eMMReportPeriod", "07", true,
                                                            "07/2009 to 06/2010"},
                                           PeriodButtonCase{"MinMaxOk", "eMMReportPeriod", "e200ReportPeriod",
                                                            "01/2005", true, "01/2009 to 12/2009"},
                                           PeriodButtonCase{"Form200Cancel", "e200ReportPeriod",
                                                            "eMMReportPeriod", "03/2004", false, "03/2004"}),
                         NameOf<PeriodButtonCase>);

// "x/2009" has no number for the month, so no dialog opens, the error names the "x/" part, and the
// typed text stays.
TEST_F(WindowTest, APeriodTextTheDialogCannotStartFromIsReportedAndKept) {
    Show();
    Type("e200ReportPeriod", "x/2009");
    NoModalExpected none;
    QTest::mouseClick(C("e200ReportPeriod")->findChild<QToolButton*>("button"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(none.Opened);
    EXPECT_EQ(prompts.Shown("error"), std::vector<std::string>{"'x/' is not a valid integer value"});
    EXPECT_EQ(Text("e200ReportPeriod"), "x/2009");
}

// ---------------------------------------------------------------------------------------------
// Interest

void TypeDate(QWidget* dialog, const char* name, const char* text) {
    // As TypeInto, but for the date edits of the interest dialog.
    auto* edit = Child<ui::DateEdit>(dialog, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Types the dates into the interest dialog about to open (a due date of nullptr is left as shown)
// and closes it with the button.
void AnswerInterest(const char* due, const char* postmark, const char* button) {
    // The handler captures by value because it runs after AnswerInterest has returned; the
    // pointers it copies are string literals, which outlive it.
    OnNextModal([=](QWidget* dialog) {
        if (due != nullptr)
            TypeDate(dialog, "eDueDate", due);
        TypeDate(dialog, "ePostMark", postmark);
        ClickButton(dialog, button);
    });
}

// A page's due date and a postmark typed in the dialog give the months of interest, unless months
// are typed over them.
struct InterestCase {
    const char* Name;
    const char* Button;
    const char* DueControl;
    const char* DueTyped;  // typed on the page before the click
    const char* DueShown;  // what the dialog starts from
    const char* DueChosen; // typed in the dialog, or nullptr
    const char* Postmark;  // typed in the dialog
    const char* Months;    // typed over the months shown, or nullptr
    int ExpectedMonths;
};

class InterestButton : public WindowTest, public ::testing::WithParamInterface<InterestCase> {};

// Traced by the cases: due 4/15/2010 and postmark 7/31/2010 give 3 months; postmark 5/14/2010
// gives 0; due 1/31/2010, chosen in the dialog, and postmark 3/1/2010 give 1; 5 typed over the
// months shown gives 5. The due date then reaches both pages' controls, whichever button opened
// the dialog.
TEST_P(InterestButton, OkTakesTheDatesAndMonths) {
    const InterestCase& c = GetParam();
    Show();
    Type(c.DueControl, c.DueTyped);
    QString dueShown;
    OnNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Interest Calculation");
        dueShown = Child<ui::DateEdit>(dialog, "eDueDate")->text();
        if (c.DueChosen != nullptr)
            TypeDate(dialog, "eDueDate", c.DueChosen);
        TypeDate(dialog, "ePostMark", c.Postmark);
        if (c.Months != nullptr) {
            auto* months = Child<QSpinBox>(dialog, "eMonths");
            months->setFocus();
            months->selectAll();
            QTest::keyClicks(months, c.Months);
        }
        ClickButton(dialog, "btnOK");
    });
    Click(c.Button);
    EXPECT_EQ(dueShown, c.DueShown);
    const std::string due = c.DueChosen != nullptr ? c.DueChosen : c.DueTyped;
    EXPECT_EQ(Text(c.DueControl), due);
    EXPECT_EQ(Text("e200DueDate"), due);
    EXPECT_EQ(Text("eMMDueDate"), due);
    EXPECT_EQ(Text("e200PostMark"), c.Postmark);
    EXPECT_EQ(Rec().Get(fld::InterestMonths), c.ExpectedMonths);
    // "M/d/yyyy" takes one or two digits for month and day, so "7/31/2010" parses.
    const QDate postmark = QDate::fromString(c.Postmark, "M/d/yyyy");
    EXPECT_EQ(Rec().Get(fld::PostmarkDate), EncodeDate(postmark.year(), postmark.month(), postmark.day()));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, InterestButton,
    ::testing::Values(InterestCase{"Form200", "btne200Line14", "e200DueDate", "4/15/2010", "4/15/2010",
                                   nullptr, "7/31/2010", nullptr, 3},
                      InterestCase{"MinMax", "bMMLine3", "eMMDueDate", "4/15/2010", "4/15/2010", nullptr,
                                   "5/14/2010", nullptr, 0},
                      InterestCase{"DueDateChangedInTheDialog", "btne200Line14", "e200DueDate", "4/15/2010",
                                   "4/15/2010", "1/31/2010", "3/1/2010", nullptr, 1},
                      InterestCase{"MonthsSetByHand", "bMMLine3", "eMMDueDate", "4/15/2010", "4/15/2010",
                                   nullptr, "7/31/2010", "5", 5}),
    NameOf<InterestCase>);

// 1,250.00 × 3 × 1.25 % = 46.875, stored as 46.88.
TEST_F(WindowTest, InterestReachesLine14) {
    Show();
    // A capital of $1,000,000 in Oklahoma: a tax of $1,250.00; three months at 1.25 % a month.
    Type("eBs1b", "1000000");
    Key(Qt::Key_Tab);
    AnswerInterest("4/15/2010", "7/31/2010", "btnOK");
    Click("btne200Line14");
    EXPECT_EQ(Field("F200Line12"), "1250");
    EXPECT_EQ(Field("F200Line14"), "46.88");
    EXPECT_EQ(Text("e200Line14"), "46 .8  8");
}

// The penalty follows the line 12 of the previous computation; the second cycle after the dialog
// brings it to the tax the new due date gives.
TEST_F(WindowTest, TheInterestDialogRunsTheCycleTwice) {
    Show();
    // $100,000 gives $125.00 with no due date, and nothing after the exemption of 2008.
    Type("eBs1b", "100000");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Field("F200Line12"), "125");
    Click("btne200Line15");
    ASSERT_EQ(Field("F200Line15"), "12.5");
    AnswerInterest("4/15/2010", "4/15/2010", "btnOK");
    Click("btne200Line14");
    EXPECT_EQ(Field("F200Line12"), "0");
    EXPECT_EQ(Field("F200Line15"), "0");
    EXPECT_EQ(Text("btne200Line15"), "Calculate");
}

// A first OK sets the state, with the due date typed on the page and left as shown in the dialog:
// 4/15/2010 to 7/31/2010 gives 3 months. The whole record is then copied, so the cancelled answer
// is checked against every field at once.
TEST_F(WindowTest, CancellingTheInterestDialogChangesNothing) {
    Show();
    Type("e200DueDate", "4/15/2010");
    Key(Qt::Key_Tab);
    AnswerInterest(nullptr, "7/31/2010", "btnOK");
    Click("btne200Line14");
    ASSERT_EQ(Rec().Get(fld::InterestMonths), 3);
    const ReturnRecord before = Rec();
    AnswerInterest("1/15/2010", "12/31/2010", "btnCancel");
    Click("btne200Line14");
    EXPECT_EQ(Rec(), before);
    EXPECT_EQ(Text("e200DueDate"), "4/15/2010");
    EXPECT_EQ(Text("e200PostMark"), "7/31/2010");
}

// ---------------------------------------------------------------------------------------------
// Form 200-F months

void Choose(QComboBox* list, const char* item) {
    // The popup is opened and the item made current, and Return picks it as a keyboard user would;
    // the events that follow let the popup close and the choice reach the window.
    list->showPopup();
    list->view()->setCurrentIndex(list->model()->index(list->findText(item), 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The list picked from, the month picked, the other list, and the month the other list must then
// show.
struct MonthsCase {
    const char* Name;
    const char* Chosen; // the list chosen from
    const char* Month;
    const char* Other;
    const char* Follows;
};

class Form200FMonths : public WindowTest, public ::testing::WithParamInterface<MonthsCase> {};

// Begin July gives end June and begin January gives end December; end December gives begin January
// and end March gives begin April. Each pair spans twelve months.
TEST_P(Form200FMonths, TheOtherListFollowsSoThePeriodSpansTwelveMonths) {
    const MonthsCase& c = GetParam();
    Show();
    Enter(c.Chosen);
    Choose(C<QComboBox>(c.Chosen), c.Month);
    Reactivate();
    EXPECT_EQ(Text(c.Chosen), c.Month);
    EXPECT_EQ(Text(c.Other), c.Follows);
    // Moving the focus away enters the lists, so both months are read into the record.
    Enter("rtcName");
    // The list chosen from holds the month picked; the other holds the month that followed.
    EXPECT_EQ(Field("F200FBeginMonth"), std::string(c.Chosen) == "RTCBegin" ? c.Month : c.Follows);
    EXPECT_EQ(Field("F200FEndMonth"), std::string(c.Chosen) == "RTCEnd" ? c.Month : c.Follows);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Form200FMonths,
    ::testing::Values(MonthsCase{"BeginJuly", "RTCBegin", "July", "RTCEnd", "June"},
                      MonthsCase{"BeginJanuary", "RTCBegin", "January", "RTCEnd", "December"},
                      MonthsCase{"EndDecember", "RTCEnd", "December", "RTCBegin", "January"},
                      MonthsCase{"EndMarch", "RTCEnd", "March", "RTCBegin", "April"}),
    NameOf<MonthsCase>);

// ---------------------------------------------------------------------------------------------
// Print Selected

// What each page of a PDF printed on the program's template is.
std::vector<std::string> PageKinds(const std::string& pdf) {
    // Pages are numbered from 1. The first heading found in the chain names the page, so a page
    // that bears several of these words takes the earliest one tested; a page with none is "?".
    const PdfText text = ReadPdfText(pdf);
    std::vector<std::string> kinds;
    for (int p = 1; p <= text.Pages; ++p) {
        const std::string t = text.PageText(p);
        auto has = [&](const char* words) { return t.find(words) != std::string::npos; };
        if (has("Subsidiaries Continued"))
            kinds.emplace_back("Subsidiaries");
        else if (has("Affiliates Continued"))
            kinds.emplace_back("Affiliates");
        else if (has("Current Debt Continued"))
            kinds.emplace_back("CurrentDebt");
        else if (has("MINIMUM/MAXIMUM"))
            kinds.emplace_back("MinMax");
        else if (has("REQUEST TO CHANGE"))
            kinds.emplace_back("200F");
        else if (has("CORPORATE OFFICERS"))
            kinds.emplace_back("SchedA");
        else if (has("SCHEDULES B, C AND D"))
            kinds.emplace_back("SchedBCD");
        else if (has("OKLAHOMA ANNUAL FRANCHISE TAX RETURN"))
            kinds.emplace_back("200");
        else if (has("BALANCE SHEET"))
            kinds.emplace_back("BalSheet");
        else if (has("OKLAHOMA FRANCHISE TAX RETURN"))
            kinds.emplace_back("Schedules");
        else
            kinds.emplace_back("?");
    }
    return kinds;
}

// A return that already has a file name, and check boxes of the selection dialog set to a wanted
// state.
class PrintSelected : public WindowTest {
protected:
    // The example return, saved under a name in the test's folder.
    void OpenSavedExample() {
        Show(ExamplePath("acme.fti"));
        prompts.SaveFiles.push_back(PathOf("acme.fti"));
        Action("FileSaveAs1")->trigger();
        ASSERT_EQ(w->CurrentFileName, PathOf("acme.fti"));
        // The log is emptied so that later checks count only the prompts raised by the test
        // itself.
        prompts.Log.clear();
    }
    QCheckBox* Box(QWidget* dialog, const char* name) { return Child<QCheckBox>(dialog, name); }
    // Clicks only when the box differs from the wanted state, so calling it again changes nothing;
    // the click lands six pixels from the left edge, half way down.
    void SetBox(QWidget* dialog, const char* name, bool checked) {
        if (Box(dialog, name)->isChecked() != checked)
            QTest::mouseClick(Box(dialog, name), Qt::LeftButton, {},
                              QPoint(6, Box(dialog, name)->height() / 2));
    }
};

// The 9 is typed and not entered; by the time the dialog opens the file already holds 9, so the
// return is read and saved before the forms are chosen.
TEST_F(PrintSelected, TheToolbarButtonPrintsTheChosenFormsInTheirOrderAfterSaving) {
    OpenSavedExample();
    ASSERT_FALSE(dm.tblCurrDebt.IsEmpty());
    Type("eBs1a", "9");
    QString caption;
    OnNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->parentWidget(), w.get());
        // The return is saved before the forms are chosen.
        EXPECT_EQ(Load(PathOf("acme.fti"))->Record.Get(fld::Bs1a), Money::FromDollars(9));
        ClickButton(dialog, "btnCheckAll");
        SetBox(dialog, "cbSchedA", false);
        ClickButton(dialog, "btnPrint");
    });
    auto* print = w->findChild<QToolButton*>("btnPrint");
    ASSERT_TRUE(print->isEnabled());
    // The toolbar button is clicked a little left of its centre.
    QTest::mouseClick(print, Qt::LeftButton, {}, QPoint(print->width() / 2 - 6, print->height() / 2));
    EXPECT_EQ(caption, "Print Selection");
    EXPECT_TRUE(prompts.Shown("save").empty()) << "a named return is saved under its name";
    EXPECT_EQ(prompts.Shown("url"), std::vector<std::string>{PathOf("acme.pdf")});
    // Cash of 9 no longer balances the sheet: the forms print all the same, and the status bar says so
    // after where the PDF went.
    EXPECT_EQ(w->statusBar()->currentMessage().toStdString(),
              "Saved " + PathOf("acme.pdf") + ". The printed return has 1 error; see Diagnostics");
    // Form 200, the balance sheet with its schedules, Schedules B-C-D with the continuations of the
    // example's subsidiaries and debts, then the Min/Max return and Form 200-F: Print Selected's order,
    // not Print's, and without the Schedule A left out.
    EXPECT_EQ(PageKinds(PathOf("acme.pdf")),
              (std::vector<std::string>{"200", "BalSheet", "Schedules", "SchedBCD", "Subsidiaries",
                                        "CurrentDebt", "MinMax", "200F"}));
    EXPECT_EQ(Load(PathOf("acme.fti"))->Record.Get(fld::Bs1a), Money::FromDollars(9));
}

// The state's forms print in United States conventions whatever the preparer's settings: Print of
// the example under German settings gives the same pages as under United States ones.
TEST_F(WindowTest, PrintGivesTheSamePagesUnderGermanAndUnitedStatesSettings) {
    // Each run replaces the window so that the new regional settings are read when it is built,
    // and saves into its own folder so the second PDF does not overwrite the first. Each page's
    // text is kept for comparison.
    auto pagesUnder = [&](const RegionalSettings& regional, const std::string& folder) {
        std::filesystem::create_directory(PathOf(folder));
        const std::string file = PathOf(folder) + "/acme.fti";
        services.regional = regional;
        w.reset();
        Show(ExamplePath("acme.fti"));
        prompts.SaveFiles.push_back(file);
        Action("FileSaveAs1")->trigger();
        Action("FilePrint1")->trigger();
        const PdfText text = ReadPdfText(PathOf(folder) + "/acme.pdf");
        std::vector<std::string> pages;
        for (int p = 1; p <= text.Pages; ++p)
            pages.push_back(text.PageText(p));
        return pages;
    };
    const std::vector<std::string> german = pagesUnder(GermanSettings(), "de");
    // The window did read and show in German conventions.
    EXPECT_EQ(Text("e200DueDate").find('.'), 2u) << Text("e200DueDate");
    const std::vector<std::string> unitedStates = pagesUnder(RegionalSettings::UnitedStates(), "us");
    ASSERT_EQ(german.size(), 9u);
    EXPECT_EQ(german, unitedStates);
}

// Cancel prints nothing, yet the boxes unticked before it are already written to the settings; the
// next opening starts from them, and its print leaves out the Min/Max return and Form 200-F.
TEST_F(PrintSelected, TheDialogRemembersItsBoxesThroughACancel) {
    OpenSavedExample();
    OnNextModal([&](QWidget* dialog) {
        SetBox(dialog, "cbMinMax", false);
        SetBox(dialog, "cbRTC", false);
        ClickButton(dialog, "btnCancel");
    });
    Action("FilePrintSelected")->trigger();
    EXPECT_FALSE(std::filesystem::exists(PathOf("acme.pdf")));
    EXPECT_TRUE(prompts.Shown("url").empty());
    EXPECT_EQ(settings.ReadString("PrintMinMax"), "0");
    std::vector<bool> shown;
    OnNextModal([&](QWidget* dialog) {
        for (const char* b : {"cbForm200", "cbBS", "cbSchedBCD", "cbSchedA", "cbMinMax", "cbRTC"})
            shown.push_back(Box(dialog, b)->isChecked());
        ClickButton(dialog, "btnPrint");
    });
    Action("FilePrintSelected")->trigger();
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false, false}));
    const std::vector<std::string> kinds = PageKinds(PathOf("acme.pdf"));
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "MinMax"), 0);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "200F"), 0);
}

// The suffix of the test's name and the answer to Save As: nullopt cancels it, and a path into a
// folder that does not exist makes the save fail.
struct UnsavedCase {
    const char* Name;
    std::optional<std::string> SaveAs; // the Save As dialog's answer
};

class PrintSelectedUnsaved : public WindowTest, public ::testing::WithParamInterface<UnsavedCase> {};

// An untitled return is saved under a name first; a save that does not complete prints nothing and
// writes nothing.
TEST_P(PrintSelectedUnsaved, ASaveThatDoesNotCompletePrintsNothing) {
    Show();
    Type("eBs1a", "5");
    prompts.SaveFiles.push_back(GetParam().SaveAs ? std::optional(PathOf(*GetParam().SaveAs)) : std::nullopt);
    NoModalExpected none;
    Action("FilePrintSelected")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(none.Opened) << "no selection dialog";
    EXPECT_EQ(prompts.Shown("save").size(), 1u);
    EXPECT_TRUE(prompts.Shown("url").empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_EQ(prompts.Shown("error").size(), GetParam().SaveAs ? 1u : 0u);
    EXPECT_TRUE(w->Modified);
}

INSTANTIATE_TEST_SUITE_P(Saves, PrintSelectedUnsaved,
                         ::testing::Values(UnsavedCase{"Cancelled", std::nullopt},
                                           UnsavedCase{"Failed", "no-such-folder/acme.fti"}),
                         NameOf<UnsavedCase>);

// An untitled return offers "Untitled" in Save As; the PDF takes the name of the file the return
// was saved as.
TEST_F(PrintSelected, AnUntitledReturnIsSavedAsAndThenPrinted) {
    Show();
    Type("eBs1a", "5");
    prompts.SaveFiles.push_back(PathOf("new.fti"));
    OnNextModal([](QWidget* dialog) { ClickButton(dialog, "btnPrint"); });
    Action("FilePrintSelected")->trigger();
    EXPECT_EQ(prompts.LastSave->FileName, "Untitled");
    EXPECT_EQ(Load(PathOf("new.fti"))->Record.Get(fld::Bs1a), Money::FromDollars(5));
    EXPECT_EQ(prompts.Shown("url"), std::vector<std::string>{PathOf("new.pdf")});
}

// A PDF that cannot be written is reported, and the earlier PDF of that name is not opened as if it
// were the new one.
TEST_F(PrintSelected, AFailedPdfWriteOpensNoEarlierFile) {
    // The first print leaves an acme.pdf whose size is kept. The limit is taken inside the
    // handler, after the return has been saved, so the file holds 9 while only the PDF is refused,
    // and the earlier PDF keeps its size.
    OpenSavedExample();
    OnNextModal([](QWidget* dialog) { ClickButton(dialog, "btnPrint"); });
    Action("FilePrintSelected")->trigger();
    ASSERT_EQ(prompts.Shown("url").size(), 1u);
    const auto earlier = std::filesystem::file_size(PathOf("acme.pdf"));
    prompts.Log.clear();
    Type("eBs1a", "9");
    OnNextModal([](QWidget* dialog) {
        // The return is saved by now; only the PDF is refused.
        FileSizeLimit limit(1024);
        ClickButton(dialog, "btnPrint");
    });
    Action("FilePrintSelected")->trigger();
    EXPECT_EQ(prompts.Shown("error"),
              std::vector<std::string>{msg::CannotWritePdf(PathOf("acme.pdf"), "File too large")});
    EXPECT_TRUE(prompts.Shown("url").empty());
    EXPECT_EQ(std::filesystem::file_size(PathOf("acme.pdf")), earlier) << "the earlier file stays";
    EXPECT_EQ(Load(PathOf("acme.fti"))->Record.Get(fld::Bs1a), Money::FromDollars(9));
}

// The limit is set at twice the return file's size, which the assertion shows to be below the
// earlier PDF's size, so the return fits and the PDF does not. The block ends the limit before the
// checks.
TEST_F(PrintSelected, PrintAllOpensNoEarlierFileWhenItsPdfFails) {
    OpenSavedExample();
    Action("FilePrint1")->trigger();
    ASSERT_EQ(prompts.Shown("url").size(), 1u);
    prompts.Log.clear();
    {
        // Room for the return file, not for the PDF.
        const auto returnSize = std::filesystem::file_size(PathOf("acme.fti"));
        ASSERT_LT(returnSize * 2, std::filesystem::file_size(PathOf("acme.pdf")));
        FileSizeLimit limit(returnSize * 2);
        Action("FilePrint1")->trigger();
    }
    EXPECT_EQ(prompts.Shown("error"),
              std::vector<std::string>{msg::CannotWritePdf(PathOf("acme.pdf"), "File too large")});
    EXPECT_TRUE(prompts.Shown("url").empty());
}

// After a print the status bar says where the PDF went; when no viewer can be started, a message says
// where the PDF is and offers its folder.
struct NoViewerCase {
    // Starts are used in turn: first for the PDF, then for its folder. In Choices, 0 is Open
    // Folder and 1 is Close. "pdf" and "folder" in Urls are replaced with the real paths before
    // comparison.
    const char* Name;
    std::vector<bool> Starts;                  // whether a program starts for the PDF, then for the folder
    std::deque<std::optional<size_t>> Choices; // the button pressed in the message; nullopt is Escape
    std::vector<std::string> Urls; // what was handed to the desktop, with the PDF's folder as "folder"
    bool FolderFails;
};

class PrintedPdf : public PrintSelected, public ::testing::WithParamInterface<NoViewerCase> {};

// Traced: when the viewer starts, no message is shown. With no viewer and Open Folder pressed, the
// folder is handed over next; when that does not start either, an error names the folder. Close or
// Escape hands over nothing more. The status bar names the PDF in every case.
TEST_P(PrintedPdf, NoViewerSaysWhereThePdfIsAndOffersItsFolder) {
    const NoViewerCase& c = GetParam();
    OpenSavedExample();
    prompts.ViewerStarts.assign(c.Starts.begin(), c.Starts.end());
    prompts.Choices = c.Choices;
    Action("FilePrint1")->trigger();
    const std::string pdf = PathOf("acme.pdf");
    EXPECT_EQ(w->statusBar()->currentMessage().toStdString(), "Saved " + pdf);
    std::vector<std::string> urls;
    for (const std::string& u : c.Urls)
        urls.push_back(u == "pdf" ? pdf : dir.Path().string());
    EXPECT_EQ(prompts.Shown("url"), urls);
    EXPECT_EQ(prompts.Shown("choose"),
              c.Starts.front()
                  ? std::vector<std::string>{}
                  : std::vector<std::string>{"No program could be started to show the PDF. It is "
                                             "saved as\n" +
                                             pdf + " [Open &Folder|&Close]"});
    EXPECT_TRUE(prompts.Shown("question").empty());
    EXPECT_EQ(prompts.Shown("error"), c.FolderFails
                                          ? std::vector<std::string>{ui::NoFolderMessage(dir.Path().string())}
                                          : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Viewers, PrintedPdf,
    ::testing::Values(NoViewerCase{"ViewerStarts", {true}, {}, {"pdf"}, false},
                      NoViewerCase{"NoViewerFolderOpened", {false, true}, {0}, {"pdf", "folder"}, false},
                      NoViewerCase{"NoViewerClosed", {false}, {1}, {"pdf"}, false},
                      NoViewerCase{"NoViewerEscape", {false}, {std::nullopt}, {"pdf"}, false},
                      NoViewerCase{"NoViewerNoFileManager", {false, false}, {0}, {"pdf", "folder"}, true}),
    NameOf<NoViewerCase>);

// Print Selected's dialog hands its PDF over the same way.
TEST_F(PrintSelected, PrintSelectedWithoutAViewerSaysWhereThePdfIs) {
    // No viewer starts, so the same choice is offered as after Print.
    OpenSavedExample();
    prompts.ViewerStarts = {false};
    OnNextModal([](QWidget* dialog) { ClickButton(dialog, "btnPrint"); });
    Action("FilePrintSelected")->trigger();
    EXPECT_EQ(prompts.Shown("choose"),
              std::vector<std::string>{ui::NoViewerMessage(PathOf("acme.pdf")) + " [Open &Folder|&Close]"});
    EXPECT_EQ(w->statusBar()->currentMessage().toStdString(), "Saved " + PathOf("acme.pdf"));
}

// ---------------------------------------------------------------------------------------------
// Help

struct WebPageCase {
    // The suffix of the test's name, the Help action's object name and the full address it must
    // hand to the desktop.
    const char* Name;
    const char* Action;
    std::string Url;
};

class HelpPages : public WindowTest, public ::testing::WithParamInterface<WebPageCase> {};

// Each action hands exactly one address to the desktop and leaves the return unmodified.
TEST_P(HelpPages, OpenTheMakersPageInTheBrowser) {
    Show();
    ASSERT_TRUE(Action(GetParam().Action)->isEnabled());
    Action(GetParam().Action)->trigger();
    EXPECT_EQ(prompts.Shown("url"), std::vector<std::string>{GetParam().Url});
    EXPECT_FALSE(w->Modified);
}

INSTANTIATE_TEST_SUITE_P(Actions, HelpPages,
                         ::testing::Values(WebPageCase{"Support", "actSupport",
                                                       "https://" + app::MakerHost() + "/support.php"},
                                           WebPageCase{"CheckForUpdates", "actCheckForUpdates",
                                                       "https://" + app::MakerHost() +
                                                           "/updatecheck.php?p=ZORVA&v=2010.0.0.4&r=Y"}),
                         NameOf<WebPageCase>);

// Inside the About box, the link button hands the home page's address to the desktop and OK closes
// the box, after which no dialog remains among the window's children.
TEST_F(WindowTest, AboutShowsTheVersionOwnedByTheWindow) {
    Show();
    QString caption, version;
    QWidget* owner = nullptr;
    OnNextModal([&](QWidget* about) {
        caption = about->windowTitle();
        owner = about->parentWidget();
        version = Child<QLabel>(about, "Version")->text();
        QTest::mouseClick(Child<QPushButton>(about, "urlWebSite"), Qt::LeftButton);
        ClickButton(about, "OKButton");
    });
    Action("HelpAbout1")->trigger();
    EXPECT_EQ(caption, "About");
    EXPECT_EQ(owner, w.get());
    EXPECT_EQ(version, "Version : 2010.0.0.4");
    EXPECT_EQ(prompts.Shown("url"), std::vector<std::string>{"https://" + app::MakerHost() + "/"});
    EXPECT_TRUE(w->findChildren<QDialog*>().isEmpty()) << "the about box is destroyed";
}

// ---------------------------------------------------------------------------------------------
// The program

struct StartCase {
    // Whether the splash is skipped, and the least start time in milliseconds that must be
    // reported.
    const char* Name;
    bool SkipSplash;
    double AtLeastMs;
};

class ProgramStart : public ::testing::TestWithParam<StartCase> {};

// The program reports the time from the start of main to its window taking input; the splash keeps
// the window back for at least three whole seconds, unless it is skipped as the benchmark does.
TEST_P(ProgramStart, TheSplashHoldsTheWindowBackAtLeastThreeSeconds) {
    // The built program runs as a child process with the offscreen platform. With
    // QV_EXIT_WHEN_READY set, it writes "ready" and a time in milliseconds to its standard output
    // and exits; QV_SKIP_SPLASH leaves out the splash.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QV_EXIT_WHEN_READY", "1");
    if (GetParam().SkipSplash)
        env.insert("QV_SKIP_SPLASH", "1");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationDirPath() + "/quorvex",
                  QStringList{ExamplePath("acme.fti").c_str()});
    // Waits at most 60,000 ms for the program to end.
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    const QString line = QString::fromUtf8(program.readAllStandardOutput()).trimmed();
    ASSERT_TRUE(line.startsWith("ready ")) << line.toStdString();
    // The second space-separated word of the line is the time in milliseconds.
    const double ms = line.section(' ', 1, 1).toDouble();
    EXPECT_GE(ms, GetParam().AtLeastMs);
    if (GetParam().SkipSplash) {
        EXPECT_LT(ms, 3000);
    }
}

// With the splash the time is at least 3000 ms; skipped, it is at least 0 ms and below 3000 ms.
INSTANTIATE_TEST_SUITE_P(Starts, ProgramStart,
                         ::testing::Values(StartCase{"WithTheSplash", false, 3000},
                                           StartCase{"SplashSkipped", true, 0}),
                         NameOf<StartCase>);

} // namespace
} // namespace qv::test
