/*
 * Keeps one table as flat row-major cells plus one text pool, shared between copies of the table
 * and copied by Own before the first change. Cursor moves and Append post any pending row first.
 * Append or Edit fills pending_, the Set calls convert values into it by column type, Post turns
 * it into cells and stores it, and Cancel drops it. The As readers read pending_ while editing and
 * the stored cells otherwise. Post and Delete report to the journal, while the RowAt family
 * replays those reports for Revert and Reapply without reporting. Bulk loading appends cells
 * directly, and listeners hear each change unless controls are disabled.
 */
#include "ScheduleTable.h"

#include "Decimal.h"
#include "Error.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv {

namespace {

// Folds only ASCII A–Z, so "Amount" matches "AMOUNT" while other bytes must be equal; texts of
// different length fail at once.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string FloatText(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

[[noreturn]] void NotAFloat(std::string_view text) {
    throw Error("'" + std::string(text) + "' is not a valid floating point value");
}

// Text written into a number column: plain program text, as Money::Parse reads it.
double ParseFloat(std::string_view text) {
    // Only plain spaces and one leading '+' are stripped before Decimal::Parse sees the text: "
    // +12.5 " becomes "12.5". The error message still quotes the text as given.
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    const std::optional<Decimal> d = Decimal::Parse(digits);
    if (!d)
        NotAFloat(text);
    return d->ToDouble();
}

// The text goes to Money::Parse unchanged; a failure raises the same message as ParseFloat.
Money ParseMoney(std::string_view text) {
    std::optional<Money> m = Money::Parse(text);
    if (!m)
        NotAFloat(text);
    return *m;
}

// A double that Money::FromDouble cannot turn into Money is an error here, so callers never get a
// partial value.
Money MoneyOfDouble(double v) {
    std::optional<Money> m = Money::FromDouble(v);
    if (!m)
        throw Error("Invalid floating point operation");
    return *m;
}

} // namespace

// The fallback after the switch answers a value outside the four enumerators.
std::string_view ColumnTypeName(ColumnType type) {
    switch (type) {
    case ColumnType::String:
        return "String";
    case ColumnType::Float:
        return "Float";
    case ColumnType::Currency:
        return "Currency";
    case ColumnType::Date:
        return "Date";
    }
    return "String";
}

// The lookup compares names exactly, so "float" gives nullopt.
std::optional<ColumnType> ColumnTypeFromName(std::string_view name) {
    for (ColumnType t : {ColumnType::String, ColumnType::Float, ColumnType::Currency, ColumnType::Date})
        if (ColumnTypeName(t) == name)
            return t;
    return std::nullopt;
}

// A use count above one means another copy of the table shares these rows, so they are copied
// before any write. Every change must reach the rows through Own, or the other copy would see it.
ScheduleTable::Rows& ScheduleTable::Own() {
    if (rows_.use_count() > 1)
        rows_ = std::make_shared<Rows>(*rows_);
    return *rows_;
}

ScheduleTable::ScheduleTable(std::string name, std::vector<ColumnDef> columns)
    : name_(std::move(name)), columns_(std::move(columns)) {}

void ScheduleTable::SetColumns(std::vector<ColumnDef> columns) {
    Empty();
    columns_ = std::move(columns);
}

// A linear scan where the first match wins if two names differ only in case.
int ScheduleTable::FindColumn(std::string_view name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (EqualsIgnoreCase(columns_[i].Name, name))
            return static_cast<int>(i);
    return -1;
}

int ScheduleTable::ColumnIndex(std::string_view name) const {
    int i = FindColumn(name);
    if (i < 0)
        throw Error("Field '" + std::string(name) + "' not found");
    return i;
}

// Negative indices are rejected before the int is cast to size_t.
void ScheduleTable::CheckColumn(int column) const {
    if (column < 0 || static_cast<size_t>(column) >= columns_.size())
        throw Error("Field index out of range");
}

void ScheduleTable::First() {
    if (state_ != State::Browse)
        Post();
    current_ = 0;
    eof_ = IsEmpty();
    Notify();
}

// With 3 rows and the cursor on row 2, Next only sets eof_ and stays on row 2. On an empty table
// the test 1 < 0 fails, so eof_ is set.
void ScheduleTable::Next() {
    if (state_ != State::Browse)
        Post();
    if (current_ + 1 < RecordCount())
        ++current_;
    else
        eof_ = true;
    Notify();
}

