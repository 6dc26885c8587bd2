/*
 * Checks the caption tables that put record fields and schedule-table columns into words. Every
 * non-reserved entry of kRecordFields must have a caption, while a reserved one has none and makes
 * the lookups throw std::logic_error. Full titles must be unique over the whole record, and short
 * titles unique within each form. FieldCaptions() is checked to be one array laid out form by
 * form, so each FieldCaptionsOf(form) span is a consecutive slice of it. Table captions are
 * matched column for column against the tables a Tdm lists, and sample titles are compared word
 * for word.
 */
#include "FieldCaptions.h"
#include "uDataMod.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>

using namespace qv;

// Indexes run from 0 to kRecordFieldCount-1 and are cast to FieldId, so each FieldId value is
// taken to equal its position in kRecordFields.
TEST(FieldCaptions, EveryNamedFieldHasACaptionAndTheReservedGapsNone) {
    for (size_t i = 0; i < kRecordFieldCount; ++i) {
        const FieldId id = static_cast<FieldId>(i);
        const FieldDef& def = kRecordFields[i];
        if (def.Kind == FieldKind::Reserved) {
            EXPECT_FALSE(HasCaption(id)) << def.Name;
            // A reserved entry has no caption, so both CaptionOf and FieldTitle must throw
            // std::logic_error rather than return an empty text.
            EXPECT_THROW(CaptionOf(id), std::logic_error) << def.Name;
            EXPECT_THROW(FieldTitle(id), std::logic_error) << def.Name;
            continue;
        }
        ASSERT_TRUE(HasCaption(id)) << def.Name;
        const FieldCaption& c = CaptionOf(id);
        // The caption found for an id must carry that same id, which catches an entry filed under
        // the wrong field.
        EXPECT_EQ(c.Id, id) << def.Name;
        EXPECT_FALSE(c.Caption.empty()) << def.Name;
        EXPECT_FALSE(FormName(c.Form).empty()) << def.Name;
        // A detail completes a column; it never stands alone.
        EXPECT_TRUE(c.Detail.empty() || !c.Column.empty()) << def.Name;
        EXPECT_FALSE(FieldShortTitle(id).empty()) << def.Name;
    }
}

TEST(FieldCaptions, TitlesAreUniqueAcrossTheRecord) {
    std::map<std::string, std::string_view> seen;
    for (const FieldCaption& c : FieldCaptions()) {
        // emplace refuses a key already present and returns the earlier entry, so the failure
        // message names both fields that share a title.
        const auto [at, added] = seen.emplace(FieldTitle(c.Id), DefOf(c.Id).Name);
        EXPECT_TRUE(added) << DefOf(c.Id).Name << " and " << at->second << " are both \"" << at->first
                           << "\"";
    }
    // When every emplace succeeded, the map holds one entry per caption. A smaller count means
    // some titles repeat.
    EXPECT_EQ(seen.size(), FieldCaptions().size());
}

TEST(FieldCaptions, ShortTitlesAreUniqueWithinAForm) {
    for (size_t f = 0; f < static_cast<size_t>(FormId::Count); ++f) {
        const FormId form = static_cast<FormId>(f);
        std::map<std::string, std::string_view> seen;
        for (const FieldCaption& c : FieldCaptionsOf(form)) {
            const auto [at, added] = seen.emplace(FieldShortTitle(c.Id), DefOf(c.Id).Name);
            EXPECT_TRUE(added) << FormName(form) << ": " << DefOf(c.Id).Name << " and " << at->second
                               << " are both \"" << at->first << "\"";
        }
    }
}

TEST(FieldCaptions, EachFormIsOneBlockInTheOrderOfTheReturn) {
    // next walks FieldCaptions() while the forms are visited in FormId order. Comparing addresses
    // proves each form's span lies inside that same array and that the slices follow one another
    // with no gap.
    size_t next = 0;
    for (size_t f = 0; f < static_cast<size_t>(FormId::Count); ++f) {
        const FormId form = static_cast<FormId>(f);
        const std::span<const FieldCaption> fields = FieldCaptionsOf(form);
        EXPECT_FALSE(fields.empty()) << FormName(form);
        for (const FieldCaption& c : fields) {
            ASSERT_LT(next, FieldCaptions().size());
            EXPECT_EQ(&c, &FieldCaptions()[next++]);
            EXPECT_EQ(FormOf(c.Id), form) << DefOf(c.Id).Name;
        }
    }
    // Once the last form is done, next must reach the full size, so no caption lies outside every
    // form.
    EXPECT_EQ(next, FieldCaptions().size());
    EXPECT_EQ(FieldCaptionsOf(FormId::Form200).front().Id, FieldId::FEIN);
    EXPECT_EQ(FieldCaptionsOf(FormId::Form200).back().Id, FieldId::F200Line18);
    EXPECT_EQ(FieldCaptionsOf(FormId::BalanceSheet).back().Id, FieldId::Bs34);
}

