/*
 * Drives the main button bar and the view selection against dryer states fed by frame, and checks
 * what the shell opens, asks and requests. The M/C button is tested from a table: each case sets
 * the dryer fields, scripts the message box answers, and compares the recorded opener lines and
 * the number of boxes shown. Other tests follow the knob request, the DEFAULTS prompt, graph view
 * refused in batch, view saving and history, and the Owners Manual button, with an xdg-open script
 * on PATH that leaves a file if it ever runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/panel/dialog.h"
#include "platform/stores/display_settings_store.h"
#include "resources/defaults_dialog_template.h"
#include "shell/defaults_dialog.h"
#include "shell/main_window.h"
#include "shell/view_selection.h"
#include "tests/shell_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class NavigationTest : public ShellTest {};

// The M/C button against the dryer's state: what opens and what is asked.
TEST_F(NavigationTest, McButtonDecisions) {
    // byTouch goes straight into meterSpeedByTouch; mode, mc, control and learning go into the
    // frame; answers are given to the boxes in order, and questions is how many boxes must appear.
    struct Case {
        const char* name;
        uint8_t byTouch, mode, mc, control, learning;
        std::vector<MbResult> answers;
        Lines opened;
        int questions;
    };
    // Expected whenever a case ends on single grain temperature control.
    const std::string grainEditor =
        "tempEditor grainTempSetpoint 50..160 default 105 \"GRAIN TEMP\" owner "
        "TEMP_SELECT_WINDOW";
    // With VARIABLE control and learning minutes above 0, a question comes first and the setpoint
    // dialog opens only on Yes; with touch speeds set, Yes opens the meter roll dialog before
    // whatever the button opens next.
    const Case cases[] = {
        {"TEMP control", 0, 0, 1, 0, 0, {}, {grainEditor}, 0},
        {"TEMP control, mode 3: LO then HI editor",
         0,
         3,
         1,
         0,
         0,
         {},
         // Each with the limits and default of its own setpoint, named.
         {"tempEditor grainLoSetpoint 50..180 default 105 \"GRAIN LO-TEMP\" owner "
          "TEMP_SELECT_WINDOW",
          "tempEditor grainHiSetpoint 50..180 default 120 \"GRAIN HI-TEMP\" owner "
          "TEMP_SELECT_WINDOW"},
         0},
        {"VARIABLE, learning done",
         0,
         0,
         3,
         0,
         0,
         {},
         {"moistureSetpoint owner LINE_GRAPH_WINDOW"},
         0},
        {"VARIABLE, learning, Yes",
         0,
         0,
         3,
         0,
         5,
         {MbResult::yes},
         {"moistureSetpoint owner LINE_GRAPH_WINDOW"},
         1},
        {"VARIABLE, learning, No", 0, 0, 3, 0, 5, {MbResult::no}, {}, 1},
        {"VARIABLE, learning, Cancel", 0, 0, 3, 0, 5, {MbResult::cancel}, {}, 1},
        {"5 SPEED", 0, 0, 4, 0, 0, {}, {"moistureSetpoint owner LINE_GRAPH_WINDOW"}, 0},
        {"TEMP-5SP", 0, 0, 5, 0, 0, {}, {grainEditor}, 0},
        {"none", 0, 0, 0, 0, 0, {}, {}, 0},
        {"batch, TIME only: disabled", 0, 1, 1, 0x10, 0, {}, {}, 0},
        {"batch, TEMP control", 0, 1, 0, 0x20, 0, {}, {grainEditor}, 0},
        {"batch, MOIST in AUTO",
         0,
         1,
         0x80,
         0x60,
         0,
         {},
         {"moistureSetpoint owner LINE_GRAPH_WINDOW"},
         0},
        {"touch speeds, Yes, then the editor",
         1,
         0,
         1,
         0,
         0,
         {MbResult::yes},
         {"meterRollDialog owner DRYER_DISPLAY_MAIN", grainEditor},
         1},
        {"touch speeds, No, disabled button", 1, 1, 1, 0x10, 0, {MbResult::no}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openedWindows().clear();
        shownMessageBoxes().clear();
        theDryer().meterSpeedByTouch = c.byTouch;
        // Every field that varies is written in each case, because frame keeps the previous case's
        // bytes.
        frame({{field::dryingMode, c.mode},
               {field::mcControl, c.mc},
               {field::dryingControl, c.control},
               {field::mcLearningMinutes, c.learning},
               {field::controlFlags, 0}});
        scriptMessageBoxAnswers(c.answers);
        press(screenWindow(Screen::buttonBar), cmdMisc);
        EXPECT_EQ(openedWindows(), c.opened);
        EXPECT_EQ(static_cast<int>(shownMessageBoxes().size()), c.questions);
    }
}

// In batch with drying control 0x22, the button shows the temperature selection screen itself,
// hiding the dryer picture, and calls no opener.
TEST_F(NavigationTest, BatchWithDualPlenumGoesToTheTemperatureScreen) {
    frame({{field::dryingMode, 1}, {field::dryingControl, 0x22}});
    press(screenWindow(Screen::buttonBar), cmdMisc);
    EXPECT_TRUE(visible(Screen::tempSelect));
    EXPECT_FALSE(visible(Screen::dryerPic));
    EXPECT_EQ(openedWindows(), Lines{});
}

TEST_F(NavigationTest, EditorStartsFromTheSetpointTheDryerReports) {
    frame({{field::mcControl, 1}, {field::grainTempSetpoint, 110}});
    press(screenWindow(Screen::buttonBar), cmdMisc);
    // The reported 110 becomes the request's starting value: low byte 0x6E (110) and second byte
    // 0.
    EXPECT_EQ(theDryer().request[field::grainTempSetpoint.offset], 0x6E);
    EXPECT_EQ(theDryer().request[byteOf(field::grainTempSetpoint, 1).offset], 0x00);
}

TEST_F(NavigationTest, KnobRequestOpensTheMeterRollDialogAfterTheNextMessage) {
    // The message loop turns the link's request into the command after the next message.
    frame({{field::knobState, 0x80}});
    EXPECT_EQ(openedWindows(), Lines{"meterRollDialog owner DRYER_DISPLAY_MAIN"});
    // The request is cleared once handled, so it opens the dialog only once.
    EXPECT_EQ(theDryer().knobRequest, 0);

    // VARIABLE control: only during the learning period, and only on Yes.
    openedWindows().clear();
    // In VARIABLE control with no learning minutes left, knob state 0x00 opens nothing and asks
    // nothing.
    frame({{field::mcControl, 3}, {field::mcLearningMinutes, 0}, {field::knobState, 0x00}});
    EXPECT_EQ(openedWindows(), Lines{});
    EXPECT_TRUE(shownMessageBoxes().empty());
    // The first box shown gets No and the second gets Yes.
    scriptMessageBoxAnswers({MbResult::no, MbResult::yes});
    frame({{field::mcLearningMinutes, 5}, {field::knobState, 0x80}});
    EXPECT_EQ(openedWindows(), Lines{});
    frame({{field::knobState, 0x00}});
    // By this frame two boxes have been shown; the No left nothing open, and the dialog opened
    // only after the Yes.
    EXPECT_EQ(openedWindows(), Lines{"meterRollDialog owner DRYER_DISPLAY_MAIN"});
    ASSERT_EQ(shownMessageBoxes().size(), 2u);
    EXPECT_EQ(shownMessageBoxes()[0].caption, "MOISTURE CONTROL LEARNING PERIOD STILL ACTIVE");
    EXPECT_EQ(shownMessageBoxes()[0].icon, MbIcon::exclamation);
}

// Each frame with the flag still set opens another copy over the first; Exit closes the top copy
// and sets defaultsPromptDone, after which clearing and setting the flag again opens no new copy.
TEST_F(NavigationTest, DefaultsPromptOpensUntilClosedWithExit) {
    frame({{field::shutdownFlags, 0x20}});
    Window dialog = findDialog(kDefaultsDialogId);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(windowText(dialog), "Please turn off DEFAULTS dipswitch! - 33");
    EXPECT_EQ(windowParent(dialog), screenWindow(Screen::lineGraph));
    EXPECT_EQ(windowRect(dialog).left, 0);  // larger than its owner: placed at 0, 0
    EXPECT_EQ(windowRect(dialog).top, 0);

    frame({{field::shutdownFlags, 0x60}});  // still set: another copy over the first
    EXPECT_NE(findDialog(kDefaultsDialogId), dialog);

    press(findDialog(kDefaultsDialogId), kDefaultsExitId);
    EXPECT_EQ(theDryer().defaultsPromptDone, 1);
    frame({{field::shutdownFlags, 0x00}});
    frame({{field::shutdownFlags, 0x20}});
    EXPECT_EQ(findDialog(kDefaultsDialogId), dialog);  // only the first copy is left
}

// The view is refused in batch, but the request to the dryer is still queued with 0x40 added to
// the reported 0x80, giving 0xC0.
TEST_F(NavigationTest, GraphViewRefusedInBatchDryingStillAsksTheDryer) {
    frame({{field::dryingMode, 1}, {field::displayOptions, 0x80}});
    press(screenWindow(Screen::buttonBar), cmdView);
    ASSERT_TRUE(visible(Screen::viewSelection));
    scriptMessageBoxAnswers({MbResult::ok});
    press(screenWindow(Screen::viewSelection), cmdGraphView);

    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "Graph is not available in Batch Drying.");
    EXPECT_EQ(shownMessageBoxes()[0].caption, " REQUESTED FUNCTION NOT PERMITTED");
    EXPECT_TRUE(visible(Screen::viewSelection));
    EXPECT_TRUE(isPending(theDryer(), RequestKind::displayOptions));
    EXPECT_EQ(theDryer().request[field::displayOptions.offset],
              0xC0);  // metric kept, graph view asked for
    uint8_t saved = 0;
    // The refused choice is not saved to the settings file.
    EXPECT_FALSE(readSettingByte("SCREEN_VIEW_SELECTION", saved));

    // When batch drying ends the dryer's stored view brings the graph back.
    frame({{field::displayOptions, 0xC0}});
    frame({{field::dryingMode, 0}});
    EXPECT_TRUE(visible(Screen::graph));
}

// In continuous flow, Graph View switches panels at once, closes the selection screen and saves 1;
// History closes it and calls the history opener.
TEST_F(NavigationTest, ViewSelectionSwitchesAndSaves) {
    press(screenWindow(Screen::buttonBar), cmdView);
    press(screenWindow(Screen::viewSelection), cmdGraphView);
    EXPECT_TRUE(visible(Screen::graph));
    EXPECT_FALSE(visible(Screen::averageValues));
    EXPECT_FALSE(visible(Screen::viewSelection));
    uint8_t saved = 0;
    ASSERT_TRUE(readSettingByte("SCREEN_VIEW_SELECTION", saved));
    EXPECT_EQ(saved, 1);

    press(screenWindow(Screen::buttonBar), cmdView);
    press(screenWindow(Screen::viewSelection), cmdHistory);
    EXPECT_FALSE(visible(Screen::viewSelection));
    EXPECT_EQ(openedWindows(), Lines{"history"});
}

// On the panel's own screen (here offscreen) the Owners Manual button never starts a file
// manager, which would lead out of the display: the operator is told why nothing opens.
TEST_F(NavigationTest, OwnersManualOnThePanelScreenSaysSoAndStartsNoFileManager) {
    // The script only creates the opened file, so if that file exists at the end, the display ran
    // xdg-open.
    const std::filesystem::path bin = dir / "bin", opened = dir / "opened";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\n: > '" << opened.string() << "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // getenv returns null when PATH is unset; that case is saved as an empty string, the script
    // folder is put in front, and the old value is set back at the end.
    const std::string savedPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

    const struct {
        const char* manual;  // a file put in the manuals folder, or nullptr
        const char* said;
    } cases[] = {
        {nullptr, "No Owner's Manual is installed on this panel."},
        {"Owners Manual.pdf", "The Owner's Manual cannot be shown on this panel."},
    };
    // With no manual and with one installed, the text differs, but each time the selection screen
    // closes and exactly one box is shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        if (c.manual) {
            // Created under the fixture's disk folder, so the second case has a manual installed
            // where the display looks for it.
            std::filesystem::create_directories(dir / "disk" / "Manuals");
            std::ofstream(dir / "disk" / "Manuals" / c.manual) << "manual";
        }
        shownMessageBoxes().clear();
        scriptMessageBoxAnswers({MbResult::ok});
        press(screenWindow(Screen::buttonBar), cmdView);
        press(screenWindow(Screen::viewSelection), cmdManuals);
        EXPECT_FALSE(visible(Screen::viewSelection));
        ASSERT_EQ(shownMessageBoxes().size(), 1u);
        EXPECT_EQ(shownMessageBoxes()[0].text, c.said);
    }
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(std::filesystem::exists(opened));
}

}  // namespace
