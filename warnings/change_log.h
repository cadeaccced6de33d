#pragma once
// The change log on the panel's disk ("\Hard Disk\ChangeLogDB", beside the shutdown history
// but its own file: a damaged one costs only itself, and clearing the history leaves it):
// every change of a setting, from the operator on this panel or from the dryer itself, with
// whether the dryer confirmed it. Recording never waits for the disk: a writer thread writes
// what any thread hands in; listing and export are for the History dialog.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/stores/change_log_store.h"
#include "platform/system/clock.h"
#include "warnings/shutdown_history.h"

constexpr const char* kChangeLogDatabasePath = "\\Hard Disk\\ChangeLogDB";
constexpr const char* kChangeLogExportPath = "\\Hard Disk2\\DryerChangeLog.csv";

// A change as recording knows it until it is settled; 0 stands for none.
using ChangeId = uint64_t;

// Starts the writer thread, which first opens the file with its check; changes recorded before
// are written then. A damaged file is set aside and the operator is told once. Once, at the
// end of start-up.
void openChangeLog();
// Writes what is still queued, marks every change still waiting for the dryer as never
// confirmed, stops the writer and closes the file (orderly exit).
void closeChangeLog();
// Waits until the open has finished and everything handed in has been written (or given up).
void flushChangeLog();

// Records a change made at `at`; any thread, never waits for the disk. `newValue` and
// `oldValue` are the texts the screen shows, with their unit. A change from the panel waits
// for recordConfirmed or recordNeverConfirmed; one from the dryer is in effect already. 0 when
// it was dropped (the queue is full: the disk has stopped answering).
ChangeId recordChange(const LocalTime& at, std::string what, std::string oldValue,
                      std::string newValue, ChangeSource source);
// The dryer echoed the change.
void recordConfirmed(ChangeId id, const LocalTime& at);
// The operator withdrew the change before the dryer echoed it.
void recordNeverConfirmed(ChangeId id, const LocalTime& at);
// A setpoint changed in the dryer's status without a request from this panel (the dryer's own
// panel, a restore): recorded now, from the dryer.
void recordDryerChange(std::string what, std::string oldValue, std::string newValue);

// What the CHANGES view lists: the newest `limit` changes and whether more are stored.
struct ChangeList {
    std::vector<StoredChange> changes;
    bool more = false;
};
// For the user-interface thread, as listNewestShutdowns: busy while the start-up check or a
// long write holds the log, and `whenFree` is posted once it is free.
HistoryListing listNewestChangeLog(size_t limit, ChangeList& list, void (*whenFree)());
// Every change, oldest first; waits for the log (not for the user-interface thread).
bool listChangeLog(std::vector<StoredChange>& changes);

// Writes every change, oldest first, to the stick as DryerChangeLog.csv (replaced whole, as
// the history's export); historyUnavailable with kHistoryBusyCode while the log is busy.
ExportResult exportChangeLog();
