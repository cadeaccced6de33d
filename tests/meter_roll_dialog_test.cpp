// The meter-roll speed dialog on the running display: opened by the knob and the M/C
// button, editing the knob bytes by touch, held buttons, the mode button, and the requests
// that ACCEPT and CANCEL leave for the link.

#include "status/meter_roll_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/main_window.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"

namespace {

using Bytes = FieldValues;
using Items = FrameItems;

constexpr int kHigh = 160, kMed = 161, kLow = 162;  // knob speed request bytes

class MeterRollDialogTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners.meterRollDialog = defaultScreenOpeners().meterRollDialog;
    }
    Window dialog() { return findDialog(kMeterRollDialogId); }
    int openDialogs() {
        const std::vector<Window> all = allWindows();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](Window w) {
            return std::string(windowClassName(w)) == "Dialog" && dialogId(w) == kMeterRollDialogId;
        }));
    }
    // Speeds set on the screen: the dryer reports `bytes`, then M/C answered Yes.
    void openByTouch(const Bytes& bytes) {
        theDryer().meterSpeedByTouch = 1;
        writeValues(frameBytes, bytes);
        frame({});
        scriptMessageBoxAnswers({MbResult::yes});
        press(screenWindow(Screen::buttonBar), cmdMisc);
        ASSERT_NE(dialog(), nullptr);
    }
    void click(int id, int times = 1) {
        for (int i = 0; i < times; ++i)
            press(dialog(), id);
    }
    std::vector<std::string> texts() {
        invalidate(dialog());
        processPending();
        return paintedTexts(dialog());
    }
    bool drew(const std::string& text) {
        const std::vector<std::string> t = texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // The fill of the bar at centre x, the part that shows the value.
    Rgb barFill(int x) {
        for (const DrawOp& op : lastPaint(dialog()))
            if (op.kind == DrawOp::Kind::fill && op.rect.left == x - 17 && op.rect.bottom == 350)
                return op.colour;
        return Rgb{1, 2, 3};
    }
};

TEST_F(MeterRollDialogTest, KnobOpensOneDialogThatFollowsTheKnob) {
    // Variable-speed control in its learning period: each knob request asks first, so a
    // request made while the dialog is open would show as a second question.
    const Bytes dryer{{field::mcControl, 0x03},
                      {field::mcLearningMinutes, 5},
                      {field::meterRollSpeed[0], 80},
                      {field::meterRollSpeed[1], 60},
                      {field::meterRollSpeed[2], 40}};
    writeValues(frameBytes, dryer);
    scriptMessageBoxAnswers({MbResult::yes});
    frame({{field::knobState, 0x80},
           {field::knobSpeed[0], 80},
           {field::knobSpeed[1], 60},
           {field::knobSpeed[2], 40}});
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(windowParent(dialog()), mainWindow());
    EXPECT_FALSE(isControlEnabled(dialog(), kMeterRollIncreaseId));  // the knob sets them
    EXPECT_FALSE(isControlEnabled(dialog(), kMeterRollSelectId));

    // Knob released and used again while the dialog is open: no new request.
    frame({{field::knobState, 0x00}});
    frame({{field::knobState, 0x80}, {field::knobSpeed[1], 70}});
    EXPECT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(openDialogs(), 1);
    EXPECT_TRUE(drew("700"));

    // Once closed, the knob opens it again.
    click(kMeterRollCancelId);
    EXPECT_EQ(dialog(), nullptr);
    scriptMessageBoxAnswers({MbResult::yes});
    frame({{field::knobState, 0x00}});
    EXPECT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_EQ(openDialogs(), 1);
}

// The items of the next frame that write meter-roll speeds or knob bytes (unloadSpeedSelect
// through knobSpeed).
Items speedItems() {
    constexpr StatusSpan speeds = through(field::unloadSpeedSelect, field::knobSpeed);
    Items items = nextFrameItems();
    std::erase_if(items, [&](const auto& item) {
        return item.first < speeds.offset || item.first >= speeds.end();
    });
    return items;
}

