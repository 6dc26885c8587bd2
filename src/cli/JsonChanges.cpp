#include "JsonChanges.h"

#include "Error.h"
#include "FieldCodec.h"
#include "ReturnChanges.h"
#include "ScheduleTable.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace qv::cli {

namespace {

using Given = ReturnChanges::Given;
using Json = nlohmann::json;

constexpr size_t kMaxDepth = 64;

// The names of one object, to find one given twice in time linear in their number. A few are
// compared one by one; beyond that a hash table over the names kept end to end finds them, at a
// cost of a few bytes per name besides the name itself.
class NameSet {
public:
    // False when the name was added before.
    bool Add(std::string_view name) {
        const size_t n = ends_.size();
        if (n < kLinear) {
            for (size_t i = 0; i < n; ++i)
                if (NameAt(i) == name)
                    return false;
        } else {
            if (slots_.empty() || (n + 1) * 4 > slots_.size() * 3)
                Rehash(slots_.empty() ? 64 : slots_.size() * 2);
            size_t s = Hash(name) & (slots_.size() - 1);
            for (; slots_[s] != 0; s = (s + 1) & (slots_.size() - 1))
                if (NameAt(slots_[s] - 1) == name)
                    return false;
            slots_[s] = static_cast<uint32_t>(n + 1);
        }
        arena_.append(name);
        ends_.push_back(arena_.size());
        return true;
    }
    // Empties the set and keeps its memory for the next object at the same depth.
    void Clear() {
        arena_.clear();
        ends_.clear();
        slots_.clear();
    }

private:
    static constexpr size_t kLinear = 8;

    std::string_view NameAt(size_t i) const {
        const size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(arena_).substr(begin, ends_[i] - begin);
    }
    // FNV-1a with a start drawn for the run, so that no file can be made to collide on purpose.
    static size_t Hash(std::string_view name) {
        static const uint64_t seed =
            0xcbf29ce484222325ull ^
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
                0x9e3779b97f4a7c15ull;
        uint64_t h = seed;
        for (unsigned char c : name) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
        h ^= h >> 29;
        return static_cast<size_t>(h);
    }
    void Rehash(size_t size) {
        slots_.assign(size, 0);
        for (size_t i = 0; i < ends_.size(); ++i) {
            size_t s = Hash(NameAt(i)) & (size - 1);
            while (slots_[s] != 0)
                s = (s + 1) & (size - 1);
            slots_[s] = static_cast<uint32_t>(i + 1);
        }
    }

    std::string arena_;
    std::vector<size_t> ends_;
    std::vector<uint32_t> slots_; // 1 + the index of a name; 0 is a free slot
};

// An iterator over the text that tells how far the parser has read, for the positions of the
// errors found between its events.
class ReadingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    ReadingIterator(const char* at, const char** read) : at_(at), read_(read) {}
    reference operator*() const { return *at_; }
    ReadingIterator& operator++() {
        *read_ = ++at_;
        return *this;
    }
    ReadingIterator operator++(int) {
        ReadingIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const ReadingIterator& a, const ReadingIterator& b) { return a.at_ == b.at_; }

private:
    const char* at_;
    const char** read_;
};

// The parts of a CHANGES.json, by where a value stands.
enum class Part {
    Top,    // the document
    Record, // "record": fields
    Tables, // "tables": tables by name
    Table,  // one table: "rows" and "columns"
    Rows,   // a table's rows
    Row,    // one row: "status" and "values"
    Values, // a row's values by column
    Aside,  // what `fti show` prints about the file, read and left aside
};

// A value of a row kept until the row is complete.
struct HeldValue {
    Given::As Kind = Given::As::Null;
    std::string Text;
    bool Bool = false;
};

struct Frame {
    Part part = Part::Top;
    NameSet names;
    std::string key;                // the member whose value comes next
    ScheduleTable* table = nullptr; // Table, Rows, Row and Values: the table
    std::string tableName;
    size_t rows = 0;               // Rows: rows read so far; Row: the row's number
    int32_t status = 0;            // Row
    int column = -1;               // Values: the column of the member whose value comes next
    std::vector<HeldValue> values; // Row
};

class Reader : public nlohmann::json_sax<Json> {
public:
    Reader(std::string_view text, std::string_view source, ReturnChanges& changes)
        : text_(text), source_(source), changes_(changes), read_(text.data()) {
        // Frames are never moved while the parser works on them: the stack never grows beyond this.
        frames_.reserve(kMaxDepth);
    }

