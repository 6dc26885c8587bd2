#pragma once

#include "FileIdentity.h"

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

struct ReturnSnapshot;

// The recovery copies of the returns open in the window: written a few seconds after every change,
// removed when the return is saved, closed or replaced, and so found at the next start only when the
// program that wrote them ended without doing so (a crash, a kill, a power cut).
//
// A copy is two files in the per-user recovery folder: ID.fti, the return in the return file format,
// and ID.info, where it came from (the original path, when the copy was written, by which process on
// which host). While the program that writes a copy runs, it holds a lock on ID.lock, so a second
// copy of the program never offers to restore a return another one still has open.
struct RecoveryInfo {
    std::string OriginalPath; // UTF-8; empty for a return that was never saved
    int64_t WrittenAt = 0;    // seconds since 1970-01-01 UTC
    long Pid = 0;
    std::string Host;
    // The original file as the program last read or wrote it (no hash): a restored return whose
    // file was written since asks before its first save writes over it.
    std::optional<FileIdentity> OnDisk;
};

class RecoveryCopies {
public:
    explicit RecoveryCopies(std::string folder);
    ~RecoveryCopies();
    RecoveryCopies(const RecoveryCopies&) = delete;
    RecoveryCopies& operator=(const RecoveryCopies&) = delete;

    const std::string& Folder() const { return folder_; }

    // An id of this run's own ("<pid>-<random>"), whose lock this object holds from the first write
    // until it is destroyed.
    std::string NewId() const;

    // Writes the copy and its description, each replacing the earlier one only when complete. Runs
    // on any thread; calls for one id must not overlap.
    void Write(const std::string& id, const ReturnSnapshot& snapshot, const RecoveryInfo& info);
    // Holds the lock of a copy another run left, which this run now keeps.
    void Adopt(const std::string& id) { Hold(id); }
    // Removes the copy of that id and its lock, if any.
    void Remove(const std::string& id) noexcept;

    struct Copy {
        std::string Id;
        std::string ReturnPath; // the ID.fti file
        RecoveryInfo Info;
    };
    struct Found {
        std::vector<Copy> Copies;            // left by a program that no longer runs, newest first
        std::vector<std::string> Unreadable; // messages about copies that were kept aside
    };
    // The copies a crashed program left. A description that cannot be read, or one without its return
    // file, is renamed aside (ID.unreadable.fti / .info) and said in Unreadable, never deleted.
    Found Left() const;
    // Renames the copy aside as unreadable and says where it is now.
    std::string KeepAside(const std::string& id) const;

private:
    bool Held(const std::string& id) const;
    void Hold(const std::string& id);

    std::string folder_;
    struct Lock;
    std::vector<std::unique_ptr<Lock>> locks_;
};

} // namespace qv
