/*
 * Builds the user-facing message texts declared in Error.h, passing every file name, and the user,
 * host and time of a lock holder, through FileName before it goes into the text. Most messages are
 * plain concatenations around the private TheFile helper. CannotCreate and CannotOpen instead fill
 * the shared patterns through Format, which replaces the %s placeholders with its arguments one by
 * one. The functions keep no state between calls.
 */
#include "Error.h"

#include "Codepage1252.h"

#include <cstring>

namespace qv::msg {

// Checks each byte for an ASCII control first and otherwise decodes one UTF-8 character at a time,
// so a valid multibyte character is copied whole. Example: "a\tb" becomes "a\\tb", a lone byte
// 0xFF becomes "\xFF", and U+0085, which is two bytes, becomes "\xC2\x85".
std::string FileName(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    auto escape = [&](unsigned char byte) {
        switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    };
    for (size_t i = 0; i < path.size();) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
            ++i;
            continue;
        }
        const size_t start = i;
        const std::optional<char32_t> c = DecodeUtf8(path, i);
        // When decoding fails, only the leading byte is escaped and the scan steps one byte past
        // it.
        if (!c) {
            escape(byte);
            ++i;
        } else if (*c >= 0x80 && *c <= 0x9F) {
            // A C1 control character: its bytes, as they stand in the name.
            for (size_t k = start; k < i; ++k)
                escape(static_cast<unsigned char>(path[k]));
        } else {
            out.append(path.substr(start, i - start));
        }
    }
    return out;
}

namespace {

// "The File <name><rest>", the form of the program's messages about one file.
std::string TheFile(std::string_view fileName, std::string_view rest) {
    std::string text = "The File ";
    text += FileName(fileName);
    text += rest;
    return text;
}

} // namespace

std::string CannotCreate(std::string_view path, std::string_view reason) {
    // The first %s takes the escaped path and the second takes the reason, which is not escaped.
    return Format(CannotCreateFile, {FileName(path), reason});
}

std::string CannotOpen(std::string_view path, std::string_view reason) {
    return Format(CannotOpenFile, {FileName(path), reason});
}

std::string InFile(std::string_view path, std::string_view message) {
    std::string text = "\"";
    text += FileName(path);
    text += "\": ";
    text += message;
    return text;
}

std::string FileDoesNotExist(std::string_view fileName) {
    return TheFile(fileName, " does not exist!");
}

std::string FileAlreadyExists(std::string_view fileName) {
    return TheFile(fileName, " already exists!");
}

std::string StreamWriteFailed(std::string_view fileName, int error) {
    std::string text(StreamWriteError);
    text += ": \"";
    text += FileName(fileName);
    text += "\": ";
    // An error number of zero means no system cause was given, so a fixed phrase replaces the
    // strerror text.
    text += error != 0 ? std::strerror(error) : "the bytes could not be written";
    return text;
}

std::string FileIsReadOnly(std::string_view fileName) {
    return TheFile(fileName, " is read-only");
}

std::string FileInUse(std::string_view fileName, std::string_view user, std::string_view host, long pid,
                      std::string_view since) {
    std::string text = TheFile(fileName, " is in use");
    // With no user, no host and no positive pid, the generic phrase ends the message and any since
    // text is dropped. Otherwise each part that is present is appended. Example: user "u1", no
    // host, pid 412 and since "noon" give "The File f is in use by u1 (process 412) since noon".
    if (user.empty() && host.empty() && pid <= 0)
        return text + " by another program";
    if (!user.empty()) {
        text += " by ";
        text += FileName(user);
    }
    if (!host.empty()) {
        text += " on ";
        text += FileName(host);
    }
    if (pid > 0)
        text += " (process " + std::to_string(pid) + ")";
    if (!since.empty()) {
        text += " since ";
        text += FileName(since);
    }
    return text;
}

std::string FileCannotBeLocked(std::string_view fileName, std::string_view reason) {
    return TheFile(fileName, " cannot be locked: ") + std::string(reason);
}

std::string FileChangedMeanwhile(std::string_view fileName) {
    return TheFile(fileName, " was changed by another program; nothing was written");
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A % counts only when an s follows it and an argument is left. Extra placeholders stay
        // literal and extra arguments are ignored: "a %s b %s" with {"x"} gives "a x b %s".
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace qv::msg