    void Run() {
        const char* end = text_.data() + text_.size();
        Json::sax_parse(ReadingIterator(text_.data(), &read_), ReadingIterator(end, &read_), this);
    }

    bool null() override { return Value(Given{}); }
    bool boolean(bool v) override { return Value(Given{Given::As::Bool, {}, v}); }
    bool number_integer(number_integer_t v) override {
        const std::string text = std::to_string(v);
        return Value(Given{Given::As::Number, text, false});
    }
    bool number_unsigned(number_unsigned_t v) override {
        const std::string text = std::to_string(v);
        return Value(Given{Given::As::Number, text, false});
    }
    bool number_float(number_float_t, const string_t& text) override {
        return Value(Given{Given::As::Number, text, false});
    }
    bool string(string_t& v) override { return Value(Given{Given::As::String, v, false}); }
    bool binary(binary_t&) override { return true; } // JSON text has none

    bool key(string_t& name) override {
        Frame& f = Top();
        if (!f.names.Add(name))
            Fail("member " + codec::Quoted(name) + " given twice");
        f.key = name;
        switch (f.part) {
        case Part::Top:
            if (name != "record" && name != "tables" && name != "header" && name != "convertedFrom")
                throw Error(source_ + ": unknown part \"" + name + "\" (record, tables)");
            break;
        case Part::Tables:
            f.table = &changes_.Table(name, source_ + ": tables");
            break;
        case Part::Table:
            if (name != "rows" && name != "columns")
                throw Error(TableWhere(f) + ": unknown part \"" + name + "\" (rows)");
            break;
        case Part::Row:
            if (name != "status" && name != "values")
                throw Error(RowWhere(f) + ": unknown part \"" + name + "\" (values, status)");
            break;
        case Part::Values:
            f.column = f.table->FindColumn(name);
            if (f.column < 0)
                throw Error(RowWhere(Below()) + ": unknown column \"" + name + "\"");
            break;
        default:
            break;
        }
        return true;
    }

    bool start_object(std::size_t) override { return Open(Given::As::Object); }
    bool start_array(std::size_t) override { return Open(Given::As::Array); }

    bool end_object() override {
        Frame& f = Top();
        if (f.part == Part::Row) {
            std::vector<Given> values(f.values.size());
            for (size_t c = 0; c < values.size(); ++c)
                values[c] = Given{f.values[c].Kind, f.values[c].Text, f.values[c].Bool};
            changes_.AddRow(*f.table, f.status, values, RowWhere(f));
        }
        --depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        throw Error(At(position) + Plain(error.what()));
    }

private:
    Frame& Top() { return frames_[depth_ - 1]; }
    Frame& Below() { return frames_[depth_ - 2]; }

    std::string TableWhere(const Frame& f) const { return source_ + ": tables." + f.tableName; }
    std::string RowWhere(const Frame& row) const {
        return TableWhere(row) + " row " + std::to_string(row.rows);
    }

    // "<source>: line L, column C: " for the byte at a count of bytes read.
    std::string At(size_t read) const {
        read = std::min(std::max<size_t>(read, 1), text_.size());
        const std::string_view before = text_.substr(0, read - 1);
        const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
        const size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        return source_ + ": line " + std::to_string(line) + ", column " + std::to_string(read - lineStart) +
               ": ";
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw Error(At(static_cast<size_t>(read_ - text_.data())) + what);
    }

    // The parser's message without its number and position, in the words of this program where
    // it has its own.
    static std::string Plain(std::string what) {
        static const std::pair<const char*, const char*> kWords[] = {
            {"ill-formed UTF-8", "invalid UTF-8"},
            {"surrogate U+", "unpaired surrogate in a \\u escape"},
            {"control character", "control character in a string"},
            {"missing closing quote", "unterminated string"},
            {"expected end of input", "unexpected text after the JSON value"},
            {"number overflow", "a number too large to hold"},
        };
        for (const auto& [part, words] : kWords)
            if (what.find(part) != std::string::npos)
                return words;
        if (const size_t at = what.find(": "); at != std::string::npos)
            what.erase(0, at + 2);
        if (const size_t dash = what.find(" - "); dash != std::string::npos)
            what.erase(0, dash + 3);
        if (const size_t last = what.find("; last read"); last != std::string::npos)
            what.erase(last);
        return what;
    }

