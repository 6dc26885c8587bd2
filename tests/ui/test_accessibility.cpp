// What assistive technology finds in the window and its dialogs, read through Qt's accessibility
// interfaces (the tree the platform bridges hand to screen readers): every control named, no two
// controls of a page or dialog with one name, roles that say what each control is, computed lines
// read-only and saying how they are made; names and descriptions that follow the controls.

#include "Announcer.h"
#include "DiagnosticsPanel.h"
#include "FocusFrame.h"
#include "FormPageView.h"
#include "FormStyle.h"
#include "GenrList.h"
#include "MainWindowParts.h"
#include "ScheduleDialogs.h"
#include "ShellInfo.h"
#include "WindowFixture.h"
#include "fAffiliatesEdit.h"
#include "fCurrDebtEdit.h"
#include "fOptions.h"
#include "fOthCurrAssetsEdit.h"
#include "fOthCurrInvestEdit.h"
#include "fPostmark.h"
#include "fPrintSelection.h"
#include "fRptPeriod.h"
#include "fSubsidiariesEdit.h"
#include "frmAbout.h"

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace qv::test {
namespace {

// The page table, as the tests read it: every control's page, kind and first state.
struct PageRow {
    // Each field holds a macro argument stringized by the preprocessor, so Widget and State carry
    // the token text of PageControls.def, and tests compare them with words such as "Toggle",
    // "Hidden" or "Disabled" rather than with enum values.
    ui::PageTab Tab;
    const char* Control;
    std::string_view Widget;
    std::string_view State;
};
// One row per QV_CONTROL line of PageControls.def; the anchor, offsets, size and name arguments
// are dropped, so adding a control to the def file adds it to every test below that walks kRows
// without touching this file.
constexpr PageRow kRows[] = {
#define QV_CONTROL(tab, control, widget, state, anchor, dx, dy, width, height, name)                         \
    {ui::PageTab::tab, #control, #widget, #state},
#include "PageControls.def"
#undef QV_CONTROL
};

// The role a control of that kind must have.
QAccessible::Role RoleOf(std::string_view widget) {
    // Any kind not matched here, including fields for dates and amounts, is expected to report
    // EditableText, so a new widget kind needs its own branch here or its controls will fail the
    // role test.
    if (widget == "Toggle")
        return QAccessible::CheckBox;
    if (widget == "Radio")
        return QAccessible::RadioButton;
    if (widget == "Button")
        return QAccessible::Button;
    if (widget == "Link")
        return QAccessible::Link;
    if (widget == "List")
        return QAccessible::ComboBox;
    return QAccessible::EditableText;
}

// What a screen reader calls the object. A list (combo box) is named on Linux by its label, its own
// name being its current item; elsewhere by its own name.
QString SpokenName(QAccessibleInterface* a) {
    // Only combo boxes take their name from a label. Any other role returns its own Name, even
    // when it is empty.
    if (a->role() != QAccessible::ComboBox)
        return a->text(QAccessible::Name);
    // The first Label relation with a non-empty name wins; a combo box with no named label yields
    // an empty string, which Count then records as unnamed.
    for (const auto& [label, relation] : a->relations(QAccessible::Label))
        if (!label->text(QAccessible::Name).isEmpty())
            return label->text(QAccessible::Name);
    return {};
}

QAccessibleInterface* Accessible(QObject* o) {
    // A missing interface is a non-fatal failure that names the object, and the null pointer is
    // still returned to the caller.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(a, nullptr) << o->objectName().toStdString();
    return a;
}

// Roles of the objects a user works: each must have a name.
bool Works(QAccessible::Role role) {
    // Only these roles are counted and must be named; labels, static text and groupings fall
    // through to false, so they can be empty or share text freely.
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::SpinBox:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// Every object under root, depth first.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
    // Pre-order: the parent is visited before its children, and a null child from child(i) is
    // skipped rather than walked.
    visit(root);
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i))
            Walk(child, visit);
}

// What a tree of controls tells: how many of the controls a user works have a name, which have none,
// and the names given to more than one control that takes the focus.
struct Census {
    // Controls counts the visible working objects, Named those with a non-blank name, Unnamed
    // holds their object names ("?" when no QObject stands behind the interface) and Repeated
    // holds each name seen on a second focusable object.
    int Controls = 0;
    int Named = 0;
    std::vector<std::string> Unnamed;
    std::vector<std::string> Repeated;
};

Census Count(QWidget* root) {
    Census c;
    // Counts each name among focusable objects only, so a label-like name shared by unfocusable
    // controls is not a repeat.
    std::map<QString, int> uses;
    Walk(Accessible(root), [&](QAccessibleInterface* a) {
        // Invisible objects, such as the controls of tabs not shown, are neither counted nor
        // required to have a name.
        if (!Works(a->role()) || a->state().invisible)
            return;
        ++c.Controls;
        const QString name = SpokenName(a);
        // Trimmed, so a name of only spaces counts as unnamed.
        if (name.trimmed().isEmpty())
            c.Unnamed.push_back(a->object() != nullptr ? a->object()->objectName().toStdString() : "?");
        else
            ++c.Named;
        // Pushed when the count reaches exactly 2, so a name shared by three controls is listed
        // once, not twice.
        if (a->state().focusable && !name.isEmpty() && ++uses[name] == 2)
            c.Repeated.push_back(name.toStdString());
    });
    return c;
}

// The figures of docs/ACCESSIBILITY.md, written where ctest shows them.
void Report(const std::string& what, const Census& c) {
    // The label is padded to 40 characters and both counts right-aligned to 3, so Named 118 and
    // Controls 120 print as "118 of 120" in a column that lines up across pages and dialogs.
    std::printf("[ named    ] %-40s %3d of %3d controls\n", what.c_str(), c.Named, c.Controls);
}

class AccessibilityTest : public WindowTest {
protected:
    // Every test here starts with the window shown and this test's own copy of acme.fti passed as
    // the pending file, so figures and descriptions below come from that return.
    void SetUp() override {
        WindowTest::SetUp();
        Show(ExamplePath("acme.fti"));
    }
    // The accessible interface of the window's child with that object name; a missing child or
    // interface is already reported by C and Accessible.
    QAccessibleInterface* A(const char* name) { return Accessible(C(name)); }
    ui::Announcer* Announcer() { return w->Announcements(); }
};

TEST_F(AccessibilityTest, EveryControlOfEveryPageHasANameNoOtherControlOfItsPageHas) {
    // The loop index serves both as the PageTab value and as the tab index, so the tab order of
    // the window is taken to follow the enum order.
    for (size_t t = 0; t < static_cast<size_t>(ui::PageTab::Count); ++t) {
        const auto tab = static_cast<ui::PageTab>(t);
        const std::string page = w->Tabs()->tabText(static_cast<int>(t)).toStdString();
        SCOPED_TRACE(page);
        // The page is made current first because Count skips invisible objects: on a tab not
        // shown, every control would be invisible and the census would be empty.
        w->Tabs()->setCurrentIndex(static_cast<int>(t));
        // The page's own controls, in the page table, each with a name of its own on the page.
        std::map<QString, std::string> owner;
        for (QWidget* control : w->PageControls(tab)) {
            const QString name = SpokenName(Accessible(control));
            EXPECT_FALSE(name.trimmed().isEmpty()) << control->objectName().toStdString();
            // emplace leaves the map unchanged when the name is already there, and at then points
            // to the earlier control, so the message names both controls that share it.
            const auto [at, fresh] = owner.emplace(name, control->objectName().toStdString());
            EXPECT_TRUE(fresh) << name.toStdString() << ": " << at->second << " and "
                               << control->objectName().toStdString();
        }
        // Whatever else the page holds (the buttons inside the date fields, the hidden labels of the
        // lists) is named too.
        const Census census = Count(w->Page(tab)->page());
        EXPECT_EQ(census.Unnamed, std::vector<std::string>{});
        EXPECT_EQ(census.Repeated, std::vector<std::string>{});
        // The census must find at least all but one of the page's table controls; with 40 controls
        // in the table, 39 found still passes.
        EXPECT_GE(census.Controls, static_cast<int>(w->PageControls(tab).size()) - 1);
        Report("page " + page, census);
    }
}

TEST_F(AccessibilityTest, TheMenusToolbarTabsPanelsAndStatusBarAreNamedToo) {
    // The comparison with last year, the Diagnostics and Explanation panels shown, with something in them.
    prompts.OpenFiles.push_back(ExamplePath("sample-2009.fti"));
    // Compare Prior takes the scripted file pushed above as its answer to the open prompt; the
    // huge Oklahoma cash amount, committed by Tab, adds a finding so the Diagnostics panel is
    // shown with content.
    Action("FileComparePrior")->trigger();
    Type("eBs1b", "999999999");
    Key(Qt::Key_Tab);
    w->ExplainControl(C("eBs6a"), false);
    ASSERT_TRUE(w->Diagnostics()->isVisible());
    ASSERT_TRUE(w->findChild<QWidget*>("tvCompare")->isVisible());
    // (The Explanation panel's links are named after the lines they go to.)
    const Census census = Count(w.get());
    EXPECT_EQ(census.Unnamed, std::vector<std::string>{});
    Report("window with the Bal Sheet tab and the panels", census);
}

TEST_F(AccessibilityTest, EachControlHasTheRoleOfWhatItIs) {
    // Each row's role must match its kind, and rows marked Hidden in the def file must also report
    // the invisible state.
    for (const PageRow& row : kRows) {
        SCOPED_TRACE(row.Control);
        QAccessibleInterface* a = A(row.Control);
        EXPECT_EQ(a->role(), RoleOf(row.Widget));
        if (row.State == "Hidden") {
            EXPECT_TRUE(a->state().invisible);
        }
    }
}

TEST_F(AccessibilityTest, NamesAreTheFormsWords) {
    struct Case {
        const char* Control;
        const char* Name;
    };
    // Exact names, so any wording change in the window's naming must be made here too.
    const Case cases[] = {
        {"eBs1a", "Balance sheet, line 1, Cash, column A, total everywhere"},
        {"eBs32", "Balance sheet, line 32, Total liabilities and stockholders' equity"},
        {"e200Line12", "Form 200, line 12, franchise tax"},
        {"aNamePres", "Schedule A, president, name"},
        {"eDMatDate5", "Schedule D, debt 5, maturity date"},
        // A field several tabs show says the tab; one shown twice on a page says which box.
        {"eBsEIN", "Form 200, item A, taxpayer FEIN, Bal Sheet tab"},
        {"eMMFEIN", "Form 200, item A, taxpayer FEIN, Min Max tab"},
        {"e200FEIN2", "Form 200, item H, taxpayer FEIN, as in item A"},
        {"e200Name2", "Form 200, item K, name of corporation after the change"},
        {"e200TaxYear", "Form 200, item I, tax year, 200 tab"},
        {"eMMLine1", "Minimum/maximum return, line 1, franchise tax"},
        {"RTCBegin", "Form 200-F, month in which the income tax year begins"},
        // Check boxes, option buttons, links and the buttons beside lines say what they do.
        {"b200EstReturn", "Form 200, item G, estimated return"},
        {"bMMForeignCorporation", "Minimum/maximum return, item D, foreign corporation"},
        {"btnOption2", "Form 200, line 9, option 2 (assets only)"},
        {"rtcElect", "Form 200-F, election to change the filing period"},
        {"urlSubsidiaries", "Add more subsidiaries beyond the page, Schedule C"},
        {"urlAttachOthCurrInvest", "Attach the schedule of other investments, balance sheet line 8"},
        {"btne200Line13", "Add the $100 registered agent fee on line 13"},
        {"btne200Line14", "Calculate the interest on line 14 from the due date and the postmark date"},
        {"btne200Line15", "Calculate the penalty on line 15, 10 % of line 12"},
        {"bMMLine5", "Add the $15 reinstatement fee on line 5"},
    };
    // The streamed control name makes a failing case identifiable, since the expected name alone
    // may not show which control it was.
    for (const Case& c : cases)
        EXPECT_EQ(SpokenName(A(c.Control)).toStdString(), c.Name) << c.Control;
    // The buttons inside the date and reporting period fields.
    EXPECT_EQ(SpokenName(Accessible(C("e200DueDate")->findChild<QWidget*>("dropDown"))).toStdString(),
              "Open the calendar for Form 200, item C, due date, 200 tab");
    EXPECT_EQ(SpokenName(Accessible(C("eMMReportPeriod")->findChild<QWidget*>("button"))).toStdString(),
              "Open the Reporting Period dialog for Form 200, item B, reporting period, Min Max tab");
}

TEST_F(AccessibilityTest, AButtonsNameFollowsWhatAPressDoesNow) {
    // The button toggles the fee: the first click adds it, so the name offers removal; the second
    // click removes it and the name offers adding again.
    Click("btne200Line13");
    EXPECT_EQ(SpokenName(A("btne200Line13")).toStdString(),
              "Remove the $100 registered agent fee on line 13");
    Click("btne200Line13");
    EXPECT_EQ(SpokenName(A("btne200Line13")).toStdString(), "Add the $100 registered agent fee on line 13");
    Click("btne200Line15");
    EXPECT_EQ(SpokenName(A("btne200Line15")).toStdString(), "Remove the penalty on line 15, 10 % of line 12");
}

TEST_F(AccessibilityTest, ComputedLinesAreReadOnlyAndSayHowTheyAreMade) {
    // Only rows marked Disabled in the def file are checked: the computed lines.
    for (const PageRow& row : kRows) {
        if (row.State != "Disabled")
            continue;
        SCOPED_TRACE(row.Control);
        QAccessibleInterface* a = A(row.Control);
        // Editable computed lines must be read-only but not disabled, so a screen reader stops on
        // them and reads them instead of passing them by; other roles are only checked for the
        // Read-only ending.
        if (a->role() == QAccessible::EditableText) {
            EXPECT_TRUE(a->state().readOnly);
            EXPECT_FALSE(a->state().disabled) << "a read-only line is read, not passed by";
        }
        // Every computed control's description ends with "Read-only", whatever comes before it.
        EXPECT_TRUE(a->text(QAccessible::Description).endsWith("Read-only"))
            << a->text(QAccessible::Description).toStdString();
    }
    // Where each value comes from and how it was made, after its name: the source, then the
    // explanation of the last computation with its figures.
    struct Case {
        const char* Control;
        const char* Description;
    };
    // startsWith, because after the rule each description goes on with figures taken from
    // acme.fti, which would make an exact match depend on the example's data.
    const Case cases[] = {
        {"eBs6a", "Total of lines 1 to 5, column A. Lines 1 to 5 added: 185,420.17 + "},
        {"e200Line12", "$1.25 for each $1,000 of line 4 or line 11, with the minimum, the exemption and the "
                       "$20,000 maximum. $1.25 for each $1,000 of line 11, to cents; "},
        {"e200Line13", "Set by the button beside it: the $100 registered agent fee. Read-only"},
        {"eMMLine4", "Set by the button beside it: 10% of line 1. Read-only"},
        {"e200FEIN2", "From item A, the FEIN. Read-only"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(A(c.Control)->text(QAccessible::Description).startsWith(c.Description))
            << c.Control << ": " << A(c.Control)->text(QAccessible::Description).toStdString();
}

TEST_F(AccessibilityTest, DescriptionsSayWhatToTypeAndFollowTheFigures) {
    struct Case {
        const char* Control;
        const char* Description;
    };
    const Case cases[] = {
        {"eBs1a", "Amount"},
        {"aNamePres", "Text of up to 45 characters"},
        {"eBsEIN", "Employer identification number, nine digits"},
        {"e200DueDate", "Date; F4 opens a calendar"},
        {"e200ReportPeriod", "Text of up to 18 characters; F4 opens the Reporting Period dialog"},
        {"b200Change", "A box of the form; Space marks or clears it"},
        {"urlCurrDebt", "Space opens the list"},
        {"eMMLine1", "List; the arrow keys choose, Alt+Down opens it. Chosen from the list: 0.00, the $10.00 "
                     "minimum or the $20,000.00 maximum"},
    };
    // These descriptions have nothing taken from the return, so they must match exactly.
    for (const Case& c : cases)
        EXPECT_EQ(A(c.Control)->text(QAccessible::Description).toStdString(), c.Description) << c.Control;

    // Cash changes, and the description of the total says the new figures.
    const QString before = A("eBs6a")->text(QAccessible::Description);
    Type("eBs1a", "1000");
    Key(Qt::Key_Tab);
    const QString after = A("eBs6a")->text(QAccessible::Description);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains("1,000.00")) << after.toStdString();
}

// ---- Reading Mode --------------------------------------------------------------------------------

TEST_F(AccessibilityTest, ReadingModeStopsAtTheComputedLinesInTheirPlaceAndTypingModePassesThemBy) {
    Enter("eBs4b");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "urlAttachOthCurrAssets") << "a typist passes the computed lines by";

    // Turning on Reading Mode is stored per user in the settings as the string "1".
    Action("ViewReadingMode")->trigger();
    EXPECT_TRUE(w->ReadingMode());
    EXPECT_EQ(settings.ReadString("ReadingMode"), "1") << "kept per user";
    Enter("eBs4b");
    std::vector<std::string> visited;
    for (int i = 0; i < 5; ++i) {
        Key(Qt::Key_Tab);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"eBs5a", "eBs5b", "urlAttachOthCurrAssets", "eBs6a", "eBs6b"}));
    // Shift+Tab goes back from eBs6b to the computed eBs6a, which stays read-only though it takes
    // the focus.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "eBs6a");
    EXPECT_TRUE(C<QLineEdit>("eBs6a")->isReadOnly()) << "read, not typed into";

    // Toggled off again, the same Tab skips the computed lines once more.
    Action("ViewReadingMode")->trigger();
    EXPECT_FALSE(w->ReadingMode());
    Enter("eBs4b");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "urlAttachOthCurrAssets");
}

