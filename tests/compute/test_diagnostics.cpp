// Diagnostics of a return: each small return below has exactly one fault, made in the test on top
// of the bundled example (which has none), and must raise exactly its code.

#include "ComputeReturn.h"
#include "Diagnostics.h"
#include "Error.h"
#include "ExampleReturn.h"
#include "ImportReturn.h"
#include "TestSupport.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using qv::Finding;
using qv::Money;
namespace fld = qv::fld;

// Every call in this file passes a well-formed amount literal such as "1000" or "318400". The
// parse result is dereferenced directly, with no fallback value.
Money M(const char* text) {
    return *Money::Parse(text);
}

// Runs the computation first and passes any qv::Error text it throws on to Diagnose, so a failing
// computation becomes a finding instead of ending the test. The error string stays empty when the
// computation succeeds. The AmountOutOfRange case expects exactly the code "computation" from an
// amount of INT64_MAX units.
std::vector<Finding> DiagnoseComputed(qv::Franchise& doc) {
    std::string error;
    try {
        // Unqualified, yet it resolves to the qv function through argument-dependent lookup,
        // because doc is a qv::Franchise.
        ComputeReturn(doc);
    } catch (const qv::Error& e) {
        error = e.what();
    }
    // The tests on converted returns call the one-argument Diagnose on a return that was never
    // computed. This path always computes first.
    return qv::Diagnose(doc, error);
}

// Keeps the order of the findings, so comparing against a vector checks the order too. For
// example, {"fein", "balance"} fails if the two codes come out swapped.
std::vector<std::string> Codes(const std::vector<Finding>& findings) {
    std::vector<std::string> codes;
    for (const Finding& f : findings)
        codes.emplace_back(f.Code);
    return codes;
}

// One fault made on top of the bundled example, with the single code it must raise. Level and
// message are checked against the first finding only, which is the only one once the codes match.
struct FaultCase {
    const char* name;
    // Changes the freshly filled example in place before it is computed and diagnosed.
    std::function<void(qv::Franchise&)> fault;
    const char* code;
    Finding::Severity level;
    const char* message; // the whole message, or empty to check the code alone
};

// Parameterised over FaultCase; each instance gets its own environment and return, so no fault
// carries over to the next case.
class OneFault : public ::testing::TestWithParam<FaultCase> {};

// Fill, break, compute, diagnose: the fault must be applied after FillExampleReturn, or the
// example would overwrite it.
TEST_P(OneFault, RaisesExactlyItsCode) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    qv::FillExampleReturn(doc);
    GetParam().fault(doc);
    const std::vector<Finding> findings = DiagnoseComputed(doc);
    // ASSERT stops the test when the codes differ, so findings[0] below is only read when there is
    // exactly one finding.
    ASSERT_EQ(Codes(findings), std::vector<std::string>{GetParam().code});
    EXPECT_EQ(findings[0].Level, GetParam().level);
    // Every case passes a string literal, so reading its first character tells an empty message
    // (check the code alone) from a full one.
    if (*GetParam().message != '\0') {
        EXPECT_EQ(findings[0].Message, GetParam().message);
    }
}

using S = Finding::Severity;

