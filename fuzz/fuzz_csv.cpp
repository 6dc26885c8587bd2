// Feeds arbitrary bytes to the CSV reader of fti apply --table, from memory. The first byte picks the
// table and the regional settings (United States, or German with its decimal comma); the rest is the
// file, its cells read through the field codec.
#include "Error.h"
#include "ReturnChanges.h"
#include "TestSupport.h"
#include "uFranchise.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static constexpr const char* kTables[] = {"tblAffiliates", "tblSubsidiaries", "tblOthCurrAssets",
                                              "tblOthInvest", "tblCurrDebt"};
    qv::RegionalSettings regional = qv::RegionalSettings::UnitedStates();
    if ((data[0] & 0x80) != 0) {
        regional.ShortDateFormat = "dd/mm/yyyy";
        regional.DateSeparator = '.';
        regional.ThousandSeparator = '.';
        regional.DecimalSeparator = ',';
        regional.CurrencyString = "\x80";
    }
    // One return for the run, its tables emptied for every input.
    static qv::test::TestEnv env;
    static qv::Franchise doc(2010, env.services);
    env.dm.EmptyAll();
    qv::cli::ReturnChanges changes(doc, (data[0] & 0x40) != 0, regional);
    try {
        changes.ApplyCsv(kTables[(data[0] & 0x3f) % 5],
                         std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), "fuzz.csv");
    } catch (const qv::Error&) {
    }
    return 0;
}
