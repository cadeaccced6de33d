// The change log: one file, its writer thread, and the changes waiting for the dryer's echo.
//
// recordChange hands out an id at once, before the row is written; the writer keeps the row
// of each change still pending under that id, so that the echo or the withdrawal settles the
// right row. At an orderly stop the changes still pending are marked never confirmed; after a
// power cut the next open does that.

#include "warnings/change_log.h"

#include <atomic>
#include <unordered_map>
#include <utility>

#include "platform/stores/files.h"
#include "platform/stores/write_reports.h"
#include "warnings/change_log_format.h"
#include "warnings/history_format.h"
#include "warnings/store_notices.h"
#include "warnings/store_writer.h"

namespace {

constexpr size_t kQueueLimit = 4096;  // beyond this, changes wait for a disk that is gone

// Guarded by the writer's store lock.
ChangeLogStore* store = nullptr;
int openError = 0;
std::unordered_map<ChangeId, int64_t> pendingRows;  // the row of each change still pending

std::atomic<ChangeId> lastId{0};

SetAsideNotice setAsideNotice{"change log", "CHANGE LOG", {}, {}};

void reportWrite(bool written) {
    reportStoreWrite("the change log " + hostPath(kChangeLogDatabasePath), written,
                     written ? ""
                     : store ? storeErrorText(changeLogError(store))
                             : "it cannot be opened");
}

// Create-or-open under the store lock. A file that could only be opened read-only is opened
// again, so that writing resumes as soon as it can be written.
void ensureOpenLocked() {
    if (changeLogReadOnly(store)) {
        closeChangeLogStore(store);
        store = nullptr;
    }
    if (store) return;
    const std::string file = hostPath(kChangeLogDatabasePath);
    if (file.empty()) return;
    StoreOpenResult result;
    store = openChangeLogStore(file, damagedSuffixNow(), result);
    openError = result.errorCode;
    noteSetAside(setAsideNotice, result);
}

StoreWriter& writer() {
    static StoreWriter w(kQueueLimit, ensureOpenLocked);
    return w;
}

void settle(ChangeId id, ChangeOutcome outcome, int64_t fileTime) {
    const auto row = pendingRows.find(id);
    if (row == pendingRows.end()) return;
    const bool written = settleChange(store, row->second, outcome, fileTime);
    pendingRows.erase(row);
    reportWrite(written);
}

void postSettle(ChangeId id, ChangeOutcome outcome, const LocalTime& at) {
    if (id == 0) return;
    writer().post([id, outcome, time = fileTimeOf(at)] { settle(id, outcome, time); });
}

}  // namespace

void openChangeLog() {
    writer().start();
}

void closeChangeLog() {
    writer().stop([] {
        const int64_t now = fileTimeOf(localTime());
        for (const auto& [id, row] : pendingRows)
            settleChange(store, row, ChangeOutcome::never, now);
        pendingRows.clear();
        closeChangeLogStore(store);
        store = nullptr;
    });
}

void flushChangeLog() {
    writer().flush();
}

ChangeId recordChange(const LocalTime& at, std::string what, std::string oldValue,
                      std::string newValue, ChangeSource source) {
    StoredChange change;
    change.fileTime = fileTimeOf(at);
    change.what = std::move(what);
    change.oldValue = std::move(oldValue);
    change.newValue = std::move(newValue);
    change.source = source;
    if (source == ChangeSource::dryer) {
        change.outcome = ChangeOutcome::confirmed;
        change.settledTime = change.fileTime;
    }
    const ChangeId id = ++lastId;
    const bool queued = writer().post([id, change = std::move(change)] {
        const int64_t row = appendChange(store, change);
        if (row && change.outcome == ChangeOutcome::pending) pendingRows[id] = row;
        reportWrite(row != 0);
    });
    return queued ? id : 0;
}

void recordConfirmed(ChangeId id, const LocalTime& at) {
    postSettle(id, ChangeOutcome::confirmed, at);
}

void recordNeverConfirmed(ChangeId id, const LocalTime& at) {
    postSettle(id, ChangeOutcome::never, at);
}

void recordDryerChange(std::string what, std::string oldValue, std::string newValue) {
    recordChange(localTime(), std::move(what), std::move(oldValue), std::move(newValue),
                 ChangeSource::dryer);
}

HistoryListing listNewestChangeLog(size_t limit, ChangeList& list, void (*whenFree)()) {
    return listNewestRows(writer(), limit, whenFree, list.changes, list.more,
                          [](size_t count, std::vector<StoredChange>& rows) {
                              return listNewestChanges(store, count, rows);
                          });
}

bool listChangeLog(std::vector<StoredChange>& changes) {
    const auto lock = writer().lock();
    return listChanges(store, changes);
}

ExportResult exportChangeLog() {
    return exportRows<StoredChange>(
        writer(), kChangeLogExportPath,
        [](std::vector<StoredChange>& changes, int& error) {
            if (!store) {
                error = openError;
                return StoreRead::notOpen;
            }
            if (listChanges(store, changes)) return StoreRead::read;
            error = changeLogError(store);
            return StoreRead::failed;
        },
        [](const std::vector<StoredChange>& changes) { return changeLogCsv(changes); });
}
