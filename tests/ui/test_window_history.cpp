// Undo and redo in the window: every kind of change, through the real controls, taken back and done
// again, with the totals following and the step's field shown.

#include "UiTestSupport.h"
#include "WindowFixture.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <functional>

namespace qv::test {
namespace {

using Answer = Notices::Answer;

void ClickButton(QWidget* dialog, const char* name) {
    QTest::mouseClick(Child<QPushButton>(dialog, name), Qt::LeftButton);
}

void TypeInto(QWidget* dialog, const char* name, const QString& text) {
    auto* edit = Child<QLineEdit>(dialog, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

using Answer = Notices::Answer;

class History : public WindowTest {
public:
    // The fixture's input steps, for the change functions of the tables below.
    void TypeInto(const char* name, const QString& text) { Type(name, text); }
    void Press(Qt::Key key) { Key(key); }
    void ClickOn(const char* name) { Click(name); }
    // A control, on its tab made the current one.
    QWidget* Named(const char* name) {
        ShowTabOf(C(name));
        return C(name);
    }
    void BackToTheWindow() { Reactivate(); }

protected:
    std::string UndoText() { return Action("EditUndo")->text().toStdString(); }
    std::string RedoText() { return Action("EditRedo")->text().toStdString(); }
    void Undo() { Action("EditUndo")->trigger(); }
    void Redo() { Action("EditRedo")->trigger(); }
};

struct StepCase {
    const char* Name;
    std::function<void(History&)> Change; // makes the change through the window's controls
    const char* Menu;                     // the Edit menu's item afterwards
    const char* Field;                    // a field the change sets
    const char* After;                    // its value afterwards (nullptr: any other than before)
    const char* Total;                    // a computed field that follows it, or nullptr
    const char* Focus;                    // the control shown after Undo
};

class HistorySteps : public History, public ::testing::WithParamInterface<StepCase> {};

TEST_P(HistorySteps, UndoTakesTheStepBackAndRedoDoesItAgain) {
    const StepCase& c = GetParam();
    // A return as Open leaves it: computed, every control showing the record, no history.
    Show(WriteReturn("start.fti", [](ReturnRecord&) {}));
    ASSERT_FALSE(Action("EditUndo")->isEnabled());
    const std::string before = Field(c.Field);
    const std::string totalBefore = c.Total != nullptr ? Field(c.Total) : std::string();
    c.Change(*this);
    const std::string after = Field(c.Field);
    ASSERT_NE(after, before);
    if (c.After != nullptr) {
        EXPECT_EQ(after, ExpectedText(c.Field, c.After));
    }
    const std::string totalAfter = c.Total != nullptr ? Field(c.Total) : std::string();
    if (c.Total != nullptr) {
        EXPECT_NE(totalAfter, totalBefore) << c.Total;
    }
    EXPECT_EQ(UndoText(), std::string("&Undo ") + c.Menu);
    EXPECT_FALSE(Action("EditRedo")->isEnabled());

    // Taken back after a save: the file keeps what was saved, the return takes the step back.
    const std::string path = w->CurrentFileName;
    Action("FileSave1")->trigger();
    ASSERT_FALSE(w->Modified);
    Undo();
    EXPECT_EQ(Field(c.Field), before);
    if (c.Total != nullptr) {
        EXPECT_EQ(Field(c.Total), totalBefore) << "the totals follow";
    }
    EXPECT_EQ(FieldText(Load(path)->Record, c.Field), after);
    EXPECT_EQ(Focused(), c.Focus);
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(RedoText(), std::string("&Redo ") + c.Menu);

    Redo();
    EXPECT_EQ(Field(c.Field), after);
    if (c.Total != nullptr) {
        EXPECT_EQ(Field(c.Total), totalAfter);
    }
    EXPECT_FALSE(Action("EditRedo")->isEnabled());
    Undo();
    EXPECT_EQ(Field(c.Field), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HistorySteps,
    ::testing::Values(StepCase{"Field",
                               [](History& window) {
                                   window.TypeInto("eBs1a", "1500");
                                   window.Press(Qt::Key_Tab);
                               },
                               "Cash, column A", "Bs1a", "1500", "Bs6a", "eBs1a"},
                      StepCase{"Button", [](History& window) { window.ClickOn("btne200Line13"); },
                               "registered agents fee", "F200Line13", "100", "F200Line18", "btne200Line13"},
                      StepCase{"Toggle", [](History& window) { window.ClickOn("b200Change"); },
                               "change of name or address", "AddressChange", "Y", nullptr, "b200Change"},
                      StepCase{"Dialog",
                               [](History& window) {
                                   OnNextModal([](QWidget* dialog) {
                                       auto* begin = Child<QComboBox>(dialog, "rpBegin");
                                       begin->setFocus();
                                       QTest::keyClick(begin, Qt::Key_Down);
                                       ClickButton(dialog, "btnOK");
                                   });
                                   QTest::mouseClick(
                                       window.Named("e200ReportPeriod")->findChild<QToolButton*>("button"),
                                       Qt::LeftButton);
                                   window.BackToTheWindow();
                               },
                               "reporting period", "ReportPeriod", "01/2009 to 12/2009", nullptr,
                               "e200ReportPeriod"},
                      StepCase{"ListRow",
                               [](History& window) {
                                   OnNextModal([](QWidget* list) {
                                       OnNextModal([](QWidget* edit) {
                                           TypeInto(edit, "eName", "First Bank");
                                           TypeInto(edit, "eDue", "250.25");
                                           ClickButton(edit, "btnOK");
                                       });
                                       QTest::keyClick(Child<QTableView>(list, "grdDB"), Qt::Key_Insert);
                                       ClickButton(list, "btnClose");
                                   });
                                   window.ClickOn("urlCurrDebt");
                                   window.BackToTheWindow();
                               },
                               "changes to current debt beyond the page (Schedule D)", "Bs21", "250.25",
                               "Bs32", "urlCurrDebt"}),
    [](const ::testing::TestParamInfo<StepCase>& p) { return std::string(p.param.Name); });

TEST_F(History, CtrlZInAFieldUndoesItsTypingFirstAndThenTheWindowsSteps) {
    Show(WriteReturn("start.fti", [](ReturnRecord&) {}));
    Type("eBs1a", "1500");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "eBs1b");
    Type("eBs1b", "700");
    // The field's own typing goes first: Ctrl+Z gives back the text it had when it was entered.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text("eBs1b"), "0.00");
    EXPECT_EQ(Field("Bs1a"), "1500");
    // Its text as the return holds it, the next Ctrl+Z takes back the window's last step and shows
    // its field.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Field("Bs1a"), "0");
    EXPECT_EQ(Text("eBs1a"), "0.00");
    EXPECT_EQ(Focused(), "eBs1a");
    // Redo by either key.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Field("Bs1a"), "1500");
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Field("Bs1a"), "1500");
    EXPECT_EQ(Text("eBs6a"), "1,500.00");
}

TEST_F(History, UndoFromTheMenuTakesBackWhatTheFocusedFieldShows) {
    Show(WriteReturn("start.fti", [](ReturnRecord&) {}));
    Type("eBs2a", "40");
    // Typed but not yet entered: the menu's Undo takes in the typing as a step and takes it back,
    // so what the user sees last goes first, and Redo brings it back.
    Undo();
    EXPECT_EQ(Text("eBs2a"), "0.00");
    EXPECT_EQ(Field("Bs2a"), "0");
    EXPECT_EQ(RedoText(), "&Redo Notes and accounts receivable, column A");
    Redo();
    EXPECT_EQ(Field("Bs2a"), "40");
}

TEST_F(History, NewAndOpenStartAFreshHistoryOfAtLeastTwoHundredSteps) {
    Show(WriteReturn("start.fti", [](ReturnRecord&) {}));
    // Moving through fields changes nothing a preparer would take back, although the masked
    // fields store their literals from now on.
    ClickInto("eBs3a");
    ClickInto("aEIN");
    EXPECT_FALSE(Action("EditUndo")->isEnabled());
    for (int i = 1; i <= 210; ++i) {
        Type("eBs3a", QString::number(i));
        Key(Qt::Key_Tab);
    }
    EXPECT_EQ(w->History().Size(), 210u);
    for (int i = 0; i < 200; ++i)
        Undo();
    EXPECT_EQ(Field("Bs3a"), "10");
    EXPECT_TRUE(Action("EditUndo")->isEnabled());

    prompts.Answers.push_back(Answer::No);
    Action("FileNew1")->trigger();
    EXPECT_FALSE(Action("EditUndo")->isEnabled());
    EXPECT_FALSE(Action("EditRedo")->isEnabled());
    EXPECT_EQ(UndoText(), "&Undo");

    Type("eBs3a", "5");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Action("EditUndo")->isEnabled());
    prompts.Answers.push_back(Answer::No);
    OpenFile(ExamplePath("acme.fti"));
    EXPECT_FALSE(Action("EditUndo")->isEnabled());
}

TEST_F(History, AnOpenThatFailsKeepsTheHistoryOfTheReturnStillOpen) {
    Show(WriteReturn("start.fti", [](ReturnRecord&) {}));
    Type("eBs3a", "5");
    Key(Qt::Key_Tab);
    const std::string broken = PathOf("broken.fti");
    std::ofstream(broken) << "not a return";
    prompts.Answers.push_back(Answer::No);
    OpenFile(broken);
    EXPECT_EQ(prompts.Shown("error").size(), 1u);
    EXPECT_EQ(UndoText(), "&Undo Inventories, column A");
}

} // namespace
} // namespace qv::test
