#include "frmMain.h"
#include "MainWindowParts.h"

#include "AtomicFile.h"
#include "Error.h"
#include "ImportReturn.h"
#include "InputFile.h"
#include "uFranchise.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStatusBar>

namespace qv::ui {

using namespace window;

namespace {

QString FileNameOf(const std::string& path) {
    return QFileInfo(Q(path)).fileName();
}

// "9:30 on 12/11/2026", local time, from the lock file's "2026-12-11T09:30:05Z".
std::string LocalTime(const std::string& utc) {
    const QDateTime at = QDateTime::fromString(Q(utc), Qt::ISODate);
    if (!at.isValid())
        return utc;
    return at.toLocalTime().toString("h:mm AP 'on' M/d/yyyy").toStdString();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// One writer per return: the lock the window holds on the file it has open, and the file as it was
// opened or last saved.

void TfMain::BuildFileGuard() {
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString&) { NoticeChangeOnDisk(); });
}

std::optional<TfMain::FileClaim> TfMain::ClaimFile(const std::string& path, bool forSaving) {
    FileClaim claim;
    // The window's own file: its lock is already ours.
    if (lock_ && lock_->Held() && SameFile(lock_->ReturnPath(), path))
        return claim;
    ReturnLock::Attempt attempt = ReturnLock::TryAcquire(path);
    switch (attempt.Outcome) {
    case LockOutcome::Acquired:
        claim.Lock = std::move(attempt.Lock);
        return claim;
    case LockOutcome::CannotLock:
        // A folder that cannot hold a lock file (read-only, a share without locks): the return
        // opens as usual, and the status bar says that another program could write it meanwhile.
        claim.Unlocked = attempt.Message(path);
        return claim;
    case LockOutcome::Busy:
        break;
    }
    if (forSaving) {
        prompts_.Error(attempt.Message(path));
        return std::nullopt;
    }
    const LockHolder& h = attempt.Holder;
    std::string who = h.User.empty() ? std::string("another program") : msg::FileName(h.User);
    if (!h.Host.empty())
        who += " on " + msg::FileName(h.Host);
    if (!h.Since.empty())
        who += " since " + LocalTime(h.Since);
    const std::optional<size_t> answer =
        prompts_.Choose("The return " + msg::FileName(FileNameOf(path).toStdString()) + " is open in " + who +
                            ". Open it read-only? Changes can then be saved only under another name.",
                        {"Open &Read-Only", "&Cancel"});
    if (answer != 0u)
        return std::nullopt;
    claim.ReadOnly = true;
    return claim;
}

void TfMain::KeepFile(const std::string& path, FileClaim claim) {
    // A claim on the window's own file brings nothing: its lock stays. Any other replaces the lock
    // on the file before, with its own or with none.
    if (claim.Lock || claim.ReadOnly || !claim.Unlocked.empty())
        lock_ = std::move(claim.Lock);
    ReadOnlyReturn = claim.ReadOnly;
    if (!claim.Unlocked.empty())
        statusBar()->showMessage(Q(claim.Unlocked));
    else if (claim.ReadOnly)
        statusBar()->showMessage("Opened read-only: Save asks for another name.");
    NoteFileOnDisk(path);
    UpdateTitle();
}

void TfMain::LetGoOfFile() {
    lock_.reset();
    ReadOnlyReturn = false;
    onDisk_.reset();
    changeNoticed_ = false;
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    UpdateTitle();
}

void TfMain::NoteFileOnDisk(const std::string& path) {
    try {
        onDisk_ = FileIdentity::Capture(path);
    } catch (const std::exception&) {
        // Unreadable right after it was read or written: the next save asks as for a changed file.
        onDisk_ = FileIdentity{};
    }
    onDiskPath_ = path;
    changeNoticed_ = false;
    if (!watcher_->files().isEmpty())
        watcher_->removePaths(watcher_->files());
    if (onDisk_)
        watcher_->addPath(Q(path));
}

FileChange TfMain::ChangeOnDisk() const {
    if (!onDisk_ || onDiskPath_.empty())
        return FileChange::None;
    return CompareFile(*onDisk_, onDiskPath_);
}

void TfMain::NoticeChangeOnDisk() {
    // A save replaces the file by a rename, which ends the watch: it watches the new file.
    if (!onDiskPath_.empty() && FileExists(onDiskPath_) && !watcher_->files().contains(Q(onDiskPath_)))
        watcher_->addPath(Q(onDiskPath_));
    const FileChange change = ChangeOnDisk();
    if (change == FileChange::None || change == FileChange::SameBytes || changeNoticed_)
        return;
    changeNoticed_ = true;
    statusBar()->showMessage("The return file " + FileNameOf(onDiskPath_) +
                             (change == FileChange::Removed ? " was removed" : " was changed") +
                             " by another program; Save will ask before it writes.");
}

TfMain::Overwrite TfMain::ConfirmOverwrite(const std::string& path) {
    if (!onDisk_ || !SameFile(onDiskPath_, path))
        return Overwrite::Yes;
    const FileChange change = ChangeOnDisk();
    if (change == FileChange::None || change == FileChange::SameBytes || change == FileChange::Removed)
        return Overwrite::Yes;
    const std::optional<size_t> answer =
        prompts_.Choose("The return file " + msg::FileName(FileNameOf(path).toStdString()) +
                            " was changed by another program since it was opened or last saved here. "
                            "Overwrite it with the return shown?",
                        {"&Overwrite", "Save &As...", "&Cancel"});
    if (answer == 0u)
        return Overwrite::Yes;
    if (answer == 1u)
        return Overwrite::SaveAs;
    return Overwrite::Cancel;
}

} // namespace qv::ui
