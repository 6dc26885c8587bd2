// Undo and redo in the window, of a field and of a list, on the example return and on one whose five
// schedule tables hold 100,000 rows each; and the recovery copy of a big return: how long the
// window's thread takes to copy it and the longest the window's events wait while a thread of its own
// writes it (115,000 rows a table make a copy of about 30 MB).

#include "BenchSupport.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "TestSupport.h"
#include "frmMain.h"
#include "uDataMod.h"
#include "uFranchise.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const char* const kExample = QV_EXAMPLES_DIR "/acme.fti";

struct OpenWindow {
    qv::Tdm dm;
    qv::test::ScriptedPrompts prompts;
    qv::MemorySettings settings;
    qv::Services services{dm, prompts, settings, qv::RegionalSettings::UnitedStates()};
    qv::test::TempFolder folder;
    std::unique_ptr<qv::ui::TfMain> window;

    // The example return, with `rows` rows in every schedule table when rows is not 0.
    explicit OpenWindow(int rows) {
        std::string path = kExample;
        if (rows > 0) {
            qv::Franchise doc(2010, services);
            doc.LoadFromFile(kExample);
            qv::bench::FillScheduleTables(dm, rows);
            path = (folder.Path() / "big.fti").string();
            doc.SaveToFile(path);
            dm.EmptyAll();
        }
        window = std::make_unique<qv::ui::TfMain>(services, prompts);
        window->RecoveryFolder = (folder.Path() / "recovery").string();
        window->PendingFileName = path;
        window->show();
    }

    // A figure typed into cash and the cycle run: one field step.
    void FieldStep() {
        auto* cash = window->findChild<QLineEdit*>("eBs1a");
        cash->setText("4321");
        window->eBsEINEnter();
    }

    // The first row of the other current assets deleted in their list: one list step, with the
    // totals of line 5.
    void ListStep() {
        prompts.Answers.push_back(qv::Notices::Answer::Yes);
        QTimer::singleShot(0, qApp, [] {
            QWidget* list = QApplication::activeModalWidget();
            auto* grid = list->findChild<QTableView*>("grdDB");
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(grid, &del);
            list->close();
        });
        window->findChild<QAbstractButton*>("urlAttachOthCurrAssets")->click();
    }
};

// One undo and one redo, each with the recomputation and the refresh of the window that follow it.
void UndoRedo(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool list = state.range(1) != 0;
    OpenWindow w(rows);
    if (list)
        w.ListStep();
    else
        w.FieldStep();
    if (!w.window->History().CanUndo()) {
        state.SkipWithError("no step was made");
        return;
    }
    for (auto _ : state) {
        w.window->EditUndoExecute();
        w.window->EditRedoExecute();
    }
    state.SetItemsProcessed(2 * state.iterations());
    const qv::ReturnHistory::Step& step = *w.window->History().NextUndo();
    size_t bytes = sizeof step + step.Name.size() + step.Focus.size();
    for (const qv::ReturnHistory::TableChange& c : step.Rows)
        for (const qv::ScheduleTable::Row* r : {&c.Change.Before, &c.Change.After})
            for (const qv::ScheduleTable::Value& v : r->Values)
                bytes += sizeof v + v.Text.size();
    state.counters["step_bytes"] = static_cast<double>(bytes);
    state.SetLabel(std::string(list ? "list step" : "field step") +
                   (rows > 0 ? ", " + std::to_string(rows) + " rows a table" : ", the example"));
}
BENCHMARK(UndoRedo)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// A change to a big return and its recovery copy: the copy taken on the window's thread, then written
// by a thread of its own while a timer on the window's thread ticks every millisecond; the longest gap
// between two ticks is the longest any event (a keystroke) waited.
void RecoveryCopyStall(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // Without a copy, the same ticking for as long as a copy takes: what the machine itself makes the
    // window wait, the baseline of the longest stall.
    const bool write = state.range(1) != 0;
    OpenWindow w(rows);
    double longestStall = 0, longestCopy = 0;
    uintmax_t fileBytes = 0;
    int n = 0;
    for (auto _ : state) {
        w.window->findChild<QLineEdit*>("eBs1a")->setText(QString::number(1000 + n++));
        w.window->eBsEINEnter();
        QElapsedTimer clock;
        clock.start();
        if (write)
            w.window->WriteRecoveryCopy();
        longestCopy = std::max(longestCopy, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, static_cast<double>(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        });
        tick.start();
        QElapsedTimer all;
        all.start();
        // Until the copy is written: its .info is the last file to appear.
        for (;;) {
            QApplication::processEvents(QEventLoop::AllEvents, 1);
            bool written = false;
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(w.window->RecoveryFolder, ec))
                if (e.path().extension() == ".info") {
                    written = true;
                } else if (e.path().extension() == ".fti") {
                    fileBytes = e.file_size();
                }
            if ((write && written) || (!write && all.elapsed() > 300) || all.elapsed() > 60000)
                break;
        }
        w.window->WaitForRecoveryCopy();
        state.SetIterationTime(static_cast<double>(all.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        std::filesystem::remove_all(w.window->RecoveryFolder);
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["copy_on_window_thread_ms"] = longestCopy;
    state.counters["copy_MB"] = static_cast<double>(fileBytes) / 1e6;
}
BENCHMARK(RecoveryCopyStall)
    ->Args({115000, 0})
    ->Args({115000, 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
