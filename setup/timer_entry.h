#pragma once
// The minutes:seconds timer editor without its dialog: the parameter block its openers fill,
// the digit entry of its two keypads, DEFAULT, and the range check and writing of ACCEPT.

#include <array>
#include <string>

#include "link/dryer_state.h"
#include "setup/keypad_key.h"

struct MinSec {
    uint8_t minutes = 0;
    uint8_t seconds = 0;
};
constexpr int totalSeconds(MinSec t) {
    return t.minutes * 60 + t.seconds;
}

struct TimerLimits {
    MinSec lower;
    MinSec upper;
    MinSec defaultValue;
};

// Filled completely by the opener before the editor opens; an editor works on its own copy.
struct TimerEditorParams {
    uint8_t secondsState = 0;  // 0-2
    uint8_t minutesState = 0;  // 0-3
    MinSec value;              // being edited and shown
    TimerLimits limits;
    // The request written on ACCEPT: its two request bytes (minutes, then seconds, at the
    // kind's offset) and its pending flag.
    RequestKind target = RequestKind::count;
    bool firstKeyDone = false;
    // Set by any key or DEFAULT: until then ACCEPT sends nothing (editor_follow.h).
    bool touched = false;
};

// Copies the timer's two status bytes into its request bytes and returns the parameters
// that edit them, with the entry states at their start.
TimerEditorParams openTimerEditor(DryerState& s, RequestKind target, const TimerLimits& limits);

// A key of the seconds keypad or of the minutes keypad (a digit or kDeleteKey). The first
// key on either keypad clears only its own field; typed minutes stay below 250 and typed
// seconds below 60.
void timerSecondsKey(TimerEditorParams& p, int key);
void timerMinutesKey(TimerEditorParams& p, int key);

// The default value, with entry states that append to it as typing would have.
void timerDefault(TimerEditorParams& p);

bool timerInRange(const TimerEditorParams& p);

// ACCEPT: nothing when the operator has not touched the value; else when the value is
// within the limits, writes it into the target's request bytes and raises the target.
// Returns false (nothing written) when it is out of range.
bool acceptTimer(DryerState& s, const TimerEditorParams& p);

// The shown value " %03d : %02d " and the limit lines "  Default = %02d : %02d  " and so on.
std::string timerValueText(const TimerEditorParams& p);
std::string timerLimitText(const char* label, MinSec t);

// The keypads of the editor's dialog template.
inline constexpr std::array<KeypadButton, 11> kTimerMinutesKeys{{{1046, 0},
                                                                 {1068, 1},
                                                                 {1071, 2},
                                                                 {1072, 3},
                                                                 {1069, 4},
                                                                 {1074, 5},
                                                                 {1076, 6},
                                                                 {1070, 7},
                                                                 {1075, 8},
                                                                 {1077, 9},
                                                                 {1073, kDeleteKey}}};
inline constexpr std::array<KeypadButton, 11> kTimerSecondsKeys{{{1078, 0},
                                                                 {1079, 1},
                                                                 {1082, 2},
                                                                 {1083, 3},
                                                                 {1080, 4},
                                                                 {1085, 5},
                                                                 {1087, 6},
                                                                 {1081, 7},
                                                                 {1086, 8},
                                                                 {1088, 9},
                                                                 {1084, kDeleteKey}}};
constexpr int kTimerDefaultId = 1066;
constexpr int kTimerAcceptId = 1090;
constexpr int kTimerCancelId = 1089;
