/*
 * Checks the explanations ComputeReturn writes into an Explanations sink against the record the
 * computation leaves behind. Each return in kReturns is loaded into a ReturnFixture by setting
 * fields from text and appending current-debt rows, then computed with and without a sink. The
 * parameterized tests check that every computed line is explained once with the record's own
 * values, and that perturbing any entered field changes only lines whose chain of inputs reaches
 * it. Further tests pin exact sentences, rule coverage, matching, input lists, form order, entry
 * texts and figure formatting.
 */
#include "ComputeReturn.h"
#include "Explanation.h"
#include "FieldCaptions.h"
#include "FieldText.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace qv;
using namespace qv::test;

namespace {

// Every line the computation writes.
const std::vector<FieldId> kComputedLines = {
    FieldId::Bs6a,
    FieldId::Bs6b,
    FieldId::Bs15a,
    FieldId::Bs15b,
    FieldId::Bs18a,
    FieldId::Bs18b,
    FieldId::Bs21,
    FieldId::SchedBAuthCommonBook,
    FieldId::SchedBAuthPrefBook,
    FieldId::SchedBIssuedCommonBook,
    FieldId::SchedBIssuedPrefBook,
    FieldId::Bs28a,
    FieldId::Bs28b,
    FieldId::Bs23,
    FieldId::Bs32,
    FieldId::F200Line1,
    FieldId::F200Line2,
    FieldId::F200Line3,
    FieldId::F200Line4,
    FieldId::F200Line5,
    FieldId::F200Line6,
    FieldId::F200Line7,
    FieldId::F200Line8,
    FieldId::F200Line9,
    FieldId::F200Line10,
    FieldId::F200Line11,
    FieldId::F200Line12,
    FieldId::F200Line14,
    FieldId::F200Line18,
    FieldId::MMLine3,
    FieldId::MMLine7,
};

// Linear search of kComputedLines; used both to skip computed fields when entered ones are
// perturbed and to reject explanations of fields that are not computed lines.
bool IsComputed(FieldId id) {
    return std::find(kComputedLines.begin(), kComputedLines.end(), id) != kComputedLines.end();
}

// One entered value: a field name and the text handed to SetField for it.
struct Value {
    const char* field;
    const char* text;
};

// A named return: entered field values, plus one current-debt row for each entry of debtRows.
struct ReturnCase {
    const char* name;
    std::vector<Value> inputs;
    std::vector<const char*> debtRows; // DueWI3Yrs of rows of tblCurrDebt
};

// Returns chosen so that between them every rule of the computation is taken: the way without
// apportionment and both options of the other, each rule of the due date applied and not, the
// maximum, interest of one month or more and below one.
const std::vector<ReturnCase> kReturns = {
    {"AllInOklahomaAbove250",
     {{"Bs1a", "2731100.95"}, {"Bs1b", "2731100.95"}, {"Bs19", "783358.62"}, {"DueDate", "2010-07-01"}},
     {}},
    {"Exemption250",
     {{"Bs1a", "200000"}, {"Bs1b", "200000"}, {"DueDate", "2009-01-15"}, {"InterestMonths", "2"}},
     {}},
    {"MinimumTaxNoDueDate", {{"Bs1a", "1000"}, {"Bs1b", "1000"}, {"MMLine1", "10"}}, {}},
    {"MinimumTaxNotNeeded", {{"Bs1a", "1000000"}, {"Bs1b", "1000000"}, {"DueDate", "2006-06-30"}}, {}},
    {"Exemption10", {{"Bs1a", "8000"}, {"Bs1b", "8000"}, {"DueDate", "2007-01-01"}}, {}},
    {"No10Exemption", {{"Bs1a", "9000"}, {"Bs1b", "9000"}, {"DueDate", "2007-12-31"}}, {}},
    {"Maximum",
     {{"Bs1a", "20000000"},
      {"Bs1b", "20000000"},
      {"DueDate", "2010-07-01"},
      {"InterestMonths", "1"},
      {"MMLine1", "20000"}},
     {}},
    {"Option1InterestThreeMonths",
     {{"Bs1a", "2000000"},
      {"Bs1b", "500000"},
      {"Bs19", "400000"},
      {"Bs33", "3000000"},
      {"Bs34", "1000000"},
      {"F200Option1", "Y"},
      {"DueDate", "2010-04-15"},
      {"InterestMonths", "3"},
      {"MMLine1", "10"},
      {"F200Line13", "100"},
      {"F200Line17", "50"}},
     {"1200.50", "300"}},
    {"Option2NegativeMonths",
     {{"Bs1a", "2000000"},
      {"Bs1b", "500000"},
      {"Bs19", "400000"},
      {"Bs33", "3000000"},
      {"Bs34", "1000000"},
      {"F200Option1", "N"},
      {"DueDate", "2010-04-15"},
      {"InterestMonths", "-2"},
      {"MMLine1", "10"}},
     {}},
    {"StockAndDebt",
     {{"Bs1a", "5000"},
      {"Bs1b", "4000"},
      {"Bs9aa", "1000"},
      {"Bs9ba", "250"},
      {"Bs33", "100"},
      {"F200Option1", "Y"},
      {"SchedBAuthCommonShares", "1000.5"},
      {"SchedBAuthCommonPar", "0.015"},
      {"SchedBIssuedCommonShares", "0.3"},
      {"SchedBIssuedCommonPar", "0.05"},
      {"SchedBIssuedPrefShares", "1500"},
      {"SchedBIssuedPrefPar", "100"},
      {"SchedDDebt1DueWithin3Yrs", "1000"},
      {"SchedDDebt9DueWithin3Yrs", "2.5"}},
     {"10", "", "20.25"}},
};

// A fixture holding one ReturnCase: inputs are set on the record in order, then each debt row is
// appended and posted to tblCurrDebt.
struct Loaded : ReturnFixture {
    explicit Loaded(const ReturnCase& c) {
        for (const Value& v : c.inputs)
            SetField(Rec(), v.field, v.text);
        for (const char* due : c.debtRows) {
            dm.tblCurrDebt.Append();
            dm.tblCurrDebt.SetText("Name", "Lender");
            if (*due != '\0')
                dm.tblCurrDebt.SetText("DueWI3Yrs", due);
            dm.tblCurrDebt.Post();
        }
    }
};

// The example return that comes with the program.
struct Example : ReturnFixture {
    // Loads the example file from the source tree, so this fixture needs QV_SOURCE_DIR defined at
    // build time.
    Example() { doc->LoadFromFile(QV_SOURCE_DIR "/examples/acme.fti"); }
};

// A figure against the field of the record it stands for.
void ExpectRecordValue(const ReturnRecord& r, FieldId id, const Figure& f, const std::string& where) {
    // Checks the figure against the record field by kind: Money as an Amount of the same units,
    // Double by value only without checking its type, Date as the stored double, Int32 as a Whole,
    // YesNo as a Flag holding the first byte of the text or 0 when blank; any other kind fails the
    // test.
    const FieldDef& def = DefOf(id);
    switch (def.Kind) {
    case FieldKind::Money:
        EXPECT_EQ(f.Type, Figure::Kind::Amount) << where;
        EXPECT_TRUE(f.SameAs(Figure::Amount(r.GetMoney(def).Units()))) << where;
        break;
    case FieldKind::Double:
        EXPECT_EQ(f.Real, r.GetDouble(def)) << where;
        break;
    case FieldKind::Date:
        EXPECT_EQ(f.Type, Figure::Kind::Date) << where;
        EXPECT_EQ(f.Real, r.GetDouble(def)) << where;
        break;
    case FieldKind::Int32:
        EXPECT_EQ(f.Type, Figure::Kind::Whole) << where;
        EXPECT_TRUE(f.Num == r.GetInt32(def)) << where;
        break;
    case FieldKind::YesNo: {
        const std::string text = r.GetText(def);
        EXPECT_EQ(f.Type, Figure::Kind::Flag) << where;
        EXPECT_TRUE(f.Num == (text.empty() ? 0 : static_cast<unsigned char>(text[0]))) << where;
        break;
    }
    default:
        ADD_FAILURE() << where << ": an input of an unexpected kind";
    }
}

// Sum of one money column over every row, skipping null cells; a table input of an explanation
// must equal this figure.
Money ColumnTotal(const ScheduleTable& t, std::string_view column) {
    Money sum;
    const size_t col = static_cast<size_t>(t.ColumnIndex(column));
    for (size_t row = 0; row < t.RecordCount(); ++row)
        if (!t.NullAt(row, col))
            sum += t.MoneyAt(row, col);
    return sum;
}

// Every computed line is explained once, with the value it holds; each input shows the value the
// record holds; the sentence begins with the line's title and ends with its value.
void ExpectExplainsEveryLine(ReturnFixture& f, const std::string& name) {
    // Computes with a sink and walks every explanation; the seen set rejects duplicates,
    // IsComputed rejects other fields, and the count check at the end then proves each computed
    // line appears exactly once.
    Explanations x;
    ComputeReturn(*f.doc, &x);
    const ReturnRecord& r = f.Rec();
    std::set<FieldId> seen;
    for (size_t i = 0; i < x.Size(); ++i) {
        const Explanation e = x.At(i);
        const std::string where = name + ": " + std::string(DefOf(e.Field()).Name);
        EXPECT_TRUE(seen.insert(e.Field()).second) << where << " explained twice";
        EXPECT_TRUE(IsComputed(e.Field())) << where << " is not a computed line";
        ExpectRecordValue(r, e.Field(), e.Value(), where);
        const std::string text = e.Text();
        // rfind with a start position of 0 can only match at the beginning, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind(FieldTitle(e.Field()) + ": ", 0), 0u) << where << ": " << text;
        // The value is accepted written to 0 or 2 decimals after a colon or a space, since
        // sentences end in whole dollars (→ 1,948,000) or in cents (= 2,435.00).
        const std::string value0 = FigureText(e.Value(), 0), value2 = FigureText(e.Value(), 2);
        EXPECT_TRUE(text.ends_with(": " + value0) || text.ends_with(" " + value0) ||
                    text.ends_with(" " + value2) || text.ends_with(": " + value2))
            << where << ": " << text;
        // A table input must match the named table's row count and column total; a field input
        // must match the record's value.
        for (const ExplainedInput& in : e.Inputs()) {
            if (in.IsTable()) {
                const ScheduleTable* t = nullptr;
                // Finds the table by name among the document's file tables; the last match wins,
                // and the ASSERT returns from this whole function when none matches.
                for (const ScheduleTable* table : f.dm.FileTables())
                    if (table->Name() == in.Table)
                        t = table;
                ASSERT_NE(t, nullptr) << where;
                // The row count includes rows whose column is null, while the value comes only
                // from the non-null cells.
                EXPECT_EQ(in.Rows, t->RecordCount()) << where;
                EXPECT_TRUE(in.Value.SameAs(Figure::Amount(ColumnTotal(*t, in.Column).Units()))) << where;
            } else {
                ExpectRecordValue(r, in.Field, in.Value,
                                  where + " input " + std::string(DefOf(in.Field).Name));
            }
        }
    }
    EXPECT_EQ(seen.size(), kComputedLines.size()) << name;
}

// The fields and tables a computed line is made from, following the computed inputs down to the
// entered ones.
std::set<std::string> Sources(const Explanations& x, FieldId line) {
    // Depth-first walk with an explicit stack: done skips fields already visited, fields without
    // an explanation (the entered ones) are recorded but not followed, and table inputs are
    // recorded by table name only. The result also holds the computed lines in between, so
    // F200Line12 yields F200Line11 and DueDate, then F200Line11's own inputs.
    std::set<std::string> out;
    std::vector<FieldId> todo = {line};
    std::set<FieldId> done;
    while (!todo.empty()) {
        const FieldId id = todo.back();
        todo.pop_back();
        if (!done.insert(id).second)
            continue;
        const std::optional<Explanation> e = x.Of(id);
        if (!e)
            continue;
        for (const ExplainedInput& in : e->Inputs()) {
            if (in.IsTable()) {
                out.insert(std::string(in.Table));
                continue;
            }
            out.insert(std::string(DefOf(in.Field).Name));
            todo.push_back(in.Field);
        }
    }
    return out;
}

// Other values to try in a field: each changes it, and between them they cross the thresholds the
// computation has for it.
std::vector<std::string> Changes(const FieldDef& def, const std::string& now) {
    // Values per kind: Money a large amount, a negative cent and a single unit; Date one day
    // before 7/1/2006, one between it and 12/31/2007, one after both, and none; Int32 includes 0
    // and 1, either side of the months-below-1 interest rule. YesNo flips the current text, so now
    // is used only there.
    switch (def.Kind) {
    case FieldKind::Money:
        return {"1234567.89", "-0.01", "0.0001"};
    case FieldKind::Double:
        return {"3", "0.5"};
    case FieldKind::Date:
        return {"2006-06-30", "2007-06-01", "2010-07-01", ""};
    case FieldKind::Int32:
        return {"0", "1", "7"};
    case FieldKind::YesNo:
        return {now == "Y" ? "N" : "Y"};
    default:
        return {};
    }
}

// Changing any entered field or the current-debt rows changes only lines whose explanations lead to
// it: the inputs listed are all the inputs there are.
void ExpectInputsComplete(const std::function<std::unique_ptr<ReturnFixture>()>& make,
                          const std::string& name) {
    // Computes a baseline with explanations and copies its record; every perturbed fixture is
    // built fresh from make and computed without a sink, so any difference in a computed line
    // comes from that one change.
    auto base = make();
    Explanations x;
    ComputeReturn(*base->doc, &x);
    const ReturnRecord before = base->Rec();
    // For each computed line whose stored bytes differ from the baseline, the changed source must
    // be among that line's Sources.
    auto check = [&](const ReturnFixture& changed, const std::string& source, const std::string& what) {
        for (FieldId line : kComputedLines) {
            const FieldDef& def = DefOf(line);
            // Compares the raw bytes at the field's offset and size, so any change in storage
            // counts, not only a change in the shown value.
            if (std::equal(before.Bytes.begin() + def.Offset, before.Bytes.begin() + def.Offset + def.Size,
                           changed.doc->Record.Bytes.begin() + def.Offset))
                continue;
            EXPECT_TRUE(Sources(x, line).contains(source)) << name << ": " << what << " changes " << def.Name
                                                           << ", whose explanation does not list " << source;
        }
    };
    for (const FieldDef& def : kRecordFields) {
        // The FieldId is taken from the definition's position in kRecordFields, so FieldId values
        // must equal positions in that array.
        if (def.Kind == FieldKind::Reserved || IsComputed(static_cast<FieldId>(&def - kRecordFields)))
            continue;
        // The current text is read from the baseline record only so that Changes can flip a YesNo.
        for (const std::string& value : Changes(def, FieldText(before, def.Name))) {
            auto changed = make();
            SetField(changed->Rec(), def.Name, value);
            try {
                ComputeReturn(*changed->doc);
            } catch (const std::exception&) {
                continue; // a change that stops the computation (line 8 zero under Option 1)
            }
            check(*changed, std::string(def.Name), std::string(def.Name) + " = " + value);
        }
    }
    auto changed = make();
    changed->dm.tblCurrDebt.Append();
    changed->dm.tblCurrDebt.SetText("DueWI3Yrs", "987.65");
    changed->dm.tblCurrDebt.Post();
    ComputeReturn(*changed->doc);
    check(*changed, "tblCurrDebt", "a further current-debt row");
}

// Names each instance after its case, so the names in kReturns must be unique and made of letters,
// digits and underscores, as googletest requires.
std::string CaseName(const ::testing::TestParamInfo<ReturnCase>& info) {
    return info.param.name;
}

class EveryReturn : public ::testing::TestWithParam<ReturnCase> {};

} // namespace

