#include "EntryRefusals.h"
#include "FieldCaptions.h"
#include "FormPageScroll.h"
#include "MainWindowParts.h"
#include "frmMain.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <cstring>

namespace qv::ui {

using namespace window;

// ---------------------------------------------------------------------------------------------
// Steps: what one command or one recalculation cycle changed.

TfMain::StepScope::StepScope(TfMain& window, std::string name, std::string focus) : window_(window) {
    window_.BeginStep(std::move(name), std::move(focus));
}

TfMain::StepScope::~StepScope() {
    window_.EndStep();
}

void TfMain::BeginStep(std::string name, std::string focus) {
    if (stepDepth_++ > 0) {
        // A command run by a button: the button is where the step shows, the command names it.
        if (stepName_.empty())
            stepName_ = std::move(name);
        if (stepFocus_.empty())
            stepFocus_ = std::move(focus);
        return;
    }
    stepBefore_ = doc_->Record;
    stepName_ = std::move(name);
    stepFocus_ = std::move(focus);
}

namespace {

// An empty masked field stores its literals ("  -       "), a new return holds no text at all: the
// two show the same and are the same to the user.
bool BlankMask(std::string_view text) {
    return text.find_first_not_of(" -()") == std::string_view::npos;
}

} // namespace

bool TfMain::SameToTheUser(const TfMain::Bound& b, const ReturnRecord& before, const ReturnRecord& after) {
    const FieldDef& def = *b.Def;
    if (std::memcmp(before.Bytes.data() + def.Offset, after.Bytes.data() + def.Offset, def.Size) == 0)
        return true;
    return b.Bind->Conversion == Conv::Masked && BlankMask(before.GetText(def)) &&
           BlankMask(after.GetText(def));
}

bool TfMain::ChangedForTheUser(const ReturnRecord& before, const ReturnRecord& after) const {
    if (before == after)
        return false;
    // Only the masked fields' way of holding nothing: no step.
    ReturnRecord seen = after;
    for (const Bound& b : bound_)
        if (b.Bind->Conversion == Conv::Masked && SameToTheUser(b, before, after))
            std::memcpy(seen.Bytes.data() + b.Def->Offset, before.Bytes.data() + b.Def->Offset, b.Def->Size);
    return !(seen == before);
}

void TfMain::EndStep() noexcept {
    if (stepDepth_ == 0 || --stepDepth_ > 0)
        return;
    try {
        std::vector<ReturnHistory::TableChange> rows = rowRecorder_->Take();
        if (rows.empty() && !ChangedForTheUser(stepBefore_, doc_->Record))
            return;
        ReturnHistory::Step step;
        step.Name = stepName_.empty() ? std::string("recalculation") : stepName_;
        step.Focus = stepFocus_;
        step.Before = stepBefore_;
        step.After = doc_->Record;
        step.Rows = std::move(rows);
        history_.Push(std::move(step));
    } catch (...) {
        // Out of memory for a step: the change stands, it only cannot be taken back.
    }
    UpdateUndoActions();
    ChangedSinceRecovery();
}

std::string TfMain::StepNameOf(const QWidget* control) const {
    for (const Bound& b : bound_)
        if (b.Widget == control && HasCaption(b.Bind->Field))
            return FieldShortTitle(b.Bind->Field);
    return {};
}

void TfMain::NoteEntered(const ReturnRecord& before) {
    if (!stepName_.empty() && !stepFocus_.empty())
        return;
    // The first field of the tab shown whose value the controls changed, in the binding's order,
    // which is the order of the pages; a control the user types into before one that only shows.
    const unsigned tab = 1u << pcTax_->currentIndex();
    const Bound* changed = nullptr;
    for (const Bound& b : bound_) {
        if ((b.Bind->Tabs & tab) == 0)
            continue;
        if (SameToTheUser(b, before, doc_->Record))
            continue;
        if (changed == nullptr || (!TakesFocus(changed->Widget) && TakesFocus(b.Widget)))
            changed = &b;
        if (TakesFocus(changed->Widget))
            break;
    }
    if (changed == nullptr)
        return;
    if (stepName_.empty() && HasCaption(changed->Bind->Field))
        stepName_ = FieldShortTitle(changed->Bind->Field);
    if (stepFocus_.empty())
        stepFocus_ = changed->Widget->objectName().toStdString();
}

// ---------------------------------------------------------------------------------------------
// Undo and redo.

void TfMain::ClearHistory() {
    history_.Clear();
    rowRecorder_->Take();
    // The texts the old return's fields refused go with it.
    refusals_->Clear();
    UpdateUndoActions();
}

bool TfMain::TakeBackRefusals() {
    if (refusals_->Empty())
        return false;
    refusals_->Clear();
    RecordToForm();
    ShowDiagnostics();
    NoteFocusedText();
    return true;
}

bool TfMain::FocusedFieldTyped() const {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit != nullptr && edit == enteredEdit_ && pageOf_.count(edit) != 0 &&
           edit->text() != enteredText_;
}

void TfMain::NoteFocusedText() {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (edit != enteredEdit_) {
        QObject::disconnect(typingWatch_);
        if (edit != nullptr && pageOf_.count(edit) != 0)
            // The Edit menu offers to take back what is being typed.
            typingWatch_ = connect(edit, &QLineEdit::textEdited, this, [this] { UpdateUndoActions(); });
    }
    if (edit != nullptr && pageOf_.count(edit) != 0) {
        enteredEdit_ = edit;
        enteredText_ = edit->text();
    } else {
        enteredEdit_ = nullptr;
    }
    UpdateUndoActions();
}

void TfMain::EditUndoExecute() {
    if (stepDepth_ > 0)
        return;
    // What the focused field shows but the return does not hold yet is the last change: it is
    // taken in first, as its own step, so that Undo takes back what the user typed last.
    if (FocusedFieldTyped())
        Run([this] { eBsEINEnter(); });
    // A text a field could not read is the change the return did not take: Undo takes it back
    // first, and the fields show what the return holds.
    if (TakeBackRefusals())
        return;
    if (!history_.CanUndo())
        return;
    const ReturnHistory::Step& step = history_.Undo(doc_->Record, services_.dm);
    ShowHistoryStep(step.Focus);
}

void TfMain::EditRedoExecute() {
    if (stepDepth_ > 0)
        return;
    // A field being typed in: the steps undone before are given up once the typing is taken in.
    if (FocusedFieldTyped() || !history_.CanRedo())
        return;
    const ReturnHistory::Step& step = history_.Redo(doc_->Record, services_.dm);
    ShowHistoryStep(step.Focus);
}

void TfMain::ShowHistoryStep(const std::string& focus) {
    Modified = true;
    UpdateUndoActions();
    ChangedSinceRecovery();
    // Every total follows the figures taken back; the step's field is shown, ready to be typed over.
    Run([this] { ComputeAndShow(); });
    QWidget* target = focus.empty() ? nullptr : findChild<QWidget*>(QString::fromStdString(focus));
    if (target == nullptr)
        return;
    const auto page = pageOf_.find(target);
    if (page == pageOf_.end())
        return;
    pcTax_->setCurrentIndex(static_cast<int>(page->second));
    Page(page->second)->ensureWidgetVisible(target);
    if (!TakesFocus(target))
        return;
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
    NoteFocusedText();
}

void TfMain::UpdateUndoActions() {
    if (EditUndo_ == nullptr)
        return;
    // What is being typed in a field is the change Undo takes back first; once it is taken in, the
    // steps undone before it can no longer be redone.
    const bool typed = FocusedFieldTyped();
    const bool refused = !refusals_->Empty();
    const ReturnHistory::Step* undo = history_.NextUndo();
    const ReturnHistory::Step* redo = typed || refused ? nullptr : history_.NextRedo();
    const std::string undoName = typed             ? StepNameOf(enteredEdit_)
                                 : refused         ? FieldShortTitle(refusals_->LastField())
                                 : undo != nullptr ? undo->Name
                                                   : std::string();
    EditUndo_->setEnabled(typed || refused || undo != nullptr);
    EditUndo_->setText(typed || refused || undo != nullptr ? "&Undo " + Q(undoName)
                                                           : QStringLiteral("&Undo"));
    EditRedo_->setEnabled(redo != nullptr);
    EditRedo_->setText(redo != nullptr ? "&Redo " + Q(redo->Name) : QStringLiteral("&Redo"));
}

bool TfMain::WindowTakesUndoKey(QObject* watched, QKeyEvent* key) const {
    // A field whose text was changed since the user entered it undoes its own typing; once its
    // text is as the return holds it, Ctrl+Z takes back the window's steps.
    if (!key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo) &&
        QKeySequence(key->keyCombination()) != QKeySequence(Qt::CTRL | Qt::Key_Y))
        return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr)
        return true;
    return !(edit == enteredEdit_ && edit->text() != enteredText_);
}

} // namespace qv::ui
