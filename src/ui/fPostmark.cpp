/*
 * Asks for a due date and a postmark date and shows the months between them for an interest
 * calculation. A change to either date recomputes the months, clamped to the allowed range, and
 * the user may still type the months over. OK closes only when both dates read, and Dates returns
 * the three values. EditInterest runs the dialog modally and copies them into dates only when it
 * is accepted, leaving dates untouched on cancel.
 */
#include "fPostmark.h"

#include "DateEdit.h"
#include "InterestMonths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv::ui {

TfrmPostmark::TfrmPostmark(const InterestDates& dates, const RegionalSettings& regional, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Interest Calculation");
    eDueDate = new DateEdit(this);
    eDueDate->setObjectName("eDueDate");
    ePostMark = new DateEdit(this);
    ePostMark->setObjectName("ePostMark");
    for (DateEdit* e : {eDueDate, ePostMark})
        e->setRegional(regional);
    eMonths = new QSpinBox(this);
    eMonths->setObjectName("eMonths");
    // Typed months outside the allowed range are corrected to the nearest bound instead of being
    // restored.
    eMonths->setRange(kInterestMonthsMin, kInterestMonthsMax);
    eMonths->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    eMonths->setAlignment(Qt::AlignRight);

    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");

    auto* layout = new QVBoxLayout(this);
    const std::pair<const char*, QWidget*> rows[] = {
        {"Enter Due Date", eDueDate}, {"Enter Postmark Date", ePostMark}, {"Months Calculated", eMonths}};
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        layout->addWidget(label);
        layout->addWidget(field);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A date typed (or picked from the calendar) changes the months at once.
    connect(eDueDate, &QLineEdit::textChanged, this, &TfrmPostmark::DateChanged);
    connect(ePostMark, &QLineEdit::textChanged, this, &TfrmPostmark::DateChanged);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // DateChanged runs once more after both dates are set, so the months follow both dates
    // whatever signals setDate sends.
    eDueDate->setDate(dates.DueDate);
    ePostMark->setDate(dates.Postmark);
    DateChanged();
}

void TfrmPostmark::DateChanged() {
    // The postmark is passed first and the due date second, and the result is clamped before it
    // reaches the spin box.
    eMonths->setValue(ClampInterestMonths(MonthsBetween(ePostMark->date(), eDueDate->date())));
}

void TfrmPostmark::accept() {
    // The due date is checked first; the first date that does not read gets its text committed and
    // the focus, and the dialog stays open.
    for (DateEdit* date : {eDueDate, ePostMark}) {
        if (!date->read()) {
            date->commitText();
            date->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QDialog::accept();
}

InterestDates TfrmPostmark::Dates() const {
    // interpretText takes in months typed but not yet committed, so a value typed just before OK
    // is the one returned.
    eMonths->interpretText();
    return InterestDates{eDueDate->date(), ePostMark->date(), eMonths->value()};
}

bool EditInterest(InterestDates& dates, const RegionalSettings& regional, QWidget* parent) {
    TfrmPostmark dialog(dates, regional, parent);
    // A cancelled dialog returns false and leaves dates as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dates = dialog.Dates();
    return true;
}

} // namespace qv::ui
