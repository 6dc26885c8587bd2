// fti explain: how each computed line was made, as text or JSON, with the values fti show gives.

#include "CliRun.h"
#include "TestSupport.h"
#include "uFranchise.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace fs = std::filesystem;

namespace {

// In the order written: the tests check the order of an explanation's members.
using JsonValue = nlohmann::ordered_json;
using qv::test::FtiResult;
using qv::test::RunFti;

const fs::path kExamples = fs::path(QV_SOURCE_DIR) / "examples";
const std::string kAcme = (kExamples / "acme.fti").string();

JsonValue Parse(const FtiResult& r) {
    return JsonValue::parse(r.out);
}

// The record of `fti show --compute`, by field name.
const JsonValue& ComputedRecord(const std::string& file, JsonValue& keep) {
    const FtiResult r = RunFti({"show", "--compute", file});
    EXPECT_EQ(r.status, 0) << r.err;
    keep = Parse(r);
    return keep.at("record");
}

// The keys come in written order because JsonValue is ordered_json, so comparing the vector checks
// the order of the members too.
std::vector<std::string> Keys(const JsonValue& object) {
    std::vector<std::string> keys;
    for (const auto& [name, value] : object.items())
        keys.push_back(name);
    return keys;
}

// nlohmann treats an integer and a floating number of the same value as equal, so the type is
// checked first to tell 2 from 2.0 or a number from a string.
void ExpectSameValue(const JsonValue& a, const JsonValue& b, const std::string& where) {
    EXPECT_EQ(a.type(), b.type()) << where;
    EXPECT_EQ(a, b) << where;
}

// Every object has the shape of an explanation, and every value of a field is the one fti show gives
// the computed return.
void ExpectShapeAndValues(const std::string& file) {
    JsonValue shown;
    const JsonValue& record = ComputedRecord(file, shown);
    // With no field names given, explain covers every computed line, which here yields 31
    // explanations.
    const FtiResult r = RunFti({"explain", file, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue all = Parse(r);
    ASSERT_TRUE(all.is_array());
    EXPECT_EQ(all.size(), 31u);
    for (const JsonValue& e : all) {
        EXPECT_EQ(Keys(e), (std::vector<std::string>{"field", "value", "text", "rule", "inputs", "usedBy"}));
        const std::string field = e.at("field");
        ExpectSameValue(e.at("value"), record.at(field), file + " " + field);
        EXPECT_TRUE(e.at("rule").is_string() || e.at("rule").is_null()) << field;
        EXPECT_TRUE(e.at("text").is_string());
        for (const JsonValue& in : e.at("inputs")) {
            // A table input must name a table that show lists for the computed return. Its rows
            // must equal that table's row count, and its column must be one of the table's
            // columns.
            if (in.contains("table")) {
                EXPECT_EQ(Keys(in), (std::vector<std::string>{"table", "column", "rows", "value"})) << field;
                const std::string name = in.at("table");
                ASSERT_TRUE(shown.at("tables").contains(name)) << field;
                const JsonValue& table = shown.at("tables").at(name);
                EXPECT_EQ(in.at("rows"), table.at("rows").size()) << field;
                bool column = false;
                for (const JsonValue& c : table.at("columns"))
                    column = column || c.at("name") == in.at("column");
                EXPECT_TRUE(column) << field;
                continue;
            }
            // Any other input is a field whose value must be exactly show's value for that field.
            EXPECT_EQ(Keys(in), (std::vector<std::string>{"field", "value"})) << field;
            const std::string name = in.at("field");
            ExpectSameValue(in.at("value"), record.at(name), field + " input " + name);
        }
    }
}

class Explain : public ::testing::Test {
protected:
    qv::test::TempFolder dir;
};

TEST_F(Explain, JsonOfEveryLineWithTheValuesShowGives) {
    ExpectShapeAndValues(kAcme);
    // A 2004-2009 return is converted first, as show does.
    ExpectShapeAndValues((kExamples / "sample-2005.fti").string());
}

TEST_F(Explain, JsonOfTheDebtLineAndItsList) {
    const FtiResult r = RunFti({"explain", kAcme, "Bs21", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue all = Parse(r);
    ASSERT_EQ(all.size(), 1u);
    const JsonValue& e = all[0];
    EXPECT_EQ(e.at("value"), "266400.0000");
    EXPECT_TRUE(e.at("rule").is_null());
    // The attached debt list is the last input. Its one row gives 24,000.0000 in DueWI3Yrs. Bs21
    // has no rule and only Bs23 uses it.
    const JsonValue& list = e.at("inputs").back();
    EXPECT_EQ(list.at("table"), "tblCurrDebt");
    EXPECT_EQ(list.at("column"), "DueWI3Yrs");
    EXPECT_EQ(list.at("rows"), 1);
    EXPECT_EQ(list.at("value"), "24000.0000");
    ASSERT_EQ(e.at("usedBy").size(), 1u);
    EXPECT_EQ(e.at("usedBy")[0], "Bs23");
}

TEST_F(Explain, TextOfTheLinesNamedInTheOrderOfTheForms) {
    // The fields are named out of order, yet the output runs F200Line1, F200Line12, Bs28b. Each
    // line is followed by its indented rule and inputs, with a blank line between explanations.
    const FtiResult r = RunFti({"explain", kAcme, "Bs28b", "F200Line12", "F200Line1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Worked: 2,076,000 ÷ 1,000 × 1.25 = 2,595.00, which is above $250. The rule line therefore
    // reads no $250 exemption.
    EXPECT_EQ(r.out,
              "Form 200, line 1, total net assets in Oklahoma: balance sheet line 15, column B, to whole "
              "dollars: 2,731,100.95 → 2,731,101\n"
              "    Bs15b = 2,731,100.95  (Balance sheet, line 15, Net assets, column B, total in Oklahoma)\n"
              "\n"
              "Form 200, line 12, franchise tax: $1.25 for each $1,000 of line 11, to cents; due date "
              "7/1/2010, after 12/31/2007, so a tax of $250.00 or less is exempt; a tax above $20,000.00 is "
              "limited to the $20,000.00 maximum: 2,076,000 ÷ 1,000 × 1.25 = 2,595.00\n"
              "    rule: no $250 exemption\n"
              "    F200Line11 = 2,076,000  (Form 200, line 11, capital apportioned to Oklahoma)\n"
              "    DueDate = 7/1/2010  (Form 200, item C, due date)\n"
              "\n"
              "Balance sheet, line 28b, Capital stock: common stock: the book value of the issued common "
              "stock, from Schedule B: 40,000.00\n"
              "    SchedBIssuedCommonBook = 40,000.00  (Schedule B, issued common stock, book value)\n");
}

TEST_F(Explain, AnEntryNamedSaysWhatItIsAndWhatUsesIt) {
    // An entered field gets a one-sentence text of what it is, ending with the lines that use it.
    FtiResult r = RunFti({"explain", kAcme, "Bs5a"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Balance sheet, line 5, Other current assets, column A, total everywhere: "
              "the total everywhere of the attached list of other current assets, taken when the list "
              "closes. Used by Balance sheet, line 6, Total current assets, column A, total everywhere.\n");
    // A field used by no line, such as the name, has empty inputs and usedBy and a null rule.
    r = RunFti({"explain", kAcme, "CorpName", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue e = Parse(r).at(0);
    EXPECT_EQ(e.at("value"), "Red Earth Pipe & Supply, Inc.");
    EXPECT_TRUE(e.at("rule").is_null());
    EXPECT_TRUE(e.at("inputs").empty());
    EXPECT_TRUE(e.at("usedBy").empty());
}

TEST_F(Explain, UnknownFieldsFailNamingThem) {
    // F200Line4 is known and so is not listed. One unknown name gives the singular message and
    // more give the plural. Nothing reaches standard output.
    FtiResult r = RunFti({"explain", kAcme, "F200Line4", "Line99", "Reserved172"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.LastErrorLine(), "Unknown fields: Line99, Reserved172");
    // Field names are matched with their exact case.
    r = RunFti({"explain", kAcme, "f200line4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "Unknown field: f200line4");
}

TEST_F(Explain, AComputationThatStopsExplainsWhatCameBeforeAndFails) {
    const std::string file = dir.File("line8.fti");
    {
        qv::test::TestEnv env;
        qv::Franchise doc(2010, env.services);
        doc.LoadFromFile(kAcme);
        doc.Record.Set(qv::fld::Bs33, -*qv::Money::Parse("3515855"));
        doc.SaveToFile(file);
    }
    const FtiResult r = RunFti({"explain", file, "--json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(),
              "Line 8, the total value of assets and business done, is zero, so the Oklahoma "
              "percentage (line 9) cannot be computed under Option 1.");
    std::set<std::string> fields;
    for (const JsonValue& e : Parse(r))
        fields.insert(e.at("field").get<std::string>());
    EXPECT_TRUE(fields.contains("F200Line8"));
    EXPECT_FALSE(fields.contains("F200Line9"));
    EXPECT_FALSE(fields.contains("F200Line12"));
}

TEST_F(Explain, UsageAndMissingFiles) {
    // No file, or an unknown option, is a usage error with status 2. A missing file is status 1.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"explain"}, {"explain", "--bogus", kAcme}}) {
        const FtiResult r = RunFti(args);
        EXPECT_EQ(r.status, 2) << args.back();
    }
    const FtiResult r = RunFti({"explain", dir.File("none.fti")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.LastErrorLine(), "The File " + dir.File("none.fti") + " does not exist!");
}

} // namespace
