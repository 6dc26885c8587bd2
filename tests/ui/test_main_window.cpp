// The main window driven as a user drives it: keys and clicks on the real controls, offscreen, with
// every message and file dialog answered by the scripted prompts.

#include "ComputeReturn.h"
#include "ControlPlacement.h"
#include "Error.h"
#include "FormPageView.h"
#include "WindowFixture.h"
#include "fOptions.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace qv::test {
namespace {

using Answer = Notices::Answer;

// ---------------------------------------------------------------------------------------------
// Composition

TEST_F(WindowTest, TabsInTheirOrderWithTheirCaptions) {
    Show();
    // The two arrays run in parallel: entry i names tab i's page and gives the caption shown on
    // its tab.
    const char* names[] = {"tsBalSheet", "tsSchedBCD", "ts200", "tsSchedA", "tsMinMax", "ts200F"};
    const char* captions[] = {"Bal Sheet", "Schedule BCD", "200", "Schedule A", "Min Max", "200F"};
    ASSERT_EQ(w->Tabs()->count(), 6);
    EXPECT_EQ(w->Tabs()->objectName(), "pcTax");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w->Tabs()->widget(i)->objectName(), names[i]);
        EXPECT_EQ(w->Tabs()->tabText(i), captions[i]);
    }
    EXPECT_EQ(w->Tabs()->currentIndex(), 0);
}

TEST_F(WindowTest, TheTitleNamesTheCorporationTheFileAndUnsavedWork) {
    Show();
    // "[*]" is the place where Qt shows the modified mark while isWindowModified is true; the
    // parts of the title are joined by en dashes, and a return with no file is "Untitled".
    EXPECT_EQ(w->windowTitle().toStdString(), "Untitled[*] \u2013 Quorvex 2010");
    EXPECT_FALSE(w->isWindowModified());
    const std::string acme = PathOf("acme.fti");
    // The example is copied into the test folder first, so the Save at the end writes the copy and
    // leaves the example as it was.
    std::filesystem::copy_file(ExamplePath("acme.fti"), acme);
    OpenFile(acme);
    EXPECT_EQ(w->windowTitle().toStdString(),
              "Red Earth Pipe & Supply, Inc. \u2013 acme.fti[*] \u2013 Quorvex 2010");
    EXPECT_FALSE(w->isWindowModified());
    // The typed name reaches the title only once Tab runs the cycle; that same cycle also marks
    // the window modified.
    Type("e200Name", "Prairie Wind LLC");
    Key(Qt::Key_Tab);
    EXPECT_EQ(w->windowTitle().toStdString(), "Prairie Wind LLC \u2013 acme.fti[*] \u2013 Quorvex 2010");
    EXPECT_TRUE(w->isWindowModified());
    Action("FileSave1")->trigger();
    EXPECT_FALSE(w->isWindowModified());
}

TEST_F(WindowTest, OpenRecentListsTheLastEightReturnsAndDropsAMissingOne) {
    Show();
    std::vector<std::string> paths;
    for (int i = 1; i <= 9; ++i) {
        // Nine returns r1 to r9 are opened in turn. The list keeps eight, newest first, so it
        // holds r9 down to r2 and r1 has dropped off; "&n" gives each entry its number as an
        // accelerator.
        paths.push_back(WriteReturn("r" + std::to_string(i) + ".fti", [](ReturnRecord&) {}));
        OpenFile(paths.back());
    }
    QMenu* recent = w->findChild<QMenu*>("FileRecent");
    ASSERT_NE(recent, nullptr);
    QList<QAction*> items = recent->actions();
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[0]->text(), "&1 r9.fti");
    EXPECT_EQ(items[7]->text(), "&8 r2.fti");
    EXPECT_EQ(items[0]->toolTip().toStdString(), dir.Path().string()) << "the folder shows in the tooltip";
    EXPECT_EQ(settings.ReadString("RecentFile1"), paths[8]) << "kept per user";

    // Chosen, a return opens and goes to the top.
    items[3]->trigger();
    EXPECT_EQ(w->CurrentFileName, paths[5]);
    EXPECT_EQ(recent->actions()[0]->text(), "&1 r6.fti");

    // Saved under a new name, the new file is the most recent.
    prompts.SaveFiles.push_back(PathOf("new.fti"));
    Action("FileSaveAs1")->trigger();
    EXPECT_EQ(recent->actions()[0]->text(), "&1 new.fti");

    // One that has gone is said and taken off.
    std::filesystem::remove(paths[8]);
    // The list now reads new, r6, r9, r8, r7, r5, r4, r3, so r9's entry is found by its text
    // rather than by its position.
    const int before = static_cast<int>(recent->actions().size());
    QAction* gone = nullptr;
    for (QAction* a : recent->actions())
        if (a->text().endsWith(" r9.fti"))
            gone = a;
    ASSERT_NE(gone, nullptr);
    gone->trigger();
    // Choosing the missing file shows the error, leaves new.fti open and takes that one entry off
    // the list.
    EXPECT_EQ(prompts.Shown("error").back(), "The File " + paths[8] + " does not exist!");
    EXPECT_EQ(w->CurrentFileName, PathOf("new.fti"));
    EXPECT_EQ(static_cast<int>(recent->actions().size()), before - 1);
}

// A null hint means the case leaves that tip unchecked, while an empty Shortcut means the action
// must have no shortcut at all.
struct ActionCase {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
    const char* ShortHint;
    const char* LongHint;
};

TEST_F(WindowTest, ActionsCarryTheirCaptionsShortcutsAndHints) {
    Show();
    const ActionCase cases[] = {
        {"FileNew1", "&New", "Ctrl+N", "New", "Create a new file"},
        {"FileOpen1", "&Open", "Ctrl+O", "Open", "Open a file"},
        {"FileSave1", "&Save", "Ctrl+S", "Save", "Save current file"},
        {"FileSaveAs1", "Save &As...", "", "Save As", "Save current file with different name"},
        {"FileImport1", "&Import", "", nullptr, nullptr},
        {"FilePrint1", "&Print", "", "Print", "Print Franchise Tax Forms"},
        {"FilePrintSelected", "P&rint Selected", "", nullptr, nullptr},
        {"FileExit1", "E&xit", "", "Exit", "Exit application"},
        {"EditCut1", "Cu&t", "Ctrl+X", "Cut", "Cuts the selection and puts it on the Clipboard"},
        {"EditCopy1", "&Copy", "Ctrl+C", "Copy", "Copies the selection and puts it on the Clipboard"},
        {"EditPaste1", "&Paste", "Ctrl+V", "Paste", "Inserts Clipboard contents"},
        {"EditOptions", "Options", "", nullptr, nullptr},
        {"actSupport", "&Support", "", nullptr, nullptr},
        {"actCheckForUpdates", "&Check for Updates", "", nullptr, nullptr},
        {"HelpAbout1", "&About...", "", "About", nullptr},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QAction* a = Action(c.Name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), c.Caption);
        // An action with no shortcut gives an empty string from shortcut().toString(), which the
        // "" entries in the table expect.
        EXPECT_EQ(a->shortcut().toString(), c.Shortcut);
        if (c.ShortHint != nullptr) {
            EXPECT_EQ(a->toolTip(), c.ShortHint);
        }
        if (c.LongHint != nullptr) {
            EXPECT_EQ(a->statusTip(), c.LongHint);
        }
    }
}

