// The input controls of the form pages, driven offscreen with Qt Test's input functions.

#include "ButtonEdit.h"
#include "DateEdit.h"
#include "FormStyle.h"
#include "LinkButton.h"
#include "ListBox.h"
#include "MaskEdit.h"
#include "NumericEdit.h"
#include "ToggleButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace qv;
using namespace qv::ui;

namespace {

// Day-first settings with the point as date separator and grouping mark and the comma for
// decimals; the slash in the short date format stands for the separator, so 1 March 2010 shows as
// 01.03.2010.
RegionalSettings German() {
    RegionalSettings r;
    r.ShortDateFormat = "dd/mm/yyyy";
    r.DateSeparator = '.';
    r.ThousandSeparator = '.';
    r.DecimalSeparator = ',';
    return r;
}

// Money counts ten-thousandths of a dollar: Units(50000) is 5.00 and Units(12345700) is 1,234.57,
// which leaves room for up to four typed decimals.
Money Units(int64_t units) {
    return Money::FromUnits(units);
}

// Names each instance of a parameterized test after its case, so a failure report shows a word
// such as Minus instead of a running index.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A failing case is told by its name.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
// The constraint limits this overload to case structs with a name; they share the anonymous
// namespace with it, so GoogleTest finds it by argument-dependent lookup instead of printing the
// struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A shown, active window holding the widget under test and a plain edit after it, so that Tab
// leaves the widget the way a user leaves a field.
class Page {
public:
    // The layout reparents the field to window_, so window_ deletes it with next_; this is why
    // tests create fields with new and never delete them. next_ joins the window after the field
    // and so follows it in the focus chain, which is where Tab goes. Making the window active lets
    // setFocus and hasFocus act as for a window the user is working in.
    explicit Page(QWidget* field) : field_(field) {
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(field);
        next_ = new QLineEdit(&window_);
        next_->setObjectName(QStringLiteral("next"));
        layout->addWidget(next_);
        window_.show();
        QApplication::setActiveWindow(&window_);
        // Tab as the reason gives the field the entry a user's Tab would, such as selecting a line
        // edit's text.
        field->setFocus(Qt::TabFocusReason);
    }
    QWidget& window() { return window_; }
    QLineEdit* next() const { return next_; }
    // Tab out of the field under test.
    void leave() { QTest::keyClick(field_, Qt::Key_Tab); }
    // Select all the field holds and type text over it.
    void typeOver(const QString& text) {
        // Ctrl+A then Delete empties the field first, so none of the old text mixes with the new,
        // and typing "" leaves it truly empty.
        QTest::keyClick(field_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field_, Qt::Key_Delete);
        QTest::keyClicks(field_, text);
    }

private:
    QWidget window_;
    QWidget* field_;
    QLineEdit* next_;
};

// Each format has a section for positive amounts and one after ';' for negatives, shown in
// parentheses; a leading comma turns on grouping, the places after the point set the decimals, and
// spaces between places show in the text, so kSpacedCents shows -750.00 as "(750 .0  0)".
const QString kCents = QStringLiteral(",0.00;(,0.00)");
const QString kWhole = QStringLiteral(",0;(,0)");
const QString kSpacedCents = QStringLiteral(",0 .0  0;(,0 .0  0)");
const QString kRatio = QStringLiteral("0  0  0  0;(0  0  0  0)");
const QString kShares = QStringLiteral(",0.0000;(,0.0000)");

// ---------------------------------------------------------------------------------------------
// Typing into an amount field and leaving it

struct TypedCase {
    std::string name;
    QString format;
    bool german;
    QString typed;
    QString shown;
    // The amount held after leaving; for a refused text it stays 50000, the 5.00 set before
    // typing.
    int64_t units;
    QString reason = {}; // the tooltip of a refused text
};

class TypedAmounts : public testing::TestWithParam<TypedCase> {};

// A text the field can read is shown in its format; one it cannot stays as typed, marked with the
// reason, and the field holds the amount it held before (here 5.00).
TEST_P(TypedAmounts, LeavingShowsTheRoundedAmountOrKeepsTheTextMarked) {
    const TypedCase& c = GetParam();
    auto* edit = new NumericEdit;
    if (c.german)
        edit->setRegional(German());
    edit->setDisplayFormat(c.format);
    // The amount a refused text must leave in place.
    edit->setMoney(Units(50000));
    Page page(edit);
    page.typeOver(c.typed);
    page.leave();
    // Leaving works even for a refused text: the field does not keep the focus.
    EXPECT_TRUE(page.next()->hasFocus());
    EXPECT_EQ(edit->text(), c.shown);
    EXPECT_EQ(edit->money(), Units(c.units));
    // Refused means the typed text stayed and a reason came with it; "EmptiedIsZero" types "" but
    // shows "0.00", so it was accepted.
    EXPECT_EQ(IsRefused(edit), c.shown == c.typed && !c.reason.isEmpty());
    EXPECT_EQ(RefusalOf(edit), c.reason);
}

// Worked cases: "1234.565" rounds its third decimal half away from zero to 1,234.57, that is
// 12345700 units, and "0.005" becomes 0.01, 100 units. With German settings "12.345" is twelve
// thousand three hundred forty-five, since the point groups. "1234,56" is refused because the
// comma would group, yet "56" is no group of three. Five decimals are refused since the units hold
// four.
INSTANTIATE_TEST_SUITE_P(
    Amounts, TypedAmounts,
    testing::Values(TypedCase{"ThirdDecimalRoundsHalfAway", kCents, false, "1234.565", "1,234.57", 12345700},
                    TypedCase{"GroupingTyped", kCents, false, "1,234.5", "1,234.50", 12345000},
                    TypedCase{"Minus", kCents, false, "-75", "(75.00)", -750000},
                    TypedCase{"Parentheses", kCents, false, "(75)", "(75.00)", -750000},
                    TypedCase{"EmptiedIsZero", kCents, false, "", "0.00", 0},
                    TypedCase{"HalfCent", kCents, false, "0.005", "0.01", 100},
                    TypedCase{"WholeField", kWhole, false, "1234", "1,234", 12340000},
                    TypedCase{"DollarAndGrouping", kCents, false, "$62,340.15 ", "62,340.15", 623401500},
                    TypedCase{"GermanSeparators", kCents, true, "1.234,5", "1.234,50", 12345000},
                    TypedCase{"GermanPointIsGrouping", kCents, true, "12.345", "12.345,00", 123450000},
                    TypedCase{"LoneMinusRefused", kCents, false, "-", "-", 50000,
                              "\"-\" is not an amount (such as 1,234.56)"},
                    TypedCase{"SeparatorSlipRefused", kCents, false, "1234,56", "1234,56", 50000,
                              "\"1234,56\" is not an amount: \",\" separates groups of three digits and "
                              "\".\" the decimals"},
                    TypedCase{"GermanSeparatorSlipRefused", kCents, true, "1234.56", "1234.56", 50000,
                              "\"1234.56\" is not an amount: \".\" separates groups of three digits and "
                              "\",\" the decimals"},
                    TypedCase{"FiveDecimalsRefused", kCents, false, "1.23456", "1.23456", 50000,
                              "\"1.23456\" has more than four decimals"}),
    CaseName<TypedCase>);

TEST(NumericEdit, TextIsWhatTheUserTypesUntilTheFieldIsLeft) {
    auto* edit = new NumericEdit;
    Page page(edit);
    page.typeOver("1234.565");
    EXPECT_EQ(edit->text(), "1234.565");
    // Read while still typing: the amount the field is about to show.
    EXPECT_EQ(edit->money(), Units(12345700));
    // Return commits the text as leaving does, giving the rounded display.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "1,234.57");
}

TEST(NumericEdit, FieldHoldingTheFocusIsTinted) {
    auto* edit = new NumericEdit;
    Page page(edit);
    // Page gave the field the focus, so it shows the focused tint from the form style's constants.
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base),
              QColor::fromRgba(kFocusedFieldBackground));
    page.leave();
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), QColor::fromRgba(kFieldBackground));
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Text), NavyColor());
    EXPECT_TRUE(edit->font().bold());
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

