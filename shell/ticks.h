#pragma once
// The three periodic ticks of the main window: 175 ms (status bar, blink, link pacing),
// 100 ms (warning window, animation frames, dryer picture, auto-repeat) and 1 s (clock to
// the dryer, countdowns, sampling, long-press prompts).

#include <array>
#include <cstdint>

struct TickState {
    int blinkPhase = 0;
    uint32_t blinkWord = 0;  // bit 0 blinkOn, bit 1 reconnect dash step due
    int tickParity = 0;
    uint8_t delayedPanelRepaint = 0;
    int delayedRepaintCountdown = 25;
    std::array<int, 7> fanFrame{};  // index 1..6 = plenum 1..6
    int loadAugerFrame = 0;
    int unloadAugerFrame = 0;
    int unloadSlowFrame = 0;
    int unloadSlowDivider = 0;
    std::array<int, 2> meterRollFrame{};  // left, right
    int meterRollDivider = 0;
    int warningMarqueeDivider = 0;
    std::array<int, 3> repeatCountdown{};
    std::array<int, 4> reloadHoldCountdown{1, 1, 1, 1};  // DRY/HI HEAT, LO HEAT, COOL, UNLOAD
    uint8_t dryerRunning = 0;
};

extern TickState ticks;

constexpr uint32_t kBlinkOn = 1u << 0;
constexpr uint32_t kReconnectDashDue = 1u << 1;
inline bool blinkOn() {
    return (ticks.blinkWord & kBlinkOn) != 0;
}

// Releases one link cycle (set by the start-up once the link exists).
extern void (*signalLinkPoll)();

void tick175ms();
void tick100ms();
void tick1s();
// Dispatches a main-window timer id to its tick.
void runTick(int timerId);
