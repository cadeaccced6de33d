// The real display against the request model: seeded random runs of operator and dryer
// steps, every answer frame compared item by item. A divergence outside the known list fails
// with its seed, its steps and both frames.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "tests/request_driver/known_divergences.h"
#include "tests/request_driver/run_player.h"

namespace request_driver {
namespace {

using namespace request_model;

std::filesystem::path scratch() {
    return std::filesystem::temp_directory_path() / ("request-driver-" + std::to_string(getpid()));
}

bool carries(const Answer& a, RequestKind k) {
    return std::any_of(a.items.begin(), a.items.end(), [k](const Item& i) { return i.kind == k; });
}

// The driver's own plumbing: a value typed on the real timer editor reaches the command
// frame, and an echo ends it. Random runs that never reached the real controls would agree
// with the model only by accident.
TEST(RequestDriver, ATypedTimerReachesTheFrameThroughTheRealControls) {
    RealDisplay display(scratch());
    display.start({});
    Bytes board{};
    board[171] = 0xA0;
    for (int i = 0; i < 12; ++i)
        display.cycle(board.data());
    ASSERT_TRUE(display.play({Op::openLoadDelay}));
    ASSERT_TRUE(display.play({Op::timerMinutesKey, 4}));
    ASSERT_TRUE(display.play({Op::timerAccept}));
    const Answer sent = display.cycle(board.data());
    ASSERT_TRUE(carries(sent, RequestKind::loadDelay)) << describe(sent);
    const int at = requestInfo(RequestKind::loadDelay).offset;
    board[at] = 4;
    board[at + 1] = 0;
    display.cycle(board.data());
    EXPECT_FALSE(carries(display.cycle(board.data()), RequestKind::loadDelay));
    EXPECT_FALSE(display.play({Op::tempAccept})) << "no temperature editor is open";
}

// Short runs from fixed seeds, in shards that ctest runs side by side; each divergence class
// is reported once, with its first seed.
class RandomRuns : public testing::TestWithParam<int> {};

TEST_P(RandomRuns, SendWhatTheModelSends) {
    // About 90 s a shard under the sanitizers on a loaded two-core machine.
    constexpr uint64_t kRunsPerShard = 500;
    constexpr int kSteps = 40;
    RealDisplay display(scratch());
    std::map<std::string, std::string> unknown;
    std::map<std::string, int> tolerated;
    const uint64_t first = static_cast<uint64_t>(GetParam()) * kRunsPerShard + 1;
    for (uint64_t seed = first; seed < first + kRunsPerShard; ++seed) {
        const request_model::Run run = generateRun(seed, kSteps);
        const auto d = playAgainstModel(display, run, passOverKnown);
        if (!d) continue;
        if (const char* known = knownDivergence(run, *d)) {
            ++tolerated[known];
            continue;
        }
        const std::string cls = divergenceClass(run, *d);
        if (!unknown.count(cls)) unknown[cls] = report(seed, run, *d);
    }
    for (const auto& [cls, text] : unknown)
        ADD_FAILURE() << cls << "\n" << text;
    for (const auto& [name, count] : tolerated)
        std::printf("known divergence, %d runs: %s\n", count, name.c_str());
}

// 3,000 runs: seeds 1 to 3000.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomRuns, testing::Range(0, 6));

}  // namespace
}  // namespace request_driver