struct FilterCase {
    std::string name;
    bool wholeOnly;
    bool german;
    QString typed;
    QString text;
};

class TypingFilters : public testing::TestWithParam<FilterCase> {};

// The filter runs on each key, so the text is exactly what survived it.
TEST_P(TypingFilters, RefusedCharactersNeverReachTheText) {
    const FilterCase& c = GetParam();
    auto* edit = new NumericEdit;
    if (c.german)
        edit->setRegional(German());
    edit->setWholeNumbersOnly(c.wholeOnly);
    // clear() drops the starting "0.00" so the typed keys make up the whole text; keyClicks does
    // not select first.
    edit->clear();
    Page page(edit);
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->text(), c.text);
}

// Typing keeps to the characters a number may hold. Both separators are taken whatever the
// settings, so that a slip shows (and is refused) instead of vanishing.
INSTANTIATE_TEST_SUITE_P(
    Amounts, TypingFilters,
    testing::Values(FilterCase{"WholeOnlyRefusesDecimal", true, false, "12.5", "125"},
                    FilterCase{"WholeOnlyGermanRefusesComma", true, true, "12,5", "125"},
                    FilterCase{"WholeOnlyAcceptsGrouping", true, false, "1,234", "1,234"},
                    FilterCase{"BothSeparatorsTaken", false, false, "1234,56", "1234,56"},
                    FilterCase{"LettersRefused", false, false, "1a2b", "12"},
                    FilterCase{"SignsParenthesesAndDollar", false, false, "-($12)", "-($12)"},
                    FilterCase{"PercentOnlyInAPercentage", false, false, "51%", "51"}),
    CaseName<FilterCase>);

