#include "AtomicFile.h"
#include "ComputeReturn.h"
#include "DateEdit.h"
#include "Error.h"
#include "F200FMonths.h"
#include "FieldCaptions.h"
#include "ImportReturn.h"
#include "InputFile.h"
#include "LinkButton.h"
#include "ListBox.h"
#include "MainWindowParts.h"
#include "NumericEdit.h"
#include "PrintRun.h"
#include "PrintRuns.h"
#include "PrintedPdf.h"
#include "ScheduleDialogs.h"
#include "ScheduleTable.h"
#include "fPostmark.h"
#include "fPrintSelection.h"
#include "fRptPeriod.h"
#include "frmMain.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <array>
#include <exception>
#include <filesystem>

namespace qv::ui {

using namespace window;

namespace {

constexpr std::string_view kOverwrite = "OK to overwrite %s";

std::string FolderOf(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder.toStdString();
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::u8path(path), ec);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// File commands.

bool TfMain::ConfirmDiscard() {
    if (!Modified)
        return true;
    switch (prompts_.Warning(kSaveQuestion, Notices::Buttons::YesNoCancel)) {
    case Notices::Answer::Yes:
        return FileSave1Execute();
    case Notices::Answer::No:
        return true;
    default:
        return false;
    }
}

void TfMain::FileNew1Execute() {
    if (!ConfirmDiscard())
        return;
    CurrentFileName = std::string(kUntitled);
    services_.dm.EmptyAll();
    doc_ = NewReturn();
    Modified = false;
    ClearHistory();
    DiscardRecoveryCopy();
    LetGoOfFile();
    RecordToForm();
    ShowDiagnostics();
}

void TfMain::FileOpen1Execute() {
    FileImport1Execute();
}

void TfMain::FileImport1Execute() {
    if (!ConfirmDiscard())
        return;
    std::string path;
    if (!PendingFileName.empty()) {
        path = PendingFileName;
        PendingFileName.clear();
    } else {
        std::optional<std::string> chosen = prompts_.OpenFileName(
            {LastDir, std::string(), std::string(kFileFilter), std::string(kFileSuffix)});
        // A cancelled dialog changes nothing: the open return stays as it was.
        if (!chosen)
            return;
        path = *chosen;
    }
    OpenReturn(path);
}

void TfMain::OpenReturn(const std::string& path) {
    // The file is read into a return of its own; the open return and its schedule tables are given
    // up only once the file has been read, so a file that cannot be read loses nothing.
    std::array<ScheduleTable*, 5> tables = services_.dm.FileTables();
    std::vector<ScheduleTable> kept;
    for (ScheduleTable* t : tables)
        kept.push_back(*t);
    auto restoreTables = [&] {
        for (size_t i = 0; i < tables.size(); ++i)
            *tables[i] = kept[i];
    };
    // The tables belong to the return being opened: a converted return or a new file starts with
    // none of the rows of the return that was open.
    services_.dm.EmptyAll();

    // What the file is before it is read: a program that writes it while it is being read makes the
    // first Save ask, never lose that program's change.
    std::optional<FileIdentity> seen;
    try {
        seen = FileIdentity::Capture(path);
    } catch (const std::exception&) {
        seen = FileIdentity{};
    }
    // The lock of a file of this edition, once it has been read: the window writes it; a converted
    // file of an earlier edition is never written.
    auto claim = [&](ImportOutcome outcome) -> std::optional<FileClaim> {
        if (outcome == ImportOutcome::Converted)
            return FileClaim{};
        return ClaimFile(path, false);
    };
    auto keep = [&](ImportOutcome outcome, FileClaim fileClaim) {
        if (outcome == ImportOutcome::Converted || CurrentFileName == kUntitled) {
            LetGoOfFile();
            return;
        }
        KeepFile(path, std::move(fileClaim));
        onDisk_ = seen;
    };

    std::unique_ptr<Franchise> fresh = NewReturn();
    const ReturnRecord blank = fresh->Record;
    ImportResult result{ImportOutcome::Missing, 0};
    try {
        BusyCursor busy;
        result = ImportReturn(*fresh, path);
    } catch (...) {
        if (fresh->Record == blank) {
            // Nothing was read: the open return stays, with its name and its mark.
            restoreTables();
            throw;
        }
        // The file was read but its computation stopped: the return is the file's, as read, so the
        // user sees the figures to mend.
        const ImportOutcome outcome = fresh->ReturnFileName.empty() ? ImportOutcome::Converted : ImportOutcome::Loaded;
        std::optional<FileClaim> fileClaim = claim(outcome);
        if (!fileClaim) {
            restoreTables();
            return;
        }
        CurrentFileName = fresh->ReturnFileName.empty() ? std::string(kUntitled) : path;
        keep(outcome, std::move(*fileClaim));
        doc_ = std::move(fresh);
        Modified = false;
        ClearHistory();
        DiscardRecoveryCopy();
        LastDir = FolderOf(path);
        RecordToForm();
        ShowDiagnostics(MessageOf(std::current_exception()));
        NoteRecentFile(path);
        throw;
    }
    std::optional<FileClaim> fileClaim = claim(result.Outcome);
    if (!fileClaim) {
        // Open read-only declined: the return that was open stays.
        restoreTables();
        return;
    }
    doc_ = std::move(fresh);
    Modified = false;
    ClearHistory();
    DiscardRecoveryCopy();
    CurrentFileName = result.Outcome == ImportOutcome::Converted ? std::string(kUntitled) : path;
    keep(result.Outcome, std::move(*fileClaim));
    LastDir = FolderOf(path);
    RecordToForm();
    ShowDiagnostics();
    if (result.Outcome != ImportOutcome::Missing)
        NoteRecentFile(path);
    if (result.Outcome == ImportOutcome::Converted)
        prompts_.Information(ConvertedMessage(result.EditionYear));
}

bool TfMain::FileSave1Execute() {
    // A figure the save takes from the field being typed in is a change like any other.
    StepScope step(*this);
    const ReturnRecord shown = doc_->Record;
    FormToRecord();
    NoteEntered(shown);
    if (CurrentFileName.empty() || CurrentFileName == kUntitled)
        return FileSaveAs1Execute();
    // The file is another program's to write, or it wrote the file since the window read it.
    if (ReadOnlyReturn)
        return FileSaveAs1Execute();
    switch (ConfirmOverwrite(CurrentFileName)) {
    case Overwrite::Yes:
        break;
    case Overwrite::SaveAs:
        return FileSaveAs1Execute();
    case Overwrite::Cancel:
        return false;
    }
    WriteReturn(CurrentFileName);
    return true;
}

bool TfMain::FileSaveAs1Execute() {
    // What the focused field holds goes into the file too, as with Save: a value typed and saved
    // under a new name is never left out while the return counts as saved.
    StepScope step(*this);
    const ReturnRecord shown = doc_->Record;
    FormToRecord();
    NoteEntered(shown);
    std::optional<std::string> chosen =
        prompts_.SaveFileName({LastDir, CurrentFileName, std::string(kFileFilter), std::string(kFileSuffix)});
    if (!chosen)
        return false;
    if (FileExists(*chosen)) {
        const std::string_view format = kOverwrite;
        const size_t at = format.find("%s");
        const std::string question =
            std::string(format.substr(0, at)) + *chosen + std::string(format.substr(at + 2));
        if (prompts_.Question(question, Notices::Buttons::YesNoCancel) != Notices::Answer::Yes)
            return false;
    }
    // A file another program holds is not written; the window holds the lock of the file it writes.
    std::optional<FileClaim> fileClaim = ClaimFile(*chosen, true);
    if (!fileClaim)
        return false;
    WriteReturn(*chosen);
    KeepFile(*chosen, std::move(*fileClaim));
    LastDir = FolderOf(CurrentFileName);
    NoteRecentFile(CurrentFileName);
    return true;
}

void TfMain::WriteReturn(const std::string& path) {
    std::exception_ptr computeError;
    {
        BusyCursor busy;
        try {
            ComputeReturn(*doc_);
        } catch (...) {
            // A computation that stops does not keep the figures from being saved; its message
            // follows the save.
            computeError = std::current_exception();
        }
        // A save that fails leaves the return under the name it had: the next Save goes where the
        // last one went, not to the name that could not be written.
        const std::string previous = doc_->ReturnFileName;
        try {
            doc_->SaveToFile(path);
        } catch (...) {
            doc_->ReturnFileName = previous;
            RecordToForm();
            throw;
        }
        CurrentFileName = path;
        RecordToForm();
        Modified = false;
        UpdateTitle();
        DiscardRecoveryCopy();
        NoteFileOnDisk(path);
    }
    ShowDiagnostics(computeError ? MessageOf(computeError) : std::string());
    if (computeError)
        std::rethrow_exception(computeError);
}

void TfMain::FileExit1Execute() {
    close();
}

void TfMain::FilePrint1Execute() {
    // The PDF goes next to the return file, so the return is saved first; a save that does not
    // complete prints nothing.
    if (!FileSave1Execute())
        return;
    bool written = false;
    {
        BusyCursor busy;
        written = PrintAll(*doc_);
    }
    // A PDF that could not be written has been reported; the earlier file of that name is not the
    // new one and is not opened as if it were.
    if (!written)
        return;
    const std::string pdf = PdfPathOf(doc_->ReturnFileName);
    NotePrinted(pdf);
    ShowPrintedPdf(prompts_, pdf);
}

void TfMain::FilePrintSelectedExecute() {
    // As Print: the values reach the record and the file first, and a save that does not complete
    // prints nothing.
    if (!FileSave1Execute())
        return;
    RunPrintSelection(
        services_.settings, prompts_,
        [this](const FormSelection& forms) -> std::optional<std::string> {
            BusyCursor busy;
            if (!PrintSelected(*doc_, forms))
                return std::nullopt;
            const std::string pdf = PdfPathOf(doc_->ReturnFileName);
            NotePrinted(pdf);
            return pdf;
        },
        this);
}

// ---------------------------------------------------------------------------------------------
// The title and File > Open Recent.

void TfMain::UpdateTitle() {
    // "Red Earth Pipe & Supply, Inc. – acme.fti* – Quorvex 2010": whose return, which file, and
    // whether it holds work not yet saved.
    QString corporation = FromRecord(doc_->Record.Get(fld::CorpName)).trimmed();
    QString file = CurrentFileName.empty() || CurrentFileName == kUntitled
                       ? QString::fromLatin1(kUntitled.data(), static_cast<qsizetype>(kUntitled.size()))
                       : QFileInfo(Q(CurrentFileName)).fileName();
    // A "[*]" of the name's own is not the modified mark.
    file.replace("[*]", "[*][*]");
    if (ReadOnlyReturn)
        file += " (read-only)";
    corporation.replace("[*]", "[*][*]");
    const QString dash = QString::fromUtf8(" \u2013 ");
    setWindowTitle((corporation.isEmpty() ? QString() : corporation + dash) + file + "[*]" + dash +
                   "Quorvex 2010");
    setWindowModified(Modified);
}

std::vector<std::string> TfMain::RecentFiles() const {
    std::vector<std::string> files;
    for (Setting key : kRecentFiles) {
        std::string path = services_.settings.ReadText(key);
        if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(std::move(path));
    }
    return files;
}

void TfMain::KeepRecentFiles(const std::vector<std::string>& files) {
    for (size_t i = 0; i < std::size(kRecentFiles); ++i)
        services_.settings.WriteText(kRecentFiles[i], i < files.size() ? files[i] : std::string());
    UpdateRecentMenu();
}

void TfMain::NoteRecentFile(const std::string& path) {
    const std::string absolute = QFileInfo(Q(path)).absoluteFilePath().toStdString();
    std::vector<std::string> files = RecentFiles();
    std::erase_if(files, [&](const std::string& f) { return f == absolute || SameFile(f, absolute); });
    files.insert(files.begin(), absolute);
    if (files.size() > std::size(kRecentFiles))
        files.resize(std::size(kRecentFiles));
    KeepRecentFiles(files);
}

void TfMain::UpdateRecentMenu() {
    if (FileRecent_ == nullptr)
        return;
    FileRecent_->clear();
    const std::vector<std::string> files = RecentFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        const QFileInfo info(Q(files[i]));
        QString name = info.fileName();
        name.replace('&', "&&");
        QAction* a = FileRecent_->addAction(QString("&%1 %2").arg(i + 1).arg(name));
        a->setObjectName(QString("FileRecent%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(info.absolutePath()));
        a->setStatusTip(QDir::toNativeSeparators(info.absoluteFilePath()));
        const std::string path = files[i];
        connect(a, &QAction::triggered, this, [this, path] { Run([this, path] { OpenRecentFile(path); }); });
    }
    FileRecent_->setEnabled(!files.empty());
}

void TfMain::OpenRecentFile(const std::string& path) {
    if (!FileExists(path)) {
        // Moved or deleted since: said, and taken off the list.
        std::vector<std::string> files = RecentFiles();
        std::erase(files, path);
        KeepRecentFiles(files);
        prompts_.Beep();
        prompts_.Error(msg::FileDoesNotExist(path));
        return;
    }
    if (!ConfirmDiscard())
        return;
    OpenReturn(path);
}

// ---------------------------------------------------------------------------------------------
// The schedule links.

namespace {

// "changes to subsidiaries beyond the page (Schedule C)": what Undo names the rows a list changed.
std::string ListStepName(const ScheduleTable& table) {
    const TableCaption* caption = FindTableCaption(table.Name());
    return "changes to " +
           std::string(caption != nullptr ? caption->Caption : std::string_view(table.Name()));
}

} // namespace

void TfMain::OpenAddMoreList(ScheduleList list, const ScheduleTable& table, LinkButton* link) {
    StepScope step(*this, ListStepName(table), link->objectName().toStdString());
    link->setVisited();
    ShowScheduleList(list, services_.dm, prompts_, services_.regional, this);
    eBsEINEnter();
}

void TfMain::urlSubsidiariesClick() {
    OpenAddMoreList(ScheduleList::Subsidiaries, services_.dm.tblSubsidiaries,
                    Control<LinkButton>("urlSubsidiaries"));
}

void TfMain::urlAffiliatesClick() {
    OpenAddMoreList(ScheduleList::Affiliates, services_.dm.tblAffiliates,
                    Control<LinkButton>("urlAffiliates"));
}

void TfMain::urlCurrDebtClick() {
    OpenAddMoreList(ScheduleList::CurrDebt, services_.dm.tblCurrDebt, Control<LinkButton>("urlCurrDebt"));
}

void TfMain::AttachSchedule(ScheduleList list, ScheduleTable& table, NumericEdit* everywhere,
                            NumericEdit* oklahoma) {
    // Whatever the user did in the list, and also when it could not be shown (a table whose columns
    // are not ours), the line is the total of the table's rows, summed exactly. A scan that fails
    // leaves the totals it reached, and is reported after the cycle. The rows and the totals are one
    // step.
    StepScope step(*this, ListStepName(table), {});
    std::exception_ptr listError;
    try {
        ShowScheduleList(list, services_.dm, prompts_, services_.regional, this);
    } catch (...) {
        listError = std::current_exception();
    }
    Money totalEverywhere, totalOklahoma;
    std::exception_ptr scanError;
    table.DisableControls();
    try {
        table.First();
        while (!table.Eof()) {
            totalEverywhere += table.AsMoney("TotalEverywhere");
            totalOklahoma += table.AsMoney("TotalOklahoma");
            table.Next();
        }
    } catch (...) {
        scanError = std::current_exception();
    }
    everywhere->setMoney(totalEverywhere);
    oklahoma->setMoney(totalOklahoma);
    table.EnableControls();
    if (!scanError && !listError) {
        eBsEINEnter();
        return;
    }
    Run([this] { eBsEINEnter(); });
    // The scan usually stops on the column that kept the list from showing: one message for both.
    if (listError && !(scanError && MessageOf(scanError) == MessageOf(listError)))
        Run([&] { std::rethrow_exception(listError); });
    if (scanError)
        std::rethrow_exception(scanError);
}

void TfMain::urlAttachOthCurrAssetsClick() {
    AttachSchedule(ScheduleList::OthCurrAssets, services_.dm.tblOthCurrAssets, Control<NumericEdit>("eBs5a"),
                   Control<NumericEdit>("eBs5b"));
}

void TfMain::urlAttachOthCurrInvestClick() {
    AttachSchedule(ScheduleList::OthCurrInvest, services_.dm.tblOthInvest, Control<NumericEdit>("eBs8a"),
                   Control<NumericEdit>("eBs8b"));
}

// ---------------------------------------------------------------------------------------------
// Reporting period, interest and the Form 200-F months.

void TfMain::EditReportPeriodOf(QLineEdit* edit) {
    QString text = edit->text();
    if (!EditReportingPeriod(text, prompts_, this))
        return;
    edit->setText(text);
    eBsEINEnter();
}

void TfMain::e200ReportPeriodButtonClick() {
    EditReportPeriodOf(Control<QLineEdit>("e200ReportPeriod"));
}

void TfMain::eMMReportPeriodButtonClick() {
    EditReportPeriodOf(Control<QLineEdit>("eMMReportPeriod"));
}

void TfMain::EditInterestFrom(DateEdit* dueDate) {
    StepScope step(*this, FieldShortTitle(FieldId::InterestMonths), {});
    auto* postmark = Control<DateEdit>("e200PostMark");
    InterestDates dates{dueDate->date(), postmark->date(), doc_->Record.Get(fld::InterestMonths)};
    // Cancel keeps the due date, the postmark and the months as they were.
    if (!EditInterest(dates, services_.regional, this))
        return;
    {
        const QSignalBlocker blockDue(dueDate), blockPostmark(postmark);
        dueDate->setDate(dates.DueDate);
        postmark->setDate(dates.Postmark);
    }
    // The record takes them too, so the dates are the return's whichever tab the cycle reads.
    ReturnRecord& r = doc_->Record;
    r.Set(fld::DueDate, dates.DueDate);
    r.Set(fld::PostmarkDate, dates.Postmark);
    r.Set(fld::InterestMonths, dates.Months);
    // The first cycle works the interest into the tax; the second lets a penalty that follows line 12
    // see the new tax.
    eBsEINEnter();
    eBsEINEnter();
}

void TfMain::btne200Line14Click() {
    EditInterestFrom(Control<DateEdit>("e200DueDate"));
}

void TfMain::bMMLine3Click() {
    EditInterestFrom(Control<DateEdit>("eMMDueDate"));
}

void TfMain::RTCBeginCloseUp() {
    if (const std::optional<std::string_view> end = F200FEndMonthFor(RTCBegin_->currentText().toStdString()))
        RTCEnd_->selectText(Q(*end));
}

void TfMain::RTCEndCloseUp() {
    if (const std::optional<std::string_view> begin =
            F200FBeginMonthFor(RTCEnd_->currentText().toStdString()))
        RTCBegin_->selectText(Q(*begin));
}

} // namespace qv::ui
