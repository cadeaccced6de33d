// Costs of the shutdown history on this machine's disk: opening the history dialog over
// 65,535 records, of which it lists the newest (target at most 300 ms), the create-or-open
// check of that history, writing one record with synchronous=FULL, and exporting 65,535
// records to the stick folder; and opening the CHANGES view over a change log of 100,000
// changes (its first listing, target at most 300 ms).
//
//   history_bench [benchmark options]

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_display.h"
#include "bench/bench_history.h"
#include "platform/panel/dialog.h"
#include "platform/panel/panel_access.h"
#include "platform/stores/history_store.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "warnings/change_log.h"
#include "warnings/changes_dialog.h"
#include "warnings/history_dialog.h"
#include "warnings/history_format.h"
#include "warnings/shutdown_history.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 65535;
constexpr int kChanges = 100000;
fs::path dir;

void BM_OpenHistoryDialog65535(benchmark::State& state) {
    flushShutdownHistory();  // past the start-up check, which the dialog does not wait for
    for (auto _ : state) {
        const Window dialog = openHistoryDialog(mainWindow());
        processPending();  // painted
        state.PauseTiming();
        endDialog(dialog);
        processPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHistoryDialog65535)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenChangesView100000(benchmark::State& state) {
    flushChangeLog();  // past the start-up check
    const Window history = openHistoryDialog(mainWindow());
    processPending();
    for (auto _ : state) {
        const Window changes = openChangesDialog(history);
        processPending();  // painted
        state.PauseTiming();
        state.counters["rows"] = listViewRowCount(changes, kChangesListId);
        endDialog(changes);
        processPending();
        state.ResumeTiming();
    }
    endDialog(history);
    processPending();
}
BENCHMARK(BM_OpenChangesView100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Create-or-open at start-up: the integrity check of a full history (on the writer thread).
void BM_CreateOrOpen65535(benchmark::State& state) {
    closeShutdownHistory();
    HistoryOpenResult result;
    for (auto _ : state)
        closeHistoryStore(
            openHistoryStore((dir / "disk" / "ShutdownHistoryDB").string(), ".aside", result));
    openShutdownHistory();
    flushShutdownHistory();
}
BENCHMARK(BM_CreateOrOpen65535)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteOneRecordSynchronousFull(benchmark::State& state) {
    HistoryOpenResult result;
    HistoryStore* store = openHistoryStore((dir / "one-record.db").string(), ".aside", result);
    const StoredShutdown record = shutdownRecord(14, 5, LocalTime{});
    double slowestMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        appendShutdown(store, record);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowestMs = std::max(slowestMs, took.count());
    }
    state.counters["slowest_ms"] = slowestMs;
    closeHistoryStore(store);
}
BENCHMARK(BM_WriteOneRecordSynchronousFull)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Export65535(benchmark::State& state) {
    fs::create_directories(dir / "usb");
    for (auto _ : state)
        exportShutdownHistory();
}
BENCHMARK(BM_Export65535)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // On the machine's own disk, not a memory file system: the write waits for the device.
    dir = fs::current_path() / ("history-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "disk");
    fillShutdownHistory((dir / "disk" / "ShutdownHistoryDB").string(), kRecords);
    fillChangeLog((dir / "disk" / "ChangeLogDB").string(), kChanges);
    if (!startBenchDisplay(argc, argv, dir)) return 1;

    const int rc = runBenchmarks(argc, argv);
    stopBenchDisplay(dir);
    return rc;
}