// The name lambda makes each case's name field its test name, so gtest requires the names to be
// unique identifiers made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Returns, OneFault,
    ::testing::Values(
        FaultCase{"UnbalancedBalanceSheet",
                  [](qv::Franchise& d) { d.Record.Set(fld::Bs19, d.Record.Get(fld::Bs19) + M("1000")); },
                  "balance", S::Error,
                  "Balance sheet: total assets (line 18, column A) 3,550,855.42 differ from total "
                  "liabilities and capital (line 32) 3,551,855.42"},
        FaultCase{
            "OklahomaCashAboveTotal",
            [](qv::Franchise& d) { d.Record.Set(fld::Bs1b, d.Record.Get(fld::Bs1a) + M("0.01")); },
            "oklahoma-over-total", S::Warning,
            "Balance sheet line 1 (Cash): the amount in Oklahoma (column B) 185,420.18 is more than the "
            "total everywhere (column A) 185,420.17"},
        FaultCase{"OklahomaReceivablesFromSubsidiaryAboveTotal",
                  [](qv::Franchise& d) { d.Record.Set(fld::Bs16bb, d.Record.Get(fld::Bs16ba) + M("5")); },
                  "oklahoma-over-total", S::Warning,
                  "Balance sheet line 16b (Inter-company receivables from subsidiary company): the amount in "
                  "Oklahoma (column B) 35,005.00 is more than the total everywhere (column A) 35,000.00"},
        FaultCase{
            "AttachedScheduleNotTotalled",
            [](qv::Franchise& d) {
                auto& table = d.dm().tblOthInvest;
                // Every table edit in this file sets its fields between Append (or Edit) and Post.
                table.Append();
                table.SetText("Description", "Bonds");
                // Going by the expected message, TotalEverywhere feeds the "everywhere" total and
                // TotalOklahoma the "in Oklahoma" total.
                table.SetMoney("TotalEverywhere", M("100.10"));
                table.SetMoney("TotalOklahoma", M("50.05"));
                table.Post();
            },
            "attached-totals", S::Error,
            "Balance sheet line 8 (Other investments) shows 135,500.00 everywhere and 135,500.00 in "
            "Oklahoma, but its attached schedule totals 135,600.10 and 135,550.05; open \"(Please attach "
            "schedule)\" beside the line to total it again"},
        FaultCase{"FeinIncomplete", [](qv::Franchise& d) { d.Record.Set(fld::FEIN, "73-12     "); }, "fein",
                  S::Error, "Form 200: the FEIN (item A) \"73-12     \" is not complete (nine digits)"},
        FaultCase{"FeinBlankMask", [](qv::Franchise& d) { d.Record.Set(fld::FEIN, "  -       "); }, "fein",
                  S::Error, "Form 200: the FEIN (item A) is blank"},
        FaultCase{"ParentNamedWithoutFein",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedBParentName, "Holding Co."); }, "fein",
                  S::Error, "Schedule B: the parent company's FEI number is blank"},
        FaultCase{"SubsidiaryRowWithoutFein",
                  [](qv::Franchise& d) {
                      // The row gets a name but no FEIN, and that missing number alone raises
                      // "fein". The empty message means only the code is checked.
                      auto& table = d.dm().tblSubsidiaries;
                      table.Append();
                      table.SetText("Name", "Sooner Sub");
                      table.Post();
                  },
                  "fein", S::Error, ""},
        FaultCase{"AffiliatePageRowFeinIncomplete",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedCAff1FEIN, "73-111    "); }, "fein", S::Error,
                  ""},
        FaultCase{"NoDueDate", [](qv::Franchise& d) { d.Record.Set(fld::DueDate, 0.0); }, "due-date",
                  S::Error, ""},
        FaultCase{"NoBalanceSheetDate", [](qv::Franchise& d) { d.Record.Set(fld::BalanceSheetDate, 0.0); },
                  "balance-sheet-date", S::Error, ""},
        FaultCase{
            "PeriodOfThirteenMonths",
            [](qv::Franchise& d) { d.Record.Set(fld::ReportPeriod, "01/2009 to 01/2010"); }, "period",
            S::Warning,
            "Form 200: the reporting period (item B) \"01/2009 to 01/2010\" spans 13 months, not twelve"},
        FaultCase{"PeriodNotOfTheForm",
                  [](qv::Franchise& d) { d.Record.Set(fld::ReportPeriod, "/2009 to /2010"); }, "period",
                  S::Warning,
                  "Form 200: the reporting period (item B) \"/2009 to /2010\" is not of the form \"MM/YYYY "
                  "to MM/YYYY\""},
        FaultCase{"NoPresident", [](qv::Franchise& d) { d.Record.Set(fld::SchedAPresName, ""); }, "officers",
                  S::Error, "Schedule A: no president is named"},
        FaultCase{"OfficerSsnIncomplete",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedAVPSSN, "447-98-11  "); }, "officers",
                  S::Error,
                  "Schedule A: the SSN of the Vice President (Daniel R. Whitcomb) is \"447-98-11  \" and not "
                  "complete"},
        // The return's texts are Windows-1252; the messages say them in UTF-8.
        FaultCase{"OfficerWithAnAccentedName",
                  [](qv::Franchise& d) {
                      // The next character is written as a hex escape of its own because a C++ hex
                      // escape takes every hex digit that follows it; a plain letter that is a hex
                      // digit would be swallowed into the previous escape. The expected message
                      // holds the same name in its UTF-8 form.
                      d.Record.Set(fld::SchedAVPName, "Ren\xE9\x65 Ch\xE2teau");
                      // The incomplete SSN is the fault. The accented name only changes how the
                      // message must spell the officer.
                      d.Record.Set(fld::SchedAVPSSN, "447-98-11  ");
                  },
                  "officers", S::Error,
                  "Schedule A: the SSN of the Vice President (Ren\xC3\xA9\x65 Ch\xC3\xA2teau) is \"447-98-11  \" and "
                  "not complete"},
        FaultCase{"OptionOneWithLineEightZero",
                  [](qv::Franchise& d) {
                      // Gross business done that cancels the net assets: line 8 = line 2 + line 7 = 0.
                      d.Record.Set(fld::Bs33, -M("3515855"));
                  },
                  "option-line-8", S::Error, ""},
        FaultCase{"SubsidiaryPercentAbove100",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedCSub1PctOwned, 120.0); }, "percent", S::Error,
                  "Schedule C: the percentage owned of subsidiary 1, 120.0000 is outside 0 to 100"},
        FaultCase{"ListPercentBelowZero",
                  [](qv::Franchise& d) {
                      // First and Edit open the example's first subsidiary row, and a negative
                      // percentage there raises the same "percent" code as the page field above
                      // 100.
                      auto& table = d.dm().tblSubsidiaries;
                      table.First();
                      table.Edit();
                      table.SetFloat("PctOwned", -5.0);
                      table.Post();
                  },
                  "percent", S::Error, ""},
        FaultCase{"PenaltyNotTenPercent", [](qv::Franchise& d) { d.Record.Set(fld::F200Line15, M("200")); },
                  "penalty-stale", S::Warning,
                  "Form 200 line 15: the penalty 200.00 is not 10 % of the tax on line 12 (2,595.00, so "
                  "259.50); it follows line 12 with the next recalculation"},
        FaultCase{"AmountOutOfRange",
                  [](qv::Franchise& d) { d.Record.Set(fld::Bs1a, Money::FromUnits(INT64_MAX)); },
                  "computation", S::Error, ""},
        FaultCase{"AccumulatedDepreciationTypedNegative",
                  [](qv::Franchise& d) { d.Record.Set(fld::Bs9bb, -M("318400")); }, "negative-deduction",
                  S::Error,
                  "Balance sheet line 9b (less accumulated depreciation), column B: -318,400.00 is below zero; "
                  "the line is subtracted from line 9a, so it adds 318,400.00 to the assets instead of taking "
                  "it off. Enter the amount without a minus sign or parentheses"},
        FaultCase{"NegativeAssetInOklahoma", [](qv::Franchise& d) { d.Record.Set(fld::Bs3b, -M("5000")); },
                  "negative-amount", S::Warning,
                  "Balance sheet line 3 (Inventories), column B: -5,000.00 is below zero; an asset is not "
                  "normally negative, so check the sign"},
        FaultCase{"NegativeLiability",
                  [](qv::Franchise& d) {
                      // The liability moves from 18,300 to -18,300, a drop of 36,600. Raising Bs30
                      // by the same 36,600 keeps total liabilities and capital unchanged. Without
                      // that, a "balance" finding would join the one code expected.
                      d.Record.Set(fld::Bs22, -M("18300"));
                      d.Record.Set(fld::Bs30, d.Record.Get(fld::Bs30) + M("36600"));
                  },
                  "negative-amount", S::Warning,
                  "Balance sheet line 22 (Other current liabilities): -18,300.00 is below zero; a liability is "
                  "not normally negative, so check the sign"},
        FaultCase{"DueDateOfAnEarlierYear",
                  [](qv::Franchise& d) { d.Record.Set(fld::DueDate, qv::EncodeDate(2005, 7, 1)); },
                  "prior-year-date", S::Error,
                  "Form 200: the due date (item C) 7/1/2005 is before 2010, too early for a 2010 return; it "
                  "looks left over from an earlier year"},
        FaultCase{"BalanceSheetDateOfAnEarlierYear",
                  [](qv::Franchise& d) { d.Record.Set(fld::BalanceSheetDate, qv::EncodeDate(2008, 12, 31)); },
                  "prior-year-date", S::Error,
                  "Balance sheet: the balance-sheet date (the end of the last income tax year) 12/31/2008 is "
                  "before 2009, too early for a 2010 return; it looks left over from an earlier year"},
        FaultCase{"OfficersDateOfAnEarlierYear",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedADate, qv::EncodeDate(2005, 1, 1)); },
                  "prior-year-date", S::Error,
                  "Schedule A: the date the officers held office 1/1/2005 is before 2009, too early for a 2010 "
                  "return; it looks left over from an earlier year"},
        FaultCase{"StockFiscalYearOfAnEarlierYear",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedBFiscalYear, 2004); }, "prior-year-date",
                  S::Warning,
                  "Schedule B: the fiscal year of the issued and outstanding stock (question 6) is 2004, before "
                  "2009; it looks left over from an earlier year"},
        FaultCase{"PageDebtMaturedOnTheBalanceSheetDate",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedDDebt1MaturityDate, "12/31/2009"); },
                  "matured-debt", S::Warning,
                  "Schedule D: debt 1 (First Oklahoma Bank) matured on 12/31/2009, on or before the "
                  "balance-sheet date 12/31/2009, yet its balance payable within three years, 180,000.00, is "
                  "still counted in balance-sheet line 21"},
        FaultCase{"PageDebtMaturedWrittenYearFirst",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedDDebt2MaturityDate, "2009-06-01"); },
                  "matured-debt", S::Warning, ""},
        FaultCase{"ListDebtMatured",
                  [](qv::Franchise& d) {
                      // A two-digit year here still counts as matured: 06/30/09 is on or before
                      // the balance-sheet date 12/31/2009, and the row's 24,000.00 is still
                      // counted.
                      auto& table = d.dm().tblCurrDebt;
                      table.First();
                      table.Edit();
                      table.SetText("MaturityDate", "06/30/09");
                      table.Post();
                  },
                  "matured-debt", S::Warning,
                  "Schedule D: the debt to \"Forklift lease, Sooner Leasing\" (row 1 of the \"Add More\" "
                  "list) matured on 06/30/09, on or before the balance-sheet date 12/31/2009, yet its balance "
                  "payable within three years, 24,000.00, is still counted in balance-sheet line 21"},
        FaultCase{"ListDebtToALenderWithAnAccentMatured",
                  [](qv::Franchise& d) {
                      // The first row is renamed and given a year-first date equal to the
                      // balance-sheet date, which counts as matured because the rule is "on or
                      // before".
                      auto& table = d.dm().tblCurrDebt;
                      table.First();
                      table.Edit();
                      // Same escape split as for the officer's name. The message must carry the
                      // lender's name converted to UTF-8.
                      table.SetText("Name", "Cr\xE9\x64it Agricole");
                      table.SetText("MaturityDate", "2009-12-31");
                      table.Post();
                  },
                  "matured-debt", S::Warning,
                  "Schedule D: the debt to \"Cr\xC3\xA9\x64it Agricole\" (row 1 of the \"Add More\" list) matured "
                  "on 2009-12-31, on or before the balance-sheet date 12/31/2009, yet its balance payable within "
                  "three years, 24,000.00, is still counted in balance-sheet line 21"},
        FaultCase{"LateWithoutPenalty",
                  [](qv::Franchise& d) { d.Record.Set(fld::InterestMonths, 3); }, "late-no-penalty",
                  S::Warning,
                  "Form 200 line 15: the tax is paid 3 months late (line 14 charges interest for them), but the "
                  "penalty is off; a late return also owes 10 % of the tax on line 12, 259.50. Click "
                  "\"Calculate\" beside the line to add it"},
        FaultCase{"MinMaxLateWithoutPenalty",
                  [](qv::Franchise& d) {
                      d.Record.Set(fld::InterestMonths, 1);
                      d.Record.Set(fld::F200Line15, M("259.50"));
                      d.Record.Set(fld::MMLine1, M("10"));
                  },
                  "late-no-penalty", S::Warning,
                  "Minimum/maximum return line 4: the tax is paid 1 month late (line 3 charges interest for "
                  "it), but the penalty is off; a late return also owes 10 % of the tax on line 1, 1.00. Click "
                  "\"Calculate\" beside the line to add it"},
        FaultCase{"ElectionWithoutPhone",
                  [](qv::Franchise& d) { d.Record.Set(fld::F200FPhone, "(   )    -    "); },
                  "form-200f-unsigned", S::Warning,
                  "Form 200-F: the election to change the filing period is marked, but the phone number is "
                  "empty, so it will print as an unsigned election; fill in the form, or clear the election if "
                  "the corporation did not ask to change its filing period"},
        FaultCase{"ElectionUnsigned",
                  [](qv::Franchise& d) {
                      // Two spaces count as an empty name and title. The election itself stays
                      // marked as the example has it, which is what makes the blank signature a
                      // fault.
                      d.Record.Set(fld::F200FNameTitle, "  ");
                      d.Record.Set(fld::F200FDate, "");
                      d.Record.Set(fld::F200FPhone, "");
                  },
                  "form-200f-unsigned", S::Warning,
                  "Form 200-F: the election to change the filing period is marked, but the name and title of "
                  "the officer, the date and the phone number are empty, so it will print as an unsigned "
                  "election; fill in the form, or clear the election if the corporation did not ask to change "
                  "its filing period"}),
    [](const auto& p) { return std::string(p.param.name); });

