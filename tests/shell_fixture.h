#pragma once
// In-process display for GUI tests: the real windows on the offscreen panel, timers and
// message boxes driven by the test, and the screen openers replaced by recorders so that a
// test sees what the shell asked to open (a test puts real openers back where it needs them).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "link/dryer_state.h"
#include "link/status_decoder.h"
#include "platform/panel/panel_access.h"
#include "shell/link_wiring.h"
#include "shell/screen_openers.h"
#include "shell/screen_windows.h"
#include "shell/startup.h"
#include "tests/field_values.h"

// A help text's first line: a box is checked by its caption and first line, not a copy of
// its whole text.
inline std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// What the shell asked the other subsystems to open, as lines of text.
std::vector<std::string>& openedWindows();

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Runs before the display starts (settings to load, for example).
    virtual void beforeStart() {}
    void TearDown() override;

    // Writes the values into the status frame kept from the last call, decodes it as the link
    // thread would and lets the posted work run.
    void frame(std::initializer_list<FieldValue> values);
    bool visible(Screen s) { return isWindowVisible(screenWindow(s)); }
    void fire(int timerId, int times = 1);
    // Stops the display and starts it again with the same options (files changed meanwhile).
    void restartDisplay();
    void press(Window parent, int id, int times = 1) {
        for (int i = 0; i < times; ++i) {
            pressControl(parent, id);
            processPending();
        }
    }

    std::filesystem::path dir;
    std::string settingsFile;
    DisplayOptions options;
    uint8_t frameBytes[kStatusFrameBytes] = {};
};
