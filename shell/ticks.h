#pragma once
// The three periodic ticks of the main window: 175 ms (status bar, blink, link pacing),
// 100 ms (warning window, animation frames, dryer picture, auto-repeat) and 1 s (clock to
// the dryer, countdowns, sampling, long-press prompts). The blink and animation phases the
// ticks advance live in animation/phases.h.

#include <array>
#include <cstdint>

#include "animation/phases.h"
#include "shell/freshness_ticks.h"

struct TickState {
    int tickParity = 0;
    uint8_t delayedPanelRepaint = 0;
    int delayedRepaintCountdown = 25;
    std::array<int, 3> repeatCountdown{};
    std::array<int, 4> reloadHoldCountdown{1, 1, 1, 1};  // DRY/HI HEAT, LO HEAT, COOL, UNLOAD
    uint8_t dryerRunning = 0;
    // The logs: the long-term log runs on the first tick and every twelfth; the first graph
    // sample follows 10 unloading seconds; the near-full question is asked once per run.
    int longLogDivider = 12;
    int graphLogDelay = 10;
    uint8_t sizeWarningArmed = 1;
    // The long-term log's running flag: `dryerRunning` as the previous tick left it.
    uint8_t longLogUnloading = 0;
    // The grain temperature of each log's previous record, repeated while the selector
    // names no sensor.
    uint16_t longTermGrainTemp = 0;
    uint16_t graphGrainTemp = 0;
    FreshnessState freshness;
};

extern TickState ticks;

// Releases one link cycle (set by the start-up once the link exists).
extern void (*signalLinkPoll)();

void tick175ms();
void tick100ms();
void tick1s();
// Dispatches a main-window timer id to its tick.
void runTick(int timerId);
