#pragma once
// When the 1 s tick runs each log. The counters live with the tick; these functions step
// them once per tick and say whether the log's step is due.

#include <cstdint>

// Long-term log: `longLogDivider` starts at 12, so the first tick after start-up runs the
// step, and every twelfth tick after it.
constexpr int kLongLogPeriod = 12;
bool longTermStepDue(int& longLogDivider);

// Graph log, stepped on unloading ticks only: `graphLogDelay` starts at 10, so the first
// sample follows 10 unloading seconds, and then one every kGraphSamplePeriod unloading
// seconds (360 samples to an hour of unloading).
constexpr int kGraphSamplePeriod = 10;
bool graphSampleDue(int& graphLogDelay);

// Short-term log, stepped on unloading ticks only: `shortLogCountdown` starts at 0, so the
// first unloading tick writes a sample, and then one every `sampleMinutes` x 60 unloading
// seconds. Setting the countdown to 0 makes the next tick sample at once.
bool shortTermSampleDue(int& shortLogCountdown, int sampleMinutes);

// The near-full question of the long-term log: due once per run, when the used percentage
// is above 70. Clears `sizeWarningArmed` before the question is asked.
constexpr int kLogNearFullPercent = 70;
bool sizeWarningDue(int usedPercent, uint8_t& sizeWarningArmed);
