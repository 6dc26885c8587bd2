// The reporting period dialog and the interest dialog, driven from the keyboard.

#include "DateEdit.h"
#include "FormStyle.h"
#include "ScriptedPrompts.h"
#include "UiTestSupport.h"
#include "fPostmark.h"
#include "fRptPeriod.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace qv;
using namespace qv::ui;
using namespace qv::test;

namespace {

// Opens a list, moves to an item and takes it with Enter.
void Choose(QComboBox* list, const char* item) {
    // Focus goes to the list first so the key click and any focus-driven handlers act on this list
    // and not on whichever widget had focus before.
    list->setFocus();
    list->showPopup();
    QAbstractItemView* view = list->view();
    // If the item is not in the list, findText gives -1, the index is invalid, and the assertion
    // below fails; being in a void helper, ASSERT_EQ returns only from this helper, not from the
    // calling test.
    view->setCurrentIndex(list->model()->index(list->findText(item), 0));
    QTest::keyClick(view, Qt::Key_Return);
    // The list's object name is streamed into the failure message, so a failing case says which of
    // the four lists refused the item.
    ASSERT_EQ(list->currentText(), item) << list->objectName().toStdString();
}

// Types a date into a date field, replacing what it shows.
void TypeDate(DateEdit* edit, const char* text) {
    edit->setFocus();
    // Selecting everything first makes the typed keys replace the field's text instead of being
    // inserted at the cursor.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// ---- Reporting period ----

struct PeriodCase {
    // Printed by PrintTo, so gtest names the case by it instead of dumping every field.
    const char* name;
    // Text the period holds before the dialog opens; it is passed to EditReportingPeriod and may
    // be changed by it.
    QString startText;
    std::vector<std::pair<const char*, const char*>> choices; // list, item
    // What the four lists show after the choices: begin month, begin year, end month, end year.
    std::array<QString, 4> shown;
    // Expected return of EditReportingPeriod after OK is clicked.
    bool accepted;
    QString text; // the control's text afterwards
    // Lets gtest print a failing parameter by its name alone.
    friend void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }
};

class ReportingPeriodDialog : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(ReportingPeriodDialog, ChoicesFollowTheRulesAndOkWritesTheText) {
    const PeriodCase& c = GetParam();
    ScriptedPrompts prompts;
    QString text = c.startText;
    std::array<QString, 4> shown;
    // The callback is registered before EditReportingPeriod is called, since the dialog is driven
    // from inside that call; it makes the choices in the listed order, then reads the lists.
    OnNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Reporting Period");
        for (const auto& [list, item] : c.choices)
            Choose(Child<QComboBox>(dialog, list), item);
        int i = 0;
        // Read in the same order as PeriodCase::shown, after all choices, so the comparison sees
        // any list the dialog set by itself.
        for (const char* list : {"rpBegin", "rpBeginYear", "rpEnd", "rpEndYear"})
            shown[size_t(i++)] = Child<QComboBox>(dialog, list)->currentText();
        // OK is clicked in every case, including the refused one; whether it is taken is left to
        // the dialog.
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    const bool accepted = EditReportingPeriod(text, prompts, nullptr);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(text, c.text);
    // An accepted period shows no prompt of any kind; a refused one shows exactly this one error
    // and nothing else.
    if (c.accepted) {
        EXPECT_TRUE(prompts.Log.empty());
    } else {
        EXPECT_EQ(prompts.Shown("error"),
                  std::vector<std::string>{"Beginning Year cannot be larger than Ending year!"});
    }
}

// The cases expect a chosen month to pull the other end to twelve months: begin 07/2009 shows end
// 06/2010, and end 06/2001 shows begin 07/2001. The years stay inside the lists: begin 03/2010
// keeps end year 2010, since no later year is listed. A start text gives only its month, so
// "07/2005 to 06/2006" shows 2009 and 2010. With no month chosen, or month 13, the month lists
// show nothing and the text becomes "/2009 to /2010". Begin year 2010 after end year 2005 is
// refused and the text is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportingPeriodDialog,
    ::testing::Values(PeriodCase{"July2009EndsJune2010",
                                 "",
                                 {{"rpBegin", "07"}, {"rpBeginYear", "2009"}},
                                 {"07", "2009", "06", "2010"},
                                 true,
                                 "07/2009 to 06/2010"},
                      PeriodCase{"JanuaryIsTheCalendarYear",
                                 "",
                                 {{"rpBegin", "01"}},
                                 {"01", "2009", "12", "2009"},
                                 true,
                                 "01/2009 to 12/2009"},
                      PeriodCase{"NewestBeginningYearKeepsTheEndingYear",
                                 "",
                                 {{"rpBegin", "03"}, {"rpBeginYear", "2010"}},
                                 {"03", "2010", "02", "2010"},
                                 true,
                                 "03/2010 to 02/2010"},
                      PeriodCase{"OldestEndingYearBeginsInItself",
                                 "",
                                 {{"rpEnd", "06"}, {"rpEndYear", "2001"}},
                                 {"07", "2001", "06", "2001"},
                                 true,
                                 "07/2001 to 06/2001"},
                      PeriodCase{"DecemberEndBeginsInJanuary",
                                 "",
                                 {{"rpEndYear", "2008"}, {"rpEnd", "12"}},
                                 {"01", "2008", "12", "2008"},
                                 true,
                                 "01/2008 to 12/2008"},
                      PeriodCase{"ReopenedTextKeepsOnlyItsMonth",
                                 "07/2005 to 06/2006",
                                 {},
                                 {"07", "2009", "06", "2010"},
                                 true,
                                 "07/2009 to 06/2010"},
                      PeriodCase{"NoMonthChosen", "", {}, {"", "2009", "", "2010"}, true, "/2009 to /2010"},
                      PeriodCase{"MonthOutsideTheYearSelectsNone",
                                 "13/2009",
                                 {},
                                 {"", "2009", "", "2010"},
                                 true,
                                 "/2009 to /2010"},
                      PeriodCase{"BeginningYearAfterEndingYearIsRefused",
                                 "03/2009 to 02/2010",
                                 {{"rpEnd", "02"}, {"rpEndYear", "2005"}, {"rpBeginYear", "2010"}},
                                 {"03", "2010", "02", "2005"},
                                 false,
                                 "03/2009 to 02/2010"}),
    ParamName<PeriodCase>);