TEST_F(AccessibilityTest, AFindingOnATotalGoesToTheTotalInReadingModeAndToTheEntryBeforeItOtherwise) {
    // A finding that points at the total Bs18a: in typing mode the window focuses eBs17b, the
    // entry before it, since the total itself takes no focus; in Reading Mode it focuses the
    // total.
    Finding total;
    total.Fields = {FieldId::Bs18a};
    w->GoToFinding(total);
    EXPECT_EQ(Focused(), "eBs17b");
    Action("ViewReadingMode")->trigger();
    w->GoToFinding(total);
    EXPECT_EQ(Focused(), "eBs18a");
}

TEST_F(AccessibilityTest, ReadingModeReachesEveryComputedLineOfEveryPage) {
    // Reading Mode must be on for the whole loop, since only then do computed lines take the
    // focus.
    Action("ViewReadingMode")->trigger();
    for (size_t t = 0; t < static_cast<size_t>(ui::PageTab::Count); ++t) {
        const auto tab = static_cast<ui::PageTab>(t);
        std::set<std::string> reached;
        QWidget* first = nullptr;
        // The first control of the page, in table order, that takes the focus is where the walk
        // starts.
        for (QWidget* control : w->PageControls(tab))
            if (ui::window::TakesFocus(control)) {
                first = control;
                break;
            }
        ASSERT_NE(first, nullptr);
        // The temporary QByteArray lives until the end of this statement, long enough for Enter to
        // look the name up.
        Enter(first->objectName().toLatin1().constData());
        // One Tab press per table control; the focus is recorded before each press, so the
        // starting control is included and the last one reached is not.
        for (size_t i = 0; i < w->PageControls(tab).size(); ++i) {
            reached.insert(Focused());
            Key(Qt::Key_Tab);
        }
        for (const PageRow& row : kRows) {
            // Every computed line edit of this page must have been reached; computed controls of
            // other kinds are left out.
            if (row.Tab == tab && row.State == "Disabled" && qobject_cast<QLineEdit*>(C(row.Control))) {
                EXPECT_EQ(reached.count(row.Control), 1u) << row.Control;
            }
        }
    }
}