TEST_F(WindowTest, ThePrintButtonRunsPrintSelectedAndDropsDownPrintAll) {
    Show();
    auto* print = w->findChild<QToolButton*>("btnPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->defaultAction(), Action("FilePrintSelected"));
    EXPECT_EQ(print->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_EQ(print->menu()->actions().size(), 1);
    // The menu's one entry is Print All, and its caption keeps its trailing spaces exactly as the
    // design has them.
    EXPECT_EQ(print->menu()->actions().front()->text(), "&Print All                  ");
}

TEST_F(WindowTest, ListsStartAsTheDesignHasThem) {
    Show();
    for (const char* name : {"e200TaxYear", "eMMTaxYear"}) {
        // Both tax-year lists hold ten items, from "10" at the top down to "01" at the bottom, and
        // both start on "09".
        auto* list = C<QComboBox>(name);
        ASSERT_EQ(list->count(), 10) << name;
        EXPECT_EQ(list->itemText(0), "10");
        EXPECT_EQ(list->itemText(9), "01");
        EXPECT_EQ(list->currentText(), "09") << name;
    }
    EXPECT_EQ(Text("eMMLine1"), "0.00");
    EXPECT_EQ(C<QComboBox>("eMMLine1")->count(), 3);
    // An index of -1 means that no month is chosen yet; RTCEnd's twelfth item is December.
    EXPECT_EQ(C<QComboBox>("RTCBegin")->currentIndex(), -1);
    EXPECT_EQ(C<QComboBox>("RTCEnd")->itemText(11), "December");
    EXPECT_TRUE(Checked("b200IncOkla"));
    EXPECT_FALSE(Checked("b200IncOther"));
    EXPECT_TRUE(Checked("rtcElect"));
    EXPECT_TRUE(Checked("btnOption1"));
    EXPECT_EQ(Text("btne200Line15"), "Calculate");
    EXPECT_EQ(Text("btne200Line13"), "Add");
    EXPECT_EQ(Text("bMMLine3"), "Calculate");
    // isVisibleTo measures against the window, so the post-mark field counts as hidden whichever
    // tab happens to be current.
    EXPECT_FALSE(C("e200PostMark")->isVisibleTo(w.get()));
    // A computed line is read-only: it takes a click (and the focus of one), never typing or Tab.
    EXPECT_TRUE(C<QLineEdit>("e200Line12")->isReadOnly());
    // With ClickFocus the line takes the focus from a click but is skipped by Tab, which is why
    // computed lines are left out of the tab orders below.
    EXPECT_EQ(C("e200Line12")->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(C("e200Line17")->isEnabled());
    EXPECT_FALSE(C<QLineEdit>("e200Line17")->isReadOnly());
}

// ---------------------------------------------------------------------------------------------
// Moving through the fields

std::vector<std::string> Rows(const std::vector<std::string>& cells, int rows) {
    // Builds numbered cell names row by row: Rows({"a", "b"}, 2) gives a1, b1, a2, b2.
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r)
        for (const std::string& c : cells)
            out.push_back(c + std::to_string(r));
    return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    // Concatenates the lists in the order given, keeping every duplicate.
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct TabOrderCase {
    const char* Name;
    std::vector<std::string> Order; // the controls that take the focus, in tab order
};

// Runs each test below once for every page's TabOrderCase.
class TabOrder : public WindowTest, public ::testing::WithParamInterface<TabOrderCase> {};

TEST_P(TabOrder, TabVisitsTheEnabledControlsInOrderAndWraps) {
    Show();
    const std::vector<std::string>& order = GetParam().Order;
    Enter(order.front().c_str());
    // Tab is pressed order.size() times from the first control, so visited gains one entry per
    // control and finally the first control again, which shows the order wraps.
    std::vector<std::string> visited{Focused()};
    for (size_t i = 0; i < order.size(); ++i) {
        Key(Qt::Key_Tab);
        visited.push_back(Focused());
    }
    std::vector<std::string> expected = order;
    expected.push_back(order.front());
    EXPECT_EQ(visited, expected);
    // Backtab goes the other way round.
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), order.back());
}

// Enter moves like Tab and also wraps after the last control.
TEST_P(TabOrder, EnterMovesToTheNextControl) {
    Show();
    const std::vector<std::string>& order = GetParam().Order;
    Enter(order.back().c_str());
    // Return on the last control wraps to the first. Keypad Enter needs the KeypadModifier, and it
    // moves on once more, to the second control.
    Key(Qt::Key_Return);
    EXPECT_EQ(Focused(), order.front());
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Focused(), order[1]);
}

// The balance sheet's computed totals, such as eBs6a and eBs15a, are missing from this list
// because they take no Tab focus.
const std::vector<std::string> kBalanceSheetOrder =
    Join({{"eBsEIN", "eBsYearEnd"},
          {"eBs1a",   "eBs1b",   "eBs2a",
           "eBs2b",   "eBs3a",   "eBs3b",
           "eBs4a",   "eBs4b",   "urlAttachOthCurrAssets",
           "eBs7a",   "eBs7b",   "urlAttachOthCurrInvest",
           "eBs9aa",  "eBs9ab",  "eBs9ba",
           "eBs9bb",  "eBs10aa", "eBs10ab",
           "eBs10ba", "eBs10bb", "eBs11aa",
           "eBs11ab", "eBs11ba", "eBs11bb",
           "eBs12a",  "eBs12b",  "eBs13aa",
           "eBs13ab", "eBs13ba", "eBs13bb",
           "eBs14a",  "eBs14b",  "eBs16aA",
           "eBs16aB", "eBs16ba", "eBs16bb",
           "eBs16ca", "eBs16cb", "eBs17a",
           "eBs17b"},
          {"eBs19", "eBs20", "eBs22", "eBs24a", "eBs24b", "eBs24c", "eBs25", "eBs26", "eBs27", "eBs29",
           "eBs30", "eBs31", "eBs33", "eBs34"}});
// Rows expands the schedules' grids: 17 header controls, 5 subsidiary rows of 4 cells, the
// affiliates link, 4 rows of 3, the debt link and 9 rows of 5, 96 controls in all.
const std::vector<std::string> kScheduleBcdOrder = Join(
    {{"eBCD_EIN", "eBBizStructure", "eBOKRegisteredAgent", "eBParentCoName", "eBParentCoFEI",
      "eBPctParentOwned", "eBBizNature", "eBACSaShares", "eBACSaParValue", "eBACSbShares", "eBACSbParValue",
      "ebFY", "eBTCSaShares", "eBTCSaParValue", "eBTCSbShares", "eBTCSbParValue", "urlSubsidiaries"},
     Rows({"eCSubName", "eCSubFEIN", "eCSubPctOwn", "eCSubFinInvest"}, 5),
     {"urlAffiliates"},
     Rows({"ecAffName", "ecAffFEIN", "eDAffHow"}, 4),
     {"urlCurrDebt"},
     Rows({"eDName", "eDOrigIssDate", "eDMatDate", "eDOrigAmt", "eDAmtPay3Yr"}, 9)});

// The last argument names each instance after the case's Name, so a failure reports the page.
INSTANTIATE_TEST_SUITE_P(
    Pages, TabOrder,
    ::testing::Values(
        TabOrderCase{"BalSheet", kBalanceSheetOrder}, TabOrderCase{"SchedBCD", kScheduleBcdOrder},
        TabOrderCase{"Form200",
                     {"e200FEIN", "e200ReportPeriod", "e200DueDate", "b200IncOkla", "b200IncOther",
                      "b200Change", "b200EstReturn", "e200Name", "e200Address", "e200CSZ", "e200BSDate",
                      "btne200Line13", "btne200Line14", "btne200Line15", "btne200Line16", "e200Line17",
                      "btnOption1", "btnOption2", "e200TaxYear"}},
        TabOrderCase{"SchedA", Join({{"aBizName", "aBizAddress", "aBizCSZ", "aEIN", "aDate"},
                                     {"aNamePres", "aSSNPres", "aAddPres", "aPhonePres", "aNameVP", "aSSNVP",
                                      "aAddVP", "aPhoneVP", "aNameSec", "aSSNSec", "aAddSec", "aPhoneSec",
                                      "aNameTreas", "aSSNTreas", "aAddTreas", "aPhoneTreas"}})},
        TabOrderCase{"MinMax",
                     {"eMMFEIN", "eMMReportPeriod", "eMMDueDate", "bMMForeignCorporation", "bMMChange",
                      "bMMEstimatedRtn", "bMMLine5", "eMMLine6", "bMMLine2", "bMMLine3", "bMMLine4",
                      "eMMName", "eMMAddress", "eMMCSZ", "eMMLine1"}},
        TabOrderCase{
            "Form200F",
            {"rtcElect", "rtcName", "rtcFEIN", "RTCBegin", "RTCEnd", "RTCTitle", "RTCPhone", "RTCDate"}}),
    [](const ::testing::TestParamInfo<TabOrderCase>& p) { return std::string(p.param.Name); });

// ---------------------------------------------------------------------------------------------
// The cycle

TEST_F(WindowTest, TypedAmountsReachTheRecordTheTotalsAndTheOtherTabsWhenTheNextFieldIsEntered) {
    Show();
    Type("eBs1a", "1234.5");
    // While eBs1a still has the focus, the typed text sits in the control only.
    EXPECT_EQ(Field("Bs1a"), "0") << "nothing moves before the next field is entered";
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "eBs1b");
    EXPECT_EQ(Field("Bs1a"), "1234.5");
    EXPECT_EQ(Text("eBs1a"), "1,234.50");
    // The same cycle that stores Bs1a also recomputes the totals on that page, eBs6a and eBs15a,
    // and shows them.
    EXPECT_EQ(Text("eBs6a"), "1,234.50");
    EXPECT_EQ(Text("eBs15a"), "1,234.50");
    QTest::keyClicks(C("eBs1b"), "1000");
    // Return runs the cycle just as Tab does, so Bs1b reaches the record and the 200 tab's lines
    // follow in whole dollars.
    Key(Qt::Key_Return);
    EXPECT_EQ(Field("Bs1b"), "1000");
    EXPECT_EQ(Text("e200Line1"), "1,000");
    EXPECT_EQ(Text("e200Line2"), "1,235") << "to whole dollars, halves away from zero";
    EXPECT_TRUE(w->Modified);
}