TEST(NumericEdit, APastedTextArrivesWholeAndIsJudgedWhenLeft) {
    auto* edit = new NumericEdit;
    Page page(edit);
    // The trailing newline and grouping comma arrive because a paste is not filtered key by key;
    // leaving then reads and formats the text.
    QApplication::clipboard()->setText(QStringLiteral("62,340.15\n"));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    page.leave();
    EXPECT_EQ(edit->text(), "62,340.15");
    EXPECT_EQ(edit->money(), Units(623401500));

    // Entering by Tab selects the text, so the paste below replaces it without Ctrl+A.
    edit->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("sixty"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    page.leave();
    // Letters a typist could not enter arrive by paste, and leaving marks them refused while the
    // amount stays 62,340.15.
    EXPECT_EQ(edit->text(), "sixty");
    EXPECT_TRUE(IsRefused(edit));
    EXPECT_EQ(edit->money(), Units(623401500));
}

// Clicking into 0.00 and typing 150000 gives 150,000.00: the click that enters a field selects its
// text, as Tab does; a second click places the cursor.
TEST(NumericEdit, AClickIntoTheFieldSelectsItAndASecondPlacesTheCursor) {
    auto* edit = new NumericEdit;
    Page page(edit);
    // Focus is moved away first, so the click below is one that enters the field.
    page.next()->setFocus(Qt::TabFocusReason);
    // A point near the right edge, where the right-aligned text ends.
    const QPoint inside(edit->width() - 6, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    ASSERT_TRUE(edit->hasFocus());
    // A new field shows 0.00, and the entering click selects all of it, so typing replaces it.
    EXPECT_EQ(edit->selectedText(), "0.00");
    QTest::keyClicks(edit, "150000");
    page.leave();
    EXPECT_EQ(edit->text(), "150,000.00");

    // The field was left, so this click enters it again and selects everything.
    QTest::mouseClick(edit, Qt::LeftButton, {}, inside);
    EXPECT_EQ(edit->selectedText(), "150,000.00");
    // A click into the field that already has focus only places the cursor, here after the last
    // character.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 2, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), static_cast<int>(edit->text().size()));
}

TEST(NumericEdit, APercentageTakesItsSign) {
    auto* edit = new NumericEdit;
    // The percentage kind admits '%', which the filter drops elsewhere; the sign is not kept in
    // the text.
    edit->setKind(codec::Kind::Percentage);
    edit->setDisplayFormat(kShares);
    Page page(edit);
    page.typeOver("51.5%");
    page.leave();
    EXPECT_EQ(edit->text(), "51.5000");
    EXPECT_DOUBLE_EQ(edit->value(), 51.5);
}

TEST(NumericEdit, KeypadDecimalKeyTypesTheLocaleSeparator) {
    auto* edit = new NumericEdit;
    edit->setRegional(German());
    edit->clear();
    Page page(edit);
    QTest::keyClicks(edit, "12");
    // Qt's keypad flag marks the numeric keypad's decimal key, which the field turns into the
    // regional decimal separator, here ','.
    QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(edit, "5");
    EXPECT_EQ(edit->text(), "12,5");
}

struct SwitchCase {
    std::string name;
    int64_t units;
    QString halfEven;
    QString keep;
};

class WholeDollarSwitch : public testing::TestWithParam<SwitchCase> {};

// With RoundHalfEven the held amount itself is rounded to whole dollars, halves to the even
// dollar: 2.50 to 2, 3.50 to 4, 1,234.50 to 1,234. A plain switch rounds halves away from zero
// when shown: 2.50 shows 3, -2.50 shows (3).
TEST_P(WholeDollarSwitch, HalvesGoToEvenWhenSwitchedOnAndAwayWhenShown) {
    const SwitchCase& c = GetParam();
    NumericEdit even;
    even.setMoney(Units(c.units));
    even.setDisplayFormat(kWhole, NumericEdit::FormatChange::RoundHalfEven);
    EXPECT_EQ(even.text(), c.halfEven);
    // Whole dollars are multiples of 10000 units.
    EXPECT_EQ(even.money().Units() % 10000, 0);

    NumericEdit shown;
    shown.setMoney(Units(c.units));
    shown.setDisplayFormat(kWhole);
    EXPECT_EQ(shown.text(), c.keep);
}

INSTANTIATE_TEST_SUITE_P(Amounts, WholeDollarSwitch,
                         testing::Values(SwitchCase{"TwoFiftyToTwo", 25000, "2", "3"},
                                         SwitchCase{"ThreeFiftyToFour", 35000, "4", "4"},
                                         SwitchCase{"Grouped1234_50", 12345000, "1,234", "1,235"},
                                         SwitchCase{"Grouped1235_50", 12355000, "1,236", "1,236"},
                                         SwitchCase{"NegativeHalf", -25000, "(2)", "(3)"},
                                         SwitchCase{"AboveHalf", 25100, "3", "3"},
                                         SwitchCase{"BelowHalf", 24900, "2", "2"}),
                         CaseName<SwitchCase>);

TEST(NumericEdit, SwitchingBackToCentsKeepsTheWholeAmount) {
    NumericEdit edit;
    edit.setMoney(Units(12345000));
    edit.setDisplayFormat(kWhole, NumericEdit::FormatChange::RoundHalfEven);
    // The half-even switch dropped the cents, so returning to cents shows 1,234.00; the .50 does
    // not come back.
    edit.setDisplayFormat(kCents);
    EXPECT_EQ(edit.text(), "1,234.00");
    EXPECT_EQ(edit.money(), Units(12340000));
}

TEST(NumericEdit, SetMoneyRoundsHalfAwayToTheDecimalsShown) {
    NumericEdit edit;
    // 12345650 units is 1,234.565; the half rounds away to 1,234.57 and the held amount becomes
    // 12345700, not just the text.
    edit.setMoney(Units(12345650));
    EXPECT_EQ(edit.text(), "1,234.57");
    EXPECT_EQ(edit.money(), Units(12345700));
    edit.setMoney(Units(-12345650));
    EXPECT_EQ(edit.text(), "(1,234.57)");
    edit.setDisplayFormat(kSpacedCents);
    // 7500000 units is 750.00, shown through the spaced format's negative section.
    edit.setMoney(Units(-7500000));
    EXPECT_EQ(edit.text(), "(750 .0  0)");
    EXPECT_EQ(edit.money(), Units(-7500000));
}

struct RoundTripCase {
    std::string name;
    QString format;
    int64_t units;
};

class MoneyRoundTrips : public testing::TestWithParam<RoundTripCase> {};

// An amount already at the format's precision must pass setMoney and money() unchanged.
TEST_P(MoneyRoundTrips, AnAmountOfTheFieldsPrecisionComesBackExactly) {
    const RoundTripCase& c = GetParam();
    NumericEdit edit;
    edit.setDisplayFormat(c.format);
    edit.setMoney(Units(c.units));
    EXPECT_EQ(edit.money(), Units(c.units));
}

// "Largest" is 99,999,999,999,999.00, that is 999999999999990000 units, still inside int64_t;
// "FourDecimals" is one unit, 0.0001.
INSTANTIATE_TEST_SUITE_P(Amounts, MoneyRoundTrips,
                         testing::Values(RoundTripCase{"Cents", kCents, 12345600},
                                         RoundTripCase{"NegativeCents", kCents, -100},
                                         RoundTripCase{"Largest", kCents, 999999999999990000},
                                         RoundTripCase{"Whole", kWhole, -20000},
                                         RoundTripCase{"SpacedCents", kSpacedCents, 98765400},
                                         RoundTripCase{"FourDecimals", kShares, 1}),
                         CaseName<RoundTripCase>);

TEST(NumericEdit, DoubleAndIntegerFields) {
    NumericEdit shares;
    shares.setDisplayFormat(kShares);
    // The double is rounded to the format's four decimals, so 1234.56789 shows 1,234.5679 and
    // value() returns that rounded number.
    shares.setValue(1234.56789);
    EXPECT_EQ(shares.text(), "1,234.5679");
    EXPECT_DOUBLE_EQ(shares.value(), 1234.5679);
    // A double is shown by the decimal it stands for, not by its binary neighbour 2.67499...
    shares.setDisplayFormat(kCents);
    shares.setValue(2.675);
    EXPECT_EQ(shares.text(), "2.68");

    NumericEdit ratio;
    // kRatio has spaced places but no grouping: 1234 shows "1  2  3  4".
    ratio.setDisplayFormat(kRatio);
    ratio.setValue(1234.0);
    EXPECT_EQ(ratio.text(), "1  2  3  4");
    EXPECT_DOUBLE_EQ(ratio.value(), 1234.0);

    auto* year = new NumericEdit;
    // A one-place format without grouping shows a year as plain digits.
    year->setDisplayFormat(QStringLiteral("0"));
    year->setIntValue(2010);
    EXPECT_EQ(year->text(), "2010");
    Page page(year);
    page.typeOver("2011");
    page.leave();
    EXPECT_EQ(year->intValue(), 2011);
}

TEST(NumericEdit, RegionalChangeKeepsTheAmount) {
    NumericEdit edit;
    edit.setMoney(Units(12345000));
    // The held amount stays; only its text follows the new separators.
    edit.setRegional(German());
    EXPECT_EQ(edit.text(), "1.234,50");
    EXPECT_EQ(edit.money(), Units(12345000));
}

TEST(NumericEdit, DisabledFieldShowsItsAmountAndIsSkippedByTab) {
    auto* first = new NumericEdit;
    auto* computed = new NumericEdit;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(computed);
    auto* last = new QLineEdit;
    layout->addWidget(last);
    // Set before disabling, so the field shows an amount that no typing can change.
    computed->setMoney(Units(5000000));
    computed->setEnabled(false);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus(Qt::TabFocusReason);
    // Tab from the first field passes over the disabled one and lands on the line edit.
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(last->hasFocus());
    EXPECT_EQ(computed->text(), "500.00");
    EXPECT_EQ(computed->palette().color(QPalette::Disabled, QPalette::Text), QColor::fromRgba(kPrintInk));
}

// ---------------------------------------------------------------------------------------------
// Masked edits

struct MaskCase {
    std::string name;
    MaskEdit::Mask mask;
    QString typed;
    QString stored;
};

class MaskedEntry : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskedEntry, StoresLiteralsAndBlanksAsSpaces) {
    const MaskCase& c = GetParam();
    auto* edit = new MaskEdit(c.mask);
    Page page(edit);
    // Home puts the cursor at the mask's first place, whatever the focus entry selected.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, c.typed);
    page.leave();
    // storedText keeps the literals and turns each blank place into a space; the "text" property
    // returns the same.
    EXPECT_EQ(edit->storedText(), c.stored);
    EXPECT_EQ(edit->property("text").toString(), c.stored);
}

// Digits fill the places left to right and step over the mask's literals: "731234567" gives
// "73-1234567", "7x3" loses the x and gives "73-" and seven spaces, and an untouched Phone field
// stores its parentheses, space and hyphen with spaces between.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskedEntry,
    testing::Values(MaskCase{"FeinUntouched", MaskEdit::Mask::Fein, "", "  -       "},
                    MaskCase{"FeinFilled", MaskEdit::Mask::Fein, "731234567", "73-1234567"},
                    MaskCase{"FeinPartly", MaskEdit::Mask::Fein, "73", "73-       "},
                    MaskCase{"FeinLettersRefused", MaskEdit::Mask::Fein, "7x3", "73-       "},
                    MaskCase{"SsnUntouched", MaskEdit::Mask::Ssn, "", "   -  -    "},
                    MaskCase{"SsnFilled", MaskEdit::Mask::Ssn, "123456789", "123-45-6789"},
                    MaskCase{"PhoneUntouched", MaskEdit::Mask::Phone, "", "(   )    -    "},
                    MaskCase{"PhoneFilled", MaskEdit::Mask::Phone, "4055551212", "(405) 555-1212"},
                    MaskCase{"PhonePartly", MaskEdit::Mask::Phone, "405", "(405)    -    "}),
    CaseName<MaskCase>);

