#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

// The one exception type of the program. Its what() is the exact text the user sees, in UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// An error about one file: what() is the whole message; the file and the system's reason are kept
// apart too, for a caller that words its own message (a print run names the PDF it could not write).
class FileError : public Error {
public:
    FileError(const std::string& message, std::string path, std::string reason)
        : Error(message), path_(std::move(path)), reason_(std::move(reason)) {}
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// Message texts shared by several modules, exactly as the user sees them.
namespace msg {
inline constexpr std::string_view CouldNotReadFile = "Could not read file";
inline constexpr std::string_view UnrecognizedFileType = "Could not read file - Unrecogonized File Type";
inline constexpr std::string_view StreamReadError = "Stream read error";
inline constexpr std::string_view StreamWriteError = "Stream write error";
inline constexpr std::string_view InvalidStreamFormat = "Invalid stream format";
inline constexpr std::string_view InvalidPropertyValue = "Invalid property value";
inline constexpr std::string_view UnknownFieldType = "Unknown field type (%s)";
inline constexpr std::string_view NoFieldCount = "Couldnt determine field count for load.";
inline constexpr std::string_view CannotCreateFile = "Cannot create file \"%s\". %s";
inline constexpr std::string_view CannotOpenFile = "Cannot open file \"%s\". %s";

// A file's name as every message shows it: a line end, a tab or another control character, and a
// byte that is not part of UTF-8, are written as \n, \r, \t or \xHH, so that a name cannot break
// a message into lines or show as something it is not. Every message below that names a file
// shows it so.
std::string FileName(std::string_view path);
// "Cannot create file "<file>". <reason>" and "Cannot open file "<file>". <reason>".
std::string CannotCreate(std::string_view path, std::string_view reason);
std::string CannotOpen(std::string_view path, std::string_view reason);
// A message of a file being read, with the file in front: ""<file>": Could not read file".
std::string InFile(std::string_view path, std::string_view message);

// Runs `read`, a reading of the file at `path`. An error about what the file holds ("Could not read
// file", "Stream read error", a table stream's message) becomes a FileError with the file in front
// of its message (InFile); one that names its file already passes as it is.
template <class Read>
decltype(auto) NamingTheFile(const std::string& path, Read&& read) {
    try {
        return read();
    } catch (const FileError&) {
        throw;
    } catch (const Error& e) {
        throw FileError(InFile(path, e.what()), path, e.what());
    }
}

// "The File " + name + " does not exist!"
std::string FileDoesNotExist(std::string_view fileName);
// "The File " + name + " already exists!": a command that never replaces a file found one.
std::string FileAlreadyExists(std::string_view fileName);
// "Stream write error: "<file>": <cause>".
std::string StreamWriteFailed(std::string_view fileName, int error);
// "The File <file> is read-only": a save never replaces a file that has no write permission.
std::string FileIsReadOnly(std::string_view fileName);
// "The File <file> is in use by <user> on <host> (process <pid>) since <time>": another program
// holds the return's lock. Parts the holder has not written yet are left out.
std::string FileInUse(std::string_view fileName, std::string_view user, std::string_view host, long pid,
                      std::string_view since);
// "The File <file> cannot be locked: <reason>": no lock file can be made beside it.
std::string FileCannotBeLocked(std::string_view fileName, std::string_view reason);
// "The File <file> was changed by another program; nothing was written": a file replaced outside
// the lock while a command read and changed it.
std::string FileChangedMeanwhile(std::string_view fileName);
// Replaces the %s placeholders of a message pattern in order.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
} // namespace msg

} // namespace qv