TEST_F(WindowTest, NegativeAmountsShowInParentheses) {
    Show();
    Type("eBs19", "-75");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Field("Bs19"), "-75");
    // A negative amount shows in parentheses, both in its own field and in the total it feeds,
    // eBs23.
    EXPECT_EQ(Text("eBs19"), "(75.00)");
    EXPECT_EQ(Text("eBs23"), "(75.00)");
}

TEST_F(WindowTest, AHeaderFieldIsTakenFromTheActiveTabOnly) {
    Show();
    Type("e200FEIN", "731234567");
    Key(Qt::Key_Tab);
    // Nine typed digits are stored with a hyphen after the first two, and each tab's copy of the
    // number shows that stored form.
    EXPECT_EQ(Field("FEIN"), "73-1234567");
    for (const char* shown : {"eBsEIN", "eBCD_EIN", "e200FEIN2", "aEIN", "eMMFEIN", "eMMFEIN2", "rtcFEIN"})
        EXPECT_EQ(Text(shown), "73-1234567") << shown;

    // Typed on one tab, then a field entered on another: the other tab's value wins.
    Type("e200FEIN", "111111111");
    // The click runs the cycle on the Schedule A tab, whose aEIN still holds the stored number, so
    // the 200 tab's unsaved typing is lost and e200FEIN is shown the record's value again.
    ClickInto("aNamePres");
    EXPECT_EQ(Field("FEIN"), "73-1234567");
    EXPECT_EQ(Text("e200FEIN"), "73-1234567");
}

// After a cycle every control shows what the record holds: read back from any tab, the controls give
// the record as it is, so what the preparer sees on any tab is what is saved.
TEST_F(WindowTest, AfterACycleEveryControlOnEveryTabShowsTheRecord) {
    Show(ExamplePath("acme.fti"));
    struct Typed {
        const char* Control;
        const char* Text;
        const char* Then; // a field of another tab clicked next
    };
    const Typed steps[] = {{"e200FEIN", "111111111", "aNamePres"},
                           {"eMMName", "Typed on Min Max", "eBs1a"},
                           {"aBizName", "Typed on Schedule A", "RTCTitle"},
                           {"eBsEIN", "222222222", "e200Line17"},
                           {"e200DueDate", "7/15/2010", "eMMLine6"}};
    for (const Typed& t : steps) {
        Type(t.Control, t.Text);
        ClickInto(t.Then);
        // held is the record as it stands after the cycle that the click ran.
        const ReturnRecord held = Rec();
        for (int tab = 0; tab < w->Tabs()->count(); ++tab) {
            w->Tabs()->setCurrentIndex(tab);
            // Each tab in turn is made current and read into the record; every field that is not
            // reserved must come back exactly as held.
            w->FormToRecord();
            for (const FieldDef& def : kRecordFields) {
                if (def.Kind != FieldKind::Reserved) {
                    EXPECT_EQ(FieldText(Rec(), def.Name), FieldText(held, def.Name))
                        << def.Name << " as tab " << tab << " shows it, after " << t.Control;
                }
            }
            // Restoring the record means a difference read from one tab cannot carry over into the
            // next tab's comparison.
            Rec() = held;
        }
        for (const char* shown : {"e200FEIN2", "eMMFEIN2"})
            EXPECT_EQ(Text(shown), FromCp(held.Get(fld::FEIN))) << shown;
    }
}

TEST_F(WindowTest, TheTaxYearReachesTheRecordFromTheFormTabs) {
    Show();
    ClickInto("eBs1a");
    // The balance sheet has no tax-year control, so the record keeps "10" and the cycle then sets
    // the 200 tab's list to match.
    EXPECT_EQ(Field("TaxYear"), "10") << "the balance sheet does not show the tax year";
    EXPECT_EQ(Text("e200TaxYear"), "10") << "and the cycle shows the record's";

    // A first cycle on the 200 tab takes the list's design value.
    Show();
    ClickInto("e200Name");
    EXPECT_EQ(Field("TaxYear"), "09");
    EXPECT_EQ(Text("eMMTaxYear"), "09");
}

TEST_F(WindowTest, ADueDateTypedOnForm200ShowsOnMinMaxAndNoDueDateShowsEmpty) {
    Show();
    EXPECT_EQ(Text("e200DueDate"), "");
    Type("e200DueDate", "4/15/2010");
    Key(Qt::Key_Tab);
    // The due date is stored as the integer that EncodeDate gives for that day.
    EXPECT_EQ(Field("DueDate"), std::to_string(static_cast<int>(EncodeDate(2010, 4, 15))));
    EXPECT_EQ(Text("eMMDueDate"), "4/15/2010");
    // The balance sheet's year-end date is a field of its own and stays empty.
    EXPECT_EQ(Text("eBsYearEnd"), "");
}

TEST_F(WindowTest, ANameTooLongIsCutEverywhereAfterTheNextCycle) {
    Show();
    const QString fifty(50, 'N');
    Type("aBizName", fifty);
    Key(Qt::Key_Tab);
    // Fifty characters are cut to the first 45, and that cut name shows on all four tabs that show
    // it.
    const std::string cut(45, 'N');
    EXPECT_EQ(Field("CorpName"), cut);
    for (const char* shown : {"aBizName", "e200Name", "eMMName", "rtcName"})
        EXPECT_EQ(Text(shown), cut) << shown;
}

