// The print selection dialog: its boxes, buttons and order, what it remembers and what Print does.

#include "ScriptedPrompts.h"
#include "Settings.h"
#include "UiTestSupport.h"
#include "fPrintSelection.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace qv;
using namespace qv::ui;
using namespace qv::test;

namespace {

// Listed in the same order as kSettings and as FormSelection's fields in the tests below: index i
// names a box and the setting it is stored under.
constexpr const char* kBoxes[] = {"cbForm200", "cbBS",  "cbSchedBCD", "cbSchedA",
                                  "cbMinMax",  "cbRTC", "cbWorksheet"};
constexpr const char* kSettings[] = {"PrintForm200", "PrintBalanceSheet", "PrintSchedBCD", "PrintSchedA",
                                     "PrintMinMax",  "PrintRTC",          "PrintWorksheet"};
// Seven, the size of kBoxes and kSettings alike.
constexpr size_t kBoxCount = std::size(kBoxes);
// As a first use shows them: every form, and no worksheet.
const std::vector<bool> kFirstUse = {true, true, true, true, true, true, false};

struct Fixture {
    MemorySettings settings;
    ScriptedPrompts prompts;
    // Every selection the dialog handed to the print run, in order; an empty list means nothing
    // was run.
    std::vector<FormSelection> runs;
    // Returned by the print run as the path it wrote; std::nullopt stands for a run that wrote no
    // PDF.
    std::optional<std::string> written = "/returns/acme.pdf";
    // Shape of the application's override cursor seen from inside the run; it stays an arrow if no
    // override was set.
    Qt::CursorShape cursorDuringRun = Qt::ArrowCursor;
    std::unique_ptr<TfrmPrintSelection> dialog;