    // A value of a member or an array item, by where it stands.
    bool Value(const Given& g) {
        if (depth_ == 0)
            throw Error(source_ + " must be an object, not " + std::string(ReturnChanges::KindName(g.Kind)));
        Frame& f = Top();
        switch (f.part) {
        case Part::Top:
            if (f.key == "record" || f.key == "tables")
                throw Error(source_ + ": " + f.key + " must be an object, not " +
                            std::string(ReturnChanges::KindName(g.Kind)));
            break;
        case Part::Record:
            changes_.SetRecordField(f.key, g, source_);
            break;
        case Part::Tables:
            throw Error(source_ + ": tables." + f.key + " must be an object, not " +
                        std::string(ReturnChanges::KindName(g.Kind)));
        case Part::Table:
            if (f.key == "rows")
                throw Error(TableWhere(f) + ".rows must be an array, not " +
                            std::string(ReturnChanges::KindName(g.Kind)));
            break;
        case Part::Rows:
            throw Error(TableWhere(f) + " row " + std::to_string(f.rows + 1) + " must be an object, not " +
                        std::string(ReturnChanges::KindName(g.Kind)));
        case Part::Row:
            if (f.key == "status")
                f.status = ReturnChanges::RowStatus(g, RowWhere(f) + ", status");
            else
                throw Error(RowWhere(f) + ", values must be an object, not " +
                            std::string(ReturnChanges::KindName(g.Kind)));
            break;
        case Part::Values: {
            HeldValue& held = Below().values[static_cast<size_t>(f.column)];
            held.Kind = g.Kind;
            held.Text.assign(g.Text);
            held.Bool = g.Bool;
            break;
        }
        case Part::Aside:
            break;
        }
        return true;
    }

    // An object or an array begins: the part it is, or the error of a place that takes none.
    bool Open(Given::As kind) {
        if (depth_ >= kMaxDepth)
            Fail("nesting too deep");
        Part part = Part::Aside;
        Frame* parent = depth_ > 0 ? &Top() : nullptr;
        const bool object = kind == Given::As::Object;
        if (parent == nullptr) {
            if (!object)
                throw Error(source_ + " must be an object, not an array");
            part = Part::Top;
        } else {
            switch (parent->part) {
            case Part::Top:
                if (parent->key == "record" || parent->key == "tables") {
                    if (!object)
                        Value(Given{kind, {}, false});
                    part = parent->key == "record" ? Part::Record : Part::Tables;
                }
                break;
            case Part::Record:
                changes_.SetRecordField(parent->key, Given{kind, {}, false}, source_);
                break;
            case Part::Tables:
                if (!object)
                    Value(Given{kind, {}, false});
                part = Part::Table;
                break;
            case Part::Table:
                if (parent->key == "rows") {
                    if (object)
                        Value(Given{kind, {}, false});
                    part = Part::Rows;
                }
                break;
            case Part::Rows:
                if (!object)
                    Value(Given{kind, {}, false});
                part = Part::Row;
                ++parent->rows;
                break;
            case Part::Row:
                if (parent->key == "status" || !object)
                    Value(Given{kind, {}, false});
                part = Part::Values;
                break;
            case Part::Values:
                Value(Given{kind, {}, false});
                break;
            case Part::Aside:
                break;
            }
        }
        if (depth_ == frames_.size())
            frames_.emplace_back();
        Frame& f = frames_[depth_++];
        f.part = part;
        f.names.Clear();
        f.key.clear();
        f.column = -1;
        if (parent != nullptr && part != Part::Aside) {
            f.table = parent->table;
            f.tableName = parent->part == Part::Tables ? parent->key : parent->tableName;
            f.rows = parent->part == Part::Rows ? parent->rows : 0;
        }
        if (part == Part::Row) {
            f.status = 0;
            f.values.assign(f.table->Columns().size(), HeldValue{});
        }
        return true;
    }

    std::string_view text_;
    std::string source_;
    ReturnChanges& changes_;
    const char* read_; // how far the parser has read
    std::vector<Frame> frames_;
    size_t depth_ = 0;
};

} // namespace

void ReadJsonChanges(std::string_view text, std::string_view source, ReturnChanges& changes) {
    Reader(text, source, changes).Run();
}

} // namespace qv::cli
