/*
 * Records how each computed line was made and turns those records into text. The computation calls
 * Begin, then Input, TableInput, Token and Clause, and then End for each line. Those calls append
 * to flat vectors of entries, inputs, tokens and figures, so one computation allocates nothing
 * once the vectors have grown. An Explanation is only a pointer to its Explanations plus an index,
 * and it reads its slices through the owner on every call. The text is built from three parts:
 * words taken from Explanations.def, numbers formatted exactly from i128 quotients, and a
 * sum-compressing pass over the tokens. Match compares the recorded values with a ReturnRecord.
 */
#include "Explanation.h"

#include "DateValue.h"
#include "ExactMoney.h"
#include "FieldCaptions.h"
#include "ReturnRecord.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace qv {

namespace {

// The three wordings of one step: its rule name when taken, its rule name when weighed but not
// applied, and the sentence with {rows}, {months} or {due} placeholders.
struct StepWords {
    std::string_view Taken;
    std::string_view Otherwise;
    std::string_view Wording;
};

// QV_ENTRY expands to nothing here, so only QV_EXPLAIN lines add rows. The header expands the same
// file the same way into ExplainStep, so row i belongs to step i.
constexpr StepWords kSteps[] = {
#define QV_EXPLAIN(id, taken, otherwise, wording) {taken, otherwise, wording},
#define QV_ENTRY(field, wording)
#include "Explanations.def"
#undef QV_ENTRY
#undef QV_EXPLAIN
};
// One row per step, so WordsOf can index kSteps by the enum value without a bounds check.
static_assert(std::size(kSteps) == static_cast<size_t>(ExplainStep::Count));

struct EntryWords {
    FieldId Field;
    std::string_view Wording;
};

// Only the QV_ENTRY lines are kept. EntryRule scans these rows in order.
constexpr EntryWords kEntries[] = {
#define QV_EXPLAIN(id, taken, otherwise, wording)
#define QV_ENTRY(field, wording) {FieldId::field, wording},
#include "Explanations.def"
#undef QV_ENTRY
#undef QV_EXPLAIN
};

const StepWords& WordsOf(ExplainStep step) {
    return kSteps[static_cast<size_t>(step)];
}

// Form 200 lines 1 to 11 are whole dollars on the form; their figures show no cents unless they
// have them. Every other amount shows at least its cents.
int DecimalsOf(FieldId field) {
    switch (field) {
    case FieldId::F200Line1:
    case FieldId::F200Line2:
    case FieldId::F200Line3:
    case FieldId::F200Line4:
    case FieldId::F200Line5:
    case FieldId::F200Line6:
    case FieldId::F200Line7:
    case FieldId::F200Line8:
    case FieldId::F200Line10:
    case FieldId::F200Line11:
        return 0;
    default:
        return 2;
    }
}

using exact::Abs;
using exact::PowerOfTen;

// The digits of a magnitude, grouped by threes with ",".
void AppendGrouped(std::string& out, i128 magnitude) {
    // An i128 magnitude has at most 39 decimal digits, so 48 places are enough.
    char digits[48];
    int n = 0;
    // A do-while loop, so a zero magnitude still writes "0".
    do {
        digits[n++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    for (int i = n - 1; i >= 0; --i) {
        out += digits[i];
        // Digits come out most significant first, and a comma follows each position whose count of
        // remaining digits is a multiple of three. For 1234567 (n = 7), commas follow i = 6 and i
        // = 3, giving "1,234,567".
        if (i > 0 && i % 3 == 0)
            out += ',';
    }
}

// num / den of a unit that `scale` of make one, with at least minDecimals places and as many more as
// the value needs, in steps of two (cents, then 1/10,000) up to maxDecimals; "…" after the last
// place when the quotient goes on.
void AppendQuotient(std::string& out, i128 num, i128 den, i128 scale, int minDecimals, int maxDecimals) {
    if (num < 0)
        out += '-';
    const i128 magnitude = Abs(num);
    // The fraction in units of 10^-maxDecimals, truncated.
    const i128 scaledDen = den * scale;
    const i128 whole = magnitude / scaledDen;
    const i128 rest = magnitude % scaledDen;
    const i128 fraction = rest * PowerOfTen(maxDecimals) / scaledDen;
    // The fraction is truncated, not rounded. The ellipsis below marks it when digits are lost.
    const bool exact = rest * PowerOfTen(maxDecimals) % scaledDen == 0;
    int decimals = maxDecimals;
    if (exact) {
        // Trims the shown places in steps of two, but only when nothing was lost. For $3.50 with
        // min 0 and max 4, fraction = 5000. At d = 0, 5000 % 10000 ≠ 0; at d = 2, 5000 % 100 = 0,
        // so "3.50" is shown.
        for (int d = minDecimals; d < maxDecimals; d += 2) {
            if (fraction % PowerOfTen(maxDecimals - d) == 0) {
                decimals = d;
                break;
            }
        }
    }
    AppendGrouped(out, whole);
    if (decimals > 0) {
        out += '.';
        i128 shown = fraction / PowerOfTen(maxDecimals - decimals);
        // Zero-filled, so a leading zero of the fraction survives: 5 shown at two places is "05".
        std::string digits(static_cast<size_t>(decimals), '0');
        for (int i = decimals - 1; i >= 0; --i, shown /= 10)
            digits[static_cast<size_t>(i)] = static_cast<char>('0' + static_cast<int>(shown % 10));
        out += digits;
    }
    if (!exact)
        out += "…";
}

void AppendNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // NaN and the infinities have already returned, so only finite values reach this point.
    const Decimal d = *Decimal::FromDouble(value);
    // Significand x 10^Exponent as a plain decimal; an exponent beyond what i128 holds is shown with
    // the exponent instead.
    if (d.Exponent() > 20 || d.Exponent() < -30) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", value);
        out += buf;
        return;
    }
    const i128 significand = *exact::SignificandOf(d); // at most 17 digits
    // A whole number. With at most 17 digits and an exponent of at most 20, the product stays
    // below 10^37 and fits an i128.
    if (d.Exponent() >= 0) {
        if (significand < 0)
            out += '-';
        AppendGrouped(out, Abs(significand) * PowerOfTen(d.Exponent()));
        return;
    }
    // As many places as the shortest decimal has.
    AppendQuotient(out, significand, PowerOfTen(-d.Exponent()), 1, -d.Exponent(), -d.Exponent());
}

void AppendDate(std::string& out, double value) {
    // A stored zero means the date was never entered.
    if (value == 0) {
        out += "not given";
        return;
    }
    const CivilDate c = DecodeDate(value);
    out += std::to_string(c.Month) + '/' + std::to_string(c.Day) + '/' + std::to_string(c.Year);
}

void AppendFigure(std::string& out, const Figure& f, int decimals) {
    switch (f.Type) {
    case Figure::Kind::Amount:
        // Up to four places, because the amount unit is 1/10,000 dollar.
        AppendQuotient(out, f.Num, f.Den, exact::kUnitsPerDollar, decimals, 4);
        break;
    // A scale of 100 makes one shown unit equal one percent: 7595 ten-thousandths shows as "75.95
    // %".
    case Figure::Kind::Percent:
        // Ten-thousandths of the fraction are hundredths of a percent.
        AppendQuotient(out, f.Num, f.Den, 100, 2, 4);
        out += " %";
        break;
    case Figure::Kind::Number:
        AppendNumber(out, f.Real);
        break;
    case Figure::Kind::Whole:
        if (f.Num < 0)
            out += '-';
        AppendGrouped(out, Abs(f.Num));
        break;
    case Figure::Kind::Date:
        AppendDate(out, f.Real);
        break;
    // The flag's byte is written as a character. Zero means the text was empty.
    case Figure::Kind::Flag:
        if (f.Num == 0)
            out += "blank";
        else
            out += static_cast<char>(f.Num);
        break;
    }
}

// A Flag never counts as zero, so FiguresText never drops one from a sum.
bool IsZero(const Figure& f) {
    switch (f.Type) {
    case Figure::Kind::Amount:
    case Figure::Kind::Percent:
    case Figure::Kind::Whole:
        return f.Num == 0;
    case Figure::Kind::Number:
    case Figure::Kind::Date:
        return f.Real == 0;
    case Figure::Kind::Flag:
        return false;
    }
    return false;
}

// The signs are UTF-8 multibyte characters, not ASCII '-', 'x' or '/'.
std::string_view OperatorText(FigureToken::Op op) {
    switch (op) {
    case FigureToken::Op::First:
        return "";
    case FigureToken::Op::Plus:
        return " + ";
    case FigureToken::Op::Minus:
        return " − ";
    case FigureToken::Op::Times:
        return " × ";
    case FigureToken::Op::DividedBy:
        return " ÷ ";
    case FigureToken::Op::Equals:
        return " = ";
    case FigureToken::Op::Becomes:
        return " → ";
    }
    return "";
}

bool IsAddition(FigureToken::Op op) {
    return op == FigureToken::Op::Plus || op == FigureToken::Op::Minus;
}

// The count is grouped like any whole number, and "one" is used only for exactly 1: "1 row", "3
// rows".
std::string Plural(i128 n, std::string_view one, std::string_view many) {
    std::string out;
    AppendFigure(out, Figure::Whole(n), 0);
    out += ' ';
    out += n == 1 ? one : many;
    return out;
}

} // namespace