// Returns that look like a fault and are not one.
struct SoundCase {
    // Used only as the test's name.
    const char* name;
    // Must leave the return in a state where diagnosis raises no code at all.
    std::function<void(qv::Franchise&)> change;
};

// Parameterised over SoundCase; each case builds its own environment and example return.
class NotAFault : public ::testing::TestWithParam<SoundCase> {};

// Same fill, change, compute and diagnose order as OneFault.
TEST_P(NotAFault, RaisesNothing) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    qv::FillExampleReturn(doc);
    GetParam().change(doc);
    // Comparing against an empty vector makes any stray code fail and be printed.
    EXPECT_EQ(Codes(DiagnoseComputed(doc)), std::vector<std::string>{});
}

// Named the same way as the fault cases, so the names must be unique identifiers too.
INSTANTIATE_TEST_SUITE_P(
    Returns, NotAFault,
    ::testing::Values(
        SoundCase{"DeficitInRetainedEarnings",
                  [](qv::Franchise& d) {
                      // Equity may be below zero; the liabilities carry the assets instead.
                      d.Record.Set(fld::Bs19,
                                   d.Record.Get(fld::Bs19) + d.Record.Get(fld::Bs30) + M("100000"));
                      // Bs30 is overwritten only after Bs19 has read its old value. Bs19 grows by
                      // old Bs30 + 100,000, exactly what Bs30 loses by going to -100,000, so the
                      // sheet stays balanced.
                      d.Record.Set(fld::Bs30, -M("100000"));
                  }},
        SoundCase{"EarliestDatesOfA2010Return",
                  [](qv::Franchise& d) {
                      // Boundary dates: the messages reject a due date before 2010 and the other
                      // dates before 2009, so the first day of each allowed year must pass.
                      d.Record.Set(fld::DueDate, qv::EncodeDate(2010, 1, 1));
                      d.Record.Set(fld::BalanceSheetDate, qv::EncodeDate(2009, 1, 1));
                      d.Record.Set(fld::SchedADate, qv::EncodeDate(2009, 1, 1));
                      // A bare year 2009 is the earliest fiscal year that passes.
                      d.Record.Set(fld::SchedBFiscalYear, 2009);
                  }},
        SoundCase{"DebtMaturingTheDayAfterTheBalanceSheet",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedDDebt1MaturityDate, "1/1/2010"); }},
        SoundCase{"MaturedDebtNoLongerCounted",
                  [](qv::Franchise& d) {
                      // Maturing on the balance-sheet date alone is not the fault. The fault is
                      // the balance still being counted.
                      d.Record.Set(fld::SchedDDebt1MaturityDate, "12/31/2009");
                      d.Record.Set(fld::SchedDDebt1DueWithin3Yrs, Money());
                      // Raising Bs30 by the same 180,000 keeps the sheet in balance once that
                      // amount is no longer counted.
                      d.Record.Set(fld::Bs30, d.Record.Get(fld::Bs30) + M("180000"));
                  }},
        SoundCase{"MaturityThatIsNoDate",
                  [](qv::Franchise& d) { d.Record.Set(fld::SchedDDebt1MaturityDate, "on demand"); }},
        SoundCase{"LateWithPenalty",
                  [](qv::Franchise& d) {
                      // Three months late with the penalty present.
                      d.Record.Set(fld::InterestMonths, 3);
                      d.Record.Set(fld::F200Line15, M("259.50"));
                  }},
        SoundCase{"NoElectionAndNoSignature",
                  [](qv::Franchise& d) {
                      // With the election unmarked, empty signature fields are not a fault.
                      d.Record.Set(fld::F200FElect, false);
                      d.Record.Set(fld::F200FNameTitle, "");
                      d.Record.Set(fld::F200FDate, "");
                      d.Record.Set(fld::F200FPhone, "");
                  }}),
    [](const auto& p) { return std::string(p.param.name); });

