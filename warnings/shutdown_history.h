#pragma once
// The shutdown history on the panel's disk ("\Hard Disk\ShutdownHistoryDB"): recording from
// the link thread through a writer thread, and listing, export and clearing for the history
// dialog. Every operation on the database runs under the one history lock.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/history_store.h"

constexpr const char* kHistoryDatabasePath = "\\Hard Disk\\ShutdownHistoryDB";
constexpr const char* kHistoryExportPath = "\\Hard Disk2\\DryerShutdownHistory.txt";

// Starts the writer thread, which first does the create-or-open with the integrity check;
// records handed in before are written then. A damaged file is set aside and the operator
// is told once (a message box posted to the user-interface thread). Once, at the end of
// start-up.
void openShutdownHistory();
// Writes what is still queued, stops the writer and closes the database (orderly exit).
void closeShutdownHistory();

// Records a shutdown warning now (the time is taken here) without waiting for the disk:
// the record is queued for the writer thread. Any thread.
void recordShutdownWarning(uint8_t warningNode, uint8_t warningId);
// Waits until the create-or-open has finished and every queued record has been written
// (or given up).
void flushShutdownHistory();

// Every record in the ascending order; false when the history cannot be read.
bool listShutdownHistory(HistoryOrder order, std::vector<StoredShutdown>& records);
// Deletes every record; the next shutdown is the first record.
bool clearShutdownHistory();

enum class ExportOutcome : uint8_t { written, historyUnavailable, readFailed, writeFailed };
struct ExportResult {
    ExportOutcome outcome = ExportOutcome::writeFailed;
    int errorCode = 0;
    size_t lines = 0;
};
// Writes every record, oldest first, to the stick as DryerShutdownHistory.txt: the whole
// file is written and synced under a temporary name and then renamed over the old one.
ExportResult exportShutdownHistory();