TEST_P(EveryReturn, ExplainsEveryLineWithTheRecordsValues) {
    Loaded f(GetParam());
    ExpectExplainsEveryLine(f, GetParam().name);
}

TEST_P(EveryReturn, ListsEveryInputThatChangesALine) {
    const ReturnCase c = GetParam();
    // The lambda captures c by reference; c lives until the call returns, and each call builds a
    // new Loaded.
    ExpectInputsComplete([&] { return std::make_unique<Loaded>(c); }, c.name);
}

INSTANTIATE_TEST_SUITE_P(Explanations, EveryReturn, ::testing::ValuesIn(kReturns), CaseName);

TEST(Explanations, TheExampleReturn) {
    Example f;
    ExpectExplainsEveryLine(f, "acme");
    ExpectInputsComplete([] { return std::make_unique<Example>(); }, "acme");
}

// Collects the Rule of every explanation over all returns, then requires each step's taken and
// not-applied rules to appear among them; an empty rule means the step has no such alternative and
// is skipped.
TEST(Explanations, EveryRuleIsTakenByOneOfTheReturns) {
    std::set<std::string> taken;
    for (const ReturnCase& c : kReturns) {
        Loaded f(c);
        Explanations x;
        ComputeReturn(*f.doc, &x);
        for (size_t i = 0; i < x.Size(); ++i)
            taken.insert(std::string(x.At(i).Rule()));
    }
    // Steps are enumerated by casting 0 up to ExplainStep::Count, so the enum must be contiguous
    // with Count last.
    for (size_t s = 0; s < static_cast<size_t>(ExplainStep::Count); ++s) {
        const auto step = static_cast<ExplainStep>(s);
        for (std::string_view rule : {RuleTaken(step), RuleNotApplied(step)}) {
            if (!rule.empty()) {
                EXPECT_TRUE(taken.contains(std::string(rule))) << rule;
            }
        }
    }
}

