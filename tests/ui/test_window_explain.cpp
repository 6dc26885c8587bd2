// How each computed line was made, in the main window, offscreen: the tooltips of the computed lines
// after every cycle, a click, Enter and F1 on a line, and the way from an explanation's links to the
// fields they name.

#include "ComputeReturn.h"
#include "Explanation.h"
#include "ExplanationPanel.h"
#include "FieldCaptions.h"
#include "LinkButton.h"
#include "WindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>

namespace qv::test {
namespace {

class ExplainTest : public WindowTest {
protected:
    ui::ExplanationPanel* Panel() { return w->ExplainPanel(); }

    // The explanations of the example return computed apart from the window, with one change.
    Explanations ExplainedApart(const std::function<void(ReturnRecord&)>& change = {}) {
        Franchise doc(2010, files.services);
        doc.LoadFromFile(ExamplePath("acme.fti"));
        if (change)
            change(doc.Record);
        Explanations x;
        ComputeReturn(doc, &x);
        return x;
    }
    std::string Tip(const char* control) { return C(control)->toolTip().toStdString(); }
    // What the tooltip of a computed line says after its first line, which says where the value
    // comes from: how it was made with the figures shown.
    std::string HowMade(const char* control) {
        const std::string tip = Tip(control);
        const size_t end = tip.find('\n');
        return end == std::string::npos ? std::string() : tip.substr(end + 1);
    }

    ui::LinkButton* LinkTo(const std::string& title) {
        for (ui::LinkButton* link : Panel()->links())
            if (link->text().toStdString() == title)
                return link;
        ADD_FAILURE() << "no link " << title;
        return nullptr;
    }
    void ClickLink(const std::string& title) {
        ui::LinkButton* link = LinkTo(title);
        ASSERT_NE(link, nullptr);
        // Laid out and scrolled into the panel's view first, as the user sees it before clicking.
        QApplication::processEvents();
        qobject_cast<QScrollArea*>(Panel()->widget())->ensureWidgetVisible(link);
        QTest::mouseClick(link, Qt::LeftButton);
    }
};

// Computed controls with their lines: each shows where its value comes from and its explanation as
// a tooltip.
const std::pair<const char*, FieldId> kComputedControls[] = {
    {"eBs6a", FieldId::Bs6a},
    {"eBs15b", FieldId::Bs15b},
    {"eBs21", FieldId::Bs21},
    {"eBs32", FieldId::Bs32},
    {"eBTCSaBookValue", FieldId::SchedBIssuedCommonBook},
    {"e200Line1", FieldId::F200Line1},
    {"e200Line9", FieldId::F200Line9},
    {"e200Line12", FieldId::F200Line12},
    {"e200Line18", FieldId::F200Line18},
    {"eMMLine7", FieldId::MMLine7},
};

TEST_F(ExplainTest, EveryComputedLineHasItsExplanationAsTooltipAfterEveryCycle) {
    Show(ExamplePath("acme.fti"));
    // Opened, not yet recalculated: the lines shown are explained already.
    const Explanations opened = ExplainedApart();
    for (const auto& [control, field] : kComputedControls)
        EXPECT_EQ(HowMade(control), opened.Of(field)->Text()) << control;
    EXPECT_TRUE(Tip("eBTCSaBookValue").starts_with("Number of shares times par value, issued common stock\n"))
        << Tip("eBTCSaBookValue");
    EXPECT_EQ(Tip("eBs1a"), "") << "an entry has no explanation";

    // A cycle: the Oklahoma cash changes, and every line that follows it says so.
    Type("eBs1b", "200000");
    Key(Qt::Key_Tab);
    const Explanations changed = ExplainedApart([](ReturnRecord& r) { SetField(r, "Bs1b", "200000"); });
    for (const auto& [control, field] : kComputedControls)
        EXPECT_EQ(HowMade(control), changed.Of(field)->Text()) << control;
    EXPECT_NE(Tip("eBs6b").find("200,000.00 + 455,120.40"), std::string::npos) << Tip("eBs6b");
    // The tooltip ends with the figure the control shows.
    EXPECT_TRUE(Tip("eBs6b").ends_with(" " + Text("eBs6b"))) << Tip("eBs6b") << " shows " << Text("eBs6b");
    // And they are the explanations of the window's own computation.
    EXPECT_TRUE(w->LastExplanations().Match(Rec(), dm.tblCurrDebt.RecordCount()));
}

TEST_F(ExplainTest, ANewReturnIsExplainedOnceItIsComputed) {
    Show(ExamplePath("acme.fti"));
    ASSERT_FALSE(HowMade("e200Line12").empty());
    Action("FileNew1")->trigger(); // the example is unchanged: no question
    EXPECT_EQ(HowMade("e200Line12"), "") << "a new return's lines are not computed until the first cycle";
    // Where the value comes from holds all the same.
    EXPECT_TRUE(Tip("e200Line12").starts_with("$1.25 for each $1,000 of line 4 or line 11"))
        << Tip("e200Line12");
    Enter("e200Line17");
    EXPECT_TRUE(HowMade("e200Line12").starts_with("Form 200, line 12, franchise tax: ")) << Tip("e200Line12");
}

TEST_F(ExplainTest, AClickOnAComputedLineRecalculatesAndShowsHowItIsMade) {
    Show(ExamplePath("acme.fti"));
    EXPECT_FALSE(Panel()->isVisible());
    // Typed and not yet entered anywhere: the click on line 6 takes it in first.
    Type("eBs34", "5000000");
    ClickInto("e200Line6");
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Panel()->field(), FieldId::F200Line6);
    EXPECT_EQ(Focused(), "e200Line6");
    EXPECT_EQ(Field("F200Line5"), "5000000");
    const std::string sentence = Panel()->sentence()->text().toStdString();
    EXPECT_EQ(sentence, w->LastExplanations().Of(FieldId::F200Line6)->Text());
    EXPECT_NE(sentence.find("2,731,101 + 5,000,000 = 7,731,101"), std::string::npos) << sentence;
    EXPECT_EQ(Panel()->rule()->text(), "Rule: apportionment");
    ASSERT_EQ(Panel()->values().size(), 3u);
    EXPECT_EQ(Panel()->values()[1]->text(), "5,000,000");

