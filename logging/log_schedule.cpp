/*
 * Counters the 1 s tick owns are stepped here, one call per qualifying tick, and each call says
 * whether its log's step is due now.
 */
#include "logging/log_schedule.h"

bool longTermStepDue(int& longLogDivider) {
    if (++longLogDivider < kLongLogPeriod) return false;
    longLogDivider = 0;
    return true;
}

bool graphSampleDue(int& graphLogDelay) {
    if (graphLogDelay > 0) {
        --graphLogDelay;
        return false;
    }
    graphLogDelay = kGraphSamplePeriod - 1;
    return true;
}

bool shortTermSampleDue(int& shortLogCountdown, int sampleMinutes) {
    const bool due = shortLogCountdown <= 0;
    // With 5 minutes the countdown is set to 300 and left at 299, so 299 ticks pass before the
    // next sample.
    if (due) shortLogCountdown = sampleMinutes * 60;
    --shortLogCountdown;
    return due;
}

bool sizeWarningDue(int usedPercent, uint8_t& sizeWarningArmed) {
    if (usedPercent <= kLogNearFullPercent || !sizeWarningArmed) return false;
    sizeWarningArmed = 0;
    return true;
}
