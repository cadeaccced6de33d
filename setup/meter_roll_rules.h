#pragma once
// The meter-roll speed dialog without its window: which speed bars it shows for the
// moisture-control type, the SELECT rule, INCREASE and DECREASE, the 15 % tracking of the
// 3-speed control, and the requests of opening, ACCEPT, CANCEL and the mode button.
//
// The dialog edits the knob bytes of the request copy: `knobState` selects the speed that
// INCREASE, DECREASE and the knob act on (2 HIGH, 1 MED, 0 LOW), `knobSpeed` holds the knob
// speeds HIGH, MED, LOW.

#include <cstdint>

#include "link/dryer_state.h"

constexpr int kKnobSelectByte = field::knobState.offset;
constexpr uint8_t kSpeedHigh = 2, kSpeedMed = 1, kSpeedLow = 0;

// Bits of `mcControl`.
constexpr uint8_t kMcTypeMask = 0x07;
constexpr uint8_t kMcTracking = 0x20;
constexpr uint8_t kMcOnOff = 0x40;
constexpr uint8_t kMcAuto = 0x80;

inline uint8_t mcType(const DryerState& s) {
    return fieldByte(s.status, field::mcControl) & kMcTypeMask;
}
// The request byte of a knob speed (2 HIGH, 1 MED, 0 LOW); the speeds are stored HIGH first,
// so speed i is the i-th from last.
constexpr int knobSpeedByte(int speed) {
    return field::knobSpeed.fromLast(speed).offset;
}

// What one open dialog keeps: the ONE SPEED / TWO SPEED indicators, whether the mode
// button's paint must refresh the selection, and the speeds it opened with.
struct MeterRollDialog {
    bool oneSpeedChecked = false;  // 1221
    bool twoSpeedChecked = false;  // 1222
    bool knobSelectRefresh = false;
    bool byTouch = false;  // opened with the speeds set on the screen
    // The knob speeds HIGH, MED, LOW after opening: ACCEPT stores only a speed that moved
    // away from these.
    uint8_t openedSpeeds[3] = {};
};

// Opening: the knob copy from the stored speeds (MED from the 5-speed centre for mcType 4
// and 5), knobLiveValue cleared, for the 5-speed controls the centre handed to the knob,
// and in touch mode the SELECT rule applied once.
void openMeterRollDialog(DryerState& s, MeterRollDialog& d);

// Temperature control with tracking off only: the dryer's MED while its control flag asks
// for it, HIGH in on/off operation, otherwise HIGH and LOW in turn.
void applySelectRule(DryerState& s);

// INCREASE (+1) or DECREASE (-1) of the selected knob speed within 0-100, only while a bar
// shows it. Returns the speed changed (2 HIGH, 1 MED, 0 LOW) or -1 when none is stepped.
int stepKnobSpeed(DryerState& s, int delta);

// 3-speed control with tracking: HIGH 15 % above MED (at most 100) and LOW 15 % below.
void applyTracking(DryerState& s);

enum class BarColour : uint8_t { normal, selected, follower };

struct SpeedBar {
    int centreX;
    int titleX;
    const char* title;
    int value;
    BarColour colour;
    int knobSpeed;  // the knob speed shown (2 HIGH, 1 MED, 0 LOW); -1: the stored setting
};

enum class ModeControls : uint8_t { unchanged, shown, hidden };

// What one paint of the dialog draws and sets, by moisture-control type.
struct MeterRollView {
    int barCount = 0;
    SpeedBar bars[3] = {};
    bool autoNote = false;  // the automatic-mode note beside the bar
    ModeControls modeControls = ModeControls::unchanged;
    const char* modeButtonText = nullptr;  // 1049; null leaves it as it is
    int oneSpeedChecked = -1;              // 1221 and 1222: 1 checked, 0 clear, -1 as is
    int twoSpeedChecked = -1;
    // The speed INCREASE and DECREASE step: the selected one when a bar shows it, else -1
    // (the buttons are then disabled).
    int stepSpeed = -1;
};

// The bars and controls for the dryer's state as it is, changing nothing.
MeterRollView meterRollView(const DryerState& s);
// The rules the dialog applies at every paint, drawing nothing itself: consumes
// knobSelectRefresh (the SELECT rule), writes the tracked HIGH and LOW knob speeds into the
// request bytes, and lays out the bars.
MeterRollView applyMeterRollRules(DryerState& s, MeterRollDialog& d);

// The texts and visibility the mode controls get at opening, by mcType.
struct MeterRollInitControls {
    bool hideModeControls = false;
    const char* modeButtonText = nullptr;  // null: as in the template
    const char* oneSpeedText = nullptr;
    const char* twoSpeedText = nullptr;
};
MeterRollInitControls meterRollInitControls(const DryerState& s);

// ACCEPT / EXIT: the knob speeds moved since opening and different from the stored ones
// become stored speed requests; the 3-speed control gets its option bit; in touch mode the
// speeds are handed to the knob.
void acceptMeterRoll(DryerState& s, const MeterRollDialog& d);
// CANCEL / EXIT: the dryer's knob speeds go back to the stored settings.
void cancelMeterRoll(DryerState& s);

// Whether the mode button asks before it switches 15 % tracking on.
bool modeButtonAsks(DryerState& s);
// The mode button, with the answer to its question when it asked.
void pressModeButton(DryerState& s, MeterRollDialog& d, bool answeredYes);