// Different denominators are compared by cross-multiplying, so 1/2 equals 2/4 because 1 × 4 == 2 ×
// 2. Number and Date compare doubles with ==, so a NaN is never SameAs itself.
bool Figure::SameAs(const Figure& other) const {
    if (Type != other.Type)
        return false;
    switch (Type) {
    case Kind::Amount:
    case Kind::Percent:
        // Numerators below 2^121 and denominators below 2^63: the products fit.
        return Den == other.Den ? Num == other.Num : Num * other.Den == other.Num * Den;
    case Kind::Whole:
    case Kind::Flag:
        return Num == other.Num;
    case Kind::Number:
    case Kind::Date:
        return Real == other.Real;
    }
    return false;
}

std::string ExplainedInput::Title() const {
    if (IsTable())
        return ColumnTitle(Table, Column);
    return FieldTitle(Field);
}

// Table sums always show two places, because a table input has no field to look up.
std::string ExplainedInput::ValueText() const {
    return FigureText(Value, IsTable() ? 2 : DecimalsOf(Field));
}

std::string FigureText(const Figure& figure, int decimals) {
    std::string out;
    AppendFigure(out, figure, decimals);
    return out;
}

std::string_view RuleTaken(ExplainStep step) {
    return WordsOf(step).Taken;
}

