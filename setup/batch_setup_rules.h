#pragma once
// The staged batch setup without its window: the working copies it edits, what each of its
// buttons does to them and which requests go out at once, what its controls show, and
// ACCEPT.
//
// The working copies are the request bytes of `dryingControl` (criteria and plenum option),
// `controlOptions` (heat option), `displayOptions` (safety switches), `maxTime`,
// `maxGrainTemp`, and `mcControl` and `dryingMode`, which the criteria read and change.

#include <cstdint>
#include <string>

#include "link/dryer_state.h"

// Bits of `dryingControl`.
constexpr uint8_t kDualPlenumBit = 0x02;
constexpr uint8_t kNoDualPlenumBit = 0x08;  // in staged batch: the dual plenum option is off
constexpr uint8_t kCriterionTime = 0x10;
constexpr uint8_t kCriterionTemperature = 0x20;
constexpr uint8_t kCriterionMoisture = 0x40;
constexpr uint8_t kCriteriaMask = kCriterionTime | kCriterionTemperature | kCriterionMoisture;

// Heat options, bits 4 to 6 of `controlOptions`: exactly one is set by the buttons.
enum class HeatOption : uint8_t { full, twoThirds, half };
constexpr uint8_t heatBit(HeatOption h) {
    return static_cast<uint8_t>(0x10 << static_cast<int>(h));
}
constexpr uint8_t kHeatMask = 0x70;

// Bits of `displayOptions`.
constexpr uint8_t kSafetyEnabledBit = 0x20;
constexpr uint8_t kMaxGrainTempCheckBit = 0x10;
constexpr uint8_t kMaxTimeCheckBit = 0x08;

// Bits of `mcControl` the criteria set: the moisture-control type (bits 0 to 2; TIME and
// TEMPERATURE clear bits 1 and 2 of it, MOISTURE makes it batch moisture control) and the
// bit that the temperature and moisture criteria set.
constexpr uint8_t kBatchMoistureType = 6;
constexpr uint8_t kMcTypeBits12 = 0x06;
constexpr uint8_t kMcCriterionBit = 0x80;

// Opening: the working copies start as the dryer reports them, except those with a change
// still on its way (made by the drying mode selection just before, for example).
void openBatchSetup(DryerState& s);

// The criterion buttons; each sends the new moisture-control byte at once.
void batchTimeButton(DryerState& s);
void batchTemperatureButton(DryerState& s);
// Also sets FULL HEAT and sends the heat option at once.
void batchMoistureButton(DryerState& s);

// SINGLE and DUAL. DUAL returns false (and leaves single plenum) on a dryer with more than
// one fan/heater, where dual plenum is not available.
void batchSingleButton(DryerState& s);
bool batchDualButton(DryerState& s);

// FULL, 1/3 - 2/3 and 1/2 - 1/2: sent at once.
void batchHeatButton(DryerState& s, HeatOption h);

// DISABLE / ENABLE of the safety parameters: enabling turns on the checks that belong to the
// chosen criteria.
void batchSafetyButton(DryerState& s);

// What the controls show, from the working copies. Working out the view also drops the dual
// plenum option where it cannot hold (more than one fan/heater, or switched off in batch).
struct BatchSetupView {
    bool timeChecked = false;
    bool temperatureChecked = false;
    bool moistureChecked = false;
    bool temperatureOptions = true;  // the plenum group enabled
    bool moistureOptions = false;    // the heat group enabled
    bool dualChecked = false;        // Single Plenum shows the opposite
    int heatChecked = -1;            // HeatOption, or -1 when none is set
    bool safetyEnabled = false;
    bool maxTimeEnabled = false;
    bool maxGrainTempEnabled = false;
    const char* description = "";
    std::string maxTimeText;
    std::string maxGrainTempText;
};
BatchSetupView batchSetupView(DryerState& s);

// ACCEPT: refused (false, nothing sent) while no criterion is chosen; otherwise the changed
// working copies are sent.
bool acceptBatchSetup(DryerState& s);
