#include "bench/bench_history.h"

#include <vector>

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
