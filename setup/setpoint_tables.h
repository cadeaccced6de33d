#pragma once
// The timers and temperature setpoints the operator edits every day, with their limits,
// defaults and the request kind that writes each (its offset is the value's status offset).

#include <array>

#include "link/request_kinds.h"
#include "setup/temp_entry.h"
#include "setup/timer_entry.h"

struct TimerSetting {
    const char* name;
    RequestKind kind;  // minutes at the kind's offset, seconds after it
    TimerLimits limits;
};

// The timer selection screen, in the order of its panel buttons.
inline constexpr std::array<TimerSetting, 5> kTimerSettings{{
    {"load startup delay", RequestKind::loadDelay, {{0, 30}, {10, 0}, {2, 0}}},
    {"out-of-grain timer", RequestKind::oogTimer, {{0, 0}, {30, 0}, {8, 0}}},
    {"fan start delay", RequestKind::fanDelay, {{0, 1}, {0, 25}, {0, 3}}},
    {"cool-down time", RequestKind::coolDownTimer, {{0, 0}, {60, 0}, {0, 0}}},
    {"unload cleanout delay", RequestKind::unloadDelay, {{0, 0}, {10, 0}, {1, 0}}},
}};

// The batch drying timers panel: DRY (the HI HEAT timer too), LO-HEAT, COOL, UNLOAD.
inline constexpr std::array<TimerSetting, 4> kBatchTimerSettings{{
    {"DRY", RequestKind::drySet, {{0, 0}, {200, 0}, {60, 0}}},
    {"LO-HEAT", RequestKind::loHeatSet, {{0, 0}, {200, 0}, {60, 0}}},
    {"COOL", RequestKind::coolSet, {{0, 0}, {60, 0}, {20, 0}}},
    {"UNLOAD", RequestKind::unloadSet, {{0, 0}, {60, 0}, {10, 0}}},
}};

struct TempSetting {
    const char* name;
    RequestKind kind;  // two request bytes, low byte first
    TempLimits limits;
};

inline constexpr TempLimits kPlenumLimits{50, 250, 180};

// The rows' names only tell them apart; the editor names its setpoint from the request labels.
inline constexpr std::array<TempSetting, 11> kTempSettings{{
    {"PLENUM 1", RequestKind::plenumSetpoint1, kPlenumLimits},
    {"PLENUM 2", RequestKind::plenumSetpoint2, kPlenumLimits},
    {"PLENUM 3", RequestKind::plenumSetpoint3, kPlenumLimits},
    {"PLENUM 4", RequestKind::plenumSetpoint4, kPlenumLimits},
    {"PLENUM 5", RequestKind::plenumSetpoint5, kPlenumLimits},
    {"PLENUM 6", RequestKind::plenumSetpoint6, kPlenumLimits},
    {"PLENUM 1 LO-TEMP", RequestKind::plenumLoSetpoint1, kPlenumLimits},
    {"PLENUM 2 LO-TEMP", RequestKind::plenumLoSetpoint2, kPlenumLimits},
    {"GRAIN TEMP", RequestKind::grainTempSetpoint, {50, 160, 105}},
    {"GRAIN HI-TEMP", RequestKind::grainHiSetpoint, {50, 180, 120}},
    {"GRAIN LO-TEMP", RequestKind::grainLoSetpoint, {50, 180, 105}},
}};

// The row of a setpoint of the table (the grain setpoints that the M/C button edits), or
// nullptr.
constexpr const TempSetting* tempSetting(RequestKind kind) {
    for (const TempSetting& t : kTempSettings)
        if (t.kind == kind) return &t;
    return nullptr;
}

// The safety limit of the moisture-control setup dialogs.
inline constexpr TempSetting kMaxGrainTempSetting{
    "MAX GRAIN TEMP", RequestKind::maxGrainTemp, {100, 200, 150}};

// Every row names a timer or setpoint of two request bytes.
constexpr bool everySettingHasTwoBytes() {
    for (const TimerSetting& t : kTimerSettings)
        if (requestInfo(t.kind).count != 2) return false;
    for (const TimerSetting& t : kBatchTimerSettings)
        if (requestInfo(t.kind).count != 2) return false;
    for (const TempSetting& t : kTempSettings)
        if (requestInfo(t.kind).count != 2) return false;
    return requestInfo(kMaxGrainTempSetting.kind).count == 2;
}
static_assert(everySettingHasTwoBytes());

// The timer buttons of the batch drying timers panel and the setting each opens.
struct BatchTimerButton {
    uint16_t id;
    const char* text;
    int x, y, width, height;
    bool shownAtCreation;
    uint8_t setting;  // index into kBatchTimerSettings
};
inline constexpr std::array<BatchTimerButton, 5> kBatchTimerButtons{{
    {36959, "HI HEAT", 7, 55, 110, 25, false, 0},
    {36960, "LO HEAT", 7, 140, 110, 25, false, 1},
    {36958, "DRY", 5, 110, 110, 55, false, 0},
    {36961, "COOL", 138, 110, 110, 55, true, 2},
    {36962, "UNLOAD", 273, 110, 110, 55, true, 3},
}};

// Whether the panel's left column shows HI HEAT and LO HEAT (DRY hidden) rather than DRY:
// the batch dries in two heat stages; always so in drying mode 3, never in continuous flow.
constexpr bool batchHeatStagesShown(uint8_t dryingMode, uint8_t dryingControl) {
    if (dryingMode == 0) return false;
    if (dryingMode == 3) return true;
    return (dryingControl & 0x02) != 0;
}