TEST_F(WindowTest, TextsPassInTheRecordsCodePage) {
    Show();
    ClickInto("e200Name");
    // Characters beyond ASCII arrive as key events carrying their text.
    for (QChar ch : QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac Ltd"))
        QTest::sendKeyEvent(QTest::Click, C("e200Name"), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    Key(Qt::Key_Tab);
    // In the record each of those characters is a single byte of the record's code page, while
    // aBizName shows the text again as it was typed.
    EXPECT_EQ(Rec().Get(fld::CorpName), "Caf\xe9 \x80 Ltd");
    EXPECT_EQ(Text("aBizName"), "Caf\xc3\xa9 \xe2\x82\xac Ltd");
}

// RunsCycle is what the test expects from a focus arriving with that Reason.
struct FocusCase {
    const char* Name;
    Qt::FocusReason Reason;
    bool RunsCycle;
};

class FocusReasons : public WindowTest, public ::testing::WithParamInterface<FocusCase> {};

// Focus that comes back when a dialog or pop-up closes, or that the program moves on a tab switch, is
// not the user entering a field.
TEST_P(FocusReasons, OnlyTheUsersFocusChangesRunTheCycle) {
    Show();
    QWidget* field = C("eBs2a");
    QFocusEvent in(QEvent::FocusIn, GetParam().Reason);
    // The focus event is sent straight to the field with the given reason. A cycle marks the
    // return modified even when nothing changed, and that is how Modified tells whether one ran.
    QApplication::sendEvent(field, &in);
    EXPECT_EQ(w->Modified, GetParam().RunsCycle);
}

INSTANTIATE_TEST_SUITE_P(Reasons, FocusReasons,
                         ::testing::Values(FocusCase{"Tab", Qt::TabFocusReason, true},
                                           FocusCase{"Backtab", Qt::BacktabFocusReason, true},
                                           FocusCase{"Mouse", Qt::MouseFocusReason, true},
                                           FocusCase{"WindowActivated", Qt::ActiveWindowFocusReason, false},
                                           FocusCase{"PopupClosed", Qt::PopupFocusReason, false},
                                           FocusCase{"TabSwitch", Qt::OtherFocusReason, false}),
                         [](const ::testing::TestParamInfo<FocusCase>& p) {
                             return std::string(p.param.Name);
                         });

TEST_F(WindowTest, SwitchingTabsRunsNoCycle) {
    Show();
    for (int i = 0; i < 6; ++i)
        w->Tabs()->setCurrentIndex(i);
    EXPECT_FALSE(w->Modified);
}

TEST_F(WindowTest, ControlsThatRunNoCycleOnEntryLeaveTheRecordAlone) {
    Show();
    for (const char* name : {"eBCD_EIN", "eMMName", "btne200Line13", "bMMForeignCorporation", "btnOption2"}) {
        // Entering any of these controls must leave Modified false.
        Enter(name);
        EXPECT_FALSE(w->Modified) << name;
    }
}

TEST_F(WindowTest, LeavingLine17RunsTheCycleEvenTowardsAButtonThatRunsNone) {
    Show();
    Type("e200Line17", "50");
    Enter("btne200Line13");
    EXPECT_EQ(Field("F200Line17"), "50");
    EXPECT_EQ(Text("e200Line18"), "(40 .0  0)") << "the minimum tax of 10.00 less 50.00";
}

TEST_F(WindowTest, LeavingMinMaxLine6RunsTheCycle) {
    Show();
    Type("eMMLine6", "25");
    ClickInto("eMMName");
    EXPECT_EQ(Field("MMLine6"), "25");
    EXPECT_EQ(Text("eMMLine7"), "(25 .0  0)");
    EXPECT_EQ(Field("MMLine7"), "-25");
}

TEST_F(WindowTest, BlockKFollowsTheChangeBoxAtOnce) {
    Show();
    Type("e200Name", "Acme Tools");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text("e200Name2"), "");
    // The change box acts at once, with no cycle: pressed, it copies the name into block K;
    // pressed again, it empties the block.
    Click("b200Change");
    EXPECT_EQ(Field("AddressChange"), "Y");
    EXPECT_EQ(Text("e200Name2"), "Acme Tools");
    Click("b200Change");
    EXPECT_EQ(Field("AddressChange"), "N");
    EXPECT_EQ(Text("e200Name2"), "");
}

TEST_F(WindowTest, TheIncorporationPairKeepsOneDown) {
    Show();
    // The two boxes work as a pair with one box always down: pressing the other one lifts this one
    // and swaps the record's Y and N.
    Click("b200IncOther");
    EXPECT_FALSE(Checked("b200IncOkla"));
    EXPECT_EQ(Field("IncOklahoma"), "N");
    EXPECT_EQ(Field("IncOther"), "Y");
    Click("b200IncOther");
    EXPECT_TRUE(Checked("b200IncOther")) << "a pressed box of the pair stays pressed";
    Click("b200IncOkla");
    EXPECT_EQ(Field("IncOklahoma"), "Y");
    EXPECT_EQ(Field("IncOther"), "N");
}

TEST_F(WindowTest, AMinMaxToggleReachesTheRecordWithTheNextCycle) {
    Show();
    Click("bMMForeignCorporation");
    // The toggle itself leaves the record untouched, and the following cycle stores it.
    EXPECT_EQ(Rec().Get(fld::MMForeignCorp), 0);
    ClickInto("eMMLine6");
    EXPECT_EQ(Rec().Get(fld::MMForeignCorp), 1);
}

TEST_F(WindowTest, OptionTwoIsShownUnlessOptionOneIsSet) {
    // Both options are cleared in the saved return, so opening it checks option 2 and leaves
    // option 1 unchecked.
    const std::string path = WriteReturn("options.fti", [](ReturnRecord& r) {
        r.Set(fld::F200Option1, false);
        r.Set(fld::F200Option2, false);
        r.Set(fld::MMForeignCorp, true);
        r.Set(fld::MMLine6, Money::FromDollars(7));
    });
    Show();
    OpenFile(path);
    EXPECT_TRUE(Checked("btnOption2"));
    EXPECT_FALSE(Checked("btnOption1"));
    EXPECT_TRUE(Checked("bMMForeignCorporation"));
    EXPECT_EQ(Text("eMMLine6"), "7.00");
    Click("btnOption1");
    EXPECT_EQ(Field("F200Option1"), "Y");
    EXPECT_EQ(Field("F200Option2"), "N");
}

// ---------------------------------------------------------------------------------------------
// Entry rules

TEST_F(WindowTest, ThePenaltyIsATenthOfLine12ToCentsAndTogglesOff) {
    Show();
    Rec().Set(fld::F200Line12, Money::Parse("571.25").value());
    w->RecordToForm();
    Click("btne200Line15");
    // A tenth of 571.25 is 57.125, which goes to the nearest cent as 57.13; the button then offers
    // Remove, and pressing it again sets 0.
    EXPECT_EQ(Field("F200Line15"), "57.13");
    EXPECT_EQ(Text("btne200Line15"), "Remove");
    Click("btne200Line15");
    EXPECT_EQ(Field("F200Line15"), "0");
    EXPECT_EQ(Text("btne200Line15"), "Calculate");
}

// The penalty is worked from the line 12 shown, which is that of the previous computation.
TEST_F(WindowTest, ThePenaltyFollowsLine12OneCycleLate) {
    Show();
    // Capital of $480,000 in Oklahoma gives a tax of $600.00.
    Type("eBs1b", "480000");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Text("e200Line12"), "600 .0  0");
    Click("btne200Line15");
    ASSERT_EQ(Field("F200Line15"), "60");
    // $1,000,000 gives $1,250.00.
    Type("eBs1b", "1000000");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text("e200Line12"), "1,250 .0  0");
    EXPECT_EQ(Field("F200Line15"), "60");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Field("F200Line15"), "125");
    EXPECT_EQ(Text("e200Line15"), "125 .0  0");
}

TEST_F(WindowTest, TheMinMaxPenaltyFollowsLine1AtOnce) {
    Show();
    Enter("eMMLine1");
    // The list is set in code, so its choice reaches the record only when something runs; the
    // click on bMMLine4 stores both MMLine1, 20000, and the penalty, 2000.
    C<QComboBox>("eMMLine1")->setCurrentIndex(2);
    Click("bMMLine4");
    EXPECT_EQ(Field("MMLine4"), "2000");
    EXPECT_EQ(Field("MMLine1"), "20000");
    C<QComboBox>("eMMLine1")->setCurrentIndex(1);
    ClickInto("eMMLine6");
    EXPECT_EQ(Field("MMLine4"), "1");
    EXPECT_EQ(Text("eMMLine4"), "1 .0  0");
}

struct FeeCase {
    const char* Button;
    const char* Line;
    const char* Field;
    const char* Fee;
};

class FeeButtons : public WindowTest, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(FeeButtons, AlternateBetweenZeroAndTheFee) {
    const FeeCase& c = GetParam();
    Show();
    // Each fee button takes turns between the fee and zero, and its caption shows what the next
    // click will do.
    Click(c.Button);
    EXPECT_EQ(Field(c.Field), c.Fee);
    EXPECT_EQ(Text(c.Button), "Remove");
    Click(c.Button);
    EXPECT_EQ(Field(c.Field), "0");
    EXPECT_EQ(Text(c.Button), "Add");
    // Any other amount, as an imported return may carry, is taken off by one click.
    SetField(Rec(), c.Field, "42");
    // A stored amount of 42, neither zero nor the fee, shows the button as Remove, and one click
    // sets it back to zero.
    w->RecordToForm();
    EXPECT_EQ(Text(c.Button), "Remove");
    Click(c.Button);
    EXPECT_EQ(Field(c.Field), "0");
}

INSTANTIATE_TEST_SUITE_P(Fees, FeeButtons,
                         ::testing::Values(FeeCase{"btne200Line13", "e200Line13", "F200Line13", "100"},
                                           FeeCase{"btne200Line16", "e200Line16", "F200Line16", "15"},
                                           FeeCase{"bMMLine2", "eMMLine2", "MMLine2", "100"},
                                           FeeCase{"bMMLine5", "eMMLine5", "MMLine5", "15"}),
                         [](const ::testing::TestParamInfo<FeeCase>& p) {
                             return std::string(p.param.Button);
                         });

TEST_F(WindowTest, AMinMaxTaxOtherThanTheThreeItemsShowsZeroAndIsStoredAsZero) {
    // 500 matches none of the three list items, so the list shows 0.00 and the next cycle stores
    // zero.
    const std::string path =
        WriteReturn("mm.fti", [](ReturnRecord& r) { r.Set(fld::MMLine1, Money::FromDollars(500)); });
    Show();
    OpenFile(path);
    EXPECT_EQ(Text("eMMLine1"), "0.00");
    ClickInto("eMMLine6");
    EXPECT_EQ(Field("MMLine1"), "0");
}

// ---------------------------------------------------------------------------------------------
// File commands

