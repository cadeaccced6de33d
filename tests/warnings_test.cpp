// The warning catalogue and board names, the warning window over the main screen, and the
// help viewer with its files on the panel's disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "link/dryer_state.h"
#include "platform/dialog.h"
#include "platform/painter.h"
#include "platform/panel_access.h"
#include "shell/main_window.h"
#include "shell/ticks.h"
#include "tests/shell_fixture.h"
#include "warnings/warning_catalogue.h"

namespace {

// --- Catalogue ----------------------------------------------------------------------------

TEST(WarningCatalogue, FanHeaterBoardsRepeatTheFirstBoardsWarnings) {
    const struct {
        int node, warning;
        const char* text;
    } cases[] = {
        {5, 5, "0505 - BURNER #4 GRAIN OVERHEAT"},
        {7, 19, "0713 - FAN #6 NETWORK CONNECTION FAILED"},
        {3, 0, "0300 - BEGIN FAN/HEATER #2 WARNINGS"},
        {6, 2, "0602 - BURNER #5 HOUSING TEMP HI LIMIT"},
        {4, 18, "0412 - FAN #3 HAD AIRLFOW BEFORE FAN POWER"},
        {3, 20, ""},  // only fan/heater #1 has warning 20
        {7, 20, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(warningText(c.node, c.warning), c.text) << c.node << "/" << c.warning;
}

TEST(WarningCatalogue, TextsVerbatimAndEmptySlots) {
    const struct {
        int node, warning;
        const char* text;
    } cases[] = {
        {0, 0, "PLACE HOLDER MESSAGE"},
        {1, 0, "0100 - BEGIN DISPLAY I/O ERROR"},
        {2, 20, "0214 - J4-02 GAS PRESSURE LOW LIMIT"},
        {10, 0, "0A00 - BEGIN FH #3 INTERFACE WARNINGS"},
        {14, 5, "0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED"},
        {14, 24, "0E18 - MAIN I/O J2-02 - METERING MOTOR OVERLOAD)"},
        {15, 3, "0F03 - MAX GRAIN TEMPERATURE EXCEEDED"},
        {0, 1, ""},
        {1, 11, ""},
        {14, 26, ""},
        {15, 29, ""},
        // No slot: the same empty text, nothing read outside the table.
        {16, 0, ""},
        {255, 255, ""},
        {14, 30, ""},
        {-1, 5, ""},
        {2, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(warningText(c.node, c.warning), c.text) << c.node << "/" << c.warning;
}

TEST(WarningCatalogue, EveryTextStartsWithItsOwnCode) {
    for (int node = 1; node < kCatalogueNodes; ++node) {
        for (int id = 0; id < kCatalogueWarnings; ++id) {
            const std::string text = warningText(node, id);
            if (text.empty()) continue;
            char code[8];
            std::snprintf(code, sizeof code, "%02X%02X - ", node, id);
            EXPECT_EQ(text.substr(0, 7), code) << text;
        }
    }
}

TEST(NodeNames, NamesAndNodesWithoutOne) {
    const struct {
        int node;
        const char* name;
    } cases[] = {
        {1, "DISPLAY I/O"},
        {2, "FAN/HEATER #1"},
        {7, "FAN/HEATER #6"},
        {8, "FAN/HEATER INT #1"},
        {13, "FAN/HEATER INT #6"},
        {14, "MAIN I/O"},
        {15, "MOISTURE CONT"},
        {0, "kept"},
        {16, "kept"},
        {255, "kept"},
        {-3, "kept"},
    };
    for (const auto& c : cases) {
        std::string name = "kept";
        EXPECT_EQ(copyNodeName(c.node, name), std::string(c.name) != "kept") << c.node;
        EXPECT_EQ(name, c.name) << c.node;
    }
}

// --- Warning window ----------------------------------------------------------------------

constexpr int kHelpButton = 0x8844;

class WarningWindowTest : public ShellTest {
protected:
    Window window() { return screenWindow(Screen::warning); }
    // A warning with the link up, shown and painted with the headline's blink phase on.
    void showWarning(std::initializer_list<std::pair<int, uint8_t>> bytes, bool blink = true) {
        theDryer().linkAliveSeconds = 10;
        frame(bytes);
        if (blink)
            ticks.blinkWord |= kBlinkOn;
        else
            ticks.blinkWord &= ~kBlinkOn;
        fire(timerTenths);
        invalidate(window());
        processPending();
    }
    // Position 0..13 of the reconnect dash in the last paint, -1 when none was drawn.
    int dashPosition() {
        for (const DrawOp& op : lastPaint(window()))
            if (op.kind == DrawOp::Kind::line && op.penWidth == 6)
                return (op.points[0].x - 105) / 10;
        return -1;
    }
};

TEST_F(WarningWindowTest, LinkLostIsShownOverAWarningAndRaisesReconnect) {
    DryerState& s = theDryer();
    frame({{185, 5}, {186, 3}});
    s.linkAliveSeconds = 0;
    s.reconnectRequest = 0;
    fire(timerTenths);
    ASSERT_TRUE(visible(Screen::warning));
    EXPECT_EQ(windowText(window()), " CONNECTION TO DRYER LOST!");
    EXPECT_EQ(paintedTexts(window()), std::vector<std::string>{"Trying to Reconnect..."});
    EXPECT_EQ(s.reconnectRequest, 1);
    std::vector<std::string> pictures;
    for (const DrawOp& op : lastPaint(window()))
        if (op.kind == DrawOp::Kind::picture) pictures.push_back(op.text);
    EXPECT_EQ(pictures, (std::vector<std::string>{"bitmap 259", "bitmap 260"}));

    // The link comes back: the warning and its caption.
    s.linkAliveSeconds = 10;
    invalidate(window());
    processPending();
    EXPECT_EQ(windowText(window()), " WARNING - DRYER SHUTTING DOWN!");
    EXPECT_EQ(paintedTexts(window())[0], "0305 - BURNER #2 GRAIN OVERHEAT");
}

TEST_F(WarningWindowTest, CaptionChangesWithTheStateAndStaysWhileHidden) {
    EXPECT_EQ(windowText(window()), " WARNING - DRYER SHUTTING DOWN! - 05");
    showWarning({{185, 1}, {186, 14}});
    EXPECT_EQ(windowText(window()), " WARNING - DRYER SHUTTING DOWN!");
    theDryer().linkAliveSeconds = 0;
    fire(timerTenths, 3);  // the dash strip is repainted on the third tick
    EXPECT_EQ(windowText(window()), " CONNECTION TO DRYER LOST!");
    theDryer().linkAliveSeconds = 10;
    frame({{185, 0}, {186, 0}});
    fire(timerTenths);
    EXPECT_FALSE(visible(Screen::warning));
    EXPECT_EQ(windowText(window()), " CONNECTION TO DRYER LOST!");
}

TEST_F(WarningWindowTest, ReconnectDashSweepsAndPausesAtEachEnd) {
    theDryer().linkAliveSeconds = 0;
    fire(timerTenths);
    EXPECT_EQ(dashPosition(), 0);
    std::vector<int> seen;
    for (int step = 0; step < 16; ++step) {
        theDryer().reconnectRequest = 0;
        fire(timerTenths, 3);
        EXPECT_EQ(theDryer().reconnectRequest, 1);
        seen.push_back(dashPosition());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 12, 11}));
    // Back at the start it pauses once, then moves forward again.
    for (int step = 0; step < 11; ++step)
        fire(timerTenths, 3);
    EXPECT_EQ(dashPosition(), 0);
    fire(timerTenths, 3);
    EXPECT_EQ(dashPosition(), 0);
    fire(timerTenths, 3);
    EXPECT_EQ(dashPosition(), 1);
}

TEST_F(WarningWindowTest, ShutdownScreenTexts) {
    const std::string overheat = "0305 - BURNER #2 GRAIN OVERHEAT";
    const struct {
        const char* name;
        std::initializer_list<std::pair<int, uint8_t>> bytes;
        bool blink;
        std::vector<std::string> texts;
    } cases[] = {
        {"display I/O",
         {{186, 1}, {185, 0}},
         true,
         {"0100 - BEGIN DISPLAY I/O ERROR", "WARNING!", "PRESS STOP BUTTON TO CLEAR"}},
        {"headline off in the blink",
         {{186, 1}, {185, 0}},
         false,
         {"0100 - BEGIN DISPLAY I/O ERROR", "PRESS STOP BUTTON TO CLEAR"}},
        {"rear door: no emergency cooling lines",
         {{186, 14}, {185, 5}},
         true,
         {"0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED", "WARNING!",
          "PRESS STOP BUTTON TO CLEAR"}},
        {"grain overheat",
         {{186, 3}, {185, 5}},
         true,
         {overheat, "WARNING!", "PRESS STOP BUTTON TO CLEAR", "PRESS START FOR EMERGENCY COOLING",
          "WARNING: BEFORE ENTERING EMERGENCY COOLING INPSPECT",
          "DRYER FOR CAUSE OF TEMPERATURE HI LIMIT!"}},
        {"grain overheat in emergency cooling, grain temperature 1",
         {{186, 3}, {185, 5}, {188, 0x10 | 0x02}, {184, 1}, {91, 0x2C}, {92, 0x01}},
         true,
         {overheat, "EMERGENCY COOLING", "GRAIN TEMPERATURE: 300 \u00B0 F",
          "PRESS STOP BUTTON TO CLEAR", "WARNING: CONTINUE TO MONITOR DRYER", "AND TEMPERATURES!",
          "PRESS START TO RESTART DRYER"}},
        {"unknown grain temperature choice shows 0",
         {{186, 3}, {185, 5}, {188, 0x10}, {184, 7}, {93, 99}},
         false,
         {overheat, "GRAIN TEMPERATURE: 0 \u00B0 F", "PRESS STOP BUTTON TO CLEAR",
          "WARNING: CONTINUE TO MONITOR DRYER", "AND TEMPERATURES!"}},
        {"cool-down",
         {{186, 2}, {185, 9}, {188, 0x02}, {267, 4}, {268, 5}},
         true,
         {"0209 - BURNER #1 IGNITION FAILURE", "COOL DOWN: 4:05", "PRESS STOP BUTTON TO CLEAR",
          "PRESS START TO RESTART DRYER"}},
        {"no catalogue slot",
         {{186, 16}, {185, 40}},
         true,
         {"", "WARNING!", "PRESS STOP BUTTON TO CLEAR"}},
    };
    for (const auto& c : cases) {
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        showWarning(c.bytes, c.blink);
        EXPECT_EQ(paintedTexts(window()), c.texts) << c.name;
    }
}

TEST_F(WarningWindowTest, HeadlineFontsAndRenderedColours) {
    showWarning({{186, 3}, {185, 5}, {188, 0x02}, {267, 12}, {268, 30}});
    const std::vector<DrawOp>& ops = lastPaint(window());
    const auto headline = std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) {
        return op.kind == DrawOp::Kind::text && op.text == "COOL DOWN: 12:30";
    });
    ASSERT_NE(headline, ops.end());
    EXPECT_EQ(headline->font, (Font{40, 900}));
    EXPECT_EQ(headline->colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(headline->rect, (Rect{25, 5, 405, 45}));

    const Point origin = clientOrigin(window());
    EXPECT_EQ(panelPixel({origin.x + 2, origin.y + 300}), (Rgb{100, 100, 100}));  // background
    EXPECT_EQ(panelPixel({origin.x + 200, origin.y + 100}), (Rgb{255, 0, 0}));    // red rule
}

TEST_F(WarningWindowTest, HelpButtonFaces) {
    showWarning({{186, 7}, {185, 5}});
    const Window button = controlById(window(), kHelpButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(windowText(button), "WARNING_HELP");
    EXPECT_EQ(lastPaint(button).back().text, "bitmap 205");
    holdControl(window(), kHelpButton);
    processPending();
    EXPECT_EQ(lastPaint(button).back().text, "bitmap 204");
}

}  // namespace
