/*
 * Applies the staged batch rules to the dryer's request bytes, which serve as working copies
 * between openBatchSetup and acceptBatchSetup. The button functions mainly edit the dryingControl
 * and displayOptions copies. The criteria and heat buttons also send the moisture-control byte or
 * controlOptions immediately. batchSetupView derives everything the window shows from the copies.
 * acceptBatchSetup sends whichever of the remaining copies changed. openBatchSetup comes first,
 * because the other functions read and write the copies it starts.
 */
#include "setup/batch_setup_rules.h"

#include "setup/mc_scheme.h"
#include "setup/meter_roll_rules.h"
#include "setup/setup_text.h"

namespace {

// mcControl and dryingMode are started as copies so they can be read here, but they are absent
// from kSentAtAccept.
constexpr RequestKind kWorkingCopies[] = {
    RequestKind::dryingControl, RequestKind::controlOptions, RequestKind::displayOptions,
    RequestKind::maxTime,       RequestKind::maxGrainTemp,   RequestKind::mcControl,
    RequestKind::dryingMode,
};
// Sent at ACCEPT when changed; the moisture-control byte has gone out at once already.
constexpr RequestKind kSentAtAccept[] = {
    RequestKind::dryingControl, RequestKind::controlOptions, RequestKind::displayOptions,
    RequestKind::maxTime,       RequestKind::maxGrainTemp,
};

SharedByte& working(DryerState& s, StatusField f) {
    return s.request[f.offset];
}

void setBits(SharedByte& b, uint8_t bits, bool on) {
    // Changes only the given bits of the whole byte. For example, b = 0x0F with bits 0x03 and on =
    // false gives 0x0C.
    b = static_cast<uint8_t>(on ? b | bits : b & ~bits);
}

uint8_t criteria(DryerState& s) {
    return working(s, field::dryingControl) & kCriteriaMask;
}

bool safetyEnabled(DryerState& s) {
    return (working(s, field::displayOptions) & kSafetyEnabledBit) != 0;
}

// The dual plenum option holds only on a one fan/heater dryer, and not in staged batch
// drying while the dryer has it switched off.
void dropImpossibleDualPlenum(DryerState& s) {
    SharedByte& control = working(s, field::dryingControl);
    const bool batch = working(s, field::dryingMode) == 1;
    // A nonzero fan/heater count code clears the dual bit in any mode. The no-dual bit clears it
    // only when dryingMode reads 1.
    if ((batch && (control & kNoDualPlenumBit)) ||
        readField(s.status, field::fanHeaterCountCode) != 0)
        setBits(control, kDualPlenumBit, false);
}

}  // namespace

void openBatchSetup(DryerState& s) {
    for (RequestKind k : kWorkingCopies)
        startWorkingCopy(s, k);
}

// The criteria buttons send the moisture-control byte at once, from the dryer's current byte
// (unless a change of it is on its way), so that bits the dryer changed since the dialog
// opened are not written back.
void batchTimeButton(DryerState& s) {
    SharedByte& control = working(s, field::dryingControl);
    SharedByte& options = working(s, field::displayOptions);
    // A toggle: on is true when the time bit was clear before the press.
    const bool on = (control & kCriterionTime) == 0;
    setBits(control, kCriterionTime, on);
    // Turning time off clears the grain-temp check. Turning it on sets the check only while safety
    // is enabled, and otherwise leaves it unchanged.
    if (!on)
        setBits(options, kMaxGrainTempCheckBit, false);
    else if (safetyEnabled(s))
        setBits(options, kMaxGrainTempCheckBit, true);
    // Any time or temperature press drops moisture, because moisture excludes the other two
    // criteria.
    setBits(control, kCriterionMoisture, false);
    sendMcControl(s, static_cast<uint8_t>(workingByte(s, RequestKind::mcControl) &
                                          ~(kMcCriterionBit | kMcTypeBits12)));
}

void batchTemperatureButton(DryerState& s) {
    SharedByte& control = working(s, field::dryingControl);
    SharedByte& options = working(s, field::displayOptions);
    // Runs before the toggle. Leaving moisture mode clears the grain-temp check that the moisture
    // button had set from safety.
    if (control & kCriterionMoisture) setBits(options, kMaxGrainTempCheckBit, false);
    const bool on = (control & kCriterionTemperature) == 0;
    setBits(control, kCriterionTemperature, on);
    if (!on)
        setBits(options, kMaxTimeCheckBit, false);
    else if (safetyEnabled(s))
        setBits(options, kMaxTimeCheckBit, true);
    setBits(control, kCriterionMoisture, false);
    // Temperature sets kMcCriterionBit where time clears it. Both presses clear the kMcTypeBits12
    // bits.
    sendMcControl(s,
                  static_cast<uint8_t>((workingByte(s, RequestKind::mcControl) | kMcCriterionBit) &
                                       ~kMcTypeBits12));
}

