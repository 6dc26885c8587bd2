/*
 * Checks a franchise return's record and its attached schedule tables, and collects findings: each
 * has a code, a severity, the fields or table rows it concerns, and a UTF-8 message. Diagnose
 * builds one Checker over the document and the output vector. It runs the checks in a fixed order,
 * so findings come out in that order, and only reads the document. The static tables describe the
 * balance-sheet lines by kind and the nine Schedule D rows on the page. The masks and earliest
 * years drive the text and date checks. ErrorCount and HasErrors count the errors among the
 * findings, and SeverityName names a level.
 */
#include "Diagnostics.h"

#include "Codepage1252.h"
#include "FieldCaptions.h"
#include "FieldCodec.h"
#include "Int128.h"
#include "Money.h"
#include "ReturnRecord.h"
#include "ScheduleTable.h"
#include "ShownValues.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace qv {

namespace {

using Severity = Finding::Severity;

// The messages are UTF-8, the return's texts Windows-1252.
std::string Utf8(std::string_view cp1252) {
    return Cp1252ToUtf8(cp1252);
}

// A text of the return in quotes.
std::string Quoted(std::string_view cp1252) {
    // Used for typed values such as FEINs, SSNs, the period and table texts, so that leading or
    // trailing blanks stay visible in the message.
    return "\"" + Utf8(cp1252) + "\"";
}

// An empty text counts as blank, because find_first_not_of then returns npos. Only the space
// character is skipped, so a tab makes a text non-blank.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A masked number is complete when every place of the mask holds a digit.
bool IsComplete(std::string_view text, std::string_view mask) {
    // For example, "12-3456789" against "99-9999999" is complete; "12-345678 " fails on its last
    // place, and "123456789" fails on length alone.
    if (text.size() != mask.size())
        return false;
    for (size_t i = 0; i < mask.size(); ++i) {
        // A '9' in the mask needs an ASCII digit there; any other mask character must appear
        // literally in the same place, so a FEIN's dash must sit third.
        if (mask[i] == '9' ? !(text[i] >= '0' && text[i] <= '9') : text[i] != mask[i])
            return false;
    }
    return true;
}

// A balance-sheet line as the messages name it: "Balance sheet line 9b (less accumulated depreciation)".
std::string BalanceSheetLine(FieldId id) {
    const FieldCaption& c = CaptionOf(id);
    return std::string(FormName(c.Form)) + " " + std::string(c.Line) + " (" + std::string(c.Caption) + ")";
}

// The value of an untouched masked field is this mask with each '9' replaced by a space, so the
// checks compare against that spaced text to say "blank" rather than "not complete".
constexpr std::string_view kFeinMask = "99-9999999";
constexpr std::string_view kSsnMask = "999-99-9999";

// The lines of the balance sheet by what they hold, in the form's order. Lines 1 to 18 have column A
// (everywhere) and column B (in Oklahoma); lines 19 to 34 have one column.
enum class LineKind {
    // Plain lines: they are sign-checked by NegativeAmounts and, where there are two columns,
    // compared by OklahomaOverTotal.
    Asset,
    LessAccumulated, // 9b, 10b, 11b, 13b: subtracted from the asset line above them
    Subtotal,        // 6, 15
    Total,           // 18, 23, 32
    Liability,
    Equity, // a deficit is normal here
    GrossBusiness,
};

struct BsLine {
    MoneyField A;
    std::optional<MoneyField> B;
    LineKind Kind;
};

using enum LineKind;
// Order matters: NegativeDeductions takes the row just before each LessAccumulated row as its
// asset line, so each "b" row must stay directly after its "a" row. Every LessAccumulated row here
// has a B column, which NegativeDeductions dereferences without testing.
const BsLine kBalanceSheet[] = {
    {fld::Bs1a, fld::Bs1b, Asset},
    {fld::Bs2a, fld::Bs2b, Asset},
    {fld::Bs3a, fld::Bs3b, Asset},
    {fld::Bs4a, fld::Bs4b, Asset},
    {fld::Bs5a, fld::Bs5b, Asset},
    {fld::Bs6a, fld::Bs6b, Subtotal},
    {fld::Bs7a, fld::Bs7b, Asset},
    {fld::Bs8a, fld::Bs8b, Asset},
    {fld::Bs9aa, fld::Bs9ab, Asset},
    {fld::Bs9ba, fld::Bs9bb, LessAccumulated},
    {fld::Bs10aa, fld::Bs10ab, Asset},
    {fld::Bs10ba, fld::Bs10bb, LessAccumulated},
    {fld::Bs11aa, fld::Bs11ab, Asset},
    {fld::Bs11ba, fld::Bs11bb, LessAccumulated},
    {fld::Bs12a, fld::Bs12b, Asset},
    {fld::Bs13aa, fld::Bs13ab, Asset},
    {fld::Bs13ba, fld::Bs13bb, LessAccumulated},
    {fld::Bs14a, fld::Bs14b, Asset},
    {fld::Bs15a, fld::Bs15b, Subtotal},
    {fld::Bs16aa, fld::Bs16ab, Asset},
    {fld::Bs16ba, fld::Bs16bb, Asset},
    {fld::Bs16ca, fld::Bs16cb, Asset},
    {fld::Bs17a, fld::Bs17b, Asset},
    {fld::Bs18a, fld::Bs18b, Total},
    {fld::Bs19, std::nullopt, Liability},
    {fld::Bs20, std::nullopt, Liability},
    {fld::Bs21, std::nullopt, Liability},
    {fld::Bs22, std::nullopt, Liability},
    {fld::Bs23, std::nullopt, Total},
    {fld::Bs24a, std::nullopt, Liability},
    {fld::Bs24b, std::nullopt, Liability},
    {fld::Bs24c, std::nullopt, Liability},
    {fld::Bs25, std::nullopt, Liability},
    {fld::Bs26, std::nullopt, Liability},
    {fld::Bs27, std::nullopt, Liability},
    {fld::Bs28a, std::nullopt, Equity},
    {fld::Bs28b, std::nullopt, Equity},
    {fld::Bs29, std::nullopt, Equity},
    {fld::Bs30, std::nullopt, Equity},
    {fld::Bs31, std::nullopt, Equity},
    {fld::Bs32, std::nullopt, Total},
    {fld::Bs33, std::nullopt, GrossBusiness},
    {fld::Bs34, std::nullopt, GrossBusiness},
};

// The nine rows of Schedule D on the page.
struct DebtRow {
    // The maturity is a free text, not a date field; only MaturedDebt reads it as a date.
    TextField Lender, Maturity;
    MoneyField Due;
};
// Entry k of this array is reported to the user as debt k + 1.
const DebtRow kDebtRows[] = {
    {fld::SchedDDebt1Lender, fld::SchedDDebt1MaturityDate, fld::SchedDDebt1DueWithin3Yrs},
    {fld::SchedDDebt2Lender, fld::SchedDDebt2MaturityDate, fld::SchedDDebt2DueWithin3Yrs},
    {fld::SchedDDebt3Lender, fld::SchedDDebt3MaturityDate, fld::SchedDDebt3DueWithin3Yrs},
    {fld::SchedDDebt4Lender, fld::SchedDDebt4MaturityDate, fld::SchedDDebt4DueWithin3Yrs},
    {fld::SchedDDebt5Lender, fld::SchedDDebt5MaturityDate, fld::SchedDDebt5DueWithin3Yrs},
    {fld::SchedDDebt6Lender, fld::SchedDDebt6MaturityDate, fld::SchedDDebt6DueWithin3Yrs},
    {fld::SchedDDebt7Lender, fld::SchedDDebt7MaturityDate, fld::SchedDDebt7DueWithin3Yrs},
    {fld::SchedDDebt8Lender, fld::SchedDDebt8MaturityDate, fld::SchedDDebt8DueWithin3Yrs},
    {fld::SchedDDebt9Lender, fld::SchedDDebt9MaturityDate, fld::SchedDDebt9DueWithin3Yrs},
};

// The earliest dates a 2010 return can carry: it is due in 2010 or later and reports on an income
// tax year that ended in 2009 or later.
constexpr int kEarliestDueYear = 2010;
// The two date fields are compared against January 1 of these years; the Schedule B fiscal year is
// compared against the number itself.
constexpr int kEarliestBalanceSheetYear = 2009;

// A text with no digit counts as not filled in, whatever spaces or separators it holds.
bool HasDigit(std::string_view text) {
    return text.find_first_of("0123456789") != std::string_view::npos;
}

// Months(1) gives "1 month", Months(3) gives "3 months", and 0 gives "0 months".
std::string Months(int32_t n) {
    return std::to_string(n) + (n == 1 ? " month" : " months");
}

// 10 % of a tax to the cent, halves away from zero, as the penalty buttons work it out.
Money TenPercent(Money tax) {
    // FromUnits(cents * 100) below means a cent is 100 units, so units / 1000 is a tenth of the
    // tax in whole cents, truncated toward zero.
    const int64_t units = tax.Units();
    int64_t cents = units / 1000;
    // For example, a tax of 123.45 is 1,234,500 units, which gives 1234 cents with a rest of 500,
    // rounded up to 12.35. For -123.45, C++ division truncates toward zero, giving -1234 with a
    // rest of -500, so the total becomes -12.35.
    const int64_t rest = units % 1000; // in hundredths of a cent of the 10 %
    if (rest >= 500)
        ++cents;
    else if (rest <= -500)
        --cents;
    return Money::FromUnits(cents * 100);
}

class Checker {
public:
    // The document, its record and the output vector are held by reference and must outlive the
    // Checker. Add appends in call order and never removes or merges findings.
    Checker(const Franchise& doc, std::vector<Finding>& out) : doc_(doc), r_(doc.Record), out_(out) {}