TEST(Explanations, ComputingWithThemChangesNothingElse) {
    for (const ReturnCase& c : kReturns) {
        // Two fixtures from the same case, one computed plainly and one with a sink, must end with
        // equal records.
        Loaded plain(c), explained(c);
        ComputeReturn(*plain.doc);
        Explanations x;
        ComputeReturn(*explained.doc, &x);
        EXPECT_EQ(plain.Rec(), explained.Rec()) << c.name;
        // The same sink again: cleared first, the same explanations.
        const std::string first = x.At(0).Text();
        const size_t size = x.Size();
        ComputeReturn(*explained.doc, &x);
        EXPECT_EQ(x.Size(), size) << c.name;
        EXPECT_EQ(x.At(0).Text(), first) << c.name;
    }
}

// One expected sentence: the return by name, the line, its rule (empty for a line without one) and
// its full text.
struct TextCase {
    const char* caseName;
    FieldId line;
    const char* rule;
    const char* text;
};

TEST(Explanations, SentencesInTheFormsWords) {
    const TextCase cases[] = {
        {"AllInOklahomaAbove250", FieldId::F200Line4, "no apportionment",
         "Form 200, line 4, capital employed in Oklahoma: line 1 less line 3, rounded up to the next $1,000: "
         "2,731,101 − 783,359 = 1,947,742 → 1,948,000"},
        {"AllInOklahomaAbove250", FieldId::F200Line2, "line 2 blank",
         "Form 200, line 2, total net assets: left blank because balance sheet line 15 is the same in "
         "columns A and B (every asset is in Oklahoma): 2,731,100.95 = 2,731,100.95 → 0"},
        {"AllInOklahomaAbove250", FieldId::F200Line12, "no $250 exemption",
         "Form 200, line 12, franchise tax: $1.25 for each $1,000 of line 4, to cents; due date 7/1/2010, "
         "after 12/31/2007, so a tax of $250.00 or less is exempt; a tax above $20,000.00 is limited to "
         "the $20,000.00 maximum: 1,948,000 ÷ 1,000 × 1.25 = 2,435.00"},
        {"AllInOklahomaAbove250", FieldId::F200Line5, "no apportionment",
         "Form 200, line 5, total gross business done in Oklahoma: not used, since line 2 is blank and "
         "line 4 holds the capital employed in Oklahoma: 0"},
        {"Exemption250", FieldId::F200Line12, "$250 exemption",
         "Form 200, line 12, franchise tax: $1.25 for each $1,000 of line 4, to cents; due date "
         "1/15/2009, after 12/31/2007, so a tax of $250.00 or less is exempt; a tax above $20,000.00 is "
         "limited to the $20,000.00 maximum: 200,000 ÷ 1,000 × 1.25 = 250.00 → 0.00"},
        {"MinimumTaxNoDueDate", FieldId::F200Line12, "minimum tax",
         "Form 200, line 12, franchise tax: $1.25 for each $1,000 of line 4, to cents; due date not "
         "given, before 7/1/2006, so a tax below $10.00 is raised to the $10.00 minimum; a tax above "
         "$20,000.00 is limited to the $20,000.00 maximum: 1,000 ÷ 1,000 × 1.25 = 1.25 → 10.00"},
        {"Maximum", FieldId::F200Line12, "$20,000 maximum",
         "Form 200, line 12, franchise tax: $1.25 for each $1,000 of line 4, to cents; due date "
         "7/1/2010, after 12/31/2007, so a tax of $250.00 or less is exempt; a tax above $20,000.00 is "
         "limited to the $20,000.00 maximum: 20,000,000 ÷ 1,000 × 1.25 = 25,000.00 → 20,000.00"},
        {"Maximum", FieldId::MMLine3, "interest months 1 or more",
         "Minimum/maximum return, line 3, interest: 1.25 % of line 1 a month for 1 month, to 1/10,000 "
         "dollar with a remainder going up: 1 × 1.25 % × 20,000.00 = 250.00"},
        {"Option1InterestThreeMonths", FieldId::F200Line9, "Option 1",
         "Form 200, line 9, percentage of Oklahoma assets: Option 1 (assets and business done): line 6 "
         "divided by line 8, to four places: 1,500,000 ÷ 5,000,000 = 30.00 %"},
        {"Option1InterestThreeMonths", FieldId::F200Line11, "apportionment",
         "Form 200, line 11, capital apportioned to Oklahoma: line 9 times line 10, rounded up to the "
         "next $1,000: 30.00 % × 1,598,499 = 479,549.70 → 480,000"},
        {"Option1InterestThreeMonths", FieldId::F200Line14, "interest months 1 or more",
         "Form 200, line 14, interest: 1.25 % of line 12 a month for 3 months, to cents: 3 × 1.25 % × "
         "600.00 = 22.50"},
        {"Option1InterestThreeMonths", FieldId::F200Line18, "",
         "Form 200, line 18, total due: lines 12 to 16 added, less line 17: 600.00 + 100.00 + 22.50 − "
         "50.00 = 672.50"},
        {"Option1InterestThreeMonths", FieldId::Bs21, "",
         "Balance sheet, line 21, Indebtedness payable three years or less after issuance: the nine rows "
         "of Schedule D on the page plus 2 rows of the attached list, balance payable within three years "
         "of issuance, added: 1,500.50"},
        {"Option2NegativeMonths", FieldId::F200Line9, "Option 2",
         "Form 200, line 9, percentage of Oklahoma assets: Option 2 (assets only): line 1 divided by line "
         "2, to four places: 500,000 ÷ 2,000,000 = 25.00 %"},
        {"Option2NegativeMonths", FieldId::F200Line14, "interest months below 1",
         "Form 200, line 14, interest: no interest, since the months of interest are below 1 (-2 "
         "months): 0.00"},
        {"StockAndDebt", FieldId::SchedBAuthCommonBook, "",
         "Schedule B, authorized common stock, book value: number of shares times par value of each "
         "share, to cents: 1,000.5 × 0.0150 = 15.0075 → 15.01"},
        {"StockAndDebt", FieldId::SchedBIssuedCommonBook, "",
         "Schedule B, issued common stock, book value: number of shares times par value of each share, "
         "to cents: 0.3 × 0.05 = 0.0150 → 0.02"},
        {"StockAndDebt", FieldId::Bs28a, "",
         "Balance sheet, line 28a, Capital stock: preferred stock: the book value of the issued first "
         "preferred stock, from Schedule B: 150,000.00"},
        {"StockAndDebt", FieldId::Bs21, "",
         "Balance sheet, line 21, Indebtedness payable three years or less after issuance: the nine rows "
         "of Schedule D on the page plus 3 rows of the attached list, balance payable within three years "
         "of issuance, added: 1,000.00 + 2.50 + 30.25 = 1,032.75"},
        {"StockAndDebt", FieldId::Bs15a, "",
         "Balance sheet, line 15, Net assets, column A, total everywhere: lines 6 to 14 added, less the "
         "accumulated depreciation, depletion and amortization of lines 9b, 10b, 11b and 13b: 5,000.00 + "
         "1,000.00 − 250.00 = 5,750.00"},
        {"StockAndDebt", FieldId::F200Line2, "line 2 filled",
         "Form 200, line 2, total net assets: balance sheet line 15, column A, to whole dollars, since it "
         "differs from column B: 5,750.00"},
        {"StockAndDebt", FieldId::F200Line9, "Option 1",
         "Form 200, line 9, percentage of Oklahoma assets: Option 1 (assets and business done): line 6 "
         "divided by line 8, to four places: 4,000 ÷ 5,850 = 68.3760… % → 68.38 %"},
    };
    // Cases are found by name; at() throws on a name missing from kReturns, and the pointers stay
    // valid because kReturns is a namespace-scope constant.
    std::map<std::string, const ReturnCase*> returns;
    for (const ReturnCase& c : kReturns)
        returns[c.name] = &c;
    for (const TextCase& c : cases) {
        Loaded f(*returns.at(c.caseName));
        Explanations x;
        ComputeReturn(*f.doc, &x);
        const std::optional<Explanation> e = x.Of(c.line);
        ASSERT_TRUE(e.has_value()) << c.caseName << " " << DefOf(c.line).Name;
        EXPECT_EQ(e->Text(), c.text) << c.caseName;
        EXPECT_EQ(e->Rule(), c.rule) << c.caseName << " " << DefOf(c.line).Name;
    }
}

