// Last year's return beside this year's: exactly the fields that differ, with the computed lines the
// computation says follow from the entries, and the schedule tables by rows and totals.

#include "CompareReturns.h"
#include "ComputeReturn.h"
#include "ExampleReturn.h"
#include "FieldCaptions.h"
#include "TestSupport.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using qv::FieldId;
using qv::Money;
namespace fld = qv::fld;

Money M(const char* text) {
    return *Money::Parse(text);
}

// Two copies of the example return, each with schedule tables of its own.
struct TwoReturns : ::testing::Test {
    qv::test::TestEnv priorEnv, currentEnv;
    qv::Franchise prior{2010, priorEnv.services};
    qv::Franchise current{2010, currentEnv.services};

    TwoReturns() {
        qv::FillExampleReturn(prior);
        qv::FillExampleReturn(current);
    }

    const qv::FieldChange& ChangeOf(const qv::ReturnComparison& c, FieldId id) {
        for (const qv::FieldChange& f : c.Fields)
            if (f.Field == id)
                return f;
        throw std::logic_error("no change of " + std::string(qv::DefOf(id).Name));
    }
};

std::vector<FieldId> FieldsOf(const qv::ReturnComparison& c) {
    std::vector<FieldId> ids;
    for (const qv::FieldChange& f : c.Fields)
        ids.push_back(f.Field);
    return ids;
}

TEST_F(TwoReturns, ListsTheChangedEntriesAndTheComputedLinesThatFollow) {
    // Three entries: the cash (and the retained earnings that keep the sheet balanced would be a
    // fourth, so the sheet is left out of balance), the name, and the months of interest.
    current.Record.Set(fld::Bs1a, current.Record.Get(fld::Bs1a) + M("1250000"));
    current.Record.Set(fld::CorpName, "Red Earth Pipe & Supply Co.");
    current.Record.Set(fld::InterestMonths, 2);
    qv::ComputeReturn(prior);
    qv::ComputeReturn(current);

    // What the computation made of them: every field whose bytes now differ is a computed line or
    // one of the three entries.
    std::vector<FieldId> expected;
    for (const qv::FieldCaption& c : qv::FieldCaptions()) {
        const qv::FieldDef& def = qv::DefOf(c.Id);
        if (std::memcmp(&prior.Record.Bytes[def.Offset], &current.Record.Bytes[def.Offset], def.Size) != 0)
            expected.push_back(c.Id);
    }
    // The cash moves the current assets, net and total assets, Form 200 lines 2 and 6 to 12 and the
    // interest and total due; the months move line 14 alone.
    ASSERT_GT(expected.size(), 3u);
    for (FieldId computed : {FieldId::Bs6a, FieldId::Bs15a, FieldId::Bs18a, FieldId::F200Line12,
                             FieldId::F200Line14, FieldId::F200Line18})
        EXPECT_NE(std::find(expected.begin(), expected.end(), computed), expected.end())
            << qv::DefOf(computed).Name;

    const qv::ReturnComparison c = qv::CompareReturns(prior, current);
    EXPECT_EQ(FieldsOf(c), expected);
    EXPECT_TRUE(c.Tables.empty());

    const qv::FieldChange& cash = ChangeOf(c, FieldId::Bs1a);
    EXPECT_EQ(cash.Before.Amount, M("185420.17"));
    EXPECT_EQ(cash.After.Amount, M("1435420.17"));
    ASSERT_TRUE(cash.Change && cash.Percent);
    EXPECT_EQ(cash.Change->Amount, M("1250000"));
    EXPECT_NEAR(*cash.Percent, 1250000 / 185420.17 * 100, 1e-9);
    EXPECT_TRUE(cash.Flagged);

    const qv::FieldChange& name = ChangeOf(c, FieldId::CorpName);
    EXPECT_EQ(name.Before.Text, "Red Earth Pipe & Supply, Inc.");
    EXPECT_EQ(name.After.Text, "Red Earth Pipe & Supply Co.");
    EXPECT_FALSE(name.Change);
    EXPECT_FALSE(name.Percent);
    EXPECT_FALSE(name.Flagged);

    // From no interest to some: no percentage, and flagged as a change from nothing.
    const qv::FieldChange& interest = ChangeOf(c, FieldId::F200Line14);
    EXPECT_EQ(interest.Before.Amount, Money());
    EXPECT_FALSE(interest.Percent);
    EXPECT_TRUE(interest.Flagged);

    // Every flag is the percentage beyond 25 % or a number that was zero.
    for (const qv::FieldChange& f : c.Fields) {
        SCOPED_TRACE(qv::DefOf(f.Field).Name);
        if (f.Percent) {
            EXPECT_EQ(f.Flagged, std::fabs(*f.Percent) > qv::kDefaultCompareThreshold);
        }
    }
}

TEST_F(TwoReturns, TheSameReturnTwiceDiffersInNothing) {
    qv::ComputeReturn(prior);
    qv::ComputeReturn(current);
    EXPECT_TRUE(qv::CompareReturns(prior, current).Empty());
}

