/*
 * Builds the current debt edit dialog on the generic edit form: the name, the issue and maturity
 * dates, the original amount and the amount due within three years, each field tied to its table
 * column.
 */
#include "fCurrDebtEdit.h"

namespace qv::ui {

TfrmCurrDebtEdit::TfrmCurrDebtEdit(ScheduleTable& table, const RegionalSettings& regional, QWidget* parent)
    : TfrmGenrEdit(table, regional, parent) {
    setWindowTitle("Shedule D: Current Debt");
    AddField("eName", "Name", "Name");
    AddField("dtOrigDate", "Original Date of Issuance", "IssueDate");
    AddField("dtMatDate", "Maturity Date", "MaturityDate");
    AddField("eOriginalAmt", "Original Amount of \nInstrument", "OriginalAmount");
    AddField("eDue", "Amount Payable within 3 yrs\nof Date of Balance Sheet", "DueWI3Yrs");
    SetClientSize(525, 187);
}

} // namespace qv::ui
