#pragma once
// Reads of a store file written by a StoreWriter, for the user-interface thread: the newest
// rows for a dialog's list and every row for a file on the USB stick. Neither waits for the
// start-up check nor long for a write.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "warnings/store_writer.h"

enum class HistoryListing : uint8_t {
    listed,
    busy,         // the start-up check or a long write holds the store
    unavailable,  // the store cannot be read
};

// The newest `limit` rows, read by `list(count, rows)` under the store lock, and whether more
// are stored. Busy while the writer holds the store; `whenFree` is then posted to the
// user-interface thread once it lets go.
template <class Row, class List>
HistoryListing listNewestRows(StoreWriter& writer, size_t limit, void (*whenFree)(),
                              std::vector<Row>& rows, bool& more, List list) {
    rows.clear();
    more = false;
    const auto lock = writer.lockForUi(whenFree);
    if (!lock.owns_lock()) return HistoryListing::busy;
    // One more than the limit tells whether any were left out.
    if (!list(limit + 1, rows)) return HistoryListing::unavailable;
    more = rows.size() > limit;
    if (more) rows.pop_back();
    return HistoryListing::listed;
}

// The error code of an export refused because the store is busy (SQLite's SQLITE_BUSY).
constexpr int kHistoryBusyCode = 5;

enum class ExportOutcome : uint8_t { written, historyUnavailable, readFailed, writeFailed };
struct ExportResult {
    ExportOutcome outcome = ExportOutcome::writeFailed;
    int errorCode = 0;
    size_t lines = 0;
};

// How the read of every row went: `errorCode` says why the store is not open or the read
// failed.
enum class StoreRead : uint8_t { read, notOpen, failed };

// Puts `text` on the stick at `panelPath`: written and synced under a temporary name and then
// renamed over the old file.
ExportResult writeExport(const char* panelPath, const std::string& text, size_t lines);

// Reads every row with `read(rows, errorCode)` under the store lock (historyUnavailable with
// kHistoryBusyCode while the writer holds it), then writes `format(rows)` to the stick.
template <class Row, class Read, class Format>
ExportResult exportRows(StoreWriter& writer, const char* panelPath, Read read, Format format) {
    ExportResult result;
    std::vector<Row> rows;
    {
        const auto lock = writer.lockForUi(nullptr);
        const StoreRead how = lock.owns_lock() ? read(rows, result.errorCode) : StoreRead::notOpen;
        if (!lock.owns_lock()) result.errorCode = kHistoryBusyCode;
        if (how != StoreRead::read) {
            result.outcome = how == StoreRead::failed ? ExportOutcome::readFailed
                                                      : ExportOutcome::historyUnavailable;
            return result;
        }
    }
    return writeExport(panelPath, format(rows), rows.size());
}
