/*
 * Advances the shared animation state in `phases`: stepBlink cycles an eight-step blink phase that
 * sets and clears kBlinkOn, and stepAnimation moves each frame counter whose part the dryer status
 * reports running. Frame counters cycle through 0..2, forward or backward. The dash mark that
 * stepAnimation sets every third call stays in blinkWord until takeReconnectDashStep takes it, so
 * the two can be called at different rates.
 */
#include "animation/phases.h"

AnimationPhases phases;

namespace {

int step3(int frame) {
    return (frame + 1) % 3;
}
int back3(int frame) {
    // Adding 2 steps backward without a negative remainder: 0 goes to 2, 2 to 1, 1 to 0.
    return (frame + 2) % 3;
}

// True on every third call, counted in `divider`.
bool everyThird(int& divider) {
    if (++divider < 3) return false;
    divider = 0;
    return true;
}

}  // namespace

bool takeReconnectDashStep() {
    if (!(phases.blinkWord & kReconnectDashDue)) return false;
    // Clearing on read gives one dash step per mark; a mark set twice before it is taken counts
    // once.
    phases.blinkWord &= ~kReconnectDashDue;
    return true;
}

bool unloadRunning(const DryerState& s) {
    return fieldBit(s.status, field::operationFlags2, 0) ||
           fieldBit(s.status, field::operationFlags, 6);
}

bool stepBlink() {
    phases.blinkPhase = (phases.blinkPhase + 1) % 8;
    // Off at phase 0 and on at phase 3, so the bit is on for phases 3..7, five of every eight
    // steps.
    if (phases.blinkPhase == 0) {
        phases.blinkWord &= ~kBlinkOn;
        return true;
    }
    if (phases.blinkPhase == 3) {
        phases.blinkWord |= kBlinkOn;
        return true;
    }
    return false;
}

bool stepAnimation(const DryerState& s) {
    const bool dashDue = everyThird(phases.warningMarqueeDivider);
    if (dashDue) phases.blinkWord |= kReconnectDashDue;

    for (int plenum = 1; plenum <= 6; ++plenum)
        if (fieldBit(s.status, field::burnerState.plenum(plenum), 0))
            phases.fanFrame[plenum] = step3(phases.fanFrame[plenum]);

    if (!fieldBit(s.status, field::operationFlags, 7))
        phases.loadAugerFrame = back3(phases.loadAugerFrame);

    if (unloadRunning(s)) {
        phases.unloadAugerFrame = step3(phases.unloadAugerFrame);
        if (++phases.unloadSlowDivider >= 5) {
            phases.unloadSlowDivider = 0;
            phases.unloadSlowFrame = step3(phases.unloadSlowFrame);
        }
    }

    if (everyThird(phases.meterRollDivider)) {
        const uint8_t load = readField(s.status, field::loadStateFlags);
        if (load & 0x08) {  // meter rolls running; bit 2 gives the direction
            const bool leftForward = (load & 0x04) != 0;
            auto& roll = phases.meterRollFrame;
            roll[0] = leftForward ? step3(roll[0]) : back3(roll[0]);
            roll[1] = leftForward ? back3(roll[1]) : step3(roll[1]);
        }
    }
    return dashDue;
}