std::string_view RuleNotApplied(ExplainStep step) {
    return WordsOf(step).Otherwise;
}

// A linear scan that returns the first match. Empty means the field has no QV_ENTRY line.
std::string_view EntryRule(FieldId field) {
    for (const EntryWords& e : kEntries)
        if (e.Field == field)
            return e.Wording;
    return {};
}

std::string EntryText(FieldId field, std::span<const FieldId> usedBy) {
    std::string text = FieldTitle(field);
    const std::string_view rule = EntryRule(field);
    text += ": ";
    // A field without an entry wording is treated as typed.
    text += rule.empty() ? "typed on the form" : rule;
    text += '.';
    if (usedBy.empty()) {
        text += " No computed line uses it.";
        return text;
    }
    text += " Used by ";
    for (size_t i = 0; i < usedBy.size(); ++i) {
        if (i > 0)
            text += "; ";
        text += FieldTitle(usedBy[i]);
    }
    text += '.';
    return text;
}

// ---- Explanation ----

FieldId Explanation::Field() const {
    // Each accessor reads through the owner by index. A view therefore survives entries being
    // appended, but not a Clear that drops its entry.
    return all_->entries_[index_].Field;
}

const Figure& Explanation::Value() const {
    return all_->entries_[index_].Value;
}

ExplainStep Explanation::Step() const {
    return all_->entries_[index_].Step;
}

std::span<const ExplainedInput> Explanation::Inputs() const {
    const auto& e = all_->entries_[index_];
    return std::span<const ExplainedInput>(all_->inputs_).subspan(e.FirstInput, e.InputCount);
}

std::span<const FigureToken> Explanation::Figures() const {
    const auto& e = all_->entries_[index_];
    return std::span<const FigureToken>(all_->tokens_).subspan(e.FirstToken, e.TokenCount);
}

// A non-negative Input is relative to this line's own inputs. Otherwise Value indexes the pool of
// figures shared by every line.
const Figure& Explanation::ValueOf(const FigureToken& token) const {
    if (token.Input >= 0)
        return Inputs()[static_cast<size_t>(token.Input)].Value;
    return all_->figures_[token.Value];
}

std::span<const Explanation::Clause> Explanation::Clauses() const {
    const auto& e = all_->entries_[index_];
    return std::span<const Clause>(e.Clauses, e.ClauseCount);
}

std::string_view Explanation::Rule() const {
    // The last rule that changed the line; else the last one weighed that has a name for leaving it;
    // else the step's own, for a branch of a choice.
    const std::span<const Clause> clauses = Clauses();
    for (auto it = clauses.rbegin(); it != clauses.rend(); ++it)
        if (it->Applied)
            return RuleTaken(it->Rule);
    for (auto it = clauses.rbegin(); it != clauses.rend(); ++it)
        if (!RuleNotApplied(it->Rule).empty())
            return RuleNotApplied(it->Rule);
    return RuleTaken(Step());
}

bool Explanation::Uses(FieldId field) const {
    for (const ExplainedInput& in : Inputs())
        if (!in.IsTable() && in.Field == field)
            return true;
    return false;
}

