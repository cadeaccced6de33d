// The calibration dialogs on the running display: the moisture sensor offsets with their
// limits and held buttons, the live readings beside them, the bushel multiplier and the
// counter-zeroing command, and the meter-roll outputs sent while they are stepped.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "service/meter_roll_voltage_dialog.h"
#include "service/moisture_calibration_dialog.h"
#include "service/unload_bushels_dialog.h"
#include "setup/plenum_temp_manager_dialog.h"
#include "setup/setup_screens.h"
#include "setup/unload_parameters_dialog.h"
#include "shell/main_window.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"

namespace {

using Items = std::map<int, std::vector<uint8_t>>;
using Bytes = FieldValues;

// The four calibration offsets, in tenths, of the dry and wet sensors' moisture and temperature.
constexpr StatusField kDryMoist = field::moistureCalA, kWetMoist = field::moistureCalB,
                      kDryTemp = field::moistureCalC, kWetTemp = field::moistureCalD;
// The command byte reads 0x08 for counter zeroing, and 1 or 2 while the maximum or minimum
// meter-roll output is stepped, as the cases below check.
constexpr StatusField kMultiplier = field::unloadBushelsPercent, kTotal = field::totalBushels,
                      kMaxOutput = field::meterRollVoltage[0],
                      kMinOutput = field::meterRollVoltage[1], kCommand = field::auxCommandBits;

// The status frame is driven through frameBytes: report writes fields into it and delivers a
// frame, and dryerTakes echoes what a dialog sent. Dialogs open by the setup buttons or by the
// default screen openers.
class CalibrationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Fills screenOpeners, whose members the cases below take as their dialog openers.
        screenOpeners = defaultScreenOpeners();
    }
    void report(const Bytes& bytes) {
        writeValues(frameBytes, bytes);
        // An empty frame delivers the written bytes to the decoder, which repaints any open
        // dialog.
        frame({});
    }
    // The dryer takes every item of the next frame: its status reports the bytes sent.
    void dryerTakes(const Items& items) {
        // Each item's bytes go in at consecutive offsets, so {0x00, 100} fills a high and a low
        // byte as sent.
        for (const auto& [offset, data] : items)
            for (size_t i = 0; i < data.size(); ++i)
                frameBytes[offset + i] = data[i];
        frame({});
    }
    // Opens the moisture calibration dialog through Setup on the button bar, then the calibration
    // button of the setup selection screen.
    Window openCalibration(const Bytes& bytes) {
        report(bytes);
        press(screenWindow(Screen::buttonBar), cmdSetup);
        press(screenWindow(Screen::setupSelection), kMoistureCalibrationButtonId);
        const Window d = findDialog(kCalibrationDialogId);
        // EXPECT rather than ASSERT, since ASSERT_* can only return from a void function.
        EXPECT_NE(d, nullptr);
        // Lets the new dialog finish opening before a test presses anything.
        processPending();
        return d;
    }
    // Returns the dialog found by id, or null if it did not open; the callers that go on to use it
    // assert it.
    Window openWith(void (*opener)(Window), int dialogId, const Bytes& bytes) {
        report(bytes);
        opener(mainWindow());
        processPending();
        return findDialog(dialogId);
    }
};

