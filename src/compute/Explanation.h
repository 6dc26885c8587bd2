#pragma once

// How each computed line of a return was made: the explanations the return computation writes as it
// computes, one per line it writes. Each names the line, its value, the step and rules taken, the
// inputs with their values, and the figures worked out on the way, so that the sentence a user reads
// ("Form 200, line 4, capital employed in Oklahoma: line 1 less line 3, rounded up to the next
// $1,000: 2,731,101 − 783,359 = 1,947,742 → 1,948,000") is made from the very numbers that made
// the line. The words come from FieldCaptions.def and Explanations.def.

#include "Int128.h"
#include "RecordFields.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class ReturnRecord;

// A step of the computation or a rule it applies, as Explanations.def lists them.
enum class ExplainStep : uint8_t {
#define QV_EXPLAIN(id, taken, otherwise, wording) id,
#define QV_ENTRY(field, wording)
#include "Explanations.def"
#undef QV_ENTRY
#undef QV_EXPLAIN
    Count
};

// One number of an explanation, exact.
struct Figure {
    enum class Kind : uint8_t {
        Amount,  // Num / Den in 1/10,000 dollar
        Percent, // Num / Den in ten-thousandths of the fraction: 7595 is 75.95 %
        Number,  // a double of the record (a number of shares), in Real
        Whole,   // a whole number (months, a divisor), in Num
        Date,    // a DateValue, in Real
        Flag,    // a yes/no text of one character, its byte in Num (0: empty)
    };
    i128 Num = 0;
    int64_t Den = 1; // positive; a quotient not divided out
    // The double the record stores for a Number, a Date, or a Percent line (Form 200 line 9).
    double Real = 0;
    Kind Type = Kind::Amount;

    static Figure Amount(i128 units, int64_t den = 1) { return {units, den, 0, Kind::Amount}; }
    static Figure Percent(i128 tenThousandths, int64_t den = 1, double stored = 0) {
        return {tenThousandths, den, stored, Kind::Percent};
    }
    static Figure Number(double value) { return {0, 1, value, Kind::Number}; }
    static Figure Whole(i128 value) { return {value, 1, 0, Kind::Whole}; }
    static Figure Date(double value) { return {0, 1, value, Kind::Date}; }
    static Figure Flag(unsigned char c) { return {c, 1, 0, Kind::Flag}; }

    // True when the figure holds the same number as another of its kind.
    bool SameAs(const Figure& other) const;
};

// An input of a computed line: a field of the record, or one column of a schedule table added up
// over its rows.
struct ExplainedInput {
    FieldId Field = FieldId::Count; // Count for a table column
    std::string_view Table;         // "tblCurrDebt", a name that lives as long as the program
    std::string_view Column;        // "DueWI3Yrs", likewise
    size_t Rows = 0;
    Figure Value;

    bool IsTable() const { return !Table.empty(); }
    // "Form 200, line 1, total net assets in Oklahoma"; for a table, its caption and the column's.
    std::string Title() const;
    // The value as the figures of an explanation write it ("2,731,101", "185,420.17", "7/1/2010").
    std::string ValueText() const;
};

// The figures of the working, in the order they are written: "a + b − c = r", "x → y".
struct FigureToken {
    enum class Op : uint8_t {
        First,     // the first figure
        Plus,      // " + "
        Minus,     // " − "
        Times,     // " × "
        DividedBy, // " ÷ "
        Equals,    // " = ", the exact result (or, after a figure, one that equals it)
        Becomes,   // " → ", a rounding or a rule that changed it
    };
    Op Operation = Op::First;
    int8_t Input = -1;  // the input this figure is, or -1 for a constant or a result
    uint32_t Value = 0; // a constant or a result: where the Explanations keep it (Explanation::ValueOf)
};

class Explanations;

// One computed line as explained: a view into the Explanations that hold it.
class Explanation {
public:
    FieldId Field() const;
    // The line's value as the computation stored it.
    const Figure& Value() const;
    ExplainStep Step() const;
    // The name of the rule taken, where the line came from a choice ("$250 exemption", "Option 2",
    // "line 2 blank"); empty for plain arithmetic.
    std::string_view Rule() const;
    std::span<const ExplainedInput> Inputs() const;
    std::span<const FigureToken> Figures() const;
    // The number a figure of the working stands for.
    const Figure& ValueOf(const FigureToken& token) const;
    // The rules weighed after the step (Form 200 line 12: the due-date rule, then the maximum), and
    // whether each changed the line.
    struct Clause {
        ExplainStep Rule;
        bool Applied;
    };
    std::span<const Clause> Clauses() const;