// A click anywhere in an empty masked field puts the cursor at its first place, so that the digits
// typed land in the mask; in a filled one it selects the whole entry.
TEST(MaskEdit, AClickIntoAnEmptyFieldPutsTheCursorAtItsFirstPlace) {
    auto* edit = new MaskEdit(MaskEdit::Mask::Fein);
    // Wide enough that a click near the right edge lands far past the first place.
    edit->setMinimumWidth(150);
    Page page(edit);
    page.next()->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    // The cursor goes to place 0 although the click was near the right edge.
    EXPECT_EQ(edit->cursorPosition(), 0);
    QTest::keyClicks(edit, "731234567");
    page.leave();
    EXPECT_EQ(edit->storedText(), "73-1234567");
    // Now filled, the same click selects the whole entry.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), "73-1234567");
}

TEST(MaskEdit, StoredTextShowsAgainExactly) {
    MaskEdit edit(MaskEdit::Mask::Fein);
    // The blanks at the first and sixth places come back as spaces, while the display shows the
    // mask's blank character '_'.
    edit.setStoredText(QStringLiteral(" 3-12 4567"));
    EXPECT_EQ(edit.storedText(), " 3-12 4567");
    EXPECT_EQ(edit.displayText(), "_3-12_4567");
    // Setting the "text" property fills the field as setStoredText does.
    edit.setProperty("text", QStringLiteral("73-1234567"));
    EXPECT_EQ(edit.text(), "73-1234567");
    // A null text clears the field to the blank mask.
    edit.setStoredText(QString());
    EXPECT_EQ(edit.storedText(), "  -       ");
    EXPECT_EQ(edit.displayText(), "__-_______");
}