TEST_F(WindowTest, ClosingRightAfterStartOrOpenAsksNothingButMovingIntoAFieldDoes) {
    const std::string path = ExamplePath("acme.fti");
    // A file given at start opens without the dialog, and since nothing has changed, close asks
    // nothing.
    Show(path);
    EXPECT_EQ(w->CurrentFileName, path);
    EXPECT_FALSE(w->Modified);
    EXPECT_TRUE(prompts.Shown("open").empty()) << "the command-line file opens without the dialog";
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(prompts.Shown("warning").empty());

    Show();
    // Clicking into a field runs a cycle, which marks the return modified, so close now asks, and
    // No closes without saving.
    ClickInto("eBs3a");
    prompts.Answers.push_back(Answer::No);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(prompts.Shown("warning"), std::vector<std::string>{"Do you want to save your data? "});
}

TEST_F(WindowTest, ExitAsksAndClosesAndImportOpensLikeOpen) {
    Show();
    prompts.OpenFiles.push_back(ExamplePath("sample-2008.fti"));
    Action("FileImport1")->trigger();
    // Import uses the open dialog; a prior-year file brings up the converted message for its year.
    EXPECT_EQ(prompts.Shown("information"), std::vector<std::string>{ConvertedMessage(2008)});
    ClickInto("eBs1a");
    prompts.Answers.push_back(Answer::No);
    Action("FileExit1")->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(prompts.Shown("warning"), std::vector<std::string>{"Do you want to save your data? "});
    // LastDir becomes the folder of the imported file and is written when the window closes.
    EXPECT_EQ(settings.ReadString("LastDir"), ExampleFolder());
}

TEST_F(WindowTest, ClosingAlwaysWritesLastDir) {
    settings.WriteString("LastDir", "/somewhere/");
    Show();
    // LastDir is read from the settings at start and written back at close even when it is
    // unchanged.
    EXPECT_EQ(w->LastDir, "/somewhere/");
    EXPECT_TRUE(w->close());
    EXPECT_EQ(settings.ReadString("LastDir"), "/somewhere/");
}

TEST_F(WindowTest, LastDirDefaultsToTheProgramFolder) {
    MemorySettings empty;
    // A separate window with an empty settings store falls back to the program folder, which ends
    // in a slash.
    Services bare{dm, prompts, empty, RegionalSettings::UnitedStates()};
    ui::TfMain window(bare, prompts);
    window.show();
    EXPECT_EQ(window.LastDir, window.ProgramFolder());
    EXPECT_EQ(window.LastDir.back(), '/');
}

TEST_F(WindowTest, SaveOfAnUntitledReturnAsksForANameAndCancellingKeepsTheWork) {
    Show();
    Type("eBs1a", "10");
    // No file name is queued, so the scripted Save dialog is cancelled, and the return stays
    // unsaved and untitled.
    Action("FileSave1")->trigger();
    ASSERT_TRUE(prompts.LastSave);
    EXPECT_EQ(prompts.LastSave->FileName, "Untitled");
    EXPECT_EQ(prompts.LastSave->Folder, Folder());
    EXPECT_EQ(prompts.LastSave->DefaultSuffix, "fti");
    EXPECT_EQ(prompts.LastSave->Filter, "Franchise Files (*.fti)|*.fti|All Files (*.*)|*.*");
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(w->CurrentFileName, "Untitled");
    // Closing asks; Yes and a cancelled Save As again: the window stays open with the work.
    prompts.Answers.push_back(Answer::Yes);
    // Yes leads to Save As again, which is cancelled again, so close returns false and the window
    // stays open.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(Field("Bs1a"), "10");
}

TEST_F(WindowTest, SaveAsWritesTheReturnAndSaveWritesItAgain) {
    Show();
    Type("eBs1a", "1234.56");
    // Still in the field when Save As runs: the value is saved all the same.
    Type("e200Name", "Acme Tools");
    const std::string path = PathOf("sub/acme.fti");
    std::filesystem::create_directories(dir.Path() / "sub");
    prompts.SaveFiles.push_back(path);
    Action("FileSaveAs1")->trigger();
    EXPECT_EQ(w->CurrentFileName, path);
    EXPECT_FALSE(w->Modified);
    // LastDir follows the folder the return was saved in, with a trailing slash.
    EXPECT_EQ(w->LastDir, Folder() + "sub/");
    {
        auto saved = Load(path);
        EXPECT_EQ(saved->Record.Get(fld::Bs1a), Money::Parse("1234.56").value());
        EXPECT_EQ(saved->Record.Get(fld::CorpName), "Acme Tools");
    }
    // The value typed last reaches the file through Save's own copy of the fields.
    Type("eBs2a", "5");
    prompts.Log.clear();
    Action("FileSave1")->trigger();
    EXPECT_TRUE(prompts.Shown("save").empty());
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(w->LastDir, Folder() + "sub/");
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs2a), Money::FromDollars(5));
    // Bs6a is 1234.56 plus 5, so the total was recomputed before Save wrote the file.
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs6a), Money::Parse("1239.56").value());
}

// A computation that stops (line 8 zero under Option 1) is reported, and the figures are still saved.
TEST_F(WindowTest, AReturnWhoseComputationStopsIsSavedAndTheMessageShown) {
    Show();
    Type("eBs1a", "100");
    Type("eBs33", "-100");
    Key(Qt::Key_Tab);
    ASSERT_EQ(prompts.Shown("error").size(), 1u);
    EXPECT_EQ(prompts.Shown("error").front().rfind("Line 8", 0), 0u);
    EXPECT_EQ(Text("eBs15a"), "100.00") << "the totals reached are shown";
    prompts.SaveFiles.push_back(PathOf("stops.fti"));
    Action("FileSaveAs1")->trigger();
    // Save As runs the computation again, so the error shows a second time, yet the figures are
    // written and the mark is cleared.
    EXPECT_EQ(prompts.Shown("error").size(), 2u);
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(Load(PathOf("stops.fti"))->Record.Get(fld::Bs33), Money::FromDollars(-100));
}

struct OverwriteCase {
    const char* Name;
    Answer Reply;
    bool Writes;
};

class Overwrite : public WindowTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(Overwrite, SaveAsOntoAnExistingFileAsksFirst) {
    const std::string old = WriteReturn("old.fti", [](ReturnRecord& r) { r.Set(fld::CorpName, "Old"); });
    Show();
    Type("e200Name", "New");
    Key(Qt::Key_Tab);
    prompts.SaveFiles.push_back(old);
    prompts.Answers.push_back(GetParam().Reply);
    Action("FileSaveAs1")->trigger();
    // Save As onto an existing file asks first. Only Yes writes the file and takes its name; No
    // and Cancel leave the old file, the name "Untitled" and the mark.
    EXPECT_EQ(prompts.Shown("question"), std::vector<std::string>{"OK to overwrite " + old});
    EXPECT_EQ(Load(old)->Record.Get(fld::CorpName), GetParam().Writes ? "New" : "Old");
    EXPECT_EQ(w->CurrentFileName, GetParam().Writes ? old : "Untitled");
    EXPECT_EQ(w->Modified, !GetParam().Writes);
}

INSTANTIATE_TEST_SUITE_P(Answers, Overwrite,
                         ::testing::Values(OverwriteCase{"Yes", Answer::Yes, true},
                                           OverwriteCase{"No", Answer::No, false},
                                           OverwriteCase{"Cancel", Answer::Cancel, false}),
                         [](const ::testing::TestParamInfo<OverwriteCase>& p) {
                             return std::string(p.param.Name);
                         });

TEST_F(WindowTest, AFailedSaveShowsTheErrorKeepsTheMarkAndTheWindowOpen) {
    Show();
    Type("eBs1a", "10");
    prompts.SaveFiles.push_back(PathOf("missing-folder/x.fti"));
    prompts.Answers.push_back(Answer::Yes);
    // Close, then Yes, then a Save As into a folder that does not exist: the write fails, the
    // error shows and close returns false.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(prompts.Shown("error").size(), 1u);
    EXPECT_TRUE(w->Modified);
    // The return keeps the name it had, so the next Save asks for a name again instead of failing
    // on the one that could not be written.
    EXPECT_EQ(w->CurrentFileName, "Untitled");
    EXPECT_EQ(w->Doc().ReturnFileName, "");
    prompts.SaveFiles.push_back(PathOf("x.fti"));
    Action("FileSave1")->trigger();
    // The second Save dialog shows that Save asked for a name again; this time the write succeeds
    // and the mark is cleared.
    EXPECT_EQ(prompts.Shown("save").size(), 2u);
    EXPECT_EQ(w->CurrentFileName, PathOf("x.fti"));
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(Load(PathOf("x.fti"))->Record.Get(fld::Bs1a), Money::FromDollars(10));
}

