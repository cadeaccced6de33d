/*
 * Builds benchmark databases by generating every row in memory, appending them in one call and
 * then closing the store. Each function returns whether the append succeeded, and false when the
 * store cannot be opened.
 */
#include "bench/bench_history.h"

#include <vector>

#include "platform/stores/change_log_store.h"
#include "platform/stores/history_store.h"
#include "warnings/history_format.h"

bool fillShutdownHistory(const std::string& file, int records) {
    HistoryOpenResult result;
    HistoryStore* store = openHistoryStore(file, ".aside", result);
    if (!store) return false;
    std::vector<StoredShutdown> rows;
    for (int i = 0; i < records; ++i) {
        LocalTime t;
        t.year = 2024;
        // Month, day, hour and minute come from i, so record i lies i minutes after the first: i =
        // 1500 gives month 1, day 2, hour 1, minute 0. The month steps every 40,000 records.
        t.month = 1 + i / 40000;
        t.day = 1 + i / 1440 % 28;
        t.hour = i / 60 % 24;
        t.minute = i % 60;
        rows.push_back(shutdownRecord(1 + i % 15, i % 30, t));
    }
    const bool written = appendShutdowns(store, rows);
    closeHistoryStore(store);
    return written;
}

bool fillChangeLog(const std::string& file, int changes) {
    StoreOpenResult result;
    ChangeLogStore* store = openChangeLogStore(file, ".aside", result);
    if (!store) return false;
    const char* settings[] = {"Load Delay", "Plenum Temperature", "Cool Down Timer",
                              "Moisture Setpoint", "Grain Temperature"};
    std::vector<StoredChange> rows;
    const int64_t first = fileTimeOf(LocalTime{2024, 1, 1, 0, 0, 0});
    // kMinute is one minute only if the file time counts 100 ns units; on that scale, the settled
    // time 20,000,000 later is two seconds after the change.
    constexpr int64_t kMinute = 600'000'000;
    for (int i = 0; i < changes; ++i) {
        StoredChange& c = rows.emplace_back();
        c.fileTime = first + i * kMinute;
        c.what = settings[i % 5];
        c.oldValue = std::to_string(150 + i % 40) + " \u00b0F";
        c.newValue = std::to_string(151 + i % 40) + " \u00b0F";
        c.source = i % 11 == 0 ? ChangeSource::dryer : ChangeSource::panel;
        c.outcome = i % 7 == 0 ? ChangeOutcome::never : ChangeOutcome::confirmed;
        c.settledTime = c.fileTime + 20'000'000;
    }
    const bool written = appendChanges(store, rows);
    closeChangeLogStore(store);
    return written;
}
