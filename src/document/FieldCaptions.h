#pragma once

// The words the forms use for every field of the return and for the columns of the schedule tables:
// one table (FieldCaptions.def) that undo, messages, accessible names, explanations and comparisons
// take their wording from, so that each line is called the same everywhere.

#include "RecordFields.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qv {

// The forms of the return, in the order of the return. CarriedOver holds the texts that only the
// conversion of an earlier edition's return writes and that no form shows.
enum class FormId : uint8_t {
    Form200,
    ScheduleA,
    ScheduleB,
    ScheduleC,
    ScheduleD,
    BalanceSheet,
    MinMax,
    Form200F,
    CarriedOver,
    Count
};

// "Form 200", "Schedule A", ..., "Balance sheet", "Minimum/maximum return", "Form 200-F".
std::string_view FormName(FormId form);

// One field as its form names it. Every part but Form and Caption may be empty.
struct FieldCaption {
    FieldId Id;
    FormId Form;
    std::string_view Line;    // "line 12", "item C", "question 3"; or a row: "president", "debt 5"
    std::string_view Caption; // "Cash", "franchise tax", "name", "maturity date"
    std::string_view Column;  // "column A", "column B"
    std::string_view Detail;  // "total everywhere", "total in Oklahoma"

    // True when Line names a row or person of a schedule rather than a numbered line or item.
    bool LineIsRow() const;
};

// False for the reserved gaps of the record, which no form shows; true for every other field.
bool HasCaption(FieldId id);

// The caption of a named field; std::logic_error for a reserved gap.
const FieldCaption& CaptionOf(FieldId id);

FormId FormOf(FieldId id);

// All parts joined by ", ": "Balance sheet, line 1, Cash, column A, total everywhere",
// "Form 200, line 12, franchise tax", "Schedule A, president, name", "Form 200, item C, due date".
std::string FieldTitle(FieldId id);

// What names the field within its form, as an Edit menu says it after "Undo ": the caption and the
// column, led by the row or person where the line is one ("Cash, column A", "franchise tax",
// "president, name", "debt 5, maturity date"). Where two lines of a form share a caption, the line
// leads ("line 9b, less accumulated depreciation, column A"), so that no two fields of a form share
// a short title.
std::string FieldShortTitle(FieldId id);

// Every captioned field, form by form in the order of the return.
std::span<const FieldCaption> FieldCaptions();
// The captioned fields of one form, in the order the form prints them.
std::span<const FieldCaption> FieldCaptionsOf(FormId form);

// A column of a schedule table: its name in the table and its caption ("percentage owned").
struct ColumnCaption {
    std::string_view Column;
    std::string_view Caption;
};

// A schedule table in words: "subsidiaries beyond the page (Schedule C)", "other current assets
// (balance sheet line 5)", the form it belongs to and its columns in the table's order.
struct TableCaption {
    std::string_view Table; // "tblSubsidiaries", ...
    FormId Form;
    std::string_view Caption;
    std::span<const ColumnCaption> Columns;
};

// The five tables of a return, in the order of the return's forms.
std::span<const TableCaption> TableCaptions();
// The caption of a table by its name, or nullptr.
const TableCaption* FindTableCaption(std::string_view table);
// The caption of a column of a table, or empty when the table or the column is unknown.
std::string_view ColumnCaptionOf(std::string_view table, std::string_view column);
// The table's caption and the column's joined by ", ": "other investments (balance sheet line 8),
// total in Oklahoma"; empty when the table or the column is unknown.
std::string ColumnTitle(std::string_view table, std::string_view column);

} // namespace qv
