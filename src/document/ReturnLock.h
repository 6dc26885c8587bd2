#pragma once

// One writer per return: the lock a program holds on a return file while it may write it, and the
// one locked step that reads, changes and writes a return.

#include "AtomicFile.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace qv {

class Franchise;

// Who holds a return's lock, as its lock file says. A part the holder has not written (yet) is
// empty, or 0 for the process.
struct LockHolder {
    std::string User;
    std::string Host;
    long Pid = 0;
    // When the lock was taken, UTC in ISO 8601: "2026-12-11T09:30:05Z".
    std::string Since;

    friend bool operator==(const LockHolder&, const LockHolder&) = default;
};

enum class LockOutcome {
    Acquired,  // the lock is ours
    Busy,      // another program (or another lock of this one) holds it
    CannotLock // no lock file can be made or locked beside the return (a read-only folder, a file
               // system without locks): the caller decides whether to go on without one
};

// An exclusive advisory lock on a return file, held by the window for as long as a return file is
// open and by fti for one read-modify-write.
//
// The return file itself is replaced by a rename on every save, so the lock cannot live on it: it is
// a lock file beside it, ".NAME.lock" in the folder of the file a save writes (a symbolic link is
// followed as the save follows it, so every spelling of one file shares one lock). The operating
// system's lock on that file is what counts: one byte far beyond the file's text is locked (an open
// file description lock on Linux, flock elsewhere on POSIX, LockFileEx on Windows), so the text stays
// readable also where locks are mandatory. The holder writes who it is into the file once the lock
// is its own, and removes the file when it lets go.
//
// A lock file whose lock nobody holds is left by a program that was killed or crashed (the system
// lets go of a dead process's locks): it is taken over. Two locks on one file conflict also within
// one process.
class ReturnLock {
public:
    struct Attempt;

    // Takes the lock without waiting.
    static Attempt TryAcquire(const std::string& returnPath);
    // Takes the lock, waiting at most `wait` for another holder to let go. A holder that keeps it is
    // the error "The File <path> is in use by <user> on <host> (process <pid>) since <time>"; a lock
    // that cannot be made is the error "The File <path> cannot be locked: <reason>", at once.
    static ReturnLock Acquire(const std::string& returnPath, std::chrono::milliseconds wait);
    // Who holds the lock of a return now; nullopt when nobody does (no lock file, or one left by a
    // program that no longer runs).
    static std::optional<LockHolder> Holder(const std::string& returnPath);
    // The lock file of a return (UTF-8).
    static std::string LockFileOf(const std::string& returnPath);

    ReturnLock(ReturnLock&& other) noexcept;
    ReturnLock& operator=(ReturnLock&& other) noexcept;
    ReturnLock(const ReturnLock&) = delete;
    ReturnLock& operator=(const ReturnLock&) = delete;
    // Lets go of the lock and removes the lock file.
    ~ReturnLock();

    bool Held() const;
    // The return file as it was named when the lock was taken.
    const std::string& ReturnPath() const { return returnPath_; }
    // Lets go of the lock now; the lock file goes with it.
    void Release() noexcept;

private:
    ReturnLock() = default;

    std::string returnPath_;
    std::filesystem::path lockFile_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

struct ReturnLock::Attempt {
    LockOutcome Outcome = LockOutcome::CannotLock;
    // The lock, when Acquired.
    std::optional<ReturnLock> Lock;
    // Who holds it, when Busy.
    LockHolder Holder;
    // Why no lock could be made, when CannotLock: the system's reason.
    std::string Reason;

    // The message of a Busy or CannotLock attempt, as Acquire raises it.
    std::string Message(const std::string& returnPath) const;
};

// How long fti waits for another writer of a return before it gives up.
inline constexpr std::chrono::milliseconds kReturnLockWait{5000};

// One read-modify-write of a return file that no other writer can come between: the lock of
// `target` (the file written) is taken, waiting at most `wait` for another holder; then
// `readAndChange` reads the return (from `target` or from another file), changes it and gives the
// document to save; and the document is saved to `target` under `mode`, all under the lock, which
// goes when the step ends, also when it fails.
//
// Before the save replaces `target`, it must still be the file that was there when the lock was
// taken: a program that does not take the lock and changed the file meanwhile fails the step with
// "The File <target> was changed by another program; nothing was written", never losing its change.
//
// Only the file written is locked. A file that is only read needs no lock: every save replaces a
// return by a rename, so a reader sees either the whole earlier file or the whole new one, and a
// window that has the input open does not stop `fti compute IN -o OUT`.
void UpdateReturnFile(const std::string& target, AtomicFileWriter::Mode mode, std::chrono::milliseconds wait,
                      const std::function<Franchise&()>& readAndChange);

} // namespace qv
