// The shutdown history: one database, one lock, one writer thread.
//
// Records come from the link thread's status decoding. Writing one with synchronous=FULL
// waits for the disk, and the export of a large history holds the lock for a while, so the
// link thread only queues the record; the writer thread takes the lock and writes. The writer
// also does the create-or-open: the integrity check of a full history takes seconds, which
// neither the end of start-up nor the history dialog waits for. An orderly exit writes the
// queue before closing.

#include "warnings/shutdown_history.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"
#include "platform/stores/files.h"
#include "platform/stores/write_reports.h"
#include "platform/system/clock.h"
#include "warnings/history_format.h"

namespace {

constexpr size_t kQueueLimit = 4096;  // beyond this, records wait for a disk that is gone

// How long the user-interface thread waits for a write in progress before it shows the
// history as busy; the polls it releases must not stop.
constexpr auto kUiWait = std::chrono::milliseconds(200);

// The history lock and what it guards.
std::timed_mutex historyLock;
HistoryStore* store = nullptr;
int openError = 0;             // why the last create-or-open failed
bool toldUnavailable = false;  // the operator knows that the history cannot be opened

// The file set aside, until the operator has been told (its own lock: the telling runs on
// the user-interface thread, which does not wait for the history lock).
std::mutex asideLock;
std::string setAsideName;

// Posted to the user-interface thread when the writer lets go of the history, for a listing
// that found it busy.
std::atomic<void (*)()> uiWaiting{nullptr};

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
        std::lock_guard<std::mutex> aside(asideLock);
        name.swap(setAsideName);
    }
    if (name.empty()) return;
    messageBox(nullptr,
               "The shutdown history could not be read. The damaged file was kept as \"\\Hard "
               "Disk\\" +
                   name + "\" and a new, empty shutdown history was started.",
               "SHUTDOWN HISTORY", MbButtons::ok, MbIcon::exclamation);
}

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
    store = openHistoryStore(file, setAsideSuffix(), result);
    openError = result.errorCode;
    if (!result.setAsidePath.empty()) {
        std::lock_guard<std::mutex> aside(asideLock);
        setAsideName = result.setAsidePath.substr(result.setAsidePath.find_last_of('/') + 1);
        postToUiThread(tellSetAside);
    }
    if (!store && !toldUnavailable) postToUiThread(tellUnavailable);
    toldUnavailable = !store;
}

// The writer has let go of the history: a listing that found it busy is done again.
void freeForUi() {
    if (void (*fn)() = uiWaiting.exchange(nullptr)) postToUiThread(fn);
}

// The history lock for the user-interface thread: never while the writer's start-up check
// runs, and not longer than kUiWait for a write in progress. When it is not taken,
// `whenFree` (if any) is posted to the user-interface thread once the writer lets go. Only
// the writer opens the history (its check of a large file takes many seconds): a history
// that could not be opened is tried again with the next record.
std::unique_lock<std::timed_mutex> lockForUi(void (*whenFree)()) {
    // Set before looking, so that a writer letting go meanwhile posts it.
    if (whenFree) uiWaiting = whenFree;
    bool checking = false;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        checking = opening;
    }
    std::unique_lock<std::timed_mutex> history(historyLock, std::defer_lock);
    if (!checking) history.try_lock_for(kUiWait);
    return history;
}

void writerLoop() {
    {
        std::lock_guard<std::timed_mutex> history(historyLock);
        ensureOpenLocked();
    }
    std::unique_lock<std::mutex> lock(queueLock);
    opening = false;
    freeForUi();
    queueChanged.notify_all();
    for (;;) {
        queueChanged.wait(lock, [] { return stopWriter || !queue.empty(); });
        if (queue.empty()) break;  // stopping with nothing left
        std::vector<StoredShutdown> batch(queue.begin(), queue.end());
        queue.clear();
        inFlight = batch.size();
        lock.unlock();
        {
            std::lock_guard<std::timed_mutex> history(historyLock);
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
        freeForUi();
        lock.lock();
        inFlight = 0;
        queueChanged.notify_all();
    }
}

}  // namespace

void openShutdownHistory() {
    std::lock_guard<std::mutex> lock(queueLock);
    if (writerRunning) return;
    toldUnavailable = false;  // the writer is not running: nothing else holds the history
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
    std::lock_guard<std::timed_mutex> history(historyLock);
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
    std::lock_guard<std::timed_mutex> history(historyLock);
    ensureOpenLocked();
    return listShutdowns(store, order, records);
}

HistoryListing listNewestShutdowns(HistoryOrder order, size_t limit, HistoryList& list,
                                   void (*whenFree)()) {
    list = HistoryList{};
    const auto history = lockForUi(whenFree);
    if (!history.owns_lock()) return HistoryListing::busy;
    // One more than the limit tells whether any were left out.
    if (!listShutdownsReversed(store, order, limit + 1, list.records))
        return HistoryListing::unavailable;
    list.more = list.records.size() > limit;
    if (list.more) list.records.pop_back();
    return HistoryListing::listed;
}

bool clearShutdownHistory() {
    const auto history = lockForUi(nullptr);
    return history.owns_lock() && clearShutdowns(store);
}

ExportResult exportShutdownHistory() {
    ExportResult result;
    std::vector<StoredShutdown> records;
    {
        const auto history = lockForUi(nullptr);
        if (!history.owns_lock()) {
            result.outcome = ExportOutcome::historyUnavailable;
            result.errorCode = kHistoryBusyCode;
            return result;
        }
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