struct QtMaskCase {
    std::string name;
    QString editMask;
    QString qtMask;
    QString empty;
};

class EditMasks : public testing::TestWithParam<QtMaskCase> {};

// editMask has three ';' sections: the mask, whether literals are stored ("1") or dropped ("0"),
// and the blank character. Its '0' is a required digit and '9' an optional one, the reverse of Qt,
// where '9' is required and '0' optional, so "00\\-0000000" becomes "99-9999999". A Qt mask letter
// used as a literal, such as 'A', is escaped, and with "0" the stored blank text holds no hyphen:
// "    ".
TEST_P(EditMasks, TranslateToQtAndStoreBlanksAsSpaces) {
    const QtMaskCase& c = GetParam();
    MaskEdit edit(c.editMask);
    EXPECT_EQ(edit.inputMask(), c.qtMask);
    EXPECT_EQ(edit.storedText(), c.empty);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMasks,
    testing::Values(QtMaskCase{"Fein", MaskEdit::editMaskOf(MaskEdit::Mask::Fein), "00-0000000;_",
                               "  -       "},
                    QtMaskCase{"Phone", MaskEdit::editMaskOf(MaskEdit::Mask::Phone), "(000) 000-0000;_",
                               "(   )    -    "},
                    QtMaskCase{"TableFeinRequiresDigits", "00\\-0000000;1;_", "99-9999999;_", "  -       "},
                    QtMaskCase{"LiteralsNotSaved", "99\\-99;0;_", "00-00;_", "    "},
                    QtMaskCase{"QtSpecialLiteralEscaped", "\\A99;1;*", "\\A00;*", "A  "}),
    CaseName<QtMaskCase>);

// ---------------------------------------------------------------------------------------------
// Date edits

TEST(DateEdit, ShowsTheShortDateAndEmptyForZero) {
    DateEdit edit;
    // Without regional settings the short date is month, day, year.
    edit.setDate(EncodeDate(2010, 12, 31));
    EXPECT_EQ(edit.text(), "12/31/2010");
    EXPECT_EQ(edit.date(), EncodeDate(2010, 12, 31));
    // The fractional part is dropped: date() holds whole days.
    edit.setDate(EncodeDate(2011, 1, 5) + 0.75);
    EXPECT_EQ(edit.date(), EncodeDate(2011, 1, 5));
    // Zero stands for no date and shows as empty.
    edit.setDate(0);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(edit.date(), 0);
    edit.setRegional(German());
    edit.setDate(EncodeDate(2010, 3, 1));
    EXPECT_EQ(edit.text(), "01.03.2010");
}

struct DateCase {
    std::string name;
    bool german;
    QString typed;
    QString shown;
    DateValue date;
};

class TypedDates : public testing::TestWithParam<DateCase> {};