// ---- Announcements -------------------------------------------------------------------------------

TEST_F(AccessibilityTest, AChangeInTheCountOfFindingsIsAnnouncedOnceAfterTheCycle) {
    // The spy records every announcement made from here on; the error count is taken before the
    // change to compare with.
    QSignalSpy said(Announcer(), &ui::Announcer::announced);
    const size_t errors = w->Diagnostics()->errorCount();
    // Cash in Oklahoma above the total everywhere: a warning more.
    Type("eBs1b", "999999999");
    Key(Qt::Key_Tab);
    // Exactly one announcement after the cycle, carrying the same count text the Diagnostics panel
    // builds from its current error and warning counts.
    ASSERT_EQ(said.count(), 1);
    EXPECT_EQ(
        said.takeFirst().at(0).toString(),
        ui::DiagnosticsPanel::CountText(w->Diagnostics()->errorCount(), w->Diagnostics()->warningCount()));
    // The new total of errors and warnings must exceed the earlier error count.
    EXPECT_GT(w->Diagnostics()->errorCount() + w->Diagnostics()->warningCount(), errors);
    // A cycle that finds what the last one found says nothing.
    Key(Qt::Key_Tab);
    EXPECT_EQ(said.count(), 0);
    // The announcer is exposed to assistive technology as a notification whose name is its last
    // announcement.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Announcer())->role(), QAccessible::Notification);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Announcer())->text(QAccessible::Name),
              Announcer()->Last());
}

