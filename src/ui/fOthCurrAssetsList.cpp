/*
 * Lists other current assets through the generic list form, in three grid columns, the two totals
 * under titles of their own. CreateEdit makes an other current assets edit dialog over the same
 * table.
 */
#include "fOthCurrAssetsList.h"

#include "fOthCurrAssetsEdit.h"

namespace qv::ui {

TfrmOthCurrAssetsList::TfrmOthCurrAssetsList(ScheduleTable& tblOthCurrAssets, Prompts& prompts,
                                             const RegionalSettings& regional, QWidget* parent)
    : TfrmGenrList(
          tblOthCurrAssets,
          {{"Description"}, {"TotalEverywhere", "Total Everywhere"}, {"TotalOklahoma", "Total Oklahoma"}},
          prompts, regional, parent) {
    setWindowTitle("Other Current Assets");
}

std::unique_ptr<TfrmGenrEdit> TfrmOthCurrAssetsList::CreateEdit() {
    return std::make_unique<TfrmOthCurrAssetsEdit>(Table(), regional_, this);
}

} // namespace qv::ui