TEST(FieldCaptions, TitlesAsTheFormsSayThem) {
    struct Case {
        FieldId id;
        const char* title;
        const char* shortTitle;
    };
    const Case cases[] = {
        {FieldId::Bs1a, "Balance sheet, line 1, Cash, column A, total everywhere", "Cash, column A"},
        {FieldId::Bs1b, "Balance sheet, line 1, Cash, column B, total in Oklahoma", "Cash, column B"},
        {FieldId::Bs9bb, "Balance sheet, line 9b, less accumulated depreciation, column B, total in Oklahoma",
         "line 9b, less accumulated depreciation, column B"},
        {FieldId::Bs10ba,
         "Balance sheet, line 10b, less accumulated depreciation, column A, total everywhere",
         "line 10b, less accumulated depreciation, column A"},
        {FieldId::Bs16ca,
         "Balance sheet, line 16c, Inter-company receivables from affiliated company, column A, total "
         "everywhere",
         "Inter-company receivables from affiliated company, column A"},
        {FieldId::Bs21, "Balance sheet, line 21, Indebtedness payable three years or less after issuance",
         "Indebtedness payable three years or less after issuance"},
        {FieldId::Bs28b, "Balance sheet, line 28b, Capital stock: common stock",
         "Capital stock: common stock"},
        {FieldId::BalanceSheetDate, "Balance sheet, end of the last income tax year",
         "end of the last income tax year"},
        {FieldId::F200Line12, "Form 200, line 12, franchise tax", "franchise tax"},
        {FieldId::F200Line4, "Form 200, line 4, capital employed in Oklahoma",
         "capital employed in Oklahoma"},
        {FieldId::F200Option2, "Form 200, line 9, option 2 (assets only)", "option 2 (assets only)"},
        {FieldId::DueDate, "Form 200, item C, due date", "due date"},
        {FieldId::FEIN, "Form 200, item A, taxpayer FEIN", "taxpayer FEIN"},
        {FieldId::TaxYear, "Form 200, item I, tax year", "tax year"},
        {FieldId::CorpName, "Form 200, name of corporation", "name of corporation"},
        {FieldId::PostmarkDate, "Form 200, line 14, postmark date", "postmark date"},
        {FieldId::SchedAPresName, "Schedule A, president, name", "president, name"},
        {FieldId::SchedAVPSSN, "Schedule A, vice president, social security number",
         "vice president, social security number"},
        {FieldId::SchedBParentFEIN, "Schedule B, question 3, FEIN of the parent company",
         "FEIN of the parent company"},
        {FieldId::SchedBIssuedPrefPar, "Schedule B, issued first preferred stock, par value of each share",
         "issued first preferred stock, par value of each share"},
        {FieldId::SchedCSub3PctOwned, "Schedule C, subsidiary 3, percentage owned",
         "subsidiary 3, percentage owned"},
        {FieldId::SchedCAff4HowRelated, "Schedule C, affiliate 4, how related", "affiliate 4, how related"},
        {FieldId::SchedDDebt5MaturityDate, "Schedule D, debt 5, maturity date", "debt 5, maturity date"},
        {FieldId::MMLine1, "Minimum/maximum return, line 1, franchise tax", "franchise tax"},
        {FieldId::MMAddressChange, "Minimum/maximum return, item E, change of name or address",
         "change of name or address"},
        {FieldId::F200FEndMonth, "Form 200-F, month in which the income tax year ends",
         "month in which the income tax year ends"},
        {FieldId::CarriedPerson2SSN, "Carried over from an earlier edition, person 2, social security number",
         "person 2, social security number"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldTitle(c.id), c.title) << DefOf(c.id).Name;
        EXPECT_EQ(FieldShortTitle(c.id), c.shortTitle) << DefOf(c.id).Name;
    }
}

TEST(FieldCaptions, EveryColumnOfEveryScheduleTableHasACaption) {
    // Tdm is built only to supply its list of schedule tables through FileTables.
    Tdm dm;
    std::set<std::string_view> tables;
    for (const ScheduleTable* table : dm.FileTables()) {
        const TableCaption* caption = FindTableCaption(table->Name());
        ASSERT_NE(caption, nullptr) << table->Name();
        EXPECT_FALSE(caption->Caption.empty()) << table->Name();
        // Every caption's table name is collected, and the set's size must equal the number of
        // table captions, so no caption is left without a table.
        tables.insert(caption->Table);
        // The captions follow the table's own columns, one for one and in order.
        ASSERT_EQ(caption->Columns.size(), table->Columns().size()) << table->Name();
        for (size_t i = 0; i < table->Columns().size(); ++i) {
            const std::string_view column = table->Columns()[i].Name;
            EXPECT_EQ(caption->Columns[i].Column, column) << table->Name();
            EXPECT_FALSE(ColumnCaptionOf(table->Name(), column).empty()) << table->Name() << "." << column;
        }
    }
    EXPECT_EQ(tables.size(), TableCaptions().size());
}

TEST(FieldCaptions, ColumnTitles) {
    // A column title joins the table's caption and the column's caption with a comma.
    EXPECT_EQ(ColumnTitle("tblOthInvest", "TotalOklahoma"),
              "other investments (balance sheet line 8), total in Oklahoma");
    EXPECT_EQ(ColumnTitle("tblSubsidiaries", "PctOwned"),
              "subsidiaries beyond the page (Schedule C), percentage owned");
    EXPECT_EQ(ColumnTitle("tblCurrDebt", "MaturityDate"),
              "current debt beyond the page (Schedule D), maturity date");
    // The same words as the rows of the page.
    EXPECT_EQ(ColumnCaptionOf("tblCurrDebt", "DueWI3Yrs"),
              CaptionOf(FieldId::SchedDDebt1DueWithin3Yrs).Caption);
    EXPECT_EQ(ColumnCaptionOf("tblAffiliates", "HowRelated"),
              CaptionOf(FieldId::SchedCAff1HowRelated).Caption);
    // Unknown tables and columns have none.
    EXPECT_EQ(ColumnTitle("tblCurrDebt2005", "Name"), "");
    EXPECT_EQ(ColumnTitle("tblAffiliates", "PctOwned"), "");
    EXPECT_EQ(FindTableCaption("tblNothing"), nullptr);
}
