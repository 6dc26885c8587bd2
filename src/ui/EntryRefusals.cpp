/*
 * Keeps one entry per control whose text was refused, in the order the refusals came, and keeps
 * each control's mark in step with it. Refused marks the control and replaces its earlier entry,
 * Read unmarks and drops it, Clear drops them all, and Findings turns each entry into an error
 * whose text begins with the field's title.
 */
#include "EntryRefusals.h"

#include "FieldCaptions.h"
#include "FieldCodec.h"
#include "FormStyle.h"

#include <QString>
#include <QWidget>
#include <algorithm>

namespace qv::ui {

namespace {

// The field as the message names it: by the form's words, or by its name where no form shows it.
std::string TitleOf(FieldId field) {
    return HasCaption(field) ? FieldTitle(field) : std::string(DefOf(field).Name);
}

} // namespace

void EntryRefusals::Refused(QWidget* control, FieldId field, const std::string& typed,
                            const std::string& reason) {
    const std::string message = codec::RefusalMessage(typed, reason);
    MarkRefused(control, QString::fromStdString(message));
    // An earlier refusal of the same control is erased before the new one is appended, so a
    // control holds at most one entry and the newest moves to the end, where LastField reads it.
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [control](const Entry& e) { return e.Control == control; });
    if (at != entries_.end())
        entries_.erase(at);
    entries_.push_back(Entry{control, field, message});
}

void EntryRefusals::Read(QWidget* control) {
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [control](const Entry& e) { return e.Control == control; });
    // A control with no refusal is left as it is: ClearRefused is not called for it.
    if (at == entries_.end())
        return;
    ClearRefused(control);
    entries_.erase(at);
}

bool EntryRefusals::Holds(const QWidget* control) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [control](const Entry& e) { return e.Control == control; });
}

QWidget* EntryRefusals::ControlOf(FieldId field) const {
    // When two controls hold refusals of the same field, the one refused earlier is returned.
    for (const Entry& e : entries_)
        if (e.Field == field)
            return e.Control;
    return nullptr;
}

void EntryRefusals::Clear() {
    for (const Entry& e : entries_)
        ClearRefused(e.Control);
    entries_.clear();
}

std::vector<Finding> EntryRefusals::Findings() const {
    std::vector<Finding> findings;
    for (const Entry& e : entries_)
        findings.push_back(
            Finding{kCode, Finding::Severity::Error, {e.Field}, {}, TitleOf(e.Field) + ": " + e.Message});
    return findings;
}

} // namespace qv::ui
