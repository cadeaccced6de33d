#include "logging/log_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Seconds 1..71 of a run in which the dryer unloads except in seconds 31-40. The graph and
// short-term counters are stepped on unloading seconds only, as the 1 s tick does.
bool unloading(int second) {
    return second < 31 || second > 40;
}

TEST(LogSchedule, CountdownsOverASimulatedUnloadingMinute) {
    int longLogDivider = 12, graphLogDelay = 10, shortLogCountdown = 0;
    std::vector<int> longSteps, graphSamples, shortSamples;
    for (int second = 1; second <= 71; ++second) {
        if (longTermStepDue(longLogDivider)) longSteps.push_back(second);
        if (!unloading(second)) continue;
        if (graphSampleDue(graphLogDelay)) graphSamples.push_back(second);
        if (shortTermSampleDue(shortLogCountdown, 1)) shortSamples.push_back(second);
    }
    EXPECT_EQ(longSteps, (std::vector<int>{1, 13, 25, 37, 49, 61}));
    // After 10 unloading seconds, then every 10th; the pause does not count.
    EXPECT_EQ(graphSamples, (std::vector<int>{11, 21, 41, 51, 61, 71}));
    // At once, then after 60 unloading seconds.
    EXPECT_EQ(shortSamples, (std::vector<int>{1, 71}));
}

TEST(LogSchedule, ShortTermSampleTimeAndRestart) {
    int countdown = 0;
    std::vector<int> samples;
    for (int second = 1; second <= 1300; ++second) {
        if (second == 1000) countdown = 0;  // a new sample time was accepted
        if (shortTermSampleDue(countdown, 10)) samples.push_back(second);
    }
    EXPECT_EQ(samples, (std::vector<int>{1, 601, 1000}));
}

TEST(LogSchedule, SizeWarningOnceAboveSeventyPercent) {
    uint8_t armed = 1;
    std::vector<int> asked;
    for (int percent : {0, 70, 70, 71, 72, 71, 100})
        if (sizeWarningDue(percent, armed)) asked.push_back(percent);
    EXPECT_EQ(asked, std::vector<int>{71});
    EXPECT_EQ(armed, 0);
}

}  // namespace
