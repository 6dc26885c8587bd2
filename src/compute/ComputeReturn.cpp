#include "ComputeReturn.h"

#include "Error.h"
#include "ExactMoney.h"
#include "Explanation.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// The return computation: every derived line of the balance sheet, Schedule B, Form 200 and the
// minimum/maximum return, in one pass over the record and the current-debt rows.
//
// All amounts are worked in 128-bit counts of 1/10,000 dollar, so each line is the exact decimal
// result rounded only where the forms say so. A line whose exact value does not fit in Money stops the
// computation with an error naming the line; nothing is ever wrapped or clipped. A stop leaves the
// lines computed before it with their new values and every later line as it was.

namespace qv {

namespace {

using exact::DivCeil;
using exact::DivRoundHalfAway;
using exact::kUnitsPerCent;
using exact::kUnitsPerDollar;
using exact::kUnitsPerThousandDollars;

constexpr std::string_view kCurrentDebtTable = "tblCurrDebt";
constexpr std::string_view kDueWithinThreeYearsColumn = "DueWI3Yrs";

// Tax: $1.25 for each $1,000, that is 125 / 100,000 of the capital.
constexpr int64_t kTaxRateNumerator = 125;
constexpr int64_t kTaxRateDenominator = 100000;
// Interest: 1.25 % per month, 125 ten-thousandths.
constexpr int64_t kTenThousandths = 10000;
constexpr int64_t kInterestPerMonthTenThousandths = 125;
// Line 9 holds the Oklahoma fraction in ten-thousandths.
constexpr int64_t kLine9Scale = 10000;

constexpr int64_t kMinimumTax = 10 * kUnitsPerDollar;      // before July 2006
constexpr int64_t kExemptionTo2007 = 10 * kUnitsPerDollar; // July 2006 to December 2007
constexpr int64_t kExemptionFrom2008 = 250 * kUnitsPerDollar;
constexpr int64_t kMaximumTax = 20000 * kUnitsPerDollar;

// How the user knows the lines the computation writes, for the message when one is out of range.
struct LineCaption {
    FieldId Id;
    std::string_view Caption;
};

constexpr LineCaption kLineCaptions[] = {
    {FieldId::Bs6a, "Balance sheet line 6, column A"},
    {FieldId::Bs6b, "Balance sheet line 6, column B"},
    {FieldId::Bs15a, "Balance sheet line 15, column A"},
    {FieldId::Bs15b, "Balance sheet line 15, column B"},
    {FieldId::Bs18a, "Balance sheet line 18, column A"},
    {FieldId::Bs18b, "Balance sheet line 18, column B"},
    {FieldId::Bs21, "Balance sheet line 21"},
    {FieldId::SchedBAuthCommonBook, "The book value of the authorized common stock (Schedule B)"},
    {FieldId::SchedBAuthPrefBook, "The book value of the authorized first preferred stock (Schedule B)"},
    {FieldId::SchedBIssuedCommonBook, "The book value of the issued common stock (Schedule B)"},
    {FieldId::SchedBIssuedPrefBook, "The book value of the issued first preferred stock (Schedule B)"},
    {FieldId::Bs28a, "Balance sheet line 28a"},
    {FieldId::Bs28b, "Balance sheet line 28b"},
    {FieldId::Bs23, "Balance sheet line 23"},
    {FieldId::Bs32, "Balance sheet line 32"},
    {FieldId::F200Line1, "Form 200 line 1"},
    {FieldId::F200Line2, "Form 200 line 2"},
    {FieldId::F200Line3, "Form 200 line 3"},
    {FieldId::F200Line4, "Form 200 line 4"},
    {FieldId::F200Line5, "Form 200 line 5"},
    {FieldId::F200Line6, "Form 200 line 6"},
    {FieldId::F200Line7, "Form 200 line 7"},
    {FieldId::F200Line8, "Form 200 line 8"},
    {FieldId::F200Line10, "Form 200 line 10"},
    {FieldId::F200Line11, "Form 200 line 11"},
    {FieldId::F200Line12, "Form 200 line 12"},
    {FieldId::F200Line14, "Form 200 line 14"},
    {FieldId::F200Line18, "Form 200 line 18"},
    {FieldId::MMLine3, "Min/Max line 3"},
    {FieldId::MMLine7, "Min/Max line 7"},
};

// The caption of a derived line, or its field name.
std::string CaptionOf(FieldId id) {
    for (const LineCaption& c : kLineCaptions)
        if (c.Id == id)
            return std::string(c.Caption);
    return std::string(DefOf(id).Name);
}

[[noreturn]] void OutOfRange(FieldId id) {
    throw Error(CaptionOf(id) + ": the computed amount is out of range.");
}

// The Schedule D rows on the page; further rows are in tblCurrDebt.
constexpr MoneyField kPageDebtRows[] = {
    fld::SchedDDebt1DueWithin3Yrs, fld::SchedDDebt2DueWithin3Yrs, fld::SchedDDebt3DueWithin3Yrs,
    fld::SchedDDebt4DueWithin3Yrs, fld::SchedDDebt5DueWithin3Yrs, fld::SchedDDebt6DueWithin3Yrs,
    fld::SchedDDebt7DueWithin3Yrs, fld::SchedDDebt8DueWithin3Yrs, fld::SchedDDebt9DueWithin3Yrs,
};

// The four stock rows of Schedule B, in the order they are valued.
struct StockRow {
    DoubleField Shares;
    MoneyField Par;
    MoneyField Book;
    std::string_view Name;
};

constexpr StockRow kStockRows[] = {
    {fld::SchedBAuthCommonShares, fld::SchedBAuthCommonPar, fld::SchedBAuthCommonBook,
     "authorized common stock"},
    {fld::SchedBAuthPrefShares, fld::SchedBAuthPrefPar, fld::SchedBAuthPrefBook,
     "authorized first preferred stock"},
    {fld::SchedBIssuedCommonShares, fld::SchedBIssuedCommonPar, fld::SchedBIssuedCommonBook,
     "issued common stock"},
    {fld::SchedBIssuedPrefShares, fld::SchedBIssuedPrefPar, fld::SchedBIssuedPrefBook,
     "issued first preferred stock"},
};

using Op = FigureToken::Op;

// One addend of a total: a line, added or subtracted.
struct Term {
    MoneyField Field;
    bool Less = false;
};
constexpr bool kLess = true;

// The totals of the balance sheet and of the two returns, each term in the order the form adds it.
constexpr Term kCurrentAssetsA[] = {{fld::Bs1a}, {fld::Bs2a}, {fld::Bs3a}, {fld::Bs4a}, {fld::Bs5a}};
constexpr Term kCurrentAssetsB[] = {{fld::Bs1b}, {fld::Bs2b}, {fld::Bs3b}, {fld::Bs4b}, {fld::Bs5b}};
// The (b) sub-lines of lines 9, 10, 11 and 13 (accumulated depreciation, depletion, amortization)
// are subtracted.
constexpr Term kNetAssetsA[] = {
    {fld::Bs6a},   {fld::Bs7a},          {fld::Bs8a},   {fld::Bs9aa},         {fld::Bs9ba, kLess},
    {fld::Bs10aa}, {fld::Bs10ba, kLess}, {fld::Bs11aa}, {fld::Bs11ba, kLess}, {fld::Bs12a},
    {fld::Bs13aa}, {fld::Bs13ba, kLess}, {fld::Bs14a}};
constexpr Term kNetAssetsB[] = {
    {fld::Bs6b},   {fld::Bs7b},          {fld::Bs8b},   {fld::Bs9ab},         {fld::Bs9bb, kLess},
    {fld::Bs10ab}, {fld::Bs10bb, kLess}, {fld::Bs11ab}, {fld::Bs11bb, kLess}, {fld::Bs12b},
    {fld::Bs13ab}, {fld::Bs13bb, kLess}, {fld::Bs14b}};
constexpr Term kTotalAssetsA[] = {{fld::Bs15a}, {fld::Bs16aa}, {fld::Bs16ba}, {fld::Bs16ca}, {fld::Bs17a}};
constexpr Term kTotalAssetsB[] = {{fld::Bs15b}, {fld::Bs16ab}, {fld::Bs16bb}, {fld::Bs16cb}, {fld::Bs17b}};
constexpr Term kCurrentLiabilities[] = {{fld::Bs19}, {fld::Bs20}, {fld::Bs21}, {fld::Bs22}};
constexpr Term kLiabilitiesAndEquity[] = {{fld::Bs23},  {fld::Bs24a}, {fld::Bs24b}, {fld::Bs24c},
                                          {fld::Bs25},  {fld::Bs26},  {fld::Bs27},  {fld::Bs28a},
                                          {fld::Bs28b}, {fld::Bs29},  {fld::Bs30},  {fld::Bs31}};
constexpr Term kLine6[] = {{fld::F200Line1}, {fld::F200Line5}};
constexpr Term kLine8[] = {{fld::F200Line2}, {fld::F200Line7}};
constexpr Term kLine10[] = {{fld::F200Line2}, {fld::F200Line3, kLess}};
constexpr Term kTotalDue[] = {{fld::F200Line12}, {fld::F200Line13}, {fld::F200Line14},
                              {fld::F200Line15}, {fld::F200Line16}, {fld::F200Line17, kLess}};
constexpr Term kMinMaxTotalDue[] = {{fld::MMLine1}, {fld::MMLine2}, {fld::MMLine3},
                                    {fld::MMLine4}, {fld::MMLine5}, {fld::MMLine6, kLess}};

// The record under computation, and the explanations when they are asked for. Every step that
// writes a line computes it here and, when explaining, writes down the figures it computed with.
class Computation {
public:
    Computation(ReturnRecord& record, Explanations* explain) : r_(record), x_(explain) {
        if (x_ != nullptr)
            x_->Clear();
    }

