/*
 * Edits one subsidiary row with the generic table editor. Each of its four fields has a control
 * name, a caption and a column name, and the dialog has a fixed client size.
 */
#include "fSubsidiariesEdit.h"

namespace qv::ui {

TfrmSubsidiariesEdit::TfrmSubsidiariesEdit(ScheduleTable& table, const RegionalSettings& regional,
                                           QWidget* parent)
    : TfrmGenrEdit(table, regional, parent) {
    setWindowTitle("Subsidiaries");
    AddField("eName", "Name", "Name");
    AddField("eFEIN", "FEIN", "FEIN");
    AddField("ePctOwned", "Pct Owned", "PctOwned");
    AddField("eInvestment", "Investment", "Investment");
    SetClientSize(463, 140);
}

} // namespace qv::ui
