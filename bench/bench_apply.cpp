// fti apply with a CSV of 100,000 current-debt rows on the example return, beside fti show of the
// result in the same run: the CSV reading and appending alone, and the whole commands. And what the
// return's lock costs fti apply of one figure on the example: the same steps with and without it.

#include "CliRun.h"
#include "Commands.h"
#include "FileIdentity.h"
#include "ReturnChanges.h"
#include "ReturnLock.h"
#include "TestSupport.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 100000;
const fs::path kExample = fs::path(QV_SOURCE_DIR) / "examples" / "acme.fti";

std::string DebtCsv() {
    std::string csv = "Name,IssueDate,MaturityDate,OriginalAmount,DueWI3Yrs\n";
    for (int i = 0; i < kRows; ++i)
        csv += "\"Lender " + std::to_string(i) + ", N.A.\",01/15/2009,01/15/2012," +
               std::to_string(1000 + i) + ".25," + std::to_string(i % 500) + ".50\n";
    return csv;
}

// Reading the CSV text and appending its rows to the table, without files.
void BM_CsvRowsAppended(benchmark::State& state) {
    const std::string csv = DebtCsv();
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    for (auto _ : state) {
        env.dm.tblCurrDebt.Empty();
        qv::cli::ReturnChanges changes(doc, false);
        changes.ApplyCsv("tblCurrDebt", csv, "debts.csv");
        benchmark::DoNotOptimize(env.dm.tblCurrDebt.RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(csv.size()));
}
BENCHMARK(BM_CsvRowsAppended)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole command: read the example, apply the CSV, recompute, save.
void BM_FtiApplyCsv(benchmark::State& state) {
    qv::test::TempFolder dir;
    const std::string csv = dir.Write("debts.csv", DebtCsv());
    const std::string none = dir.Write("none.json", "{}");
    const std::string target = dir.File("acme.fti");
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(kExample, target, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        qv::test::FtiResult r = qv::test::RunFti({"apply", target, none, "--table", "tblCurrDebt=" + csv});
        if (r.status != 0)
            state.SkipWithError(r.err.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FtiApplyCsv)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// fti show of the result, in the same run, as the baseline.
void BM_FtiShowOfTheResult(benchmark::State& state) {
    qv::test::TempFolder dir;
    const std::string target = dir.File("acme.fti");
    fs::copy_file(kExample, target);
    qv::test::RunFti({"apply", target, dir.Write("none.json", "{}"), "--table",
                      "tblCurrDebt=" + dir.Write("debts.csv", DebtCsv())});
    for (auto _ : state) {
        qv::test::FtiResult r = qv::test::RunFti({"show", target});
        benchmark::DoNotOptimize(r.out.size());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FtiShowOfTheResult)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The example return in a folder of its own, and a changes file of one figure.
struct OneFigure {
    qv::test::TempFolder dir;
    std::string target = dir.File("acme.fti");
    std::string json = dir.Write("c.json", R"({"record": {"Bs1a": "1234.56"}})");
    std::ostringstream out, err;

    OneFigure() { fs::copy_file(kExample, target); }
    qv::cli::ChangeFiles Files() const {
        qv::cli::ChangeFiles files;
        files.Json = json;
        return files;
    }
};

// What fti apply of one figure does after reading its command line, without the lock: read the
// return as Open does, put the figure in, recompute, save.
void BM_ApplyOneFigureWithoutTheLock(benchmark::State& state) {
    OneFigure f;
    const qv::cli::ChangeFiles files = f.Files();
    for (auto _ : state) {
        qv::cli::Context ctx(f.out, f.err);
        qv::cli::ReturnToSave r = qv::cli::OpenReturnToSave(ctx, f.target, std::nullopt);
        qv::cli::ApplyChangeFiles(*r.Doc, files);
        r.Doc->SaveToFile(f.target);
    }
}
BENCHMARK(BM_ApplyOneFigureWithoutTheLock)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The same steps as fti apply takes them: under the lock, with the check that nobody replaced the
// file meanwhile.
void BM_ApplyOneFigureWithTheLock(benchmark::State& state) {
    OneFigure f;
    const qv::cli::ChangeFiles files = f.Files();
    for (auto _ : state) {
        qv::cli::Context ctx(f.out, f.err);
        qv::cli::UpdateReturn(ctx, f.target, std::nullopt,
                              [&](qv::Franchise& doc) { qv::cli::ApplyChangeFiles(doc, files); });
    }
}
BENCHMARK(BM_ApplyOneFigureWithTheLock)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// The whole command, its command line included.
void BM_FtiApplyOneFigure(benchmark::State& state) {
    OneFigure f;
    for (auto _ : state) {
        qv::test::FtiResult r = qv::test::RunFti({"apply", f.target, f.json});
        if (r.status != 0)
            state.SkipWithError(r.err.c_str());
    }
}
BENCHMARK(BM_FtiApplyOneFigure)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// What the lock adds to the command alone, without the save whose sync to the disk makes the
// figures above noisy: the lock file made, locked, written and removed, and the file's identity
// taken before the read and compared before the save.
void BM_WhatTheLockAdds(benchmark::State& state) {
    OneFigure f;
    for (auto _ : state) {
        qv::ReturnLock lock = qv::ReturnLock::Acquire(f.target, std::chrono::milliseconds(0));
        const auto before = qv::FileIdentity::Capture(f.target, qv::FileIdentity::Bytes::Skip);
        benchmark::DoNotOptimize(qv::CompareFile(*before, f.target));
    }
}
BENCHMARK(BM_WhatTheLockAdds)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
