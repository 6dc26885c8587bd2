#pragma once

#include "DateValue.h"
#include "Decimal.h"
#include "RecordFields.h"
#include "RegionalSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class ReturnRecord;
class ScheduleTable;
struct ColumnDef;

// The one place where a text becomes a value and a value a text. Every way a figure reaches the
// return (a field of the pages, a list dialog, paste, a JSON string or a CSV cell of `fti apply`)
// reads it here, by the kind of the field or column and the user's regional settings; every place
// that shows or prints a value writes it here. Texts on either side are UTF-8; values are what the
// record holds (texts in Windows-1252).
namespace codec {

enum class Kind : uint8_t {
    Amount,      // money: "$", grouping, a minus or parentheses, up to four decimals
    Percentage,  // percent units from 0 to 100; a trailing "%"
    Shares,      // a number of shares: not negative, up to four decimals
    WholeNumber, // not negative, no decimals
    Date,        // the regional short date (two- or four-digit year) or YYYY-MM-DD
    Fein,        // masked texts, stored with their literals and a space per blank place
    Ssn,
    Phone,
    Zip,
    Text,  // any text the Windows-1252 code page can hold, on one line
    Month, // an English month name
    YesNo, // "Y" or "N"
};

// A value as read or to be written; the kind says which member holds it.
struct Value {
    Decimal Number;     // Amount, Percentage, Shares, WholeNumber
    DateValue Date = 0; // Date; 0 is no date
    std::string Text;   // the masked kinds, Text, Month and YesNo, in Windows-1252
    bool Blank = false; // nothing was given: a field takes it as 0 or empty, a table cell as null

    static Value OfNumber(Decimal number);
    static Value OfMoney(Money amount);
    static Value OfDouble(double number); // NaN and the infinities give 0
    static Value OfDate(DateValue date);
    static Value OfText(std::string text);
};

// A text read into a value, or the exact reason it cannot be read. The reason follows the text in a
// message: "2/30/2010" is not a date (MM/DD/YYYY).
class ReadResult {
public:
    static ReadResult Accepted(Value value);
    static ReadResult Refused(std::string reason);

    bool Ok() const { return reason_.empty(); }
    explicit operator bool() const { return Ok(); }
    const Value& Get() const { return value_; }
    const std::string& Reason() const { return reason_; }

private:
    Value value_;
    std::string reason_;
};

// What a preparer may type, the same for every entry point: blanks and a trailing line end or tab
// around it; for the numbers a "$" (or the regional currency symbol), the grouping separator of the
// regional settings only between groups of exactly three digits, the decimal separator, a minus or
// parentheses where the kind allows a negative number, up to four decimals, a "%" after a
// percentage and an exponent as spreadsheets write it ("1.5E+06"); for dates the regional short date
// with a two- or four-digit year or YYYY-MM-DD. A separator slip ("1234,56" with United States
// settings) is refused, never read as another number.
ReadResult Read(Kind kind, std::string_view text, const RegionalSettings& regional);

// A text read as a date exactly as Read(Kind::Date, ...) reads it, for reading many texts (the
// dates the Schedule D rows keep as text) without the reason of a refusal: nothing is allocated.
// The date; 0 for a blank text; nullopt for a text that is no date.
std::optional<DateValue> ReadDate(std::string_view text, const RegionalSettings& regional);

// How a value is written. Numbers: a picture (NumberFormat, ",0.00;(,0.00)"), "%W.Dn" (grouped, a
// leading "-", right-justified to W characters), "%W.Df" (the same without grouping), "%m" (the
// currency format of the regional settings), or nothing (the plain number). Dates: a pattern of
// RegionalSettings (d, dd, m, mm, yy, yyyy, "/" for the date separator), or nothing (the short date).
// Other kinds take no format.
struct Format {
    std::string_view Pattern;
    Rounding Round = Rounding::HalfEven;

    constexpr Format() = default;
    constexpr Format(const char* pattern, Rounding round = Rounding::HalfEven)
        : Pattern(pattern), Round(round) {}
    constexpr Format(std::string_view pattern, Rounding round = Rounding::HalfEven)
        : Pattern(pattern), Round(round) {}
};

// The value as text. A date of 0 writes nothing.
std::string Write(Kind kind, const Value& value, Format format, const RegionalSettings& regional);

// The kind of a record field and of a schedule-table column.
Kind KindOf(FieldId field);
Kind KindOf(const ColumnDef& column);
// The masked kinds' masks: "9" a digit place, every other character a literal ("99-9999999").
std::string_view MaskOf(Kind kind);
bool IsMasked(Kind kind);
bool IsNumber(Kind kind);

// A record field's value, and storing a read value into it: amounts to 1/10,000, a blank number as
// 0, texts cut to the field's capacity. The signature date of Form 200-F, a text field, holds the
// date written mm/dd/yyyy.
Value Load(const ReturnRecord& record, const FieldDef& def);
void Store(ReturnRecord& record, const FieldDef& def, const Value& value);
// The same for the pending row of a table (a blank value is null) and for a stored row.
Value Load(const ScheduleTable& table, size_t row, size_t column);
void Store(ScheduleTable& table, int column, const Value& value);

// The text as a message quotes it: in double quotes, control characters escaped as \u00XX, cut
// after 60 characters.
std::string Quoted(std::string_view text);
// "<quoted text> <reason>", the message of a refused text.
std::string RefusalMessage(std::string_view text, std::string_view reason);

} // namespace codec

} // namespace qv