TEST_P(TypedDates, LeavingTakesTheDateOrKeepsTheTextMarkedAndThePreviousDate) {
    const DateCase& c = GetParam();
    auto* edit = new DateEdit;
    if (c.german)
        edit->setRegional(German());
    // The date a refused text must leave in place.
    edit->setDate(EncodeDate(2010, 6, 30));
    Page page(edit);
    page.typeOver(c.typed);
    page.leave();
    EXPECT_EQ(edit->text(), c.shown);
    EXPECT_EQ(edit->date(), c.date);
    // A text counts as refused when it stays as typed and the date is unchanged; "EmptiedIsNoDate"
    // keeps "" but its date becomes 0, so it is taken.
    EXPECT_EQ(IsRefused(edit), c.shown == c.typed && c.date == EncodeDate(2010, 6, 30));
}

// By default dates are read month first, taking zero-padded parts, '-' as separator, a two-digit
// year ("12/31/10" is 2010) and the year-first ISO form, and are shown again unpadded.
// "31/12/2009" fails on month 31 and "1/15" lacks a year; both keep 6/30/2010. German "1.2.2011"
// is 1 February.
INSTANTIATE_TEST_SUITE_P(
    Dates, TypedDates,
    testing::Values(
        DateCase{"FullDate", false, "1/15/2011", "1/15/2011", EncodeDate(2011, 1, 15)},
        DateCase{"LeadingZeros", false, "03/05/2009", "3/5/2009", EncodeDate(2009, 3, 5)},
        DateCase{"TwoDigitYear", false, "12/31/10", "12/31/2010", EncodeDate(2010, 12, 31)},
        DateCase{"OtherSeparator", false, "2-28-2010", "2/28/2010", EncodeDate(2010, 2, 28)},
        DateCase{"Iso", false, "2010-07-01", "7/1/2010", EncodeDate(2010, 7, 1)},
        DateCase{"NoSuchDayStaysMarked", false, "2/30/2010", "2/30/2010", EncodeDate(2010, 6, 30)},
        DateCase{"DayFirstStaysMarked", false, "31/12/2009", "31/12/2009", EncodeDate(2010, 6, 30)},
        DateCase{"NotADateStaysMarked", false, "soon", "soon", EncodeDate(2010, 6, 30)},
        DateCase{"MissingYearStaysMarked", false, "1/15", "1/15", EncodeDate(2010, 6, 30)},
        DateCase{"EmptiedIsNoDate", false, "", "", 0},
        DateCase{"GermanDayFirst", true, "1.2.2011", "01.02.2011", EncodeDate(2011, 2, 1)}),
    CaseName<DateCase>);

TEST(DateEdit, CalendarChoiceSetsTheDateAndClosesUp) {
    auto* edit = new DateEdit;
    edit->setDate(EncodeDate(2010, 6, 30));
    Page page(edit);
    QSignalSpy closeUp(edit, &DateEdit::closeUp);
    // The drop-down button is found by its object name, so renaming it breaks this test.
    auto* button = edit->findChild<QToolButton*>(QStringLiteral("dropDown"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(edit->isCalendarShown());
    EXPECT_EQ(edit->calendar()->selectedDate(), QDate(2010, 6, 30));
    QWidget* days = edit->calendar()->findChild<QAbstractItemView*>();
    ASSERT_NE(days, nullptr);
    // Right moves from 30 June to 1 July in the day grid, and Return chooses it.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(edit->isCalendarShown());
    // closeUp fires once per closing.
    EXPECT_EQ(closeUp.count(), 1);
    EXPECT_EQ(edit->date(), EncodeDate(2010, 7, 1));
    EXPECT_EQ(edit->text(), "7/1/2010");
}

TEST(DateEdit, EscapeClosesUpWithoutChangingTheDate) {
    auto* edit = new DateEdit;
    Page page(edit);
    QSignalSpy closeUp(edit, &DateEdit::closeUp);
    // F4 and Alt+Down both open the calendar from the edit.
    QTest::keyClick(edit, Qt::Key_F4);
    ASSERT_TRUE(edit->isCalendarShown());
    // Escape in the day grid closes without a choice, so there is still no date.
    QTest::keyClick(edit->calendar()->findChild<QAbstractItemView*>(), Qt::Key_Escape);
    EXPECT_FALSE(edit->isCalendarShown());
    EXPECT_EQ(closeUp.count(), 1);
    EXPECT_EQ(edit->date(), 0);
    EXPECT_EQ(edit->text(), "");
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(edit->isCalendarShown());
    // Closing from code emits closeUp too, bringing the count to 2.
    edit->hideCalendar();
    EXPECT_EQ(closeUp.count(), 2);
}

// ---------------------------------------------------------------------------------------------
// Button edits, toggles, lists, links

TEST(ButtonEdit, ButtonIsReachedByMouseAndKeyboard) {
    auto* edit = new ButtonEdit;
    Page page(edit);
    QSignalSpy clicked(edit, &ButtonEdit::buttonClicked);
    auto* button = edit->findChild<QToolButton*>(QStringLiteral("button"));
    ASSERT_NE(button, nullptr);
    // The button lies within the edit's rect, drawn inside the field.
    EXPECT_TRUE(edit->rect().contains(button->geometry()));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    QTest::keyClick(edit, Qt::Key_F4);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    // The click, F4 and Alt+Down each emit buttonClicked once: three in all.
    EXPECT_EQ(clicked.count(), 3);
    // Typing still reaches the text, and focus stays in the edit.
    QTest::keyClicks(edit, "Jan 2010");
    EXPECT_EQ(edit->text(), "Jan 2010");
    EXPECT_TRUE(edit->hasFocus());
    // A field filled only through its dialog still opens it.
    edit->setReadOnly(true);
    QTest::keyClick(edit, Qt::Key_F4);
    EXPECT_EQ(clicked.count(), 4);
}

TEST(ToggleButton, ClickAndSpaceToggle) {
    auto* toggle = new ToggleButton;
    Page page(toggle);
    // The state is read both as a property and through isChecked.
    EXPECT_FALSE(toggle->property("checked").toBool());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_FALSE(toggle->isChecked());
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_TRUE(toggle->property("checked").toBool());
}

TEST(ToggleButton, SizeFollowsTheFont) {
    ToggleButton toggle;
    const QSize one = toggle.sizeHint();
    EXPECT_EQ(one.width(), one.height());
    // At the default font the square's side is between 14 and 20 pixels; doubling the zoom doubles
    // it within a pixel.
    EXPECT_GE(one.width(), 14);
    EXPECT_LE(one.width(), 20);
    SetZoomedFont(&toggle, kFieldPointSize, 2.0);
    EXPECT_NEAR(toggle.sizeHint().width(), 2 * one.width(), 1);
}

class ListBoxTest : public testing::Test {
protected:
    // Items "10", "09", "08" with "09" current; the Page's window owns the list, and the
    // unique_ptr deletes both when the fixture ends.
    void SetUp() override {
        list = new ListBox;
        list->addItems({"10", "09", "08"});
        list->setCurrentIndex(1);
        page = std::make_unique<Page>(list);
    }
    ListBox* list = nullptr;
    std::unique_ptr<Page> page;
};

TEST_F(ListBoxTest, SelectTextTakesOnlyAnEqualItem) {
    EXPECT_FALSE(list->isEditable());
    // Only an exact text selects: "8" and "10 " match nothing.
    EXPECT_TRUE(list->selectText("08"));
    EXPECT_EQ(list->property("currentText").toString(), "08");
    EXPECT_FALSE(list->selectText("8"));
    // A failed selectText clears the choice to index -1 and empty text instead of keeping "08".
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->property("currentText").toString(), "");
    EXPECT_FALSE(list->selectText("10 "));
    EXPECT_TRUE(list->selectText("10"));
    EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(ListBoxTest, TypingCannotAddAnItem) {
    // The list is not editable, so typing cannot add an item or change the current one.
    QTest::keyClicks(list, "7");
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), "09");
}

