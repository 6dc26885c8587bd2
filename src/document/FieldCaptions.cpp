#include "FieldCaptions.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace qv {

namespace {

constexpr std::string_view kFormNames[] = {
    "Form 200",
    "Schedule A",
    "Schedule B",
    "Schedule C",
    "Schedule D",
    "Balance sheet",
    "Minimum/maximum return",
    "Form 200-F",
    "Carried over from an earlier edition",
};
static_assert(std::size(kFormNames) == static_cast<size_t>(FormId::Count));

constexpr FieldCaption kCaptions[] = {
#define QV_CAPTION(field, form, line, caption, column, detail)                                               \
    {FieldId::field, FormId::form, line, caption, column, detail},
#include "FieldCaptions.def"
#undef QV_CAPTION
};

constexpr uint16_t kNone = 0xFFFF;

// The row of each field in kCaptions, kNone for the reserved gaps.
constexpr std::array<uint16_t, kRecordFieldCount> kRowOf = [] {
    std::array<uint16_t, kRecordFieldCount> rows{};
    rows.fill(kNone);
    for (size_t i = 0; i < std::size(kCaptions); ++i)
        rows[static_cast<size_t>(kCaptions[i].Id)] = static_cast<uint16_t>(i);
    return rows;
}();

// The table covers each named field exactly once and no reserved gap; every row has a caption; the
// forms come in the order of FormId, each in one block, so that a form's fields are one span.
constexpr bool TableIsWhole() {
    std::array<int, kRecordFieldCount> seen{};
    for (const FieldCaption& c : kCaptions) {
        if (DefOf(c.Id).Kind == FieldKind::Reserved || c.Caption.empty() || c.Form >= FormId::Count)
            return false;
        ++seen[static_cast<size_t>(c.Id)];
    }
    for (size_t i = 0; i < kRecordFieldCount; ++i)
        if (seen[i] != (kRecordFields[i].Kind == FieldKind::Reserved ? 0 : 1))
            return false;
    for (size_t i = 1; i < std::size(kCaptions); ++i)
        if (kCaptions[i].Form < kCaptions[i - 1].Form)
            return false;
    return true;
}
static_assert(TableIsWhole(),
              "FieldCaptions.def must name every field but the reserved ones once, form by form");

// Where each form's block begins in kCaptions; the last entry is the end of the table.
constexpr std::array<size_t, static_cast<size_t>(FormId::Count) + 1> kFormStart = [] {
    std::array<size_t, static_cast<size_t>(FormId::Count) + 1> start{};
    size_t row = 0;
    for (size_t form = 0; form <= static_cast<size_t>(FormId::Count); ++form) {
        while (row < std::size(kCaptions) && static_cast<size_t>(kCaptions[row].Form) < form)
            ++row;
        start[form] = row;
    }
    return start;
}();

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void Append(std::string& out, std::string_view part) {
    if (part.empty())
        return;
    if (!out.empty())
        out += ", ";
    out += part;
}

// The caption and the column, led by the row where the line is one.
std::string PlainShortTitle(const FieldCaption& c) {
    std::string title;
    if (c.LineIsRow())
        Append(title, c.Line);
    Append(title, c.Caption);
    Append(title, c.Column);
    return title;
}

// The short titles of every row of kCaptions, worked out once: a plain short title that two fields
// of one form share gets the line in front.
const std::vector<std::string>& ShortTitles() {
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> plain, out;
        for (const FieldCaption& c : kCaptions)
            plain.push_back(PlainShortTitle(c));
        for (size_t i = 0; i < std::size(kCaptions); ++i) {
            const FieldCaption& c = kCaptions[i];
            bool shared = false;
            for (size_t j = kFormStart[size_t(c.Form)]; j < kFormStart[size_t(c.Form) + 1]; ++j)
                shared = shared || (j != i && plain[j] == plain[i]);
            std::string title;
            if (shared && !c.LineIsRow())
                Append(title, c.Line);
            Append(title, plain[i]);
            out.push_back(std::move(title));
        }
        return out;
    }();
    return titles;
}

