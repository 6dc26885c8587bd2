/*
 * Builds the print selection dialog and ties each form check box to a stored setting. Every form
 * box goes into boxes_ with its Setting key, so FormShow reads them all and FormClose writes them
 * all back in one loop; the draft box is handled beside that loop. The settings are loaded on the
 * first show only, and done saves them however the dialog closes. Print turns the boxes into a
 * FormSelection and refuses an empty one. Otherwise it stores the draft box for the print run to
 * read, calls print_ under a busy cursor, and opens the PDF only when the run returned a path.
 */
#include "fPrintSelection.h"

#include "BusyCursor.h"
#include "Error.h"
#include "PrintedPdf.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Shown when Print is pressed with no form box checked. The dialog then closes as rejected without
// printing.
constexpr const char* kNothingToPrint = "Nothing to print!";

} // namespace

TfrmPrintSelection::TfrmPrintSelection(Settings& settings, Prompts& prompts, PrintSelectedRun print,
                                       QWidget* parent)
    : QDialog(parent), settings_(settings), prompts_(prompts), print_(std::move(print)) {
    setWindowTitle("Print Selection");

    gbForms = new QGroupBox("Select forms to print", this);
    gbForms->setObjectName("gbForms");
    // Makes a box inside the group and records it with its settings key. The order of boxes_ is
    // the order in which the boxes are loaded, saved and set by CheckAll. The worksheet box is one
    // of them, but the draft box is not, so neither loop nor Check All touches the draft box.
    auto box = [this](const char* name, const char* caption, Setting setting) {
        auto* b = new QCheckBox(caption, gbForms);
        b->setObjectName(name);
        boxes_.push_back(Box{b, setting});
        return b;
    };
    cbForm200 = box("cbForm200", "Form 200", Setting::PrintForm200);
    cbBS = box("cbBS", "Balance Sheet", Setting::PrintBalanceSheet);
    cbSchedBCD = box("cbSchedBCD", "Schedule BCD", Setting::PrintSchedBCD);
    cbSchedA = box("cbSchedA", "Schedule A", Setting::PrintSchedA);
    cbMinMax = box("cbMinMax", "Min Max Form", Setting::PrintMinMax);
    cbRTC = box("cbRTC", "Request to Change Period (200F)", Setting::PrintRTC);
    cbWorksheet = box("cbWorksheet", "Computation worksheet", Setting::PrintWorksheet);
    auto* grid = new QGridLayout(gbForms);
    grid->addWidget(cbForm200, 0, 0);
    grid->addWidget(cbBS, 1, 0);
    grid->addWidget(cbSchedBCD, 2, 0);
    grid->addWidget(cbSchedA, 3, 0);
    grid->addWidget(cbMinMax, 0, 1);
    grid->addWidget(cbRTC, 1, 1);
    grid->addWidget(cbWorksheet, 2, 1);

    // Not a form: Check All and Uncheck All leave it as it is.
    cbDraft = new QCheckBox("Mark as draft while errors remain", this);
    cbDraft->setObjectName("cbDraft");

    // Auto-default is off, so a button that has the focus does not become the dialog's default
    // button. A null hint leaves the button with no tooltip.
    auto button = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        if (hint != nullptr)
            b->setToolTip(hint);
        return b;
    };
    btnCheckAll = button("btnCheckAll", "Check &All", "Select all forms to print");
    btnUncheckAll = button("btnUncheckAll", "&Uncheck All", "Deselect all forms to print");
    btnPrint = button("btnPrint", "&Print", nullptr);
    btnCancel = button("btnCancel", "&Cancel", nullptr);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnCheckAll, btnUncheckAll, btnPrint, btnCancel})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbForms, 1);
    layout->addWidget(cbDraft);
    layout->addLayout(buttons);
    setFixedSize(398, 212);

    // Tab goes through the form boxes, then the draft box, then Print and Cancel, and only after
    // those to Check All and Uncheck All, whatever order the layout shows. Each setTabOrder call
    // links one pair, so starting at 1 chains all twelve controls.
    QWidget* order[] = {cbForm200,   cbBS,    cbSchedBCD, cbSchedA,  cbMinMax,    cbRTC,
                        cbWorksheet, cbDraft, btnPrint,   btnCancel, btnCheckAll, btnUncheckAll};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(btnCheckAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(btnUncheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(btnPrint, &QPushButton::clicked, this, &TfrmPrintSelection::btnPrintClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Qt sends a show event every time the dialog is shown. shown_ lets the settings be read only the
// first time, so showing the dialog again does not overwrite boxes the user has already changed.
void TfrmPrintSelection::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmPrintSelection::FormShow() {
    for (const Box& b : boxes_)
        b.CheckBox->setChecked(settings_.ReadBool(b.Key));
    cbDraft->setChecked(settings_.ReadBool(Setting::PrintDraft));
    // The focus starts on the first form box, whichever boxes the settings checked.
    cbForm200->setFocus(Qt::OtherFocusReason);
}

void TfrmPrintSelection::FormClose() {
    for (const Box& b : boxes_)
        settings_.WriteBool(b.Key, b.CheckBox->isChecked());
    settings_.WriteBool(Setting::PrintDraft, cbDraft->isChecked());
}

void TfrmPrintSelection::done(int result) {
    // However the dialog closes: Print, Cancel, Escape, the close box, or after "Nothing to print!".
    FormClose();
    // FormClose runs first, so the settings already hold the boxes when exec returns to the
    // caller.
    QDialog::done(result);
}

// Example: Check All with the worksheet box unchecked leaves it unchecked and checks the other
// six. Uncheck All then clears all seven, the worksheet included.
void TfrmPrintSelection::CheckAll(bool checked) {
    // Check All chooses every form; the worksheet is no form and stays as it is. Uncheck All leaves
    // nothing to print.
    for (const Box& b : boxes_)
        if (!checked || b.CheckBox != cbWorksheet)
            b.CheckBox->setChecked(checked);
}

FormSelection TfrmPrintSelection::Selection() const {
    FormSelection s;
    s.Form200 = cbForm200->isChecked();
    s.BalanceSheet = cbBS->isChecked();
    s.SchedBCD = cbSchedBCD->isChecked();
    s.SchedA = cbSchedA->isChecked();
    s.MinMax = cbMinMax->isChecked();
    // The Request to Change Period box feeds the Form200F member. The draft box is not part of the
    // selection.
    s.Form200F = cbRTC->isChecked();
    s.Worksheet = cbWorksheet->isChecked();
    return s;
}

void TfrmPrintSelection::btnPrintClick() {
    const FormSelection s = Selection();
    // An empty selection is reported and closes the dialog as rejected, which never reaches
    // print_. The boxes are still saved through done.
    if (!s.Any()) {
        prompts_.Error(kNothingToPrint);
        reject();
        return;
    }
    // The print run reads whether to mark a draft from the settings.
    settings_.WriteBool(Setting::PrintDraft, cbDraft->isChecked());
    // pdf stays nullopt when print_ throws an Error or itself returns nullopt, and then no PDF is
    // opened.
    std::optional<std::string> pdf;
    try {
        // The busy cursor lasts only for the print run. It is gone before any error message
        // appears.
        BusyCursor busy;
        pdf = print_(s);
    } catch (const Error& e) {
        prompts_.Error(e.what());
    }
    if (pdf)
        ShowPrintedPdf(prompts_, *pdf);
    // The dialog closes as accepted whether the run wrote a PDF or reported an error.
    accept();
}

// The dialog is built on the stack and exec blocks until it closes. The result is not needed,
// because Print does all its work inside the dialog.
void RunPrintSelection(Settings& settings, Prompts& prompts, PrintSelectedRun print, QWidget* parent) {
    TfrmPrintSelection dialog(settings, prompts, std::move(print), parent);
    dialog.exec();
}

} // namespace qv::ui
