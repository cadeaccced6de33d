#pragma once
// The shutdown history's database file: one table of records (warning text, board name,
// local time as a file time), indexed for three sort orders, written in WAL mode with every
// commit synced to the disk. No Qt, no GUI; the caller serialises the calls on one store.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/stores/sqlite_file.h"

struct HistoryStore;  // an open database file

struct StoredShutdown {
    std::string text;  // UTF-8
    std::string node;  // UTF-8
    int64_t fileTime = 0;
};

// Ascending orders: warning (text, node, time), node (node, text, time), date/time (time,
// text, node); records equal in all three come in the order they were written.
enum class HistoryOrder : uint8_t { warning = 0, node = 1, dateTime = 2 };

// The outcomes of opening the history's file (see sqlite_file.h).
using HistoryOpenOutcome = StoreOpenOutcome;
using HistoryOpenResult = StoreOpenResult;

// Opens or creates the history at `hostFile` and checks it (our id and version, exactly our
// schema with no trigger or view, integrity check); the file is opened without trusting
// anything in it. A file that fails is renamed to hostFile + setAsideSuffix together with
// its journal files, never deleted, and a new empty history takes its place. Returns nullptr
// only with the outcome failed.
HistoryStore* openHistoryStore(const std::string& hostFile, const std::string& setAsideSuffix,
                               HistoryOpenResult& result);
void closeHistoryStore(HistoryStore* store);  // nullptr is ignored

// Writes the records in one transaction; true once they are on the disk.
bool appendShutdowns(HistoryStore* store, std::span<const StoredShutdown> records);
bool appendShutdown(HistoryStore* store, const StoredShutdown& record);
int64_t shutdownCount(HistoryStore* store);  // -1 on failure
// Every record in the ascending order; false (and `out` empty) on failure.
bool listShutdowns(HistoryStore* store, HistoryOrder order, std::vector<StoredShutdown>& out);
// At most `limit` records in the reverse of the order (newest first by date/time), read
// through the order's index: time and memory follow `limit`, not the size of the history.
bool listShutdownsReversed(HistoryStore* store, HistoryOrder order, size_t limit,
                           std::vector<StoredShutdown>& out);
// Deletes every record in one transaction.
bool clearShutdowns(HistoryStore* store);
// SQLite's result code of the last failed call on `store`.
int historyStoreError(HistoryStore* store);
// SQLite's text for a result code, for a line in the journal.
std::string historyErrorText(int code);
// True when the file was opened read-only (it could not be opened for writing): it lists,
// but every write fails until the file is opened again.
bool historyStoreReadOnly(HistoryStore* store);
