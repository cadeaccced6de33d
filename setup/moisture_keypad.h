#pragma once
// The moisture setpoint keypad without its dialog: the typed value in tenths of a percent,
// its first-key rule, the shown text and ACCEPT.

#include <array>
#include <string>

#include "link/dryer_state.h"
#include "setup/keypad_key.h"

// Typed values stop at three digits (99.9 %): a digit that would make a fourth is ignored,
// so the value always fits the setpoint's 16 bits unchanged.
constexpr uint16_t kMoistureEntryMax = 999;

struct MoistureKeypad {
    uint16_t value = 0;         // tenths of a percent
    bool firstKeyDone = false;  // any key: the operator's value (editor_follow.h)
};

// The keypad at opening: the current status setpoint, no key pressed yet.
MoistureKeypad openMoistureKeypad(const DryerState& s);

// A digit 0-9 or kDeleteKey. The first key starts a new value (DELETE first gives 0).
void moistureKey(MoistureKeypad& k, int key);

// "%02d.%01d %" of the typed value, shown after every key.
std::string moistureEntryText(const MoistureKeypad& k);

// Setpoints outside 10.0-30.0 % are rarely meant (a slipped digit: 1.5 or 155.0): ACCEPT asks
// before sending one.
constexpr uint16_t kMoistureUsualMin = 100, kMoistureUsualMax = 300;

// Whether ACCEPT asks first: a typed value outside the usual range.
bool moistureNeedsConfirmation(const MoistureKeypad& k);
// The question ACCEPT asks then, naming the value and the usual range.
std::string moistureConfirmationText(const MoistureKeypad& k);

// ACCEPT: writes the value into the setpoint's request bytes (high byte first) and raises
// it; nothing before the first key, as the operator has chosen no value yet.
void acceptMoistureKeypad(DryerState& s, const MoistureKeypad& k);

// The keypad of the dialog template; its ACCEPT key.
inline constexpr std::array<KeypadButton, 11> kMoistureKeys{{{1166, 0},
                                                             {1163, 1},
                                                             {1164, 2},
                                                             {1165, 3},
                                                             {1160, 4},
                                                             {1161, 5},
                                                             {1162, 6},
                                                             {1157, 7},
                                                             {1158, 8},
                                                             {1159, 9},
                                                             {1167, kDeleteKey}}};
constexpr int kMoistureAcceptId = 1168;
