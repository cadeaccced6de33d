// The unload rate, plenum temperature manager and calibration settings against the
// simulated dryer: set on the panel, taken by the board, reported back and shown again
// when the dialog opens next.

#include <gtest/gtest.h>

#include "service/meter_roll_voltage_dialog.h"
#include "service/moisture_calibration_dialog.h"
#include "service/unload_bushels_dialog.h"
#include "setup/plenum_temp_manager_dialog.h"
#include "setup/unload_parameters_dialog.h"
#include "shell/main_window.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"
#include "tests/sim_cycle.h"

namespace {

class UnloadCalibSimTest : public ShellTest {
protected:
    sim::Simulator board{7};
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners = defaultScreenOpeners();
        simPollCycle(board);
    }
    // Polls until the board has taken every request (a few cycles at most).
    void untilTaken() {
        for (int i = 0; i < 4 && !nextFrameItems().empty(); ++i)
            simPollCycle(board);
        EXPECT_TRUE(nextFrameItems().empty());
    }
    Window open(Window (*opener)(Window)) {
        const Window d = opener(mainWindow());
        processPending();
        return d;
    }
};

TEST_F(UnloadCalibSimTest, UnloadRatesAndPlenumTempManagerComeBackFromTheDryer) {
    Window d = open(openUnloadParametersDialog);
    const int max = std::stoi(controlText(d, kMaxRatePercentBoxId));
    const int min = std::stoi(controlText(d, kMinRatePercentBoxId));
    press(d, kMaxRateDecreaseId, 3);
    press(d, kMinRateIncreaseId, 2);
    press(d, kUnloadRatesAcceptId);
    untilTaken();
    d = open(openUnloadParametersDialog);
    EXPECT_EQ(controlText(d, kMaxRatePercentBoxId), std::to_string(max - 3));
    EXPECT_EQ(controlText(d, kMinRatePercentBoxId), std::to_string(min + 2));
    press(d, kUnloadRatesCancelId);

    d = open(openPlenumTempManagerDialog);
    const bool on = isChecked(d, kPtmOnId);
    press(d, kPtmSelectId);
    press(d, kPtmTimeDecreaseId);
    press(d, kPtmSizeDecreaseId, 2);
    const std::string time = controlText(d, kPtmTimeBoxId), size = controlText(d, kPtmSizeBoxId);
    press(d, kPtmAcceptId);
    untilTaken();
    d = open(openPlenumTempManagerDialog);
    EXPECT_EQ(isChecked(d, kPtmOnId), !on);
    EXPECT_EQ(controlText(d, kPtmTimeBoxId), time);
    EXPECT_EQ(controlText(d, kPtmSizeBoxId), size);
}

TEST_F(UnloadCalibSimTest, CalibrationsComeBackFromTheDryer) {
    // Offsets: every one set to a negative value, so that their sign travels both ways.
    Window d = open(openMoistureCalibrationDialog);
    for (int down : {kWetMoistureDownId, kWetTempDownId, kDryMoistureDownId, kDryTempDownId})
        press(d, down, 210);
    press(d, kWetTempUpId, 3);
    press(d, kCalibrationAcceptId);
    untilTaken();
    d = open(openMoistureCalibrationDialog);
    EXPECT_EQ(controlText(d, kWetMoistureOffsetBoxId), "-10.0");
    EXPECT_EQ(controlText(d, kWetTempOffsetBoxId), "-9.7");
    EXPECT_EQ(controlText(d, kDryMoistureOffsetBoxId), "-10.0");
    EXPECT_EQ(controlText(d, kDryTempOffsetBoxId), "-10.0");
    press(d, kCalibrationAcceptId);

    // The multiplier, and the counter zeroed by the board.
    d = open(openUnloadBushelsDialog);
    press(d, kBushelsDecreaseId, 200);
    press(d, kBushelsIncreaseId, 7);
    scriptMessageBoxAnswers({MbResult::yes});
    press(d, kBushelsClearId);
    press(d, kBushelsAcceptId);
    untilTaken();
    d = open(openUnloadBushelsDialog);
    EXPECT_EQ(controlText(d, kBushelsMultiplierBoxId), "  57 %");
    EXPECT_EQ(controlText(d, kBushelsTotalBoxId), " 0");
    press(d, kBushelsAcceptId);

    // Meter-roll outputs stepped, then CANCEL: the dryer keeps them.
    d = open(openMeterRollVoltageDialog);
    press(d, kVoltageDefaultId);
    press(d, kVoltageMinUpId, 2);
    press(d, kVoltageMaxDownId);
    press(d, kVoltageCancelId);
    untilTaken();
    d = open(openMeterRollVoltageDialog);
    EXPECT_EQ(controlText(d, kVoltageMinPercentBoxId), "13.33 %");  // 34
    EXPECT_EQ(controlText(d, kVoltageMaxPercentBoxId), "74.12 %");  // 189
}

}  // namespace