    void Add(std::string_view code, Severity level, std::vector<FieldId> fields, std::string message,
             std::vector<Finding::Row> rows = {}) {
        out_.push_back(Finding{code, level, std::move(fields), std::move(rows), std::move(message)});
    }

    void Balance() {
        const Money assets = r_.Get(fld::Bs18a), total = r_.Get(fld::Bs32);
        if (assets != total)
            Add("balance", Severity::Error, {FieldId::Bs18a, FieldId::Bs32},
                "Balance sheet: total assets (line 18, column A) " + ShownAmount(assets) +
                    " differ from total liabilities and capital (line 32) " + ShownAmount(total));
    }

    void OklahomaOverTotal() {
        // Every line with both columns but the subtotals 6 and 15, which follow from the others.
        for (const BsLine& line : kBalanceSheet) {
            if (!line.B || line.Kind == Subtotal)
                continue;
            const Money a = r_.Get(line.A), b = r_.Get(*line.B);
            // Equal amounts pass. The finding lists the Oklahoma field first, then the everywhere
            // field.
            if (b > a)
                Add("oklahoma-over-total", Severity::Warning, {line.B->Id, line.A.Id},
                    BalanceSheetLine(line.A.Id) + ": the amount in Oklahoma (" +
                        std::string(CaptionOf(line.B->Id).Column) + ") " + ShownAmount(b) +
                        " is more than the total everywhere (" + std::string(CaptionOf(line.A.Id).Column) +
                        ") " + ShownAmount(a));
        }
    }

