#pragma once

#include <string_view>

namespace qv::cli {

class ReturnChanges;

// Reads a CHANGES.json (RFC 8259) and hands its record fields and table rows to the changes as they
// come, without building the document in memory: {"record": {FIELD: VALUE}, "tables": {TABLE:
// {"rows": [{"status": N, "values": {COLUMN: VALUE}}]}}}. "header", "convertedFrom" and a table's
// "columns", as `fti show` prints them, are read and left aside. Numbers keep their text as written,
// so an amount is read exactly in decimal and never passes through a binary double.
//
// A syntax error, invalid UTF-8, a member name given twice in one object (found in time linear in
// the object's size) or nesting deeper than 64 levels is an error "<source>: line L, column C:
// <what>". Memory stays within a small multiple of the names of the largest object; the rows are
// put into their tables as they are read.
void ReadJsonChanges(std::string_view text, std::string_view source, ReturnChanges& changes);

} // namespace qv::cli
