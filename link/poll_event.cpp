/*
 * Auto-reset event: signal sets one flag and wakes one waiter; stop wins over a pending signal, so
 * wait returns false even then.
 */
#include "link/poll_event.h"

void PollEvent::signal() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        signalled_ = true;
    }
    cv_.notify_one();
}

bool PollEvent::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [this] { return signalled_ || stopped_; });
    if (stopped_) return false;
    signalled_ = false;
    return true;
}

void PollEvent::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    cv_.notify_all();
}
