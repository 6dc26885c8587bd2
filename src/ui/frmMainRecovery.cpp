#include "AtomicFile.h"
#include "ImportReturn.h"
#include "MainWindowParts.h"
#include "RecoveryCopies.h"
#include "frmMain.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <exception>

namespace qv::ui {

using namespace window;

namespace {

// How long after a change its recovery copy is written: well within ten seconds, and seldom
// enough that a preparer typing down a column causes a write every few seconds at most.
constexpr int kRecoveryDelayMs = 4000;

std::string DefaultRecoveryFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath("Ostrel/BLRX10/Recovery").toStdString();
}

} // namespace

void TfMain::BuildRecovery() {
    RecoveryFolder = DefaultRecoveryFolder();
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(kRecoveryDelayMs);
    connect(recoveryTimer_, &QTimer::timeout, this, [this] { WriteRecoveryCopy(); });
    connect(&recoveryWrite_, &QFutureWatcher<void>::finished, this, [this] {
        try {
            recoveryWrite_.waitForFinished();
        } catch (const std::exception& e) {
            // Said once: a folder that cannot take the copies stays so.
            if (!recoveryFailureShown_)
                statusBar()->showMessage("The recovery copy could not be written: " + Q(e.what()));
            recoveryFailureShown_ = true;
        }
        // Changes made while the copy was being written get a copy of their own.
        if (recoveryDirty_ && !recoveryTimer_->isActive())
            recoveryTimer_->start();
    });
}

RecoveryCopies& TfMain::Recovery() {
    if (!recovery_ || recovery_->Folder() != RecoveryFolder)
        recovery_ = std::make_unique<RecoveryCopies>(RecoveryFolder);
    return *recovery_;
}

void TfMain::ChangedSinceRecovery() {
    recoveryDirty_ = true;
    // Not put off by further changes: a copy follows the first change within the delay.
    if (!recoveryTimer_->isActive() && !recoveryWrite_.isRunning())
        recoveryTimer_->start();
}

void TfMain::WriteRecoveryCopy() {
    if (!recoveryDirty_ || RecoveryFolder.empty())
        return;
    if (recoveryWrite_.isRunning()) {
        recoveryTimer_->start();
        return;
    }
    // The copy is taken here, on the window's thread, in one go; the writing goes to a thread of its
    // own, so typing never waits for the disk.
    RecoveryCopies& copies = Recovery();
    if (recoveryId_.empty())
        recoveryId_ = copies.NewId();
    RecoveryInfo info;
    info.OriginalPath = CurrentFileName == kUntitled ? std::string() : CurrentFileName;
    info.WrittenAt = QDateTime::currentSecsSinceEpoch();
    info.Pid = static_cast<long>(QCoreApplication::applicationPid());
    info.Host = QSysInfo::machineHostName().toStdString();
    if (onDisk_ && !info.OriginalPath.empty()) {
        info.OnDisk = *onDisk_;
        info.OnDisk->Hash.reset();
    }
    auto snapshot = std::make_shared<const ReturnSnapshot>(doc_->Snapshot());
    recoveryDirty_ = false;
    recoveryWrite_.setFuture(QtConcurrent::run(
        [&copies, id = recoveryId_, snapshot, info] { copies.Write(id, *snapshot, info); }));
}

void TfMain::WaitForRecoveryCopy() {
    recoveryWrite_.waitForFinished();
}

void TfMain::DiscardRecoveryCopy() {
    recoveryTimer_->stop();
    recoveryDirty_ = false;
    // A copy being written would outlive its removal.
    recoveryWrite_.waitForFinished();
    if (!recoveryId_.empty())
        Recovery().Remove(recoveryId_);
    recoveryId_.clear();
}

void TfMain::OfferRecovery() {
    if (RecoveryFolder.empty())
        return;
    RecoveryCopies& copies = Recovery();
    const RecoveryCopies::Found found = copies.Left();
    for (const std::string& message : found.Unreadable)
        prompts_.Error(message);
    for (const RecoveryCopies::Copy& copy : found.Copies) {
        const std::string name = copy.Info.OriginalPath.empty()
                                     ? std::string(kUntitled)
                                     : QFileInfo(Q(copy.Info.OriginalPath)).fileName().toStdString();
        const std::string when =
            QDateTime::fromSecsSinceEpoch(copy.Info.WrittenAt).toString("HH:mm").toStdString();
        const std::optional<size_t> answer = prompts_.Choose(
            "The return " + name + " was not saved when Quorvex 2010 last closed (" + when + "). Restore it?",
            {"&Restore", "&Discard"});
        if (answer == 1u) {
            copies.Remove(copy.Id);
            continue;
        }
        // Escape keeps the copy for the next start.
        if (answer != 0u)
            continue;
        if (RestoreRecoveryCopy(copy))
            // One return is open at a time; the other copies wait for the next start.
            return;
    }
}

bool TfMain::RestoreRecoveryCopy(const RecoveryCopies::Copy& copy) {
    std::unique_ptr<Franchise> fresh = NewReturn();
    std::array<ScheduleTable*, 5> tables = services_.dm.FileTables();
    std::vector<ScheduleTable> kept;
    for (ScheduleTable* t : tables)
        kept.push_back(*t);
    services_.dm.EmptyAll();
    try {
        fresh->LoadFromFile(copy.ReturnPath);
    } catch (const std::exception& e) {
        for (size_t i = 0; i < tables.size(); ++i)
            *tables[i] = kept[i];
        const std::string aside = Recovery().KeepAside(copy.Id);
        prompts_.Error("The recovery copy \"" + copy.ReturnPath + "\" could not be read (" + e.what() +
                       "); it is kept as \"" + aside + "\".");
        return false;
    }
    // Its file is the window's again, unless another program holds it now; then the restored return
    // is read-only and Save asks for another name, so that nothing is lost either way.
    std::optional<FileClaim> claim;
    if (!copy.Info.OriginalPath.empty()) {
        claim = ClaimFile(copy.Info.OriginalPath, false);
        if (!claim) {
            claim = FileClaim{};
            claim->ReadOnly = true;
        }
    }
    // The return as it was, under its own name and not yet saved: the file on disk is untouched
    // until the preparer saves.
    fresh->ReturnFileName = copy.Info.OriginalPath;
    doc_ = std::move(fresh);
    CurrentFileName = copy.Info.OriginalPath.empty() ? std::string(kUntitled) : copy.Info.OriginalPath;
    Modified = true;
    ClearHistory();
    if (claim) {
        KeepFile(copy.Info.OriginalPath, std::move(*claim));
        // The file as the crashed run knew it: written since, the first save asks first.
        onDisk_ = copy.Info.OnDisk;
    } else {
        LetGoOfFile();
    }
    // This run keeps the copy from now on, under the same name.
    recoveryId_ = copy.Id;
    Recovery().Adopt(copy.Id);
    RecordToForm();
    ShowDiagnostics();
    // The file named on the command line is the one restored: it is open already, with the work.
    if (!PendingFileName.empty() && !copy.Info.OriginalPath.empty() &&
        SameFile(PendingFileName, copy.Info.OriginalPath))
        PendingFileName.clear();
    return true;
}

} // namespace qv::ui
