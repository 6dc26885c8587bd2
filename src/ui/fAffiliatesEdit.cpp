/*
 * Builds the affiliate edit dialog on the generic edit form: three fields, each with an object
 * name, a caption and its table column, then the client size.
 */
#include "fAffiliatesEdit.h"

namespace qv::ui {

TfrmAffiliatesEdit::TfrmAffiliatesEdit(ScheduleTable& table, const RegionalSettings& regional,
                                       QWidget* parent)
    : TfrmGenrEdit(table, regional, parent) {
    setWindowTitle("Affiliates");
    AddField("eName", "Name", "Name");
    AddField("eFEIN", "FEIN", "FEIN");
    AddField("eHowRelated", "How Related", "HowRelated");
    SetClientSize(463, 140);
}

} // namespace qv::ui
