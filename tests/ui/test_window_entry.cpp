// What a preparer types, pastes or clicks on the pages, offscreen: every figure either becomes the
// value meant or stays in its field with the reason, listed in the Diagnostics panel until corrected
// or undone; computed lines look computed and say where their value comes from.

#include "DiagnosticsPanel.h"
#include "FormPageView.h"
#include "FormStyle.h"
#include "NumericEdit.h"
#include "TypedAmounts.h"
#include "WindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

namespace qv::test {
namespace {

class EntryTest : public WindowTest {
protected:
    ui::DiagnosticsPanel* Panel() { return w->Diagnostics(); }
    // The messages of the panel's findings of a code, in order.
    std::vector<std::string> Listed(std::string_view code) {
        std::vector<std::string> messages;
        for (const Finding& f : Panel()->findings())
            if (f.Code == code)
                messages.push_back(f.Message);
        return messages;
    }
    void DoubleClickFinding(std::string_view code) {
        QTreeWidget* list = Panel()->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(2).toStdString() == code) {
                const QRect rect = list->visualItemRect(list->topLevelItem(i));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
                return;
            }
        ADD_FAILURE() << "no finding " << code;
    }
};

// A date the field cannot read stays in it, marked, while the return keeps its date; the panel lists
// it by the field's name on the form, and a double click there goes back to it. Corrected, it goes.
TEST_F(EntryTest, ARefusedDateStaysInItsFieldAndInThePanelUntilCorrected) {
    Show(ExamplePath("acme.fti"));
    const DateValue due = Rec().Get(fld::DueDate);
    Type("e200DueDate", "2/30/2010");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text("e200DueDate"), "2/30/2010");
    EXPECT_TRUE(ui::IsRefused(C("e200DueDate")));
    EXPECT_EQ(C("e200DueDate")->toolTip(), "\"2/30/2010\" is not a date (MM/DD/YYYY)");
    EXPECT_EQ(Rec().Get(fld::DueDate), due);
    EXPECT_EQ(Listed("entry"), std::vector<std::string>{
                                   "Form 200, item C, due date: \"2/30/2010\" is not a date (MM/DD/YYYY)"});
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Panel()->errorCount(), 1u);

    // Another cycle leaves it where it is.
    Type("eBs1a", "185420.17");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text("e200DueDate"), "2/30/2010");
    ASSERT_EQ(Listed("entry").size(), 1u);

    DoubleClickFinding("entry");
    EXPECT_EQ(w->ActiveTab(), ui::PageTab::F200);
    EXPECT_EQ(Focused(), "e200DueDate");

    Type("e200DueDate", "7/15/2010");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Rec().Get(fld::DueDate), EncodeDate(2010, 7, 15));
    EXPECT_FALSE(ui::IsRefused(C("e200DueDate")));
    EXPECT_TRUE(Listed("entry").empty());
    EXPECT_EQ(Text("eMMDueDate"), "7/15/2010");
}

// Undo takes back the refused text first: the field shows the return's value again.
TEST_F(EntryTest, UndoTakesBackARefusedText) {
    Show(ExamplePath("acme.fti"));
    const std::string cash = Text("eBs1a");
    Type("eBs1a", "1234,56");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Text("eBs1a"), "1234,56");
    ASSERT_EQ(Listed("entry").size(), 1u);
    EXPECT_EQ(Action("EditUndo")->text().toStdString(), "&Undo Cash, column A");
    Action("EditUndo")->trigger();
    EXPECT_EQ(Text("eBs1a"), cash);
    EXPECT_FALSE(ui::IsRefused(C("eBs1a")));
    EXPECT_TRUE(Listed("entry").empty());
}

// The same texts give the same values on the pages as in the field codec's own table, the lists and
// fti apply: a few of its rows, typed into a balance-sheet amount.
struct TypedCase {
    const char* name;
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
    QString typed;
    const char* units; // empty: refused
    const char* reason;
};

