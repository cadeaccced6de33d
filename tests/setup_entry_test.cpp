// The setpoint editors' entry rules, range checks and the request bytes ACCEPT writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/command_frame.h"
#include "setup/moisture_keypad.h"
#include "setup/setpoint_tables.h"
#include "setup/temp_entry.h"
#include "setup/timer_entry.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Keys written as text: a digit, D for DELETE, F for DEFAULT, C for CLEAR; for the timer
// editor each key is prefixed by its keypad, m or s ("m2 m4 sD F").
std::vector<std::string> keys(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        out.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}
int keyOf(char c) {
    return c == 'D' ? kDeleteKey : c - '0';
}

// The items of the next command frame, without length, count and check bytes.
Bytes nextItems(DryerState& s) {
    CommandBuffer buf;
    buildCommandFrame(s, buf);
    return Bytes(buf.bytes + 2, buf.bytes + buf.bytes[0] - 2);
}

void setStatus(DryerState& s, int offset, Bytes bytes) {
    for (uint8_t b : bytes)
        s.status[offset++] = b;
}

const TimerSetting& timer(const char* name) {
    for (const TimerSetting& t : kTimerSettings)
        if (std::string(t.name) == name) return t;
    for (const TimerSetting& t : kBatchTimerSettings)
        if (std::string(t.name) == name) return t;
    ADD_FAILURE() << "no timer " << name;
    return kTimerSettings[0];
}
const TempSetting& temp(const char* name) {
    for (const TempSetting& t : kTempSettings)
        if (std::string(t.name) == name) return t;
    ADD_FAILURE() << "no setpoint " << name;
    return kTempSettings[0];
}

TEST(TimerEditor, KeySequencesOnBothKeypads) {
    struct Case {
        const char* timer;
        MinSec start;
        const char* keys;
        const char* shown;
        int minutesState, secondsState;
    };
    const Case cases[] = {
        // The first key clears its own field only; a seconds digit after 7 is ignored.
        {"load startup delay", {2, 0}, "s7 s5", " 002 : 07 ", 0, 2},
        {"load startup delay", {2, 0}, "s4 s5 s6", " 002 : 45 ", 0, 2},
        {"load startup delay", {2, 0}, "s6 s0", " 002 : 06 ", 0, 2},
        {"load startup delay", {2, 30}, "m2 m4 m9", " 249 : 30 ", 3, 0},
        {"load startup delay", {2, 30}, "m2 m5 m0", " 025 : 30 ", 3, 0},
        {"load startup delay", {2, 30}, "m0 m0 m5", " 005 : 30 ", 1, 0},
        // DELETE as the first key clears; later keys of the other keypad no longer do.
        {"out-of-grain timer", {8, 35}, "sD", " 008 : 00 ", 0, 0},
        {"out-of-grain timer", {8, 35}, "m3 sD", " 003 : 03 ", 1, 0},
        {"out-of-grain timer", {8, 35}, "m1 m2 mD m5", " 015 : 35 ", 2, 0},
        {"out-of-grain timer", {8, 35}, "s5 s9 sD sD s7", " 008 : 07 ", 0, 1},
        // DEFAULT sets the states as if the default had been typed.
        {"fan start delay", {0, 10}, "F m1 m2 m3", " 012 : 03 ", 3, 0},
        {"fan start delay", {0, 10}, "F s4", " 000 : 04 ", 1, 1},
        {"DRY", {5, 0}, "F m5", " 060 : 00 ", 3, 0},
        {"DRY", {5, 0}, "m1 F", " 060 : 00 ", 2, 0},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<DryerState>();
        const TimerSetting& t = timer(c.timer);
        setStatus(*s, requestInfo(t.kind).offset, {c.start.minutes, c.start.seconds});
        TimerEditorParams p = openTimerEditor(*s, t.kind, t.limits);
        for (const std::string& k : keys(c.keys)) {
            if (k == "F")
                timerDefault(p);
            else if (k[0] == 'm')
                timerMinutesKey(p, keyOf(k[1]));
            else
                timerSecondsKey(p, keyOf(k[1]));
        }
        const std::string where = std::string(c.timer) + ": " + c.keys;
        EXPECT_EQ(timerValueText(p), c.shown) << where;
        EXPECT_EQ(p.minutesState, c.minutesState) << where;
        EXPECT_EQ(p.secondsState, c.secondsState) << where;
    }
}

