// The Explanation panel on its own: what it shows of a computed line and of an entry, and what its
// links say when they are activated.

#include "ComputeReturn.h"
#include "ExplanationPanel.h"
#include "FieldCaptions.h"
#include "FieldText.h"
#include "LinkButton.h"
#include "UiTestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace qv;
using namespace qv::ui;
using namespace qv::test;

namespace {

// A return with an attached current-debt list, computed with its explanations.
struct Explained : ReturnFixture {
    // Holds the explanations that ComputeReturn writes for this return; the tests look them up by
    // field with Of and, for an entry, with UsedBy.
    Explanations x;
    Explained() {
        SetField(Rec(), "Bs1a", "2000000");
        SetField(Rec(), "Bs1b", "500000");
        SetField(Rec(), "Bs19", "400000");
        SetField(Rec(), "Bs33", "3000000");
        SetField(Rec(), "Bs34", "1000000");
        SetField(Rec(), "F200Option1", "Y");
        SetField(Rec(), "DueDate", "2010-07-01");
        // Append, SetText and Post together add one row to the attached list, with 1500 due within
        // three years; this row is why Bs21's last link ends "1 row" and its value reads 1,500.00.
        dm.tblCurrDebt.Append();
        dm.tblCurrDebt.SetText("DueWI3Yrs", "1500");
        dm.tblCurrDebt.Post();
        // Passing &x asks the computation to record its explanations; it runs after every field
        // and the row are set, so the explanations reflect them all.
        ComputeReturn(*doc, &x);
    }
};

// Collects the label texts in the panel's order, so a whole column of values can be compared with
// one EXPECT.
std::vector<std::string> Texts(const std::vector<QLabel*>& labels) {
    std::vector<std::string> out;
    for (const QLabel* l : labels)
        out.push_back(l->text().toStdString());
    return out;
}

std::vector<std::string> Titles(const std::vector<LinkButton*>& links) {
    std::vector<std::string> out;
    for (const LinkButton* l : links)
        out.push_back(l->text().toStdString());
    return out;
}

} // namespace

TEST(ExplanationPanel, AComputedLineItsSentenceRuleAndEntries) {
    Explained f;
    ExplanationPanel panel;
    panel.show();
    EXPECT_EQ(panel.objectName(), "ExplanationPanel");
    EXPECT_EQ(panel.windowTitle(), "Explanation");
    // FieldId::Count stands for "nothing shown", both before the first explanation and again after
    // showNothing.
    EXPECT_EQ(panel.field(), FieldId::Count);
    EXPECT_TRUE(panel.links().empty());

    const Explanation line9 = *f.x.Of(FieldId::F200Line9);
    panel.showExplanation(line9);
    EXPECT_EQ(panel.field(), FieldId::F200Line9);
    EXPECT_TRUE(panel.showsComputedLine());
    EXPECT_EQ(panel.sentence()->text().toStdString(), line9.Text());
    EXPECT_EQ(panel.rule()->text(), "Rule: Option 1");
    EXPECT_EQ(
        Titles(panel.links()),
        (std::vector<std::string>{"Form 200, line 6, total value of assets and business done in Oklahoma",
                                  "Form 200, line 8, total value of assets and business done",
                                  "Form 200, line 9, option 1 (assets and business done)",
                                  "Form 200, line 2, total net assets"}));
    // The values line up with the links one for one: the n-th value belongs to the n-th link
    // above.
    EXPECT_EQ(Texts(panel.values()), (std::vector<std::string>{"1,500,000", "5,000,000", "Y", "2,000,000"}));

    // A line with the attached list among its entries; a line without a choice has no rule.
    panel.showExplanation(*f.x.Of(FieldId::Bs21));
    EXPECT_TRUE(panel.rule()->isHidden());
    // Bs21 has ten links, and the attached list's link comes last, after the fields.
    ASSERT_EQ(panel.links().size(), 10u);
    EXPECT_EQ(
        panel.links().back()->text(),
        "current debt beyond the page (Schedule D), balance payable within three years of issuance, 1 row");
    EXPECT_EQ(panel.values().back()->text(), "1,500.00");
}

TEST(ExplanationPanel, LinksSayWhereToGo) {
    Explained f;
    ExplanationPanel panel;
    panel.resize(900, 700); // every link in view
    panel.show();
    QSignalSpy fields(&panel, &ExplanationPanel::fieldActivated);
    QSignalSpy tables(&panel, &ExplanationPanel::tableActivated);
    panel.showExplanation(*f.x.Of(FieldId::Bs21));
    // The first of Bs21's links leads to a field, so the click emits fieldActivated with that
    // field and not tableActivated.
    QTest::mouseClick(panel.links().front(), Qt::LeftButton);
    ASSERT_EQ(fields.count(), 1);
    EXPECT_EQ(fields.at(0).at(0).value<FieldId>(), FieldId::SchedDDebt1DueWithin3Yrs);
    // The link takes the focus first, so Space presses it as a keyboard user would; pressing the
    // list's link emits tableActivated with the table's name.
    panel.links().back()->setFocus();
    QTest::keyClick(panel.links().back(), Qt::Key_Space);
    ASSERT_EQ(tables.count(), 1);
    EXPECT_EQ(tables.at(0).at(0).toString(), "tblCurrDebt");

    // A link whose click replaces what the panel shows, itself included, goes only after its click.
    QObject::connect(&panel, &ExplanationPanel::fieldActivated, &panel,
                     [&](FieldId field) { panel.showEntry(field, f.x.UsedBy(field)); });
    // F200Line12's first link leads to F200Line11. The handler connected above rebuilds the panel
    // from inside that link's click, so the panel ends up showing the entry, not a computed line.
    panel.showExplanation(*f.x.Of(FieldId::F200Line12));
    QTest::mouseClick(panel.links().front(), Qt::LeftButton);
    EXPECT_EQ(panel.field(), FieldId::F200Line11);
    EXPECT_FALSE(panel.showsComputedLine());
}

TEST(ExplanationPanel, AnEntryWhatItIsAndTheLinesThatUseIt) {
    Explained f;
    ExplanationPanel panel;
    panel.show();
    panel.showEntry(FieldId::Bs1b, f.x.UsedBy(FieldId::Bs1b));
    EXPECT_EQ(panel.field(), FieldId::Bs1b);
    EXPECT_FALSE(panel.showsComputedLine());
    // For an entry the sentence is EntryText of the field and the lines that use it, not an
    // explanation's text.
    EXPECT_EQ(panel.sentence()->text().toStdString(), EntryText(FieldId::Bs1b, f.x.UsedBy(FieldId::Bs1b)));
    EXPECT_EQ(panel.rule()->text(), "Used by:");
    EXPECT_EQ(
        Titles(panel.links()),
        std::vector<std::string>{"Balance sheet, line 6, Total current assets, column B, total in Oklahoma"});
    // A "Used by" link carries no value, so its value label is one empty string.
    EXPECT_EQ(Texts(panel.values()), std::vector<std::string>{""});

    panel.showNothing();
    EXPECT_EQ(panel.field(), FieldId::Count);
    EXPECT_TRUE(panel.links().empty());
    // With nothing to show, the sentence becomes a hint that begins "Click a computed line".
    EXPECT_TRUE(panel.sentence()->text().startsWith("Click a computed line"));
}