// The mistake of a preparer: "(410,000)" typed for accumulated depreciation is added to the assets,
// and the return says so although the rest of it is thrown out of balance too.
TEST(Diagnostics, ANegativeDepreciationIsAnErrorBesideTheImbalanceItCauses) {
    // A fresh environment and example return, not shared with the parameterised tests.
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    qv::FillExampleReturn(doc);
    // Column A of the accumulated depreciation typed negative. This also unbalances the sheet, so
    // more than one finding comes back.
    doc.Record.Set(fld::Bs9ba, -M("410000"));
    const std::vector<Finding> findings = DiagnoseComputed(doc);
    // Searched for by code rather than by position, because the imbalance findings come back
    // beside it.
    const auto at = std::find_if(findings.begin(), findings.end(),
                                 [](const Finding& f) { return f.Code == "negative-deduction"; });
    // ASSERT stops the test when there is no such finding, so `at` below is only read when one was
    // found.
    ASSERT_NE(at, findings.end());
    // The finding points at exactly the field the preparer typed.
    EXPECT_EQ(at->Fields, std::vector<qv::FieldId>{qv::FieldId::Bs9ba});
    // At least one finding has Error severity.
    EXPECT_TRUE(qv::HasErrors(findings));
}

// The baseline the OneFault and NotAFault cases rest on: the example, computed as it is, raises no
// code.
TEST(Diagnostics, TheExampleReturnRaisesNothing) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    qv::FillExampleReturn(doc);
    // An empty vector, so any code raised fails the test and is printed.
    EXPECT_EQ(Codes(DiagnoseComputed(doc)), std::vector<std::string>{});
}