    // The whole sentence: title, wording and figures, in UTF-8.
    std::string Text() const;
    // The wording alone, placeholders filled ("line 1 less line 3, rounded up to the next $1,000").
    std::string Wording() const;
    // The figures alone ("2,731,101 − 783,359 = 1,947,742 → 1,948,000").
    std::string FiguresText() const;
    // True when one of the inputs is this field.
    bool Uses(FieldId field) const;

private:
    friend class Explanations;
    Explanation(const Explanations& all, size_t index) : all_(&all), index_(index) {}
    const Explanations* all_;
    size_t index_;
};

// The explanations of one computation: the sink the computation writes to when one is passed in.
// Cleared at the start of every computation; after a computation that stopped with an error it
// holds the lines written before the stop. The storage is kept between computations, so that
// explaining every recalculation costs no allocation once it has grown.
class Explanations {
public:
    void Clear();
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    // In the order the computation wrote them.
    Explanation At(size_t i) const { return Explanation(*this, i); }
    // The explanation of a line, if the computation wrote it.
    std::optional<Explanation> Of(FieldId field) const;
    // Every explanation in the order of the forms (Form 200, Schedule B, balance sheet, Min/Max).
    std::vector<Explanation> InFormOrder() const;
    // The computed lines that take the field as an input, in the order of the forms.
    std::vector<FieldId> UsedBy(FieldId field) const;
    // True when there are explanations and every figure they took from the record, and every line
    // they explain, is what the record holds, with the current-debt list of that many rows: they
    // explain the figures the record shows, whichever computation made them.
    bool Match(const ReturnRecord& record, size_t currentDebtRows) const;

    // Written by the computation, line by line: Begin, the inputs and figures, the clauses, End.
    // A line begun and not ended (the computation stopped) is dropped by the next Begin or Clear.
    // They run for every line of every recalculation that is explained, so they are kept small.
    void Begin(FieldId field, ExplainStep step);
    // An input of the line begun; gives its index among the line's inputs.
    int Input(FieldId field, const Figure& value) {
        inputs_.push_back(ExplainedInput{field, {}, {}, 0, value});
        return static_cast<int>(inputs_.size() - open_.FirstInput - 1);
    }
    int TableInput(std::string_view table, std::string_view column, size_t rows, const Figure& sum) {
        inputs_.push_back(ExplainedInput{FieldId::Count, table, column, rows, sum});
        return static_cast<int>(inputs_.size() - open_.FirstInput - 1);
    }
    // The index of a field among the inputs of the line begun, or -1.
    int InputIndex(FieldId field) const;
    void Token(FigureToken::Op op, int input) {
        tokens_.push_back(FigureToken{op, static_cast<int8_t>(input), 0});
    }
    void Token(FigureToken::Op op, const Figure& value) {
        tokens_.push_back(FigureToken{op, -1, static_cast<uint32_t>(figures_.size())});
        figures_.push_back(value);
    }
    void Clause(ExplainStep rule, bool applied);
    void End(const Figure& value);

private:
    friend class Explanation;
    struct Entry {
        FieldId Field;
        ExplainStep Step;
        uint8_t ClauseCount;
        Explanation::Clause Clauses[2];
        uint32_t FirstInput, InputCount, FirstToken, TokenCount;
        Figure Value;
    };
    std::vector<Entry> entries_;
    std::vector<ExplainedInput> inputs_;
    std::vector<FigureToken> tokens_;
    std::vector<Figure> figures_;
    Entry open_{};
    bool isOpen_ = false;
};

// The name of a step's rule when taken, and when weighed and not applied (both may be empty).
std::string_view RuleTaken(ExplainStep step);
std::string_view RuleNotApplied(ExplainStep step);

// What a line the user sets (by typing, a button, a list or a dialog) is, for a user asking about it:
// its title, how it is set where a button, list or dialog sets it, and the computed lines that use
// it ("Form 200, line 17, previous estimated payment: typed on the form. Used by Form 200, line 18,
// total due."). usedBy comes from the explanations of the last computation.
std::string EntryText(FieldId field, std::span<const FieldId> usedBy);
// How a line that is not typed is set, or empty for a typed one.
std::string_view EntryRule(FieldId field);

// A figure as the explanations write it, with United States conventions: amounts grouped by threes
// with at least `decimals` places (0 or 2) and as many more, up to four, as the value needs ("…" when
// it has more); percentages with two to four places ("75.95 %"); dates as M/D/YYYY.
std::string FigureText(const Figure& figure, int decimals = 2);

} // namespace qv