    // A line the balance sheet subtracts, typed as a negative amount ("(410,000)"), is added instead.
    void NegativeDeductions() {
        // The first table row is an Asset row, so this is set before any LessAccumulated row is
        // reached.
        const BsLine* assetLine = nullptr;
        for (const BsLine& line : kBalanceSheet) {
            if (line.Kind != LessAccumulated) {
                assetLine = &line;
                continue;
            }
            // Both columns are checked; each negative one gets its own finding.
            for (const MoneyField field : {line.A, *line.B}) {
                const Money amount = r_.Get(field);
                if (amount >= Money())
                    continue;
                Add("negative-deduction", Severity::Error, {field.Id},
                    BalanceSheetLine(field.Id) + ", " + std::string(CaptionOf(field.Id).Column) + ": " +
                        ShownAmount(amount) + " is below zero; the line is subtracted from " +
                        std::string(CaptionOf(assetLine->A.Id).Line) + ", so it adds " +
                        ShownAmount(-amount) +
                        " to the assets instead of taking it off. Enter the amount without a minus sign or "
                        "parentheses");
            }
        }
    }

    // Assets and liabilities are not negative; retained earnings and the other equity lines may be.
    void NegativeAmounts() {
        for (const BsLine& line : kBalanceSheet) {
            // The subtracted lines get an error from NegativeDeductions instead; subtotals,
            // totals, equity and gross-business lines are not sign-checked here.
            if (line.Kind != Asset && line.Kind != Liability)
                continue;
            // Wrapping A in an optional lets one loop cover both the two-column lines and the
            // one-column lines, whose B is nullopt and skipped.
            for (const std::optional<MoneyField> field : {std::optional(line.A), line.B}) {
                if (!field)
                    continue;
                const Money amount = r_.Get(*field);
                if (amount >= Money())
                    continue;
                // One-column lines may have an empty column caption, in which case the ", column"
                // part is left out of the message.
                const std::string_view column = CaptionOf(field->Id).Column;
                Add("negative-amount", Severity::Warning, {field->Id},
                    BalanceSheetLine(field->Id) + (column.empty() ? "" : ", " + std::string(column)) + ": " +
                        ShownAmount(amount) + " is below zero; " +
                        (line.Kind == Asset ? "an asset" : "a liability") +
                        " is not normally negative, so check the sign");
            }
        }
    }

