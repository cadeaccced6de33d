// The shutdown history: one database, one lock, one writer thread.
//
// Records come from the link thread's status decoding. Writing one with synchronous=FULL
// waits for the disk, and the export of a large history holds the lock for a while, so the
// link thread only queues the record; the writer thread takes the lock and writes. The writer
// also does the create-or-open: the integrity check of a full history takes seconds, which
// neither the end of start-up nor the history dialog waits for. An orderly exit writes the
// queue before closing.

#include "warnings/shutdown_history.h"

#include <utility>
#include <vector>

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"
#include "platform/stores/files.h"
#include "platform/stores/write_reports.h"
#include "platform/system/clock.h"
#include "warnings/history_format.h"
#include "warnings/store_notices.h"
#include "warnings/store_writer.h"

namespace {

constexpr size_t kQueueLimit = 4096;  // beyond this, records wait for a disk that is gone

// Guarded by the writer's store lock.
HistoryStore* store = nullptr;
int openError = 0;                  // why the last create-or-open failed
bool toldUnavailable = false;       // the operator knows that the history cannot be opened
std::vector<StoredShutdown> batch;  // the records of the writer's batch, written at its end

SetAsideNotice setAsideNotice{"shutdown history", "SHUTDOWN HISTORY", {}, {}};

void tellUnavailable() {
    messageBox(nullptr,
               "The shutdown history \"\\Hard Disk\\ShutdownHistoryDB\" cannot be opened. New "
               "shutdowns are not recorded until it can be.",
               "SHUTDOWN HISTORY", MbButtons::ok, MbIcon::exclamation);
}

// Create-or-open under the history lock. A history that cannot be opened loses every new
// record, so the operator is told once, until it opens again.
void ensureOpenLocked() {
    if (store) return;
    const std::string file = hostPath(kHistoryDatabasePath);
    if (file.empty()) return;
    HistoryOpenResult result;
    store = openHistoryStore(file, damagedSuffixNow(), result);
    openError = result.errorCode;
    noteSetAside(setAsideNotice, result);
    if (!store && !toldUnavailable) postToUiThread(tellUnavailable);
    toldUnavailable = !store;
}

// Before each batch of the writer. A history that could only be opened read-only is opened
// again, so that writing resumes as soon as the file can be written.
void openForWritingLocked() {
    if (historyStoreReadOnly(store)) {
        closeHistoryStore(store);
        store = nullptr;
    }
    ensureOpenLocked();
}

// The batch's records in one transaction. A failure loses them; the panel shows nothing, the
// journal says it once.
void writeBatchLocked() {
    if (batch.empty()) return;
    const bool written = appendShutdowns(store, batch);
    batch.clear();
    reportStoreWrite("the shutdown history " + hostPath(kHistoryDatabasePath), written,
                     written ? ""
                     : store ? historyErrorText(historyStoreError(store))
                             : "it cannot be opened");
}

// Only the writer opens the history (its check of a large file takes many seconds): a history
// that could not be opened is tried again with the next record.
StoreWriter& writer() {
    static StoreWriter w(kQueueLimit, openForWritingLocked, writeBatchLocked);
    return w;
}

}  // namespace

void openShutdownHistory() {
    writer().start();
}

void closeShutdownHistory() {
    writer().stop([] {
        closeHistoryStore(store);
        store = nullptr;
        toldUnavailable = false;  // told again when the next start cannot open it either
    });
}

void recordShutdownWarning(uint8_t warningNode, uint8_t warningId) {
    writer().post([record = shutdownRecord(warningNode, warningId, localTime())] {
        batch.push_back(record);
    });
}

void flushShutdownHistory() {
    writer().flush();
}

bool listShutdownHistory(HistoryOrder order, std::vector<StoredShutdown>& records) {
    const auto history = writer().lock();
    ensureOpenLocked();
    return listShutdowns(store, order, records);
}

HistoryListing listNewestShutdowns(HistoryOrder order, size_t limit, HistoryList& list,
                                   void (*whenFree)()) {
    return listNewestRows(writer(), limit, whenFree, list.records, list.more,
                          [order](size_t count, std::vector<StoredShutdown>& rows) {
                              return listShutdownsReversed(store, order, count, rows);
                          });
}

bool clearShutdownHistory() {
    const auto history = writer().lockForUi(nullptr);
    return history.owns_lock() && clearShutdowns(store);
}

ExportResult exportShutdownHistory() {
    return exportRows<StoredShutdown>(
        writer(), kHistoryExportPath,
        [](std::vector<StoredShutdown>& records, int& error) {
            if (!store) {
                error = openError;
                return StoreRead::notOpen;
            }
            if (listShutdowns(store, HistoryOrder::dateTime, records)) return StoreRead::read;
            error = historyStoreError(store);
            return StoreRead::failed;
        },
        [](const std::vector<StoredShutdown>& records) {
            std::string text;
            text.reserve(records.size() * 80);
            for (const StoredShutdown& r : records)
                text += exportLine(historyRow(r));
            return text;
        });
}