// eof_ is cleared because a valid row is now current.
void ScheduleTable::MoveTo(size_t row) {
    if (state_ != State::Browse)
        Post();
    if (row >= RecordCount())
        throw Error("Record index out of range");
    current_ = row;
    eof_ = false;
    Notify();
}

void ScheduleTable::Append() {
    if (state_ != State::Browse)
        Post();
    // One null value per column. current_ stays where it was until Post puts the row at the end.
    pending_.assign(columns_.size(), PendingValue{});
    state_ = State::Insert;
    Notify();
}

void ScheduleTable::Edit() {
    // While a pending row exists, a second Edit returns here so that pending values already set
    // are not overwritten by the stored ones.
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (IsEmpty())
        throw Error("Cannot perform this operation on an empty dataset");
    pending_.clear();
    for (size_t c = 0; c < columns_.size(); ++c)
        pending_.push_back(ValueOfCell(current_, c));
    state_ = State::Edit;
}

// The cut counts bytes of the view. The pool offset is read before the append, so it points at
// this text.
ScheduleTable::Cell ScheduleTable::MakeText(size_t column, std::string_view text) {
    int32_t size = columns_[column].Size;
    if (size > 0 && text.size() > static_cast<size_t>(size))
        text = text.substr(0, static_cast<size_t>(size));
    Cell cell;
    cell.Null = false;
    // Replaced texts stay in the pool; it empties only when Delete removes the last row or Empty
    // replaces the rows.
    cell.Text = Own().Pool.size();
    cell.Length = static_cast<uint32_t>(text.size());
    Own().Pool.append(text);
    return cell;
}

// The old row is captured before it is overwritten, and only when a journal listens and an
// existing row is changed.
void ScheduleTable::Post() {
    if (state_ == State::Browse)
        return;
    const size_t n = columns_.size();
    const bool inserting = state_ == State::Insert;
    Row before;
    if (journal_ != nullptr && !inserting)
        before = RowAt(current_);
    std::vector<Cell> row = CellsOf(Row{0, pending_});
    // An insert appends n cells and status 0, and an edit overwrites n cells and sets status 1.
    // With 4 columns and current_ 2, cells 8 to 11 are rewritten.
    if (inserting) {
        Rows& rows = Own();
        rows.Cells.insert(rows.Cells.end(), row.begin(), row.end());
        rows.Statuses.push_back(0);
        current_ = RecordCount() - 1;
    } else {
        Rows& rows = Own();
        std::copy(row.begin(), row.end(), rows.Cells.begin() + static_cast<std::ptrdiff_t>(current_ * n));
        rows.Statuses[current_] = 1;
    }
    eof_ = false;
    state_ = State::Browse;
    pending_.clear();
    if (journal_ != nullptr)
        Tell(inserting ? RowChange::Kind::Inserted : RowChange::Kind::Changed, current_, std::move(before),
             RowAt(current_));
    Notify();
}

// The value count must match the column count. String values enter the pool now, and null values
// keep a default Cell that is null with 0.
std::vector<ScheduleTable::Cell> ScheduleTable::CellsOf(const Row& values) {
    const size_t n = columns_.size();
    if (values.Values.size() != n)
        throw Error("Invalid property value");
    std::vector<Cell> row(n);
    for (size_t c = 0; c < n; ++c) {
        const Value& v = values.Values[c];
        if (v.Null)
            continue;
        switch (columns_[c].Type) {
        case ColumnType::String:
            row[c] = MakeText(c, v.Text);
            break;
        case ColumnType::Currency:
            row[c].Null = false;
            row[c].Int = v.Int;
            break;
        case ColumnType::Float:
        case ColumnType::Date:
            row[c].Null = false;
            row[c].Float = v.Float;
            break;
        }
    }
    return row;
}

void ScheduleTable::Tell(RowChange::Kind what, size_t index, Row before, Row after) {
    journal_->RowChanged(*this, RowChange{what, index, std::move(before), std::move(after)});
}

// The cursor does not move. An appended row that was never posted simply disappears.
void ScheduleTable::Cancel() {
    state_ = State::Browse;
    pending_.clear();
    Notify();
}