TEST(TimerEditor, AcceptChecksTheLimitsOfEachTimer) {
    struct Case {
        const char* timer;
        MinSec value;
        bool accepted;
    };
    const Case cases[] = {
        {"load startup delay", {0, 29}, false},
        {"load startup delay", {0, 30}, true},
        {"load startup delay", {10, 0}, true},
        {"load startup delay", {10, 1}, false},
        {"out-of-grain timer", {0, 0}, true},
        {"out-of-grain timer", {30, 1}, false},
        {"fan start delay", {0, 0}, false},
        {"fan start delay", {0, 1}, true},
        {"fan start delay", {0, 25}, true},
        {"fan start delay", {0, 26}, false},
        {"cool-down time", {60, 0}, true},
        {"cool-down time", {60, 1}, false},
        {"unload cleanout delay", {10, 0}, true},
        {"unload cleanout delay", {10, 1}, false},
        {"DRY", {200, 0}, true},
        {"DRY", {200, 1}, false},
        {"LO-HEAT", {200, 1}, false},
        {"COOL", {60, 1}, false},
        {"UNLOAD", {60, 0}, true},
        {"UNLOAD", {60, 1}, false},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<DryerState>();
        const TimerSetting& t = timer(c.timer);
        const int at = requestInfo(t.kind).offset;
        setStatus(*s, at, {3, 3});
        TimerEditorParams p = openTimerEditor(*s, t.kind, t.limits);
        p.value = c.value;
        p.touched = true;
        const std::string where =
            std::string(c.timer) + " " + timerValueText(p) + (c.accepted ? "accepted" : "refused");
        EXPECT_EQ(acceptTimer(*s, p), c.accepted) << where;
        EXPECT_EQ(isPending(*s, t.kind), c.accepted) << where;
        const Bytes written{s->request[at], s->request[at + 1]};
        const Bytes expected = c.accepted ? Bytes{c.value.minutes, c.value.seconds} : Bytes{3, 3};
        EXPECT_EQ(written, expected) << where;
    }
}

TEST(TimerEditor, AcceptedValueIsWhatTheNextCommandFrameCarries) {
    auto s = std::make_unique<DryerState>();
    const TimerSetting& t = timer("fan start delay");
    setStatus(*s, 46, {0, 12});
    s->request[field::fanDelay.offset] = 9;  // a stale value from an earlier edit

    // ACCEPT without a key sends nothing: the operator chose no value.
    TimerEditorParams p = openTimerEditor(*s, t.kind, t.limits);
    EXPECT_EQ(s->request[field::fanDelay.offset], 0);
    ASSERT_TRUE(acceptTimer(*s, p));
    EXPECT_EQ(nextItems(*s), Bytes{});

    // A cancelled edit (keys, then no ACCEPT) raises nothing.
    p = openTimerEditor(*s, t.kind, t.limits);
    timerSecondsKey(p, 2);
    EXPECT_EQ(nextItems(*s), Bytes{});

    p = openTimerEditor(*s, t.kind, t.limits);
    timerDefault(p);
    ASSERT_TRUE(acceptTimer(*s, p));
    EXPECT_EQ(nextItems(*s), (Bytes{0, 46, 2, 0, 3}));

    // Opening again while that change is still on its way keeps it: the editor shows it and
    // the next frame still carries it.
    p = openTimerEditor(*s, t.kind, t.limits);
    timerDefault(p);
    ASSERT_TRUE(acceptTimer(*s, p));
    p = openTimerEditor(*s, t.kind, t.limits);
    EXPECT_EQ(p.value.seconds, 3);
    EXPECT_EQ(nextItems(*s), (Bytes{0, 46, 2, 0, 3}));
    EXPECT_EQ(timerLimitText("Maximum", t.limits.upper), "  Maximum = 00 : 25  ");
}

TEST(TempEditor, KeySequences) {
    struct Case {
        bool celsius;
        const char* keys;
        int shown;
        int state;
    };
    const Case cases[] = {
        {false, "1 2 3 4", 123, 2}, {false, "1 2 3 D D 5", 15, 2}, {false, "7 5", 75, 2},
        {false, "D 5", 5, 2},       {false, "1 D 5", 5, 2},        {false, "F 5", 180, 2},
        {true, "F 5", 825, 2},      {true, "F D", 8, 2},           {false, "C 7", 7, 1},
        {false, "4 C 0 0 9", 9, 2}, {false, "9 9 9 9 9", 999, 2},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<DryerState>();
        setStatus(*s, 69, {200, 0});
        EditorParams p = openTempEditor(*s, RequestKind::plenumSetpoint1, kPlenumLimits, c.celsius);
        for (const std::string& k : keys(c.keys)) {
            if (k == "F")
                tempDefault(p, c.celsius);
            else if (k == "C")
                tempClear(p);
            else
                tempKey(p, keyOf(k[0]));
        }
        EXPECT_EQ(p.value, c.shown) << c.keys;
        EXPECT_EQ(p.entryState, c.state) << c.keys;
    }
    EditorParams p;
    p.value = 82;
    EXPECT_EQ(tempValueText(p, true),
              " 082 \xC2\xB0"
              "C ");
}

