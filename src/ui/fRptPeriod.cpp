/*
 * Runs the reporting period dialog: four lists for the beginning and ending month and year, over a
 * ReportingPeriod (period_) prefilled from the text passed in. Each choice the user makes goes to
 * period_, which applies its side's rule. ShowPeriod then sets all four lists to the indices
 * period_ holds, so the lists always mirror it. OK asks period_.CheckOk, and a failure is shown
 * before the dialog closes as rejected. EditReportingPeriod copies the period's text back only on
 * acceptance, and turns an Error thrown while building or running the dialog into a message and
 * false.
 */
#include "fRptPeriod.h"

#include "Error.h"
#include "ScreenReaderName.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Builds a combo box that can only pick one of its items, with the items in array order. An item's
// index is therefore its position in the ReportingPeriod array, which is the index period_ reads
// and returns.
template <size_t N>
QComboBox* List(const char* name, const std::array<std::string_view, N>& items, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false); // only its items
    for (std::string_view item : items)
        list->addItem(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
    return list;
}

} // namespace

TfrmRptPeriod::TfrmRptPeriod(const QString& periodText, Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    // Prefill runs before any list exists. An Error it throws ends construction, and
    // EditReportingPeriod catches it.
    period_.Prefill(periodText.toStdString());
    setWindowTitle("Reporting Period");

    rpBegin = List("rpBegin", ReportingPeriod::kMonths, this);
    rpBeginYear = List("rpBeginYear", ReportingPeriod::kYears, this);
    rpEnd = List("rpEnd", ReportingPeriod::kMonths, this);
    rpEndYear = List("rpEndYear", ReportingPeriod::kYears, this);

    // "Ending " keeps a trailing space for its label only. The screen reader names below trim it,
    // which gives for example "Ending month" rather than "Ending  month".
    const QString month = "Month", year = "Year", beginning = "Beginning", ending = "Ending ";
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(month, this), 0, 1);
    grid->addWidget(new QLabel(year, this), 0, 2);
    grid->addWidget(new QLabel(beginning, this), 1, 0);
    grid->addWidget(rpBegin, 1, 1);
    grid->addWidget(rpBeginYear, 1, 2);
    grid->addWidget(new QLabel(ending, this), 2, 0);
    grid->addWidget(rpEnd, 2, 1);
    grid->addWidget(rpEndYear, 2, 2);
    // Each list is named by its row and its column: "Beginning month".
    const std::pair<QComboBox*, QString> names[] = {{rpBegin, beginning + ' ' + month.toLower()},
                                                    {rpBeginYear, beginning + ' ' + year.toLower()},
                                                    {rpEnd, ending.trimmed() + ' ' + month.toLower()},
                                                    {rpEndYear, ending.trimmed() + ' ' + year.toLower()}};
    for (const auto& [list, name] : names)
        SetScreenReaderName(list, name);

    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter Reporting Period", this));
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A choice runs its side's rule; the lists then show where the rules put them.
    connect(rpBegin, &QComboBox::activated, this, [this](int i) {
        period_.ChooseBeginMonth(i);
        ShowPeriod();
    });
    connect(rpBeginYear, &QComboBox::activated, this, [this](int i) {
        period_.ChooseBeginYear(i);
        ShowPeriod();
    });
    connect(rpEnd, &QComboBox::activated, this, [this](int i) {
        period_.ChooseEndMonth(i);
        ShowPeriod();
    });
    connect(rpEndYear, &QComboBox::activated, this, [this](int i) {
        period_.ChooseEndYear(i);
        ShowPeriod();
    });
    connect(btnOK, &QPushButton::clicked, this, &TfrmRptPeriod::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The lists start at the prefilled period before the dialog is shown.
    ShowPeriod();
}

void TfrmRptPeriod::ShowPeriod() {
    rpBegin->setCurrentIndex(period_.BeginMonth());
    rpBeginYear->setCurrentIndex(period_.BeginYear());
    rpEnd->setCurrentIndex(period_.EndMonth());
    rpEndYear->setCurrentIndex(period_.EndYear());
}

// A period that fails its check is reported and the dialog closes as rejected, just as Cancel
// does. The user is not given a second try in the same dialog.
void TfrmRptPeriod::OkClick() {
    if (std::optional<std::string_view> error = period_.CheckOk()) {
        prompts_.Error(*error);
        reject();
        return;
    }
    accept();
}

QString TfrmRptPeriod::PeriodText() const {
    return QString::fromStdString(period_.Text());
}

// periodText is left unchanged on Cancel, on a failed check and on an Error. It is replaced by the
// dialog's text only when OK succeeds.
bool EditReportingPeriod(QString& periodText, Prompts& prompts, QWidget* parent) {
    try {
        TfrmRptPeriod dialog(periodText, prompts, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        periodText = dialog.PeriodText();
        return true;
    } catch (const Error& e) {
        prompts.Error(e.what());
        return false;
    }
}

} // namespace qv::ui
