/*
 * Keeps recovery copies in one folder, each ID with three files: ID.fti holds the snapshot,
 * ID.info a line-based description, and ID.lock is held open and locked by the writing process.
 * Write creates the folder, takes the lock through Hold, saves the snapshot and then writes the
 * description; Remove deletes the description first. Left lists the IDs found in the folder and
 * skips any whose lock is still held. A copy it cannot read is renamed aside with ".unreadable",
 * which later scans ignore, and the rest are returned newest first.
 */
#include "RecoveryCopies.h"

#include "AtomicFile.h"
#include "Error.h"
#include "uFranchise.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstLine = "Quorvex recovery copy 1";

// Paths and host names may hold any byte, a line end included: the description keeps them in hex.
std::string Hex(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        // Each byte becomes two lowercase hex digits, high half first: "a\n" gives "610a".
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        // Each pair must be exactly two hex digits; an odd length or any other character rejects
        // the whole field.
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc() || end != hex.data() + i + 2)
            return std::nullopt;
        out += static_cast<char>(value);
    }
    return out;
}

std::optional<RecoveryInfo> ParseInfo(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    // Only a description that begins with exactly this line is read.
    if (!std::getline(in, line) || line != kFirstLine)
        return std::nullopt;
    RecoveryInfo info;
    bool path = false, written = false;
    while (std::getline(in, line)) {
        // Each later line is a key, one space and a value. A line without a space rejects the
        // whole description, and unknown keys are passed over.
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            return std::nullopt;
        const std::string_view key = std::string_view(line).substr(0, space),
                               value = std::string_view(line).substr(space + 1);
        if (key == "path") {
            std::optional<std::string> p = FromHex(value);
            if (!p)
                return std::nullopt;
            info.OriginalPath = *p;
            path = true;
        } else if (key == "host") {
            info.Host = FromHex(value).value_or(std::string());
        } else if (key == "disk") {
            FileIdentity disk;
            std::istringstream fields{std::string(value)};
            if (fields >> disk.Device >> disk.Inode >> disk.Size >> disk.ModifiedSeconds >> disk.ModifiedNanoseconds)
                info.OnDisk = disk;
        } else if (key == "written" || key == "pid") {
            long long n = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // written and pid must be whole decimal numbers with nothing after them, or the
            // description is rejected.
            if (ec != std::errc() || end != value.data() + value.size())
                return std::nullopt;
            if (key == "written") {
                info.WrittenAt = n;
                written = true;
            } else {
                info.Pid = static_cast<long>(n);
            }
        }
    }
    // path and written are the only required keys; a malformed host becomes empty, and a malformed
    // disk line leaves OnDisk unset.
    if (!path || !written)
        return std::nullopt;
    return info;
}

long ThisProcess() {
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

// Returns false when the source is missing or the rename fails; no error is raised.
bool RenameAside(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec))
        return false;
    fs::rename(from, to, ec);
    return !ec;
}

} // namespace

// The lock a running program holds on one of its copies: an open, locked ID.lock.
struct RecoveryCopies::Lock {
    // The ID this lock belongs to. The destructor closes the handle or descriptor, which releases
    // the lock, so dropping a Lock from locks_ frees its ID.
    std::string Id;
#ifdef _WIN32
    HANDLE Handle = INVALID_HANDLE_VALUE;
    ~Lock() {
        if (Handle != INVALID_HANDLE_VALUE)
            CloseHandle(Handle);
    }
#else
    int Fd = -1;
    ~Lock() {
        if (Fd >= 0)
            ::close(Fd);
    }
#endif
};

RecoveryCopies::RecoveryCopies(std::string folder) : folder_(std::move(folder)) {}

RecoveryCopies::~RecoveryCopies() = default;

std::string RecoveryCopies::NewId() const {
    std::random_device rd;
    char suffix[16];
    // An ID is the process number plus 8 hex digits of randomness, such as "4321-00c0ffee"; the
    // random part keeps a reused process number from meeting an older copy's ID.
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(rd()));
    return std::to_string(ThisProcess()) + "-" + suffix;
}

void RecoveryCopies::Hold(const std::string& id) {
    // Holding an ID a second time does nothing.
    for (const auto& l : locks_)
        if (l->Id == id)
            return;
    auto lock = std::make_unique<Lock>();
    lock->Id = id;
    const fs::path path = PathFromUtf8(folder_) / PathFromUtf8(id + ".lock");
#ifdef _WIN32
    // Share mode 0 is the lock on Windows: no one else can open the file while this handle stays
    // open.
    lock->Handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock->Handle == INVALID_HANDLE_VALUE)
        return;
#else
    // When the file cannot be opened or the lock is already taken, the Lock is discarded here, its
    // destructor closes any descriptor, and the ID stays unlocked.
    lock->Fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock->Fd < 0 || ::flock(lock->Fd, LOCK_EX | LOCK_NB) != 0)
        return;
#endif
    locks_.push_back(std::move(lock));
}

