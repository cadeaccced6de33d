// Setup dialogs that keep working copies, while the dryer changes one of their values from
// its own panel: ACCEPT sends only the bytes the operator changed, never the value the
// dialog was opened with over the dryer's newer one.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "setup/burner_differential_dialog.h"
#include "setup/cf_setup_dialog.h"
#include "setup/setup_dialogs.h"
#include "setup/unload_parameters_dialog.h"
#include "shell/main_window.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"

namespace {

using Bytes = FieldValues;

class WorkingCopyAcceptTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners = defaultScreenOpeners();
        unloadRateStepWarningShown = true;
    }
    void dryer(const Bytes& bytes) {
        writeValues(frameBytes, bytes);
        frame({});
    }
};

TEST_F(WorkingCopyAcceptTest, AcceptSendsOnlyWhatTheOperatorChanged) {
    struct Case {
        const char* name;
        Window (*open)(Window);
        int dialogId;
        Bytes reported;        // when the dialog opens
        Bytes dryerChange;     // while it is open
        std::vector<int> ids;  // the operator's presses before ACCEPT
        int acceptId;
        FrameItems sent;
    };
    // Plenum 1's differential is byte 100, plenum 4's byte 97.
    const Bytes differentials{{field::burnerDifferential[0], 3}, {field::burnerDifferential[1], 3},
                              {field::burnerDifferential[2], 3}, {field::burnerDifferential[3], 3},
                              {field::burnerDifferential[4], 3}, {field::burnerDifferential[5], 3}};
    // Unload rates: maximum 206-207, minimum 208-209, high byte first.
    const Bytes rates{{field::maxUnloadRate, 80}, {field::minUnloadRate, 10}};
    // Continuous flow: five-speed moisture control, auto centering (bit 7 of 224) off,
    // maximum grain temperature 150 in 277-278.
    const Bytes cf{
        {field::mcControl, 0x84}, {field::controlOptions, 0x00}, {field::maxGrainTemp, 150}};
    const Case cases[] = {
        {"differential, untouched",
         openBurnerDifferentialDialog,
         kBurnerDifferentialDialogId,
         differentials,
         {{field::burnerDifferential[5], 5}},
         {},
         kDifferentialAcceptId,
         {}},
        {"differential, another plenum changed",
         openBurnerDifferentialDialog,
         kBurnerDifferentialDialogId,
         differentials,
         {{field::burnerDifferential[5], 5}},
         {kDifferentialPlenumIds[3], kDifferentialValueIds[0]},
         kDifferentialAcceptId,
         {{field::burnerDifferential[2].offset, {1}}}},
        {"unload rates, untouched",
         openUnloadParametersDialog,
         kUnloadParametersDialogId,
         rates,
         {{field::minUnloadRate, 20}},
         {},
         kUnloadRatesAcceptId,
         {}},
        {"unload rates, maximum stepped",
         openUnloadParametersDialog,
         kUnloadParametersDialogId,
         rates,
         {{field::minUnloadRate, 20}},
         {kMaxRateIncreaseId},
         kUnloadRatesAcceptId,
         {{field::maxUnloadRate.offset, {0, 81}}}},
        {"continuous flow, untouched",
         openContinuousFlowSetupDialog,
         kCfSetupDialogId,
         cf,
         {{field::maxGrainTemp, 160}},
         {},
         kCfAcceptId,
         {}},
        {"continuous flow, auto centering",
         openContinuousFlowSetupDialog,
         kCfSetupDialogId,
         cf,
         {{field::maxGrainTemp, 160}},
         {kCfAutoCenteringId},
         kCfAcceptId,
         {{field::controlOptions.offset, {0x80}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        dryer(c.reported);
        c.open(mainWindow());
        processPending();
        const Window d = findDialog(c.dialogId);
        ASSERT_NE(d, nullptr);
        dryer(c.dryerChange);
        for (int id : c.ids)
            press(d, id);
        press(d, c.acceptId);
        EXPECT_EQ(findDialog(c.dialogId), nullptr);
        EXPECT_EQ(nextFrameItems(), c.sent);
        // The dryer takes what was sent; nothing is left for the next case.
        for (const auto& [offset, bytes] : c.sent)
            for (size_t i = 0; i < bytes.size(); ++i)
                frameBytes[offset + static_cast<int>(i)] = bytes[i];
        frame({});
        EXPECT_EQ(nextFrameItems(), FrameItems{});
    }
}

}  // namespace