// The earlier editions carry no balance sheet and no reporting period, so a converted return asks
// for exactly those, and its dates are the earlier year's: a return opened and completed as a 2010
// return would keep them.
TEST(Diagnostics, AConvertedReturnAsksForWhatTheEarlierEditionDidNotCarryAndForThisYearsDates) {
    // A fresh environment for the imported return.
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    // QV_SOURCE_DIR comes from the build. The 2005 example is loaded through the converter rather
    // than LoadFromFile.
    const auto file = std::filesystem::path(QV_SOURCE_DIR) / "examples" / "sample-2005.fti";
    // Converts the 2005 example into the 2010 return built just above.
    qv::ImportReturn(doc, file.string());
    // Diagnosed without computing, so no computation error is passed along.
    const std::vector<Finding> findings = qv::Diagnose(doc);
    // Findings 1 to 3 are the three prior-year dates, in the order due date, officers' date,
    // fiscal year. The lines below index them by that order.
    EXPECT_EQ(Codes(findings),
              (std::vector<std::string>{"balance-sheet-date", "prior-year-date", "prior-year-date",
                                        "prior-year-date", "period", "balance"}));
    // ASSERT stops the test unless there are six findings, so indexing up to 3 below only happens
    // when all six are present.
    ASSERT_EQ(findings.size(), 6u);
    // Each prior-year finding names the single field it concerns.
    EXPECT_EQ(findings[1].Fields, std::vector<qv::FieldId>{qv::FieldId::DueDate});
    EXPECT_EQ(findings[2].Fields, std::vector<qv::FieldId>{qv::FieldId::SchedADate});
    EXPECT_EQ(findings[3].Fields, std::vector<qv::FieldId>{qv::FieldId::SchedBFiscalYear});
    // The stock fiscal year is only a Warning, unlike the date findings that are Errors.
    EXPECT_EQ(findings[3].Level, Finding::Severity::Warning);

    // Once the balance-sheet date is entered, the loan that matured in 2006 shows too.
    doc.Record.Set(fld::BalanceSheetDate, qv::EncodeDate(2009, 12, 31));
    // Now computed as well. "matured-debt" is checked by presence alone, since other codes remain.
    const std::vector<std::string> dated = Codes(DiagnoseComputed(doc));
    EXPECT_NE(std::find(dated.begin(), dated.end(), "matured-debt"), dated.end());
}

