#pragma once

#include "Money.h"
#include "RecordFields.h"
#include "RegionalSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Franchise;
class ReturnRecord;

// One value of a return as the record holds it, of the field's kind.
struct RecordValue {
    FieldKind Kind = FieldKind::Text;
    std::string Text;  // Text and YesNo: the stored single-byte text
    Money Amount;      // Money
    double Number = 0; // Double, and Date as its DateValue
    int64_t Whole = 0; // Int32, and the byte of a Boolean
};

RecordValue ValueOf(const ReturnRecord& record, FieldId id);
RecordValue ValueOf(const ReturnRecord& record, const FieldDef& def);
RecordValue AmountValue(Money amount);
RecordValue WholeValue(int64_t whole);

// A field whose value differs between last year's return and this year's.
struct FieldChange {
    FieldId Field;
    RecordValue Before, After;
    // After minus Before for numbers: an amount for amounts, a number of days for dates, a number for
    // the others. None for texts and flags, and for an amount whose change is beyond the range.
    std::optional<RecordValue> Change;
    // The change in per cent of last year's value, for amounts and numbers other than dates; none
    // when last year's value is zero.
    std::optional<double> Percent;
    // The change is beyond the threshold: its percentage is larger than the threshold either way,
    // or a number that was zero last year is not.
    bool Flagged = false;
};

// A schedule table compared by its number of rows and the total of each amount column; listed only
// where the two returns differ.
struct TableChange {
    std::string_view Table;  // "tblCurrDebt", ...
    std::string_view Column; // an amount column, or empty for the number of rows
    RecordValue Before, After;
};

struct ReturnComparison {
    std::vector<FieldChange> Fields; // in the order of the forms
    std::vector<TableChange> Tables; // table by table in the order of the forms, rows before totals
    bool Empty() const { return Fields.empty() && Tables.empty(); }
};

// Changes larger than this percentage are flagged unless the caller says otherwise.
inline constexpr double kDefaultCompareThreshold = 25.0;

// Last year's return beside this year's, field by field and table by table. A pure function of the
// two returns and their schedule tables, as they stand: the callers compute both first.
ReturnComparison CompareReturns(const Franchise& prior, const Franchise& current,
                                double thresholdPercent = kDefaultCompareThreshold);

// The texts a comparison is shown with, in single-byte text like the record's: amounts as the
// messages show them ("1,234.50"), dates in the short date format ("(none)" for no date), texts
// in quotes, flags as "marked" or "not marked".
std::string ShownValue(const RecordValue& value, const RegionalSettings& regional);
// "+931.25", "-1,000.00", "+365 days", "+2"; empty when there is no change to show.
std::string ShownChange(const FieldChange& change);
// "+43.42 %"; empty when there is none.
std::string ShownPercent(const FieldChange& change);
// What a table line is about: "current debt beyond the page (Schedule D), rows" or the table with the
// column's caption.
std::string TableChangeTitle(const TableChange& change);

} // namespace qv
