/*
 * Builds the other current investments edit dialog: the fields of the other current assets under a
 * caption of its own.
 */
#include "fOthCurrInvestEdit.h"

namespace qv::ui {

TfrmOthCurrInvestEdit::TfrmOthCurrInvestEdit(ScheduleTable& table, const RegionalSettings& regional,
                                             QWidget* parent)
    : TfrmOthCurrAssetsEdit("Other Current Investments", table, regional, parent) {}

} // namespace qv::ui
