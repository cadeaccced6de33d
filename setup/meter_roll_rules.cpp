#include "setup/meter_roll_rules.h"

namespace {

constexpr uint8_t kManualMedFlag = 0x02;     // controlFlags bit 1
constexpr uint8_t kThreeSpeedOption = 0x02;  // controlOptions bit 1
constexpr uint8_t kTempTrackingOff = 1;      // mcControl bits 0-5: TEMP, no tracking
constexpr int kLowX = 60, kMedX = 185, kHighX = 310;

// In the order of `meterRollSpeed`: HIGH, MED, LOW.
constexpr RequestKind kSpeedKinds[3] = {RequestKind::meterRollSpeedHigh,
                                        RequestKind::meterRollSpeedMed,
                                        RequestKind::meterRollSpeedLow};

uint8_t statusByte(const DryerState& s, StatusField f) {
    return fieldByte(s.status, f);
}

bool isFiveSpeed(uint8_t type) {
    return type == 4 || type == 5;
}

SpeedBar knobBar(const DryerState& s, int speed, int x, int titleX, const char* title,
                 bool follower = false) {
    const BarColour colour = follower                              ? BarColour::follower
                             : s.request[kKnobSelectByte] == speed ? BarColour::selected
                                                                   : BarColour::normal;
    return {x, titleX, title, s.request[knobSpeedByte(speed)], colour, speed};
}

// The knob speeds (request bytes) set to the stored speeds as one frame left them, MED to
// the 5-speed centre when `centreOnMed`.
void knobSpeedsFromStored(DryerState& s, bool centreOnMed) {
    const StatusSpan from = through(field::meterRollSpeed, field::speedOffset);
    uint8_t stored[kStatusBytes];
    readStatus(s, from.offset, from.count, stored + from.offset);
    for (int speed = kSpeedLow; speed <= kSpeedHigh; ++speed)
        s.request[knobSpeedByte(speed)] = fieldByte(stored, field::meterRollSpeed.fromLast(speed));
    if (centreOnMed) s.request[knobSpeedByte(kSpeedMed)] = fieldByte(stored, field::speedOffset);
}

}  // namespace

void openMeterRollDialog(DryerState& s, MeterRollDialog& d) {
    copyStatusToRequest(s, field::unloadSpeedSelect);
    // Only the 5-speed controls run the knob's MED on the centre speed; the others keep
    // the knob on the stored speeds. Knob speeds still on their way to the dryer (an
    // ACCEPT, a mode press) are kept: taking the stored speeds over them would send the
    // old speeds back under their request.
    const bool fiveSpeed = isFiveSpeed(mcType(s));
    if (!isPending(s, RequestKind::knobSpeeds)) knobSpeedsFromStored(s, fiveSpeed);
    for (int i = 0; i < field::knobSpeed.count; ++i)
        d.openedSpeeds[i] = fieldByte(s.request, field::knobSpeed[i]);
    clearPendingIf(s, RequestKind::knobLiveValue, pendingToken(s, RequestKind::knobLiveValue));
    if (fiveSpeed) raiseRequest(s, RequestKind::speedOffsetToKnob);
    d.byTouch = s.meterSpeedByTouch != 0;
    if (d.byTouch) applySelectRule(s);
}

void applySelectRule(DryerState& s) {
    const uint8_t control = statusByte(s, field::mcControl);
    if ((control & 0x3F) != kTempTrackingOff) return;
    SharedByte& select = s.request[kKnobSelectByte];
    if (statusByte(s, field::controlFlags) & kManualMedFlag)
        select = kSpeedMed;
    else if ((control & kMcOnOff) || select == kSpeedLow)
        select = kSpeedHigh;
    else if (select == kSpeedHigh)
        select = kSpeedLow;
}

int stepKnobSpeed(DryerState& s, int delta) {
    const int speed = meterRollView(s).stepSpeed;
    if (speed < 0) return -1;
    SharedByte& value = s.request[knobSpeedByte(speed)];
    const int next = value + delta;
    value = static_cast<uint8_t>(next < 0 ? 0 : next > 100 ? 100 : next);
    return speed;
}

void applyTracking(DryerState& s) {
    const int med = s.request[knobSpeedByte(kSpeedMed)];
    const int high = med * 115 / 100;
    s.request[knobSpeedByte(kSpeedHigh)] = static_cast<uint8_t>(high > 100 ? 100 : high);
    s.request[knobSpeedByte(kSpeedLow)] = static_cast<uint8_t>(med * 85 / 100);
}

MeterRollView applyMeterRollRules(DryerState& s, MeterRollDialog& d) {
    if (d.knobSelectRefresh) {
        d.knobSelectRefresh = false;
        applySelectRule(s);
    }
    const uint8_t control = statusByte(s, field::mcControl);
    if ((control & kMcTypeMask) == 2 && (control & kMcTracking)) applyTracking(s);
    return meterRollView(s);
}