TEST(ReportingPeriodDialog, TheYearListsAreFixedNewestFirst) {
    ScriptedPrompts prompts;
    TfrmRptPeriod dialog("", prompts);
    // Both year lists hold the same ten years, newest first, whatever text the dialog was built
    // with.
    for (QComboBox* list : {dialog.rpBeginYear, dialog.rpEndYear}) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, QStringList({"2010", "2009", "2008", "2007", "2006", "2005", "2004", "2003", "2002",
                                      "2001"}));
    }
    EXPECT_EQ(dialog.rpBegin->count(), 12);
    // With an empty start text no beginning month is selected, which is how the "/2009 to /2010"
    // text in the cases comes about.
    EXPECT_EQ(dialog.rpBegin->currentIndex(), -1);
}

TEST(ReportingPeriodDialog, CancelLeavesTheText) {
    ScriptedPrompts prompts;
    QString text = "07/2009 to 06/2010";
    // A month is changed before Escape, so the test shows that a choice made in the dialog is not
    // written back on cancel.
    OnNextModal([](QWidget* dialog) {
        Choose(Child<QComboBox>(dialog, "rpBegin"), "03");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditReportingPeriod(text, prompts, nullptr));
    EXPECT_EQ(text, "07/2009 to 06/2010");
}

TEST(ReportingPeriodDialog, ATextNotStartingWithANumberIsReportedAndOpensNothing) {
    ScriptedPrompts prompts;
    QString text = "x/2009 to 06/2010";
    bool opened = false;
    // Queued before the call: if a modal dialog did open, its event loop would run this timer and
    // the lambda would close it, so the test records the dialog instead of hanging.
    QTimer::singleShot(0, qApp, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    EXPECT_FALSE(EditReportingPeriod(text, prompts, nullptr));
    // Runs the timer in case no modal loop ran it, so `opened` is checked only after the lambda
    // has had its chance to fire.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    // The expected message quotes the text up to and including the first slash, "x/", as the part
    // that failed to read as a number; the text itself stays unchanged.
    EXPECT_EQ(prompts.Shown("error"), std::vector<std::string>{"'x/' is not a valid integer value"});
    EXPECT_EQ(text, "x/2009 to 06/2010");
}

// ---- Interest ----

struct MonthsCase {
    const char* name;
    // Due date typed into eDueDate, in M/d/yyyy form as the United States settings use.
    const char* due;
    const char* postmark;
    // Month count expected both in the spin box before OK and in the result after it.
    int months;
    friend void PrintTo(const MonthsCase& c, std::ostream* os) { *os << c.name; }
};

class InterestDialogMonths : public ::testing::TestWithParam<MonthsCase> {};

TEST_P(InterestDialogMonths, FollowTheTypedDatesAndOkTakesThem) {
    const MonthsCase& c = GetParam();
    // Starting values that no case expects, so every field checked afterwards must have come from
    // the dialog.
    InterestDates dates{EncodeDate(2000, 1, 1), EncodeDate(2000, 1, 1), 7};
    int shown = 0;
    OnNextModal([&](QWidget* dialog) {
        TypeDate(Child<DateEdit>(dialog, "eDueDate"), c.due);
        TypeDate(Child<DateEdit>(dialog, "ePostMark"), c.postmark);
        // Read before OK, so this checks that typing the dates alone recomputes the month count.
        shown = Child<QSpinBox>(dialog, "eMonths")->value();
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    EXPECT_TRUE(EditInterest(dates, RegionalSettings::UnitedStates(), nullptr));
    EXPECT_EQ(shown, c.months);
    EXPECT_EQ(dates.Months, c.months);
    // The same strings are parsed here with Qt's M/d/yyyy format to build the encoded dates the
    // dialog should store.
    const QDate due = QDate::fromString(c.due, "M/d/yyyy");
    const QDate postmark = QDate::fromString(c.postmark, "M/d/yyyy");
    EXPECT_EQ(dates.DueDate, EncodeDate(due.year(), due.month(), due.day()));
    EXPECT_EQ(dates.Postmark, EncodeDate(postmark.year(), postmark.month(), postmark.day()));
}

// Whole months are counted from the due day: 4/15 to 5/14 is 0 and to 5/15 is 1. Backwards, 3/20
// is less than a month before 4/15 and counts 0, while 3/10 counts -1. From 1/31, 2/28 is still 0
// and 3/1 is 1. The count stops at the ends: 4/15/2009 to 4/15/2020 is 132 months but shows 100,
// and 1/15/2007 is 27 months early but shows -12.
INSTANTIATE_TEST_SUITE_P(Cases, InterestDialogMonths,
                         ::testing::Values(MonthsCase{"SameMonth", "4/15/2009", "4/30/2009", 0},
                                           MonthsCase{"DayBeforeTheMonthIsFull", "4/15/2009", "5/14/2009", 0},
                                           MonthsCase{"OneFullMonth", "4/15/2009", "5/15/2009", 1},
                                           MonthsCase{"ThreeMonths", "4/15/2009", "7/31/2009", 3},
                                           MonthsCase{"AYear", "4/15/2009", "4/15/2010", 12},
                                           MonthsCase{"EarlyInThePreviousMonth", "4/15/2009", "3/20/2009", 0},
                                           MonthsCase{"AMonthEarly", "4/15/2009", "3/10/2009", -1},
                                           MonthsCase{"ThreeMonthsEarly", "4/15/2009", "1/15/2009", -3},
                                           MonthsCase{"EndOfAShortMonth", "1/31/2009", "2/28/2009", 0},
                                           MonthsCase{"AfterTheShortMonth", "1/31/2009", "3/1/2009", 1},
                                           MonthsCase{"BeyondAHundredMonths", "4/15/2009", "4/15/2020", 100},
                                           MonthsCase{"BeyondAYearEarly", "4/15/2009", "1/15/2007", -12}),
                         ParamName<MonthsCase>);

TEST(InterestDialog, StartsFromTheReturnsDatesAndTheirMonths) {
    // Months is given as 0, yet the dialog shows 3, computed from 4/15/2009 to 7/31/2009; the
    // passed count is not what is shown.
    TfrmPostmark dialog(InterestDates{EncodeDate(2009, 4, 15), EncodeDate(2009, 7, 31), 0},
                        RegionalSettings::UnitedStates());
    EXPECT_EQ(dialog.windowTitle(), "Interest Calculation");
    EXPECT_EQ(dialog.eDueDate->text(), "4/15/2009");
    EXPECT_EQ(dialog.ePostMark->text(), "7/31/2009");
    EXPECT_EQ(dialog.eMonths->value(), 3);
    // A default InterestDates gives a blank due field, and reading the dates back yields 0 for the
    // due date.
    TfrmPostmark empty(InterestDates{}, RegionalSettings::UnitedStates());
    EXPECT_EQ(empty.eDueDate->text().trimmed(), "");
    EXPECT_EQ(empty.Dates().DueDate, 0);
}

TEST(InterestDialog, AHandSetMonthCountIsKept) {
    InterestDates dates{EncodeDate(2009, 4, 15), EncodeDate(2009, 7, 31), 0};
    OnNextModal([](QWidget* dialog) {
        QSpinBox* months = Child<QSpinBox>(dialog, "eMonths");
        months->setFocus();
        months->selectAll();
        // Typed after the dates are in place, so no later date edit recomputes over it; OK keeps 5
        // instead of the 3 the dates give.
        QTest::keyClicks(months, "5");
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    EXPECT_TRUE(EditInterest(dates, RegionalSettings::UnitedStates(), nullptr));
    EXPECT_EQ(dates.Months, 5);
    EXPECT_EQ(dates.Postmark, EncodeDate(2009, 7, 31));
}

// A date that cannot be read keeps the dialog open, marked with the reason, and is never replaced by
// the date it held before.
TEST(InterestDialog, OkIsNotTakenWhileADateCannotBeRead) {
    InterestDates dates{EncodeDate(2009, 4, 15), EncodeDate(2009, 7, 31), 0};
    bool openAfterOk = false;
    QString reason;
    OnNextModal([&](QWidget* dialog) {
        auto* due = Child<DateEdit>(dialog, "eDueDate");
        TypeDate(due, "2/30/2010");
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        // Read right after the first OK; the dialog must still be shown, since the date could not
        // be read.
        openAfterOk = dialog->isVisible();
        reason = RefusalOf(due);
        // Correcting the date lets the second OK close the dialog, which makes EditInterest
        // return.
        TypeDate(due, "3/1/2010");
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    });
    EXPECT_TRUE(EditInterest(dates, RegionalSettings::UnitedStates(), nullptr));
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(reason, "\"2/30/2010\" is not a date (MM/DD/YYYY)");
    // The corrected date is stored, not 4/15/2009, which the field held before the bad text was
    // typed.
    EXPECT_EQ(dates.DueDate, EncodeDate(2010, 3, 1));
}

TEST(InterestDialog, CancelChangesNothing) {
    const InterestDates before{EncodeDate(2009, 4, 15), EncodeDate(2009, 4, 20), 0};
    InterestDates dates = before;
    OnNextModal([](QWidget* dialog) {
        // Both dates are typed, which also recomputes the month count, so Cancel is shown to drop
        // all three values.
        TypeDate(Child<DateEdit>(dialog, "eDueDate"), "1/15/2009");
        TypeDate(Child<DateEdit>(dialog, "ePostMark"), "7/31/2009");
        QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(EditInterest(dates, RegionalSettings::UnitedStates(), nullptr));
    EXPECT_EQ(dates.DueDate, before.DueDate);
    EXPECT_EQ(dates.Postmark, before.Postmark);
    EXPECT_EQ(dates.Months, before.Months);
}

} // namespace