TEST_F(AccessibilityTest, ARefusedTextIsAnnouncedOnceWithItsReasonAndDescribesItsField) {
    QSignalSpy said(Announcer(), &ui::Announcer::announced);
    // February 30 does not exist, so the date field refuses the text when Tab leaves it.
    Type("e200DueDate", "2/30/2010");
    Key(Qt::Key_Tab);
    ASSERT_EQ(said.count(), 1);
    // The announcement gives the field's name, the refused text and the reason first, then the
    // current count of findings.
    const QString text = said.takeFirst().at(0).toString();
    EXPECT_TRUE(text.startsWith("Not taken: Form 200, item C, due date: \"2/30/2010\" is not a date"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(
        ui::DiagnosticsPanel::CountText(w->Diagnostics()->errorCount(), w->Diagnostics()->warningCount())))
        << text.toStdString();
    // The field says why while the text stays in it.
    EXPECT_TRUE(A("e200DueDate")->text(QAccessible::Description).contains("\"2/30/2010\" is not a date"))
        << A("e200DueDate")->text(QAccessible::Description).toStdString();
    // Still refused at the next recalculation: nothing new to say.
    Key(Qt::Key_Tab);
    EXPECT_EQ(said.count(), 0);
    // Corrected, the reason goes from the description and the count is said again.
    Type("e200DueDate", "7/1/2010");
    Key(Qt::Key_Tab);
    EXPECT_EQ(said.count(), 1);
    EXPECT_EQ(A("e200DueDate")->text(QAccessible::Description).toStdString(), "Date; F4 opens a calendar");
}

TEST_F(AccessibilityTest, TheOutcomeOfSaveAndPrintIsAnnounced) {
    // The example already has a file name, so Save writes it without a prompt and the announcer
    // names the file.
    Type("eBs1a", "1000");
    Action("FileSave1")->trigger();
    EXPECT_EQ(Announcer()->Last().toStdString(), "Saved acme.fti");

    Action("FilePrint1")->trigger();
    // The error count is read after printing; the message adds it with the right plural, so 1
    // gives "1 error" and 3 gives "3 errors", and none adds nothing.
    const size_t errors = w->Diagnostics()->errorCount();
    // A print that failed would show an error prompt; none must have been shown.
    ASSERT_EQ(prompts.Shown("error"), std::vector<std::string>{});
    EXPECT_EQ(Announcer()->Last().toStdString(), errors == 0 ? std::string("Printed acme.pdf")
                                                             : "Printed acme.pdf; the printed return has " +
                                                                   std::to_string(errors) +
                                                                   (errors == 1 ? " error" : " errors"));

    // A return without a file whose Save As is cancelled: neither saved nor printed.
    Action("FileNew1")->trigger();
    Type("eBs1a", "2000");
    prompts.SaveFiles.push_back(std::nullopt);
    Action("FileSave1")->trigger();
    EXPECT_EQ(Announcer()->Last().toStdString(), "The return was not saved");
    // A second cancel answers the file prompt of Print Selected, so nothing is printed.
    prompts.SaveFiles.push_back(std::nullopt);
    Action("FilePrintSelected")->trigger();
    EXPECT_EQ(Announcer()->Last().toStdString(), "Nothing was printed");
}

// ---- Keyboard ------------------------------------------------------------------------------------

TEST_F(AccessibilityTest, F6GoesThroughThePanelsShownAndBackToTheFieldWithoutARecalculation) {
    // A finding is made first so the Diagnostics panel is visible and F6 has somewhere to go.
    Type("eBs1b", "999999999");
    Key(Qt::Key_Tab);
    ASSERT_TRUE(w->Diagnostics()->isVisible());
    Enter("eBs2a");
    // The modified flag and the history size are kept to show that moving focus with F6 and Escape
    // records no edit and no recalculation.
    const bool modified = w->Modified;
    const size_t steps = w->History().Size();
    Key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), w->Diagnostics()->list());
    Key(Qt::Key_F6);
    EXPECT_EQ(Focused(), "eBs2a");
    // Shift+F6 goes the other way round, and Escape from the panel returns to the field it came
    // from.
    Key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->Diagnostics()->list());
    Key(Qt::Key_Escape);
    EXPECT_EQ(Focused(), "eBs2a");
    EXPECT_EQ(w->Modified, modified);
    EXPECT_EQ(w->History().Size(), steps);

    // With last year's return beside it, the comparison comes first, above the Diagnostics panel.
    prompts.OpenFiles.push_back(ExamplePath("sample-2009.fti"));
    Action("FileComparePrior")->trigger();
    auto* comparison = w->findChild<QTreeWidget*>("tvCompare");
    ASSERT_NE(comparison, nullptr);
    ASSERT_TRUE(comparison->isVisible());
    Enter("eBs2a");
    Key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), comparison);
    Key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), w->Diagnostics()->list());
    Key(Qt::Key_F6);
    EXPECT_EQ(Focused(), "eBs2a");
    // F6 into the comparison again, then Escape, must also return to the field.
    Key(Qt::Key_F6);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Focused(), "eBs2a");
}

