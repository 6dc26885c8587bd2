/*
 * Compares two returns field by field and table by table, and formats the differences for display.
 * CompareReturns walks the fields of FieldCaptions. Each pair of differing values becomes a
 * FieldChange with its difference, its percentage and a flag set when the percentage passes the
 * threshold. It then walks TableCaptions and reports a changed row count and every Currency column
 * whose total changed. RecordValue holds one value with its kind and is built by ValueOf,
 * AmountValue and WholeValue; the Shown functions turn values and changes into text.
 */
#include "CompareReturns.h"

#include "Codepage1252.h"
#include "FieldCaptions.h"
#include "Int128.h"
#include "ReturnRecord.h"
#include "ScheduleTable.h"
#include "ShownValues.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <cmath>

namespace qv {

namespace {

// The kind of a decides for both values, since both come from the same field; reserved fields
// always compare equal, so they are never reported.
bool SameValue(const RecordValue& a, const RecordValue& b) {
    switch (a.Kind) {
    case FieldKind::Text:
    case FieldKind::YesNo:
        return a.Text == b.Text;
    case FieldKind::Money:
        return a.Amount == b.Amount;
    case FieldKind::Double:
    case FieldKind::Date:
        // Two NaNs (a field never written by a program that read it) are the same value.
        return a.Number == b.Number || (std::isnan(a.Number) && std::isnan(b.Number));
    case FieldKind::Int32:
    case FieldKind::Boolean:
        return a.Whole == b.Whole;
    case FieldKind::Reserved:
        break;
    }
    return true;
}

RecordValue NumberValue(double number) {
    RecordValue v;
    v.Kind = FieldKind::Double;
    v.Number = number;
    return v;
}

// The value as a number for the percentage; the amounts in dollars.
double AsNumber(const RecordValue& v) {
    switch (v.Kind) {
    case FieldKind::Money:
        return static_cast<double>(v.Amount.Units()) / static_cast<double>(Money::kScale);
    case FieldKind::Double:
    case FieldKind::Date:
        return v.Number;
    default:
        return static_cast<double>(v.Whole);
    }
}

FieldChange Compared(FieldId id, RecordValue before, RecordValue after, double threshold) {
    FieldChange c{id, std::move(before), std::move(after), std::nullopt, std::nullopt, false};
    const FieldKind kind = c.Before.Kind;
    switch (kind) {
    case FieldKind::Money: {
        // The difference is taken in 128 bits so two large amounts cannot overflow. If it does not
        // fit in 64-bit units, Change is left empty, but the percentage is still worked out.
        const i128 diff = i128(c.After.Amount.Units()) - i128(c.Before.Amount.Units());
        if (diff >= INT64_MIN && diff <= INT64_MAX)
            c.Change = AmountValue(Money::FromUnits(static_cast<int64_t>(diff)));
        break;
    }
    case FieldKind::Int32:
        c.Change = WholeValue(c.After.Whole - c.Before.Whole);
        break;
    case FieldKind::Double:
        c.Change = NumberValue(c.After.Number - c.Before.Number);
        break;
    case FieldKind::Date:
        // Days between two dates; a date that was or becomes empty has no distance to the other.
        if (c.Before.Number != 0 && c.After.Number != 0)
            c.Change = NumberValue(c.After.Number - c.Before.Number);
        // Dates return here, so they never get a percentage or a flag.
        return c;
    default:
        // Text, YesNo and Boolean fields get no change, percentage or flag.
        return c;
    }
    const double was = AsNumber(c.Before), now = AsNumber(c.After);
    if (was != 0) {
        // Dividing by the size of the old value makes the sign follow the direction: -200 to -150
        // gives +25, and 200 to 150 gives -25. A threshold of 20 flags both.
        const double percent = (now - was) / std::fabs(was) * 100.0;
        // An infinite or NaN percentage is not recorded; an infinite one is still flagged against
        // any finite threshold, and a NaN never is.
        if (std::isfinite(percent))
            c.Percent = percent;
        c.Flagged = std::fabs(percent) > threshold;
    } else {
        // From zero there is no percentage, and any nonzero new value is flagged.
        c.Flagged = now != 0;
    }
    return c;
}

// The number of rows and the total of every amount column of one table in both returns.
void CompareTable(const ScheduleTable& before, const ScheduleTable& after, std::vector<TableChange>& out) {
    // A changed row count is an entry with an empty column name, which TableChangeTitle shows as
    // "rows".
    if (before.RecordCount() != after.RecordCount())
        out.push_back({after.Name(),
                       {},
                       WholeValue(static_cast<int64_t>(before.RecordCount())),
                       WholeValue(static_cast<int64_t>(after.RecordCount()))});
    // Null cells add nothing, and a column the table lacks totals zero.
    auto total = [](const ScheduleTable& t, std::string_view column) {
        Money sum;
        const int c = t.FindColumn(column);
        if (c < 0)
            return sum;
        for (size_t row = 0; row < t.RecordCount(); ++row)
            if (!t.NullAt(row, size_t(c)))
                sum += t.MoneyAt(row, size_t(c));
        return sum;
    };
    // Columns come from the current table, so a Currency column that only the prior table has is
    // not compared.
    for (const ColumnDef& column : after.Columns()) {
        if (column.Type != ColumnType::Currency)
            continue;
        const Money a = total(before, column.Name), b = total(after, column.Name);
        if (a != b)
            out.push_back({after.Name(), column.Name, AmountValue(a), AmountValue(b)});
    }
}

} // namespace

RecordValue ValueOf(const ReturnRecord& record, FieldId id) {
    return ValueOf(record, DefOf(id));
}

RecordValue ValueOf(const ReturnRecord& record, const FieldDef& def) {
    RecordValue v;
    v.Kind = def.Kind;
    switch (def.Kind) {
    case FieldKind::Text:
    case FieldKind::YesNo:
        v.Text = record.GetText(def);
        break;
    case FieldKind::Money:
        v.Amount = record.GetMoney(def);
        break;
    case FieldKind::Double:
    case FieldKind::Date:
        v.Number = record.GetDouble(def);
        break;
    case FieldKind::Int32:
        v.Whole = record.GetInt32(def);
        break;
    case FieldKind::Boolean:
        v.Whole = record.Bytes[def.Offset];
        break;
    case FieldKind::Reserved:
        break;
    }
    return v;
}

RecordValue AmountValue(Money amount) {
    RecordValue v;
    v.Kind = FieldKind::Money;
    v.Amount = amount;
    return v;
}

RecordValue WholeValue(int64_t whole) {
    RecordValue v;
    v.Kind = FieldKind::Int32;
    v.Whole = whole;
    return v;
}

ReturnComparison CompareReturns(const Franchise& prior, const Franchise& current, double thresholdPercent) {
    ReturnComparison out;
    for (const FieldCaption& caption : FieldCaptions()) {
        RecordValue before = ValueOf(prior.Record, caption.Id), after = ValueOf(current.Record, caption.Id);
        if (!SameValue(before, after))
            out.Fields.push_back(Compared(caption.Id, std::move(before), std::move(after), thresholdPercent));
    }
    Tdm& a = prior.dm();
    Tdm& b = current.dm();
    for (const TableCaption& table : TableCaptions()) {
        const ScheduleTable* before = nullptr;
        const ScheduleTable* after = nullptr;
        // The current return's table is taken from the same position as the prior's, so both
        // FileTables lists must hold the tables in the same order. A name that is not found leaves
        // before null, and that table is skipped.
        for (size_t i = 0; i < a.FileTables().size(); ++i) {
            if (a.FileTables()[i]->Name() == table.Table) {
                before = a.FileTables()[i];
                after = b.FileTables()[i];
            }
        }
        if (before != nullptr)
            CompareTable(*before, *after, out.Tables);
    }
    return out;
}

std::string ShownValue(const RecordValue& value, const RegionalSettings& regional) {
    switch (value.Kind) {
    case FieldKind::Text:
    case FieldKind::YesNo:
        return "\"" + value.Text + "\"";
    case FieldKind::Money:
        return ShownAmount(value.Amount);
    case FieldKind::Date:
        // The record's single-byte text, as the values of the other kinds.
        return value.Number == 0 ? "(none)" : Utf8ToCp1252(ShownDate(value.Number, regional));
    case FieldKind::Double:
        return ShownNumber(value.Number);
    case FieldKind::Int32:
        return std::to_string(value.Whole);
    case FieldKind::Boolean:
        return value.Whole != 0 ? "marked" : "not marked";
    case FieldKind::Reserved:
        break;
    }
    return {};
}

std::string ShownChange(const FieldChange& change) {
    if (!change.Change)
        return {};
    const RecordValue& c = *change.Change;
    if (c.Kind == FieldKind::Money)
        return ShownAmount(c.Amount, true);
    // Positive changes get a plus sign; negative ones already carry their minus.
    if (c.Kind == FieldKind::Int32)
        return (c.Whole > 0 ? "+" : "") + std::to_string(c.Whole);
    // A change of one day in either direction says "day"; any other count says "days".
    if (change.Before.Kind == FieldKind::Date)
        return ShownNumber(c.Number, true) + (std::fabs(c.Number) == 1 ? " day" : " days");
    return ShownNumber(c.Number, true);
}

std::string ShownPercent(const FieldChange& change) {
    if (!change.Percent)
        return {};
    return ShownPercentage(*change.Percent);
}

std::string TableChangeTitle(const TableChange& change) {
    // The table's caption is used when it has one, and otherwise its name.
    const TableCaption* table = FindTableCaption(change.Table);
    const std::string name = table != nullptr ? std::string(table->Caption) : std::string(change.Table);
    if (change.Column.empty())
        return name + ", rows";
    const std::string title = ColumnTitle(change.Table, change.Column);
    // A column change uses the column's title, or the table and column names when it has no title.
    return title.empty() ? name + ", " + std::string(change.Column) : title;
}

} // namespace qv