TEST_F(WindowTest, AFailedSaveAsKeepsTheNameTheReturnWasSavedUnder) {
    const std::string path = WriteReturn("r.fti", [](ReturnRecord&) {});
    Show(path);
    Type("eBs1a", "10");
    prompts.SaveFiles.push_back(PathOf("missing-folder/x.fti"));
    Action("FileSaveAs1")->trigger();
    EXPECT_EQ(prompts.Shown("error").size(), 1u);
    // The failed Save As leaves the earlier name and LastDir, so the next plain Save writes the
    // original file.
    EXPECT_EQ(w->CurrentFileName, path);
    EXPECT_EQ(w->LastDir, Folder());
    EXPECT_TRUE(w->Modified);
    Action("FileSave1")->trigger();
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money::FromDollars(10));
}

TEST_F(WindowTest, CancelOrEscapeOnTheClosingQuestionKeepsTheWindowAndTheWork) {
    Show();
    Type("eBs1a", "10");
    // The scripted box answers Cancel as the real one answers Escape and its close button.
    prompts.Answers.push_back(Answer::Cancel);
    // Cancel returns false from close, and the window, the mark and the typed 10 all stay.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(Text("eBs1a"), "10");
    EXPECT_EQ(prompts.Shown("warning"), std::vector<std::string>{"Do you want to save your data? "});
    prompts.Answers.push_back(Answer::No);
    EXPECT_TRUE(w->close());
}

TEST_F(WindowTest, ClosingWithYesSavesAndCloses) {
    const std::string path = WriteReturn("r.fti", [](ReturnRecord&) {});
    Show(path);
    Type("eBs1a", "3");
    prompts.Answers.push_back(Answer::Yes);
    // Yes on a return that already has a file saves it there without a dialog, then closes.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money::FromDollars(3));
}

TEST_F(WindowTest, NewEmptiesTheTablesAndStartsABlankReturn) {
    const std::string path = ExamplePath("acme.fti");
    Show(path);
    // The example must have rows in at least one of these tables for the emptying below to show
    // anything.
    ASSERT_FALSE(dm.tblCurrDebt.IsEmpty() && dm.tblOthCurrAssets.IsEmpty());
    Action("FileNew1")->trigger();
    EXPECT_TRUE(prompts.Shown("warning").empty()) << "nothing was changed";
    for (ScheduleTable* t : dm.FileTables())
        EXPECT_TRUE(t->IsEmpty()) << t->Name();
    EXPECT_EQ(w->CurrentFileName, "Untitled");
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(Text("e200Name"), "");
    // A new return starts from the defaults: tax year 10 and January as RTCBegin.
    EXPECT_EQ(Text("e200TaxYear"), "10");
    EXPECT_EQ(Text("RTCBegin"), "January");
}

struct DiscardCase {
    const char* Name;
    Answer Reply;
    std::optional<std::string> SaveAs; // the Save As dialog's answer when Yes saves an untitled return
    bool Proceeds;
    bool Saved;
};

class DiscardPrompt : public WindowTest, public ::testing::WithParamInterface<DiscardCase> {};

// New, Open and Import ask before unsaved work is replaced.
TEST_P(DiscardPrompt, NewAsksBeforeReplacingUnsavedWork) {
    const DiscardCase& c = GetParam();
    Show();
    Type("eBs1a", "77");
    Key(Qt::Key_Tab);
    prompts.Answers.push_back(c.Reply);
    // Only the YesSaves case queues a name; with none queued, the Save As that Yes starts is
    // cancelled.
    if (c.SaveAs)
        prompts.SaveFiles.push_back(PathOf(*c.SaveAs));
    Action("FileNew1")->trigger();
    EXPECT_EQ(prompts.Shown("warning"), std::vector<std::string>{"Do you want to save your data? "});
    // Going on replaces the return, so Bs1a is back to 0; stopping keeps the 77 that was typed.
    EXPECT_EQ(Field("Bs1a"), c.Proceeds ? "0" : "77");
    EXPECT_EQ(std::filesystem::exists(PathOf("kept.fti")), c.Saved);
    if (c.Saved) {
        EXPECT_EQ(Load(PathOf("kept.fti"))->Record.Get(fld::Bs1a), Money::FromDollars(77));
    }
}

TEST_P(DiscardPrompt, OpenAsksBeforeReplacingUnsavedWork) {
    const DiscardCase& c = GetParam();
    Show();
    Type("eBs1a", "77");
    Key(Qt::Key_Tab);
    prompts.Answers.push_back(c.Reply);
    if (c.SaveAs)
        prompts.SaveFiles.push_back(PathOf(*c.SaveAs));
    OpenFile(ExamplePath("acme.fti"));
    EXPECT_EQ(prompts.Shown("warning"), std::vector<std::string>{"Do you want to save your data? "});
    EXPECT_EQ(w->CurrentFileName,
              c.Proceeds ? ExamplePath("acme.fti") : (c.Saved ? PathOf("kept.fti") : "Untitled"));
    // The open dialog appears only when the question lets the Open go on.
    EXPECT_EQ(prompts.Shown("open").size(), c.Proceeds ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DiscardPrompt,
    ::testing::Values(DiscardCase{"YesSaves", Answer::Yes, "kept.fti", true, true},
                      DiscardCase{"YesButSaveAsCancelled", Answer::Yes, std::nullopt, false, false},
                      DiscardCase{"No", Answer::No, std::nullopt, true, false},
                      DiscardCase{"Cancel", Answer::Cancel, std::nullopt, false, false}),
    [](const ::testing::TestParamInfo<DiscardCase>& p) { return std::string(p.param.Name); });

TEST_F(WindowTest, OpenLoadsACurrentFileUnderItsName) {
    Show();
    OpenFile(ExamplePath("acme.fti"));
    ASSERT_TRUE(prompts.LastOpen);
    EXPECT_EQ(prompts.LastOpen->Folder, Folder());
    EXPECT_EQ(prompts.LastOpen->DefaultSuffix, "fti");
    EXPECT_EQ(w->CurrentFileName, ExamplePath("acme.fti"));
    EXPECT_EQ(w->LastDir, ExampleFolder());
    EXPECT_FALSE(w->Modified);
    auto expected = Load(ExamplePath("acme.fti"));
    qv::ComputeReturn(*expected);
    // The opened record equals the file loaded and then computed, so Open computes the return
    // before showing it.
    EXPECT_EQ(Rec(), expected->Record);
    EXPECT_EQ(Text("e200Name"), FromCp(expected->Record.Get(fld::CorpName)));
    // The next Open shows the dialog again.
    prompts.Log.clear();
    OpenFile(ExamplePath("acme.fti"));
    // Opening a second time shows the dialog again, since only the file given at start skips it.
    EXPECT_EQ(prompts.Shown("open").size(), 1u);
}

TEST_F(WindowTest, ACancelledOpenLeavesTheReturnAsItWas) {
    Show(ExamplePath("acme.fti"));
    Type("eBs1a", "5");
    Key(Qt::Key_Tab);
    const ReturnRecord before = Rec();
    const size_t debts = dm.tblCurrDebt.RecordCount();
    prompts.Answers.push_back(Answer::No);
    // The discard question is answered No and the open dialog is cancelled, so the record, the
    // name, the mark and the rows all stay as they were.
    prompts.OpenFiles.push_back(std::nullopt);
    Action("FileOpen1")->trigger();
    EXPECT_EQ(Rec(), before);
    EXPECT_EQ(w->CurrentFileName, ExamplePath("acme.fti"));
    EXPECT_TRUE(w->Modified);
    EXPECT_EQ(dm.tblCurrDebt.RecordCount(), debts);
    EXPECT_EQ(Text("eBs1a"), "5.00");
}

struct BadFileCase {
    const char* Name;
    std::string Bytes;
    const char* Message;
};

class FailedOpen : public WindowTest, public ::testing::WithParamInterface<BadFileCase> {};

// A file that cannot be read keeps the return that was open, its name, its mark and its tables, so a
// later Save cannot write a blank return over the earlier file.
TEST_P(FailedOpen, KeepsTheOpenReturn) {
    Show(ExamplePath("acme.fti"));
    const ReturnRecord before = Rec();
    const size_t debts = dm.tblCurrDebt.RecordCount();
    const std::string bad = PathOf("bad.fti");
    // The case's bytes are written unchanged as the file to open.
    std::ofstream(bad, std::ios::binary) << GetParam().Bytes;
    OpenFile(bad);
    // The error names the file along with the case's message, built through msg::InFile.
    EXPECT_EQ(prompts.Shown("error"), std::vector<std::string>{msg::InFile(bad, GetParam().Message)});
    EXPECT_EQ(Rec(), before);
    EXPECT_EQ(w->CurrentFileName, ExamplePath("acme.fti"));
    EXPECT_FALSE(w->Modified);
    EXPECT_EQ(dm.tblCurrDebt.RecordCount(), debts);
}

// A file of `total` bytes with the signature, a format version and a stated record length.
std::string Header(int version, size_t total, int recordLength = 4248) {
    // The bytes start as zeros; then come the fixed leading bytes, the version at offset 12, and
    // the record length as two bytes at offsets 44 and 45, low byte first, so 4248 is written as
    // 0x98 then 0x10.
    std::string bytes(total, '\0');
    bytes[0] = 11;
    std::string("ostrel BLRX").copy(bytes.data() + 1, 11);
    bytes[12] = static_cast<char>(version);
    bytes[44] = static_cast<char>(recordLength & 0xff);
    bytes[45] = static_cast<char>((recordLength >> 8) & 0xff);
    return bytes;
}

// The cases: 44 bytes only, 200 bytes with no signature, an unknown version, and 60-byte files
// with versions 7 and 6 that are shorter than the record they state.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpen,
    ::testing::Values(
        BadFileCase{"TooShort", std::string(44, 'x'), "Could not read file"},
        BadFileCase{"NotAReturn", std::string(200, 'x'), "Could not read file - Unrecogonized File Type"},
        BadFileCase{"Version8", Header(8, 200), "Could not read file - Unrecogonized File Type"},
        BadFileCase{"RecordLongerThanTheFile", Header(7, 60), "Could not read file"},
        BadFileCase{"PriorYearRecordLongerThanTheFile", Header(6, 60), "Could not read file"}),
    [](const ::testing::TestParamInfo<BadFileCase>& p) { return std::string(p.param.Name); });