    void AttachedTotals() {
        struct Attached {
            MoneyField A, B;
            const ScheduleTable& Table;
        };
        const Tdm& dm = doc_.dm();
        const Attached lines[] = {{fld::Bs5a, fld::Bs5b, dm.tblOthCurrAssets},
                                  {fld::Bs8a, fld::Bs8b, dm.tblOthInvest}};
        for (const Attached& line : lines) {
            const ScheduleTable& t = line.Table;
            if (t.IsEmpty())
                continue;
            const int everywhere = t.FindColumn("TotalEverywhere"), oklahoma = t.FindColumn("TotalOklahoma");
            // A table without either column is skipped without a finding.
            if (everywhere < 0 || oklahoma < 0)
                continue;
            // Summed exactly, as the attach links total them; a sum beyond the range differs anyway.
            i128 sumA = 0, sumB = 0;
            // Null cells add nothing; for example, rows of 100, null and 250 in a column sum to
            // 350 units.
            for (size_t row = 0; row < t.RecordCount(); ++row) {
                if (!t.NullAt(row, static_cast<size_t>(everywhere)))
                    sumA += t.MoneyAt(row, static_cast<size_t>(everywhere)).Units();
                if (!t.NullAt(row, static_cast<size_t>(oklahoma)))
                    sumB += t.MoneyAt(row, static_cast<size_t>(oklahoma)).Units();
            }
            const Money a = r_.Get(line.A), b = r_.Get(line.B);
            // Both sums must match their columns to the unit; a mismatch in either column reports
            // all four amounts.
            if (sumA == a.Units() && sumB == b.Units())
                continue;
            auto shownSum = [](i128 sum) {
                // A sum beyond int64 cannot be shown as Money, so the message says so instead of
                // wrapping.
                return sum >= INT64_MIN && sum <= INT64_MAX
                           ? ShownAmount(Money::FromUnits(static_cast<int64_t>(sum)))
                           : std::string("beyond the range of an amount");
            };
            Add("attached-totals", Severity::Error, {line.A.Id, line.B.Id},
                BalanceSheetLine(line.A.Id) + " shows " + ShownAmount(a) + " everywhere and " +
                    ShownAmount(b) + " in Oklahoma, but its attached schedule totals " + shownSum(sumA) +
                    " and " + shownSum(sumB) +
                    "; open \"(Please attach schedule)\" beside the line to total it again");
        }
    }

    void FeinOf(TextField field, std::string_view what) {
        const std::string fein = r_.Get(field);
        // Both an all-space text and the spaced-out mask count as blank; any other text that
        // misses the mask is reported as incomplete with its value.
        if (IsBlank(fein) || fein == "  -       ")
            Add("fein", Severity::Error, {field.Id}, std::string(what) + " is blank");
        else if (!IsComplete(fein, kFeinMask))
            Add("fein", Severity::Error, {field.Id},
                std::string(what) + " " + Quoted(fein) + " is not complete (nine digits)");
    }

    void Feins() {
        FeinOf(fld::FEIN, "Form 200: the FEIN (item A)");
        // The parent's FEIN is required only once a parent name is entered.
        if (!IsBlank(r_.Get(fld::SchedBParentName)))
            FeinOf(fld::SchedBParentFEIN, "Schedule B: the parent company's FEI number");
        const std::array<std::pair<TextField, TextField>, 5> subs = {
            {{fld::SchedCSub1Name, fld::SchedCSub1FEIN},
             {fld::SchedCSub2Name, fld::SchedCSub2FEIN},
             {fld::SchedCSub3Name, fld::SchedCSub3FEIN},
             {fld::SchedCSub4Name, fld::SchedCSub4FEIN},
             {fld::SchedCSub5Name, fld::SchedCSub5FEIN}}};
        // Subsidiaries are numbered from 1 in the messages, matching their places on the page.
        for (size_t k = 0; k < subs.size(); ++k)
            RowFein(subs[k].first, subs[k].second,
                    "Schedule C: the FEIN of subsidiary " + std::to_string(k + 1));
        const std::array<std::pair<TextField, TextField>, 4> affs = {
            {{fld::SchedCAff1Name, fld::SchedCAff1FEIN},
             {fld::SchedCAff2Name, fld::SchedCAff2FEIN},
             {fld::SchedCAff3Name, fld::SchedCAff3FEIN},
             {fld::SchedCAff4Name, fld::SchedCAff4FEIN}}};
        for (size_t k = 0; k < affs.size(); ++k)
            RowFein(affs[k].first, affs[k].second,
                    "Schedule C: the FEIN of affiliate " + std::to_string(k + 1));
        TableFeins(doc_.dm().tblSubsidiaries, "subsidiary");
        TableFeins(doc_.dm().tblAffiliates, "affiliate");
    }

    void RowFein(TextField name, TextField fein, const std::string& what) {
        const std::string n = r_.Get(name);
        // A row with a blank name is skipped even when its FEIN holds something.
        if (!IsBlank(n))
            FeinOf(fein, what + " (" + n + ")");
    }

