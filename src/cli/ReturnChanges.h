#pragma once

#include "RegionalSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
class Franchise;
class ScheduleTable;
} // namespace qv

namespace qv::cli {

// Puts figures into a return: record fields and schedule-table rows given in the shape `fti show`
// prints, and rows of CSV files. Every value is read by the field codec on the way in; the first
// value that does not fit ends the whole operation with an error naming where it was given and what
// was given. The caller writes the return only after Finish, so a mistake never reaches a file.
//
// JSON is a machine format with its own conventions: its strings are read as United States settings
// write them ("1,234.50", "7/1/2010"), as `fti show` prints them, whatever the user's locale. CSV
// files are what a spreadsheet exports, in the user's regional settings.
class ReturnChanges {
public:
    // A value as given: from JSON with its kind (a number with its exact text), or a CSV field
    // (always text; empty means none).
    struct Given {
        enum class As { Null, Bool, Number, String, Object, Array };
        As Kind = As::Null;
        std::string_view Text;
        bool Bool = false;
    };

    // replaceRows: a table that receives rows loses the rows it had first. regional: the settings CSV
    // cells are read with.
    ReturnChanges(Franchise& doc, bool replaceRows, const RegionalSettings& regional);

    // A record field of a CHANGES.json; where: "c.json: record.Bs1a".
    void SetRecordField(std::string_view name, const Given& value, std::string_view source);
    // The table of that name, emptied first with replaceRows; an unknown name is an error.
    ScheduleTable& Table(std::string_view name, std::string_view where);
    // One row of a CHANGES.json table: its status and a value per column (Null where not given).
    // rowWhere: "c.json: tables.tblCurrDebt row 3".
    void AddRow(ScheduleTable& table, int32_t status, const std::vector<Given>& values,
                const std::string& rowWhere);
    // A row status as given; an error unless it is a whole number from 0 to 3.
    static int32_t RowStatus(const Given& value, const std::string& where);

    // Rows for one table from a CSV text whose first record names the columns.
    void ApplyCsv(std::string_view tableName, std::string_view text, const std::string& source);

    // Recomputes the return and checks that every computed line given holds what the computation
    // yields; one that does not is an error saying the line is computed.
    void Finish();

    // The kind as a message says it ("a string", "an object", ...).
    static std::string_view KindName(Given::As kind);

private:
    struct GivenField {
        size_t Field; // index into kRecordFields
        std::string Shown;
    };

    Franchise& doc_;
    bool replaceRows_;
    RegionalSettings regional_;
    std::vector<GivenField> given_;
    std::vector<const ScheduleTable*> replaced_;
    std::string buf_;
};

} // namespace qv::cli