TEST(TempEditor, AcceptChecksFahrenheitBeforeTheCelsiusAdditions) {
    struct Case {
        const char* setpoint;
        bool celsius;
        uint16_t typed;
        int stored;  // -1: refused
    };
    const Case cases[] = {
        {"PLENUM 1", false, 49, -1},
        {"PLENUM 1", false, 50, 50},
        {"PLENUM 6", false, 250, 250},
        {"PLENUM 6", false, 251, -1},
        {"GRAIN TEMP", false, 160, 160},
        {"GRAIN TEMP", false, 161, -1},
        {"GRAIN HI-TEMP", false, 180, 180},
        {"GRAIN LO-TEMP", false, 181, -1},
        {"PLENUM 2 LO-TEMP", true, 9, -1},
        {"PLENUM 2 LO-TEMP", true, 10, 50},
        {"PLENUM 1", true, 11, 53},
        {"PLENUM 1", true, 12, 55},
        {"PLENUM 1", true, 13, 57},
        {"PLENUM 1", true, 14, 58},
        // The additions would carry these past the upper limit: the limit is stored, and it
        // shows the entered value too.
        {"PLENUM 1", true, 121, 250},
        {"GRAIN TEMP", true, 71, 160},
        {"GRAIN HI-TEMP", true, 82, 180},
        {"GRAIN LO-TEMP", true, 82, 180},
        {"PLENUM 1", true, 122, -1},
        {"GRAIN TEMP", true, 72, -1},
        {"GRAIN HI-TEMP", true, 83, -1},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<DryerState>();
        const TempSetting& t = temp(c.setpoint);
        const int at = requestInfo(t.kind).offset;
        setStatus(*s, at, {100, 0});
        EditorParams p = openTempEditor(*s, t.kind, t.limits, c.celsius);
        p.value = c.typed;
        p.touched = true;
        const std::string where = std::string(c.setpoint) + " " + std::to_string(c.typed);
        EXPECT_EQ(acceptTemp(*s, p, c.celsius), c.stored >= 0) << where;
        EXPECT_EQ(isPending(*s, t.kind), c.stored >= 0) << where;
        EXPECT_EQ(le16(s->request, at), c.stored >= 0 ? c.stored : 100) << where;
    }
}

TEST(TempEditor, CelsiusEntryIsStoredWithinTheLimitsAndShowsBackWhatWasEntered) {
    // Any Celsius value typed is stored so that the display gives it back.
    for (uint16_t c = 0; c <= 999; ++c)
        ASSERT_EQ(editorCelsius(celsiusStoredAsF(c)), c) << c;

    // For every setpoint: a typed value is refused exactly when its F (before the additions)
    // is outside the limits, and what is stored lies within them and shows the typed value.
    std::vector<TempSetting> settings(kTempSettings.begin(), kTempSettings.end());
    settings.push_back(kMaxGrainTempSetting);
    for (const TempSetting& t : settings) {
        for (uint16_t c = 0; c <= 130; ++c) {
            EditorParams p;
            p.limits = t.limits;
            p.value = c;
            p.touched = true;
            const int checked = celsiusCheckedAsF(c);
            const int stored = tempToStore(p, true);
            const std::string where = std::string(t.name) + " " + std::to_string(c) + " C";
            ASSERT_EQ(stored >= 0, checked >= t.limits.lower && checked <= t.limits.upper) << where;
            if (stored < 0) continue;
            ASSERT_GE(stored, t.limits.lower) << where;
            ASSERT_LE(stored, t.limits.upper) << where;
            ASSERT_EQ(editorCelsius(static_cast<uint16_t>(stored)), c) << where;
        }
    }
}

// Typing the Celsius value a setpoint shows stores that setpoint, not the value the
// conversion back gives (180 F shows as 82 C, which converts back to 181 F).
TEST(TempEditor, TheShownCelsiusValueTypedAgainKeepsTheSetpoint) {
    EditorParams p;
    p.limits = {50, 250, 180};
    p.openedF = 180;
    p.value = editorCelsius(180);
    p.touched = true;
    EXPECT_EQ(tempToStore(p, true), 180);
    p.value = static_cast<uint16_t>(editorCelsius(180) + 1);
    EXPECT_NE(tempToStore(p, true), 180);
}

