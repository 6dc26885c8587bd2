// Feeds arbitrary bytes to the reader of fti apply's changes files, from memory: the JSON syntax and
// its checks, every record field and table column through the field codec, and the recomputation
// that checks the computed lines given.
#include "Error.h"
#include "JsonChanges.h"
#include "ReturnChanges.h"
#include "TestSupport.h"
#include "uFranchise.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One return for the run, made new again for every input: a new record and empty tables.
    static qv::test::TestEnv env;
    static qv::Franchise doc(2010, env.services);
    static const qv::ReturnRecord fresh = doc.Record;
    doc.Record = fresh;
    env.dm.EmptyAll();
    qv::cli::ReturnChanges changes(doc, false, qv::RegionalSettings::UnitedStates());
    try {
        qv::cli::ReadJsonChanges(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                                 changes);
        changes.Finish();
    } catch (const qv::Error&) {
    }
    return 0;
}