void ScheduleTable::Delete() {
    // While appending, Delete drops only the unposted row and leaves the stored rows alone.
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (IsEmpty())
        throw Error("Cannot perform this operation on an empty dataset");
    // The journal is told before the erase, because RowAt must still read the row.
    if (journal_ != nullptr)
        Tell(RowChange::Kind::Deleted, current_, RowAt(current_), Row{});
    const size_t n = columns_.size();
    Rows& rows = Own();
    auto first = rows.Cells.begin() + static_cast<std::ptrdiff_t>(current_ * n);
    rows.Cells.erase(first, first + static_cast<std::ptrdiff_t>(n));
    rows.Statuses.erase(rows.Statuses.begin() + static_cast<std::ptrdiff_t>(current_));
    // The cursor keeps its index, which now holds the next row, or steps back when the last row
    // went. With 3 rows, deleting row 2 leaves the cursor on 1. Deleting the only row leaves it on
    // 0 with eof_ set.
    if (current_ >= RecordCount() && current_ > 0)
        --current_;
    eof_ = IsEmpty();
    if (IsEmpty())
        rows.Pool.clear();
    Notify();
}

void ScheduleTable::Empty() {
    // A fresh Rows object, not a cleared one, so a copy that shares the old rows keeps them.
    rows_ = std::make_shared<Rows>();
    pending_.clear();
    state_ = State::Browse;
    current_ = 0;
    eof_ = true;
    Notify();
}

// For a String cell only Text is filled, from the pool; for other types the unused fields keep
// their defaults.
ScheduleTable::PendingValue ScheduleTable::ValueOfCell(size_t row, size_t column) const {
    PendingValue v;
    const Cell& cell = CellAt(row, column);
    if (cell.Null)
        return v;
    v.Null = false;
    switch (columns_[column].Type) {
    case ColumnType::String:
        v.Text = std::string(TextAt(row, column));
        break;
    case ColumnType::Currency:
        v.Int = cell.Int;
        break;
    case ColumnType::Float:
    case ColumnType::Date:
        v.Float = cell.Float;
        break;
    }
    return v;
}

// The column is checked even in Browse. nullptr tells the caller to read the stored row.
const ScheduleTable::PendingValue* ScheduleTable::PendingOrNull(int column) const {
    CheckColumn(column);
    if (state_ != State::Browse)
        return &pending_[static_cast<size_t>(column)];
    return nullptr;
}

bool ScheduleTable::IsNull(int column) const {
    if (const PendingValue* p = PendingOrNull(column))
        return p->Null;
    // In Browse an empty table reads as null, so no cell of row 0 is touched.
    return IsEmpty() || NullAt(current_, static_cast<size_t>(column));
}

std::string ScheduleTable::AsText(int column) const {
    if (IsNull(column))
        return std::string();
    PendingValue v =
        state_ != State::Browse ? *PendingOrNull(column) : ValueOfCell(current_, static_cast<size_t>(column));
    // Float and Date both print as a plain number, so a Date shows its stored double.
    switch (columns_[static_cast<size_t>(column)].Type) {
    case ColumnType::String:
        return v.Text;
    case ColumnType::Currency:
        return Money::FromUnits(v.Int).ToShortString();
    case ColumnType::Float:
    case ColumnType::Date:
        return FloatText(v.Float);
    }
    return std::string();
}

Money ScheduleTable::AsMoney(int column) const {
    if (IsNull(column))
        return Money();
    PendingValue v =
        state_ != State::Browse ? *PendingOrNull(column) : ValueOfCell(current_, static_cast<size_t>(column));
    switch (columns_[static_cast<size_t>(column)].Type) {
    case ColumnType::String:
        // A non-null String cell can hold empty text, which reads as zero Money rather than
        // raising.
        return v.Text.empty() ? Money() : ParseMoney(v.Text);
    case ColumnType::Currency:
        return Money::FromUnits(v.Int);
    case ColumnType::Float:
    case ColumnType::Date:
        // Money::FromDouble may refuse the double, and MoneyOfDouble then raises.
        return MoneyOfDouble(v.Float);
    }
    return Money();
}

double ScheduleTable::AsFloat(int column) const {
    if (IsNull(column))
        return 0.0;
    PendingValue v =
        state_ != State::Browse ? *PendingOrNull(column) : ValueOfCell(current_, static_cast<size_t>(column));
    switch (columns_[static_cast<size_t>(column)].Type) {
    case ColumnType::String:
        return v.Text.empty() ? 0.0 : ParseFloat(v.Text);
    case ColumnType::Currency:
        // Currency units go through Money, so the double comes from the unit count, not from a
        // stored double.
        return Money::FromUnits(v.Int).ToDouble();
    case ColumnType::Float:
    case ColumnType::Date:
        return v.Float;
    }
    return 0.0;
}

