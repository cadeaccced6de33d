/*
 * Keeps temperature setpoints in whole degrees F and converts them for an editor that may show
 * Celsius. openTempEditor starts a working copy and reads the setpoint's request bytes into an
 * EditorParams; tempKey, tempClear and tempDefault change its value and entry state; acceptTemp
 * turns the value back into F through tempToStore, writes the request bytes and raises the
 * request. The Celsius conversions are chosen so that a Celsius value typed in shows the same
 * number again after it is stored as F.
 */
#include "setup/temp_entry.h"

#include <algorithm>

#include "setup/setup_text.h"

namespace {

// A setpoint's two request bytes, low byte first, in whole degrees F.
StatusField setpointField(RequestKind target) {
    return field::u16le(requestInfo(target).offset);
}

}  // namespace

uint16_t editorCelsius(uint16_t fahrenheit) {
    // Example: 212 F gives 180 x 5 / 9 = 100; 20 F gives -60 / 9 = -6, returned as 0.
    const int c = (fahrenheit - 32) * 5 / 9;
    return static_cast<uint16_t>(c < 0 ? 0 : c);
}

int celsiusCheckedAsF(uint16_t celsius) {
    return celsius * 9 / 5 + 32;
}

uint16_t celsiusStoredAsF(uint16_t celsius) {
    // C x 9 / 5 truncates; the additions make (F - 32) x 5 / 9 give back C.
    constexpr uint8_t kAddition[5] = {0, 2, 2, 2, 1};
    // Example for 21 C: 189 / 5 = 37, plus 32 is 69, which shows as 20 C; with 21 mod 5 = 1 the
    // addition gives 71, and (71 - 32) x 5 / 9 = 21.
    return static_cast<uint16_t>(celsiusCheckedAsF(celsius) + kAddition[celsius % 5]);
}

EditorParams openTempEditor(DryerState& s, RequestKind target, const TempLimits& limits,
                            bool celsius) {
    startWorkingCopy(s, target);
    const auto f = static_cast<uint16_t>(readField(s.request, setpointField(target)));
    EditorParams p;
    p.value = celsius ? editorCelsius(f) : f;
    p.openedF = f;
    p.limits = limits;
    p.target = target;
    return p;
}

// Any key marks the entry touched and drops DEFAULT, so ACCEPT then stores the typed value.
void tempKey(EditorParams& p, int key) {
    p.touched = true;
    p.showsDefault = false;
    const bool del = key == kDeleteKey;
    switch (p.entryState) {
        // The first key ever replaces the opened value instead of appending to it, e.g. opened on
        // 180 then key 7 shows 7.
        case 0:
            if (!p.firstKeyDone) {
                p.firstKeyDone = true;
                p.value = 0;
            }
            p.value = del ? p.value / 10 : key;
            p.entryState = 1;
            break;
        case 1:
            // After deleting back to one digit the next digit is appended to it.
            p.value = del ? p.value / 10 : p.value * 10 + key;
            p.entryState = 2;
            break;
        // A third digit is appended only below 100, so keys 1, 8, 0, 5 give 1, 18, 180, and the 5
        // is ignored.
        default:
            if (del) {
                p.value /= 10;
                p.entryState = 1;
            } else if (p.value < 100) {
                p.value = static_cast<uint16_t>(p.value * 10 + key);
            }
            break;
    }
}

void tempClear(EditorParams& p) {
    p.touched = true;
    p.showsDefault = false;
    p.value = 0;
    p.entryState = 0;
}

void tempDefault(EditorParams& p, bool celsius) {
    const uint16_t f = p.limits.defaultValue;
    p.value = celsius ? editorCelsius(f) : f;
    // The entry state matches the default's digit count, e.g. 82 gives state 1, so a further key
    // appends a third digit.
    p.entryState = p.value >= 100 ? 2 : p.value >= 10 ? 1 : 0;
    p.touched = true;
    p.showsDefault = true;
}

int tempToStore(const EditorParams& p, bool celsius) {
    const TempLimits& l = p.limits;
    // The stored default is already in F, so no Celsius round trip can move it.
    if (p.showsDefault) return l.defaultValue;
    const int checked = celsius ? celsiusCheckedAsF(p.value) : p.value;
    // The range is checked in F before any addition, e.g. 82 C checks as 147 + 32 = 179.
    if (checked < l.lower || checked > l.upper) return -1;
    if (!celsius) return p.value;
    // The Celsius value the setpoint showed stands for that setpoint: typing it again must
    // not move the setpoint by the rounding of the conversion back.
    if (p.value == editorCelsius(p.openedF)) return p.openedF;
    const int stored = std::min<int>(celsiusStoredAsF(p.value), l.upper);
    // Example: 82 C stores 179 + 2 = 181, which shows as 82 again; when the clamp to the upper
    // limit lands on a value that shows a different Celsius number, -1 reports out of range.
    return editorCelsius(static_cast<uint16_t>(stored)) == p.value ? stored : -1;
}

bool acceptTemp(DryerState& s, const EditorParams& p, bool celsius) {
    // An untouched editor writes nothing and raises no request.
    if (!p.touched) return true;
    const int stored = tempToStore(p, celsius);
    if (stored < 0) return false;
    writeField(s.request, setpointField(p.target), stored);
    raiseRequest(s, p.target);
    return true;
}

std::string tempValueText(const EditorParams& p, bool celsius) {
    // %03d pads to three digits, e.g. 82 shows as 082.
    return textf(" %03d %s%c ", p.value, kDegreeSign, celsius ? 'C' : 'F');
}