// Every earlier edition's example is due in its own year: converted and left as it is, each one is
// caught.
TEST(Diagnostics, EveryConvertedEditionRaisesItsDueDate) {
    // 2004 through 2009 inclusive: six earlier editions, each loaded into a 2010 return.
    for (int year = 2004; year <= 2009; ++year) {
        // Labels any failure with the edition's year.
        SCOPED_TRACE(year);
        // A fresh environment and return for each edition.
        qv::test::TestEnv env;
        qv::Franchise doc(2010, env.services);
        const auto file =
            std::filesystem::path(QV_SOURCE_DIR) / "examples" / ("sample-" + std::to_string(year) + ".fti");
        // Each file goes through the converter.
        qv::ImportReturn(doc, file.string());
        // Diagnosed without computing.
        const std::vector<Finding> findings = qv::Diagnose(doc);
        const auto due = std::find_if(findings.begin(), findings.end(), [](const Finding& f) {
            // Only the prior-year finding about the due date counts. The other prior-year findings
            // name other fields.
            return f.Code == "prior-year-date" && f.Fields.front() == qv::FieldId::DueDate;
        });
        // ASSERT stops this round when no such finding exists, so `due` below is only read when
        // one was found.
        ASSERT_NE(due, findings.end());
        // An earlier-year due date is an Error for every edition.
        EXPECT_EQ(due->Level, Finding::Severity::Error);
        // Each example is due on 7/1 of its own year, and the message shows that date.
        EXPECT_NE(due->Message.find("7/1/" + std::to_string(year)), std::string::npos) << due->Message;
    }
}

