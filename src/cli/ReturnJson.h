#pragma once

#include "Money.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {
class Franchise;
class ReturnRecord;
struct FieldDef;
struct RecordValue;
} // namespace qv

namespace qv::cli {

// The return as one JSON object: the file header, the edition a converted return came from, every
// named field of the record (reserved bytes left out) and the five schedule tables. Texts become
// UTF-8; Money is a string with four decimals; doubles and dates are numbers that read back to the
// same double ("NaN", "Infinity" and "-Infinity" as strings); Int32 is an integer; Boolean bytes
// are the byte's value.
std::string ReturnToJson(const Franchise& doc, std::optional<int> convertedFrom);

// A UTF-8 text as a JSON string, quoted and escaped.
std::string JsonString(std::string_view utf8);

// One value in the encodings above: a value of the record's kinds, a field of the record, an amount,
// a double.
std::string ValueJson(const RecordValue& value);
std::string FieldValueJson(const ReturnRecord& record, const FieldDef& def);
std::string MoneyJson(Money amount);
std::string DoubleJson(double value);

} // namespace qv::cli
