// The window for the keyboard alone and for screen readers: the names of the page controls, Reading
// Mode, the way from the page to the panels and back (F6), and the announcements of what changed
// where the focus is not.

#include "AccessibleNames.h"
#include "Announcer.h"
#include "ComparePanel.h"
#include "DiagnosticsPanel.h"
#include "EntryRefusals.h"
#include "ExplanationPanel.h"
#include "FocusFrame.h"
#include "FormPageScroll.h"
#include "FormPageView.h"
#include "FormStyle.h"
#include "LinkButton.h"
#include "MainWindowParts.h"
#include "PrintRuns.h"
#include "frmMain.h"
#include "uFranchise.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

namespace qv::ui {

using namespace window;

namespace {

// A field that shows a value the user does not type; Reading Mode stops at it.
bool ShowsValue(const QWidget* control) {
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    return edit != nullptr && edit->isReadOnly() && edit->isEnabled() && !edit->isHidden();
}

} // namespace

void TfMain::BuildAccessibility() {
    NamePageControls(*this);
    pcTax_->setAccessibleName(QStringLiteral("Form pages"));
    diagnostics_->list()->setAccessibleName(QStringLiteral("Diagnostics"));
    compare_->list()->setAccessibleName(QStringLiteral("Comparison with the prior year"));
    for (FormPageScroll* page : pages_) {
        // The paper stays the paper in a dark or high-contrast palette.
        page->page()->setPalette(PaperPalette());
        new FocusFrame(page->page());
    }

    announcer_ = new Announcer(this);
    statusBar()->addPermanentWidget(announcer_);

    QMenu* view = menuBar()->findChild<QMenu*>("View1");
    ViewReadingMode_ = new QAction("&Reading Mode", this);
    ViewReadingMode_->setObjectName("ViewReadingMode");
    ViewReadingMode_->setCheckable(true);
    ViewReadingMode_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    ViewReadingMode_->setToolTip("Reading Mode");
    ViewReadingMode_->setStatusTip("Tab stops at the computed lines too, so that every figure can be read");
    auto* nextPane = new QAction("Next &Pane", this);
    nextPane->setObjectName("ViewNextPane");
    nextPane->setShortcut(QKeySequence(Qt::Key_F6));
    nextPane->setStatusTip("Moves the focus to the Diagnostics and Explanation panels and back to the field");
    auto* previousPane = new QAction("Pre&vious Pane", this);
    previousPane->setObjectName("ViewPreviousPane");
    previousPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    for (QAction* a : {nextPane, previousPane})
        a->setShortcutContext(Qt::WindowShortcut);
    view->addSeparator();
    view->addActions({ViewReadingMode_, nextPane, previousPane});

    SetReadingMode(services_.settings.ReadBool(Setting::ReadingMode));
    connect(ViewReadingMode_, &QAction::toggled, this, [this](bool on) {
        SetReadingMode(on);
        services_.settings.WriteBool(Setting::ReadingMode, on);
        announcer_->Announce(on ? QStringLiteral("Reading Mode on: Tab stops at the computed lines")
                                : QStringLiteral("Reading Mode off"));
    });
    connect(nextPane, &QAction::triggered, this, [this] { FocusNextPane(true); });
    connect(previousPane, &QAction::triggered, this, [this] { FocusNextPane(false); });
    // Escape in the Diagnostics and Comparison lists goes back to the field, as it does in the
    // Explanation panel.
    for (QWidget* panel : std::initializer_list<QWidget*>{diagnostics_, compare_}) {
        auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), panel, nullptr, nullptr,
                                   Qt::WidgetWithChildrenShortcut);
        connect(back, &QShortcut::activated, this, [this] { ReturnToPage(); });
    }

    // Whatever saves or prints, the outcome is said once the command is over: these are connected
    // after the commands themselves, which run first.
    for (QAction* save : {FileSave1_, FileSaveAs1_})
        connect(save, &QAction::triggered, this, [this] { AnnounceSaved(); });
    for (QAction* print : {FilePrint1_, FilePrintSelected_})
        connect(print, &QAction::triggered, this, [this] {
            AnnouncePrinted(printed_);
            printed_ = false;
        });
}

void TfMain::SetReadingMode(bool on) {
    readingMode_ = on;
    if (ViewReadingMode_ != nullptr && ViewReadingMode_->isChecked() != on) {
        const QSignalBlocker block(ViewReadingMode_);
        ViewReadingMode_->setChecked(on);
    }
}

