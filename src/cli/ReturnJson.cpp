/*
 * Writes a return as the JSON that ReturnChanges reads back: a header, the edition it was
 * converted from, the record's fields in kRecordFields order, and each file table with its columns
 * and rows. Everything is appended to one growing string. Texts of the return pass from code page
 * 1252 to UTF-8 through AppendText before AppendJsonString quotes and escapes them. Numbers are
 * formatted by the field codec under United States settings whatever the locale. The small public
 * functions wrap the same appenders to write single values.
 */
#include "ReturnJson.h"

#include "Codepage1252.h"
#include "CompareReturns.h"
#include "FieldCodec.h"
#include "ShortText.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <cmath>

namespace qv::cli {

namespace {

void AppendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    // Bytes are escaped one at a time; bytes from 0x80 up are copied unchanged, so UTF-8 sequences
    // pass through whole.
    for (unsigned char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                static const char* hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void AppendText(std::string& out, std::string_view cp1252) {
    AppendJsonString(out, Cp1252ToUtf8(cp1252));
}

// The conventions of the JSON output, whatever the locale.
const RegionalSettings kJson = RegionalSettings::UnitedStates();

// A number that reads back to the same double: the shortest decimal that does.
void AppendDouble(std::string& out, double v) {
    // JSON has no NaN or infinity, so these are written as the strings that SpecialDouble in
    // ReturnChanges reads back.
    if (std::isnan(v))
        out += "\"NaN\"";
    else if (std::isinf(v))
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    else
        out += codec::Write(codec::Kind::Shares, codec::Value::OfDouble(v), {}, kJson);
}

// Money as a string with exactly four decimals: "-7.5000".
void AppendMoney(std::string& out, Money amount) {
    // The pattern "0.0000" fixes four decimals, so 7.5 is written "7.5000" and a whole amount
    // keeps its zeros.
    AppendJsonString(out, codec::Write(codec::Kind::Amount, codec::Value::OfMoney(amount), "0.0000", kJson));
}

void AppendValue(std::string& out, const RecordValue& value) {
    switch (value.Kind) {
    case FieldKind::Text:
    case FieldKind::YesNo:
        AppendText(out, value.Text);
        break;
    case FieldKind::Money:
        AppendMoney(out, value.Amount);
        break;
    case FieldKind::Double:
    case FieldKind::Date:
        AppendDouble(out, value.Number);
        break;
    case FieldKind::Int32:
    // Boolean shares Whole with Int32; ValueOf puts the byte there, so the output is the byte's
    // value.
    case FieldKind::Boolean:
        out += std::to_string(value.Whole);
        break;
    case FieldKind::Reserved:
        // AppendRecord never writes reserved fields; null covers a reserved value passed to
        // ValueJson.
        out += "null";
        break;
    }
}

void AppendRecord(std::string& out, const ReturnRecord& rec) {
    out += "{";
    bool first = true;
    // Fields follow kRecordFields order. The first flag puts a comma before every field except the
    // first, because reserved fields may be skipped anywhere.
    for (size_t i = 0; i < kRecordFieldCount; ++i) {
        const FieldDef& def = kRecordFields[i];
        if (def.Kind == FieldKind::Reserved)
            continue;
        out += first ? "\n    " : ",\n    ";
        first = false;
        AppendJsonString(out, def.Name);
        out += ": ";
        AppendValue(out, ValueOf(rec, static_cast<FieldId>(i)));
    }
    out += "\n  }";
}

void AppendTable(std::string& out, const ScheduleTable& table) {
    const auto& columns = table.Columns();
    out += "{\"columns\": [";
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c != 0)
            out += ", ";
        out += "{\"name\": ";
        AppendText(out, columns[c].Name);
        out += ", \"type\": ";
        AppendJsonString(out, ColumnTypeName(columns[c].Type));
        out += ", \"size\": " + std::to_string(columns[c].Size) + "}";
    }
    // Each row's values are keyed by column name and follow column order.
    out += "],\n      \"rows\": [";
    for (size_t row = 0; row < table.RecordCount(); ++row) {
        out += row == 0 ? "\n        " : ",\n        ";
        out += "{\"status\": " + std::to_string(table.StatusAt(row)) + ", \"values\": {";
        for (size_t c = 0; c < columns.size(); ++c) {
            if (c != 0)
                out += ", ";
            AppendText(out, columns[c].Name);
            out += ": ";
            // A null cell is written as null whatever its column type.
            if (table.NullAt(row, c)) {
                out += "null";
                continue;
            }
            switch (columns[c].Type) {
            case ColumnType::String:
                AppendText(out, table.TextAt(row, c));
                break;
            case ColumnType::Currency:
                AppendMoney(out, table.MoneyAt(row, c));
                break;
            case ColumnType::Float:
            case ColumnType::Date:
                AppendDouble(out, table.FloatAt(row, c));
                break;
            }
        }
        out += "}}";
    }
    // An empty table closes its rows on the same line, as "rows": []}.
    out += table.RecordCount() == 0 ? "]}" : "\n      ]}";
}

} // namespace

std::string ValueJson(const RecordValue& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

std::string JsonString(std::string_view utf8) {
    std::string out;
    AppendJsonString(out, utf8);
    return out;
}

std::string FieldValueJson(const ReturnRecord& record, const FieldDef& def) {
    return ValueJson(ValueOf(record, def));
}

std::string MoneyJson(Money amount) {
    std::string out;
    AppendMoney(out, amount);
    return out;
}

std::string DoubleJson(double value) {
    std::string out;
    AppendDouble(out, value);
    return out;
}

std::string ReturnToJson(const Franchise& doc, std::optional<int> convertedFrom) {
    std::string out = "{\n  \"header\": {\"Signature\": ";
    // The signature is read from the start of the header bytes, as many bytes as kSignature holds.
    AppendText(out, ReadShortText(doc.FileHeader.Bytes.data(), ReturnFileHeader::kSignature.size()));
    out += ", \"FormatVersion\": " + std::to_string(doc.FileHeader.FormatVersion());
    out += ", \"PublisherAddress\": ";
    AppendText(out, doc.FileHeader.PublisherAddress());
    out += "},\n  \"convertedFrom\": ";
    // A return that was not converted gets null here.
    out += convertedFrom ? std::to_string(*convertedFrom) : "null";
    out += ",\n  \"record\": ";
    AppendRecord(out, doc.Record);
    out += ",\n  \"tables\": {";
    bool first = true;
    // Tables are written in the order FileTables gives them, each under its name.
    for (const ScheduleTable* table : doc.dm().FileTables()) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        AppendText(out, table->Name());
        out += ": ";
        AppendTable(out, *table);
    }
    out += "\n  }\n}\n";
    return out;
}

} // namespace qv::cli