    // Enter while it has the focus shows it again and stays; Tab passes the computed lines by.
    Panel()->showNothing();
    Key(Qt::Key_Return);
    EXPECT_EQ(Panel()->field(), FieldId::F200Line6);
    EXPECT_EQ(Focused(), "e200Line6");
    Enter("e200BSDate");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "btne200Line13") << "past lines 1 to 12";
}

TEST_F(ExplainTest, FOneOnAnEntrySaysWhatItIsAndWhichLinesUseIt) {
    Show(ExamplePath("acme.fti"));
    Enter("e200Line17");
    Key(Qt::Key_F1);
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Panel()->field(), FieldId::F200Line17);
    EXPECT_FALSE(Panel()->showsComputedLine());
    EXPECT_EQ(Panel()->sentence()->text(),
              "Form 200, line 17, previous estimated payment: typed on the form. Used by Form 200, line 18, "
              "total due.");
    ASSERT_EQ(Panel()->links().size(), 1u);
    // Its link goes to the computed line, which is shown with how it is made.
    ClickLink("Form 200, line 18, total due");
    EXPECT_EQ(Focused(), "e200Line18");
    EXPECT_EQ(Panel()->field(), FieldId::F200Line18);
    EXPECT_TRUE(Panel()->showsComputedLine());
    // F1 on a computed line explains it too.
    Key(Qt::Key_F1);
    EXPECT_EQ(Panel()->field(), FieldId::F200Line18);
}

TEST_F(ExplainTest, TheKeyboardReachesTheLinksWithASecondFOneAndComesBackWithEscape) {
    Show(ExamplePath("acme.fti"));
    Enter("e200Line17");
    Key(Qt::Key_F1);
    ASSERT_EQ(Panel()->field(), FieldId::F200Line17);
    Key(Qt::Key_F1);
    ASSERT_EQ(QApplication::focusWidget(), Panel()->links().front()) << Focused();
    Key(Qt::Key_Escape);
    EXPECT_EQ(Focused(), "e200Line17");
    // From a computed line's links, Space goes where the link says.
    ClickInto("e200Line18");
    Key(Qt::Key_F1);
    ASSERT_EQ(QApplication::focusWidget(), Panel()->links().front());
    Key(Qt::Key_Space);
    EXPECT_EQ(Focused(), "e200Line12");
    EXPECT_EQ(Panel()->field(), FieldId::F200Line12);
}

TEST_F(ExplainTest, AnEntryLinkGoesToItsFieldOnItsPage) {
    Show(ExamplePath("acme.fti"));
    ClickInto("e200Line1");
    ASSERT_EQ(Panel()->field(), FieldId::F200Line1);
    // Line 1 comes from balance-sheet line 15, a computed line: shown with its own explanation.
    ClickLink("Balance sheet, line 15, Net assets, column B, total in Oklahoma");
    EXPECT_EQ(w->ActiveTab(), ui::PageTab::BalSheet);
    EXPECT_EQ(Focused(), "eBs15b");
    EXPECT_EQ(Panel()->field(), FieldId::Bs15b);
    // One of its entries: the field takes the focus with what it holds selected, as a finding's does,
    // and the explanation stays for the next link.
    const ReturnRecord before = Rec();
    ClickLink("Balance sheet, line 9a, Building, column B, total in Oklahoma");
    EXPECT_EQ(Focused(), "eBs9ab");
    EXPECT_TRUE(C<QLineEdit>("eBs9ab")->hasSelectedText());
    EXPECT_EQ(Panel()->field(), FieldId::Bs15b);
    EXPECT_EQ(Rec(), before) << "going to a field runs no cycle and changes nothing";
}

TEST_F(ExplainTest, TheAttachedListLinkGoesToTheLinkThatOpensTheList) {
    Show(ExamplePath("acme.fti"));
    ClickInto("eBs21");
    ASSERT_EQ(Panel()->field(), FieldId::Bs21);
    ClickLink(
        "current debt beyond the page (Schedule D), balance payable within three years of issuance, 1 row");
    EXPECT_EQ(w->ActiveTab(), ui::PageTab::SchedBCD);
    EXPECT_EQ(Focused(), "urlCurrDebt");
}

} // namespace
} // namespace qv::test