TEST_F(WindowTest, AMissingFileOpensABlankReturnUnderItsName) {
    Show();
    const std::string path = PathOf("new.fti");
    OpenFile(path);
    // A missing file shows the same error twice, with a beep each time, and the path still becomes
    // the current name.
    EXPECT_EQ(prompts.Shown("error"), std::vector<std::string>(2, "The File " + path + " does not exist!"));
    EXPECT_EQ(std::count(prompts.Log.begin(), prompts.Log.end(), "beep"), 2);
    EXPECT_EQ(w->CurrentFileName, path);
    // Save creates it.
    Type("eBs1a", "1");
    // Save then creates the file under that name without asking.
    Action("FileSave1")->trigger();
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money::FromDollars(1));
}

class PriorEditions : public WindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(PriorEditions, OpenConvertsAndLeavesTheReturnUntitled) {
    const int year = GetParam();
    const std::string path = ExamplePath("sample-" + std::to_string(year) + ".fti");
    Show();
    OpenFile(path);
    EXPECT_EQ(prompts.Shown("information"), std::vector<std::string>{ConvertedMessage(year)});
    EXPECT_EQ(w->CurrentFileName, "Untitled");
    EXPECT_FALSE(w->Modified);
    Franchise expected(2010, files.services);
    // The record must equal what ImportReturn makes of the same file.
    ImportReturn(expected, path);
    EXPECT_EQ(Rec(), expected.Record);
    EXPECT_EQ(Text("e200FEIN"), FromCp(expected.Record.Get(fld::FEIN)));
    EXPECT_EQ(Text("aBizName"), FromCp(expected.Record.Get(fld::CorpName)));
    // The first Save asks for a name, so the prior-year file is never written over.
    prompts.SaveFiles.push_back(PathOf("converted.fti"));
    Action("FileSave1")->trigger();
    EXPECT_EQ(prompts.LastSave->FileName, "Untitled");
    EXPECT_EQ(Load(PathOf("converted.fti"))->Record.Get(fld::CorpName), expected.Record.Get(fld::CorpName));
}

// Range excludes its end, so the editions tested are 2004 through 2009.
INSTANTIATE_TEST_SUITE_P(Editions, PriorEditions, ::testing::Range(2004, 2010),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param); });

TEST_F(WindowTest, AConvertedReturnStartsWithNoneOfTheRowsOfTheReturnOpenBefore) {
    Show(ExamplePath("acme.fti"));
    ASSERT_FALSE(dm.tblOthCurrAssets.IsEmpty());
    OpenFile(ExamplePath("sample-2009.fti"));
    // Converting empties the tables, so no rows of the return opened before stay behind.
    EXPECT_TRUE(dm.tblOthCurrAssets.IsEmpty());
    EXPECT_TRUE(dm.tblSubsidiaries.IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Options

// Runs the Options dialog and, once it is up, sets its whole-dollar box and presses OK or Cancel.
void RunOptions(ui::TfMain& window, bool wholeDollars, bool ok) {
    // trigger blocks until the modal dialog closes, so this zero-delay timer runs once the
    // dialog's own event loop is up, and it works the dialog from there.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<ui::TfrmOptions*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Options");
        if (dialog->cbWholeDollars()->isChecked() != wholeDollars)
            QTest::mouseClick(dialog->cbWholeDollars(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        // Button1 is OK and Button2 is Cancel.
        QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? "Button1" : "Button2"), Qt::LeftButton);
    });
    window.findChild<QAction*>("EditOptions")->trigger();
    // The main window is made active again, so the keys and clicks that follow go to it.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

TEST_F(WindowTest, WholeDollarsRoundHalvesToEvenWhenSwitchedOn) {
    Show();
    Type("eBs1a", "1234.50");
    Type("eBs2a", "1235.50");
    Type("eBs3a", "2.5");
    Key(Qt::Key_Tab);
    Rec().Set(fld::F200Line12, Money::Parse("571.25").value());
    w->RecordToForm();
    RunOptions(*w, true, true);
    EXPECT_EQ(settings.ReadString("WholeDollars"), "1");
    EXPECT_TRUE(w->WholeDollarEntry);
    // Whole dollars rounds halves to even: 1234.50 gives 1,234, 1235.50 gives 1,236 and 2.5 gives
    // 2.
    EXPECT_EQ(Text("eBs1a"), "1,234");
    EXPECT_EQ(Text("eBs2a"), "1,236");
    EXPECT_EQ(Text("eBs3a"), "2");
    EXPECT_EQ(Text("e200Line12"), "571 .2  5") << "computed lines keep their cents";
    ClickInto("eBs4a");
    // The next cycle stores the rounded amounts.
    EXPECT_EQ(Field("Bs1a"), "1234");
    EXPECT_EQ(Field("Bs2a"), "1236");
    // Switched off again, the fields take cents.
    RunOptions(*w, false, true);
    Type("eBs4a", "0.25");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Field("Bs4a"), "0.25");
    EXPECT_EQ(Text("eBs1a"), "1,234.00");
}

TEST_F(WindowTest, CancellingOptionsWritesNothingAndChangesNoField) {
    Show();
    Type("eBs1a", "1234.50");
    Key(Qt::Key_Tab);
    RunOptions(*w, true, false);
    // Cancel writes neither setting, so reading either one gives nothing.
    EXPECT_FALSE(settings.ReadString("WholeDollars"));
    EXPECT_FALSE(settings.ReadString("CombineSchedules"));
    EXPECT_EQ(Text("eBs1a"), "1,234.50");
}

TEST_F(WindowTest, WithWholeDollarsAnOpenedReturnShowsRoundedHalvesAwayAndSavesThem) {
    settings.WriteString("WholeDollars", "1");
    const std::string path =
        WriteReturn("cents.fti", [](ReturnRecord& r) { r.Set(fld::Bs1a, Money::Parse("1234.50").value()); });
    Show(path);
    // An opened return is rounded with halves away from zero, unlike the switch above: 1234.50
    // shows as 1,235, and the cycle and Save store 1235.
    EXPECT_EQ(Text("eBs1a"), "1,235");
    ClickInto("eBs2a");
    Action("FileSave1")->trigger();
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money::FromDollars(1235));
}

TEST(OptionsDialog, ShowsTheDefaultsWithoutSettingsAndWritesOnlyAfterOk) {
    MemorySettings settings;
    ui::TfrmOptions dialog(settings);
    dialog.show();
    EXPECT_TRUE(dialog.cbCombineBSSchedules()->isChecked());
    EXPECT_FALSE(dialog.cbWholeDollars()->isChecked());
    EXPECT_EQ(dialog.cbCombineBSSchedules()->text(), "Combine Balance Sheet Schedules");
    EXPECT_EQ(dialog.cbWholeDollars()->text(), "Enter whole dollars only in currency fields");
    dialog.cbCombineBSSchedules()->setChecked(false);
    // Closing the dialog with its close box counts as Cancel.
    dialog.close();
    EXPECT_FALSE(settings.ReadString("CombineSchedules")) << "the close box is Cancel";

    settings.WriteString("WholeDollars", "7");
    dialog.show();
    // A stored "7" shows the box checked, and OK writes both settings as "0" or "1".
    EXPECT_TRUE(dialog.cbWholeDollars()->isChecked());
    EXPECT_FALSE(dialog.Accepted);
    dialog.cbCombineBSSchedules()->setChecked(false);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(settings.ReadString("CombineSchedules"), "0");
    EXPECT_EQ(settings.ReadString("WholeDollars"), "1");
}

