#include "ReturnLock.h"

#include "Error.h"
#include "FileIdentity.h"
#include "InputFile.h"
#include "uFranchise.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv {

namespace fs = std::filesystem;

namespace {

// The byte whose lock is the return's lock: far beyond the lock file's text, so that the text stays
// readable where byte-range locks are mandatory (Windows, SMB shares).
constexpr uint64_t kLockOffset = uint64_t(1) << 30;
// How often a writer that waits for the lock looks again.
constexpr std::chrono::milliseconds kPoll{20};
// At most this much of a lock file is read: the holder writes four short lines.
constexpr size_t kHolderTextLimit = 4096;

// ".NAME.lock" in the folder of the file a save of the return writes.
fs::path LockPath(const std::string& returnPath) {
    const fs::path target = WriteTarget(PathFromUtf8(returnPath));
    if (target.filename().empty())
        throw FileError(msg::CannotCreate(returnPath, std::strerror(EISDIR)), returnPath,
                        std::strerror(EISDIR));
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(folder, ec);
    if (!ec)
        folder = canonical;
    return folder / PathFromUtf8("." + PathToUtf8(target.filename()) + ".lock");
}

std::string EnvironmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

std::string UserName() {
#ifdef _WIN32
    return EnvironmentValue("USERNAME");
#else
    char buffer[1024];
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        return found->pw_name;
    std::string user = EnvironmentValue("USER");
    return user.empty() ? std::to_string(::geteuid()) : user;
#endif
}

std::string HostName() {
#ifdef _WIN32
    return EnvironmentValue("COMPUTERNAME");
#else
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
#endif
}

long ThisProcess() {
#ifdef _WIN32
    return static_cast<long>(::GetCurrentProcessId());
#else
    return static_cast<long>(::getpid());
#endif
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    ::gmtime_s(&utc, &now);
#else
    ::gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The lock file's text: one "key=value" line each.
std::string HolderText() {
    return "user=" + UserName() + "\nhost=" + HostName() + "\npid=" + std::to_string(ThisProcess()) +
           "\nsince=" + UtcNow() + "\n";
}

LockHolder ParseHolder(std::string_view text) {
    LockHolder holder;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, eq);
        const std::string value(line.substr(eq + 1));
        if (key == "user")
            holder.User = value;
        else if (key == "host")
            holder.Host = value;
        else if (key == "pid")
            holder.Pid = std::strtol(value.c_str(), nullptr, 10);
        else if (key == "since")
            holder.Since = value;
    }
    return holder;
}

#ifdef _WIN32

std::string SystemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = n != 0 && text != nullptr ? std::string(text, n) : "error " + std::to_string(error);
    if (text != nullptr)
        ::LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

OVERLAPPED LockRange() {
    OVERLAPPED range{};
    range.Offset = static_cast<DWORD>(kLockOffset & 0xFFFFFFFFu);
    range.OffsetHigh = static_cast<DWORD>(kLockOffset >> 32);
    return range;
}

LockHolder ReadHolder(HANDLE h) {
    std::string text(kHolderTextLimit, '\0');
    OVERLAPPED at{};
    DWORD got = 0;
    if (!::ReadFile(h, text.data(), static_cast<DWORD>(text.size()), &got, &at))
        got = 0;
    text.resize(got);
    return ParseHolder(text);
}

// Whether another holds the lock, probed through an open handle by taking it for a moment.
bool HeldThrough(HANDLE h) {
    OVERLAPPED range = LockRange();
    if (::LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
        ::UnlockFileEx(h, 0, 1, 0, &range);
        return false;
    }
    return true;
}

using FileHandle = HANDLE;
const FileHandle kNoFile = INVALID_HANDLE_VALUE;

FileHandle OpenToLook(const fs::path& lockPath) {
    return ::CreateFileW(lockPath.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
}

void CloseFile(FileHandle h) {
    ::CloseHandle(h);
}

#else

#ifdef F_OFD_SETLK
// The locked byte, for an exclusive lock.
struct flock LockRange() {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(kLockOffset);
    range.l_len = 1;
    return range;
}
#endif

// Takes the lock through an open file: 0, EWOULDBLOCK when another holds it, or the system's error.
int LockThrough(int fd) {
#ifdef F_OFD_SETLK
    struct flock range = LockRange();
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0)
        return 0;
    if (errno == EAGAIN || errno == EACCES)
        return EWOULDBLOCK;
    if (errno != EINVAL)
        return errno;
        // A kernel without open file description locks: flock, which is per open file as well.
#endif
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return 0;
    return errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
}