TEST(Explanations, AStoppedComputationExplainsTheLinesBeforeTheStop) {
    ReturnFixture f;
    SetField(f.Rec(), "Bs1a", "1000");
    SetField(f.Rec(), "Bs1b", "500");
    SetField(f.Rec(), "Bs33", "-1000");
    SetField(f.Rec(), "F200Option1", "Y");
    Explanations x;
    EXPECT_THROW(ComputeReturn(*f.doc, &x), Error);
    EXPECT_TRUE(x.Of(FieldId::F200Line8).has_value());
    EXPECT_FALSE(x.Of(FieldId::F200Line9).has_value());
    EXPECT_FALSE(x.Of(FieldId::F200Line12).has_value());
    // The next computation starts afresh, with nothing left over from the line that stopped.
    SetField(f.Rec(), "F200Option1", "N");
    ComputeReturn(*f.doc, &x);
    EXPECT_EQ(x.Size(), kComputedLines.size());
    EXPECT_EQ(x.Of(FieldId::F200Line9)->Inputs().size(), 3u); // lines 1 and 2, the option
}

TEST(Explanations, TheyMatchTheRecordTheyExplainAndNoOther) {
    // kReturns[7] is Option1InterestThreeMonths, so reordering kReturns changes what this test and
    // the next one load.
    Loaded f(kReturns[7]); // two current-debt rows
    Explanations x;
    // Match takes a record and a count of list rows; an empty sink matches nothing.
    EXPECT_FALSE(x.Match(f.Rec(), 2)) << "none yet";
    ComputeReturn(*f.doc, &x);
    EXPECT_TRUE(x.Match(f.Rec(), 2));
    EXPECT_FALSE(x.Match(f.Rec(), 3)) << "another number of list rows";
    // Each field an explanation reads, given a different value, must break the match; DueDate gets
    // a later date, the others 9.
    for (const char* change : {"Bs1a", "F200Line13", "InterestMonths", "DueDate"}) {
        ReturnRecord other = f.Rec();
        SetField(other, change, change == std::string("DueDate") ? "2011-01-01" : "9");
        EXPECT_FALSE(x.Match(other, 2)) << change;
    }
    ReturnRecord option = f.Rec();
    SetField(option, "F200Option1", "N");
    EXPECT_FALSE(x.Match(option, 2));
    ReturnRecord unrelated = f.Rec();
    // CorpName feeds no computed line, so changing it keeps the match, which rests on the
    // explained inputs.
    SetField(unrelated, "CorpName", "Another");
    EXPECT_TRUE(x.Match(unrelated, 2)) << "a field no line uses";
}