// The detail behind balance-sheet lines 5 and 8, in the words of the balance sheet's column heads.
constexpr ColumnCaption kAttachedColumns[] = {
    {"Description", "description"},
    {"TotalEverywhere", "total everywhere"},
    {"TotalOklahoma", "total in Oklahoma"},
};
constexpr ColumnCaption kSubsidiariesColumns[] = {
    {"Name", "name"},
    {"FEIN", "FEIN"},
    {"PctOwned", "percentage owned"},
    {"Investment", "financial investment"},
};
constexpr ColumnCaption kAffiliatesColumns[] = {
    {"Name", "name"},
    {"FEIN", "FEIN"},
    {"HowRelated", "how related"},
};
// The same words as the nine rows of Schedule D on the page.
constexpr ColumnCaption kCurrDebtColumns[] = {
    {"Name", "name of lender"},
    {"IssueDate", "date of issuance"},
    {"MaturityDate", "maturity date"},
    {"OriginalAmount", "amount of instrument at issuance"},
    {"DueWI3Yrs", "balance payable within three years of issuance"},
};

constexpr TableCaption kTables[] = {
    {"tblSubsidiaries", FormId::ScheduleC, "subsidiaries beyond the page (Schedule C)", kSubsidiariesColumns},
    {"tblAffiliates", FormId::ScheduleC, "affiliates beyond the page (Schedule C)", kAffiliatesColumns},
    {"tblCurrDebt", FormId::ScheduleD, "current debt beyond the page (Schedule D)", kCurrDebtColumns},
    {"tblOthCurrAssets", FormId::BalanceSheet, "other current assets (balance sheet line 5)",
     kAttachedColumns},
    {"tblOthInvest", FormId::BalanceSheet, "other investments (balance sheet line 8)", kAttachedColumns},
};

} // namespace

std::string_view FormName(FormId form) {
    return kFormNames[static_cast<size_t>(form)];
}

bool FieldCaption::LineIsRow() const {
    return !Line.empty() && !StartsWith(Line, "line ") && !StartsWith(Line, "item ") &&
           !StartsWith(Line, "question ");
}

bool HasCaption(FieldId id) {
    return static_cast<size_t>(id) < kRecordFieldCount && kRowOf[static_cast<size_t>(id)] != kNone;
}

const FieldCaption& CaptionOf(FieldId id) {
    if (!HasCaption(id))
        throw std::logic_error(
            "no caption for the record field " +
            std::string(static_cast<size_t>(id) < kRecordFieldCount ? DefOf(id).Name : "beyond the record"));
    return kCaptions[kRowOf[static_cast<size_t>(id)]];
}

FormId FormOf(FieldId id) {
    return CaptionOf(id).Form;
}

std::string FieldTitle(FieldId id) {
    const FieldCaption& c = CaptionOf(id);
    std::string title(FormName(c.Form));
    for (std::string_view part : {c.Line, c.Caption, c.Column, c.Detail})
        Append(title, part);
    return title;
}

std::string FieldShortTitle(FieldId id) {
    CaptionOf(id); // a reserved gap has none
    return ShortTitles()[kRowOf[static_cast<size_t>(id)]];
}

std::span<const FieldCaption> FieldCaptions() {
    return kCaptions;
}

std::span<const FieldCaption> FieldCaptionsOf(FormId form) {
    const size_t f = static_cast<size_t>(form);
    return std::span<const FieldCaption>(kCaptions).subspan(kFormStart[f], kFormStart[f + 1] - kFormStart[f]);
}

std::span<const TableCaption> TableCaptions() {
    return kTables;
}

const TableCaption* FindTableCaption(std::string_view table) {
    for (const TableCaption& t : kTables)
        if (t.Table == table)
            return &t;
    return nullptr;
}

std::string_view ColumnCaptionOf(std::string_view table, std::string_view column) {
    if (const TableCaption* t = FindTableCaption(table))
        for (const ColumnCaption& c : t->Columns)
            if (c.Column == column)
                return c.Caption;
    return {};
}

std::string ColumnTitle(std::string_view table, std::string_view column) {
    const std::string_view caption = ColumnCaptionOf(table, column);
    if (caption.empty())
        return {};
    return std::string(FindTableCaption(table)->Caption) + ", " + std::string(caption);
}

} // namespace qv
