#include "setup/timer_entry.h"

#include "setup/setup_text.h"

namespace {

// The entry rule of one field: digits are appended up to `lastState` digits; in
// `guardState` a digit is appended only while the field is below `guardBelow` (so typed
// seconds stay below 60 and typed minutes below 250), the state advancing in every case.
struct FieldRule {
    uint8_t lastState;
    uint8_t guardState;
    uint8_t guardBelow;
};
constexpr FieldRule kSecondsRule{2, 1, 6};
constexpr FieldRule kMinutesRule{3, 2, 25};

void fieldKey(TimerEditorParams& p, uint8_t& field, uint8_t& state, FieldRule rule, int key) {
    p.touched = true;
    if (state == 0 && !p.firstKeyDone) {
        // The first key on either keypad starts a new value in its own field only.
        p.firstKeyDone = true;
        field = 0;
    }
    if (key == kDeleteKey) {
        field /= 10;
        if (state > 0) --state;
    } else if (state == 0) {
        field = static_cast<uint8_t>(key);
        if (key != 0) state = 1;
    } else if (state < rule.lastState) {
        if (state != rule.guardState || field < rule.guardBelow)
            field = static_cast<uint8_t>(field * 10 + key);
        ++state;
    }
}

// A timer's two request bytes: minutes, then seconds.
StatusField timerField(RequestKind target) {
    return field::minSec(requestInfo(target).offset);
}

}  // namespace

TimerEditorParams openTimerEditor(DryerState& s, RequestKind target, const TimerLimits& limits) {
    startWorkingCopy(s, target);
    const StatusField timer = timerField(target);
    TimerEditorParams p;
    p.value = {fieldByte(s.request, timer, 0), fieldByte(s.request, timer, 1)};
    p.limits = limits;
    p.target = target;
    return p;
}

void timerSecondsKey(TimerEditorParams& p, int key) {
    fieldKey(p, p.value.seconds, p.secondsState, kSecondsRule, key);
}

void timerMinutesKey(TimerEditorParams& p, int key) {
    fieldKey(p, p.value.minutes, p.minutesState, kMinutesRule, key);
}

void timerDefault(TimerEditorParams& p) {
    p.touched = true;
    p.value = p.limits.defaultValue;
    p.secondsState = p.value.seconds < 10 ? 0 : 1;
    p.minutesState = p.value.minutes < 10 ? 1 : p.value.minutes < 100 ? 2 : 3;
}

bool timerInRange(const TimerEditorParams& p) {
    const int total = totalSeconds(p.value);
    return total >= totalSeconds(p.limits.lower) && total <= totalSeconds(p.limits.upper);
}

bool acceptTimer(DryerState& s, const TimerEditorParams& p) {
    if (!p.touched) return true;
    if (!timerInRange(p)) return false;
    writeField(s.request, timerField(p.target), totalSeconds(p.value));
    raiseRequest(s, p.target);
    return true;
}

std::string timerValueText(const TimerEditorParams& p) {
    return textf(" %03d : %02d ", p.value.minutes, p.value.seconds);
}

std::string timerLimitText(const char* label, MinSec t) {
    return textf("  %s = %02d : %02d  ", label, t.minutes, t.seconds);
}