// Whether another holds the lock, asked through an open file (which may be read-only).
bool HeldThrough(int fd) {
#ifdef F_OFD_GETLK
    struct flock range = LockRange();
    if (::fcntl(fd, F_OFD_GETLK, &range) == 0)
        return range.l_type != F_UNLCK;
#endif
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

LockHolder ReadHolder(int fd) {
    std::string text(kHolderTextLimit, '\0');
    const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return ParseHolder(text);
}

bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int OpenLockFile(const fs::path& path, int access) {
    return ::open(path.c_str(), access | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0666);
}

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

FileHandle OpenToLook(const fs::path& lockPath) {
    return OpenLockFile(lockPath, O_RDONLY);
}

void CloseFile(FileHandle fd) {
    ::close(fd);
}

#endif

// Who holds the lock of a lock file, looked at without writing it; nullopt when nobody does or the
// file cannot be opened.
std::optional<LockHolder> HolderOf(const fs::path& lockPath) {
    const FileHandle file = OpenToLook(lockPath);
    if (file == kNoFile)
        return std::nullopt;
    std::optional<LockHolder> holder;
    if (HeldThrough(file))
        holder = ReadHolder(file);
    CloseFile(file);
    return holder;
}

} // namespace

std::string ReturnLock::LockFileOf(const std::string& returnPath) {
    return PathToUtf8(LockPath(returnPath));
}

std::string ReturnLock::Attempt::Message(const std::string& returnPath) const {
    if (Outcome == LockOutcome::Busy)
        return msg::FileInUse(returnPath, Holder.User, Holder.Host, Holder.Pid, Holder.Since);
    return msg::FileCannotBeLocked(returnPath, Reason);
}

ReturnLock::Attempt ReturnLock::TryAcquire(const std::string& returnPath) {
    Attempt attempt;
    fs::path lockPath;
    try {
        lockPath = LockPath(returnPath);
    } catch (const FileError& e) {
        attempt.Reason = e.Reason();
        return attempt;
    }
    // A holder that lets go removes the file; one that opened it just before may lock a file that
    // is gone from the folder, and looks again. Anything else ends the loop at once.
    for (int round = 0; round < 100; ++round) {
#ifdef _WIN32
        HANDLE h = ::CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_ACCESS_DENIED) {
                // Another user's lock file that this one may not write, held by its owner; or a
                // file being removed by the holder that let go, which refuses to open until it is
                // gone: looked at again a few times.
                if (std::optional<LockHolder> holder = HolderOf(lockPath)) {
                    attempt.Outcome = LockOutcome::Busy;
                    attempt.Holder = *holder;
                    return attempt;
                }
                if (round < 5) {
                    std::this_thread::sleep_for(kPoll);
                    continue;
                }
            }
            attempt.Reason = SystemMessage(error);
            return attempt;
        }
        OVERLAPPED range = LockRange();
        if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
                attempt.Outcome = LockOutcome::Busy;
                attempt.Holder = ReadHolder(h);
            } else {
                attempt.Reason = SystemMessage(error);
            }
            ::CloseHandle(h);
            return attempt;
        }
        FILE_STANDARD_INFO info{};
        if (::GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info) && info.DeletePending) {
            ::UnlockFileEx(h, 0, 1, 0, &range);
            ::CloseHandle(h);
            continue;
        }
        const std::string text = HolderText();
        LARGE_INTEGER zero{};
        DWORD written = 0;
        ::SetFilePointerEx(h, zero, nullptr, FILE_BEGIN);
        ::SetEndOfFile(h);
        ::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        ReturnLock lock;
        lock.handle_ = h;
#else
        int fd = OpenLockFile(lockPath, O_RDWR | O_CREAT);
        if (fd < 0) {
            const int error = errno;
            // Another user's lock file, which this one may not write: held by its owner, or not
            // ours to take over.
            if (error == EACCES || error == EPERM) {
                if (std::optional<LockHolder> holder = HolderOf(lockPath)) {
                    attempt.Outcome = LockOutcome::Busy;
                    attempt.Holder = *holder;
                    return attempt;
                }
            }
            attempt.Reason = std::strerror(error);
            return attempt;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            attempt.Reason =
                "its lock file " + msg::FileName(PathToUtf8(lockPath)) + " is not a regular file";
            return attempt;
        }
        const int locked = LockThrough(fd);
        if (locked != 0) {
            if (locked == EWOULDBLOCK) {
                attempt.Outcome = LockOutcome::Busy;
                attempt.Holder = ReadHolder(fd);
            } else {
                attempt.Reason = std::strerror(locked);
            }
            ::close(fd);
            return attempt;
        }
        struct stat named {};
        if (::stat(lockPath.c_str(), &named) != 0 || !SameInode(named, opened)) {
            ::close(fd);
            continue;
        }
        // Who may write the return may take its lock over after a crash: the lock file's
        // permissions follow the return's (where this user owns the lock file).
        struct stat returnFile {};
        if (::stat(WriteTarget(PathFromUtf8(returnPath)).c_str(), &returnFile) == 0)
            ::fchmod(fd, (returnFile.st_mode & 0666) | S_IRUSR | S_IWUSR);
        // Written over what a holder that died left, and cut to its length, never truncated to
        // nothing first: ext4 flushes a file emptied and written again to the disk when it is
        // closed, which would cost a lock milliseconds.
        const std::string text = HolderText();
        if (::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()) &&
            opened.st_size > static_cast<off_t>(text.size())) {
            [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(text.size()));
        }
        ReturnLock lock;
        lock.fd_ = fd;