class TypedOnThePage : public EntryTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedOnThePage, IsTheFigureMeantOrStaysWithTheReason) {
    const TypedCase& c = GetParam();
    Show(ExamplePath("acme.fti"));
    const Money before = Rec().Get(fld::Bs2a);
    Type("eBs2a", c.typed);
    Key(Qt::Key_Tab);
    if (*c.units != '\0') {
        EXPECT_EQ(Rec().Get(fld::Bs2a), *Money::Parse(c.units));
        EXPECT_TRUE(Listed("entry").empty());
    } else {
        EXPECT_EQ(Rec().Get(fld::Bs2a), before);
        EXPECT_EQ(Listed("entry"),
                  std::vector<std::string>{"Balance sheet, line 2, Notes and accounts receivable, "
                                           "column A, total everywhere: \"" +
                                           c.typed.toStdString() + "\" " + c.reason});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedOnThePage,
    ::testing::Values(TypedCase{"Grouped", "12,500", "12500", ""},
                      TypedCase{"DollarAndCents", "$184,250.37", "184250.37", ""},
                      TypedCase{"Parentheses", "(2,500.50)", "-2500.50", ""},
                      TypedCase{
                          "SeparatorSlip", "1234,56", "",
                          "is not an amount: \",\" separates groups of three digits and \".\" the decimals"},
                      TypedCase{"TwoPoints", "1.234.5", "", "is not an amount (such as 1,234.56)"}),
    [](const auto& p) { return std::string(p.param.name); });

// A cell pasted from a spreadsheet ("62,340.15" and a line end) is taken whole.
TEST_F(EntryTest, APastedCellIsTaken) {
    Show(ExamplePath("acme.fti"));
    ClickInto("eBs3a");
    QApplication::clipboard()->setText(QStringLiteral("62,340.15\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Rec().Get(fld::Bs3a), *Money::Parse("62340.15"));
    EXPECT_EQ(Text("eBs3a"), "62,340.15");
}

// The rows every entry point runs (TypedAmounts.h), typed into a balance-sheet amount and pasted
// into it, under United States and German settings: the figure the field codec reads, or the text
// left in its field, marked, with the codec's reason in the panel.
class SharedRowsOnThePage : public EntryTest, public ::testing::WithParamInterface<TypedAmountCase> {
protected:
    Money before;

    void ShowExample() {
        services.regional = GetParam().Settings();
        Show(ExamplePath("acme.fti"));
        before = Rec().Get(fld::Bs2a);
    }
    void ExpectTheRowsOutcome() {
        const TypedAmountCase& c = GetParam();
        if (!c.Refused()) {
            EXPECT_EQ(Rec().Get(fld::Bs2a), *Decimal::Parse(c.Amount())->ToMoney());
            EXPECT_FALSE(ui::IsRefused(C("eBs2a")));
            EXPECT_TRUE(Listed("entry").empty());
            return;
        }
        EXPECT_EQ(Rec().Get(fld::Bs2a), before);
        EXPECT_EQ(Text("eBs2a"), c.row.text);
        EXPECT_TRUE(ui::IsRefused(C("eBs2a")));
        EXPECT_EQ(Listed("entry"), std::vector<std::string>{"Balance sheet, line 2, Notes and accounts "
                                                            "receivable, column A, total everywhere: " +
                                                            c.Refusal()});
    }
};

class SharedRowsTypedOnThePage : public SharedRowsOnThePage {};

TEST_P(SharedRowsTypedOnThePage, AreReadAsTheCodecReadsThem) {
    ShowExample();
    Type("eBs2a", QString::fromUtf8(GetParam().row.text));
    Key(Qt::Key_Tab);
    ExpectTheRowsOutcome();
}

// An amount field takes no key a number cannot hold, such as "%" (pasted, the text arrives whole).
std::vector<TypedAmountCase> TypeableIntoAnAmount() {
    std::vector<TypedAmountCase> cases;
    for (const TypedAmountCase& c : TypeableAmountCases())
        if (std::string_view(c.row.text).find('%') == std::string_view::npos)
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SharedRowsTypedOnThePage,
                         ::testing::ValuesIn(TypeableIntoAnAmount()), TypedAmountName);

class SharedRowsPastedOnThePage : public SharedRowsOnThePage {};

TEST_P(SharedRowsPastedOnThePage, AreReadAsTheCodecReadsThem) {
    ShowExample();
    ClickInto("eBs2a");
    QApplication::clipboard()->setText(QString::fromUtf8(GetParam().row.text));
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Tab);
    ExpectTheRowsOutcome();
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, SharedRowsPastedOnThePage, ::testing::ValuesIn(TypedAmountCases()),
                         TypedAmountName);

// With German settings a point groups thousands: "1234.56" is a slip there, refused, and
// "1.234,56" the figure.
TEST_F(EntryTest, TheSeparatorSlipIsRefusedUnderGermanSettings) {
    services.regional.ThousandSeparator = '.';
    services.regional.DecimalSeparator = ',';
    services.regional.ShortDateFormat = "dd/mm/yyyy";
    services.regional.DateSeparator = '.';
    Show(ExamplePath("acme.fti"));
    const Money before = Rec().Get(fld::Bs2a);
    Type("eBs2a", "1234.56");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Rec().Get(fld::Bs2a), before);
    EXPECT_EQ(Text("eBs2a"), "1234.56");
    ASSERT_EQ(Listed("entry").size(), 1u);
    Type("eBs2a", "1.234,56");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Rec().Get(fld::Bs2a), *Money::Parse("1234.56"));
    EXPECT_EQ(Text("eBs2a"), "1.234,56");
    EXPECT_TRUE(Listed("entry").empty());
}

