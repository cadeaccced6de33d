#pragma once
// The temperature editor without its dialog: the parameter block its openers fill, the
// digit entry of its keypad, CLEAR, DEFAULT, and ACCEPT with the conversion back from
// Celsius. Setpoints are kept in whole degrees F; the editor shows and takes Celsius when
// the dryer's unit is Celsius.

#include <array>
#include <string>

#include "link/dryer_state.h"
#include "setup/keypad_key.h"

// Limits and default of a temperature setpoint, whole degrees F.
struct TempLimits {
    uint16_t lower = 0;
    uint16_t upper = 0;
    uint16_t defaultValue = 0;
};

// Filled completely by the opener before the editor opens; each editor takes its own copy
// when it opens and works only on that copy.
struct EditorParams {
    uint8_t entryState = 0;  // 0-2
    uint16_t value = 0;      // being edited, in the display unit
    uint16_t openedF = 0;    // the setpoint the editor opened on, whole degrees F
    TempLimits limits;
    // The request written on ACCEPT: its two request bytes (low byte first) and its flag.
    RequestKind target = RequestKind::count;
    bool firstKeyDone = false;
    // Set by any key, CLEAR or DEFAULT: until then ACCEPT sends nothing (editor_follow.h).
    bool touched = false;
    // DEFAULT pressed and no key since: ACCEPT stores the default itself, not the value
    // converted back from Celsius.
    bool showsDefault = false;
};

// Degrees F for display in Celsius: (F - 32) x 5 / 9 truncated toward zero, 0 below 0
// (the editor's value is unsigned).
uint16_t editorCelsius(uint16_t fahrenheit);
// Degrees F of an entered Celsius value before the additions: the value the range is
// checked on.
int celsiusCheckedAsF(uint16_t celsius);
// Degrees F stored for an entered Celsius value: C x 9 / 5 truncated, plus 32, plus 2 when
// C mod 5 is 1 to 3 and 1 when it is 4, so that the display shows the entered value again.
uint16_t celsiusStoredAsF(uint16_t celsius);

// Copies the setpoint's two status bytes into its request bytes and returns the parameters
// that edit them, the value in the display unit.
EditorParams openTempEditor(DryerState& s, RequestKind target, const TempLimits& limits,
                            bool celsius);

// A digit 0-9 or kDeleteKey. Typed values stay below 1000.
void tempKey(EditorParams& p, int key);
void tempClear(EditorParams& p);
void tempDefault(EditorParams& p, bool celsius);

// The degrees F that ACCEPT stores, or -1 when the entry is out of range. A typed Celsius
// value is checked in F before the additions; when the additions carry it past the upper
// limit (121 C is 251 F) the limit itself is stored, which shows the same Celsius value.
int tempToStore(const EditorParams& p, bool celsius);

// ACCEPT: nothing when the operator has not touched the value; else when the value is in
// range writes tempToStore into the target's request bytes and raises the target. Returns
// false (nothing written) when out of range.
bool acceptTemp(DryerState& s, const EditorParams& p, bool celsius);

// " %03d °F " or " %03d °C ".
std::string tempValueText(const EditorParams& p, bool celsius);

// The keypad of the editor's dialog template.
inline constexpr std::array<KeypadButton, 11> kTempKeys{{{1002, 0},
                                                         {1003, 1},
                                                         {1007, 2},
                                                         {1008, 3},
                                                         {1004, 4},
                                                         {1009, 5},
                                                         {1011, 6},
                                                         {1005, 7},
                                                         {1010, 8},
                                                         {1012, 9},
                                                         {1006, kDeleteKey}}};
constexpr int kTempClearId = 1015;
constexpr int kTempDefaultId = 1014;
constexpr int kTempAcceptId = 1013;
constexpr int kTempCancelId = 1001;