    i128 Get(MoneyField f) const { return r_.Get(f).Units(); }

    // Stores an exact result; one that does not fit in Money stops the computation.
    void Put(MoneyField f, i128 units) {
        if (!exact::FitsMoney(units))
            OutOfRange(f.Id);
        r_.Set(f, Money::FromUnits(static_cast<int64_t>(units)));
    }

    ReturnRecord& Record() { return r_; }

    template <const auto& terms, size_t... i>
    i128 SumOf(std::index_sequence<i...>) const {
        return (i128(0) + ... + (terms[i].Less ? -Get(terms[i].Field) : Get(terms[i].Field)));
    }

    // The explaining half, used only when Explaining().
    bool Explaining() const { return x_ != nullptr; }
    Explanations& X() { return *x_; }
    // A line of the record as an input of the line being explained; gives its index.
    int In(MoneyField f) { return x_->Input(f.Id, Figure::Amount(Get(f))); }
    // While set, every line explained also lists this field, whose value chose the way it was made.
    void DecidedBy(std::optional<MoneyField> f) { decidedBy_ = f; }
    void Begin(MoneyField f, ExplainStep step) { x_->Begin(f.Id, step); }
    void End(const Figure& value) {
        if (decidedBy_ && x_->InputIndex(decidedBy_->Id) < 0)
            In(*decidedBy_);
        x_->End(value);
    }

