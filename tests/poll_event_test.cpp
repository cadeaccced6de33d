/*
 * Checks that two signals given before the worker first waits release a single wait, and that
 * stop() ends a later wait that no signal releases by making wait() return false.
 */
#include "link/poll_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(PollEvent, SignalsThatArriveTogetherReleaseOneCycle) {
    PollEvent event;
    event.signal();
    event.signal();
    std::atomic<int> cycles{0};
    std::thread worker([&] {
        while (event.wait())
            ++cycles;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (cycles == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    event.stop();  // ends the second wait, which no signal releases
    worker.join();
    EXPECT_EQ(cycles.load(), 1);
}

}  // namespace
