// The setup selection screen and the extended setup screen on the running display: what
// each button opens, Burner Mode on model-number dryers, and the ways back to the main
// screen.

#include <gtest/gtest.h>

#include "setup/cf_setup_dialog.h"
#include "setup/setup_screens.h"
#include "shell/main_window.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class SetupSelectionTest : public ShellTest {
protected:
    Window setupScreen() { return screenWindow(Screen::setupSelection); }
    void openSetup() {
        press(screenWindow(Screen::buttonBar), cmdSetup);
        ASSERT_TRUE(visible(Screen::setupSelection));
    }
    // The picture the button was last drawn with, as "bitmap ID".
    std::string face(int id) {
        const Window button = controlById(setupScreen(), id);
        invalidate(button);
        processPending();
        for (const DrawOp& op : lastPaint(button))
            if (op.kind == DrawOp::Kind::picture) return op.text;
        return "";
    }
    bool mainScreenShown() {
        return visible(Screen::dryerPic) && visible(Screen::rightStatusBar) &&
               visible(Screen::buttonBar) &&
               isControlVisible(screenWindow(Screen::buttonBar), cmdSetup);
    }
};

TEST_F(SetupSelectionTest, ButtonsOpenTheirDialogsOwnedByTheScreen) {
    struct Case {
        int id;
        uint8_t dryingMode;
        const char* opened;
    };
    const Case cases[] = {
        {kDryingModeButtonId, 0, "dryingMode"},
        {kMcSetupButtonId, 0, "continuousFlowSetup"},
        {kMcSetupButtonId, 1, "stagedBatchSetup"},
        {kMcSetupButtonId, 3, "stagedBatchSetup"},
        {kUnloadParametersButtonId, 0, "unloadParameters"},
        {kPlenumTempManagerButtonId, 0, "plenumTempManager"},
        {kBurnerModeButtonId, 0, "burnerMode"},
        {kMoistureCalibrationButtonId, 0, "moistureCalibration"},
    };
    openSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " mode " + std::to_string(c.dryingMode));
        frame({{field::dryingMode, c.dryingMode}});
        openedWindows().clear();
        press(setupScreen(), c.id);
        EXPECT_EQ(openedWindows(), Lines{std::string(c.opened) + " owner SETUP_SELECTION_WINDOW"});
        EXPECT_TRUE(visible(Screen::setupSelection));
    }
}

// With the real openers each button opens its dialog over the screen, without a message.
TEST_F(SetupSelectionTest, EachButtonOpensItsRealDialog) {
    screenOpeners = defaultScreenOpeners();
    openSetup();
    auto dialogs = [] {
        int n = 0;
        for (Window w : allWindows())
            n += windowExists(w) && std::string(windowClassName(w)) == "Dialog";
        return n;
    };
    for (int id : {kDryingModeButtonId, kMcSetupButtonId, kUnloadParametersButtonId,
                   kPlenumTempManagerButtonId, kBurnerModeButtonId, kMoistureCalibrationButtonId}) {
        const int before = dialogs();
        press(setupScreen(), id);
        EXPECT_EQ(dialogs(), before + 1) << id;
    }
    EXPECT_TRUE(shownMessageBoxes().empty());
    EXPECT_TRUE(visible(Screen::setupSelection));
}

// The tick hides Burner Mode only once a second: until then a model-number dryer's button
// is greyed and a press opens nothing.
TEST_F(SetupSelectionTest, BurnerModeIsGreyedAndInertOnModelNumberDryers) {
    struct Case {
        uint8_t model;
        const char* face;
        Lines opened;
    };
    const Case cases[] = {
        {0x00, "bitmap 748", {"burnerMode owner SETUP_SELECTION_WINDOW"}},
        {0xDF, "bitmap 748", {"burnerMode owner SETUP_SELECTION_WINDOW"}},
        {0x20, "bitmap 750", {}},
        {0xFF, "bitmap 750", {}},
    };
    openSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        frame({{field::dryerModelCode, c.model}});
        EXPECT_EQ(face(kBurnerModeButtonId), c.face);
        openedWindows().clear();
        press(setupScreen(), kBurnerModeButtonId);
        EXPECT_EQ(openedWindows(), c.opened);
    }
    EXPECT_EQ(face(kDryingModeButtonId), "bitmap 740");
}

