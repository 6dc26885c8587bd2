/*
 * Builds the edit dialog of other current assets: description, total everywhere and total in
 * Oklahoma, each tied to its table column. The public constructor supplies the caption; the
 * protected one takes any caption, so the other investments dialog reuses these fields.
 */
#include "fOthCurrAssetsEdit.h"

namespace qv::ui {

TfrmOthCurrAssetsEdit::TfrmOthCurrAssetsEdit(ScheduleTable& table, const RegionalSettings& regional,
                                             QWidget* parent)
    : TfrmOthCurrAssetsEdit("Other Current Assets", table, regional, parent) {}

TfrmOthCurrAssetsEdit::TfrmOthCurrAssetsEdit(const char* caption, ScheduleTable& table,
                                             const RegionalSettings& regional, QWidget* parent)
    : TfrmGenrEdit(table, regional, parent) {
    setWindowTitle(caption);
    AddField("eDesc", "Description", "Description");
    AddField("eTtlEverywhere", "Total Everywhere", "TotalEverywhere");
    AddField("eTtlOkla", "Total in Oklahoma", "TotalOklahoma");
    SetClientSize(499, 140);
}

} // namespace qv::ui