    void TableFeins(const ScheduleTable& t, std::string_view kind) {
        const int name = t.FindColumn("Name"), fein = t.FindColumn("FEIN");
        // If either column is missing, the whole table goes unchecked.
        if (name < 0 || fein < 0)
            return;
        for (size_t row = 0; row < t.RecordCount(); ++row) {
            // A null name reads as an empty view, which is blank, so the row is skipped.
            const std::string_view n =
                t.NullAt(row, size_t(name)) ? std::string_view() : t.TextAt(row, size_t(name));
            if (IsBlank(n))
                continue;
            const std::string_view f =
                t.NullAt(row, size_t(fein)) ? std::string_view() : t.TextAt(row, size_t(fein));
            // A null FEIN reads as an empty view, which fails IsComplete on length and is then
            // reported as blank.
            if (IsComplete(f, kFeinMask))
                continue;
            // No field ids are given; the row locator carries the table name, the zero-based row
            // and the FEIN column's name, while the message shows the row from 1.
            Add("fein", Severity::Error, {},
                "Schedule C: the FEIN of " + std::string(kind) + " " + Quoted(n) + " (row " +
                    std::to_string(row + 1) + " of the \"Add More\" list) is " +
                    (IsBlank(f) || f == "  -       " ? "blank" : Quoted(f) + " and not complete"),
                {{t.Name(), row, t.Columns()[size_t(fein)].Name}});
        }
    }

    void Dates() {
        // A date value of 0 means no date was entered. PriorYearDates skips zero dates, so an
        // empty date gets only this error.
        if (r_.Get(fld::DueDate) == 0)
            Add("due-date", Severity::Error, {FieldId::DueDate},
                "Form 200: no due date (item C); without one the return is computed with the $10 minimum of "
                "returns due before July 2006");
        if (r_.Get(fld::BalanceSheetDate) == 0)
            Add("balance-sheet-date", Severity::Error, {FieldId::BalanceSheetDate},
                "Balance sheet: no balance-sheet date (the end of the last income tax year, also Form 200 "
                "item J)");
    }

    void Period() {
        const std::string p = r_.Get(fld::ReportPeriod);
        auto number = [&](size_t at, size_t n, int& out) {
            out = 0;
            for (size_t i = at; i < at + n; ++i) {
                if (p[i] < '0' || p[i] > '9')
                    return false;
                out = out * 10 + (p[i] - '0');
            }
            return true;
        };
        int m1 = 0, y1 = 0, m2 = 0, y2 = 0;
        // The size test comes first, and && short-circuits, so the index reads and number calls
        // stay inside the string. Months must be 1 to 12; any four digits pass as a year.
        const bool form = p.size() == 18 && p[2] == '/' && p.substr(7, 4) == " to " && p[13] == '/' &&
                          number(0, 2, m1) && number(3, 4, y1) && number(11, 2, m2) && number(14, 4, y2) &&
                          m1 >= 1 && m1 <= 12 && m2 >= 1 && m2 <= 12;
        if (!form) {
            Add("period", Severity::Warning, {FieldId::ReportPeriod},
                "Form 200: the reporting period (item B) " + Quoted(p) +
                    " is not of the form \"MM/YYYY to MM/YYYY\"");
            return;
        }
        // Months are counted inclusively: "07/2009 to 06/2010" gives (2010·12+6) − (2009·12+7) + 1
        // = 12. A period that ends before it starts gives zero or less and also warns.
        const int months = (y2 * 12 + m2) - (y1 * 12 + m1) + 1;
        if (months != 12)
            Add("period", Severity::Warning, {FieldId::ReportPeriod},
                "Form 200: the reporting period (item B) " + Quoted(p) + " spans " + std::to_string(months) +
                    " months, not twelve");
    }

    void Officers() {
        struct Officer {
            const char* Title;
            TextField Name, Ssn;
        };
        static const Officer kOfficers[] = {{"President", fld::SchedAPresName, fld::SchedAPresSSN},
                                            {"Vice President", fld::SchedAVPName, fld::SchedAVPSSN},
                                            {"Secretary", fld::SchedASecName, fld::SchedASecSSN},
                                            {"Treasurer", fld::SchedATreasName, fld::SchedATreasSSN}};
        // The president is required on its own; the loop below checks SSNs only for officers who
        // are named.
        if (IsBlank(r_.Get(fld::SchedAPresName)))
            Add("officers", Severity::Error, {FieldId::SchedAPresName}, "Schedule A: no president is named");
        for (const Officer& o : kOfficers) {
            const std::string name = r_.Get(o.Name);
            if (IsBlank(name))
                continue;
            const std::string ssn = r_.Get(o.Ssn);
            // A named officer's SSN must fill the whole "999-99-9999" mask. The spaced-out mask is
            // reported as blank.
            if (!IsComplete(ssn, kSsnMask))
                Add("officers", Severity::Error, {o.Ssn.Id},
                    std::string("Schedule A: the SSN of the ") + o.Title + " (" + Utf8(name) + ") is " +
                        (IsBlank(ssn) || ssn == "   -  -    " ? "blank" : Quoted(ssn) + " and not complete"));
        }
    }