TEST_F(TwoReturns, TablesByRowsAndAmountTotals) {
    auto& debts = current.dm().tblCurrDebt;
    debts.Append();
    debts.SetText("Name", "Bridge loan");
    debts.SetMoney("OriginalAmount", M("5000"));
    debts.SetMoney("DueWI3Yrs", M("5000"));
    debts.Post();
    auto& subs = current.dm().tblSubsidiaries;
    subs.First();
    subs.Edit();
    subs.SetFloat("PctOwned", 90); // a percentage, not an amount: no total
    subs.Post();
    const qv::ReturnComparison c = qv::CompareReturns(prior, current);
    ASSERT_EQ(c.Tables.size(), 3u);
    EXPECT_EQ(c.Tables[0].Table, "tblCurrDebt");
    EXPECT_EQ(c.Tables[0].Column, "");
    EXPECT_EQ(c.Tables[0].Before.Whole, 1);
    EXPECT_EQ(c.Tables[0].After.Whole, 2);
    EXPECT_EQ(qv::TableChangeTitle(c.Tables[0]), "current debt beyond the page (Schedule D), rows");
    EXPECT_EQ(c.Tables[1].Column, "OriginalAmount");
    EXPECT_EQ(c.Tables[1].Before.Amount, M("24000"));
    EXPECT_EQ(c.Tables[1].After.Amount, M("29000"));
    EXPECT_EQ(c.Tables[2].Column, "DueWI3Yrs");
    EXPECT_EQ(qv::TableChangeTitle(c.Tables[2]),
              "current debt beyond the page (Schedule D), balance payable within three years of issuance");
}

struct ThresholdCase {
    const char* name;
    Money before, after;
    double threshold;
    bool flagged;
};

class Threshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(Threshold, FlagsChangesBeyondIt) {
    qv::test::TestEnv a, b;
    qv::Franchise prior(2010, a.services), current(2010, b.services);
    prior.Record.Set(fld::Bs19, GetParam().before);
    current.Record.Set(fld::Bs19, GetParam().after);
    const qv::ReturnComparison c = qv::CompareReturns(prior, current, GetParam().threshold);
    ASSERT_EQ(c.Fields.size(), 1u);
    EXPECT_EQ(c.Fields[0].Flagged, GetParam().flagged);
}

INSTANTIATE_TEST_SUITE_P(Changes, Threshold,
                         ::testing::Values(ThresholdCase{"ExactlyAtIt", M("100"), M("125"), 25, false},
                                           ThresholdCase{"JustBeyondIt", M("100"), M("125.01"), 25, true},
                                           ThresholdCase{"DownBeyondIt", M("100"), M("74.99"), 25, true},
                                           ThresholdCase{"FromANegative", M("-100"), M("-50"), 25, true},
                                           ThresholdCase{"ToZero", M("100"), Money(), 99, true},
                                           ThresholdCase{"FromZero", Money(), M("0.01"), 1000, true},
                                           ThresholdCase{"ZeroThreshold", M("100"), M("100.01"), 0, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CompareValues, NumbersDatesAndTextsAsShown) {
    qv::test::TestEnv a, b;
    qv::Franchise prior(2010, a.services), current(2010, b.services);
    prior.Record.Set(fld::DueDate, qv::EncodeDate(2009, 7, 1));
    current.Record.Set(fld::DueDate, qv::EncodeDate(2010, 7, 1));
    current.Record.Set(fld::SchedADate, qv::EncodeDate(2010, 6, 15));
    prior.Record.Set(fld::SchedBFiscalYear, 2008);
    prior.Record.Set(fld::F200FElect, false);
    // NaN is no change from NaN.
    prior.Record.Set(fld::SchedBAuthCommonShares, std::nan(""));
    current.Record.Set(fld::SchedBAuthCommonShares, std::nan(""));
    prior.Record.Set(fld::SchedBIssuedCommonShares, 40000.0);
    current.Record.Set(fld::SchedBIssuedCommonShares, 50000.0);
    prior.Record.Set(fld::SchedBPctParentOwned, 51.25);
    current.Record.Set(fld::SchedBPctParentOwned, 40.0);
    const qv::ReturnComparison c = qv::CompareReturns(prior, current);
    const auto us = qv::RegionalSettings::UnitedStates();
    std::vector<std::string> lines;
    for (const qv::FieldChange& f : c.Fields)
        lines.push_back(std::string(qv::DefOf(f.Field).Name) + ": " + qv::ShownValue(f.Before, us) + " -> " +
                        qv::ShownValue(f.After, us) + " " + qv::ShownChange(f) + " " + qv::ShownPercent(f) +
                        (f.Flagged ? " flagged" : ""));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "DueDate: 7/1/2009 -> 7/1/2010 +365 days ",
                         "SchedADate: (none) -> 6/15/2010  ",
                         "SchedBPctParentOwned: 51.25 -> 40 -11.25 -21.95 %",
                         "SchedBFiscalYear: 2008 -> 2010 +2 +0.10 %",
                         "SchedBIssuedCommonShares: 40,000 -> 50,000 +10,000 +25.00 %",
                         "F200FElect: not marked -> marked  ",
                     }));
}

} // namespace
