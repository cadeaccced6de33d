// Fills a panel disk folder as a panel is found after a long season: a full shutdown
// history (65,535 records) and a long-term log at 99 % of its limit, so that start-up can
// be measured with everything it may have to look at.
//
// Usage: bench-fill-disk DISK

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_history.h"
#include "logging/log_records.h"
#include "logging/long_term_log.h"
#include "platform/stores/files.h"
#include "warnings/shutdown_history.h"

namespace {

constexpr int kHistoryRecords = 65535;
constexpr int kLongTermPercent = 99;

bool fillLongTermLog(const std::string& file) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const int64_t records = kLongTermLogLimit * kLongTermPercent / 100 / kLongTermRecordBytes;
    LongTermRecord r;
    for (int64_t i = 0; i < records; ++i) {
        r.values.moistureOut = static_cast<uint16_t>(150 + i % 20);
        r.hour = static_cast<uint8_t>(i / 3600 % 24);
        r.minute = static_cast<uint8_t>(i / 60 % 60);
        r.second = static_cast<uint8_t>(i % 60);
        const auto bytes = encodeLongTermRecord(r);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("usage: bench-fill-disk DISK\n", stderr);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    setDiskRoots(argv[1], "");
    if (!fillShutdownHistory(hostPath(kHistoryDatabasePath), kHistoryRecords) ||
        !fillLongTermLog(hostPath(kLongTermLogPath))) {
        std::fputs("bench-fill-disk: the disk could not be filled\n", stderr);
        return 1;
    }
    return 0;
}