    // Option 1 divides by line 8, which is zero here; the computation cannot work out line 9.
    bool OptionLine8() {
        const Money line2 = r_.Get(fld::F200Line2);
        if (!r_.IsYes(fld::F200Option1) || line2 == Money() || line2 + r_.Get(fld::F200Line7) != Money())
            return false;
        Add("option-line-8", Severity::Error, {FieldId::F200Option1, FieldId::F200Line8},
            "Form 200 line 9: Option 1 is chosen, but line 8 (total value of assets and business done) is "
            "zero, so "
            "the Oklahoma percentage cannot be worked out; choose Option 2, or enter the gross business done "
            "on "
            "balance-sheet lines 33 and 34");
        // Returning true tells Diagnose to leave out the generic computation error, which this
        // finding already explains.
        return true;
    }

    void Percents() {
        auto check = [&](double pct, std::vector<FieldId> fields, const std::string& what,
                         std::vector<Finding::Row> rows) {
            // NaN fails every comparison, so it needs its own test. Values from 0 to 100 inclusive
            // pass.
            if (std::isnan(pct) || pct < 0 || pct > 100) {
                // The value is shown with four decimals under United States settings, whatever the
                // document's regional settings are.
                const std::string shown =
                    std::isnan(pct) ? std::string("NaN")
                                    : codec::Write(codec::Kind::Percentage, codec::Value::OfDouble(pct),
                                                   "0.0000", RegionalSettings::UnitedStates());
                Add("percent", Severity::Error, std::move(fields),
                    what + " " + shown + " is outside 0 to 100", std::move(rows));
            }
        };
        check(r_.Get(fld::SchedBPctParentOwned), {FieldId::SchedBPctParentOwned},
              "Schedule B: the percentage of stock owned by the parent company,", {});
        const std::array<DoubleField, 5> subs = {fld::SchedCSub1PctOwned, fld::SchedCSub2PctOwned,
                                                 fld::SchedCSub3PctOwned, fld::SchedCSub4PctOwned,
                                                 fld::SchedCSub5PctOwned};
        for (size_t k = 0; k < subs.size(); ++k)
            check(r_.Get(subs[k]), {subs[k].Id},
                  "Schedule C: the percentage owned of subsidiary " + std::to_string(k + 1) + ",", {});
        const ScheduleTable& t = doc_.dm().tblSubsidiaries;
        const int pct = t.FindColumn("PctOwned");
        if (pct < 0)
            return;
        for (size_t row = 0; row < t.RecordCount(); ++row) {
            // A null cell is taken as not entered and is not checked.
            if (t.NullAt(row, size_t(pct)))
                continue;
            const double v = t.FloatAt(row, size_t(pct));
            // This pre-filter also catches NaN, since both comparisons are false for it; check
            // then confirms and reports.
            if (!(v >= 0 && v <= 100))
                check(v, {},
                      "Schedule C: the percentage owned in row " + std::to_string(row + 1) +
                          " of the \"Add More\" list,",
                      {{t.Name(), row, t.Columns()[size_t(pct)].Name}});
        }
    }

    void PenaltyStale() {
        const Money penalty = r_.Get(fld::F200Line15);
        // A zero penalty is left to LateNoPenalty, which reports it only when interest months are
        // entered.
        if (penalty == Money())
            return;
        const Money expected = TenPercent(r_.Get(fld::F200Line12));
        if (penalty != expected)
            Add("penalty-stale", Severity::Warning, {FieldId::F200Line15, FieldId::F200Line12},
                "Form 200 line 15: the penalty " + ShownAmount(penalty) +
                    " is not 10 % of the tax on line 12 (" + ShownAmount(r_.Get(fld::F200Line12)) + ", so " +
                    ShownAmount(expected) + "); it follows line 12 with the next recalculation");
    }