// Two independent faults: an affiliate row with an incomplete FEIN, and a sheet thrown out of
// balance by one dollar.
TEST(Diagnostics, FindingsNameTheFieldsAndRowsTheyConcern) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    qv::FillExampleReturn(doc);
    // Appending puts the new row last, after the example's own affiliate rows.
    auto& t = doc.dm().tblAffiliates;
    t.Append();
    t.SetText("Name", "Panhandle Gas");
    t.SetText("FEIN", "73-55     ");
    t.Post();
    // One dollar is enough to raise "balance".
    doc.Record.Set(fld::Bs19, doc.Record.Get(fld::Bs19) + M("1"));
    const std::vector<Finding> findings = DiagnoseComputed(doc);
    // The FEIN finding comes before the balance finding.
    ASSERT_EQ(Codes(findings), (std::vector<std::string>{"fein", "balance"}));
    // A finding about a table row names no record fields; it names the row instead.
    EXPECT_TRUE(findings[0].Fields.empty());
    ASSERT_EQ(findings[0].Rows.size(), 1u);
    // The row index is zero-based while the message counts from one. With two rows after the
    // append, the finding holds index 1 and the message says "row 2".
    EXPECT_EQ(findings[0].Rows[0], (Finding::Row{"tblAffiliates", t.RecordCount() - 1, "FEIN"}));
    EXPECT_EQ(findings[0].Message, "Schedule C: the FEIN of affiliate \"Panhandle Gas\" (row " +
                                       std::to_string(t.RecordCount()) +
                                       " of the \"Add More\" list) is \"73-55     \" and not complete");
    EXPECT_EQ(findings[1].Fields, (std::vector<qv::FieldId>{qv::FieldId::Bs18a, qv::FieldId::Bs32}));
}

// A return that was never filled.
TEST(Diagnostics, ABlankReturnListsWhatIsMissing) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    // Computed and diagnosed as it is.
    const std::vector<Finding> findings = DiagnoseComputed(doc);
    // A new return has the election of Form 200-F marked but nobody to sign it.
    EXPECT_EQ(Codes(findings), (std::vector<std::string>{"fein", "due-date", "balance-sheet-date", "period",
                                                         "officers", "form-200f-unsigned"}));
    // Several of these codes, such as "fein" and "due-date", are Errors in the fault cases above.
    EXPECT_TRUE(qv::HasErrors(findings));
}

} // namespace