bool RecoveryCopies::Held(const std::string& id) const {
    const fs::path path = PathFromUtf8(folder_) / PathFromUtf8(id + ".lock");
#ifdef _WIN32
    // Opened without sharing by its holder: a second open fails while it runs.
    HANDLE h =
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing lock file or any other failure counts as not held.
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(h);
    return false;
#else
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A nonblocking shared lock fails with EWOULDBLOCK only while an exclusive lock is held; when
    // it succeeds, the close below releases it at once.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
#endif
}

void RecoveryCopies::Write(const std::string& id, const ReturnSnapshot& snapshot, const RecoveryInfo& info) {
    const fs::path folder = PathFromUtf8(folder_);
    std::error_code ec;
    // create_directories reports no error when the folder already exists.
    fs::create_directories(folder, ec);
    if (ec)
        throw Error(msg::Format(msg::CannotCreateFile, {folder_, ec.message()}));
    // The lock is taken before anything is written, and the description is committed last, only
    // after SaveToFile has returned.
    Hold(id);
    snapshot.SaveToFile(PathToUtf8(folder / PathFromUtf8(id + ".fti")));
    std::ostringstream text;
    text << kFirstLine << '\n'
         << "path " << Hex(info.OriginalPath) << '\n'
         << "written " << info.WrittenAt << '\n'
         << "pid " << info.Pid << '\n'
         << "host " << Hex(info.Host) << '\n';
    // The disk line is written only when OnDisk is set; ParseInfo treats it as optional.
    if (info.OnDisk)
        text << "disk " << info.OnDisk->Device << ' ' << info.OnDisk->Inode << ' ' << info.OnDisk->Size << ' '
             << info.OnDisk->ModifiedSeconds << ' ' << info.OnDisk->ModifiedNanoseconds << '\n';
    AtomicFileWriter out(PathToUtf8(folder / PathFromUtf8(id + ".info")));
    const std::string bytes = text.str();
    std::fwrite(bytes.data(), 1, bytes.size(), out.File());
    out.Commit();
}

void RecoveryCopies::Remove(const std::string& id) noexcept {
    const fs::path folder = PathFromUtf8(folder_);
    std::error_code ec;
    // The description goes first: a copy without one is never offered.
    fs::remove(folder / PathFromUtf8(id + ".info"), ec);
    fs::remove(folder / PathFromUtf8(id + ".fti"), ec);
    fs::remove(folder / PathFromUtf8(id + ".lock"), ec);
    // Erasing the Lock closes it, so the ID is released only after its files are gone.
    std::erase_if(locks_, [&](const std::unique_ptr<Lock>& l) { return l->Id == id; });
}

std::string RecoveryCopies::KeepAside(const std::string& id) const {
    const fs::path folder = PathFromUtf8(folder_);
    // The new names contain ".unreadable", which Left skips, so a copy kept aside is not reported
    // again.
    const fs::path aside = folder / PathFromUtf8(id + ".unreadable.fti");
    RenameAside(folder / PathFromUtf8(id + ".fti"), aside);
    RenameAside(folder / PathFromUtf8(id + ".info"), folder / PathFromUtf8(id + ".unreadable.info"));
    std::error_code ec;
    fs::remove(folder / PathFromUtf8(id + ".lock"), ec);
    return PathToUtf8(aside);
}

RecoveryCopies::Found RecoveryCopies::Left() const {
    Found found;
    const fs::path folder = PathFromUtf8(folder_);
    std::error_code ec;
    std::vector<std::string> ids;
    // A folder that cannot be listed, or a listing error partway through, ends the scan with the
    // names found so far.
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = PathToUtf8(it->path().filename());
        for (std::string_view suffix : {".info", ".fti"}) {
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            // The ID is the name without its suffix. An ID with both files is collected once, and
            // a lone .lock file yields no ID.
            const std::string id = name.substr(0, name.size() - suffix.size());
            if (id.find(".unreadable") != std::string::npos ||
                std::find(ids.begin(), ids.end(), id) != ids.end())
                continue;
            ids.push_back(id);
        }
    }
    for (const std::string& id : ids) {
        // A copy whose lock is held belongs to a running program and is left alone.
        if (Held(id))
            continue;
        const fs::path infoPath = folder / PathFromUtf8(id + ".info");
        const fs::path returnPath = folder / PathFromUtf8(id + ".fti");
        std::ifstream in(infoPath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // in is false when the description could not be opened, for example a .fti without its
        // .info. That copy, like one with an unparsable description or no .fti, is moved aside and
        // reported.
        std::optional<RecoveryInfo> info = in ? ParseInfo(text.str()) : std::nullopt;
        if (!info || !fs::exists(returnPath, ec)) {
            const std::string aside = KeepAside(id);
            found.Unreadable.push_back("The recovery copy \"" + PathToUtf8(returnPath) +
                                       "\" could not be read; it is kept as \"" + aside + "\".");
            continue;
        }
        found.Copies.push_back(Copy{id, PathToUtf8(returnPath), *info});
    }
    // Newest first, by the written time.
    std::sort(found.Copies.begin(), found.Copies.end(),
              [](const Copy& a, const Copy& b) { return a.Info.WrittenAt > b.Info.WrittenAt; });
    return found;
}

} // namespace qv
