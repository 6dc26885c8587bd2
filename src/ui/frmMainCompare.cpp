// The window's comparison with last year's return: File > Compare with Prior Year… reads a return
// of this or an earlier edition beside the open one, and the panel under the pages lists what differs
// after every recalculation cycle until the user closes it.

#include "ComparePanel.h"
#include "Diagnostics.h"
#include "ImportReturn.h"
#include "MainWindowParts.h"
#include "frmMain.h"

#include <QAction>
#include <QMenu>

namespace qv::ui {

using namespace window;

void TfMain::BuildCompare(QMenu* file) {
    FileComparePrior_ = new QAction(QStringLiteral("Compare with Prior &Year\u2026"), this);
    FileComparePrior_->setObjectName("FileComparePrior");
    FileComparePrior_->setToolTip(QStringLiteral("Compare with Prior Year"));
    FileComparePrior_->setStatusTip(
        QStringLiteral("Lists every line that differs from last year's return, with the change"));
    connect(FileComparePrior_, &QAction::triggered, this,
            [this] { Run([this] { FileComparePriorExecute(); }); });
    file->addAction(FileComparePrior_);

    compare_ = new ComparePanel(this);
    addDockWidget(Qt::BottomDockWidgetArea, compare_);
    connect(compare_, &ComparePanel::fieldActivated, this, [this](FieldId field) {
        GoToFinding(Finding{"compare", Finding::Severity::Warning, {field}, {}, {}});
    });
    connect(compare_, &ComparePanel::tableActivated, this, [this](const QString& table) {
        // The row names the table by a text of the panel's; the finding keeps its own copy.
        const std::string name = table.toStdString();
        for (const ScheduleTable* t : services_.dm.FileTables())
            if (t->Name() == name)
                GoToFinding(Finding{"compare", Finding::Severity::Warning, {}, {{t->Name(), 0, {}}}, {}});
    });
}

void TfMain::FileComparePriorExecute() {
    std::optional<std::string> chosen =
        prompts_.OpenFileName({LastDir, std::string(), std::string(kFileFilter), std::string(kFileSuffix)});
    if (!chosen)
        return;
    auto prior = std::make_unique<PriorYearReturn>(prompts_, services_.settings, services_.regional, *chosen);
    {
        BusyCursor busy;
        // Read as Open reads it, a 2004-2009 return converted first; a file that cannot be read
        // ends the command with its message and leaves the comparison as it was.
        if (ImportReturn(prior->Doc, *chosen).Outcome == ImportOutcome::Missing)
            return;
    }
    compare_->setPrior(std::move(prior));
    compare_->compareWith(*doc_);
    compare_->show();
    compare_->raise();
}

void TfMain::RefreshComparison() {
    if (compare_ != nullptr && compare_->prior() != nullptr)
        compare_->compareWith(*doc_);
}

} // namespace qv::ui