TEST_F(AccessibilityTest, EveryMenuItemHasAMnemonicOfItsOwn) {
    // Each top-level title must contain '&', and the letter after the first '&' must be unique
    // among titles, compared in lower case.
    QMenuBar* bar = w->menuBar();
    std::set<QChar> titles;
    for (QAction* menu : bar->actions()) {
        SCOPED_TRACE(menu->text().toStdString());
        const QString title = menu->text();
        ASSERT_TRUE(title.contains('&'));
        EXPECT_TRUE(titles.insert(title.at(title.indexOf('&') + 1).toLower()).second);
        std::set<QChar> keys;
        // Within each menu, separators are skipped and each other item's mnemonic must be unique
        // inside that menu; the same letter may be used in another menu.
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QString text = item->text();
            // Options keeps the caption it has always had; Alt+E, Up and Enter reach it.
            if (item->objectName() == "EditOptions") {
                EXPECT_EQ(text, "Options");
                continue;
            }
            const qsizetype at = text.indexOf('&');
            ASSERT_GE(at, 0) << text.toStdString();
            EXPECT_TRUE(keys.insert(text.at(at + 1).toLower()).second) << text.toStdString();
        }
    }
}

TEST_F(AccessibilityTest, OptionsIsTheLastItemOfTheEditMenuAltEAndUpReachIt) {
    // Alt+E from a field opens the Edit menu as the active pop-up; Up with no item active wraps to
    // the last item, which must be EditOptions.
    Enter("eBs1a");
    QTest::keyClick(w.get(), Qt::Key_E, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "Edit1");
    QTest::keyClick(menu, Qt::Key_Up);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->objectName(), "EditOptions");
    // Escape closes the pop-up so it does not stay open for later tests.
    QTest::keyClick(menu, Qt::Key_Escape);
}