bool TfMain::TabStopsAt(const QWidget* control) const {
    return TakesFocus(control) || (readingMode_ && ShowsValue(control));
}

void TfMain::FocusNextPane(bool forward) {
    // The panes in order, top to bottom and left to right: the page, the comparison with the prior
    // year, the Diagnostics panel, the Explanation panel; those shown.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && pageOf_.count(focus) != 0)
        paneReturn_ = focus;
    std::vector<QWidget*> panes{nullptr};
    if (compare_->isVisible())
        panes.push_back(compare_->list());
    if (diagnostics_->isVisible())
        panes.push_back(diagnostics_->list());
    if (explanation_ != nullptr && explanation_->isVisible() && !explanation_->links().empty())
        panes.push_back(explanation_->links().front());
    size_t at = 0;
    for (size_t i = 1; i < panes.size(); ++i)
        if (focus != nullptr && (focus == panes[i] || panes[i]->parentWidget()->isAncestorOf(focus)))
            at = i;
    if (panes.size() == 1) {
        announcer_->Announce(
            QStringLiteral("No panel is open: ") +
            DiagnosticsPanel::CountText(diagnostics_->errorCount(), diagnostics_->warningCount()));
        return;
    }
    const size_t next = forward ? (at + 1) % panes.size() : (at + panes.size() - 1) % panes.size();
    QWidget* target = panes[next];
    if (target == nullptr) {
        ReturnToPage();
        return;
    }
    if (auto* list = qobject_cast<QTreeWidget*>(target); list != nullptr && list->currentItem() == nullptr)
        list->setCurrentItem(list->topLevelItem(0));
    target->setFocus(Qt::OtherFocusReason);
}

void TfMain::ReturnToPage() {
    // The field the focus came from, or the first one of the page shown.
    QWidget* target = paneReturn_;
    if (target == nullptr || !target->isVisible()) {
        const std::vector<QWidget*>& order = PageControls(ActiveTab());
        const auto first = std::find_if(order.begin(), order.end(), TakesFocus);
        target = first != order.end() ? *first : nullptr;
    }
    if (target == nullptr)
        return;
    Page(pageOf_.at(target))->ensureWidgetVisible(target);
    // Not the user entering a field: no recalculation, and what was typed there stays typed.
    target->setFocus(Qt::OtherFocusReason);
}

void TfMain::AnnounceSaved() {
    if (Modified) {
        announcer_->Announce(QStringLiteral("The return was not saved"));
        return;
    }
    announcer_->Announce(QStringLiteral("Saved %1").arg(QFileInfo(Q(CurrentFileName)).fileName()));
}

void TfMain::AnnouncePrinted(bool printed) {
    if (!printed) {
        announcer_->Announce(QStringLiteral("Nothing was printed"));
        return;
    }
    QString text = QStringLiteral("Printed %1").arg(QFileInfo(Q(PdfPathOf(doc_->ReturnFileName))).fileName());
    const size_t errors = diagnostics_->errorCount();
    if (errors != 0)
        text += QStringLiteral("; the printed return has %1 %2")
                    .arg(errors)
                    .arg(errors == 1 ? "error" : "errors");
    announcer_->Announce(text);
}

void TfMain::AnnounceFindings() {
    if (announcer_ == nullptr)
        return;
    // A text refused since the last announcement is said with its reason, then the count when it
    // changed: one announcement, so that neither cuts the other off.
    QStringList said;
    std::vector<std::string> refused;
    for (const Finding& f : refusals_->Findings()) {
        if (std::find(announcedRefusals_.begin(), announcedRefusals_.end(), f.Message) ==
            announcedRefusals_.end())
            said << QStringLiteral("Not taken: ") + Q(f.Message);
        refused.push_back(f.Message);
    }
    announcedRefusals_ = std::move(refused);
    const size_t errors = diagnostics_->errorCount(), warnings = diagnostics_->warningCount();
    if (errors != announcedErrors_ || warnings != announcedWarnings_)
        said << DiagnosticsPanel::CountText(errors, warnings);
    announcedErrors_ = errors;
    announcedWarnings_ = warnings;
    if (!said.isEmpty())
        announcer_->Announce(said.join(QStringLiteral(". ")));
}

} // namespace qv::ui
