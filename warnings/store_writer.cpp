// The writer thread of a database file and the store lock it shares with the listing.

#include "warnings/store_writer.h"

#include <chrono>
#include <utility>
#include <vector>

#include "platform/panel/panel.h"

namespace {

// How long the user-interface thread waits for a batch in progress before it shows the store
// as busy; the polls it releases must not stop.
constexpr auto kUiWait = std::chrono::milliseconds(200);

}  // namespace

StoreWriter::StoreWriter(size_t limit, void (*open)(), void (*afterBatch)())
    : queueLimit(limit), openLocked(open), afterBatchLocked(afterBatch) {}

StoreWriter::~StoreWriter() {
    stop();
}

void StoreWriter::start() {
    std::lock_guard<std::mutex> lock(queueLock);
    if (running) return;
    running = true;
    stopping = false;
    opening = true;
    thread = std::thread([this] { loop(); });
}

void StoreWriter::stop(const Job& lastJob) {
    {
        std::lock_guard<std::mutex> lock(queueLock);
        stopping = true;
        queueChanged.notify_all();
    }
    if (thread.joinable()) thread.join();
    {
        std::lock_guard<std::mutex> lock(queueLock);
        running = false;
        queue.clear();  // only jobs handed in while the writer was not running
    }
    if (lastJob) {
        std::lock_guard<std::timed_mutex> store(storeLock);
        lastJob();
    }
}

bool StoreWriter::post(Job job) {
    std::lock_guard<std::mutex> lock(queueLock);
    if (queue.size() >= queueLimit) return false;
    queue.push_back(std::move(job));
    queueChanged.notify_all();
    return true;
}

void StoreWriter::flush() {
    std::unique_lock<std::mutex> lock(queueLock);
    queueChanged.wait(lock, [this] { return !running || (!opening && queue.empty() && !busy); });
}

std::unique_lock<std::timed_mutex> StoreWriter::lock() {
    return std::unique_lock<std::timed_mutex>(storeLock);
}

std::unique_lock<std::timed_mutex> StoreWriter::lockForUi(void (*whenFree)()) {
    // Set before looking, so that a writer letting go meanwhile posts it.
    if (whenFree) uiWaiting = whenFree;
    bool checking = false;
    {
        std::lock_guard<std::mutex> lock(queueLock);
        checking = opening;
    }
    std::unique_lock<std::timed_mutex> store(storeLock, std::defer_lock);
    if (!checking) store.try_lock_for(kUiWait);
    return store;
}

void StoreWriter::freeForUi() {
    if (void (*fn)() = uiWaiting.exchange(nullptr)) postToUiThread(fn);
}

void StoreWriter::loop() {
    {
        std::lock_guard<std::timed_mutex> store(storeLock);
        openLocked();
    }
    std::unique_lock<std::mutex> lock(queueLock);
    opening = false;
    freeForUi();
    queueChanged.notify_all();
    for (;;) {
        queueChanged.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) break;  // stopping with nothing left
        std::vector<Job> batch(std::make_move_iterator(queue.begin()),
                               std::make_move_iterator(queue.end()));
        queue.clear();
        busy = true;
        lock.unlock();
        {
            std::lock_guard<std::timed_mutex> store(storeLock);
            openLocked();
            for (const Job& job : batch)
                job();
            if (afterBatchLocked) afterBatchLocked();
        }
        freeForUi();
        lock.lock();
        busy = false;
        queueChanged.notify_all();
    }
}