TEST_F(CalibrationTest, OffsetsStepWithinPlusMinusTenAndAcceptSendsTheChangedOnes) {
    struct Case {
        const char* name;
        StatusField offset;  // reported as its high and low byte
        uint8_t high, low;
        int button, presses, box;
        const char* shown;
        Items sent;
    };
    // Offsets stay in -100..100 tenths. A press at a limit leaves the value unchanged, and Accept
    // then sends nothing. A changed offset goes out as two bytes, high first: -100 is {0xFF,
    // 0x9C}.
    const Case cases[] = {
        {"wet moisture at +100",
         kWetMoist,
         0x00,
         100,
         kWetMoistureUpId,
         1,
         kWetMoistureOffsetBoxId,
         "10.0",
         {}},
        {"wet temperature 99 up to 100",
         kWetTemp,
         0x00,
         99,
         kWetTempUpId,
         2,
         kWetTempOffsetBoxId,
         "10.0",
         {{kWetTemp.offset, {0x00, 100}}}},
        {"dry moisture at -100",
         kDryMoist,
         0xFF,
         0x9C,
         kDryMoistureDownId,
         1,
         kDryMoistureOffsetBoxId,
         "-10.0",
         {}},
        {"dry temperature -99 down to -100",
         kDryTemp,
         0xFF,
         0x9D,
         kDryTempDownId,
         2,
         kDryTempOffsetBoxId,
         "-10.0",
         {{kDryTemp.offset, {0xFF, 0x9C}}}},
        {"wet moisture -0.1 up across zero",
         kWetMoist,
         0xFF,
         0xFF,
         kWetMoistureUpId,
         2,
         kWetMoistureOffsetBoxId,
         "0.1",
         {{kWetMoist.offset, {0x00, 1}}}},
        {"dry moisture 0 up to 0.5",
         kDryMoist,
         0x00,
         0,
         kDryMoistureUpId,
         5,
         kDryMoistureOffsetBoxId,
         "0.5",
         {{kDryMoist.offset, {0x00, 5}}}},
        // A reported offset out of range is brought back into it by the first step.
        {"dry moisture reported as 1000",
         kDryMoist,
         0x03,
         0xE8,
         kDryMoistureDownId,
         1,
         kDryMoistureOffsetBoxId,
         "10.0",
         {{kDryMoist.offset, {0x00, 100}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes;
        // All four offsets start at zero, and the case's own offset is listed after them.
        for (StatusField f : {kDryMoist, kWetMoist, kDryTemp, kWetTemp})
            bytes.push_back({f, 0});
        // Joins the bytes into one value: 0xFF9C as a 16-bit signed number is -100, shown as
        // -10.0, and 0x03E8 is 1000.
        bytes.push_back({c.offset, c.high << 8 | c.low});
        const Window d = openCalibration(bytes);
        press(d, c.button, c.presses);
        EXPECT_EQ(controlText(d, c.box), c.shown);
        press(d, kCalibrationAcceptId);
        EXPECT_EQ(findDialog(kCalibrationDialogId), nullptr);
        // Accept closes the dialog, and the next frame carries only the offset that changed.
        EXPECT_EQ(nextFrameItems(), c.sent);
        // Echoes the sent bytes so the next case opens on a status that matches what the dialog
        // sent.
        dryerTakes(c.sent);
    }
}

TEST_F(CalibrationTest, ReadingsFollowTheDryerBesideTheOffsets) {
    // Incoming 15.5 % at 65.3 F; discharge 4.8 % at -5.3 F (tenths, high byte first).
    const Window d = openCalibration({{field::moistureIn, 155},
                                      {field::grainTempIn, 653},
                                      {field::moistureOut, 48},
                                      {field::grainTempOut, -53}});
    // Readings are tenths shown with one decimal; the moisture text is padded so 15.5 and 4.8 line
    // up.
    const std::vector<std::string> expected = {"WET SENSOR",          "MOISTURE:    15.5 %",
                                               "TEMPERATURE: 65.3 F", "DRY SENSOR",
                                               "MOISTURE:     4.8 %", "TEMPERATURE: -5.3 F"};
    EXPECT_EQ(paintedTexts(d), expected);
    report({{field::moistureIn, 201}});  // the decoder repaints the dialog
    // Only index 1, the wet sensor's moisture, changes.
    EXPECT_EQ(paintedTexts(d)[1], "MOISTURE:    20.1 %");
}

TEST_F(CalibrationTest, HeldButtonsRepeatFromTheSixthTick) {
    struct Case {
        const char* name;
        void (*opener)(Window);
        int dialogId, held, box;
        Bytes reported;
        const char* shown;  // five repeats and the click of the release
    };
    // Each held button steps once per repeat: the offsets by one tenth, the multiplier by one
    // percent, so 0 reaches 0.6 and 100 reaches 106 or 94.
    const Case cases[] = {
        {"wet moisture >>>",
         screenOpeners.moistureCalibrationDialog,
         kCalibrationDialogId,
         kWetMoistureUpId,
         kWetMoistureOffsetBoxId,
         {{kWetMoist, 0}},
         "0.6"},
        {"dry temperature <<<",
         screenOpeners.moistureCalibrationDialog,
         kCalibrationDialogId,
         kDryTempDownId,
         kDryTempOffsetBoxId,
         {{kDryTemp, 0}},
         "-0.6"},
        {"multiplier INCREASE",
         screenOpeners.unloadBushelsDialog,
         kBushelsSetupDialogId,
         kBushelsIncreaseId,
         kBushelsMultiplierBoxId,
         {{kMultiplier, 100}},
         "  106 %"},
        {"multiplier DECREASE",
         screenOpeners.unloadBushelsDialog,
         kBushelsSetupDialogId,
         kBushelsDecreaseId,
         kBushelsMultiplierBoxId,
         {{kMultiplier, 100}},
         "  94 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window d = openWith(c.opener, c.dialogId, c.reported);
        ASSERT_NE(d, nullptr);
        fire(timerTenths);  // nothing held: the countdown starts
        holdControl(d, c.held);
        // Ten ticks held with repeats from the sixth tick give five steps; the release adds a
        // sixth.
        fire(timerTenths, 10);
        releaseControl(d, c.held);
        processPending();
        EXPECT_EQ(controlText(d, c.box), c.shown);
        // Closing the dialog lets the next case open a fresh one.
        endDialog(d);
        processPending();
    }
}

TEST_F(CalibrationTest, MultiplierStopsAtFiftyAndHundredFifty) {
    struct Case {
        uint8_t reported;
        int button;
        const char* shown;
        Items sent;
    };
    // Five presses from 52 would reach 47 but stop at 50, and from 148 stop at 150. At 150 nothing
    // changes, so Accept sends nothing. The multiplier goes out as one byte.
    const Case cases[] = {
        {52, kBushelsDecreaseId, "  50 %", {{kMultiplier.offset, {50}}}},
        {148, kBushelsIncreaseId, "  150 %", {{kMultiplier.offset, {150}}}},
        {150, kBushelsIncreaseId, "  150 %", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const Window d = openWith(screenOpeners.unloadBushelsDialog, kBushelsSetupDialogId,
                                  {{kMultiplier, c.reported}});
        press(d, c.button, 5);
        EXPECT_EQ(controlText(d, kBushelsMultiplierBoxId), c.shown);
        press(d, kBushelsAcceptId);
        EXPECT_EQ(findDialog(kBushelsSetupDialogId), nullptr);
        EXPECT_EQ(nextFrameItems(), c.sent);
        dryerTakes(c.sent);
    }
}

TEST_F(CalibrationTest, TotalBushelsFollowTheCounterAndClearSendsTheZeroingBit) {
    // 3,600,000 / 3600 bushels.
    const Window d =
        openWith(screenOpeners.unloadBushelsDialog, kBushelsSetupDialogId, {{kTotal, 3600000}});
    EXPECT_EQ(controlText(d, kBushelsTotalBoxId), " 1000");
    report({{kTotal, 7200000}});
    EXPECT_EQ(controlText(d, kBushelsTotalBoxId), " 2000");

    // Answering No and then Cancel to two Clear presses sends nothing; only Yes sets the zeroing
    // bit.
    scriptMessageBoxAnswers({MbResult::no, MbResult::cancel});
    press(d, kBushelsClearId, 2);
    EXPECT_TRUE(nextFrameItems().empty());

    scriptMessageBoxAnswers({MbResult::yes});
    press(d, kBushelsClearId);
    // Three boxes in all: the two declined questions and the accepted one, checked as the third.
    ASSERT_EQ(shownMessageBoxes().size(), 3u);
    const ShownMessageBox& question = shownMessageBoxes()[2];
    EXPECT_EQ(question.text, "Do you wish to ZERO total bushels?");
    EXPECT_EQ(question.caption, " TOTAL BUSHEL COUNTER");
    EXPECT_EQ(question.buttons, MbButtons::yesNoCancel);
    EXPECT_EQ(question.icon, MbIcon::question);
    EXPECT_EQ(nextFrameItems(), (Items{{kCommand.offset, {0x08}}})) << "sent at once";

    report({{kTotal, 0}});  // the dryer zeroed it
    EXPECT_EQ(controlText(d, kBushelsTotalBoxId), " 0");
    EXPECT_TRUE(nextFrameItems().empty()) << "the bit is sent no more";
}

TEST_F(CalibrationTest, MeterRollOutputsAreSentAsTheyStep) {
    struct Case {
        const char* name;
        int button;
        uint8_t max, min;  // reported
        int percentBox, voltsBox;
        const char* percent;
        const char* volts;
        Items sent;
    };
    // Outputs are 0..255, shown as a percent of 255 and as volts with 255 at 10 V: 64 is 25.10 %
    // and about 2.5 V, and 165 is 64.71 % and about 6.5 V. The minimum stays in 0..64 and the
    // maximum in 165..255. Even at a limit each press sends the output with its command bit.
    const Case cases[] = {
        {"minimum at 64",
         kVoltageMinUpId,
         190,
         64,
         kVoltageMinPercentBoxId,
         kVoltageMinVoltsBoxId,
         " 25.10 %",
         " ~2.5 V",
         {{kMinOutput.offset, {64}}, {kCommand.offset, {2}}}},
        {"minimum at 0",
         kVoltageMinDownId,
         190,
         0,
         kVoltageMinPercentBoxId,
         kVoltageMinVoltsBoxId,
         " 0.00 %",
         " ~0.0 V",
         {{kMinOutput.offset, {0}}, {kCommand.offset, {2}}}},
        {"maximum at 255",
         kVoltageMaxUpId,
         255,
         32,
         kVoltageMaxPercentBoxId,
         kVoltageMaxVoltsBoxId,
         " 100.00 %",
         " ~10.0 V",
         {{kMaxOutput.offset, {255}}, {kCommand.offset, {1}}}},
        {"maximum at 165",
         kVoltageMaxDownId,
         165,
         32,
         kVoltageMaxPercentBoxId,
         kVoltageMaxVoltsBoxId,
         " 64.71 %",
         " ~6.5 V",
         {{kMaxOutput.offset, {165}}, {kCommand.offset, {1}}}},
        {"maximum 200 up",
         kVoltageMaxUpId,
         200,
         32,
         kVoltageMaxPercentBoxId,
         kVoltageMaxVoltsBoxId,
         " 78.82 %",
         " ~7.9 V",
         {{kMaxOutput.offset, {201}}, {kCommand.offset, {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window d = openWith(screenOpeners.meterRollVoltageDialog, kMeterRollVoltageDialogId,
                                  {{kMaxOutput, c.max}, {kMinOutput, c.min}});
        // One press from 200 up gives 201, which is 78.82 % and 7.88 V, shown as about 7.9 V.
        press(d, c.button);
        EXPECT_EQ(controlText(d, c.percentBox), c.percent);
        EXPECT_EQ(controlText(d, c.voltsBox), c.volts);
        // The step is sent at once, not on Accept.
        EXPECT_EQ(nextFrameItems(), c.sent);
        dryerTakes(c.sent);
        press(d, kVoltageAcceptId);
        // Accept clears the command byte to 0 and sends no outputs again.
        EXPECT_EQ(nextFrameItems(), (Items{{kCommand.offset, {0}}}));
        dryerTakes({{kCommand.offset, {0}}});
    }
}

TEST_F(CalibrationTest, MeterRollCancelAfterSteppingLeavesTheValuesInTheDryer) {
    Window d = openWith(screenOpeners.meterRollVoltageDialog, kMeterRollVoltageDialogId,
                        {{kMaxOutput, 200}, {kMinOutput, 40}});
    // 40 of 255 is 15.69 %, and 200 is 7.84 V, shown as about 7.8 V.
    EXPECT_EQ(controlText(d, kVoltageMinPercentBoxId), "15.69 %");
    EXPECT_EQ(controlText(d, kVoltageMaxVoltsBoxId), "~7.8 V");
    press(d, kVoltageMinUpId, 3);
    press(d, kVoltageMaxDownId);
    press(d, kVoltageCancelId);
    EXPECT_EQ(findDialog(kMeterRollVoltageDialogId), nullptr);
    // Cancel restores nothing: 40 up three times is 43, and 200 down once is 199. Both stepped
    // values go out with the command cleared.
    EXPECT_EQ(
        nextFrameItems(),
        (Items{{kMaxOutput.offset, {199}}, {kMinOutput.offset, {43}}, {kCommand.offset, {0}}}));
    // Echoes that frame so the reopened dialog starts from matching status.
    dryerTakes(nextFrameItems());

    // DEFAULT puts in 32 and 190 at once.
    d = openWith(screenOpeners.meterRollVoltageDialog, kMeterRollVoltageDialogId, {});
    press(d, kVoltageDefaultId);
    // 32 of 255 is 12.55 % and 190 is 74.51 %.
    EXPECT_EQ(controlText(d, kVoltageMinPercentBoxId), " 12.55 %");
    EXPECT_EQ(controlText(d, kVoltageMaxPercentBoxId), " 74.51 %");
    // DEFAULT sends both outputs but no command bit.
    EXPECT_EQ(nextFrameItems(), (Items{{kMaxOutput.offset, {190}}, {kMinOutput.offset, {32}}}));
}

TEST_F(CalibrationTest, OutputCommandKeepsAPendingCounterZeroing) {
    Window bushels =
        openWith(screenOpeners.unloadBushelsDialog, kBushelsSetupDialogId, {{kTotal, 0x10}});
    scriptMessageBoxAnswers({MbResult::yes});
    press(bushels, kBushelsClearId);
    const Window d = openWith(screenOpeners.meterRollVoltageDialog, kMeterRollVoltageDialogId,
                              {{kMaxOutput, 200}, {kMinOutput, 40}});
    press(d, kVoltageMinDownId);
    // The zeroing bit 0x08 has not been echoed by the dryer, so stepping the minimum adds bit 2,
    // giving 0x0A.
    EXPECT_EQ(nextFrameItems()[kCommand.offset], std::vector<uint8_t>{0x0A});
    press(d, kVoltageAcceptId);
    // Accept clears only the output bit and keeps 0x08 pending.
    EXPECT_EQ(nextFrameItems()[kCommand.offset], std::vector<uint8_t>{0x08});
}

TEST_F(CalibrationTest, HelpButtonsShowTheirTextsAndLeaveTheDialogOpen) {
    struct Case {
        Window (*opener)(Window);
        int dialogId, help;
        const char* caption;
        const char* line;
        const char* lastLine;
        const char* inBetween;
    };
    const Case cases[] = {
        {openUnloadParametersDialog, kUnloadParametersDialogId, kUnloadRatesHelpId,
         " Moisture Control / Extended Setup", "Set the % MAXIMUM Unloading Rate to a",
         "touch the ACCEPT/ EXIT button.", "MINIMUM Unload Rate at 10%.  Once"},
        {openPlenumTempManagerDialog, kPlenumTempManagerDialogId, kPtmHelpId,
         "Plenum Temperature Manager", "The Plenum Temp Manager will reduce the plenum",
         "the maximum unload rate is reached.", "menu.\n\nIf the time"},
        // The doubled percent signs are shown as they stand.
        {openMoistureCalibrationDialog, kCalibrationDialogId, kCalibrationHelpId,
         "Moisture Sensor Calibration", "To properly calibrate either moisture",
         "made similarly, including the temperatures.", "reported to be 15.5%% on the"},
        {openUnloadBushelsDialog, kBushelsSetupDialogId, kBushelsHelpId, "BPH Calibration Help",
         "Touching the BPH Calibration button will", "Setup Parameter screen.",
         "calibration reads 110%\n\nWhen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Clears the recorded boxes so index 0 is this case's help box.
        shownMessageBoxes().clear();
        const Window d = c.opener(mainWindow());
        processPending();
        scriptMessageBoxAnswers({MbResult::ok});
        press(d, c.help);
        ASSERT_EQ(shownMessageBoxes().size(), 1u);
        const ShownMessageBox& box = shownMessageBoxes()[0];
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.buttons, MbButtons::okCancel);
        EXPECT_EQ(firstLine(box.text), c.line);
        // Each help text ends with its last line and a newline.
        const std::string ending = std::string(c.lastLine) + "\n";
        EXPECT_TRUE(box.text.ends_with(ending)) << box.text;
        EXPECT_NE(box.text.find(c.inBetween), std::string::npos) << box.text;
        // After OK the same dialog is still found by its id.
        EXPECT_EQ(findDialog(c.dialogId), d);
        endDialog(d);
        processPending();
    }
}

}  // namespace
