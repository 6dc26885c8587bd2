// The comparison with last year's return: the window runs it after every recalculation cycle while
// its panel is shown, so it must take no noticeable part of a cycle.

#include "CompareReturns.h"
#include "ComputeReturn.h"
#include "ExampleReturn.h"
#include "ImportReturn.h"
#include "TestSupport.h"
#include "uFranchise.h"

#include <benchmark/benchmark.h>

namespace {

// The example beside itself with a few entries changed: a handful of fields and the lines they make.
void BM_CompareExampleWithAFewChanges(benchmark::State& state) {
    qv::test::TestEnv a, b;
    qv::Franchise prior(2010, a.services), current(2010, b.services);
    qv::FillExampleReturn(prior);
    qv::FillExampleReturn(current);
    current.Record.Set(qv::fld::Bs1a, qv::Money::FromDollars(250000));
    current.Record.Set(qv::fld::InterestMonths, 2);
    qv::ComputeReturn(prior);
    qv::ComputeReturn(current);
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::CompareReturns(prior, current));
}
BENCHMARK(BM_CompareExampleWithAFewChanges)->Unit(benchmark::kMicrosecond);

// A 2009 return converted beside the example: most of the return differs.
void BM_CompareConvertedPriorYear(benchmark::State& state) {
    qv::test::TestEnv a, b;
    qv::Franchise prior(2010, a.services), current(2010, b.services);
    qv::ImportReturn(prior, std::string(QV_SOURCE_DIR) + "/examples/sample-2009.fti");
    qv::FillExampleReturn(current);
    qv::ComputeReturn(current);
    size_t fields = 0;
    for (auto _ : state) {
        const qv::ReturnComparison c = qv::CompareReturns(prior, current);
        fields = c.Fields.size();
        benchmark::DoNotOptimize(c);
    }
    state.counters["fields"] = static_cast<double>(fields);
}
BENCHMARK(BM_CompareConvertedPriorYear)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
