// The meter-roll speed dialog's rules: bars by control type, SELECT, INCREASE/DECREASE,
// 15 % tracking, and the requests of opening, ACCEPT, CANCEL and the mode button.
#include "setup/meter_roll_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A dryer with stored speeds HIGH 80, MED 60, LOW 40 (MED in use) and the given control.
std::unique_ptr<DryerState> dryer(uint8_t mcControl, uint8_t dryingMode = 0) {
    auto s = std::make_unique<DryerState>();
    const uint8_t speeds[] = {1, 80, 60, 40};
    for (int i = 0; i < 4; ++i)
        s->status[155 + i] = speeds[i];
    s->status[field::mcControl.offset] = mcControl;
    s->status[field::dryingMode.offset] = dryingMode;
    s->status[field::mcLearningMinutes.offset] = 30;  // learning
    s->status[field::speedOffset.offset] = 55;
    return s;
}

uint8_t knob(const DryerState& s, int speed) {
    return s.request[knobSpeedByte(speed)];
}

std::vector<uint8_t> pendingKinds(const DryerState& s) {
    std::vector<uint8_t> kinds;
    for (int k = 0; k < kRequestKindCount; ++k)
        if (isPending(s, static_cast<RequestKind>(k))) kinds.push_back(static_cast<uint8_t>(k));
    return kinds;
}
std::vector<uint8_t> kindsOf(std::initializer_list<RequestKind> list) {
    std::vector<uint8_t> kinds;
    for (RequestKind k : list)
        kinds.push_back(static_cast<uint8_t>(k));
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

TEST(MeterRollDialog, BarsByControlType) {
    struct Case {
        uint8_t mcControl, dryingMode;
        Strings titles;
        ModeControls controls;
        int oneSpeedChecked;
    };
    const Case cases[] = {
        {0x83, 0, {"AUTOMATIC SPEED"}, ModeControls::unchanged, -1},
        {0xC1, 0, {"HIGH SPEED"}, ModeControls::shown, 1},
        {0x81, 0, {"LOW SP", "HIGH SP"}, ModeControls::shown, 0},
        {0x02, 0, {"LOW SP", "MAIN SP", "HIGH SP"}, ModeControls::unchanged, 0},
        {0x22, 1, {"LOW SP", "MAIN SP", "HIGH SP"}, ModeControls::unchanged, 1},
        {0x01, 0, {"MANUAL SPEED"}, ModeControls::hidden, -1},
        {0x03, 0, {"MANUAL SPEED"}, ModeControls::hidden, -1},
        {0x04, 0, {"5 SPEED MED"}, ModeControls::hidden, -1},
        {0x05, 0, {"MANUAL SPEED"}, ModeControls::hidden, -1},
        {0x81, 1, {"LOW SP", "HIGH SP"}, ModeControls::shown, 0},
        {0x06, 1, {"BATCH"}, ModeControls::hidden, -1},
        {0x00, 3, {"MANUAL SPEED"}, ModeControls::hidden, -1},
        {0x00, 0, {}, ModeControls::unchanged, -1},
        {0x86, 2, {}, ModeControls::unchanged, -1},
    };
    for (const Case& c : cases) {
        auto s = dryer(c.mcControl, c.dryingMode);
        MeterRollDialog d;
        openMeterRollDialog(*s, d);
        const MeterRollView v = applyMeterRollRules(*s, d);
        Strings titles;
        for (int i = 0; i < v.barCount; ++i)
            titles.push_back(v.bars[i].title);
        const std::string where =
            "mcControl " + std::to_string(c.mcControl) + " mode " + std::to_string(c.dryingMode);
        EXPECT_EQ(titles, c.titles) << where;
        EXPECT_EQ(v.modeControls, c.controls) << where;
        EXPECT_EQ(v.oneSpeedChecked, c.oneSpeedChecked) << where;
    }
}

TEST(MeterRollDialog, AutomaticBarFollowsTheDryerOnceStepped) {
    auto s = dryer(0x83);
    MeterRollDialog d;
    openMeterRollDialog(*s, d);
    s->request[field::knobSpeed[1].offset] = 70;
    MeterRollView v = applyMeterRollRules(*s, d);
    EXPECT_EQ(v.bars[0].value, 70);
    EXPECT_FALSE(v.autoNote);
    s->status[field::mcSpeedStep.offset] = 3;
    s->status[field::mcLearningMinutes.offset] = 0;  // learning over
    v = applyMeterRollRules(*s, d);
    EXPECT_EQ(v.bars[0].value, 60);
    EXPECT_TRUE(v.autoNote);
    EXPECT_EQ(v.bars[0].colour, BarColour::follower);
}

TEST(MeterRollDialog, TrackingSetsHighAndLowFromMed) {
    struct Case {
        int med, high, low;
    };
    const Case cases[] = {{90, 100, 76}, {87, 100, 73}, {60, 69, 51}, {100, 100, 85}, {0, 0, 0}};
    for (const Case& c : cases) {
        auto s = dryer(0x22);
        MeterRollDialog d;
        openMeterRollDialog(*s, d);
        s->request[field::knobSpeed[1].offset] = static_cast<uint8_t>(c.med);
        const MeterRollView v = applyMeterRollRules(*s, d);
        EXPECT_EQ(knob(*s, kSpeedHigh), c.high) << c.med;
        EXPECT_EQ(knob(*s, kSpeedLow), c.low) << c.med;
        EXPECT_EQ(v.bars[0].colour, BarColour::follower);
        EXPECT_EQ(v.bars[2].colour, BarColour::follower);
    }
    // Without tracking the three speeds are the operator's.
    auto s = dryer(0x02);
    MeterRollDialog d;
    openMeterRollDialog(*s, d);
    applyMeterRollRules(*s, d);
    EXPECT_EQ(knob(*s, kSpeedHigh), 80);
    EXPECT_EQ(knob(*s, kSpeedLow), 40);
}

TEST(MeterRollDialog, SelectRule) {
    struct Case {
        uint8_t mcControl, controlFlags, start;
        std::vector<int> afterEachSelect;
    };
    const Case cases[] = {
        {0x81, 0, 2, {0, 2, 0}},                           // two-speed: HIGH and LOW in turn
        {0x81, 0, 0, {2, 0, 2}}, {0xC1, 0, 0, {2, 2, 2}},  // on/off: stays on HIGH
        {0x81, 2, 0, {1, 1, 1}},                           // the dryer asks for MED
        {0x81, 0, 1, {1, 1, 1}}, {0xA1, 0, 0, {0, 0, 0}},  // tracking on: not temperature two-speed
        {0x02, 0, 2, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        auto s = dryer(c.mcControl);
        s->status[field::controlFlags.offset] = c.controlFlags;
        s->request[kKnobSelectByte] = c.start;
        std::vector<int> seen;
        for (size_t i = 0; i < c.afterEachSelect.size(); ++i) {
            applySelectRule(*s);
            seen.push_back(s->request[kKnobSelectByte]);
        }
        EXPECT_EQ(seen, c.afterEachSelect) << int(c.mcControl) << " from " << int(c.start);
    }
}

TEST(MeterRollDialog, IncreaseAndDecreaseStepOnlyAShownSpeedWithinRange) {
    auto s = dryer(0x81);
    MeterRollDialog d;
    openMeterRollDialog(*s, d);
    s->request[field::knobSpeed[0].offset] = 99;
    s->request[field::knobSpeed[2].offset] = 1;
    s->request[kKnobSelectByte] = kSpeedHigh;
    EXPECT_EQ(stepKnobSpeed(*s, +1), kSpeedHigh);
    EXPECT_EQ(stepKnobSpeed(*s, +1), kSpeedHigh);
    EXPECT_EQ(knob(*s, kSpeedHigh), 100);
    s->request[kKnobSelectByte] = kSpeedLow;
    stepKnobSpeed(*s, -1);
    stepKnobSpeed(*s, -1);
    EXPECT_EQ(knob(*s, kSpeedLow), 0);
    s->request[kKnobSelectByte] = kSpeedMed;  // two-speed operation shows no MED bar
    EXPECT_EQ(stepKnobSpeed(*s, +1), -1);
    s->request[kKnobSelectByte] = 5;  // the knob selects no speed
    EXPECT_EQ(stepKnobSpeed(*s, +1), -1);
    EXPECT_EQ(knob(*s, kSpeedHigh), 100);
    EXPECT_EQ(knob(*s, kSpeedMed), 60);
    EXPECT_EQ(knob(*s, kSpeedLow), 0);
}

TEST(MeterRollDialog, OpeningHandsTheCentreSpeedToTheKnob) {
    auto s = dryer(0x04);
    raiseRequest(*s, RequestKind::knobLiveValue);
    MeterRollDialog d;
    openMeterRollDialog(*s, d);
    EXPECT_EQ(knob(*s, kSpeedMed), 55);  // 5-speed: the centre speed
    EXPECT_EQ(knob(*s, kSpeedHigh), 80);
    EXPECT_EQ(s->request[field::unloadSpeedSelect.offset], 1);
    EXPECT_EQ(pendingKinds(*s), kindsOf({RequestKind::speedOffsetToKnob}));

    // Other controls leave the knob on the stored speeds. In touch mode the SELECT rule
    // runs once.
    s = dryer(0x81);
    s->meterSpeedByTouch = 1;
    openMeterRollDialog(*s, d);
    EXPECT_EQ(pendingKinds(*s), kindsOf({}));
    EXPECT_EQ(knob(*s, kSpeedMed), 60);
    EXPECT_EQ(s->request[kKnobSelectByte], kSpeedHigh);
}

TEST(MeterRollDialog, AcceptRaisesOnlyWhatChanged) {
    auto s = dryer(0x81);
    MeterRollDialog d;
    openMeterRollDialog(*s, d);
    acceptMeterRoll(*s, d);
    EXPECT_EQ(pendingKinds(*s), kindsOf({})) << "nothing changed, nothing raised";

    s->request[kKnobSelectByte] = kSpeedLow;
    stepKnobSpeed(*s, -1);
    acceptMeterRoll(*s, d);
    EXPECT_EQ(pendingKinds(*s), kindsOf({RequestKind::meterRollSpeedLow}));
    EXPECT_EQ(s->request[field::meterRollSpeed[2].offset], 39);

    // 5-speed control: the knob's MED opens on the centre speed, which is not a MED speed.
    s = dryer(0x04);
    openMeterRollDialog(*s, d);
    s->pending[static_cast<int>(RequestKind::speedOffsetToKnob)] = 0;
    acceptMeterRoll(*s, d);
    EXPECT_EQ(pendingKinds(*s), kindsOf({}));

    // 3-speed control: its option bit is added to the dryer's other option bits; in touch
    // mode the speeds are handed to the knob.
    s = dryer(0x02);
    s->status[field::controlOptions.offset] = 0x41;
    s->meterSpeedByTouch = 1;
    openMeterRollDialog(*s, d);
    acceptMeterRoll(*s, d);
    EXPECT_EQ(pendingKinds(*s),
              kindsOf({RequestKind::controlOptions, RequestKind::touchSpeedsToKnob}));
    EXPECT_EQ(s->request[field::controlOptions.offset], 0x43);

    s = dryer(0x02);
    openMeterRollDialog(*s, d);
    cancelMeterRoll(*s);
    EXPECT_EQ(pendingKinds(*s), kindsOf({RequestKind::restoreSpeeds}));
}

TEST(MeterRollDialog, ModeButton) {
    struct Case {
        uint8_t mcControl;
        bool asks, yes;
        uint8_t requested;  // the mcControl request byte
        bool knobSpeeds;    // knobSpeeds raised
        bool oneSpeedChecked, twoSpeedChecked;
    };
    const Case cases[] = {
        {0x81, false, false, 0xC1, false, false, false},  // two-speed to on/off
        {0xC1, false, false, 0x81, false, false, false},
        {0x02, true, true, 0x22, false, true, false},  // tracking on when answered Yes
        {0x02, true, false, 0x02, false, false, false},
        {0x22, false, false, 0x02, true, false, true},  // tracking off at once
    };
    for (const Case& c : cases) {
        auto s = dryer(c.mcControl);
        MeterRollDialog d;
        EXPECT_EQ(modeButtonAsks(*s), c.asks) << int(c.mcControl);
        pressModeButton(*s, d, c.yes);
        EXPECT_EQ(s->request[field::mcControl.offset], c.requested) << int(c.mcControl);
        EXPECT_TRUE(isPending(*s, RequestKind::mcControl));
        EXPECT_EQ(isPending(*s, RequestKind::knobSpeeds), c.knobSpeeds) << int(c.mcControl);
        EXPECT_EQ(d.oneSpeedChecked, c.oneSpeedChecked) << int(c.mcControl);
        EXPECT_EQ(d.twoSpeedChecked, c.twoSpeedChecked) << int(c.mcControl);
        EXPECT_TRUE(d.knobSelectRefresh);
    }
    // The dialog opened again while knob speeds are on their way starts from them, not
    // from the stored speeds they are about to replace.
    {
        auto s = dryer(0x02);
        s->request[field::knobSpeed[0].offset] = 91;
        s->request[field::knobSpeed[1].offset] = 61;
        s->request[field::knobSpeed[2].offset] = 31;
        raiseRequest(*s, RequestKind::knobSpeeds);
        MeterRollDialog d;
        openMeterRollDialog(*s, d);
        EXPECT_EQ(knob(*s, kSpeedHigh), 91);
        EXPECT_EQ(knob(*s, kSpeedMed), 61);
        EXPECT_EQ(knob(*s, kSpeedLow), 31);
    }
    // CANCEL after switching tracking off: the knob speeds still on their way carry the
    // stored speeds too, so that they do not undo the restore.
    {
        auto s = dryer(0x22);
        MeterRollDialog d;
        openMeterRollDialog(*s, d);
        s->request[field::knobSpeed[0].offset] = 90;  // the tracked HIGH speed
        pressModeButton(*s, d, false);
        ASSERT_TRUE(isPending(*s, RequestKind::knobSpeeds));
        cancelMeterRoll(*s);
        EXPECT_TRUE(isPending(*s, RequestKind::restoreSpeeds));
        EXPECT_EQ(s->request[field::knobSpeed[0].offset], 80);
        EXPECT_EQ(s->request[field::knobSpeed[1].offset], 60);
        EXPECT_EQ(s->request[field::knobSpeed[2].offset], 40);
    }
    // A second press before the dryer shows the first works on the change on its way: it
    // switches tracking off again instead of asking to switch it on once more.
    {
        auto s = dryer(0x02);
        MeterRollDialog d;
        ASSERT_TRUE(modeButtonAsks(*s));
        pressModeButton(*s, d, true);
        EXPECT_FALSE(modeButtonAsks(*s));
        pressModeButton(*s, d, false);
        EXPECT_EQ(s->request[field::mcControl.offset], 0x02);
        EXPECT_TRUE(isPending(*s, RequestKind::knobSpeeds));
    }
    // The next paint applies the SELECT rule once.
    auto s = dryer(0x81);
    s->request[kKnobSelectByte] = kSpeedHigh;
    MeterRollDialog d;
    pressModeButton(*s, d, false);
    applyMeterRollRules(*s, d);
    applyMeterRollRules(*s, d);
    EXPECT_EQ(s->request[kKnobSelectByte], kSpeedLow);
}

}  // namespace
