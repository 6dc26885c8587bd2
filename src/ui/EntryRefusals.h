#pragma once

#include "Diagnostics.h"
#include "RecordFields.h"

#include <string>
#include <vector>

class QWidget;

namespace qv::ui {

// The texts of the page fields that the field codec could not read. Each stays in its field, marked
// with a red frame and the reason as tooltip, while the return keeps the value it had; the window
// lists each as an error "entry" in the Diagnostics panel, from where a double click goes back to
// the field, until the text is corrected or undone.
class EntryRefusals {
public:
    struct Entry {
        QWidget* Control;
        FieldId Field;
        std::string Message; // "\"2/30/2010\" is not a date (MM/DD/YYYY)"
    };

    // The outcome of reading a control: a refused text is kept (and marked), a text read takes the
    // control's refusal away.
    void Refused(QWidget* control, FieldId field, const std::string& typed, const std::string& reason);
    void Read(QWidget* control);

    bool Holds(const QWidget* control) const;
    bool Empty() const { return entries_.empty(); }
    // The control holding the refused text of a field, or nullptr.
    QWidget* ControlOf(FieldId field) const;
    // The field refused last.
    FieldId LastField() const { return entries_.back().Field; }
    // Gives every refusal up and unmarks its control, which may then show the return's value again.
    void Clear();

    // One finding "entry" a refusal, the first refused first: "Form 200, item C, due date:
    // \"2/30/2010\" is not a date (MM/DD/YYYY)".
    std::vector<Finding> Findings() const;

    static constexpr std::string_view kCode = "entry";

private:
    std::vector<Entry> entries_;
};

} // namespace qv::ui