TEST_F(ListBoxTest, CloseUpComesAfterTheChoice) {
    QString textAtCloseUp;
    int closeUps = 0;
    // Records the current text when closeUp fires, to check that the choice is applied before the
    // signal.
    QObject::connect(list, &ListBox::closeUp, [&] {
        textAtCloseUp = list->currentText();
        ++closeUps;
    });
    list->showPopup();
    QAbstractItemView* items = list->view();
    ASSERT_TRUE(items->isVisible());
    // Down moves from "09" to "08"; Return accepts it.
    QTest::keyClick(items, Qt::Key_Down);
    QTest::keyClick(items, Qt::Key_Return);
    // processEvents lets the popup hide and the signal run before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(closeUps, 1);
    EXPECT_EQ(textAtCloseUp, "08");

    list->showPopup();
    // Escape closes without changing the choice; closeUp still fires.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(closeUps, 2);
    EXPECT_EQ(list->currentText(), "08");
}

TEST(LinkButton, SpaceAndEnterClickAndTabReachesIt) {
    auto* link = new LinkButton(QStringLiteral("Add More"));
    Page page(link);
    page.next()->setFocus(Qt::TabFocusReason);
    // next is the last widget in the chain, so Tab wraps round to the link.
    QTest::keyClick(page.next(), Qt::Key_Tab);
    EXPECT_TRUE(link->hasFocus());
    QSignalSpy clicked(link, &QPushButton::clicked);
    QTest::keyClick(link, Qt::Key_Space);
    QTest::keyClick(link, Qt::Key_Return);
    QTest::mouseClick(link, Qt::LeftButton);
    // Space, Return and a click each emit clicked.
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(link->isVisited());
    link->setVisited();
    EXPECT_TRUE(link->isVisited());
}

TEST(NumericEdit, FrenchAmountsGroupWithNoBreakSpace) {
    RegionalSettings r;
    // As a char, '\xA0' is the no-break space, U+00A0 in the expected text.
    r.ThousandSeparator = '\xA0';
    r.DecimalSeparator = ',';
    NumericEdit edit;
    edit.setRegional(r);
    edit.setMoney(Units(12345000));
    EXPECT_EQ(edit.text(), QStringLiteral("1\u00A0234,50"));
    EXPECT_EQ(edit.money(), Units(12345000));
}

// ---------------------------------------------------------------------------------------------
// Pictures: the controls as they look over a page, at zoom 1 and 2. With QV_WIDGET_PICTURES set to
// a folder, the pictures are also written there to be looked at.

int NavyPixels(const QImage& image) {
    // Counts strongly blue pixels with little red or green, taken as the navy of entered text.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 90 && c.red() < 70 && c.green() < 70)
                ++n;
        }
    return n;
}

// The printed form's black, in which computed values show.
int InkPixels(const QImage& image) {
    // Counts pixels with all three channels below 60, near black.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() < 60 && c.red() < 60 && c.green() < 60)
                ++n;
        }
    return n;
}

