// The shutdown history: one database, one lock, one writer thread.
//
// Records come from the link thread's status decoding. Writing one with synchronous=FULL
// waits for the disk, and the listing or export of a large history holds the lock for a
// while, so the link thread only queues the record; the writer thread takes the lock and
// writes. The writer also does the create-or-open: the integrity check of a full history
// takes seconds, which the end of start-up does not wait for. An orderly exit writes the
// queue before closing.

#include "warnings/shutdown_history.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/panel.h"
#include "platform/write_reports.h"
#include "warnings/history_format.h"

namespace {

constexpr size_t kQueueLimit = 4096;  // beyond this, records wait for a disk that is gone

// The history lock and what it guards.
std::mutex historyLock;
HistoryStore* store = nullptr;
int openError = 0;         // why the last create-or-open failed
std::string setAsideName;  // the file set aside, until the operator has been told

// The writer's queue.
std::mutex queueLock;
std::condition_variable queueChanged;
std::deque<StoredShutdown> queue;
bool writerRunning = false;
bool stopWriter = false;
bool opening = false;  // the writer's create-or-open has not finished
size_t inFlight = 0;   // records taken from the queue and being written
std::thread writer;

std::string setAsideSuffix() {
    const LocalTime t = localTime();
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".damaged-%04d%02d%02d-%02d%02d%02d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    return suffix;
}

void tellSetAside() {
    std::string name;
    {
        std::lock_guard<std::mutex> history(historyLock);
        name.swap(setAsideName);
    }
    if (name.empty()) return;
    messageBox(nullptr,
               "The shutdown history could not be read. The damaged file was kept as \"\\Hard "
               "Disk\\" +
                   name + "\" and a new, empty shutdown history was started.",
               "SHUTDOWN HISTORY", MbButtons::ok, MbIcon::exclamation);
}

// Create-or-open under the history lock.
void ensureOpenLocked() {
    if (store) return;
    const std::string file = hostPath(kHistoryDatabasePath);
    if (file.empty()) return;
    HistoryOpenResult result;
    store = openHistoryStore(file, setAsideSuffix(), result);
    openError = result.errorCode;
    if (!result.setAsidePath.empty()) {
        setAsideName = result.setAsidePath.substr(result.setAsidePath.find_last_of('/') + 1);
        postToUiThread(tellSetAside);
    }
}

void writerLoop() {
    {
        std::lock_guard<std::mutex> history(historyLock);
        ensureOpenLocked();
    }
    std::unique_lock<std::mutex> lock(queueLock);
    opening = false;
    queueChanged.notify_all();
    for (;;) {
        queueChanged.wait(lock, [] { return stopWriter || !queue.empty(); });
        if (queue.empty()) break;  // stopping with nothing left
        std::vector<StoredShutdown> batch(queue.begin(), queue.end());
        queue.clear();
        inFlight = batch.size();
        lock.unlock();
        {
            std::lock_guard<std::mutex> history(historyLock);
            // A history that could only be opened read-only is opened again for every
            // batch, so that writing resumes as soon as the file can be written.
            if (historyStoreReadOnly(store)) {
                closeHistoryStore(store);
                store = nullptr;
            }
            ensureOpenLocked();
            // A failure loses the records; the panel shows nothing, the journal says it once.
            const bool written = appendShutdowns(store, batch);
            reportStoreWrite("the shutdown history " + hostPath(kHistoryDatabasePath), written,
                             written ? ""
                             : store ? historyErrorText(historyStoreError(store))
                                     : "it cannot be opened");
        }
        lock.lock();
        inFlight = 0;
        queueChanged.notify_all();
    }
}

}  // namespace

void openShutdownHistory() {
    std::lock_guard<std::mutex> lock(queueLock);
    if (writerRunning) return;
    stopWriter = false;
    writerRunning = true;
    opening = true;
    writer = std::thread(writerLoop);
}

void closeShutdownHistory() {
    {
        std::lock_guard<std::mutex> lock(queueLock);
        stopWriter = true;
        queueChanged.notify_all();
    }
    if (writer.joinable()) writer.join();
    {
        std::lock_guard<std::mutex> lock(queueLock);
        writerRunning = false;
        queue.clear();  // only records handed in without a history ever opened
    }
    std::lock_guard<std::mutex> history(historyLock);
    closeHistoryStore(store);
    store = nullptr;
}

void recordShutdownWarning(uint8_t warningNode, uint8_t warningId) {
    StoredShutdown record = shutdownRecord(warningNode, warningId, localTime());
    std::lock_guard<std::mutex> lock(queueLock);
    if (queue.size() >= kQueueLimit) return;
    queue.push_back(std::move(record));
    queueChanged.notify_all();
}

void flushShutdownHistory() {
    std::unique_lock<std::mutex> lock(queueLock);
    queueChanged.wait(
        lock, [] { return !writerRunning || (!opening && queue.empty() && inFlight == 0); });
}

bool listShutdownHistory(HistoryOrder order, std::vector<StoredShutdown>& records) {
    std::lock_guard<std::mutex> history(historyLock);
    ensureOpenLocked();
    return listShutdowns(store, order, records);
}

bool clearShutdownHistory() {
    std::lock_guard<std::mutex> history(historyLock);
    ensureOpenLocked();
    return clearShutdowns(store);
}

ExportResult exportShutdownHistory() {
    ExportResult result;
    std::vector<StoredShutdown> records;
    {
        std::lock_guard<std::mutex> history(historyLock);
        ensureOpenLocked();
        if (!store) {
            result.outcome = ExportOutcome::historyUnavailable;
            result.errorCode = openError;
            return result;
        }
        if (!listShutdowns(store, HistoryOrder::dateTime, records)) {
            result.outcome = ExportOutcome::readFailed;
            result.errorCode = historyStoreError(store);
            return result;
        }
    }
    std::string text;
    text.reserve(records.size() * 80);
    for (const StoredShutdown& r : records)
        text += exportLine(historyRow(r));
    if (!writeFile(kHistoryExportPath, text.data(), text.size())) {
        result.outcome = ExportOutcome::writeFailed;
        return result;
    }
    result.outcome = ExportOutcome::written;
    result.lines = records.size();
    return result;
}
