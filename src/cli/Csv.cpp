/*
 * Splits CSV text into records without copying unquoted fields, which are views into the given
 * text. Quoted fields are views into copies kept in unquoted_, whose slots are reused from one
 * record to the next. The constructor skips a byte-order mark and chooses the separator before any
 * record is read. Next then moves pos_ forward and counts lines, and Fail names the line it has
 * reached.
 */
#include "Csv.h"

#include "Error.h"

#include <cstring>

namespace qv::cli {

CsvReader::CsvReader(std::string_view text, std::string source) : text_(text), source_(std::move(source)) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF")
        pos_ = 3;
    // The separator, from the first line: the names of the columns hold neither character.
    bool quoted = false, semicolon = false;
    // The scan ends at the first comma outside quotes, which keeps ','. For "name;amount" the
    // separator becomes ';', and for "name;\"1,5\"" it is also ';' because the quoted comma is
    // ignored.
    for (size_t i = pos_; i < text_.size() && (quoted || (text_[i] != '\n' && text_[i] != '\r')); ++i) {
        if (text_[i] == '"')
            quoted = !quoted;
        else if (!quoted && text_[i] == ',')
            return;
        else if (!quoted && text_[i] == ';')
            semicolon = true;
    }
    if (semicolon)
        separator_ = ';';
}

void CsvReader::Fail(std::string_view what) const {
    throw Error(source_ + " line " + std::to_string(line_) + ": " + std::string(what));
}

bool CsvReader::Next(std::vector<std::string_view>& fields) {
    fields.clear();
    if (pos_ >= text_.size())
        return false;
    recordLine_ = line_;
    // Counts this record's quoted fields so that each one takes the next slot of unquoted_.
    size_t quoted = 0;
    for (;;) {
        if (pos_ < text_.size() && text_[pos_] == '"') {
            // A quoted field: copied without its quotes, doubled quotes made single.
            ++pos_;
            if (quoted == unquoted_.size())
                unquoted_.emplace_back();
            std::string& value = unquoted_[quoted++];
            value.clear();
            for (;;) {
                const size_t q = text_.find('"', pos_);
                if (q == std::string_view::npos)
                    Fail("a quoted field is not closed");
                // Line breaks inside quotes still count, so later errors and the next record's
                // Line() name the right line.
                for (size_t i = pos_; i < q; ++i)
                    if (text_[i] == '\n')
                        ++line_;
                value.append(text_.substr(pos_, q - pos_));
                pos_ = q + 1;
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    value += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            fields.emplace_back(value);
            if (pos_ < text_.size() && text_[pos_] != separator_ && text_[pos_] != '\n' &&
                text_[pos_] != '\r')
                Fail("text after a closing quote");
        } else {
            // An unquoted field runs to the next separator or line end.
            const char* begin = text_.data() + pos_;
            const char* end = text_.data() + text_.size();
            const char* p = begin;
            while (p != end && *p != separator_ && *p != '\n' && *p != '\r') {
                if (*p == '"')
                    Fail("a quote inside an unquoted field");
                ++p;
            }
            fields.emplace_back(begin, static_cast<size_t>(p - begin));
            pos_ = static_cast<size_t>(p - text_.data());
        }
        // Text without a final line break still gives its last record. A final line break leaves
        // pos_ at the end, so the next call returns false.
        if (pos_ >= text_.size())
            return true;
        const char c = text_[pos_];
        if (c == separator_) {
            ++pos_;
            continue;
        }
        // End of the record: CRLF, LF or a lone CR.
        ++pos_;
        // CRLF is a single line end: "a\r\n" and "a\n" both raise line_ by one.
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        ++line_;
        return true;
    }
}

} // namespace qv::cli