QImage Picture(QWidget* widget, const QString& name) {
    // grab renders the widget as shown, with any focus decoration.
    const QImage image = widget->grab().toImage();
    const QByteArray folder = qgetenv("QV_WIDGET_PICTURES");
    // Pictures are written only when QV_WIDGET_PICTURES names a folder, which is created first if
    // missing.
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
    }
    return image;
}

class Pictures : public testing::TestWithParam<double> {};

TEST_P(Pictures, ControlsAreDrawnLegiblyAtEveryZoom) {
    const double zoom = GetParam();
    // arg() of a double gives "1" or "2" here, so names end in "_zoom1" or "_zoom2".
    const QString suffix = QStringLiteral("_zoom%1").arg(zoom);
    QWidget page;
    // White paper behind the controls, so the pixel counts measure the controls' own colours.
    page.setAutoFillBackground(true);
    QPalette paper = page.palette();
    paper.setColor(QPalette::Window, Qt::white);
    page.setPalette(paper);
    auto* layout = new QVBoxLayout(&page);
    // Sizes are given at zoom 1 and scaled with the font, so each picture holds the same control
    // larger.
    auto scaled = [&](QWidget* w, int width, int height) {
        SetZoomedFont(w, kFieldPointSize, zoom);
        w->setFixedSize(qRound(width * zoom), qRound(height * zoom));
        layout->addWidget(w);
        return w;
    };
    auto* amount = new NumericEdit;
    // -123456789012300 units is -12,345,678,901.23, a long negative amount whose text must fit the
    // field.
    amount->setMoney(Units(-123456789012300));
    auto* computed = new NumericEdit;
    computed->setDisplayFormat(kSpacedCents);
    // 98765400 units is 9,876.54, drawn in the spaced format.
    computed->setMoney(Units(98765400));
    computed->setEnabled(false);
    auto* fein = new MaskEdit(MaskEdit::Mask::Fein);
    fein->setStoredText(QStringLiteral("73-12     "));
    auto* date = new DateEdit;
    date->setDate(EncodeDate(2010, 12, 31));
    auto* period = new ButtonEdit;
    period->setText(QStringLiteral("01/01/2010 - 12/31/2010"));
    auto* unchecked = new ToggleButton;
    auto* checked = new ToggleButton;
    checked->setChecked(true);
    auto* list = new ListBox;
    list->addItems({"10", "09"});
    list->setCurrentIndex(1);
    auto* link = new LinkButton(QStringLiteral("(Please attach schedule)"));
    link->setFont(AmountFont());
    scaled(amount, 121, 21);
    scaled(computed, 121, 21);
    scaled(fein, 121, 21);
    scaled(date, 121, 21);
    scaled(period, 200, 21);
    scaled(unchecked, 16, 16);
    scaled(checked, 16, 16);
    scaled(list, 60, 21);
    scaled(link, 180, 18);
    page.adjustSize();
    page.show();
    QApplication::setActiveWindow(&page);
    amount->setFocus();

    Picture(&page, QStringLiteral("page") + suffix);
    // Ink areas grow with the square of the zoom, so the thresholds scale by zoom squared; the
    // check mark's threshold scales by zoom alone.
    EXPECT_GT(NavyPixels(Picture(amount, QStringLiteral("amount") + suffix)), 10 * zoom * zoom);
    EXPECT_GT(InkPixels(Picture(computed, QStringLiteral("computed") + suffix)), 10 * zoom * zoom);
    // The disabled field draws in print ink, with no navy at all.
    EXPECT_EQ(NavyPixels(Picture(computed, QStringLiteral("computed") + suffix)), 0);
    EXPECT_GT(NavyPixels(Picture(checked, QStringLiteral("checked") + suffix)), 10 * zoom);
    EXPECT_EQ(NavyPixels(Picture(unchecked, QStringLiteral("unchecked") + suffix)), 0);
    checked->setFocus(Qt::TabFocusReason);
    Picture(checked, QStringLiteral("checked_focused") + suffix);
    link->setFocus(Qt::TabFocusReason);
    Picture(link, QStringLiteral("link_focused") + suffix);
    list->setFocus(Qt::TabFocusReason);
    Picture(list, QStringLiteral("list_focused") + suffix);
    // The whole amount is visible in a box of the page's size, up to the hundred millions.
    EXPECT_LE(amount->fontMetrics().horizontalAdvance(amount->text()), amount->width() - 4);
    EXPECT_LE(computed->fontMetrics().horizontalAdvance(QStringLiteral("(987,654 .0  0)")),
              computed->width() - 4);
}

// The zoom instances get the readable names One and Two.
INSTANTIATE_TEST_SUITE_P(Zoom, Pictures, testing::Values(1.0, 2.0),
                         [](const testing::TestParamInfo<double>& zoom) {
                             return zoom.param == 1.0 ? std::string("One") : std::string("Two");
                         });

// The offscreen platform tells of every window feature it lacks; those notes are not findings.
QtMessageHandler standardHandler = nullptr;

// Drops the offscreen platform's notes about unsupported features and hands any other message to
// the handler installed before, when there was one.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    // Without a screen, also when CTest lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication, so notes printed while the platform starts are filtered too.
    standardHandler = qInstallMessageHandler(QuietOffscreenNotes);
    // QApplication takes Qt's own options out of argc and argv, so InitGoogleTest sees only the
    // rest.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