int32_t ScheduleTable::RowStatus() const {
    // A row being appended reads 0, the status Post will give it.
    if (state_ == State::Insert || IsEmpty())
        return 0;
    return rows_->Statuses[current_];
}

void ScheduleTable::RequireEditing() const {
    if (state_ == State::Browse)
        throw Error("Dataset not in edit or insert mode");
}

void ScheduleTable::SetText(int column, std::string_view text) {
    RequireEditing();
    CheckColumn(column);
    PendingValue& v = pending_[static_cast<size_t>(column)];
    const ColumnDef& def = columns_[static_cast<size_t>(column)];
    // In a String column even empty text is a non-null value.
    if (def.Type == ColumnType::String) {
        v.Null = false;
        v.Text = std::string(def.Size > 0 ? text.substr(0, static_cast<size_t>(def.Size)) : text);
        return;
    }
    // In a number column, text that is empty or all spaces stores null.
    bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    if (blank) {
        v = PendingValue{};
        return;
    }
    // Parsing comes before any assignment, so bad text raises and leaves the pending value as it
    // was. "12.50" into a Currency column stores Money::Parse's units.
    if (def.Type == ColumnType::Currency) {
        v.Int = ParseMoney(text).Units();
    } else {
        v.Float = ParseFloat(text);
    }
    v.Null = false;
}

void ScheduleTable::SetMoney(int column, Money value) {
    RequireEditing();
    CheckColumn(column);
    PendingValue& v = pending_[static_cast<size_t>(column)];
    switch (columns_[static_cast<size_t>(column)].Type) {
    case ColumnType::String:
        // Going through SetText applies the column's size cut to the money text too.
        SetText(column, value.ToShortString());
        return;
    case ColumnType::Currency:
        v.Int = value.Units();
        break;
    case ColumnType::Float:
    case ColumnType::Date:
        v.Float = value.ToDouble();
        break;
    }
    v.Null = false;
}

void ScheduleTable::SetFloat(int column, double value) {
    RequireEditing();
    CheckColumn(column);
    PendingValue& v = pending_[static_cast<size_t>(column)];
    switch (columns_[static_cast<size_t>(column)].Type) {
    case ColumnType::String:
        SetText(column, FloatText(value));
        return;
    case ColumnType::Currency:
        // A double that Money::FromDouble refuses raises here and leaves the pending value
        // unchanged.
        v.Int = MoneyOfDouble(value).Units();
        break;
    case ColumnType::Float:
    case ColumnType::Date:
        v.Float = value;
        break;
    }
    v.Null = false;
}

void ScheduleTable::SetNull(int column) {
    RequireEditing();
    CheckColumn(column);
    pending_[static_cast<size_t>(column)] = PendingValue{};
}

std::string_view ScheduleTable::TextAt(size_t row, size_t column) const {
    const Cell& cell = CellAt(row, column);
    if (cell.Null)
        return std::string_view();
    // The view points into the pool. A later text added to this table may move the pool, so copy
    // the view before changing the table.
    return std::string_view(rows_->Pool.data() + cell.Text, cell.Length);
}

void ScheduleTable::BeginRow(int32_t status) {
    // The status is pushed first, so RecordCount already counts the open row. rowOpen_ lets
    // AbortRow take it back.
    Own().Statuses.push_back(status);
    loadColumn_ = 0;
    rowOpen_ = true;
}

void ScheduleTable::PutNull() {
    Own().Cells.emplace_back();
    ++loadColumn_;
}

void ScheduleTable::PutText(std::string_view text) {
    // loadColumn_ picks the column whose size cuts this text. The Puts must come in column order,
    // and their count is not checked.
    const Cell cell = MakeText(loadColumn_++, text);
    Own().Cells.push_back(cell);
}

void ScheduleTable::PutMoney(Money value) {
    Cell cell;
    cell.Null = false;
    cell.Int = value.Units();
    Own().Cells.push_back(cell);
    ++loadColumn_;
}

void ScheduleTable::PutFloat(double value) {
    Cell cell;
    cell.Null = false;
    cell.Float = value;
    Own().Cells.push_back(cell);
    ++loadColumn_;
}