    // Dates left over from an earlier year's return, as a return of an earlier edition converted and
    // completed keeps them.
    void PriorYearDates() {
        struct DateRule {
            DateField Field;
            int EarliestYear;
            const char* What;
        };
        const DateRule rules[] = {
            {fld::DueDate, kEarliestDueYear, "Form 200: the due date (item C)"},
            {fld::BalanceSheetDate, kEarliestBalanceSheetYear,
             "Balance sheet: the balance-sheet date (the end of the last income tax year)"},
            {fld::SchedADate, kEarliestBalanceSheetYear, "Schedule A: the date the officers held office"},
        };
        for (const DateRule& rule : rules) {
            const DateValue date = r_.Get(rule.Field);
            // Zero dates are skipped here because Dates already reports them. A date on January 1
            // of the earliest year passes.
            if (date == 0 || date >= EncodeDate(rule.EarliestYear, 1, 1))
                continue;
            Add("prior-year-date", Severity::Error, {rule.Field.Id},
                std::string(rule.What) + " " + ShownDate(date, doc_.Env().regional) + " is before " +
                    std::to_string(rule.EarliestYear) +
                    ", too early for a 2010 return; it looks left over from an earlier year");
        }
        // The fiscal year is a plain number with no zero exemption, so an empty year of 0 also
        // warns.
        const int32_t year = r_.Get(fld::SchedBFiscalYear);
        if (year < kEarliestBalanceSheetYear)
            Add("prior-year-date", Severity::Warning, {FieldId::SchedBFiscalYear},
                "Schedule B: the fiscal year of the issued and outstanding stock (question 6) is " +
                    std::to_string(year) + ", before " + std::to_string(kEarliestBalanceSheetYear) +
                    "; it looks left over from an earlier year");
    }

    // A debt that matured by the date of the balance sheet is no longer owed, yet its amount still
    // makes line 21.
    void MaturedDebt() {
        const DateValue balanceSheetDate = r_.Get(fld::BalanceSheetDate);
        // Without a balance-sheet date there is nothing to compare maturities with, so both the
        // page rows and the table rows are skipped.
        if (balanceSheetDate == 0)
            return;
        const std::string onDate = ", on or before the balance-sheet date " +
                                   ShownDate(balanceSheetDate, doc_.Env().regional) +
                                   ", yet its balance payable within three years, ";
        const std::string counted = ", is still counted in balance-sheet line 21";
        // The dates are kept as the text typed: read as a date field reads what is typed, and a text
        // that is no date ("on demand") matures never.
        auto matured = [&](std::string_view maturity) {
            // Texts in the record's code page; a date is ASCII, so only another text is converted.
            const std::optional<DateValue> date =
                IsAscii(maturity) ? codec::ReadDate(maturity, doc_.Env().regional)
                                  : codec::ReadDate(Cp1252ToUtf8(maturity), doc_.Env().regional);
            // A text that does not read as a date, or reads as 0, never matures. A debt maturing
            // on the balance-sheet date itself counts as matured.
            return date && *date != 0 && *date <= balanceSheetDate;
        };
        for (size_t k = 0; k < std::size(kDebtRows); ++k) {
            const DebtRow& row = kDebtRows[k];
            const Money due = r_.Get(row.Due);
            const std::string maturity = r_.Get(row.Maturity);
            // Rows with nothing payable are skipped, however old their maturity date.
            if (due == Money() || !matured(maturity))
                continue;
            const std::string lender = r_.Get(row.Lender);
            Add("matured-debt", Severity::Warning, {row.Due.Id, row.Maturity.Id},
                "Schedule D: debt " + std::to_string(k + 1) +
                    (IsBlank(lender) ? "" : " (" + Utf8(lender) + ")") + " matured on " + Utf8(maturity) +
                    onDate + ShownAmount(due) + counted);
        }
        const ScheduleTable& t = doc_.dm().tblCurrDebt;
        const int name = t.FindColumn("Name"), maturityColumn = t.FindColumn("MaturityDate"),
                  dueColumn = t.FindColumn("DueWI3Yrs");
        // If any of the three columns is missing, the table rows go unchecked while the page rows
        // above have already been checked.
        if (name < 0 || maturityColumn < 0 || dueColumn < 0)
            return;
        for (size_t row = 0; row < t.RecordCount(); ++row) {
            // A null amount counts as zero and skips the row; a null maturity reads as an empty
            // text.
            const Money due = t.NullAt(row, size_t(dueColumn)) ? Money() : t.MoneyAt(row, size_t(dueColumn));
            const std::string_view maturity = t.NullAt(row, size_t(maturityColumn))
                                                  ? std::string_view()
                                                  : t.TextAt(row, size_t(maturityColumn));
            if (due == Money() || !matured(maturity))
                continue;
            const std::string_view lender =
                t.NullAt(row, size_t(name)) ? std::string_view() : t.TextAt(row, size_t(name));
            Add("matured-debt", Severity::Warning, {},
                "Schedule D: the debt" + (IsBlank(lender) ? std::string() : " to " + Quoted(lender)) +
                    " (row " + std::to_string(row + 1) + " of the \"Add More\" list) matured on " +
                    Utf8(maturity) + onDate + ShownAmount(due) + counted,
                {{t.Name(), row, t.Columns()[size_t(dueColumn)].Name}});
        }
    }

