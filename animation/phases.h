#pragma once
// The display-wide blink bit and the animation frames of the live windows: fan/heaters,
// augers, meter rolls and the warning window's reconnect dash. The shell's ticks advance
// them; the windows only read them.

#include <array>
#include <cstdint>

#include "link/dryer_state.h"

struct AnimationPhases {
    int blinkPhase = 0;             // 0..7, one step per 175 ms
    uint32_t blinkWord = 0;         // kBlinkOn, kReconnectDashDue
    std::array<int, 7> fanFrame{};  // index 1..6 = plenum 1..6
    int loadAugerFrame = 0;
    int unloadAugerFrame = 0;
    int unloadSlowFrame = 0;
    int unloadSlowDivider = 0;
    std::array<int, 2> meterRollFrame{};  // left, right
    int meterRollDivider = 0;
    int warningMarqueeDivider = 0;
};

extern AnimationPhases phases;

constexpr uint32_t kBlinkOn = 1u << 0;
constexpr uint32_t kReconnectDashDue = 1u << 1;

// On for 875 ms of every 1.4 s.
inline bool blinkOn() {
    return (phases.blinkWord & kBlinkOn) != 0;
}

// True when the reconnect dash is due for a step; taking the step clears the mark.
bool takeReconnectDashStep();

// The unload augers turn: operationFlags2 bit 0 or operationFlags bit 6.
bool unloadRunning(const DryerState& s);

// One 175 ms step of the blink phase. True on the steps where blinkOn turns off (phase 0)
// or on (phase 3).
bool stepBlink();

// One 100 ms step of the frames of what the dryer reports running. True on every third
// call, when the reconnect dash is made due for its next step.
bool stepAnimation(const DryerState& s);