// DEFAULT then ACCEPT stores the setpoint's default itself, in either unit: converting the
// shown Celsius value back would send a value no one chose (180 F shows as 82 C, which
// converts back to 181 F).
TEST(TempEditor, DefaultStoresTheDefaultInEitherUnit) {
    std::vector<TempSetting> settings(kTempSettings.begin(), kTempSettings.end());
    settings.push_back(kMaxGrainTempSetting);
    for (const TempSetting& t : settings) {
        for (bool celsius : {false, true}) {
            auto s = std::make_unique<DryerState>();
            const int at = requestInfo(t.kind).offset;
            setStatus(*s, at, {110, 0});
            EditorParams p = openTempEditor(*s, t.kind, t.limits, celsius);
            tempDefault(p, celsius);
            const std::string where = std::string(t.name) + (celsius ? " C" : " F");
            ASSERT_TRUE(acceptTemp(*s, p, celsius)) << where;
            EXPECT_EQ(le16(s->request, at), t.limits.defaultValue) << where;
            EXPECT_TRUE(isPending(*s, t.kind)) << where;

            // A digit after DEFAULT is typed entry again: the value is converted back.
            p = openTempEditor(*s, t.kind, t.limits, celsius);
            tempDefault(p, celsius);
            tempKey(p, kDeleteKey);
            tempKey(p, 9);
            ASSERT_TRUE(acceptTemp(*s, p, celsius)) << where;
            const uint16_t typed = p.value;
            EXPECT_EQ(le16(s->request, at), celsius ? celsiusStoredAsF(typed) : typed) << where;
        }
    }
}

// ACCEPT before any key sends nothing and warns of nothing, also where the dryer's value is
// out of range (300 F).
TEST(TempEditor, UntouchedAcceptSendsNothing) {
    for (const Bytes& value : {Bytes{200, 0}, Bytes{0x2C, 0x01}}) {
        for (bool celsius : {false, true}) {
            auto s = std::make_unique<DryerState>();
            setStatus(*s, 69, value);
            const EditorParams p =
                openTempEditor(*s, RequestKind::plenumSetpoint1, kPlenumLimits, celsius);
            EXPECT_TRUE(acceptTemp(*s, p, celsius));
            EXPECT_EQ(nextItems(*s), Bytes{}) << le16(s->status, 69) << (celsius ? " C" : " F");
        }
    }
}

TEST(MoistureKeypad, EntryIsBoundedToThreeDigits) {
    struct Case {
        const char* keys;
        const char* shown;
        Bytes sent;  // request bytes 199, 200
    };
    const Case cases[] = {
        {"", "15.0 %", {}},  // no key: nothing chosen, nothing sent
        {"1 5 5", "15.5 %", {0, 155}},
        {"D", "00.0 %", {0, 0}},
        {"D 1 2", "01.2 %", {0, 12}},
        {"1 5 5 D 8", "15.8 %", {0, 158}},
        {"9 9 9 9", "99.9 %", {0x03, 0xE7}},
        {"6 5 5 3 6", "65.5 %", {0x02, 0x8F}},
        {"0 0 1 2 3 4", "12.3 %", {0, 123}},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<DryerState>();
        setStatus(*s, 199, {0, 150});
        MoistureKeypad k = openMoistureKeypad(*s);
        for (const std::string& key : keys(c.keys))
            moistureKey(k, keyOf(key[0]));
        EXPECT_EQ(moistureEntryText(k), c.shown) << c.keys;
        acceptMoistureKeypad(*s, k);
        const Bytes expected = c.sent.empty() ? Bytes{} : Bytes{0, 199, 2, c.sent[0], c.sent[1]};
        EXPECT_EQ(nextItems(*s), expected) << c.keys;
    }
}

TEST(SetupTables, KeypadControlsAndBatchButtons) {
    EXPECT_EQ(keyOfControl(kTimerMinutesKeys, 1077), 9);
    EXPECT_EQ(keyOfControl(kTimerSecondsKeys, 1084), kDeleteKey);
    EXPECT_EQ(keyOfControl(kTimerSecondsKeys, 1077), -1);
    EXPECT_EQ(keyOfControl(kTempKeys, 1012), 9);
    EXPECT_EQ(keyOfControl(kMoistureKeys, 1166), 0);

    // HI HEAT and DRY edit the same setting; two heat stages replace DRY in staged batch.
    EXPECT_EQ(kBatchTimerSettings[kBatchTimerButtons[0].setting].kind, RequestKind::drySet);
    EXPECT_EQ(kBatchTimerSettings[kBatchTimerButtons[2].setting].kind, RequestKind::drySet);
    EXPECT_FALSE(batchHeatStagesShown(0, 0x02));
    EXPECT_TRUE(batchHeatStagesShown(3, 0x00));
    EXPECT_TRUE(batchHeatStagesShown(1, 0x02));
    EXPECT_FALSE(batchHeatStagesShown(1, 0x40));
}

}  // namespace