TEST(Explanations, InputsOfALine) {
    Loaded f(kReturns[7]); // Option 1
    Explanations x;
    ComputeReturn(*f.doc, &x);
    // Lists a line's inputs in order, writing a table input as table.column followed by x and its
    // row count.
    auto names = [&](FieldId line) {
        std::vector<std::string> out;
        for (const ExplainedInput& in : x.Of(line)->Inputs())
            out.push_back(in.IsTable() ? std::string(in.Table) + "." + std::string(in.Column) + " x" +
                                             std::to_string(in.Rows)
                                       : std::string(DefOf(in.Field).Name));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(FieldId::F200Line9), (V{"F200Line6", "F200Line8", "F200Option1", "F200Line2"}));
    EXPECT_EQ(names(FieldId::F200Line12), (V{"F200Line11", "DueDate"}));
    EXPECT_EQ(names(FieldId::F200Line14), (V{"InterestMonths", "F200Line12"}));
    EXPECT_EQ(names(FieldId::Bs28b), (V{"SchedBIssuedCommonBook"}));
    const V debt = names(FieldId::Bs21);
    ASSERT_EQ(debt.size(), 10u);
    EXPECT_EQ(debt.back(), "tblCurrDebt.DueWI3Yrs x2");
    EXPECT_EQ(x.Of(FieldId::Bs21)->Inputs().back().Title(),
              "current debt beyond the page (Schedule D), balance payable within three years of issuance");
}