void batchMoistureButton(DryerState& s) {
    SharedByte& control = working(s, field::dryingControl);
    SharedByte& options = working(s, field::displayOptions);
    // In moisture mode the max-time check is always on, while the grain-temp check follows safety.
    setBits(options, kMaxTimeCheckBit, true);
    setBits(options, kMaxGrainTempCheckBit, safetyEnabled(s));
    setBits(control, kDualPlenumBit | kCriterionTime | kCriterionTemperature, false);
    setBits(control, kCriterionMoisture, true);
    // A choice, not a toggle: it goes out at ACCEPT even when it equals the opening value.
    markChosen(s, RequestKind::dryingControl);
    markChosen(s, RequestKind::displayOptions);
    // The type is batch moisture control whatever type the byte held before.
    sendMcControl(s, static_cast<uint8_t>((workingByte(s, RequestKind::mcControl) & ~kMcTypeMask) |
                                          kMcCriterionBit | kBatchMoistureType));
    // Selecting moisture also resets heat to FULL, which sends controlOptions at once.
    batchHeatButton(s, HeatOption::full);
}

void batchSingleButton(DryerState& s) {
    setBits(working(s, field::dryingControl), kDualPlenumBit, false);
    // Marked as chosen, so it goes out at ACCEPT even when it equals the opening value.
    markChosen(s, RequestKind::dryingControl);
}

bool batchDualButton(DryerState& s) {
    // Dual is available only when fanHeaterCountCode reads 0. Otherwise the bit is cleared, so
    // pressing DUAL on any other model selects single.
    const bool available = readField(s.status, field::fanHeaterCountCode) == 0;
    setBits(working(s, field::dryingControl), kDualPlenumBit, available);
    markChosen(s, RequestKind::dryingControl);
    return available;
}

void batchHeatButton(DryerState& s, HeatOption h) {
    SharedByte& options = working(s, field::controlOptions);
    // Replaces every heat bit with the single bit of the chosen option.
    options = static_cast<uint8_t>((options & ~kHeatMask) | heatBit(h));
    // Sent at once. controlOptions is also in kSentAtAccept, where raiseIfChanged sees it again.
    raiseRequest(s, RequestKind::controlOptions);
}

void batchSafetyButton(DryerState& s) {
    SharedByte& options = working(s, field::displayOptions);
    // Disabling clears only the enable bit and leaves both check bits as they are.
    if (safetyEnabled(s)) {
        setBits(options, kSafetyEnabledBit, false);
        return;
    }
    const uint8_t c = criteria(s);
    setBits(options, kSafetyEnabledBit, true);
    // Enabling sets each check from the current criteria: time or moisture turns on the grain-temp
    // check, and temperature turns on the max-time check.
    setBits(options, kMaxGrainTempCheckBit, (c & (kCriterionTime | kCriterionMoisture)) != 0);
    setBits(options, kMaxTimeCheckBit, (c & kCriterionTemperature) != 0);
}

BatchSetupView batchSetupView(DryerState& s) {
    // Changes the working copy while building the view, so a paint alone can clear the dual bit.
    dropImpossibleDualPlenum(s);
    BatchSetupView v;
    const uint8_t c = criteria(s);
    v.moistureChecked = (c & kCriterionMoisture) != 0;
    // Moisture overrides the other two criteria in the indicators, even if their bits are still
    // set.
    v.timeChecked = (c & kCriterionTime) && !v.moistureChecked;
    v.temperatureChecked = (c & kCriterionTemperature) && !v.moistureChecked;
    v.temperatureOptions = !v.moistureChecked;
    v.moistureOptions = v.moistureChecked;
    v.dualChecked = (working(s, field::dryingControl) & kDualPlenumBit) != 0;

    const uint8_t heat = working(s, field::controlOptions) & kHeatMask;
    // Scans from h = 2 downward, so when several heat bits are set the highest index wins. If no
    // bit matches, heatChecked keeps its initial value.
    for (int h = 2; h >= 0 && v.heatChecked < 0; --h)
        if (heat & heatBit(static_cast<HeatOption>(h))) v.heatChecked = h;

    v.safetyEnabled = safetyEnabled(s);
    v.maxGrainTempEnabled = v.safetyEnabled && (c & (kCriterionTime | kCriterionMoisture));
    v.maxTimeEnabled = v.safetyEnabled && (c & kCriterionTemperature);

    if ((c & kCriterionTime) && (c & kCriterionTemperature))
        v.description = "Time and Temp must both be met for drying to be complete";
    else if (c & kCriterionTemperature)
        v.description = "Temperature setpoint must be met for drying to be complete";
    else if (c & kCriterionTime)
        v.description = "Time must be met for drying to be complete";
    else if (c & kCriterionMoisture)
        v.description = "Batch Moisture Control";
    else
        v.description = "Please Select Drying Criteria!";

    // Shows the two maxTime bytes as hours and minutes; for example, 255 and 0 give "255:00".
    v.maxTimeText = textf("%03d:%02d", fieldByte(s.request, field::maxTime, 0),
                          fieldByte(s.request, field::maxTime, 1));
    v.maxGrainTempText = textf("%d F", readField(s.request, field::maxGrainTemp));
    return v;
}

bool acceptBatchSetup(DryerState& s) {
    // Refuses without sending anything when no criterion is selected.
    if (criteria(s) == 0) return false;
    // Checks again before sending, so a dual bit the dryer cannot use does not go out even if no
    // paint has run since it became impossible.
    dropImpossibleDualPlenum(s);
    for (RequestKind k : kSentAtAccept)
        raiseIfChanged(s, k);
    return true;
}