TEST_F(AccessibilityTest, CtrlTabLeavesAPageForTheNextAndTheFocusGoesWithIt) {
    // Ctrl+Tab moves from Bal Sheet to SchedBCD and then to F200, taking the focus into the new
    // page each time.
    Enter("eBs1a");
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w->ActiveTab(), ui::PageTab::SchedBCD);
    EXPECT_TRUE(w->Page(ui::PageTab::SchedBCD)->isAncestorOf(QApplication::focusWidget())) << Focused();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w->ActiveTab(), ui::PageTab::F200);
    // Qt delivers Shift+Tab as Backtab, so Ctrl+Shift+Backtab is the reverse step back to
    // SchedBCD.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->ActiveTab(), ui::PageTab::SchedBCD);
    EXPECT_TRUE(w->Page(ui::PageTab::SchedBCD)->isAncestorOf(QApplication::focusWidget())) << Focused();
}

// ---- Focus and contrast --------------------------------------------------------------------------

double Contrast(QColor a, QColor b) {
    return ui::ContrastRatio(a, b);
}

TEST_F(AccessibilityTest, TheFocusFrameSurroundsTheFocusedControlAtEveryZoom) {
    // For each zoom and for both an entry and a link, one FocusFrame child of the page must be
    // visible, target the focused control and surround it by its width on every side: with width 2
    // and a control at (10,10) sized 100×20, the frame is at (8,8) sized 104×24.
    for (const double zoom : {0.5, 1.0, 2.0, 3.0}) {
        SCOPED_TRACE(zoom);
        for (const char* name : {"eBs1b", "urlAttachOthCurrAssets"}) {
            w->Page(ui::PageTab::BalSheet)->setZoom(zoom);
            Enter(name);
            auto* frame = w->Page(ui::PageTab::BalSheet)->page()->findChild<ui::FocusFrame*>();
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->isVisible());
            EXPECT_EQ(frame->target(), C(name));
            const int width = ui::FocusFrame::WidthAt(zoom);
            EXPECT_GE(width, 2);
            EXPECT_EQ(frame->geometry(), C(name)->geometry().adjusted(-width, -width, width, width));
            // Over the controls: the last of the page's children, so painted after them.
            EXPECT_EQ(frame->parentWidget()->children().back(), frame);
        }
    }
    // Away from the page, no frame is left behind.
    Key(Qt::Key_F6);
    Enter("eBs1a");
    // With the focus in the Diagnostics list, outside the page, the page's frame must be hidden.
    w->Diagnostics()->list()->setFocus();
    EXPECT_FALSE(w->Page(ui::PageTab::BalSheet)->page()->findChild<ui::FocusFrame*>()->isVisible());
}