TEST(Explanations, InTheOrderOfTheForms) {
    Example f;
    Explanations x;
    ComputeReturn(*f.doc, &x);
    std::vector<FieldId> order;
    for (const Explanation& e : x.InFormOrder())
        order.push_back(e.Field());
    ASSERT_EQ(order.size(), kComputedLines.size());
    EXPECT_EQ(order.front(), FieldId::F200Line1);
    EXPECT_EQ(order[14], FieldId::SchedBAuthCommonBook); // after Form 200 lines 1 to 12, 14 and 18
    EXPECT_EQ(order.back(), FieldId::MMLine7);
    // Form order must never go backwards between neighbouring explanations.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LE(FormOf(order[i - 1]), FormOf(order[i]));
}

TEST(Explanations, WhatAnEntryIsAndWhatUsesIt) {
    Example f;
    Explanations x;
    ComputeReturn(*f.doc, &x);
    // UsedBy gives the computed lines that list the field as an input, here Form 200 lines before
    // the balance-sheet line.
    EXPECT_EQ(x.UsedBy(FieldId::Bs15b),
              (std::vector<FieldId>{FieldId::F200Line1, FieldId::F200Line2, FieldId::Bs18b}));
    // EntryText joins the field's title, how it is entered, and the lines that use it, or a note
    // that none does.
    EXPECT_EQ(EntryText(FieldId::F200Line17, x.UsedBy(FieldId::F200Line17)),
              "Form 200, line 17, previous estimated payment: typed on the form. Used by Form 200, line 18, "
              "total due.");
    EXPECT_EQ(EntryText(FieldId::F200Line15, x.UsedBy(FieldId::F200Line15)),
              "Form 200, line 15, penalty: 10 % of line 12, to cents, when calculated with the button beside "
              "the line; it then follows line 12 at every recalculation. Used by Form 200, line 18, total "
              "due.");
    EXPECT_EQ(EntryText(FieldId::CorpName, x.UsedBy(FieldId::CorpName)),
              "Form 200, name of corporation: typed on the form. No computed line uses it.");
    // Every line with a rule of its own is a line the user sets.
    for (const FieldCaption& c : FieldCaptions()) {
        if (!EntryRule(c.Id).empty()) {
            EXPECT_FALSE(IsComputed(c.Id)) << DefOf(c.Id).Name;
        }
    }
}

