#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

// What a file was when a program read or wrote it, to tell later whether another program has
// changed it since: the file's identity (device and inode), its size and its modification time to
// the nanosecond, and a hash of its bytes, which decides when the others disagree (a program that
// wrote the same bytes again, a copy that kept them, a touch).
struct FileIdentity {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    uint64_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;
    // The hash of the bytes, when it was taken.
    std::optional<uint64_t> Hash;

    enum class Bytes {
        Hashed, // read the file and keep the hash of its bytes
        Skip    // metadata only: a later disagreement is a change
    };

    // The file at the path now; nullopt when nothing is there. A file that cannot be read (for its
    // hash) is an error "Cannot open file "<path>". <reason>".
    static std::optional<FileIdentity> Capture(const std::string& path, Bytes bytes = Bytes::Hashed);

    // Whether two captures agree on identity, size and modification time.
    bool SameMetadata(const FileIdentity& other) const;
};

enum class FileChange {
    None,      // the same file: identity, size and modification time agree
    SameBytes, // identity or time differ, but the bytes are the ones captured
    Changed,   // different bytes (or different metadata and no hash to compare)
    Removed    // nothing at the path any more
};

// Whether the file at `path` is still the one captured. The file's bytes are read and hashed only
// when its metadata disagree with the capture's and the capture has a hash.
FileChange CompareFile(const FileIdentity& captured, const std::string& path);

// The hash Capture takes of a file's bytes; equal bytes, equal hash, within one run of the program.
// A file that cannot be read is an error "Cannot open file "<path>". <reason>".
uint64_t HashFileBytes(const std::string& path);

} // namespace qv