TEST_F(AccessibilityTest, TextAndFieldColoursContrastWithTheirBackground) {
    struct Case {
        const char* What;
        const char* Control; // the colours as the control has them, or nullptr for a colour of its own
        QPalette::ColorRole Ink, Ground;
        bool Focused;
        double Least;
    };
    // Each case names the control, the roles for text and background, whether the focused palette
    // is used and the least ratio; 4.5 is the WCAG level for normal text.
    const Case cases[] = {
        {"an entry", "eBs1a", QPalette::Text, QPalette::Base, false, 4.5},
        {"the entry being typed in", "eBs1a", QPalette::Text, QPalette::Base, true, 4.5},
        {"a computed line", "eBs6a", QPalette::Text, QPalette::Window, false, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const QPalette p = ui::PaletteOf(C(c.Control), c.Focused);
        QColor ground = p.color(QPalette::Active, c.Ground);
        // A transparent field shows the paper.
        if (ground.alpha() == 0 || c.Ground == QPalette::Window)
            ground = QColor::fromRgba(ui::kPaper);
        EXPECT_GE(Contrast(p.color(QPalette::Active, c.Ink), ground), c.Least);
    }
    // The ratio as WCAG 2 has it for black, white and grey.
    EXPECT_DOUBLE_EQ(Contrast(Qt::black, Qt::white), 21.0);
    EXPECT_NEAR(Contrast(QColor(0x767676), Qt::white), 4.54, 0.01);
    const QColor paper = QColor::fromRgba(ui::kPaper);
    EXPECT_GE(Contrast(QColor::fromRgba(ui::kPaperLink), paper), 4.5);
    EXPECT_GE(Contrast(QColor::fromRgba(ui::kPaperVisitedLink), paper), 4.5);
    // The focus frame, against everything it runs along: the paper and both field tints.
    const QColor frame = QColor::fromRgba(ui::FocusFrame::kColour);
    // The focus frame must stand out at 4.5 or more against the paper and both field backgrounds,
    // the unfocused and the focused tint.
    for (QRgb ground : {ui::kPaper, ui::kFieldBackground, ui::kFocusedFieldBackground})
        EXPECT_GE(Contrast(frame, QColor::fromRgba(ground)), 4.5);
    // The printed figures are for reading in the test output; the assertions above decide the
    // result.
    std::printf("[ contrast ] entry %.1f, focused entry %.1f, computed %.1f, link %.1f, visited link %.1f, "
                "focus frame on paper %.1f\n",
                Contrast(ui::NavyColor(), QColor::fromRgba(ui::kFieldBackground)),
                Contrast(ui::NavyColor(), QColor::fromRgba(ui::kFocusedFieldBackground)),
                Contrast(ui::PaletteOf(C("eBs6a"), false).color(QPalette::Active, QPalette::Text), paper),
                Contrast(QColor::fromRgba(ui::kPaperLink), paper),
                Contrast(QColor::fromRgba(ui::kPaperVisitedLink), paper), Contrast(frame, paper));
}

TEST_F(AccessibilityTest, ADarkPaletteReachesEverythingButThePaper) {
    // The application palette is shared by every test in the process, so it is saved here and
    // restored at the end; only non-fatal EXPECTs run in between, so the restore is always
    // reached.
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x202020));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x101010));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x8ab4f8));
    dark.setColor(QPalette::Button, QColor(0x303030));
    QApplication::setPalette(dark);
    // Processing events delivers the palette change to the widgets before their colours are read.
    QApplication::processEvents();
    // The panels, the status bar and the dialogs follow the desktop.
    EXPECT_EQ(w->Diagnostics()->list()->palette().color(QPalette::Base), QColor(0x101010));
    EXPECT_EQ(Announcer()->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The paper stays white with black ink and its blue links; the fields keep their tints.
    ui::FormPageView* paper = w->Page(ui::PageTab::BalSheet)->page();
    EXPECT_EQ(paper->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(C("btnOption1")->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(C("btnOption1")->palette().color(C("btnOption1")->backgroundRole()), QColor(Qt::white));
    EXPECT_EQ(C("urlSubsidiaries")->palette().color(QPalette::Link), QColor::fromRgba(ui::kPaperLink));
    EXPECT_EQ(ui::PaletteOf(C("eBs1a"), false).color(QPalette::Active, QPalette::Base),
              QColor::fromRgba(ui::kFieldBackground));
    // The reason a list's edit dialog gives for a refused text stands out on the dark ground too.
    {
        // The edit dialog is made while the dark palette is in force, so its refusal reason is
        // checked against dark colours.
        ui::TfrmSubsidiariesEdit edit(dm.tblSubsidiaries, RegionalSettings::UnitedStates());
        const QPalette reason = edit.findChild<QWidget*>("ePctOwnedReason")->palette();
        EXPECT_GE(Contrast(reason.color(QPalette::WindowText), reason.color(QPalette::Window)), 4.5);
    }
    // RefusalInk must pick an ink with at least 4.5 contrast on black, white and a light grey
    // ground.
    for (const QColor ground : {QColor(Qt::black), QColor(Qt::white), QColor(0xefefef)})
        EXPECT_GE(Contrast(ui::RefusalInk(ground), ground), 4.5) << ground.name().toStdString();
    QApplication::setPalette(before);
    QApplication::processEvents();
}

// ---- Dialogs -------------------------------------------------------------------------------------

// What a dialog is made with: it takes what it edits in its constructor, so no window is needed.
struct DialogParts {
    // A fresh data module, prompts and settings for each dialog case, held by the fixture so they
    // outlive the dialog made from them.
    Tdm dm;
    ScriptedPrompts prompts;
    MemorySettings settings;
};

struct DialogCase {
    // Name becomes the suffix of the parameterised test's name, so it must stay a valid test name.
    const char* Name;
    std::function<std::unique_ptr<QWidget>(DialogParts&)> Make;
};

class DialogAccessibility : public ::testing::TestWithParam<DialogCase> {
protected:
    DialogParts parts;
};

TEST_P(DialogAccessibility, EveryControlIsNamedOnceAndReachedByTab) {
    // Each dialog is shown and made active first, so its controls are visible to the census and
    // the focus starts inside it.
    std::unique_ptr<QWidget> dialog = GetParam().Make(parts);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const Census census = Count(dialog.get());
    EXPECT_EQ(census.Unnamed, std::vector<std::string>{});
    EXPECT_EQ(census.Repeated, std::vector<std::string>{});
    EXPECT_GT(census.Controls, 0);
    Report(std::string("dialog ") + GetParam().Name + " (\"" + dialog->windowTitle().toStdString() + "\")",
           census);
    // Tab goes round every control that takes it, and no control keeps it.
    std::set<QWidget*> reached;
    // Up to 40 Tab presses, stopping if the focus leaves every widget; a dialog with more than 40
    // tab stops would not be covered in full.
    for (int i = 0; i < 40 && QApplication::focusWidget() != nullptr; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Every visible, enabled control that takes Tab focus must have been reached; controls with a
    // focus proxy are skipped because Tab gives the focus to the proxy instead.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        if ((control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && control->isVisibleTo(dialog.get()) &&
            control->isEnabled() && control->focusProxy() == nullptr) {
            EXPECT_EQ(reached.count(control), 1u)
                << control->objectName().toStdString() << " " << control->metaObject()->className();
        }
    }
}

std::unique_ptr<QWidget> ScheduleListOf(DialogParts& p, ui::ScheduleList list) {
    return ui::CreateScheduleList(list, p.dm, p.prompts, RegionalSettings::UnitedStates(), nullptr);
}

template <class Edit>
std::unique_ptr<QWidget> ScheduleEditOf(ScheduleTable& table) {
    return std::make_unique<Edit>(table, RegionalSettings::UnitedStates());
}

// One case per dialog; each builds its widget from the parts and needs no main window.
const DialogCase kDialogs[] = {
    {"ReportingPeriod",
     [](DialogParts& p) -> std::unique_ptr<QWidget> {
         // The reporting period dialog starts with a period text filled in.
         return std::make_unique<ui::TfrmRptPeriod>("07/2009 to 06/2010", p.prompts);
     }},
    {"InterestCalculation",
     [](DialogParts&) -> std::unique_ptr<QWidget> {
         return std::make_unique<ui::TfrmPostmark>(ui::InterestDates{40360, 40400, 1},
                                                   RegionalSettings::UnitedStates());
     }},
    {"Options",
     [](DialogParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<ui::TfrmOptions>(p.settings);
     }},
    {"PrintSelection",
     [](DialogParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<ui::TfrmPrintSelection>(
             p.settings, p.prompts, [](const FormSelection&) { return std::optional<std::string>(); });
     }},
    {"About",
     [](DialogParts& p) -> std::unique_ptr<QWidget> {
         return std::make_unique<app::TfAbout>(app::ProgramVersion(), p.prompts);
     }},
    {"SubsidiariesList", [](DialogParts& p) { return ScheduleListOf(p, ui::ScheduleList::Subsidiaries); }},
    {"AffiliatesList", [](DialogParts& p) { return ScheduleListOf(p, ui::ScheduleList::Affiliates); }},
    {"CurrDebtList", [](DialogParts& p) { return ScheduleListOf(p, ui::ScheduleList::CurrDebt); }},
    {"OthCurrAssetsList", [](DialogParts& p) { return ScheduleListOf(p, ui::ScheduleList::OthCurrAssets); }},
    {"OthCurrInvestList", [](DialogParts& p) { return ScheduleListOf(p, ui::ScheduleList::OthCurrInvest); }},
    {"SubsidiariesEdit",
     [](DialogParts& p) { return ScheduleEditOf<ui::TfrmSubsidiariesEdit>(p.dm.tblSubsidiaries); }},
    {"AffiliatesEdit",
     [](DialogParts& p) { return ScheduleEditOf<ui::TfrmAffiliatesEdit>(p.dm.tblAffiliates); }},
    {"CurrDebtEdit", [](DialogParts& p) { return ScheduleEditOf<ui::TfrmCurrDebtEdit>(p.dm.tblCurrDebt); }},
    {"OthCurrAssetsEdit",
     [](DialogParts& p) { return ScheduleEditOf<ui::TfrmOthCurrAssetsEdit>(p.dm.tblOthCurrAssets); }},
    {"OthCurrInvestEdit",
     [](DialogParts& p) { return ScheduleEditOf<ui::TfrmOthCurrInvestEdit>(p.dm.tblOthInvest); }},
};

// The generator names each instance by its Name field, so a failure reads as the dialog's name,
// for example Dialogs/DialogAccessibility.EveryControlIsNamedOnceAndReachedByTab/Options.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogAccessibility, ::testing::ValuesIn(kDialogs),
                         [](const testing::TestParamInfo<DialogCase>& dialog) {
                             return std::string(dialog.param.Name);
                         });

} // namespace
} // namespace qv::test