MeterRollView meterRollView(const DryerState& s) {
    MeterRollView v;
    const uint8_t control = statusByte(s, field::mcControl);
    const uint8_t type = control & kMcTypeMask;
    const bool automatic = (control & kMcAuto) != 0;

    if (type == 3 && automatic) {
        const bool stepped = statusByte(s, field::mcSpeedStep) == 3;
        const bool notLearning = statusByte(s, field::mcLearningMinutes) == 0;
        SpeedBar bar = knobBar(s, kSpeedMed, kMedX, 115, "AUTOMATIC SPEED", notLearning);
        if (stepped) {
            bar.value = statusByte(s, field::meterRollSpeed.fromLast(kSpeedMed));
            bar.knobSpeed = -1;
        }
        v.bars[v.barCount++] = bar;
        v.autoNote = stepped;
    } else if (type == 1 && automatic) {
        const bool onOff = (control & kMcOnOff) != 0;
        if (onOff) {
            v.bars[v.barCount++] = knobBar(s, kSpeedHigh, kHighX, 285, "HIGH SPEED");
        } else {
            v.bars[v.barCount++] = knobBar(s, kSpeedLow, kLowX, 40, "LOW SP");
            v.bars[v.barCount++] = knobBar(s, kSpeedHigh, kHighX, 285, "HIGH SP");
        }
        v.modeControls = ModeControls::shown;
        v.modeButtonText = onOff ? "SELECT TWO SPEED OPERATION" : "SELECT\nON / OFF\nOPERATION";
        v.oneSpeedChecked = onOff;
        v.twoSpeedChecked = !onOff;
    } else if (type == 2) {
        const bool tracking = (control & kMcTracking) != 0;
        v.bars[v.barCount++] = knobBar(s, kSpeedLow, kLowX, 40, "LOW SP", tracking);
        v.bars[v.barCount++] = knobBar(s, kSpeedMed, kMedX, 165, "MAIN SP");
        v.bars[v.barCount++] = knobBar(s, kSpeedHigh, kHighX, 285, "HIGH SP", tracking);
        v.oneSpeedChecked = tracking;
        v.twoSpeedChecked = !tracking;
    } else if (type == 3 || type == 1 || isFiveSpeed(type) ||
               (statusByte(s, field::dryingMode) & 0x01)) {
        const char* title = "MANUAL SPEED";
        int titleX = 125;
        if (statusByte(s, field::dryingMode) == 1) {
            title = "BATCH";
            titleX = 168;
        } else if (type == 4) {
            title = "5 SPEED MED";
            titleX = 130;
        }
        v.bars[v.barCount++] = knobBar(s, kSpeedMed, kMedX, titleX, title);
        v.modeControls = ModeControls::hidden;
    }
    // A button may step only a speed the operator can see.
    for (int i = 0; i < v.barCount; ++i)
        if (v.bars[i].knobSpeed == s.request[kKnobSelectByte]) v.stepSpeed = v.bars[i].knobSpeed;
    return v;
}

MeterRollInitControls meterRollInitControls(const DryerState& s) {
    switch (mcType(s)) {
        case 1:
            return {false, nullptr, "ON / OFF", "TWO SPEED"};
        case 2:
            return {false, "15% HI/LOW  TRACKING", "ON", "OFF"};
        case 3:
            return {true, nullptr, nullptr, nullptr};
        default:
            return {};
    }
}

void acceptMeterRoll(DryerState& s, const MeterRollDialog& d) {
    if (mcType(s) == 2) {
        // A controlOptions change still pending is kept; otherwise the dryer's other
        // option bits go back as they are.
        const uint8_t base = isPending(s, RequestKind::controlOptions)
                                 ? fieldByte(s.request, field::controlOptions)
                                 : statusByte(s, field::controlOptions);
        writeField(s.request, field::controlOptions, base | kThreeSpeedOption);
        raiseRequest(s, RequestKind::controlOptions);
    }
    for (int i = 0; i < field::meterRollSpeed.count; ++i) {
        // A speed nobody moved is not stored, also where the knob opened on another value
        // than the stored speed (the 5-speed centre).
        const uint8_t knob = fieldByte(s.request, field::knobSpeed[i]);
        if (knob == d.openedSpeeds[i] || knob == statusByte(s, field::meterRollSpeed[i])) continue;
        writeField(s.request, field::meterRollSpeed[i], knob);
        raiseRequest(s, kSpeedKinds[i]);
    }
    if (s.meterSpeedByTouch) raiseRequest(s, RequestKind::touchSpeedsToKnob);
}

void cancelMeterRoll(DryerState& s) {
    // Knob speeds still on their way (from the mode button) would be written after the
    // restore and undo it: they carry the stored speeds now as well.
    if (isPending(s, RequestKind::knobSpeeds)) knobSpeedsFromStored(s, false);
    raiseRequest(s, RequestKind::restoreSpeeds);
}

// The mode button works on the dryer's byte, or on a change of it still on its way: a
// second press before the dryer shows the first undoes it rather than repeating it.
bool modeButtonAsks(DryerState& s) {
    return mcType(s) == 2 && !(workingByte(s, RequestKind::mcControl) & kMcTracking);
}

void pressModeButton(DryerState& s, MeterRollDialog& d, bool answeredYes) {
    SharedByte& control = workingByte(s, RequestKind::mcControl);
    const uint8_t type = mcType(s);
    if (type == 1) {
        control = control ^ kMcOnOff;
    } else if (type == 2) {
        if (!(control & kMcTracking)) {
            if (answeredYes) {
                control = control | kMcTracking;
                d.oneSpeedChecked = true;
                d.twoSpeedChecked = false;
            }
        } else {
            control = control & ~kMcTracking;
            d.oneSpeedChecked = false;
            d.twoSpeedChecked = true;
            raiseRequest(s, RequestKind::knobSpeeds);
        }
    }
    sentAtOnce(s, RequestKind::mcControl);
    d.knobSelectRefresh = true;
}
