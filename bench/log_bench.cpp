// Costs of reading the data logs as the graph window and status chart do on each paint,
// over full logs: 48 hours of graph files and two full short-term files on a temporary
// disk. Target: a read window of the graph log within 50 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "logging/graph_log.h"
#include "logging/graph_view.h"
#include "logging/short_term_log.h"
#include "platform/stores/files.h"

namespace {

namespace fs = std::filesystem;

// A day of drying in `samples` samples: slowly varying values, a time stamp every 10 s.
std::vector<uint8_t> dayOfSamples(int samples, int startSecond) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(samples) * kGraphSampleBytes);
    for (int i = 0; i < samples; ++i) {
        const int t = startSecond + 10 * i;
        GraphSample s;
        s.values = {static_cast<uint16_t>(105 + i % 17), static_cast<uint16_t>(550 + i % 40),
                    static_cast<uint16_t>(200 + i % 31), static_cast<uint16_t>(1000 + i % 50),
                    static_cast<uint16_t>(150 + i % 9)};
        s.speed = static_cast<uint16_t>(40 + i % 20);
        s.hour = static_cast<uint8_t>(t / 3600 % 24);
        s.minute = static_cast<uint8_t>(t / 60 % 60);
        s.second = static_cast<uint8_t>(t % 60);
        s.month = 10;
        s.day = static_cast<uint8_t>(1 + t / 86400 % 28);
        const auto one = encodeGraphSample(s);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// The panel disk with full logs, removed at exit.
struct FullLogs {
    fs::path base;
    FullLogs() {
        std::string pattern = (fs::temp_directory_path() / "log_bench.XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        base = pattern;
        fs::create_directories(base / "disk");
        fs::create_directories(base / "usb");
        setDiskRoots((base / "disk").string(), (base / "usb").string());
        createDirectory(kGraphLog.folder);
        createDirectory(kShortTermLog.folder);
        const std::string graph = std::string(kGraphLog.folder) + "\\" + kGraphLog.prefix;
        const std::string shortTerm =
            std::string(kShortTermLog.folder) + "\\" + kShortTermLog.prefix;
        for (int day = 0; day < 2; ++day) {
            const auto graphDay = dayOfSamples(8640, day * 86400);
            writeFile(graph + "26_10_0" + std::to_string(day + 1) + "_06_00_00.DAT",
                      graphDay.data(), graphDay.size());
            const auto shortDay = dayOfSamples(144, day * 86400);
            writeFile(shortTerm + "26_10_0" + std::to_string(day + 1) + "_06_00_00.DAT",
                      shortDay.data(), shortDay.size());
        }
    }
    ~FullLogs() {
        setDiskRoots("", "");
        fs::remove_all(base);
    }
};

FullLogs& logs() {
    static FullLogs instance;
    return instance;
}

// One read window: scale (1, 2, 4, 8 hours) and hours back; 23 hours back spans both files.
void BM_ReadGraphWindow(benchmark::State& state) {
    logs();
    const int scale = static_cast<int>(state.range(0));
    const int hoursBack = static_cast<int>(state.range(1));
    for (auto _ : state) {
        GraphWindow w = readGraphWindow(scale, hoursBack);
        benchmark::DoNotOptimize(w.bytes.data());
    }
}
BENCHMARK(BM_ReadGraphWindow)->ArgsProduct({{0, 1, 2, 3}, {0, 23}})->Unit(benchmark::kMillisecond);

// Everything a plot paint computes before drawing: the read window, the six traces, their
// scales and the time labels.
void BM_GraphPaintData(benchmark::State& state) {
    logs();
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const GraphWindow w = readGraphWindow(scale, 23);
        const GraphTraces traces = reduceGraphWindow(w.bytes.data(), scale);
        for (const TracePoints& t : traces)
            benchmark::DoNotOptimize(fitGraphScale(t));
        benchmark::DoNotOptimize(graphTimeLabels(w.bytes.data(), scale));
    }
}
BENCHMARK(BM_GraphPaintData)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The status chart's rows, read on every paint.
void BM_ShortTermRows(benchmark::State& state) {
    logs();
    for (auto _ : state) {
        GraphSample rows[8];
        const int n = shortTermRecordsAvailable();
        benchmark::DoNotOptimize(readShortTermRows(n / 2, rows, 8));
    }
}
BENCHMARK(BM_ShortTermRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