// Each {name} is replaced from the first input that fits it: a table for rows, a Whole for months,
// a Date for due. With no fitting input, or an unknown name, the placeholder writes nothing.
std::string Explanation::Wording() const {
    std::string out;
    auto fill = [&](std::string_view words) {
        size_t at = 0;
        while (at < words.size()) {
            const size_t open = words.find('{', at);
            if (open == std::string_view::npos) {
                out += words.substr(at);
                return;
            }
            out += words.substr(at, open - at);
            const size_t close = words.find('}', open);
            const std::string_view name = words.substr(open + 1, close - open - 1);
            for (const ExplainedInput& in : Inputs()) {
                if (name == "rows" && in.IsTable()) {
                    out += Plural(static_cast<i128>(in.Rows), "row", "rows");
                    break;
                }
                if (name == "months" && !in.IsTable() && in.Value.Type == Figure::Kind::Whole) {
                    out += Plural(in.Value.Num, "month", "months");
                    break;
                }
                if (name == "due" && !in.IsTable() && in.Value.Type == Figure::Kind::Date) {
                    AppendDate(out, in.Value.Real);
                    break;
                }
            }
            at = close + 1;
        }
    };
    // The step's sentence comes first, then each clause's wording in the order the clauses were
    // weighed, each after "; ".
    fill(WordsOf(Step()).Wording);
    for (const Clause& c : Clauses()) {
        out += "; ";
        fill(WordsOf(c.Rule).Wording);
    }
    return out;
}

// Compresses sums as it writes them. With tokens a, + 0, + c, = r, the zero is skipped, giving "a
// + c = r". When only a is nonzero and r equals it, just "a" is written.
std::string Explanation::FiguresText() const {
    const std::span<const FigureToken> tokens = Figures();
    const std::span<const ExplainedInput> inputs = Inputs();
    const int ownDecimals = DecimalsOf(Field());
    auto valueOf = [&](const FigureToken& t) -> const Figure& { return ValueOf(t); };
    auto decimalsOf = [&](const FigureToken& t) {
        if (t.Input < 0)
            return ownDecimals;
        const ExplainedInput& in = inputs[static_cast<size_t>(t.Input)];
        return in.IsTable() ? 2 : DecimalsOf(in.Field);
    };
    std::string out;
    const Figure* last = nullptr; // the figure written last
    int addendsShown = 0;
    bool inSum = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const FigureToken& t = tokens[i];
        const Figure& value = valueOf(t);
        FigureToken::Op op = t.Operation;
        // The first figure is an addend when the token after it is a Plus or a Minus.
        const bool addend = IsAddition(op) || (op == FigureToken::Op::First && i + 1 < tokens.size() &&
                                               IsAddition(tokens[i + 1].Operation));
        if (addend) {
            inSum = true;
            // Lines left empty add nothing; the inputs still list them.
            if (IsZero(value))
                continue;
            if (addendsShown == 0) {
                // When the first shown addend was subtracted, its sign is written bare, with no
                // spaces around it.
                if (op == FigureToken::Op::Minus)
                    out += "−";
                op = FigureToken::Op::First;
            }
            ++addendsShown;
        } else if (op == FigureToken::Op::Equals && inSum) {
            inSum = false;
            // A sum of one line is that line; a sum of none is its result alone.
            if (addendsShown == 1 && last != nullptr && last->SameAs(value))
                continue;
            // No addend was shown, so the result stands alone without a leading " = ".
            if (addendsShown == 0)
                op = FigureToken::Op::First;
        } else if (op == FigureToken::Op::Becomes) {
            // A rounding or rule that left the figure as it was says nothing.
            if (last != nullptr && last->SameAs(value))
                continue;
        }
        out += OperatorText(op);
        AppendFigure(out, value, decimalsOf(t));
        // Points into inputs_ or figures_, neither of which changes during this const pass.
        last = &value;
    }
    return out;
}

std::string Explanation::Text() const {
    std::string out = FieldTitle(Field());
    out += ": ";
    out += Wording();
    const std::string figures = FiguresText();
    if (!figures.empty()) {
        out += ": ";
        out += figures;
    }
    return out;
}

// ---- Explanations ----

void Explanations::Clear() {
    // clear() keeps each vector's capacity, which the next computation reuses.
    entries_.clear();
    inputs_.clear();
    tokens_.clear();
    figures_.clear();
    isOpen_ = false;
}

// The first entry written for the field.
std::optional<Explanation> Explanations::Of(FieldId field) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Field == field)
            return Explanation(*this, i);
    return std::nullopt;
}