TEST(Explanations, FiguresAsWritten) {
    struct Case {
        Figure figure;
        int decimals;
        const char* text;
    };
    // Amounts are in 1/10,000 dollar and percents in 1/100 percent; the optional second argument
    // divides, and an inexact quotient is cut to four places followed by …, so 20000 ÷ 3 units
    // gives 0.6666…. Decimals 0 drops .00 from whole dollars, but a fraction still shows to cents
    // or beyond (5000 → 0.50, 1250 → 0.1250).
    const Case cases[] = {
        {Figure::Amount(27311009500), 2, "2,731,100.95"},
        {Figure::Amount(27311010000), 0, "2,731,101"},
        {Figure::Amount(27311010000), 2, "2,731,101.00"},
        {Figure::Amount(-15000000), 2, "-1,500.00"},
        {Figure::Amount(1250), 2, "0.1250"},
        {Figure::Amount(1250), 0, "0.1250"},
        {Figure::Amount(5000), 0, "0.50"},
        {Figure::Amount(150075), 2, "15.0075"},
        {Figure::Amount(1, 3), 2, "0.0000…"},
        {Figure::Amount(20000, 3), 2, "0.6666…"},
        {Figure::Amount(0), 0, "0"},
        {Figure::Percent(7595), 2, "75.95 %"},
        {Figure::Percent(125), 2, "1.25 %"},
        {Figure::Percent(10000, 3), 2, "33.3333… %"},
        {Figure::Number(1000.5), 2, "1,000.5"},
        {Figure::Number(100000), 2, "100,000"},
        {Figure::Whole(-12), 2, "-12"},
        {Figure::Date(DateOf("2010-07-01")), 2, "7/1/2010"},
        {Figure::Date(0), 2, "not given"},
        {Figure::Flag('Y'), 2, "Y"},
        {Figure::Flag(0), 2, "blank"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FigureText(c.figure, c.decimals), c.text);
}
