/*
 * Lists affiliates through the generic list form, in three grid columns titled by their field
 * names. CreateEdit makes an affiliate edit dialog over the same table, parented to the list.
 */
#include "fAffiliatesList.h"

#include "fAffiliatesEdit.h"

namespace qv::ui {

TfrmAffiliatesList::TfrmAffiliatesList(ScheduleTable& tblAffiliates, Prompts& prompts,
                                       const RegionalSettings& regional, QWidget* parent)
    : TfrmGenrList(tblAffiliates, {{"Name"}, {"FEIN"}, {"HowRelated"}}, prompts, regional, parent) {
    setWindowTitle("Affiliates");
}

std::unique_ptr<TfrmGenrEdit> TfrmAffiliatesList::CreateEdit() {
    return std::make_unique<TfrmAffiliatesEdit>(Table(), regional_, this);
}

} // namespace qv::ui