std::vector<Explanation> Explanations::InFormOrder() const {
    // Maps each field to its entry's position. A later entry for the same field overwrites an
    // earlier one, and fields missing from FieldCaptions are left out.
    constexpr uint16_t kNone = 0xFFFF;
    std::array<uint16_t, kRecordFieldCount> index;
    index.fill(kNone);
    for (size_t i = 0; i < entries_.size(); ++i)
        index[static_cast<size_t>(entries_[i].Field)] = static_cast<uint16_t>(i);
    std::vector<Explanation> out;
    out.reserve(entries_.size());
    for (const FieldCaption& c : FieldCaptions())
        if (const uint16_t i = index[static_cast<size_t>(c.Id)]; i != kNone)
            out.push_back(Explanation(*this, i));
    return out;
}

// A computed line is listed as many times as it appears in InFormOrder.
std::vector<FieldId> Explanations::UsedBy(FieldId field) const {
    std::vector<FieldId> out;
    for (const Explanation& e : InFormOrder())
        if (e.Uses(field))
            out.push_back(e.Field());
    return out;
}

namespace {

// Whether a figure is the value a field of the record holds.
bool Holds(const ReturnRecord& r, FieldId id, const Figure& f) {
    // Field kinds not listed below never match, which makes Match false.
    const FieldDef& def = DefOf(id);
    switch (def.Kind) {
    case FieldKind::Money:
        return f.Type == Figure::Kind::Amount && f.SameAs(Figure::Amount(r.GetMoney(def).Units()));
    case FieldKind::Double:
    case FieldKind::Date: {
        // Bit for bit, so that a NaN matches itself.
        const double v = r.GetDouble(def);
        // Compares f.Real whatever the figure's Type, and compares it bit for bit, so a NaN can
        // match itself.
        return std::memcmp(&v, &f.Real, sizeof v) == 0;
    }
    case FieldKind::Int32:
        return f.Type == Figure::Kind::Whole && f.Num == r.GetInt32(def);
    case FieldKind::YesNo: {
        const std::string text = r.GetText(def);
        // A YesNo field is compared by its first byte, with 0 standing for empty text.
        return f.Num == (text.empty() ? 0 : static_cast<unsigned char>(text[0]));
    }
    default:
        return false;
    }
}

} // namespace

bool Explanations::Match(const ReturnRecord& record, size_t currentDebtRows) const {
    // With nothing recorded there is nothing to vouch for the record, so the answer is false.
    if (entries_.empty())
        return false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Explanation e = At(i);
        if (!Holds(record, e.Field(), e.Value()))
            return false;
        // The sum of a list is not read again: line 21 holds it with the page's rows, which are
        // checked as its other inputs.
        for (const ExplainedInput& in : e.Inputs())
            if (in.IsTable() ? in.Rows != currentDebtRows : !Holds(record, in.Field, in.Value))
                return false;
    }
    return true;
}

void Explanations::Begin(FieldId field, ExplainStep step) {
    // Rolls back the inputs and tokens of a line that was begun but never ended. Constant figures
    // it pushed stay in the pool.
    if (isOpen_) {
        inputs_.resize(open_.FirstInput);
        tokens_.resize(open_.FirstToken);
    }
    open_ = Entry{};
    open_.Field = field;
    open_.Step = step;
    open_.FirstInput = static_cast<uint32_t>(inputs_.size());
    open_.FirstToken = static_cast<uint32_t>(tokens_.size());
    isOpen_ = true;
}

// Searches only the inputs of the open line, and returns the position relative to that line.
int Explanations::InputIndex(FieldId field) const {
    for (size_t i = open_.FirstInput; i < inputs_.size(); ++i)
        if (!inputs_[i].IsTable() && inputs_[i].Field == field)
            return static_cast<int>(i - open_.FirstInput);
    return -1;
}

void Explanations::Clause(ExplainStep rule, bool applied) {
    // Entry holds two clause slots. A third throws, and the line stays open.
    if (open_.ClauseCount == std::size(open_.Clauses))
        throw std::logic_error("an explanation weighs at most two rules");
    open_.Clauses[open_.ClauseCount++] = Explanation::Clause{rule, applied};
}

// The counts run from the marks set by Begin to the current ends of the vectors.
void Explanations::End(const Figure& value) {
    open_.Value = value;
    open_.InputCount = static_cast<uint32_t>(inputs_.size() - open_.FirstInput);
    open_.TokenCount = static_cast<uint32_t>(tokens_.size() - open_.FirstToken);
    entries_.push_back(open_);
    isOpen_ = false;
}

} // namespace qv