    // target = the terms added and subtracted. The terms are a constant table, and the sum is
    // written out term by term when compiling, so that each field is read from its place in the
    // record as in a sum written by hand.
    template <const auto& terms>
    void PutSum(MoneyField target, ExplainStep step) {
        const i128 sum = SumOf<terms>(std::make_index_sequence<std::size(terms)>());
        Put(target, sum);
        if (Explaining())
            ExplainSum(target, step, terms, sum);
    }

    // target = source rounded.
    template <i128 (*round)(i128)>
    void PutRounded(MoneyField target, ExplainStep step, MoneyField source) {
        const i128 value = round(Get(source));
        Put(target, value);
        if (Explaining())
            ExplainFrom(target, step, source, value);
    }

    // target = source as it is.
    void PutCopy(MoneyField target, ExplainStep step, MoneyField source) {
        const i128 value = Get(source);
        Put(target, value);
        if (Explaining())
            ExplainFrom(target, step, source, value);
    }

    // target = 0, a line the way taken does not use.
    void PutUnused(MoneyField target, ExplainStep step) {
        Put(target, 0);
        if (Explaining())
            ExplainUnused(target.Id, step, Figure::Amount(0));
    }

    // The explanations of the steps above, apart so that computing without them stays as small
    // as it was.
    void ExplainSum(MoneyField target, ExplainStep step, std::span<const Term> terms, i128 sum) {
        Begin(target, step);
        for (size_t i = 0; i < terms.size(); ++i)
            x_->Token(i == 0 ? Op::First : terms[i].Less ? Op::Minus : Op::Plus, In(terms[i].Field));
        x_->Token(Op::Equals, Figure::Amount(sum));
        End(Figure::Amount(sum));
    }
    // target from one line: rounded ("x → y"), or taken as it is.
    void ExplainFrom(MoneyField target, ExplainStep step, MoneyField source, i128 value) {
        Begin(target, step);
        x_->Token(Op::First, In(source));
        x_->Token(Op::Becomes, Figure::Amount(value));
        End(Figure::Amount(value));
    }
    void ExplainUnused(FieldId target, ExplainStep step, const Figure& zero) {
        x_->Begin(target, step);
        x_->Token(Op::First, zero);
        End(zero);
    }

private:
    ReturnRecord& r_;
    Explanations* x_;
    std::optional<MoneyField> decidedBy_;
};

// The tax on a capital: $1.25 per $1,000, to cents.
i128 TaxOn(i128 capital) {
    return DivRoundHalfAway(capital * kTaxRateNumerator, kTaxRateDenominator * kUnitsPerCent) * kUnitsPerCent;
}

// Adds DueWI3Yrs of every row of the current-debt table to sum, walking the table from its first
// row to its end with display updates suspended; they resume on every exit. On an error, sum holds
// the rows added so far. The column is looked up only when there is a row to read, as the cursor
// reads it row by row.
void AddCurrentDebtRows(ScheduleTable& table, i128& sum) {
    ControlsSuspended suspended(table);
    table.First();
    if (table.Eof())
        return;
    const int column = table.ColumnIndex(kDueWithinThreeYearsColumn);
    if (table.Columns()[static_cast<size_t>(column)].Type == ColumnType::Currency) {
        // A Currency cell is read as the cursor would read it (a null cell is 0), but straight from
        // the rows: a return may carry a million of them and this runs on every change of focus.
        const size_t rows = table.RecordCount();
        const size_t col = static_cast<size_t>(column);
        for (size_t row = table.RecNo(); row < rows; ++row) {
            if (!table.NullAt(row, col))
                sum += table.MoneyAt(row, col).Units();
        }
        // Leave the cursor where the walk leaves it: past the last row.
        table.MoveTo(rows - 1);
        table.Next();
        return;
    }
    // Another column type (from a file that defines the table differently) is converted per row.
    for (; !table.Eof(); table.Next())
        sum += table.AsMoney(column).Units();
}

// The exact value of par x shares before it is taken to cents, where a quotient by a power of ten
// holds it; nullopt for the extreme exponents of a share count no one types.
std::optional<Figure> ExactBookValue(i128 parUnits, const Decimal& shares) {
    // A double's shortest decimal has at most 17 digits: the product stays below 2^63 x 10^17.
    if (shares.Digits().size() > 17)
        return std::nullopt;
    const i128 product = parUnits * *exact::SignificandOf(shares);
    if (shares.Exponent() <= 0 && shares.Exponent() >= -18)
        return Figure::Amount(product, static_cast<int64_t>(exact::PowerOfTen(-shares.Exponent())));
    i128 num = product;
    for (int i = 0; i < shares.Exponent(); ++i) {
        if (num > i128(1) << 120 || num < -(i128(1) << 120))
            return std::nullopt;
        num *= 10;
    }
    return Figure::Amount(num);
}

// Which rule of the due date applies to the tax; the thresholds by due date (no due date counts as
// the earliest).
ExplainStep DueDateRule(DateValue due) {
    static const DateValue kJuly2006 = EncodeDate(2006, 7, 1);
    static const DateValue kEndOf2007 = EncodeDate(2007, 12, 31);
    if (due < kJuly2006)
        return ExplainStep::MinimumTax;
    if (due <= kEndOf2007)
        return ExplainStep::ExemptionTo2007;
    return ExplainStep::ExemptionFrom2008;
}

} // namespace

void ComputeReturn(Franchise& doc, Explanations* explain) {
    Computation c(doc.Record, explain);
    ReturnRecord& r = c.Record();

    // Current assets, net assets (less depreciation, depletion and amortization) and total assets.
    c.PutSum<kCurrentAssetsA>(fld::Bs6a, ExplainStep::CurrentAssets);
    c.PutSum<kCurrentAssetsB>(fld::Bs6b, ExplainStep::CurrentAssets);
    c.PutSum<kNetAssetsA>(fld::Bs15a, ExplainStep::NetAssets);
    c.PutSum<kNetAssetsB>(fld::Bs15b, ExplainStep::NetAssets);
    c.PutSum<kTotalAssetsA>(fld::Bs18a, ExplainStep::TotalAssets);
    c.PutSum<kTotalAssetsB>(fld::Bs18b, ExplainStep::TotalAssets);

    // Line 21: the Schedule D rows of the page and the continuation rows of the table.
    i128 pageDebt = 0;
    for (MoneyField row : kPageDebtRows)
        pageDebt += c.Get(row);
    i128 tableDebt = 0;
    ScheduleTable& debtTable = doc.dm().tblCurrDebt;
    try {
        AddCurrentDebtRows(debtTable, tableDebt);
    } catch (...) {
        if (exact::FitsMoney(pageDebt + tableDebt))
            c.Put(fld::Bs21, pageDebt + tableDebt);
        throw;
    }
    c.Put(fld::Bs21, pageDebt + tableDebt);
    if (c.Explaining()) {
        Explanations& x = c.X();
        c.Begin(fld::Bs21, ExplainStep::Indebtedness);
        for (MoneyField row : kPageDebtRows)
            x.Token(row.Id == kPageDebtRows[0].Id ? Op::First : Op::Plus, c.In(row));
        x.Token(Op::Plus, x.TableInput(kCurrentDebtTable, kDueWithinThreeYearsColumn, debtTable.RecordCount(),
                                       Figure::Amount(tableDebt)));
        x.Token(Op::Equals, Figure::Amount(pageDebt + tableDebt));
        c.End(Figure::Amount(pageDebt + tableDebt));
    }

    // Schedule B book values: par x shares, to cents. The share count is a double; it enters as the
    // decimal number the user typed, which is the shortest decimal that reads back to the same double.
    // Its exact binary value would be wrong: 0.3 shares are stored as 0.29999999999999998890, and at a
    // par of 0.05 the book value must be 0.015, that is 0.02, not 0.01.
    for (const StockRow& row : kStockRows) {
        std::optional<Decimal> shares = Decimal::FromDouble(r.Get(row.Shares));
        if (!shares)
            throw Error("The number of shares of the " + std::string(row.Name) +
                        " (Schedule B) is not a number.");
        std::optional<i128> book = exact::TimesDecimalToCents(c.Get(row.Par), *shares);
        if (!book)
            OutOfRange(row.Book.Id);
        c.Put(row.Book, *book);
        if (c.Explaining()) {
            Explanations& x = c.X();
            c.Begin(row.Book, ExplainStep::BookValue);
            x.Token(Op::First, x.Input(row.Shares.Id, Figure::Number(r.Get(row.Shares))));
            x.Token(Op::Times, c.In(row.Par));
            if (const std::optional<Figure> product = ExactBookValue(c.Get(row.Par), *shares))
                x.Token(Op::Equals, *product);
            x.Token(Op::Becomes, Figure::Amount(*book));
            c.End(Figure::Amount(*book));
        }
    }
    // The preferred row feeds line 28a, the common row line 28b.
    c.PutCopy(fld::Bs28a, ExplainStep::PreferredStock, fld::SchedBIssuedPrefBook);
    c.PutCopy(fld::Bs28b, ExplainStep::CommonStock, fld::SchedBIssuedCommonBook);

    c.PutSum<kCurrentLiabilities>(fld::Bs23, ExplainStep::CurrentLiabilities);
    c.PutSum<kLiabilitiesAndEquity>(fld::Bs32, ExplainStep::LiabilitiesAndEquity);

    // Form 200 lines 1 to 3. Line 2 is zero when every asset is in Oklahoma.
    c.PutRounded<exact::ToWholeDollars>(fld::F200Line1, ExplainStep::Line1, fld::Bs15b);
    const bool allInOklahoma = c.Get(fld::Bs15a) == c.Get(fld::Bs15b);
    const i128 line2 = allInOklahoma ? i128(0) : exact::ToWholeDollars(c.Get(fld::Bs15a));
    c.Put(fld::F200Line2, line2);
    if (c.Explaining()) {
        Explanations& x = c.X();
        c.Begin(fld::F200Line2, allInOklahoma ? ExplainStep::Line2Blank : ExplainStep::Line2Filled);
        x.Token(Op::First, c.In(fld::Bs15a));
        const int columnB = c.In(fld::Bs15b);
        if (allInOklahoma)
            x.Token(Op::Equals, columnB);
        x.Token(Op::Becomes, Figure::Amount(line2));
        c.End(Figure::Amount(line2));
    }
    c.PutRounded<exact::ToWholeDollars>(fld::F200Line3, ExplainStep::Line3, fld::Bs23);

    // Every line of the two ways lists line 2, which chose the way.
    c.DecidedBy(fld::F200Line2);
    const bool apportioned = line2 != 0;
    if (!apportioned) {
        // No apportionment: the tax is on the capital employed in Oklahoma.
        const i128 capital = c.Get(fld::F200Line1) - c.Get(fld::F200Line3);
        c.Put(fld::F200Line4, exact::UpToThousand(capital));
        if (c.Explaining()) {
            Explanations& x = c.X();
            c.Begin(fld::F200Line4, ExplainStep::Line4);
            x.Token(Op::First, c.In(fld::F200Line1));
            x.Token(Op::Minus, c.In(fld::F200Line3));
            x.Token(Op::Equals, Figure::Amount(capital));
            x.Token(Op::Becomes, Figure::Amount(c.Get(fld::F200Line4)));
            c.End(Figure::Amount(c.Get(fld::F200Line4)));
        }
        c.Put(fld::F200Line12, TaxOn(c.Get(fld::F200Line4)));
        for (MoneyField f : {fld::F200Line5, fld::F200Line6, fld::F200Line7, fld::F200Line8})
            c.PutUnused(f, ExplainStep::NotApportioned);
        r.Set(fld::F200Line9, 0.0);
        if (c.Explaining())
            c.ExplainUnused(FieldId::F200Line9, ExplainStep::NotApportioned, Figure::Percent(0));
        c.PutUnused(fld::F200Line10, ExplainStep::NotApportioned);
        c.PutUnused(fld::F200Line11, ExplainStep::NotApportioned);
    } else {
        // Apportionment: the tax is on the Oklahoma share of the capital.
        c.PutUnused(fld::F200Line4, ExplainStep::Line4Apportioned);
        c.PutRounded<exact::ToWholeDollars>(fld::F200Line5, ExplainStep::Line5, fld::Bs34);
        c.PutSum<kLine6>(fld::F200Line6, ExplainStep::Line6);
        c.PutRounded<exact::ToWholeDollars>(fld::F200Line7, ExplainStep::Line7, fld::Bs33);
        c.PutSum<kLine8>(fld::F200Line8, ExplainStep::Line8);
        // Option 1 weighs assets and business done, Option 2 assets only (whose divisor, line 2, is
        // not zero here).
        const bool option1 = r.IsYes(fld::F200Option1);
        const MoneyField numerator = option1 ? fld::F200Line6 : fld::F200Line1;
        const MoneyField denominator = option1 ? fld::F200Line8 : fld::F200Line2;
        if (c.Get(denominator) == 0)
            throw Error("Line 8, the total value of assets and business done, is zero, so the Oklahoma "
                        "percentage (line 9) cannot be computed under Option 1.");
        // Lines 1, 2, 5 and 7 are whole dollars, so the quotient in ten-thousandths is no larger in
        // magnitude than the numerator and fits in 64 bits.
        const i128 ratio = DivRoundHalfAway(c.Get(numerator) * kLine9Scale, c.Get(denominator));
        const double line9 = static_cast<double>(static_cast<int64_t>(ratio));
        r.Set(fld::F200Line9, line9);
        if (c.Explaining()) {
            Explanations& x = c.X();
            x.Begin(FieldId::F200Line9, option1 ? ExplainStep::Line9Option1 : ExplainStep::Line9Option2);
            x.Token(Op::First, c.In(numerator));
            x.Token(Op::DividedBy, c.In(denominator));
            const i128 sign = c.Get(denominator) < 0 ? -1 : 1;
            x.Token(Op::Equals, Figure::Percent(sign * c.Get(numerator) * kLine9Scale,
                                                static_cast<int64_t>(sign * c.Get(denominator))));
            x.Token(Op::Becomes, Figure::Percent(ratio, 1, line9));
            const std::string option = r.Get(fld::F200Option1);
            x.Input(FieldId::F200Option1,
                    Figure::Flag(option.empty() ? 0 : static_cast<unsigned char>(option[0])));
            c.End(Figure::Percent(ratio, 1, line9));
        }
        c.PutSum<kLine10>(fld::F200Line10, ExplainStep::Line10);
        // Line 11 is worked from line 9 as stored, the fraction to four places.
        const i128 storedRatio = exact::WholeNumberOfDouble(r.Get(fld::F200Line9)).value_or(0);
        const i128 share = storedRatio * c.Get(fld::F200Line10);
        c.Put(fld::F200Line11,
              DivCeil(share, kLine9Scale * kUnitsPerThousandDollars) * kUnitsPerThousandDollars);
        if (c.Explaining()) {
            Explanations& x = c.X();
            c.Begin(fld::F200Line11, ExplainStep::Line11);
            x.Token(Op::First,
                    x.Input(FieldId::F200Line9, Figure::Percent(storedRatio, 1, r.Get(fld::F200Line9))));
            x.Token(Op::Times, c.In(fld::F200Line10));
            x.Token(Op::Equals, Figure::Amount(share, kLine9Scale));
            x.Token(Op::Becomes, Figure::Amount(c.Get(fld::F200Line11)));
            c.End(Figure::Amount(c.Get(fld::F200Line11)));
        }
        c.Put(fld::F200Line12, TaxOn(c.Get(fld::F200Line11)));
    }
    c.DecidedBy(std::nullopt);

    // Minimum, exemption and maximum, by the due date.
    const DateValue due = r.Get(fld::DueDate);
    const i128 computedTax = c.Get(fld::F200Line12);
    i128 tax = computedTax;
    const ExplainStep dueDateRule = DueDateRule(due);
    switch (dueDateRule) {
    case ExplainStep::MinimumTax:
        if (tax < kMinimumTax)
            tax = kMinimumTax;
        break;
    case ExplainStep::ExemptionTo2007:
        if (tax <= kExemptionTo2007)
            tax = 0;
        break;
    default:
        if (tax <= kExemptionFrom2008)
            tax = 0;
        break;
    }
    const i128 afterDueDateRule = tax;
    if (tax > kMaximumTax)
        tax = kMaximumTax;
    c.Put(fld::F200Line12, tax);
    if (c.Explaining()) {
        Explanations& x = c.X();
        const MoneyField capital = apportioned ? fld::F200Line11 : fld::F200Line4;
        c.Begin(fld::F200Line12, apportioned ? ExplainStep::TaxOnLine11 : ExplainStep::TaxOnLine4);
        x.Token(Op::First, c.In(capital));
        x.Token(Op::DividedBy, Figure::Whole(1000));
        x.Token(Op::Times, Figure::Amount(kTaxRateNumerator * kUnitsPerCent));
        x.Token(Op::Equals, Figure::Amount(c.Get(capital) * kTaxRateNumerator, kTaxRateDenominator));
        x.Token(Op::Becomes, Figure::Amount(computedTax));
        x.Input(FieldId::DueDate, Figure::Date(due));
        x.Clause(dueDateRule, afterDueDateRule != computedTax);
        x.Token(Op::Becomes, Figure::Amount(afterDueDateRule));
        x.Clause(ExplainStep::MaximumTax, tax != afterDueDateRule);
        x.Token(Op::Becomes, Figure::Amount(tax));
        c.End(Figure::Amount(tax));
    }

    // Interest at 1.25 % per month. Min/Max line 3 keeps 1/10,000 dollar, a remainder going up;
    // Form 200 line 14 is to cents.
    const int32_t months = r.Get(fld::InterestMonths);
    if (months >= 1) {
        const i128 rate = i128(months) * kInterestPerMonthTenThousandths;
        c.Put(fld::MMLine3, DivCeil(rate * c.Get(fld::MMLine1), kTenThousandths));
        c.Put(fld::F200Line14, DivRoundHalfAway(rate * tax, kTenThousandths * kUnitsPerCent) * kUnitsPerCent);
    } else {
        c.Put(fld::MMLine3, 0);
        c.Put(fld::F200Line14, 0);
    }
    if (c.Explaining()) {
        Explanations& x = c.X();
        const std::pair<MoneyField, MoneyField> lines[] = {{fld::MMLine3, fld::MMLine1},
                                                           {fld::F200Line14, fld::F200Line12}};
        for (const auto& [line, base] : lines) {
            if (months >= 1) {
                c.Begin(line,
                        line.Id == FieldId::MMLine3 ? ExplainStep::MinMaxInterest : ExplainStep::Interest);
                x.Token(Op::First, x.Input(FieldId::InterestMonths, Figure::Whole(months)));
                x.Token(Op::Times, Figure::Percent(kInterestPerMonthTenThousandths));
                x.Token(Op::Times, c.In(base));
                x.Token(Op::Equals,
                        Figure::Amount(i128(months) * kInterestPerMonthTenThousandths * c.Get(base),
                                       kTenThousandths));
                x.Token(Op::Becomes, Figure::Amount(c.Get(line)));
            } else {
                c.Begin(line, ExplainStep::NoInterest);
                x.Input(FieldId::InterestMonths, Figure::Whole(months));
                x.Token(Op::First, Figure::Amount(0));
            }
            c.End(Figure::Amount(c.Get(line)));
        }
    }

    c.PutSum<kTotalDue>(fld::F200Line18, ExplainStep::TotalDue);
    c.PutSum<kMinMaxTotalDue>(fld::MMLine7, ExplainStep::MinMaxTotalDue);
}

} // namespace qv
