/*
 * Checks which right-hand panels the main screen shows for the drying mode and display options the
 * dryer reports, and how the setup and selection screens hide the main screen and bring it back.
 * LayoutTest reads the four panels' visibility into a Layout and compares it with named
 * expectations, panel by panel. The cases cover the start, a saved view setting, frame-driven
 * switches, a drying mode change held while setup is open, and the warning window and DEFAULTS
 * dialog staying on top.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/panel/dialog.h"
#include "platform/stores/display_settings_store.h"
#include "resources/defaults_dialog_template.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/view_selection.h"
#include "tests/shell_fixture.h"

namespace {

// The visibility of the average values, custom view, graph and batch drying panels, in the order
// layout() fills them.
struct Layout {
    bool chart, plenum, graph, batch;
};

class LayoutTest : public ShellTest {
protected:
    Layout layout() {
        return {visible(Screen::averageValues), visible(Screen::customView), visible(Screen::graph),
                visible(Screen::batchDrying)};
    }
    // Each panel is compared on its own, so a failure says which one differs and when.
    void expectLayout(Layout want, const char* when) {
        const Layout got = layout();
        EXPECT_EQ(got.chart, want.chart) << when;
        EXPECT_EQ(got.plenum, want.plenum) << when;
        EXPECT_EQ(got.graph, want.graph) << when;
        EXPECT_EQ(got.batch, want.batch) << when;
    }
};

// Continuous flow table view shows average values with custom view, graph view shows the graph
// alone, and staged batch shows custom view with the batch panel.
constexpr Layout kChartView{true, true, false, false};
constexpr Layout kGraphView{false, false, true, false};
constexpr Layout kBatch{false, true, false, true};

// Before any frame the main screen is up, every selection screen and the warning window are
// hidden, and every face button is visible.
TEST_F(LayoutTest, MainScreenBeforeAnyFrame) {
    for (Screen s : {Screen::dryerPic, Screen::rightStatusBar, Screen::buttonBar})
        EXPECT_TRUE(visible(s)) << screenRow(s).className;
    for (Screen s : {Screen::viewSelection, Screen::warning, Screen::lineGraph, Screen::timerSelect,
                     Screen::tempSelect, Screen::setupSelection, Screen::extendedSetup})
        EXPECT_FALSE(visible(s)) << screenRow(s).className;
    expectLayout(kChartView, "start");
    for (const FaceButtonRow& b : kMainButtons)
        EXPECT_TRUE(isWindowVisible(mainButton(b.id))) << b.text;
    EXPECT_EQ(windowRect(screenWindow(Screen::customView)), rectXywh(240, 245, 400, 175));
    EXPECT_EQ(windowText(screenWindow(Screen::tempSelect)),
              " SELECT TEMPERATURE SETPOINT TO MODIFY - 02");
}

class SavedGraphViewTest : public LayoutTest {
protected:
    // Writes graph view as the saved view before start; the test below shows start still comes up
    // in chart view.
    void beforeStart() override {
        setSettingsFile(settingsFile);
        writeSettingByte("SCREEN_VIEW_SELECTION", 1);
    }
};

TEST_F(SavedGraphViewTest, StartsInChartViewWhateverWasSaved) {
    expectLayout(kChartView, "start with graph view saved");
}

// Batch takes precedence over the graph bit: in mode 1, setting 0x40 still gives kBatch, and that
// bit then shows the graph once mode 0 returns.
TEST_F(LayoutTest, FramesSwitchTheRightHandPanels) {
    frame({{field::displayOptions, 0x40}});
    expectLayout(kGraphView, "graph view bit set");
    frame({{field::displayOptions, 0x00}});
    expectLayout(kChartView, "graph view bit cleared");
    frame({{field::dryingMode, 1}});
    expectLayout(kBatch, "staged batch, chart view");
    frame({{field::displayOptions, 0x40}});
    expectLayout(kBatch, "staged batch, graph view");
    frame({{field::dryingMode, 0}});
    expectLayout(kGraphView, "back to continuous flow");
}

// Opening setup sets mainLayoutAllowed to 0, so the staged batch frame is not laid out while the
// setup screen is up.
TEST_F(LayoutTest, DryingModeChangeWaitsWhileTheSetupScreenIsOpen) {
    press(screenWindow(Screen::buttonBar), cmdSetup);
    EXPECT_TRUE(visible(Screen::setupSelection));
    EXPECT_EQ(theDryer().mainLayoutAllowed, 0);
    frame({{field::dryingMode, 1}});
    EXPECT_FALSE(visible(Screen::batchDrying));

    // The setup screen's exit: layout allowed again, main screen back.
    showWindow(screenWindow(Screen::setupSelection), false);
    theDryer().mainLayoutAllowed = 1;
    ShowMainScreen();
    // The mode 1 frame held while setup was open is applied now.
    expectLayout(kBatch, "after the setup screen closed");
}

// A selection screen hides the main screen, every panel and the Timers button itself; hiding it
// and calling ShowMainScreen restores the chart view, since no frame changed the layout.
TEST_F(LayoutTest, SelectionScreensHideAndRestoreTheMainScreen) {
    press(screenWindow(Screen::buttonBar), cmdTimers);
    EXPECT_TRUE(visible(Screen::timerSelect));
    for (Screen s : {Screen::dryerPic, Screen::rightStatusBar, Screen::buttonBar,
                     Screen::averageValues, Screen::customView, Screen::batchDrying})
        EXPECT_FALSE(visible(s)) << screenRow(s).className;
    EXPECT_FALSE(isWindowVisible(mainButton(cmdTimers)));

    showWindow(screenWindow(Screen::timerSelect), false);
    ShowMainScreen();
    expectLayout(kChartView, "back on the main screen");
    EXPECT_TRUE(visible(Screen::dryerPic));
}

// The warning window and an open dialog stay over every screen window that the layout, the
// view selection or a selection screen brings up.
TEST_F(LayoutTest, WarningWindowAndDialogsStayOverEveryScreenThatComesUp) {
    const Window warning = screenWindow(Screen::warning);
    showWindow(warning, true);
    frame({{field::shutdownFlags, 0x20}});  // the DEFAULTS dialog opens
    const Window dialog = findDialog(kDefaultsDialogId);
    ASSERT_NE(dialog, nullptr);
    moveWindow(dialog, 300, 330);  // clear of the points below
    const Window buttons = screenWindow(Screen::buttonBar);
    const Window views = screenWindow(Screen::viewSelection);

    // Each way shows windows that could cover the warning or the dialog: dryer frames, view
    // selection choices, and entering and leaving Timers and Temp.
    const struct {
        const char* way;
        std::function<void()> bringUp;
    } ways[] = {
        {"graph view from the dryer",
         [&] {
             frame({{field::displayOptions, 0x40}});
         }},
        {"chart view from the dryer",
         [&] {
             frame({{field::displayOptions, 0}});
         }},
        {"staged batch",
         [&] {
             frame({{field::dryingMode, 1}});
         }},
        {"continuous flow",
         [&] {
             frame({{field::dryingMode, 0}});
         }},
        {"View, Graph View",
         [&] {
             press(buttons, cmdView);
             press(views, cmdGraphView);
         }},
        {"View, Table View",
         [&] {
             press(buttons, cmdView);
             press(views, cmdChartView);
         }},
        {"Timers", [&] { press(buttons, cmdTimers); }},
        {"back from Timers",
         [&] {
             showWindow(screenWindow(Screen::timerSelect), false);
             ShowMainScreen();
         }},
        {"Temp", [&] { press(buttons, cmdTemps); }},
        {"back from Temp",
         [&] {
             showWindow(screenWindow(Screen::tempSelect), false);
             ShowMainScreen();
         }},
    };
    for (const auto& way : ways) {
        way.bringUp();
        processPending();
        // After every way, three sample points must still hit the warning window and a point
        // inside the moved dialog must hit the dialog, so no window shown later rises above
        // either.
        for (Point p : {Point{400, 100}, Point{300, 200}, Point{30, 300}})
            EXPECT_EQ(topWindowAt(p), warning) << way.way << " at " << p.x << ", " << p.y;
        EXPECT_EQ(topWindowAt({320, 340}), dialog) << way.way;
    }
    // The ways end in continuous flow with Table View chosen, so the chart view is back.
    expectLayout(kChartView, "after every way");
}

}  // namespace