// Taking the knob opens the dialog without touching a speed: no knob byte is written but
// the 5-speed centre the knob runs on, and ACCEPT of untouched speeds stores none. A speed
// the knob moved is stored.
TEST_F(MeterRollDialogTest, KnobDialogChangesNoSpeedNobodyMoved) {
    const Bytes dryer{{field::mcLearningMinutes, 5},  {field::speedOffset, 6},
                      {field::meterRollSpeed[0], 80}, {field::meterRollSpeed[1], 60},
                      {field::meterRollSpeed[2], 40}, {field::knobSpeed[0], 80},
                      {field::knobSpeed[1], 60},      {field::knobSpeed[2], 40}};
    writeValues(frameBytes, dryer);
    // The control set first (its restore of the stored speeds on leaving automatic is
    // echoed at once); then each change of the knob-in-use bit opens the dialog.
    auto takeKnob = [&](uint8_t mcControl) {
        frame({{field::mcControl, mcControl}});
        if ((mcControl & 0x07) == 3) scriptMessageBoxAnswers({MbResult::yes});  // learning
        frame({{field::knobState,
                static_cast<uint8_t>((frameBytes[field::knobState.offset] ^ 0x80) | 1)}});
    };
    struct Case {
        uint8_t mcControl;
        Items opening;  // the knob bytes the first frame after opening writes
    };
    const Case cases[] = {
        {0x02, {}}, {0x81, {}}, {0x83, {}}, {0x01, {}}, {0x04, {{field::knobSpeed[1].offset, {6}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mcControl));
        takeKnob(c.mcControl);
        ASSERT_NE(dialog(), nullptr);
        const Items opening = speedItems();
        EXPECT_EQ(opening, c.opening);
        // The board reports the knob as it now runs; the dialog follows it.
        for (const auto& [offset, data] : opening)
            frame({{byteAt(offset), data[0]}});
        click(kMeterRollAcceptId);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(speedItems(), Items{});
        frame({{field::knobSpeed[1], 60}});
    }

    // The knob turned MED from 60 to 65: that speed is stored.
    takeKnob(0x02);
    ASSERT_NE(dialog(), nullptr);
    frame({{field::knobSpeed[1], 65}});
    click(kMeterRollAcceptId);
    EXPECT_EQ(speedItems(), (Items{{field::meterRollSpeed[1].offset, {65}}}));
}

// INCREASE and DECREASE step the selected speed only while a bar shows it; otherwise they
// are disabled and an ACCEPT after pressing them stores nothing.
TEST_F(MeterRollDialogTest, StepButtonsOnlyForAShownSpeed) {
    struct Case {
        uint8_t mcControl, speedStep, select;
        bool enabled;
        int stepped;  // knob speed byte INCREASE moves, 0 for none
    };
    const Case cases[] = {
        {0x83, 0, 0, false, 0},     // automatic: one MED bar, LOW selected
        {0x83, 0, 1, true, kMed},   //   MED selected
        {0x83, 3, 1, false, 0},     //   stepped: the bar shows the stored MED
        {0x04, 0, 2, false, 0},     // 5-speed: MED only
        {0x02, 0, 0, true, kLow},   // 3-speed: all three
        {0xC1, 0, 0, true, kHigh},  // on/off: SELECT rule picks HIGH at opening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mcControl) + " select " + std::to_string(c.select));
        theDryer().request[field::knobState.offset] = c.select;
        openByTouch({{field::mcControl, c.mcControl},
                     {field::mcSpeedStep, c.speedStep},
                     {field::meterRollSpeed[0], 80},
                     {field::meterRollSpeed[1], 60},
                     {field::meterRollSpeed[2], 40}});
        EXPECT_EQ(isControlEnabled(dialog(), kMeterRollIncreaseId), c.enabled);
        EXPECT_EQ(isControlEnabled(dialog(), kMeterRollDecreaseId), c.enabled);
        std::map<int, int> expected;
        for (int k : {kHigh, kMed, kLow})
            expected[k] = theDryer().request[k] + (k == c.stepped ? 3 : 0);
        click(kMeterRollIncreaseId, 3);
        for (int k : {kHigh, kMed, kLow})
            EXPECT_EQ(theDryer().request[k], expected[k]) << k;
        click(kMeterRollCancelId);
    }

    // Automatic control with LOW selected: three presses of INCREASE and ACCEPT send no
    // speed.
    theDryer().request[field::knobState.offset] = 0;
    openByTouch({{field::mcControl, 0x83},
                 {field::mcSpeedStep, 0},
                 {field::meterRollSpeed[1], 60},
                 {field::meterRollSpeed[2], 40}});
    click(kMeterRollIncreaseId, 3);
    click(kMeterRollAcceptId);
    const Items items = nextFrameItems();
    for (int i = 0; i < field::meterRollSpeed.count; ++i)
        EXPECT_EQ(items.count(field::meterRollSpeed[i].offset), 0u) << i;
}

TEST_F(MeterRollDialogTest, AcceptSendsOnlyTheChangedSpeeds) {
    // Temperature control, two-speed: SELECT alternates HIGH and LOW, HIGH first.
    openByTouch({{field::mcControl, 0x81},
                 {field::meterRollSpeed[0], 80},
                 {field::meterRollSpeed[1], 60},
                 {field::meterRollSpeed[2], 40}});
    EXPECT_TRUE(isControlEnabled(dialog(), kMeterRollIncreaseId));
    DryerState& s = theDryer();
    click(kMeterRollIncreaseId, 3);
    click(kMeterRollSelectId);
    EXPECT_TRUE(isPending(s, RequestKind::knobLiveValue));
    click(kMeterRollDecreaseId);
    click(kMeterRollSelectId);
    EXPECT_EQ(s.request[kHigh], 83);
    EXPECT_EQ(s.request[kMed], 60);
    EXPECT_EQ(s.request[kLow], 39);

    click(kMeterRollAcceptId);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(isPending(s, RequestKind::meterRollSpeedMed));
    EXPECT_TRUE(isPending(s, RequestKind::touchSpeedsToKnob));
    EXPECT_EQ(s.status[field::knobState.offset], 2);  // the selection handed over: HIGH
    const Items items = nextFrameItems();
    EXPECT_EQ(items.at(field::meterRollSpeed[0].offset), std::vector<uint8_t>{83});
    EXPECT_EQ(items.at(field::meterRollSpeed[2].offset), std::vector<uint8_t>{39});
    EXPECT_EQ(items.count(field::meterRollSpeed[1].offset), 0u);
}

TEST_F(MeterRollDialogTest, CancelRestoresTheStoredSpeedsAndSendsNoSpeed) {
    openByTouch({{field::mcControl, 0x02},
                 {field::meterRollSpeed[0], 80},
                 {field::meterRollSpeed[1], 60},
                 {field::meterRollSpeed[2], 40}});
    click(kMeterRollIncreaseId, 4);
    click(kMeterRollCancelId);
    DryerState& s = theDryer();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(isPending(s, RequestKind::restoreSpeeds));
    for (RequestKind k : {RequestKind::meterRollSpeedHigh, RequestKind::meterRollSpeedMed,
                          RequestKind::meterRollSpeedLow, RequestKind::touchSpeedsToKnob})
        EXPECT_FALSE(isPending(s, k)) << requestInfo(k).name;
}

TEST_F(MeterRollDialogTest, HeldIncreaseRepeatsFromTheSixthPoll) {
    // 3-speed control: the selection stays on LOW.
    openByTouch({{field::mcControl, 0x02},
                 {field::meterRollSpeed[0], 80},
                 {field::meterRollSpeed[1], 60},
                 {field::meterRollSpeed[2], 40}});
    struct Case {
        int polls;
        int steps;  // the click at release plus the repeats
    };
    for (const Case c : {Case{5, 1}, Case{6, 2}, Case{10, 6}}) {
        fire(timerTenths);  // the dialog is polled before the finger comes down
        const int before = theDryer().request[kLow];
        holdControl(dialog(), kMeterRollIncreaseId);
        fire(timerTenths, c.polls);
        releaseControl(dialog(), kMeterRollIncreaseId);
        processPending();
        EXPECT_EQ(theDryer().request[kLow] - before, c.steps) << c.polls << " polls";
    }
}

TEST_F(MeterRollDialogTest, TrackingQuestionAndTrackedBars) {
    struct Case {
        MbResult answer;
        uint8_t requestMcControl;
    };
    for (const Case c : {Case{MbResult::yes, 0x22}, Case{MbResult::no, 0x02}}) {
        SCOPED_TRACE(c.requestMcControl);
        openByTouch({{field::mcControl, 0x02}, {field::meterRollSpeed[1], 60}});
        scriptMessageBoxAnswers({c.answer});
        shownMessageBoxes().clear();
        click(kMeterRollModeId);
        ASSERT_EQ(shownMessageBoxes().size(), 1u);
        EXPECT_EQ(shownMessageBoxes()[0].caption, " SWITCH TO +/- 15% TRACKING OF CENTER");
        EXPECT_EQ(theDryer().request[field::mcControl.offset], c.requestMcControl);
        EXPECT_TRUE(isPending(theDryer(), RequestKind::mcControl));
        click(kMeterRollCancelId);
        clearPendingIf(theDryer(), RequestKind::mcControl,
                       pendingToken(theDryer(), RequestKind::mcControl));
    }

    // The dryer reports tracking on: HIGH and LOW follow MED 90 and are grey.
    openByTouch({{field::mcControl, 0x22}, {field::meterRollSpeed[1], 90}});
    EXPECT_TRUE(drew("1000"));
    EXPECT_TRUE(drew("760"));
    EXPECT_TRUE(drew("900"));
    EXPECT_EQ(barFill(60), (Rgb{100, 100, 100}));
    EXPECT_EQ(barFill(310), (Rgb{100, 100, 100}));
    EXPECT_TRUE(isChecked(dialog(), kMeterRollOneSpeedId));
    EXPECT_FALSE(isChecked(dialog(), kMeterRollTwoSpeedId));
}

TEST_F(MeterRollDialogTest, BarsAndModeControlsByControlType) {
    struct Case {
        Bytes dryer;
        std::vector<std::string> titles;
        bool modeControls;
        std::string modeText;
    };
    const Case cases[] = {
        {{{field::mcControl, 0x83}, {field::mcSpeedStep, 3}, {field::meterRollSpeed[1], 55}},
         {"AUTOMATIC SPEED", "550", "selector switch."},
         false,
         ""},
        {{{field::mcControl, 0x81}}, {"LOW SP", "HIGH SP"}, true, "SELECT\nON / OFF\nOPERATION"},
        {{{field::mcControl, 0xC1}}, {"HIGH SPEED"}, true, "SELECT TWO SPEED OPERATION"},
        {{{field::mcControl, 0x02}},
         {"LOW SP", "MAIN SP", "HIGH SP"},
         true,
         "15% HI/LOW  TRACKING"},
        {{{field::mcControl, 0x04}}, {"5 SPEED MED"}, false, ""},
        {{{field::dryingMode, 1}, {field::mcControl, 0x00}}, {"BATCH"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles[0]);
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        openByTouch(c.dryer);
        const std::vector<std::string> t = texts();
        for (const std::string& title : c.titles)
            EXPECT_NE(std::find(t.begin(), t.end(), title), t.end()) << title;
        EXPECT_EQ(isControlVisible(dialog(), kMeterRollModeId), c.modeControls);
        if (c.modeControls) {
            EXPECT_EQ(controlText(dialog(), kMeterRollModeId), c.modeText);
        }
        click(kMeterRollCancelId);
    }
}

TEST_F(MeterRollDialogTest, SelectedBarIsRed) {
    openByTouch(
        {{field::mcControl, 0x81}, {field::meterRollSpeed[0], 80}, {field::meterRollSpeed[2], 40}});
    texts();
    EXPECT_EQ(barFill(310), (Rgb{255, 0, 0}));  // HIGH selected at opening
    EXPECT_EQ(barFill(60), (Rgb{0, 0, 100}));
    click(kMeterRollSelectId);
    texts();
    EXPECT_EQ(barFill(60), (Rgb{255, 0, 0}));
    EXPECT_EQ(barFill(310), (Rgb{0, 0, 100}));
}

}  // namespace
