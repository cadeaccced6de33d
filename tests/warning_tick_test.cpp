// The warning window as the real 100 ms tick shows it: over the main screen's panels, and
// giving way to a strip that names the warning on a screen the operator opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/panel/panel_access.h"
#include "setup/setup_screens.h"
#include "shell/main_window.h"
#include "shell/timer_select_screen.h"
#include "tests/shell_fixture.h"

namespace {

class WarningTickTest : public ShellTest {
protected:
    void beforeStart() override { options.manualTimers = false; }

    // Runs the message loop, and with it the display's timers, for `ms` milliseconds.
    static void runFor(int ms) {
        const int id = startTimer(
            ms, [](void*) { postQuit(0); }, nullptr);
        runMessageLoop();
        stopTimer(id);
    }

    // Every control of the screen and of its panels can be reached: nothing lies over it.
    static void expectControlsInReach(Window screen, Window parent, const std::string& name) {
        for (Window c : childWindows(parent)) {
            if (!isWindowVisible(c)) continue;
            expectControlsInReach(screen, c, name);
            if (controlId(c) == 0) continue;
            const Rect r = windowRect(c);
            for (Point corner : {Point{r.left, r.top}, Point{r.right - 1, r.bottom - 1}})
                EXPECT_EQ(topWindowAt(corner), screen) << name << ": " << windowText(c);
        }
    }

    static std::string stripText() {
        const std::vector<std::string> texts = paintedTexts(screenWindow(Screen::warningStrip));
        return texts.size() == 2 ? texts[0] + " / " + texts[1] : "";
    }
};

TEST_F(WarningTickTest, AWarningGivesWayOnAScreenTheOperatorOpenedAndComesBackOnTheMainScreen) {
    theDryer().linkAliveSeconds = 10;
    frame({{field::warningNode, 14}, {field::warningId, 5}});
    runFor(250);
    ASSERT_TRUE(visible(Screen::warning));
    EXPECT_FALSE(visible(Screen::warningStrip));
    // Over the main screen's panels.
    EXPECT_EQ(topWindowAt({200, 200}), screenWindow(Screen::warning));

    const Window setup = screenWindow(Screen::setupSelection);
    const struct {
        const char* name;
        void (*open)();
        Screen screen;
        int exitId;
    } screens[] = {
        {"Timers", [] { pressControl(screenWindow(Screen::buttonBar), cmdTimers); },
         Screen::timerSelect, kTimerExitId},
        {"Temp", [] { pressControl(screenWindow(Screen::buttonBar), cmdTemps); },
         Screen::tempSelect, 34832},
        {"Setup", [] { pressControl(screenWindow(Screen::buttonBar), cmdSetup); },
         Screen::setupSelection, kSetupExitButtonId},
        {"Extended Setup",
         [] {
             pressControl(screenWindow(Screen::buttonBar), cmdSetup);
             pressControl(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
         },
         Screen::extendedSetup, kExtendedSetupExitButtonId},
    };
    for (const auto& c : screens) {
        c.open();
        runFor(250);
        EXPECT_FALSE(visible(Screen::warning)) << c.name;
        EXPECT_TRUE(visible(Screen::warningStrip)) << c.name;
        EXPECT_EQ(stripText(),
                  "DRYER SHUTTING DOWN! / 0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED")
            << c.name;
        expectControlsInReach(screenWindow(c.screen), screenWindow(c.screen), c.name);

        pressControl(screenWindow(c.screen), c.exitId);
        if (c.screen == Screen::extendedSetup) pressControl(setup, kSetupExitButtonId);
        runFor(250);
        EXPECT_TRUE(visible(Screen::warning)) << c.name;
        EXPECT_FALSE(visible(Screen::warningStrip)) << c.name;
    }
}

TEST_F(WarningTickTest, TheStripFollowsTheWarningAndALostLinkKeepsTheWholeWindow) {
    theDryer().linkAliveSeconds = 10;
    frame({{field::warningNode, 14}, {field::warningId, 5}});
    pressControl(screenWindow(Screen::buttonBar), cmdSetup);
    runFor(250);
    ASSERT_TRUE(visible(Screen::warningStrip));

    frame({{field::warningNode, 15}, {field::warningId, 4}});
    EXPECT_EQ(stripText(), "DRYER SHUTTING DOWN! / 0F04 - UNKNOWN WARNING");

    // The lost link's window asks the link to reconnect: it stays over every screen.
    theDryer().linkAliveSeconds = 0;
    runFor(250);
    EXPECT_TRUE(visible(Screen::warning));
    EXPECT_FALSE(visible(Screen::warningStrip));

    theDryer().linkAliveSeconds = 10;
    frame({{field::warningNode, 0}, {field::warningId, 0}});
    runFor(250);
    EXPECT_FALSE(visible(Screen::warning));
    EXPECT_FALSE(visible(Screen::warningStrip));
}

}  // namespace
