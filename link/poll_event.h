#pragma once
// Auto-reset event that releases one link cycle per signal. It holds at most one signal:
// signals that arrive while a cycle runs merge into one.

#include <condition_variable>
#include <mutex>

class PollEvent {
public:
    void signal();
    // Waits for a signal and consumes it. Returns false once stop() was called.
    bool wait();
    // Ends every wait, now and later.
    void stop();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
    bool stopped_ = false;
};
