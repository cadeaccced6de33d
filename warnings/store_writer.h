#pragma once
// A database file written from its own thread: callers on the user-interface and link threads
// hand in jobs without waiting for the disk (a bounded queue), the writer thread runs them
// under the store's lock, and the user-interface thread takes that lock only briefly (never
// during the start-up check). An orderly stop runs every queued job first.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class StoreWriter {
public:
    using Job = std::function<void()>;  // runs on the writer thread under the store lock

    // `openLocked` opens the store when it is not open (the create-or-open with its check); the
    // writer runs it under the lock first and again before each batch of the jobs queued
    // meanwhile, and `afterBatchLocked` (if any) after the batch, still under the lock (a store
    // that gathers what the jobs hand it writes it there in one transaction).
    StoreWriter(size_t queueLimit, void (*openLocked)(), void (*afterBatchLocked)() = nullptr);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void start();  // the thread, which first opens the store
    // Runs every queued job, then `lastJob` (under the lock), and ends the thread.
    void stop(const Job& lastJob = {});
    // Queues a job (before start as well: it runs once the store is open); false, the job
    // dropped, when the queue is full.
    bool post(Job job);
    // Waits until the open has finished and every queued job has run.
    void flush();

    // The store lock, waiting as long as the writer holds it: not for the user-interface thread.
    std::unique_lock<std::timed_mutex> lock();
    // The store lock for the user-interface thread: not taken while the start-up check runs nor
    // after a short wait for a batch in progress; then `whenFree` (if any) is posted to the
    // user-interface thread once the writer lets go.
    std::unique_lock<std::timed_mutex> lockForUi(void (*whenFree)());

private:
    void loop();
    void freeForUi();

    const size_t queueLimit;
    void (*const openLocked)();
    void (*const afterBatchLocked)();
    std::timed_mutex storeLock;
    std::atomic<void (*)()> uiWaiting{nullptr};
    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<Job> queue;
    bool running = false;
    bool stopping = false;
    bool opening = false;  // the first open has not finished
    bool busy = false;     // a batch taken from the queue is running
    std::thread thread;
};