#endif
        lock.returnPath_ = returnPath;
        lock.lockFile_ = lockPath;
        attempt.Outcome = LockOutcome::Acquired;
        attempt.Lock.emplace(std::move(lock));
        return attempt;
    }
    attempt.Reason = "its lock file " + msg::FileName(PathToUtf8(lockPath)) + " keeps being replaced";
    return attempt;
}

ReturnLock ReturnLock::Acquire(const std::string& returnPath, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        Attempt attempt = TryAcquire(returnPath);
        if (attempt.Outcome == LockOutcome::Acquired)
            return std::move(*attempt.Lock);
        if (attempt.Outcome == LockOutcome::CannotLock || std::chrono::steady_clock::now() >= deadline)
            throw Error(attempt.Message(returnPath));
        std::this_thread::sleep_for(kPoll);
    }
}

std::optional<LockHolder> ReturnLock::Holder(const std::string& returnPath) {
    try {
        return HolderOf(LockPath(returnPath));
    } catch (const Error&) {
        return std::nullopt;
    }
}

ReturnLock::ReturnLock(ReturnLock&& other) noexcept {
    *this = std::move(other);
}

ReturnLock& ReturnLock::operator=(ReturnLock&& other) noexcept {
    if (this != &other) {
        Release();
        returnPath_ = std::move(other.returnPath_);
        lockFile_ = std::move(other.lockFile_);
#ifdef _WIN32
        handle_ = std::exchange(other.handle_, nullptr);
#else
        fd_ = std::exchange(other.fd_, -1);
#endif
    }
    return *this;
}

ReturnLock::~ReturnLock() {
    Release();
}

bool ReturnLock::Held() const {
#ifdef _WIN32
    return handle_ != nullptr;
#else
    return fd_ >= 0;
#endif
}

void ReturnLock::Release() noexcept {
#ifdef _WIN32
    if (handle_ == nullptr)
        return;
    HANDLE h = static_cast<HANDLE>(handle_);
    // Removed when the handle closes; a program that opened it meanwhile sees it pending removal
    // and looks again.
    FILE_DISPOSITION_INFO removal{};
    removal.DeleteFile = TRUE;
    ::SetFileInformationByHandle(h, FileDispositionInfo, &removal, sizeof removal);
    OVERLAPPED range = LockRange();
    ::UnlockFileEx(h, 0, 1, 0, &range);
    ::CloseHandle(h);
    handle_ = nullptr;
#else
    if (fd_ < 0)
        return;
    // Removed while still locked, and only while the name is still this lock's file; a program
    // that opened it meanwhile finds it gone once it has the lock, and makes a new one.
    struct stat mine {};
    struct stat named {};
    if (::fstat(fd_, &mine) == 0 && ::stat(lockFile_.c_str(), &named) == 0 && SameInode(mine, named))
        ::unlink(lockFile_.c_str());
    ::close(fd_);
    fd_ = -1;
#endif
}

void UpdateReturnFile(const std::string& target, AtomicFileWriter::Mode mode, std::chrono::milliseconds wait,
                      const std::function<Franchise&()>& readAndChange) {
    // A folder that is not there holds no lock file and takes no save: said as the save says it.
    const fs::path folder = WriteTarget(PathFromUtf8(target)).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec))
        throw FileError(msg::CannotCreate(target, std::strerror(ENOENT)), target, std::strerror(ENOENT));
    ReturnLock lock = ReturnLock::Acquire(target, wait);
    // What is there now, to see before the save that no program outside the lock replaced it.
    const std::optional<FileIdentity> before = FileIdentity::Capture(target, FileIdentity::Bytes::Skip);
    Franchise& doc = readAndChange();
    const bool unchanged = before ? CompareFile(*before, target) == FileChange::None : !FileExists(target);
    if (!unchanged)
        throw Error(msg::FileChangedMeanwhile(target));
    doc.SaveToFile(target, mode);
}

} // namespace qv
