// fti apply with a CSV of 100,000 current-debt rows on the example return, beside fti show of the
// result in the same run: the CSV reading and appending alone, and the whole commands. Then the JSON
// changes reader: a changes file of 10 and 20 MB of rows and an object of 100,000 and 200,000
// names, in memory (time, which must grow linearly) and as a whole fti apply in a process of its own
// (peak memory, which must stay under three times the file plus 20 MB). And what the return's lock
// costs fti apply of one figure on the example: the same steps with and without it.

#include "CliRun.h"
#include "Commands.h"
#include "FileIdentity.h"
#include "JsonChanges.h"
#include "ReturnChanges.h"
#include "ReturnLock.h"
#include "TestSupport.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
        qv::cli::ReturnChanges changes(doc, false, qv::RegionalSettings::UnitedStates());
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

// A changes file of current-debt rows, as `fti show` prints them, of about `bytes` bytes.
std::string RowsJson(size_t bytes) {
    std::string json = "{\"tables\": {\"tblCurrDebt\": {\"rows\": [";
    for (int i = 0; json.size() < bytes; ++i) {
        json += i == 0 ? "\n" : ",\n";
        json += "{\"status\": 0, \"values\": {\"Name\": \"Lender " + std::to_string(i) +
                ", N.A.\", \"IssueDate\": \"01/15/2009\", \"MaturityDate\": \"01/15/2012\", "
                "\"OriginalAmount\": \"" +
                std::to_string(1000 + i) + ".2500\", \"DueWI3Yrs\": " + std::to_string(i % 500) + ".5}}";
    }
    return json + "\n]}}}\n";
}

// An object of `names` names, left aside by the reader but checked for a name given twice.
std::string NamesJson(int names) {
    std::string json = "{\"header\": {";
    for (int i = 0; i < names; ++i)
        json += (i == 0 ? "\"" : ", \"") + std::to_string(i) + "\": " + std::to_string(i);
    return json + "}}\n";
}

void ReadInMemory(benchmark::State& state, const std::string& json) {
    qv::test::TestEnv env;
    qv::Franchise doc(2010, env.services);
    for (auto _ : state) {
        env.dm.tblCurrDebt.Empty();
        qv::cli::ReturnChanges changes(doc, false, qv::RegionalSettings::UnitedStates());
        qv::cli::ReadJsonChanges(json, "changes.json", changes);
        benchmark::DoNotOptimize(env.dm.tblCurrDebt.RecordCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
    state.counters["MB"] = static_cast<double>(json.size()) / 1e6;
}

void BM_JsonRowsRead(benchmark::State& state) {
    ReadInMemory(state, RowsJson(static_cast<size_t>(state.range(0)) << 20));
}
BENCHMARK(BM_JsonRowsRead)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_JsonNamesRead(benchmark::State& state) {
    ReadInMemory(state, NamesJson(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_JsonNamesRead)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Peak memory of a process is counted from the memory of the process it was started from: started
// from this one, fti would count the benchmark's own. So a small process, forked before anything is
// allocated, starts the fti runs and reports each one's peak back through a pipe.
struct Launcher {
    int request = -1;  // argument lines, an empty line ends a command
    int response = -1; // the peak in kilobytes, or -1 for a failed run
};
Launcher gLauncher;

[[noreturn]] void ServeLaunches(int in, int out) {
    FILE* requests = fdopen(in, "r");
    std::vector<std::string> args;
    char line[4096];
    while (fgets(line, sizeof line, requests) != nullptr) {
        std::string arg(line);
        arg.pop_back();
        if (!arg.empty()) {
            args.push_back(arg);
            continue;
        }
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        long peak = -1;
        const pid_t pid = fork();
        if (pid == 0) {
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            peak = usage.ru_maxrss;
        if (write(out, &peak, sizeof peak) != sizeof peak)
            _exit(1);
        args.clear();
    }
    _exit(0);
}

void StartLauncher() {
    int toLauncher[2], fromLauncher[2];
    if (pipe(toLauncher) != 0 || pipe(fromLauncher) != 0)
        return;
    if (fork() == 0) {
        close(toLauncher[1]);
        close(fromLauncher[0]);
        ServeLaunches(toLauncher[0], fromLauncher[1]);
    }
    close(toLauncher[0]);
    close(fromLauncher[1]);
    gLauncher = {toLauncher[1], fromLauncher[0]};
}

// fti apply in a process of its own; its peak memory in MB (kilobytes on Linux), or -1.
double PeakOfFtiApply(const std::vector<std::string>& args) {
    std::string request = std::string(QV_FTI) + "\napply\n";
    for (const std::string& a : args)
        request += a + "\n";
    request += "\n";
    long peak = -1;
    if (write(gLauncher.request, request.data(), request.size()) != static_cast<ssize_t>(request.size()) ||
        read(gLauncher.response, &peak, sizeof peak) != sizeof peak || peak < 0)
        return -1;
    return static_cast<double>(peak) / 1024.0;
}

void PeakMemory(benchmark::State& state, const std::string& json) {
    qv::test::TempFolder dir;
    const std::string changes = dir.Write("changes.json", json);
    const std::string target = dir.File("acme.fti");
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(kExample, target, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        peak = PeakOfFtiApply({target, changes});
        if (peak < 0)
            state.SkipWithError("fti apply failed");
    }
    const double megabytes = static_cast<double>(json.size()) / (1 << 20);
    state.counters["file_MB"] = megabytes;
    state.counters["peak_MB"] = peak;
    state.counters["bound_MB"] = 3 * megabytes + 20;
}

void BM_FtiApplyJsonRows(benchmark::State& state) {
    PeakMemory(state, RowsJson(static_cast<size_t>(state.range(0)) << 20));
}
BENCHMARK(BM_FtiApplyJsonRows)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_FtiApplyJsonNames(benchmark::State& state) {
    PeakMemory(state, NamesJson(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_FtiApplyJsonNames)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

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
        qv::cli::ApplyChangeFiles(*r.Doc, files, qv::RegionalSettings::UnitedStates());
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
        qv::cli::UpdateReturn(ctx, f.target, std::nullopt, [&](qv::Franchise& doc) {
            qv::cli::ApplyChangeFiles(doc, files, qv::RegionalSettings::UnitedStates());
        });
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

int main(int argc, char** argv) {
    StartLauncher();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