// ---------------------------------------------------------------------------------------------
// Edit actions, zoom, printing

TEST_F(WindowTest, EditActionsFollowTheSelectionAndTheClipboard) {
    Show();
    QApplication::clipboard()->clear();
    Type("e200Name", "Acme");
    // With text in the field but nothing selected and an empty clipboard, all three actions are
    // off.
    EXPECT_FALSE(Action("EditCut1")->isEnabled());
    EXPECT_FALSE(Action("EditCopy1")->isEnabled());
    EXPECT_FALSE(Action("EditPaste1")->isEnabled());
    // Ctrl+A selects the field's text, which turns on Cut and Copy; once Copy fills the clipboard,
    // Paste turns on as well.
    QTest::keyClick(C("e200Name"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(Action("EditCut1")->isEnabled());
    EXPECT_TRUE(Action("EditCopy1")->isEnabled());
    Action("EditCopy1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Acme");
    EXPECT_TRUE(Action("EditPaste1")->isEnabled());
    ClickInto("e200Address");
    Action("EditPaste1")->trigger();
    EXPECT_EQ(Text("e200Address"), "Acme");
}

TEST_F(WindowTest, ZoomScalesEveryPageAndItsControlsTogether) {
    Show();
    Enter("eBs1a");
    const int width = C("eBs1a")->width();
    Key(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_GT(w->Zoom(), 1.0);
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(w->Page(static_cast<ui::PageTab>(t))->zoom(), w->Zoom());
    // The field grows with the zoom factor, give or take two pixels of rounding.
    EXPECT_NEAR(C("eBs1a")->width(), width * w->Zoom(), 2);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(w->Zoom(), 1.0);
    EXPECT_EQ(C("eBs1a")->width(), width);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(w->Zoom(), 1.0);
}

// Line 9's percentage prints one digit to a box; on screen each digit is in the middle of its box too,
// at every zoom. The digits are found in a picture of the row: the columns holding dark ink in the
// middle of the row that is not a box rule running through its whole height.
TEST_F(WindowTest, LineNinesDigitsSitInTheirBoxesAtEveryZoom) {
    Show(ExamplePath("acme.fti"));
    auto* ratio = C<QLineEdit>("e200Line9");
    ShowTabOf(ratio);
    // The percentage shows one digit to a box, spaced out.
    ASSERT_EQ(ratio->text(), "7  5  9  5");
    const std::optional<form::Rect> boxes = forms::FieldRect(form::page::Form200, FieldId::F200Line9);
    ASSERT_TRUE(boxes.has_value());
    // Actual size, three steps larger, two steps smaller.
    for (const int steps : {0, 3, -2}) {
        // Each pass starts from actual size, then zooms in steps times, or out -steps times when
        // steps is negative.
        w->ResetZoom();
        for (int i = 0; i < steps; ++i)
            w->ZoomIn();
        for (int i = 0; i > steps; --i)
            w->ZoomOut();
        ui::FormPageView* page = w->Page(ui::PageTab::F200)->page();
        const QRect row = page->pixelRect(*boxes);
        const QImage picture = page->grab(row).toImage();
        // The row holds four boxes, so each box is a quarter of its width.
        const double pitch = row.width() / 4.0;
        // Runs of columns with ink, as the centres of the digits.
        std::vector<double> centres;
        int runStart = -1;
        // Only the middle 70 % of the row's height is scanned, from 15 % to 85 %, which leaves out
        // the rules along its top and bottom.
        const int top = picture.height() * 15 / 100, bottom = picture.height() * 85 / 100;
        // x runs one column past the right edge, where nothing is counted, so a run of ink that
        // reaches the edge is still closed off.
        for (int x = 0; x <= picture.width(); ++x) {
            int dark = 0;
            for (int y = top; x < picture.width() && y < bottom; ++y)
                dark += qGray(picture.pixel(x, y)) < 110 ? 1 : 0;
            // A column is ink when it has a dark pixel but fewer than 70 % of the band's rows are
            // dark; a box rule darkens the whole band and is skipped.
            const bool ink = dark > 0 && dark < (bottom - top) * 7 / 10;
            if (ink && runStart < 0)
                runStart = x;
            if (!ink && runStart >= 0) {
                // The run's centre is midway between its first and last ink columns, the column
                // before x being the last.
                centres.push_back((runStart + x - 1) / 2.0);
                runStart = -1;
            }
        }
        ASSERT_EQ(centres.size(), 4u) << "at zoom " << w->Zoom();
        for (size_t i = 0; i < 4; ++i)
            // In the middle half of its box.
            EXPECT_NEAR(centres[i], (static_cast<double>(i) + 0.5) * pitch, pitch / 4)
                << "digit " << i << " at zoom " << w->Zoom();
    }
}

TEST_F(WindowTest, PrintAllSavesFirstAndHandsThePdfToTheViewer) {
    Show(ExamplePath("acme.fti"));
    // An untitled return whose Save As is cancelled prints nothing.
    Action("FileNew1")->trigger();
    // New leaves the return untitled, and Print's Save As gets no name and is cancelled, so no PDF
    // is handed on.
    Action("FilePrint1")->trigger();
    EXPECT_EQ(prompts.Shown("save").size(), 1u);
    EXPECT_TRUE(prompts.Shown("url").empty());

    prompts.Answers.push_back(Answer::No);
    OpenFile(ExamplePath("acme.fti"));
    prompts.SaveFiles.push_back(PathOf("acme.fti"));
    Action("FileSaveAs1")->trigger();
    Type("eBs1a", "9");
    // The 9 is typed without a Tab, yet Print All saves first, so the file holds it before
    // acme.pdf is made beside it and handed to the viewer.
    Action("FilePrint1")->trigger();
    EXPECT_EQ(prompts.Shown("url"), std::vector<std::string>{PathOf("acme.pdf")});
    EXPECT_TRUE(std::filesystem::exists(PathOf("acme.pdf")));
    EXPECT_EQ(Load(PathOf("acme.fti"))->Record.Get(fld::Bs1a), Money::FromDollars(9));
}

// ---------------------------------------------------------------------------------------------
// A settings store that cannot be written

// Reads what it holds; every write fails, as a full or read-only home folder makes it.
class UnwritableSettings : public MemorySettings {
public:
    // Every write throws, whatever the name.
    void WriteString(std::string_view name, std::string_view) override {
        throw Error("The settings could not be saved in \"" + std::string(name) + "\"; full disk");
    }
};

TEST_F(WindowTest, AStoreThatCannotBeWrittenIsSaidOnceAndTheWorkGoesOn) {
    UnwritableSettings store;
    Services unwritable{dm, prompts, store, RegionalSettings::UnitedStates()};
    ui::TfMain window(unwritable, prompts);
    window.resize(1000, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The first diagnostics run reports in the status bar that the settings could not be saved.
    window.findChild<QAction*>("ViewDiagnostics")->trigger();
    const QString said = window.statusBar()->currentMessage();
    EXPECT_TRUE(said.contains("could not be saved")) << said.toStdString();
    RunOptions(window, true, true);
    EXPECT_TRUE(window.WholeDollarEntry) << "the choice holds for this run";
    window.statusBar()->clearMessage();
    // A second run says nothing, since the failure is reported once only.
    window.findChild<QAction*>("ViewDiagnostics")->trigger();
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty()) << "said once";

    // A figure typed before closing is saved, and the window closes although LastDir cannot be kept.
    const std::string path = PathOf("kept.fti");
    auto* cash = window.findChild<QLineEdit*>("eBs1a");
    window.Tabs()->setCurrentIndex(0);
    // The focus is set with a mouse reason, one of the reasons that runs the cycle when the field
    // is left.
    cash->setFocus(Qt::MouseFocusReason);
    cash->selectAll();
    QTest::keyClicks(cash, "125");
    prompts.Answers.push_back(Answer::Yes);
    prompts.SaveFiles.push_back(path);
    // Yes saves to kept.fti, and the window still closes even though writing LastDir fails.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(Load(path)->Record.Get(fld::Bs1a), Money::FromDollars(125));
}

} // namespace
} // namespace qv::test
