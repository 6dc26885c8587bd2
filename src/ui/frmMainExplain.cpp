// How each computed line was made, in the window: the tooltips of the computed lines, the
// Explanation panel beside the Diagnostics panel, and the way from an explanation to its entries.
// The explanations are those the recalculation cycle's own computation writes.

#include "ComputeReturn.h"
#include "Diagnostics.h"
#include "DiagnosticsPanel.h"
#include "ExplanationPanel.h"
#include "FieldCaptions.h"
#include "FormPageScroll.h"
#include "LinkButton.h"
#include "MainWindowParts.h"
#include "frmMain.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>

namespace qv::ui {

using namespace window;

namespace {

// A field that shows a value the user does not type: a computed line, or a line an entry rule sets.
bool ShowsValueOnly(const QObject* control) {
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    return edit != nullptr && edit->isReadOnly();
}

// On such a field: a click explains it, after the recalculation that entering a field runs; Enter,
// while it has the focus, explains it again (the field passes no focus on).
class ExplainOnClick : public QObject {
public:
    explicit ExplainOnClick(TfMain& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            window_.ExplainControl(control, true);
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                window_.ExplainControl(control, false);
                return true;
            }
        }
        return false;
    }

private:
    TfMain& window_;
};

} // namespace

void TfMain::BuildExplanations() {
    explanation_ = new ExplanationPanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, explanation_);
    splitDockWidget(diagnostics_, explanation_, Qt::Horizontal);
    explanation_->hide();
    connect(explanation_, &ExplanationPanel::fieldActivated, this,
            [this](FieldId field) { Run([this, field] { GoToExplained(field); }); });
    connect(explanation_, &ExplanationPanel::tableActivated, this, [this](const QString& table) {
        // The link that opens the list, as a finding in one of its rows has it.
        Finding row;
        const std::string name = table.toStdString();
        for (const TableCaption& t : TableCaptions())
            if (t.Table == name)
                row.Rows.push_back(Finding::Row{t.Table, 0, {}});
        GoToFinding(row);
    });

    auto* explain = new QAction("&Explain This Line", this);
    explain->setObjectName("ViewExplain");
    explain->setShortcut(QKeySequence(Qt::Key_F1));
    explain->setToolTip("Explain This Line");
    explain->setStatusTip("Shows how the line is made, or what the field is and which computed lines use it");
    if (auto* view = menuBar()->findChild<QMenu*>("View1"))
        view->addAction(explain);
    addAction(explain);
    connect(explain, &QAction::triggered, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (pageOf_.count(focus) == 0)
            return;
        // Asked again about the line the panel shows: the keyboard goes to its first link.
        const auto bound =
            std::find_if(bound_.begin(), bound_.end(), [focus](const Bound& b) { return b.Widget == focus; });
        if (bound != bound_.end() && explanation_->isVisible() &&
            explanation_->field() == bound->Bind->Field && !explanation_->links().empty()) {
            explanation_->links().front()->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        ExplainControl(focus, false);
    });
    // Escape in the panel goes back to the line it shows.
    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), explanation_, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [this] {
        if (explanation_->field() != FieldId::Count)
            Run([this] { GoToExplained(explanation_->field()); });
    });

    auto* filter = new ExplainOnClick(*this);
    for (const auto& [control, tab] : pageOf_)
        if (ShowsValueOnly(control))
            const_cast<QObject*>(control)->installEventFilter(filter);
}

void TfMain::ExplainControl(QWidget* control, bool recalculate) {
    const auto bound =
        std::find_if(bound_.begin(), bound_.end(), [control](const Bound& b) { return b.Widget == control; });
    if (bound == bound_.end())
        return;
    const FieldId field = bound->Bind->Field;
    if (recalculate)
        Run([this] { eBsEINEnter(); });
    if (const std::optional<qv::Explanation> e = explanations_.Of(field))
        explanation_->showExplanation(*e);
    else
        explanation_->showEntry(field, explanations_.UsedBy(field));
    const bool wasShown = explanation_->isVisible();
    explanation_->show();
    explanation_->raise();
    if (!wasShown) {
        // The panel takes its room from the page: the line asked about is scrolled back into view
        // once the window has laid itself out again.
        QTimer::singleShot(0, this,
                           [this, control] { Page(pageOf_.at(control))->ensureWidgetVisible(control); });
    }
}

void TfMain::ShowExplanations() {
    if (explanation_ == nullptr)
        return;
    if (!explanations_.Match(doc_->Record, services_.dm.tblCurrDebt.RecordCount())) {
        // Made for other figures (a return opened, or one new and not yet computed): the figures
        // shown are explained by computing them again, when that gives the very figures shown.
        std::unique_ptr<Franchise> copy = NewReturn();
        copy->Record = doc_->Record;
        try {
            ComputeReturn(*copy, &explanations_);
        } catch (const std::exception&) {
            // The lines made before the stop are explained; the diagnostics say why it stopped.
        }
        if (copy->Record != doc_->Record)
            explanations_.Clear();
    }
    for (const Bound& b : bound_) {
        if (!ShowsValueOnly(b.Widget))
            continue;
        // Where the value comes from, then how it was made with the figures shown.
        const std::optional<qv::Explanation> e = explanations_.Of(b.Bind->Field);
        const QString source = b.Widget->property(kSourceProperty).toString();
        const QString explained = e ? Q(e->Text()) : QString();
        const QString tip =
            source.isEmpty() || explained.isEmpty() ? source + explained : source + '\n' + explained;
        if (b.Widget->toolTip() != tip)
            b.Widget->setToolTip(tip);
    }
    // The panel follows the line it shows.
    const FieldId shown = explanation_->field();
    if (shown == FieldId::Count)
        return;
    if (const std::optional<qv::Explanation> e = explanations_.Of(shown))
        explanation_->showExplanation(*e);
    else if (explanation_->showsComputedLine())
        explanation_->showNothing();
    else
        explanation_->showEntry(shown, explanations_.UsedBy(shown));
}

void TfMain::GoToExplained(FieldId field) {
    if (!explanations_.Of(field)) {
        Finding entry;
        entry.Fields.push_back(field);
        GoToFinding(entry);
        return;
    }
    // A computed line: its page, the focus on it (no recalculation: not the user entering it), and
    // how it was made.
    QWidget* control = ControlOf(field);
    if (control == nullptr)
        return;
    const PageTab tab = pageOf_.at(control);
    pcTax_->setCurrentIndex(static_cast<int>(tab));
    Page(tab)->ensureWidgetVisible(control);
    activateWindow();
    control->setFocus(Qt::OtherFocusReason);
    ExplainControl(control, false);
}

} // namespace qv::ui