    // Builds a new dialog each time, dropping any earlier one, so a second Open reads its boxes
    // back from the settings.
    void Open() {
        dialog = std::make_unique<TfrmPrintSelection>(settings, prompts, [this](const FormSelection& s) {
            runs.push_back(s);
            if (const QCursor* c = QApplication::overrideCursor())
                cursorDuringRun = c->shape();
            return written;
        });
        dialog->show();
        // Activated so that the focus walk and key clicks in the tests start inside this dialog.
        Activate(dialog.get());
    }
    QCheckBox* Box(const char* name) const { return Child<QCheckBox>(dialog.get(), name); }
    // A click on the box itself (the check box widget may be wider than its box and caption).
    void ClickBox(const char* name) {
        // The click lands 6 pixels from the left edge, at half the widget's height.
        QTest::mouseClick(Box(name), Qt::LeftButton, {}, QPoint(6, Box(name)->height() / 2));
    }
    void ClickButton(const char* name) {
        QTest::mouseClick(Child<QPushButton>(dialog.get(), name), Qt::LeftButton);
    }
    std::vector<std::string> Stored() const {
        std::vector<std::string> out;
        for (const char* s : kSettings)
            out.push_back(settings.ReadString(s).value_or("absent"));
        return out;
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        // Checked states in kBoxes order, comparable directly with kFirstUse.
        for (const char* b : kBoxes)
            out.push_back(Box(b)->isChecked());
        return out;
    }
};

TEST(PrintSelection, CaptionsLayoutAndTabOrder) {
    Fixture f;
    f.Open();
    EXPECT_EQ(f.dialog->windowTitle(), "Print Selection");
    // Fixed size of the dialog as it first opens.
    EXPECT_EQ(f.dialog->size(), QSize(398, 212));
    EXPECT_EQ(Child<QGroupBox>(f.dialog.get(), "gbForms")->title(), "Select forms to print");
    const char* captions[] = {"Form 200",
                              "Balance Sheet",
                              "Schedule BCD",
                              "Schedule A",
                              "Min Max Form",
                              "Request to Change Period (200F)",
                              "Computation worksheet"};
    for (size_t i = 0; i < std::size(kBoxes); ++i)
        EXPECT_EQ(f.Box(kBoxes[i])->text(), captions[i]);
    // Left column from the top, then the right column.
    for (const char* below : {"cbBS", "cbSchedBCD", "cbSchedA"})
        EXPECT_EQ(f.Box(below)->x(), f.Box("cbForm200")->x()) << below;
    EXPECT_LT(f.Box("cbForm200")->y(), f.Box("cbBS")->y());
    EXPECT_LT(f.Box("cbBS")->y(), f.Box("cbSchedBCD")->y());
    EXPECT_LT(f.Box("cbSchedBCD")->y(), f.Box("cbSchedA")->y());
    EXPECT_GT(f.Box("cbMinMax")->x(), f.Box("cbForm200")->x());
    EXPECT_EQ(f.Box("cbMinMax")->y(), f.Box("cbForm200")->y());
    EXPECT_EQ(f.Box("cbRTC")->y(), f.Box("cbBS")->y());
    EXPECT_EQ(f.Box("cbWorksheet")->x(), f.Box("cbMinMax")->x());
    EXPECT_EQ(f.Box("cbWorksheet")->y(), f.Box("cbSchedBCD")->y());

    const std::pair<const char*, const char*> buttons[] = {{"btnCheckAll", "Check &All"},
                                                           {"btnUncheckAll", "&Uncheck All"},
                                                           {"btnPrint", "&Print"},
                                                           {"btnCancel", "&Cancel"}};
    int x = -1;
    // Each button must lie to the right of the one before, giving the order left to right; the
    // start of -1 lets the first button pass.
    for (const auto& [name, caption] : buttons) {
        QPushButton* b = Child<QPushButton>(f.dialog.get(), name);
        EXPECT_EQ(b->text(), caption);
        EXPECT_GT(b->x(), x) << name;
        x = b->x();
    }
    EXPECT_EQ(Child<QPushButton>(f.dialog.get(), "btnCheckAll")->toolTip(), "Select all forms to print");
    EXPECT_EQ(Child<QPushButton>(f.dialog.get(), "btnUncheckAll")->toolTip(), "Deselect all forms to print");

    // The draft box below the forms, above the buttons.
    EXPECT_EQ(f.Box("cbDraft")->text(), "Mark as draft while errors remain");
    EXPECT_GT(f.Box("cbDraft")->y(), Child<QGroupBox>(f.dialog.get(), "gbForms")->geometry().bottom());
    EXPECT_LT(f.Box("cbDraft")->y(), Child<QPushButton>(f.dialog.get(), "btnPrint")->y());

    std::vector<QString> order;
    // Thirteen stops: the twelve focusable widgets and then the wrap back to the first, with focus
    // starting on cbForm200. Tab reaches Print and Cancel before Check All and Uncheck All, though
    // the latter lie further left.
    for (int i = 0; i < 13; ++i) {
        order.push_back(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (std::vector<QString>{"cbForm200", "cbBS", "cbSchedBCD", "cbSchedA", "cbMinMax", "cbRTC",
                                           "cbWorksheet", "cbDraft", "btnPrint", "btnCancel", "btnCheckAll",
                                           "btnUncheckAll", "cbForm200"}));
}

TEST(PrintSelection, FirstUseChecksEveryFormAndNotTheWorksheet) {
    Fixture f;
    f.Open();
    EXPECT_EQ(f.Shown(), kFirstUse);
    // The draft box is checked on first use too.
    EXPECT_TRUE(f.Box("cbDraft")->isChecked());
}

// The draft box is remembered like the forms, whichever way the dialog closes, and the print run
// finds it in the settings; Check All and Uncheck All leave it alone.
TEST(PrintSelection, TheDraftBoxIsRememberedAndReachesThePrintRun) {
    Fixture f;
    f.Open();
    // The draft box starts checked, so this click unchecks it, and the two buttons after it must
    // not check it again.
    f.ClickBox("cbDraft");
    f.ClickButton("btnUncheckAll");
    f.ClickButton("btnCheckAll");
    EXPECT_FALSE(f.Box("cbDraft")->isChecked());
    f.ClickButton("btnCancel");
    // Cancel still stores the draft box, as "0".
    EXPECT_EQ(f.settings.ReadString("PrintDraft"), "0");

    f.Open();
    EXPECT_FALSE(f.Box("cbDraft")->isChecked());
    std::optional<std::string> markedDuringRun;
    // A dialog with its own print run replaces the one just opened, so the run can read the
    // settings at the moment it is called.
    f.dialog = std::make_unique<TfrmPrintSelection>(f.settings, f.prompts, [&](const FormSelection&) {
        markedDuringRun = f.settings.ReadString("PrintDraft");
        return f.written;
    });
    f.dialog->show();
    Activate(f.dialog.get());
    f.ClickBox("cbDraft");
    f.ClickButton("btnPrint");
    // The run sees "1", so Print stores the draft box before it calls the run.
    EXPECT_EQ(markedDuringRun, "1");
}

struct CloseCase {
    const char* name;
    std::function<void(Fixture&)> close;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

class PrintSelectionClosed : public ::testing::TestWithParam<CloseCase> {};

TEST_P(PrintSelectionClosed, RemembersTheBoxesAsClosed) {
    Fixture f;
    f.Open();
    // Both a mouse click and Space toggle a box; each turns a box that first use checks off.
    f.ClickBox("cbBS");
    f.Box("cbSchedA")->setFocus();
    QTest::keyClick(f.Box("cbSchedA"), Qt::Key_Space);
    GetParam().close(f);
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_TRUE(f.runs.empty());
    // First use with Balance Sheet and Schedule A turned off, stored in kSettings order the same
    // whichever way the dialog closed.
    EXPECT_EQ(f.Stored(), (std::vector<std::string>{"1", "0", "1", "0", "1", "1", "0"}));
    f.Open();
    // A fresh dialog shows what was stored.
    EXPECT_EQ(f.Shown(), (std::vector<bool>{true, false, true, false, true, true, false}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PrintSelectionClosed,
    ::testing::Values(CloseCase{"CancelButton", [](Fixture& f) { f.ClickButton("btnCancel"); }},
                      CloseCase{"Escape",
                                [](Fixture& f) { QTest::keyClick(f.dialog.get(), Qt::Key_Escape); }},
                      CloseCase{"CloseBox", [](Fixture& f) { f.dialog->close(); }}),
    ParamName<CloseCase>);

TEST(PrintSelection, UncheckAllAndPrintSaysNothingToPrintAndRemembers) {
    Fixture f;
    f.Open();
    f.ClickButton("btnUncheckAll");
    EXPECT_EQ(f.Shown(), std::vector<bool>(kBoxCount, false));
    f.ClickButton("btnPrint");
    // The only prompt is the error: no run, no PDF opened, yet the dialog closes and stores every
    // box as "0".
    EXPECT_EQ(f.prompts.Log, std::vector<std::string>{"error: Nothing to print!"});
    EXPECT_TRUE(f.runs.empty());
    EXPECT_FALSE(f.dialog->isVisible());
    EXPECT_EQ(f.Stored(), std::vector<std::string>(kBoxCount, "0"));
    f.Open();
    f.ClickButton("btnCheckAll");
    // Check All turns on every form but not the worksheet.
    EXPECT_EQ(f.Shown(), kFirstUse) << "every form; the worksheet is none";
    f.ClickBox("cbWorksheet");
    f.ClickButton("btnCheckAll");
    EXPECT_TRUE(f.Box("cbWorksheet")->isChecked()) << "a worksheet chosen stays chosen";
    // Uncheck All clears the worksheet along with the forms.
    f.ClickButton("btnUncheckAll");
    EXPECT_EQ(f.Shown(), std::vector<bool>(kBoxCount, false));
}

struct BoxCase {
    const char* name;
    // Index of the box in kBoxes, and so of its setting in kSettings.
    size_t box; // index in kBoxes
    // The FormSelection field the same box fills in the run.
    bool FormSelection::*form;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class PrintSelectionBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PrintSelectionBox, PrintRunsTheFormsCheckedAndOpensThePdf) {
    const BoxCase& c = GetParam();
    Fixture f;
    f.Open();
    f.ClickBox(kBoxes[c.box]);
    f.ClickButton("btnPrint");
    ASSERT_EQ(f.runs.size(), 1u);
    // The click turns the box from what a first use shows.
    FormSelection expected;
    // Flipping one field of a default FormSelection gives the expected run, so each case relies on
    // a default FormSelection carrying the first-use choices.
    expected.*c.form = !(expected.*c.form);
    const FormSelection& run = f.runs[0];
    EXPECT_EQ(std::vector<bool>({run.Form200, run.BalanceSheet, run.SchedBCD, run.SchedA, run.MinMax,
                                 run.Form200F, run.Worksheet}),
              std::vector<bool>({expected.Form200, expected.BalanceSheet, expected.SchedBCD, expected.SchedA,
                                 expected.MinMax, expected.Form200F, expected.Worksheet}));
    // The wait cursor is set while the run is called and taken off once it returns.
    EXPECT_EQ(f.cursorDuringRun, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The path returned by the run is opened, and nothing else is prompted.
    EXPECT_EQ(f.prompts.Log, std::vector<std::string>{"url: /returns/acme.pdf"});
    EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
    std::vector<std::string> stored;
    for (size_t i = 0; i < kBoxCount; ++i)
        stored.push_back(kFirstUse[i] != (i == c.box) ? "1" : "0");
    EXPECT_EQ(f.Stored(), stored);
}

INSTANTIATE_TEST_SUITE_P(Boxes, PrintSelectionBox,
                         ::testing::Values(BoxCase{"Form200", 0, &FormSelection::Form200},
                                           BoxCase{"BalanceSheet", 1, &FormSelection::BalanceSheet},
                                           BoxCase{"ScheduleBCD", 2, &FormSelection::SchedBCD},
                                           BoxCase{"ScheduleA", 3, &FormSelection::SchedA},
                                           BoxCase{"MinMax", 4, &FormSelection::MinMax},
                                           BoxCase{"Form200F", 5, &FormSelection::Form200F},
                                           BoxCase{"Worksheet", 6, &FormSelection::Worksheet}),
                         ParamName<BoxCase>);

TEST(PrintSelection, TheWorksheetAloneIsSomethingToPrint) {
    Fixture f;
    f.Open();
    f.ClickButton("btnUncheckAll");
    f.ClickBox("cbWorksheet");
    // The worksheet alone passes the nothing-to-print check and reaches the run.
    f.ClickButton("btnPrint");
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_TRUE(f.runs[0].Worksheet);
    EXPECT_FALSE(f.runs[0].Form200);
    EXPECT_EQ(f.prompts.Log, std::vector<std::string>{"url: /returns/acme.pdf"});
}

TEST(PrintSelection, APdfNotWrittenIsNotOpened) {
    Fixture f;
    // Set before Open, since the run returns this value as it stands when called.
    f.written = std::nullopt;
    f.Open();
    f.ClickButton("btnPrint");
    EXPECT_EQ(f.runs.size(), 1u);
    // With no path returned, nothing is opened, and the dialog still closes.
    EXPECT_TRUE(f.prompts.Shown("url").empty());
    EXPECT_FALSE(f.dialog->isVisible());
}

TEST(PrintSelection, AStoredNoIsShownUnchecked) {
    Fixture f;
    f.settings.WriteString("PrintMinMax", "0");
    f.settings.WriteString("PrintRTC", "yes"); // not a number: the default
    f.Open();
    // Stored "0" turns Min Max off; Print RTC stays on, as do the other unstored forms, and the
    // worksheet stays off.
    EXPECT_EQ(f.Shown(), (std::vector<bool>{true, true, true, true, false, true, false}));
}

} // namespace
