/*
 * Applies figures given as JSON values or CSV cells to a return's record and schedule tables, and
 * stops at the first value that does not fit. Each record field value goes through SetField, which
 * picks a reader by the field's storage kind. Each table row is opened with BeginRow, filled by
 * one PutValue per column in column order, then closed with EndRow, or with AbortRow when a value
 * is refused. Every error names where the value was given and shows the value. Record fields that
 * were set are kept in given_, and Finish recomputes the return and compares each of them with
 * what the computation left.
 */
#include "ReturnChanges.h"

#include "Codepage1252.h"
#include "ComputeReturn.h"
#include "Csv.h"
#include "Decimal.h"
#include "Error.h"
#include "FieldCodec.h"
#include "RecordFields.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace qv::cli {

namespace {

using Given = ReturnChanges::Given;
using codec::Kind;

// The conventions of JSON strings: those of `fti show`, whatever the locale.
const RegionalSettings kJson = RegionalSettings::UnitedStates();

// The value as a message shows it: a string quoted, control characters escaped, long ones cut.
std::string Shown(const Given& g) {
    // Only strings fall out of the switch to be quoted; numbers keep the exact text they were
    // given, and objects and arrays are shown by their kind name.
    switch (g.Kind) {
    case Given::As::Null:
        return "null";
    case Given::As::Bool:
        return g.Bool ? "true" : "false";
    case Given::As::Number:
        return std::string(g.Text);
    case Given::As::Object:
    case Given::As::Array:
        return std::string(ReturnChanges::KindName(g.Kind));
    case Given::As::String:
        break;
    }
    return codec::Quoted(g.Text);
}

// The error of a value that does not fit; where names the place ("c.json: record.Bs1a").
class Refusal : public Error {
public:
    // The message is the place, a colon, the shown value and the reason, as in c.json:
    // record.Bs1a: "abc" is not an amount (such as 1,234.56). With an empty place, as AddRow and
    // ApplyCsv pass it, the message begins with ": ", and both callers rely on that when they add
    // the column.
    Refusal(std::string_view where, const Given& g, std::string_view why)
        : Error(std::string(where) + ": " + Shown(g) + " " + std::string(why)) {}
};

// The first reason of the codec's kind for a value of the wrong JSON kind.
std::string NotA(Kind kind) {
    // The reason depends only on the codec kind; every kind not listed here, text included, gets
    // "is not a text".
    switch (kind) {
    case Kind::Amount:
        return "is not an amount (such as 1,234.56)";
    case Kind::Percentage:
    case Kind::Shares:
        return "is not a number";
    case Kind::WholeNumber:
        return "is not a whole number";
    case Kind::Date:
        return "is not a date (YYYY-MM-DD, or a day number)";
    case Kind::YesNo:
        return "is not \"Y\" or \"N\"";
    default:
        return "is not a text";
    }
}

// A string read by the codec; the refusal names its reason.
codec::Value ReadString(std::string_view where, const Given& g, Kind kind, const RegionalSettings& regional) {
    // The codec reads with the settings it is given, so JSON strings follow United States
    // conventions and CSV cells the user's; the codec's own reason is passed on in the refusal.
    const codec::ReadResult r = codec::Read(kind, g.Text, regional);
    if (!r)
        throw Refusal(where, g, r.Reason());
    return r.Get();
}

// A JSON number's exact text as a decimal; a number too large for the field is refused.
Decimal NumberOf(std::string_view where, const Given& g) {
    // The number's text is parsed as written, so 0.1 stays exactly one tenth rather than becoming
    // the nearest double.
    const std::optional<Decimal> d = Decimal::Parse(g.Text);
    if (!d)
        throw Refusal(where, g, "is not a number");
    return *d;
}

// Special doubles as `fti show` writes them.
std::optional<double> SpecialDouble(const Given& g) {
    // Only strings can carry these names, because JSON numbers have no NaN or infinity; any other
    // string goes on to the codec.
    if (g.Kind != Given::As::String)
        return std::nullopt;
    if (g.Text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (g.Text == "Infinity")
        return std::numeric_limits<double>::infinity();
    if (g.Text == "-Infinity")
        return -std::numeric_limits<double>::infinity();
    return std::nullopt;
}

Money MoneyOf(std::string_view where, const Given& g, const RegionalSettings& regional) {
    if (g.Kind == Given::As::Number) {
        // A JSON number is read exactly, to 1/10,000 with halves to even, as an amount is held.
        if (const std::optional<Money> m = NumberOf(where, g).ToMoney())
            return *m;
        // ToMoney gives nothing for a number it cannot hold. A number it can hold is rounded, so
        // 2.00005 gives 2.0000 and 2.00015 gives 2.0002.
        throw Refusal(where, g, "is too large");
    }
    // A string is read as an amount in the given settings, such as "1,234.50" under the United
    // States settings used for JSON.
    if (g.Kind == Given::As::String)
        return ReadString(where, g, Kind::Amount, regional).Number.ToMoney().value_or(Money());
    // Null, booleans, objects and arrays are refused here.
    throw Refusal(where, g, NotA(Kind::Amount));
}

double DoubleOf(std::string_view where, const Given& g, Kind kind, const RegionalSettings& regional) {
    // The three special names are tried before the codec, so the strings ReturnJson writes for NaN
    // and the infinities read back to the same doubles.
    if (const std::optional<double> special = SpecialDouble(g))
        return *special;
    if (g.Kind == Given::As::Number)
        return NumberOf(where, g).ToDouble();
    if (g.Kind == Given::As::String)
        return ReadString(where, g, kind, regional).Number.ToDouble();
    throw Refusal(where, g, NotA(kind));
}

DateValue DateOf(std::string_view where, const Given& g, const RegionalSettings& regional) {
    if (g.Kind == Given::As::Number)
        return NumberOf(where, g).ToDouble(); // a day number, as `fti show` writes dates
    // A string is a date in the settings' form, such as 7/1/2010 for JSON.
    if (g.Kind == Given::As::String)
        return ReadString(where, g, Kind::Date, regional).Date;
    throw Refusal(where, g, NotA(Kind::Date));
}

// JSON numbers and strings are both read, and a string is always read with JSON settings. Any
// other kind leaves v empty, and an empty v, or a value outside min to max, is refused with what
// as the reason. For example, RowStatus passes 0 and 3, so 4 gives "4 is not a row status 0 to 3".
int64_t WholeOf(std::string_view where, const Given& g, int64_t min, int64_t max, std::string_view what) {
    std::optional<int64_t> v;
    if (g.Kind == Given::As::Number)
        v = NumberOf(where, g).ToInt64();
    else if (g.Kind == Given::As::String)
        v = ReadString(where, g, Kind::WholeNumber, kJson).Number.ToInt64();
    if (!v || *v < min || *v > max)
        throw Refusal(where, g, what);
    return *v;
}

// The value of a record field from JSON.
void SetField(ReturnRecord& rec, const FieldDef& def, std::string_view where, const Given& g) {
    // The codec kind is found from the field's position in kRecordFields, so def must be an
    // element of that table and not a copy.
    const Kind kind = codec::KindOf(static_cast<FieldId>(&def - kRecordFields));
    // Only text fields accept null, which clears the text; every other kind must be given a value.
    if (g.Kind == Given::As::Null && def.Kind != FieldKind::Text)
        throw Refusal(where, g, "is not allowed here: give a value");
    switch (def.Kind) {
    case FieldKind::Text:
        if (g.Kind == Given::As::Null) {
            rec.SetText(def, {});
            return;
        }
        if (g.Kind != Given::As::String)
            throw Refusal(where, g, "is not a text");
        // The field's own codec kind decides what text it takes, rather than a general text rule.
        codec::Store(rec, def, ReadString(where, g, kind, kJson));
        return;
    case FieldKind::YesNo:
        // A YesNo field stores true or false as "Y" or "N", or takes a string that the codec reads
        // as yes or no.
        if (g.Kind == Given::As::Bool)
            rec.SetText(def, g.Bool ? "Y" : "N");
        else if (g.Kind == Given::As::String)
            codec::Store(rec, def, ReadString(where, g, Kind::YesNo, kJson));
        else
            throw Refusal(where, g, NotA(Kind::YesNo));
        return;
    case FieldKind::Boolean:
        // A Boolean field is one byte: true and false give 1 and 0, a string is read as yes or no,
        // and a whole number from 0 to 255 is stored as the byte itself.
        if (g.Kind == Given::As::Bool)
            rec.Bytes[def.Offset] = g.Bool ? 1 : 0;
        else if (g.Kind == Given::As::String)
            codec::Store(rec, def, ReadString(where, g, Kind::YesNo, kJson));
        else
            rec.Bytes[def.Offset] = static_cast<uint8_t>(WholeOf(where, g, 0, 255, "is not 0 or 1"));
        return;
    case FieldKind::Money:
        rec.SetMoney(def, MoneyOf(where, g, kJson));
        return;
    case FieldKind::Double:
        rec.SetDouble(def, DoubleOf(where, g, kind, kJson));
        return;
    case FieldKind::Date:
        rec.SetDouble(def, DateOf(where, g, kJson));
        return;
    case FieldKind::Int32:
        // WholeOf's bounds keep the narrowing cast exact: 3000000000 is refused rather than
        // wrapped.
        rec.SetInt32(def,
                     static_cast<int32_t>(WholeOf(where, g, INT32_MIN, INT32_MAX, "is not a whole number")));
        return;
    case FieldKind::Reserved:
        // Reserved bytes have no value to set; this is a plain Error, so it shows no value.
        throw Error(std::string(where) + " is reserved and cannot be set");
    }
}

// One value of the row being appended, in column order.
void PutValue(ScheduleTable& table, const ColumnDef& column, std::string_view where, const Given& g,
              const RegionalSettings& regional) {
    // Any column takes null, including a cell left empty in a CSV file.
    if (g.Kind == Given::As::Null) {
        table.PutNull();
        return;
    }
    switch (column.Type) {
    case ColumnType::String:
        // Text columns accept only strings; a number such as 12 is refused rather than turned into
        // "12".
        if (g.Kind != Given::As::String)
            throw Refusal(where, g, "is not a text");
        table.PutText(ReadString(where, g, codec::KindOf(column), regional).Text);
        return;
    case ColumnType::Currency:
        table.PutMoney(MoneyOf(where, g, regional));
        return;
    case ColumnType::Float:
        table.PutFloat(DoubleOf(where, g, codec::KindOf(column), regional));
        return;
    case ColumnType::Date:
        // Dates are put into the table as float day numbers, the same way as Float columns.
        table.PutFloat(DateOf(where, g, regional));
        return;
    }
}

// Text and YesNo fields compare as text. Other kinds compare raw bytes, so 0.0 and -0.0 differ,
// and a NaN equals another NaN whose bits match.
bool SameBytes(const ReturnRecord& a, const ReturnRecord& b, const FieldDef& def) {
    if (def.Kind == FieldKind::Text || def.Kind == FieldKind::YesNo)
        return a.GetText(def) == b.GetText(def);
    return std::memcmp(&a.Bytes[def.Offset], &b.Bytes[def.Offset], def.Size) == 0;
}

// A field as `fti show` prints it.
std::string ShowField(const ReturnRecord& rec, const FieldDef& def) {
    // Money is quoted with four decimals, doubles and whole numbers are bare numbers and a Boolean
    // is its byte, the same forms ReturnToJson writes. The error therefore shows the computed
    // value in the form it would be given.
    const codec::Value v = codec::Load(rec, def);
    switch (def.Kind) {
    case FieldKind::Money:
        return "\"" + codec::Write(Kind::Amount, v, "0.0000", kJson) + "\"";
    case FieldKind::Double:
    case FieldKind::Int32:
        return codec::Write(Kind::Shares, v, {}, kJson);
    case FieldKind::Date:
        // A date is written from its stored double, so the message shows the day number as `fti
        // show` prints it.
        return codec::Write(Kind::Shares, codec::Value::OfDouble(rec.GetDouble(def)), {}, kJson);
    case FieldKind::Boolean:
        return std::to_string(rec.Bytes[def.Offset]);
    default:
        return "\"" + Cp1252ToUtf8(rec.GetText(def)) + "\"";
    }
}

} // namespace

std::string_view ReturnChanges::KindName(Given::As kind) {
    switch (kind) {
    case Given::As::Null:
        return "null";
    case Given::As::Bool:
        return "a boolean";
    case Given::As::Number:
        return "a number";
    case Given::As::String:
        return "a string";
    case Given::As::Array:
        return "an array";
    case Given::As::Object:
        return "an object";
    }
    // Reached only for a value outside the enum's six kinds.
    return "a value";
}

ReturnChanges::ReturnChanges(Franchise& doc, bool replaceRows, const RegionalSettings& regional)
    : doc_(doc), replaceRows_(replaceRows), regional_(regional) {}

// Searches the document's file tables for an exact name match.
ScheduleTable& ReturnChanges::Table(std::string_view name, std::string_view where) {
    for (ScheduleTable* t : doc_.dm().FileTables()) {
        if (t->Name() == name) {
            // replaced_ lists the tables already emptied. With replaceRows, a table is emptied
            // only on its first use, so later rows or CSV files for the same table add to what was
            // put in before.
            if (replaceRows_ && std::find(replaced_.begin(), replaced_.end(), t) == replaced_.end()) {
                t->Empty();
                replaced_.push_back(t);
            }
            return *t;
        }
    }
    throw Error(std::string(where) + ": unknown table \"" + std::string(name) +
                "\" (tblAffiliates, tblSubsidiaries, tblOthCurrAssets, tblOthInvest, tblCurrDebt)");
}

void ReturnChanges::SetRecordField(std::string_view name, const Given& value, std::string_view source) {
    const FieldDef* def = FindRecordField(name);
    if (def == nullptr)
        throw Error(std::string(source) + ": record: unknown field \"" + std::string(name) + "\"");
    // The place is "source: record.NAME". The field is set at once, so a later value for the same
    // name overwrites it.
    SetField(doc_.Record, *def, std::string(source) + ": record." + std::string(name), value);
    // The field's index and its shown value are kept for Finish; a field given twice is recorded
    // twice.
    given_.push_back({static_cast<size_t>(def - kRecordFields), Shown(value)});
}

int32_t ReturnChanges::RowStatus(const Given& value, const std::string& where) {
    return static_cast<int32_t>(WholeOf(where, value, 0, 3, "is not a row status 0 to 3"));
}

void ReturnChanges::AddRow(ScheduleTable& table, int32_t status, const std::vector<Given>& values,
                           const std::string& rowWhere) {
    const auto& columns = table.Columns();
    // Columns are filled strictly in order. A row with fewer values than columns gets null for the
    // rest, and values past the last column are ignored.
    table.BeginRow(status);
    size_t c = 0;
    try {
        for (c = 0; c < columns.size(); ++c)
            PutValue(table, columns[c], {}, c < values.size() ? values[c] : Given{}, kJson);
    } catch (const Error& e) {
        // The row opened by BeginRow is ended with AbortRow before the error goes on, so it is not
        // left open.
        table.AbortRow();
        // The place is named only when something failed, so good rows build no texts.
        throw Error(rowWhere + ", column \"" + columns[c].Name + "\"" + e.what());
    }
    table.EndRow();
}

void ReturnChanges::ApplyCsv(std::string_view tableName, std::string_view text, const std::string& source) {
    ScheduleTable& table = Table(tableName, source);
    CsvReader csv(text, source);
    std::vector<std::string_view> fields;
    // Even an empty text needs a header line.
    if (!csv.Next(fields))
        throw Error(source + ": no header line naming the columns");
    const auto& columns = table.Columns();
    // For each column of the table, the CSV field that holds it; a column the file lacks is empty.
    std::vector<int> fieldOf(columns.size(), -1);
    // The header is copied because each later Next refills the same fields vector.
    std::vector<std::string> header(fields.begin(), fields.end());
    for (size_t f = 0; f < header.size(); ++f) {
        const int c = table.FindColumn(header[f]);
        if (c < 0)
            throw Error(source + " line 1: unknown column \"" + header[f] + "\" of " +
                        std::string(tableName));
        if (fieldOf[static_cast<size_t>(c)] >= 0)
            throw Error(source + " line 1: column \"" + header[f] + "\" given twice");
        // For example, the header "Amount,Name" for columns Name, Amount, Date gives fieldOf {1,
        // 0, -1}, so Date is null in every row.
        fieldOf[static_cast<size_t>(c)] = static_cast<int>(f);
    }
    while (csv.Next(fields)) {
        // A line holding one empty field counts as blank and is skipped; a line of only commas is
        // not blank and must match the header's field count.
        if (fields.size() == 1 && fields[0].empty())
            continue; // a blank line
        if (fields.size() != header.size())
            throw Error(source + " line " + std::to_string(csv.Line()) + ": " +
                        std::to_string(fields.size()) + " fields where the header names " +
                        std::to_string(header.size()));
        // Rows from CSV always have status 0.
        table.BeginRow(0);
        size_t c = 0;
        try {
            for (c = 0; c < columns.size(); ++c) {
                const std::string_view cell =
                    fieldOf[c] >= 0 ? fields[static_cast<size_t>(fieldOf[c])] : std::string_view();
                // An empty cell is null, so CSV cannot set a text column to an empty text; any
                // other cell is a string read with the user's settings.
                const Given g = cell.empty() ? Given{} : Given{Given::As::String, cell, false};
                PutValue(table, columns[c], {}, g, regional_);
            }
        } catch (const Error& e) {
            table.AbortRow();
            std::string what = e.what();
            // PutValue was given no place, so the refusal begins with ": ". That prefix is dropped
            // because this message adds its own colon after the column.
            if (what.rfind(": ", 0) == 0)
                what.erase(0, 2);
            throw Error(source + " line " + std::to_string(csv.Line()) + ", column \"" + columns[c].Name +
                        "\": " + what);
        }
        table.EndRow();
    }
}

void ReturnChanges::Finish() {
    // The record is copied before computing because ComputeReturn changes computed lines in
    // doc_.Record.
    const ReturnRecord given = doc_.Record;
    ComputeReturn(doc_);
    for (const GivenField& g : given_) {
        const FieldDef& def = kRecordFields[g.Field];
        // A given field that the computation changed is a computed line, such as a total given as
        // 100 when its lines add up to 90. A given value equal to the computed one passes.
        if (!SameBytes(given, doc_.Record, def))
            throw Error("record." + std::string(def.Name) + ": " + g.Shown +
                        " cannot be set: the line is computed, and the computation gives " +
                        ShowField(doc_.Record, def));
    }
}

} // namespace qv::cli
