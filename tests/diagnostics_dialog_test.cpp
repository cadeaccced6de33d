// System Diagnostics on the running display: airswitch testing with its questions and the
// recycle-power rule, the metering-roll options, and the dialogs it opens. Requests are
// followed through the command builder to the bytes of the next command frame.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "service/diagnostics_dialogs.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"

namespace {

using Bytes = FieldValues;
using Sent = std::map<int, std::vector<uint8_t>>;

// Shorthands for the status fields that the cases write and that sentOptions reads back.
constexpr StatusField kMeterRollOptions = field::meterRollOptions;
constexpr StatusField kFanHeaterCode = field::fanHeaterCountCode;
// Setting this byte to 0x08 reports that the dryer wants power recycled.
constexpr StatusField kRecyclePower = field::burnerSequence.plenum(1);  // bit 3
// Writing 0x20 here reports the airswitch as disabled.
constexpr StatusField kAirswitchFlags = field::airswitchFlags;          // bit 5

// The expected captions and questions, leading spaces included. The tests compare the shown boxes
// against them exactly.
const char* const kAirswitchCaption = " AIRSWITCH TESTING - DIAGNOSTIC PURPOSES ONLY!";
const char* const kDisableAsk = "Do you wish to DISABLE airswitch testing?";
const char* const kDisableConfirm = "Pressing YES will DISABLE all airswitch testing!  Proceed?";
const char* const kEnableAsk = "Do you wish to ENABLE airswitch testing?";
const char* const kRecycleSay = "You must recycle power to enable the Disable Airswitch option.";

// Six burner modes, each its own: fan/heater n at (7 - n) % 4.
Bytes modes(uint8_t testingBit = 0) {
    // Worked values: n from 6 down to 1 gives modes 1, 2, 3, 0, 1, 2, so a byte sent to the wrong
    // plenum shows up. testingBit is ORed into all six; 0x04 marks testing disabled.
    Bytes b;
    for (int n = 6; n >= 1; --n)
        b.push_back({field::burnerMode.plenum(n), (7 - n) % 4 | testingBit});
    return b;
}
// Appends `more` after `b`. The cases rely on a later entry for a field overriding the value that
// modes() gave it earlier.
Bytes with(Bytes b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return b;
}

// Replaces the two calibration openers with recorders that log the owner's window class. The tests
// can then check ownership without those screens opening.
class DiagnosticsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners.moistureCalibrationDialog = [](Window owner) {
            openedWindows().push_back(std::string("moistureCalibration owner ") +
                                      windowClassName(owner));
        };
        screenOpeners.meterRollVoltageDialog = [](Window owner) {
            openedWindows().push_back(std::string("meterRollVoltage owner ") +
                                      windowClassName(owner));
        };
    }
    // A fresh dryer reporting `bytes`, and the dialog opened over the extended setup screen.
    Window openWith(const Bytes& bytes) {
        // Ends any dialog left from the previous case, then zeroes the dryer state and the raw
        // frame, so the dryer reports only `bytes`.
        if (const Window open = dialog()) endDialog(open);
        resetDryerState(theDryer());
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        writeValues(frameBytes, bytes);
        frame({});
        // Drops message boxes left over from earlier cases, so asked() lists only what the next
        // press causes.
        shownMessageBoxes().clear();
        // The dialog is opened over the extended setup screen. Pending work is then run so the
        // dialog exists and has read the report before it is looked up.
        defaultScreenOpeners().systemDiagnosticsDialog(screenWindow(Screen::extendedSetup));
        processPending();
        return dialog();
    }
    static Window dialog() { return findDialog(kDiagnosticsDialogId); }
    // The burner-mode and meter-roll option items of the next command frame.
    static Sent sentOptions() {
        // Keeps only the burner-mode span and the meter-roll options byte from the next frame and
        // ignores every other item.
        constexpr StatusSpan modes = field::burnerMode;
        Sent sent;
        for (const auto& [offset, data] : nextFrameItems())
            if (offset == kMeterRollOptions.offset ||
                (offset >= modes.offset && offset < modes.end()))
                sent[offset] = data;
        return sent;
    }
    // The question texts in the order they were shown, for comparing with a case's expected list.
    static std::vector<std::string> asked() {
        std::vector<std::string> texts;
        for (const ShownMessageBox& box : shownMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(DiagnosticsTest, AirswitchButtonAsksAndSendsTheBurnerModesOfThePresentFanHeaters) {
    struct Case {
        const char* name;
        Bytes dryer;
        std::vector<MbResult> answers;
        std::vector<std::string> asked;
        Sent sent;
    };
    // In these cases count code 0 means one fan/heater, 1 means two and 4 means six. Disabling ORs
    // 0x04 into each present plenum's mode: plenum 1 (mode 2) goes out as 0x06 and plenum 6 (mode
    // 1) as 0x05. In the absent-units case, plenum 4 already reads 0x03 without the bit, so it is
    // the only one of the six not sent.
    const Case cases[] = {
        {"one fan/heater: two Yes disable testing on fan/heater 1 only",
         with(modes(), {{kFanHeaterCode, 0}}),
         {MbResult::yes, MbResult::yes},
         {kDisableAsk, kDisableConfirm},
         {{field::burnerMode.plenum(1).offset, {0x06}}}},
        {"six fan/heaters: all six bytes, each keeping its mode",
         with(modes(), {{kFanHeaterCode, 4}}),
         {MbResult::yes, MbResult::yes},
         {kDisableAsk, kDisableConfirm},
         {{field::burnerMode.plenum(6).offset, {0x05}},
          {field::burnerMode.plenum(5).offset, {0x06}},
          {field::burnerMode.plenum(4).offset, {0x07}},
          {field::burnerMode.plenum(3).offset, {0x04}},
          {field::burnerMode.plenum(2).offset, {0x05}},
          {field::burnerMode.plenum(1).offset, {0x06}}}},
        {"No to the second question changes nothing",
         with(modes(), {{kFanHeaterCode, 4}}),
         {MbResult::yes, MbResult::no},
         {kDisableAsk, kDisableConfirm},
         {}},
        {"Cancel to the first question asks nothing more",
         with(modes(), {{kFanHeaterCode, 4}}),
         {MbResult::cancel},
         {kDisableAsk},
         {}},
        {"the dryer wants power recycled: only the message",
         with(modes(), {{kFanHeaterCode, 4}, {kRecyclePower, 0x08}}),
         {MbResult::ok},
         {kRecycleSay},
         {}},
        {"testing disabled: Yes enables it on the present fan/heaters",
         with(modes(), {{kFanHeaterCode, 1},
                        {field::burnerMode.plenum(2), 0x05},
                        {field::burnerMode.plenum(1), 0x06}}),
         {MbResult::yes},
         {kEnableAsk},
         {{field::burnerMode.plenum(2).offset, {0x01}},
          {field::burnerMode.plenum(1).offset, {0x02}}}},
        // The count was lowered after the bit was set: the absent units' bits are cleared
        // too, or testing would stay disabled for good.
        {"testing disabled on absent fan/heaters: Yes clears every bit",
         with(modes(0x04), {{kFanHeaterCode, 1}, {field::burnerMode.plenum(4), 0x03}}),
         {MbResult::yes},
         {kEnableAsk},
         {{field::burnerMode.plenum(6).offset, {0x01}},
          {field::burnerMode.plenum(5).offset, {0x02}},
          {field::burnerMode.plenum(3).offset, {0x00}},
          {field::burnerMode.plenum(2).offset, {0x01}},
          {field::burnerMode.plenum(1).offset, {0x02}}}},
        {"testing disabled: No leaves it",
         with(modes(0x04), {{kFanHeaterCode, 1}}),
         {MbResult::no},
         {kEnableAsk},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window d = openWith(c.dryer);
        ASSERT_NE(d, nullptr);
        // Answers are queued before the press, since the questions are asked during it and are
        // answered in order.
        scriptMessageBoxAnswers(c.answers);
        press(d, kDiagnosticsAirswitchId);
        EXPECT_EQ(asked(), c.asked);
        // The confirmation question has its own caption; every other box in this group shows
        // kAirswitchCaption.
        for (const ShownMessageBox& box : shownMessageBoxes())
            EXPECT_EQ(box.caption, box.text == kDisableConfirm
                                       ? " AIRSWITCH TESTING DISABLE CONFIRMATION"
                                       : kAirswitchCaption);
        EXPECT_EQ(sentOptions(), c.sent);
    }
}

// The indicator and the button follow the dryer's reports while the dialog is open; while
// the dryer wants power recycled and does not report testing disabled, the display enables
// testing again itself.
TEST_F(DiagnosticsTest, AirswitchGroupFollowsTheDryerAndReEnablesWhenPowerMustBeRecycled) {
    // Every plenum carries the testing bit and the count code is 0, so only fan/heater 1 is
    // present.
    const Bytes disabled = with(modes(0x04), {{kFanHeaterCode, 0}});
    // Enabling clears the bit on all six, the present fan/heater 1 and the absent ones.
    const Sent allEnabled{
        {field::burnerMode.plenum(6).offset, {0x01}}, {field::burnerMode.plenum(5).offset, {0x02}},
        {field::burnerMode.plenum(4).offset, {0x03}}, {field::burnerMode.plenum(3).offset, {0x00}},
        {field::burnerMode.plenum(2).offset, {0x01}}, {field::burnerMode.plenum(1).offset, {0x02}}};
    struct Case {
        const char* name;
        Bytes opened, report;
        bool checked;
        const char* label;
        Sent sent;
    };
    // The report is written over the frame bytes left from opening. An empty report therefore
    // repeats the opened state, and modes() without the bit is the dryer enabling testing itself.
    // The last case starts with power to be recycled and the airswitch reported disabled, then
    // clears only that flag; the display then sends allEnabled.
    const Case cases[] = {
        {"testing enabled again by the dryer", disabled, modes(), false, "DISABLE Testing", {}},
        {"disabled", disabled, {}, true, "ENABLE Testing", {}},
        {"power to be recycled: enabled again without asking",
         disabled,
         {{kRecyclePower, 0x08}},
         false,
         "DISABLE Testing",
         allEnabled},
        {"power to be recycled while the airswitch is reported disabled",
         disabled,
         {{kRecyclePower, 0x08}, {kAirswitchFlags, 0x20}},
         true,
         "ENABLE Testing",
         {}},
        {"the airswitch no longer reported disabled",
         with(disabled, {{kRecyclePower, 0x08}, {kAirswitchFlags, 0x20}}),
         {{kAirswitchFlags, 0x00}},
         false,
         "DISABLE Testing",
         allEnabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window d = openWith(c.opened);
        ASSERT_NE(d, nullptr);
        writeValues(frameBytes, c.report);
        frame({});  // the report repaints the open dialog
        EXPECT_EQ(isChecked(d, kDiagnosticsAirswitchIndicatorId), c.checked);
        EXPECT_EQ(controlText(d, kDiagnosticsAirswitchId), c.label);
        // No case asks anything: in the recycle cases, re-enabling goes out without a question.
        EXPECT_TRUE(shownMessageBoxes().empty());
        EXPECT_EQ(sentOptions(), c.sent);
    }
}

// A mode the dryer changed after the dialog opened is not sent back with the airswitch bit.
TEST_F(DiagnosticsTest, AirswitchChangeStartsFromTheModeTheDryerReportsNow) {
    // The dialog opens with plenum 1 in mode 3, then the dryer reports mode 1. Disabling ORs 0x04
    // into the fresh 0x01 and gives 0x05, not the 0x07 that the stale mode would give.
    const Window d = openWith({{field::burnerMode.plenum(1), 0x03}});
    frame({{field::burnerMode.plenum(1), 0x01}});
    scriptMessageBoxAnswers({MbResult::yes, MbResult::yes});
    press(d, kDiagnosticsAirswitchId);
    EXPECT_EQ(sentOptions(), (Sent{{field::burnerMode.plenum(1).offset, {0x05}}}));
}

// The buttons differ. The sensor button toggles 0x20 in the meter-roll options byte and sends it,
// so 0x41 becomes 0x61 and back. The speed button only toggles meterSpeedByTouch on the display
// and sends no item.
TEST_F(DiagnosticsTest, SensorShutdownAndSpeedViaScreenAskAndChangeOnlyOnYes) {
    // The tab runs are part of the expected text and must match the dialog's strings character for
    // character.
    const char* const disableSensor =
        "Do you wish to DISABLE the unload metering sensor failure shutdown?\t\t\t\t\t\t\t\tRPM "
        "/ BPH measurements will always read as zero.";
    const char* const enableSensor = "Do you wish to ENABLE the unload metering sensor?";
    const char* const touch =
        "Do you wish to set metering speed using touch screen?  Selecting "
        "\t\t\t\t\t\t\t\t\t\tyes will disable meterin roll speed adjust knob on panel.";
    const char* const knob =
        "Do you wish to set metering speed using knob on \t\t\t\t\t\t\t\t\t\tlocated on front "
        "panel?";
    struct Case {
        const char* name;
        int button;
        uint8_t options;  // meterRollOptions as the dryer reports them
        uint8_t byTouch;
        MbResult answer;
        std::string asked, caption;
        Sent sent;
        uint8_t byTouchAfter;
    };
    const Case cases[] = {
        {"sensor shutdown on: Yes disables it",
         kDiagnosticsSensorShutdownId,
         0x41,
         0,
         MbResult::yes,
         disableSensor,
         " DISABLE THE METERING ROLLS SENSOR?",
         {{kMeterRollOptions.offset, {0x61}}},
         0},
        {"sensor shutdown off: Yes enables it",
         kDiagnosticsSensorShutdownId,
         0x61,
         0,
         MbResult::yes,
         enableSensor,
         " ENABLE METERING ROLLS SENSOR?",
         {{kMeterRollOptions.offset, {0x41}}},
         0},
        {"sensor: No sends nothing",
         kDiagnosticsSensorShutdownId,
         0x41,
         0,
         MbResult::no,
         disableSensor,
         " DISABLE THE METERING ROLLS SENSOR?",
         {},
         0},
        {"knob: Yes sets the speed on the screen",
         kDiagnosticsSpeedViaScreenId,
         0,
         0,
         MbResult::yes,
         touch,
         " SET METERING SPEED VIA DISPLAY?",
         {},
         1},
        {"knob: Cancel keeps the knob",
         kDiagnosticsSpeedViaScreenId,
         0,
         0,
         MbResult::cancel,
         touch,
         " SET METERING SPEED VIA DISPLAY?",
         {},
         0},
        {"screen: Yes goes back to the knob",
         kDiagnosticsSpeedViaScreenId,
         0,
         1,
         MbResult::yes,
         knob,
         " SET METERING SPEED VIA KNOB (ENCODER)?",
         {},
         0},
        {"screen: No keeps the screen",
         kDiagnosticsSpeedViaScreenId,
         0,
         1,
         MbResult::no,
         knob,
         " SET METERING SPEED VIA KNOB (ENCODER)?",
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // meterSpeedByTouch is set after opening because openWith resets the dryer state, which
        // would wipe it.
        const Window d = openWith({{kMeterRollOptions, c.options}});
        theDryer().meterSpeedByTouch = c.byTouch;
        scriptMessageBoxAnswers({c.answer});
        press(d, c.button);
        // Each press asks exactly one question, whatever the answer.
        ASSERT_EQ(shownMessageBoxes().size(), 1u);
        EXPECT_EQ(shownMessageBoxes()[0].text, c.asked);
        EXPECT_EQ(shownMessageBoxes()[0].caption, c.caption);
        EXPECT_EQ(sentOptions(), c.sent);
        EXPECT_EQ(theDryer().meterSpeedByTouch, c.byTouchAfter);
    }
}

// Light outputs and switch wiring open as child dialogs of this one. The two calibrations go
// through the replaced openers with this dialog, of class Dialog, as owner.
TEST_F(DiagnosticsTest, OpensTheTestsAndCalibrationsOwnedByItselfAndExits) {
    const Window d = openWith({});
    ASSERT_NE(d, nullptr);
    press(d, kDiagnosticsLightOutputsId);
    press(d, kDiagnosticsSwitchWiringId);
    for (int id : {kLightOutputsDialogId, kSwitchTestDialogId}) {
        ASSERT_NE(findDialog(id), nullptr) << id;
        EXPECT_EQ(windowParent(findDialog(id)), d);
    }
    press(d, kDiagnosticsMeterRollSetupId);
    press(d, kDiagnosticsMoistureCalibrationId);
    EXPECT_EQ(openedWindows(), (std::vector<std::string>{"meterRollVoltage owner Dialog",
                                                         "moistureCalibration owner Dialog"}));
    // The help box is answered OK; only its caption is checked.
    scriptMessageBoxAnswers({MbResult::ok});
    press(d, kDiagnosticsHelpId);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].caption, "EXIT - Exits this screen");

    // Exit must close the child dialogs too, so none of the three can be found afterwards.
    press(d, kDiagnosticsExitId);
    for (int id : {kDiagnosticsDialogId, kLightOutputsDialogId, kSwitchTestDialogId})
        EXPECT_EQ(findDialog(id), nullptr) << id;
}

}  // namespace
