#pragma once
// The change log's database file: one row per change of a setting (when, what, the old and new
// value as the screen shows them, who made it, and whether the dryer confirmed it), indexed
// for the newest-first listing. A checked file of sqlite_file.h (WAL, every commit synced, a
// damaged file set aside). No Qt, no GUI; the caller serialises the calls on one store.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/stores/sqlite_file.h"

struct ChangeLogStore;  // an open database file

enum class ChangeSource : uint8_t {
    panel = 0,  // the operator, on this display: a request until the dryer echoes it
    dryer = 1,  // the dryer itself (its own panel, a restore): in effect when seen
};

enum class ChangeOutcome : uint8_t {
    pending = 0,    // sent, not yet echoed
    confirmed = 1,  // the dryer echoed it (a change from the dryer: when it was seen)
    never = 2,      // withdrawn, or the display stopped with it pending
};

struct StoredChange {
    int64_t id = 0;        // given by the store
    int64_t fileTime = 0;  // when it was made (file time, as the shutdown history)
    std::string what;      // the setting's name as the screen shows it (UTF-8)
    std::string oldValue;  // as shown, with unit
    std::string newValue;
    ChangeSource source = ChangeSource::panel;
    ChangeOutcome outcome = ChangeOutcome::pending;
    int64_t settledTime = 0;  // when confirmed or given up; 0 when not known
};

// Opens or creates the change log at `hostFile` and checks it as openStoreFile does. Rows still
// pending in the file were left by a display that stopped without settling them (a power
// cut): they are marked never confirmed, at an unknown time.
ChangeLogStore* openChangeLogStore(const std::string& hostFile, const std::string& setAsideSuffix,
                                   StoreOpenResult& result);
void closeChangeLogStore(ChangeLogStore* store);  // nullptr is ignored

// Writes one change; its id, or 0 when it could not be written.
int64_t appendChange(ChangeLogStore* store, const StoredChange& change);
// Writes the changes in one transaction; true once they are on the disk.
bool appendChanges(ChangeLogStore* store, std::span<const StoredChange> changes);
// Confirms or gives up a pending change at `fileTime`; a change already settled stays as it
// is. False when it could not be written.
bool settleChange(ChangeLogStore* store, int64_t id, ChangeOutcome outcome, int64_t fileTime);
int64_t changeCount(ChangeLogStore* store);  // -1 on failure
// At most `limit` changes, newest first (by time, then as written), read through the time
// index: time and memory follow `limit`, not the size of the log.
bool listNewestChanges(ChangeLogStore* store, size_t limit, std::vector<StoredChange>& out);
// Every change, oldest first; false (and `out` empty) on failure.
bool listChanges(ChangeLogStore* store, std::vector<StoredChange>& out);
// SQLite's result code of the last failed call on `store`.
int changeLogError(ChangeLogStore* store);
// True when the file was opened read-only: it lists, but every write fails.
bool changeLogReadOnly(ChangeLogStore* store);
