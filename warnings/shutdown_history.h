#pragma once
// The shutdown history on the panel's disk ("\Hard Disk\ShutdownHistoryDB"): recording from
// the link thread through a writer thread, and listing, export and clearing for the history
// dialog. Every operation on the database runs under the one history lock.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/stores/history_store.h"
#include "warnings/store_reads.h"

constexpr const char* kHistoryDatabasePath = "\\Hard Disk\\ShutdownHistoryDB";
constexpr const char* kHistoryExportPath = "\\Hard Disk2\\DryerShutdownHistory.txt";

// Starts the writer thread, which first does the create-or-open with the integrity check;
// records handed in before are written then. A damaged file is set aside and the operator
// is told once (a message box posted to the user-interface thread); so is a history that
// cannot be opened at all, once until it opens again. Once, at the end of start-up.
void openShutdownHistory();
// Writes what is still queued, stops the writer and closes the database (orderly exit).
void closeShutdownHistory();

// Records a shutdown warning now (the time is taken here) without waiting for the disk:
// the record is queued for the writer thread. Any thread.
void recordShutdownWarning(uint8_t warningNode, uint8_t warningId);
// Waits until the create-or-open has finished and every queued record has been written
// (or given up).
void flushShutdownHistory();

// Every record in the ascending order; false when the history cannot be read. Waits for the
// history as long as the writer holds it: not for the user-interface thread.
bool listShutdownHistory(HistoryOrder order, std::vector<StoredShutdown>& records);

// What the history dialog lists: the first `limit` records in the reverse of the order
// (newest first by date/time), and whether more are stored.
struct HistoryList {
    std::vector<StoredShutdown> records;
    bool more = false;
};
// For the user-interface thread, which never waits for the start-up check nor long for a
// write: busy then, and `whenFree` is posted to the user-interface thread once the writer
// lets go of the history.
HistoryListing listNewestShutdowns(HistoryOrder order, size_t limit, HistoryList& list,
                                   void (*whenFree)());
// Deletes every record; the next shutdown is the first record. False as well when the
// history is busy (as for listing).
bool clearShutdownHistory();

// Writes every record, oldest first (historyUnavailable with kHistoryBusyCode while the
// history is busy, as for listing), to the stick as DryerShutdownHistory.txt: the whole
// file is written and synced under a temporary name and then renamed over the old one.
ExportResult exportShutdownHistory();