// Exit: the main screen comes back in the layout of the current drying mode, which changed
// while the menu was open, the layout follows the drying mode again, and the control options
// request byte is the dryer's.
TEST_F(SetupSelectionTest, ExitReturnsToTheMainScreenWithTheLayoutReapplied) {
    DryerState& s = theDryer();
    frame({{field::dryingMode, 0}, {field::controlOptions, 0x5A}});
    openSetup();
    EXPECT_EQ(s.mainLayoutAllowed, 0);
    s.request[field::controlOptions.offset] = 0xFF;
    frame({{field::dryingMode, 1}});  // staged batch: not laid out while the menu is open
    EXPECT_FALSE(visible(Screen::batchDrying));

    press(setupScreen(), kSetupExitButtonId);
    EXPECT_FALSE(visible(Screen::setupSelection));
    EXPECT_TRUE(mainScreenShown());
    EXPECT_EQ(s.mainLayoutAllowed, 1);
    EXPECT_EQ(s.request[field::controlOptions.offset], 0x5A);
    EXPECT_TRUE(visible(Screen::batchDrying));
    EXPECT_TRUE(visible(Screen::customView));
    EXPECT_FALSE(visible(Screen::averageValues));

    frame({{field::dryingMode, 0}});  // back to continuous flow: the layout follows at once
    EXPECT_FALSE(visible(Screen::batchDrying));
    EXPECT_TRUE(visible(Screen::averageValues));
}

TEST_F(SetupSelectionTest, ExtendedSetupAndItsExitLeadBackToTheMainScreen) {
    openSetup();
    press(setupScreen(), kExtendedSetupButtonId);
    EXPECT_FALSE(visible(Screen::setupSelection));
    EXPECT_TRUE(visible(Screen::extendedSetup));
    EXPECT_FALSE(mainScreenShown());

    press(screenWindow(Screen::extendedSetup), kExtendedSetupExitButtonId);
    EXPECT_FALSE(visible(Screen::extendedSetup));
    EXPECT_TRUE(visible(Screen::setupSelection));

    press(setupScreen(), kSetupExitButtonId);
    EXPECT_TRUE(mainScreenShown());
    EXPECT_EQ(theDryer().mainLayoutAllowed, 1);
}

// Exit drops what a dialog left unsent, but not a change of the control options accepted and
// still on its way: made less than a cycle before, or not yet taken by the dryer.
TEST_F(SetupSelectionTest, ExitKeepsAnAcceptedControlOptionsChangeOnItsWay) {
    screenOpeners.continuousFlowSetupDialog = defaultScreenOpeners().continuousFlowSetupDialog;
    const struct {
        const char* name;
        int framesBeforeExit;  // reporting the old byte
    } cases[] = {{"no frame between ACCEPT and Exit", 0}, {"the dryer has not taken it yet", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        frame({{field::dryingMode, 0},
               {field::mcControl, 0x05},
               {field::controlOptions, 0x01}});  // five-speed: AUTO CENTERING offered
        openSetup();
        press(setupScreen(), kMcSetupButtonId);
        const Window cf = findDialog(kCfSetupDialogId);
        ASSERT_NE(cf, nullptr);
        press(cf, kCfAutoCenteringId);
        press(cf, kCfSensorSelectId);
        press(cf, kCfAcceptId);
        for (int i = 0; i < c.framesBeforeExit; ++i)
            frame({});
        press(setupScreen(), kSetupExitButtonId);
        EXPECT_EQ(nextFrameItems(), (FrameItems{{field::controlOptions.offset, {0x80}}}));
    }
}

}  // namespace