// The cursor goes to the last loaded row. Loading neither notifies listeners nor tells the
// journal.
void ScheduleTable::EndRow() {
    rowOpen_ = false;
    current_ = RecordCount() - 1;
    eof_ = false;
}

void ScheduleTable::AbortRow() {
    if (rowOpen_) {
        // Trimming cells to rows × columns drops the cells of the partial row. With 5 columns, 10
        // full rows and 3 Puts of an eleventh, 50 cells remain. Texts already pooled stay.
        Rows& rows = Own();
        rows.Statuses.pop_back();
        rows.Cells.resize(rows.Statuses.size() * columns_.size());
        rowOpen_ = false;
    }
    loadColumn_ = 0;
}

void ScheduleTable::EnableControls() {
    // An extra call while not disabled does nothing, and listeners are told once, when the count
    // reaches zero.
    if (disabled_ > 0 && --disabled_ == 0)
        Notify();
}

// Ids start at 1 and are never reused, so removing one listener cannot hit a later one.
int ScheduleTable::AddListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

// An unknown id removes nothing.
void ScheduleTable::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Listeners run in the order they were added.
void ScheduleTable::Notify() {
    if (disabled_ > 0)
        return;
    for (auto& entry : listeners_)
        entry.second();
}

ScheduleTable::Row ScheduleTable::RowAt(size_t row) const {
    if (row >= RecordCount())
        throw Error("Record index out of range");
    Row r;
    r.Status = rows_->Statuses[row];
    r.Values.reserve(columns_.size());
    for (size_t c = 0; c < columns_.size(); ++c)
        r.Values.push_back(ValueOfCell(row, c));
    return r;
}

// row may equal RecordCount, which appends. Cancel drops a pending row so it can never be posted
// against shifted rows.
void ScheduleTable::InsertRowAt(size_t row, const Row& values) {
    if (row > RecordCount())
        throw Error("Record index out of range");
    Cancel();
    const std::vector<Cell> cells = CellsOf(values);
    Rows& rows = Own();
    rows.Cells.insert(rows.Cells.begin() + static_cast<std::ptrdiff_t>(row * columns_.size()), cells.begin(),
                      cells.end());
    rows.Statuses.insert(rows.Statuses.begin() + static_cast<std::ptrdiff_t>(row), values.Status);
    current_ = row;
    eof_ = false;
    Notify();
}

void ScheduleTable::ReplaceRowAt(size_t row, const Row& values) {
    if (row >= RecordCount())
        throw Error("Record index out of range");
    Cancel();
    const std::vector<Cell> cells = CellsOf(values);
    Rows& rows = Own();
    std::copy(cells.begin(), cells.end(),
              rows.Cells.begin() + static_cast<std::ptrdiff_t>(row * columns_.size()));
    rows.Statuses[row] = values.Status;
    current_ = row;
    eof_ = false;
    Notify();
}

// The journal is unhooked so that Delete does not report this removal, then restored.
void ScheduleTable::RemoveRowAt(size_t row) {
    if (row >= RecordCount())
        throw Error("Record index out of range");
    Cancel();
    Journal* journal = journal_;
    journal_ = nullptr;
    // Delete removes the current row, so the cursor is put on the target first.
    current_ = row;
    Delete();
    journal_ = journal;
}

// Each change's Index is the row's position when it was made, so changes must be reverted newest
// first to land on the right rows.
void ScheduleTable::Revert(const RowChange& change) {
    switch (change.What) {
    case RowChange::Kind::Inserted:
        RemoveRowAt(change.Index);
        break;
    case RowChange::Kind::Changed:
        ReplaceRowAt(change.Index, change.Before);
        break;
    case RowChange::Kind::Deleted:
        InsertRowAt(change.Index, change.Before);
        break;
    }
}

// Reapplying goes the other way: oldest change first, each against the table as it stood before
// that change.
void ScheduleTable::Reapply(const RowChange& change) {
    switch (change.What) {
    case RowChange::Kind::Inserted:
        InsertRowAt(change.Index, change.After);
        break;
    case RowChange::Kind::Changed:
        ReplaceRowAt(change.Index, change.After);
        break;
    case RowChange::Kind::Deleted:
        RemoveRowAt(change.Index);
        break;
    }
}

} // namespace qv