// Clicking into 0.00 and typing 150000 gives 150,000.00, not 1,500,000.00.
TEST_F(EntryTest, AClickIntoAnAmountSelectsItSoTypingReplacesIt) {
    Show();
    ClickInto("eBs1a");
    QTest::keyClicks(QApplication::focusWidget(), "150000");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Rec().Get(fld::Bs1a), Money::FromDollars(150000));
    EXPECT_EQ(Text("eBs1a"), "150,000.00");
}

// Lines 28a and 28b come from Schedule B: they look computed (the printed form's black, no tint of a
// field to type into), say so in the first line of their tooltip, above how they were made, and Tab
// goes past them to line 29.
TEST_F(EntryTest, ComputedLinesLookComputedAndSayWhereTheirValueComesFrom) {
    Show(ExamplePath("acme.fti"));
    auto* computed = C<ui::NumericEdit>("eBs28a");
    auto* entry = C<ui::NumericEdit>("eBs27");
    EXPECT_TRUE(computed->isReadOnly());
    const QString preferred = QStringLiteral("From Schedule B, issued preferred stock\n");
    EXPECT_TRUE(computed->toolTip().startsWith(preferred)) << computed->toolTip().toStdString();
    EXPECT_TRUE(computed->toolTip().contains("from Schedule B: ")) << computed->toolTip().toStdString();
    EXPECT_TRUE(C("eBs28b")->toolTip().startsWith("From Schedule B, issued common stock\n"));
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(computed->palette().color(group, QPalette::Text), QColor::fromRgba(ui::kPrintInk));
        EXPECT_EQ(entry->palette().color(group, QPalette::Text), ui::NavyColor());
        EXPECT_NE(computed->palette().color(group, QPalette::Base),
                  entry->palette().color(group, QPalette::Base));
    }
    Enter("eBs27");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "eBs29");

    // Hovered, it shows the tooltip.
    QHelpEvent help(QEvent::ToolTip, computed->rect().center(),
                    computed->mapToGlobal(computed->rect().center()));
    QApplication::sendEvent(computed, &help);
    EXPECT_TRUE(QToolTip::text().startsWith(preferred)) << QToolTip::text().toStdString();

    // A disabled control gets no mouse of its own: the page shows its tooltip.
    QWidget* year = C("eMMTaxYear");
    ASSERT_FALSE(year->isEnabled());
    ShowTabOf(year);
    ui::FormPageView* page = w->Page(ui::PageTab::MinMax)->page();
    const QPoint at = year->geometry().center();
    QHelpEvent over(QEvent::ToolTip, at, page->mapToGlobal(at));
    QApplication::sendEvent(page, &over);
    EXPECT_EQ(QToolTip::text(), "From Form 200, item I, the tax year");
}

} // namespace
} // namespace qv::test
