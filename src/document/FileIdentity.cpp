/*
 * Captures what a file at a path is now (device, inode, size and nanosecond modification time from
 * a platform stat, plus an optional chained hash of its bytes) and later compares such a capture
 * with the file at the same path. Capture runs Stat and then, if asked, HashFileBytes. CompareFile
 * stats the path again, and rereads and hashes the file only when the metadata disagree, the sizes
 * match and the capture holds a hash. HashFileBytes opens through OpenInputFile, so a directory or
 * other file it refuses throws, and CompareFile turns that into Changed.
 */
#include "FileIdentity.h"

#include "AtomicFile.h"
#include "Error.h"
#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace qv {

namespace {

// The metadata of the file at a path; false when nothing is there.
bool Stat(const std::string& path, FileIdentity& id) {
#ifdef _WIN32
    // Opened with read-attributes access and every sharing mode, so a file another program holds
    // open can still be examined; the backup-semantics flag lets a directory be opened too.
    const std::filesystem::path p = PathFromUtf8(path);
    HANDLE h =
        ::CreateFileW(p.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = ::GetFileInformationByHandle(h, &info) != 0;
    ::CloseHandle(h);
    if (!ok)
        return false;
    // The volume serial number and the 64-bit file index fill the device and inode fields that the
    // POSIX branch takes from stat.
    id.Device = info.dwVolumeSerialNumber;
    id.Inode = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id.Size = (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // 100-nanosecond ticks since 1601.
    const uint64_t ticks =
        (uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime;
    // Split into seconds and nanoseconds as the POSIX fields are: 12,345,678,901 ticks give 1,234
    // seconds and 5,678,901 x 100 = 567,890,100 nanoseconds. The seconds count from 1601, so a
    // capture matches only captures taken by this same branch.
    id.ModifiedSeconds = static_cast<int64_t>(ticks / 10000000);
    id.ModifiedNanoseconds = static_cast<int64_t>(ticks % 10000000) * 100;
    return true;
#else
    struct stat st {};
    if (::stat(PathFromUtf8(path).c_str(), &st) != 0)
        return false;
    id.Device = static_cast<uint64_t>(st.st_dev);
    id.Inode = static_cast<uint64_t>(st.st_ino);
    id.Size = static_cast<uint64_t>(st.st_size);
#ifdef __APPLE__
    id.ModifiedSeconds = st.st_mtimespec.tv_sec;
    id.ModifiedNanoseconds = st.st_mtimespec.tv_nsec;
#else
    id.ModifiedSeconds = st.st_mtim.tv_sec;
    id.ModifiedNanoseconds = st.st_mtim.tv_nsec;
#endif
    return true;
#endif
}

} // namespace

uint64_t HashFileBytes(const std::string& path) {
    std::optional<InputFile> in = OpenInputFile(path);
    if (!in)
        throw FileError(msg::CannotOpen(path, std::strerror(ENOENT)), path, std::strerror(ENOENT));
    // The standard library's hash of each 64 KB block, chained so that the order of the blocks
    // counts; the total length goes in last.
    std::vector<char> block(64 * 1024);
    uint64_t hash = 0xcbf29ce484222325ull;
    uint64_t total = 0;
    while (true) {
        // fread returns 0 both at the end and on a read error; the ferror check after the loop
        // tells the two apart.
        const size_t got = std::fread(block.data(), 1, block.size(), in->File.get());
        if (got == 0)
            break;
        total += got;
        hash ^= std::hash<std::string_view>{}(std::string_view(block.data(), got));
        hash *= 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    if (std::ferror(in->File.get()))
        throw FileError(msg::CannotOpen(path, std::strerror(EIO)), path, std::strerror(EIO));
    // Folding in the byte count keeps files of different lengths apart even when their blocks hash
    // alike; an empty file yields the starting value unchanged.
    return hash ^ (total * 0x9e3779b97f4a7c15ull);
}

std::optional<FileIdentity> FileIdentity::Capture(const std::string& path, Bytes bytes) {
    FileIdentity id;
    if (!Stat(path, id))
        return std::nullopt;
    if (bytes == Bytes::Hashed)
        id.Hash = HashFileBytes(path);
    return id;
}

bool FileIdentity::SameMetadata(const FileIdentity& other) const {
    return Device == other.Device && Inode == other.Inode && Size == other.Size &&
           ModifiedSeconds == other.ModifiedSeconds && ModifiedNanoseconds == other.ModifiedNanoseconds;
}

FileChange CompareFile(const FileIdentity& captured, const std::string& path) {
    FileIdentity now;
    if (!Stat(path, now))
        return FileChange::Removed;
    if (captured.SameMetadata(now))
        return FileChange::None;
    // Bytes of another length are other bytes; only equal lengths need reading.
    if (!captured.Hash || now.Size != captured.Size)
        return FileChange::Changed;
    // For example, a touch that moves only the modification time keeps the size, so the file is
    // reread and an equal hash gives SameBytes rather than Changed.
    try {
        return HashFileBytes(path) == *captured.Hash ? FileChange::SameBytes : FileChange::Changed;
    } catch (const Error&) {
        // Gone or turned into something that cannot be read between the two looks.
        return FileChange::Changed;
    }
}

} // namespace qv