    // Interest for months of late payment, but the penalty that a late return also owes is off.
    void LateNoPenalty() {
        const int32_t months = r_.Get(fld::InterestMonths);
        // Zero or negative months means no late payment, so neither penalty is expected.
        if (months < 1)
            return;
        struct Penalty {
            MoneyField Line, Tax;
            const char* Form;
            const char* InterestLine;
            const char* TaxLine;
        };
        const Penalty penalties[] = {
            {fld::F200Line15, fld::F200Line12, "Form 200 line 15", "line 14", "line 12"},
            {fld::MMLine4, fld::MMLine1, "Minimum/maximum return line 4", "line 3", "line 1"},
        };
        for (const Penalty& p : penalties) {
            const Money tax = r_.Get(p.Tax);
            // A warning is given only when the penalty line is zero and the tax is above zero; a
            // penalty of the wrong size is left to PenaltyStale.
            if (r_.Get(p.Line) != Money() || tax <= Money())
                continue;
            Add("late-no-penalty", Severity::Warning, {p.Line.Id, FieldId::InterestMonths},
                std::string(p.Form) + ": the tax is paid " + Months(months) + " late (" + p.InterestLine +
                    " charges interest for " + (months == 1 ? "it" : "them") +
                    "), but the penalty is off; a late return also owes 10 % of the tax on " + p.TaxLine +
                    ", " + ShownAmount(TenPercent(tax)) + ". Click \"Calculate\" beside the line to add it");
        }
    }

    // The election prints whenever it is marked; without the officer's name, the date and the phone it
    // goes out as an unsigned request the corporation may never have made.
    void Form200FUnsigned() {
        // A value of 0 means the election is not marked; any other value counts as marked.
        if (r_.Get(fld::F200FElect) == 0)
            return;
        std::vector<FieldId> empty;
        std::vector<std::string> names;
        if (IsBlank(r_.Get(fld::F200FNameTitle))) {
            empty.push_back(FieldId::F200FNameTitle);
            names.emplace_back("the name and title of the officer");
        }
        // The date and phone only need to contain a digit; a name or title that is not blank is
        // enough.
        if (!HasDigit(r_.Get(fld::F200FDate))) {
            empty.push_back(FieldId::F200FDate);
            names.emplace_back("the date");
        }
        if (!HasDigit(r_.Get(fld::F200FPhone))) {
            empty.push_back(FieldId::F200FPhone);
            names.emplace_back("the phone number");
        }
        if (empty.empty())
            return;
        std::string list;
        // This joins the names in English: one name stands alone, two get "and", and three give
        // "a, b and c".
        for (size_t i = 0; i < names.size(); ++i)
            list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
        // The election field is added after the empty ones, so the fields to fill in come first.
        empty.push_back(FieldId::F200FElect);
        Add("form-200f-unsigned", Severity::Warning, std::move(empty),
            "Form 200-F: the election to change the filing period is marked, but " + list +
                (names.size() == 1 ? " is" : " are") +
                " empty, so it will print as an unsigned election; fill in the form, or clear the election "
                "if "
                "the corporation did not ask to change its filing period");
    }

private:
    const Franchise& doc_;
    const ReturnRecord& r_;
    std::vector<Finding>& out_;
};

} // namespace

std::string_view SeverityName(Finding::Severity severity) {
    // Any level other than Error is named "warning".
    return severity == Finding::Severity::Error ? "error" : "warning";
}

std::vector<Finding> Diagnose(const Franchise& doc, std::string_view computationError) {
    // The check calls run in a fixed order, which is the order the findings come back in; the
    // computation error, if any, comes last.
    std::vector<Finding> out;
    Checker c(doc, out);
    c.Feins();
    c.Dates();
    c.PriorYearDates();
    c.Period();
    c.Balance();
    c.OklahomaOverTotal();
    c.NegativeDeductions();
    c.NegativeAmounts();
    c.AttachedTotals();
    c.MaturedDebt();
    const bool line8 = c.OptionLine8();
    c.PenaltyStale();
    c.LateNoPenalty();
    c.Officers();
    c.Percents();
    c.Form200FUnsigned();
    // An empty computationError adds nothing. A non-empty one is dropped when OptionLine8 has
    // already reported its cause.
    if (!computationError.empty() && !line8)
        c.Add("computation", Severity::Error, {},
              "The return cannot be computed: " + std::string(computationError));
    return out;
}

bool HasErrors(const std::vector<Finding>& findings) {
    // This returns true when at least one finding is an Error; warnings alone give false.
    return ErrorCount(findings) != 0;
}

size_t ErrorCount(const std::vector<Finding>& findings) {
    // This returns zero for an empty list; warnings are not counted.
    size_t errors = 0;
    for (const Finding& f : findings)
        if (f.Level == Finding::Severity::Error)
            ++errors;
    return errors;
}

} // namespace qv
