// The program's own message boxes, answered with the keys a preparer presses.

#include "QtPrompts.h"
#include "UiTestSupport.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>

using namespace qv;
using namespace qv::ui;
using namespace qv::test;

namespace {

// Presses a key in the message box that is about to open.
void PressInNextBox(Qt::Key key) {
    OnNextModal([key](QWidget* box) { QTest::keyClick(box, key); });
}

// Closes the next box the way its title-bar close button would, not through one of its own
// buttons.
void CloseNextBox() {
    OnNextModal([](QWidget* box) { box->close(); });
}

// A YesNoCancel warning maps both Escape and a plain close to Cancel, while Return takes the
// default button, which here answers Yes.
TEST(QtPrompts, EscapeAndTheCloseButtonAnswerCancelWhereThereIsOne) {
    QtPrompts prompts;
    PressInNextBox(Qt::Key_Escape);
    EXPECT_EQ(prompts.Warning("Do you want to save your data? ", Notices::Buttons::YesNoCancel),
              Notices::Answer::Cancel);
    CloseNextBox();
    EXPECT_EQ(prompts.Warning("Do you want to save your data? ", Notices::Buttons::YesNoCancel),
              Notices::Answer::Cancel);
    PressInNextBox(Qt::Key_Return);
    EXPECT_EQ(prompts.Warning("Do you want to save your data? ", Notices::Buttons::YesNoCancel),
              Notices::Answer::Yes);
}

// Choose answers the zero-based index of the button pressed, so Return on the default first button
// gives 0 and Alt+D, the mnemonic of "&Discard", gives 1; with no Cancel among its buttons, Escape
// and a plain close give no answer at all.
TEST(QtPrompts, ABoxWithButtonsOfItsOwnAnswersTheirIndexAndEscapeNothing) {
    QtPrompts prompts;
    PressInNextBox(Qt::Key_Return);
    EXPECT_EQ(prompts.Choose("Restore it?", {"&Restore", "&Discard"}), 0u) << "the first is the default";
    OnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_D, Qt::AltModifier); });
    EXPECT_EQ(prompts.Choose("Restore it?", {"&Restore", "&Discard"}), 1u);
    PressInNextBox(Qt::Key_Escape);
    EXPECT_EQ(prompts.Choose("Restore it?", {"&Restore", "&Discard"}), std::nullopt);
    CloseNextBox();
    EXPECT_EQ(prompts.Choose("Restore it?", {"&Restore", "&Discard"}), std::nullopt);
}

} // namespace
