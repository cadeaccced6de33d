// The warning catalogue and board names, the warning window over the main screen, and the
// help viewer with its files on the panel's disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/contrast.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "platform/panel/panel_access.h"
#include "shell/main_window.h"
#include "shell/ticks.h"
#include "tests/shell_fixture.h"
#include "warnings/help_viewer.h"
#include "warnings/help_viewer_state.h"
#include "warnings/warning_catalogue.h"

namespace {

// --- Catalogue ----------------------------------------------------------------------------

TEST(WarningCatalogue, FanHeaterBoardsRepeatTheFirstBoardsWarnings) {
    // Each case pairs a board node and a warning id with the catalogue text. Nodes 3 to 7 give the
    // texts of node 2's board, renumbered: node 5 with warning 5 reads "0505 - BURNER #4", so node
    // n names unit #n-1. Warning 19 shows as code 13, because the id is printed in hex.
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
    // Streaming node/warning into the failure message names the failing case, since the loop
    // reports every case from the same line.
    for (const auto& c : cases)
        EXPECT_STREQ(warningText(c.node, c.warning), c.text) << c.node << "/" << c.warning;
}

// Texts are compared character for character. Empty slots inside the table and ids outside it
// (negative, node 16 and up, warning 30 on node 14) all give the empty string, not a crash or a
// neighbouring entry.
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
    // Same loop as above, with the pair printed on failure.
    for (const auto& c : cases)
        EXPECT_STREQ(warningText(c.node, c.warning), c.text) << c.node << "/" << c.warning;
}

// Node 0 is skipped because its one text, "PLACE HOLDER MESSAGE", carries no code prefix. Empty
// slots are skipped too, so only real texts are checked.
TEST(WarningCatalogue, EveryTextStartsWithItsOwnCode) {
    // kCatalogueNodes and kCatalogueWarnings bound the table, so this walks every slot that
    // warningText can return text for.
    for (int node = 1; node < kCatalogueNodes; ++node) {
        for (int id = 0; id < kCatalogueWarnings; ++id) {
            const std::string text = warningText(node, id);
            if (text.empty()) continue;
            // Eight bytes hold the four hex digits, " - " and the terminating NUL. For example
            // node 14 with id 24 gives "0E18 - ".
            char code[8];
            // %02X prints uppercase hex with a leading zero, matching codes such as "0A00" and
            // "0F03" in the catalogue.
            std::snprintf(code, sizeof code, "%02X%02X - ", node, id);
            // Only the first seven characters are compared, so the text after the code is free.
            EXPECT_EQ(text.substr(0, 7), code) << text;
        }
    }
}

// copyNodeName writes a name only for nodes 1 to 15 and returns true. For any other node it
// returns false and leaves the string as it was, which the "kept" sentinel shows.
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
        // Preset to "kept" so a call that writes nothing can be told apart from one that writes.
        std::string name = "kept";
        // The expected return is derived from the table: true exactly when the case expects a real
        // name.
        EXPECT_EQ(copyNodeName(c.node, name), std::string(c.name) != "kept") << c.node;
        EXPECT_EQ(name, c.name) << c.node;
    }
}

// --- Warning window ----------------------------------------------------------------------

constexpr int kHelpButton = 34884;

// The fixture drives the shell's warning screen and help viewers through frames, timer ticks and
// painting, and records each paint as a list of draw operations.
class WarningWindowTest : public ShellTest {
protected:
    // Resets the shared help-origin flag and door animation counter, then copies the help files
    // into the fixture's disk folder. Tests can then delete or rewrite files there without
    // touching DRYER_HELP_DIR.
    void SetUp() override {
        ShellTest::SetUp();
        helpFromHistory = false;
        doorAnimationFrame = 0;
        std::filesystem::copy(DRYER_HELP_DIR, dir / "disk",
                              std::filesystem::copy_options::recursive);
    }
    // The viewer resolves its "\Hard Disk\WarningBitmaps" paths to this folder, which is why files
    // written or removed here change what it shows.
    std::filesystem::path helpFolder() { return dir / "disk" / "WarningBitmaps"; }
    void writeHelpFile(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR LF pairs and other bytes exactly as given, since the text parser's
        // line rules depend on them.
        std::ofstream(helpFolder() / name, std::ios::binary) << bytes;
    }
    // The name of the picture the viewer drew last ("" when none).
    std::string viewerPicture(Window viewer) {
        // Takes the first picture operation of the most recent paint.
        for (const DrawOp& op : lastPaint(viewer))
            if (op.kind == DrawOp::Kind::picture) return op.text;
        return "";
    }
    std::vector<std::string> viewerRows(Window viewer) {
        std::vector<std::string> rows;
        // Rows come from the viewer's text list box, one string per line that helpTextRows
        // produced.
        for (int i = 0; i < listBoxCount(viewer, kHelpTextListId); ++i)
            rows.push_back(listBoxRow(viewer, kHelpTextListId, i));
        return rows;
    }
    Window open(int node, int warning, bool fromHistory) {
        // The warning window is the parent, and fromHistory decides whether clearing the live
        // warning closes this viewer.
        const Window viewer = openHelpViewer(node, warning, window(), fromHistory);
        // Pumps pending messages so the viewer is created and painted; a missing-picture question
        // is also posted from that paint.
        processPending();
        return viewer;
    }
    Window window() { return screenWindow(Screen::warning); }
    // A warning with the link up, shown and painted with the headline's blink phase on.
    void showWarning(std::initializer_list<FieldValue> bytes, bool blink = true) {
        // A nonzero linkAliveSeconds counts as a live link; zero makes the screen show the
        // connection-lost face instead of the warning.
        theDryer().linkAliveSeconds = 10;
        frame(bytes);
        // The kBlinkOn bit decides whether the blinking "WARNING!" headline is drawn in this
        // paint. The texts test shows it missing when the bit is clear.
        if (blink)
            phases.blinkWord |= kBlinkOn;
        else
            phases.blinkWord &= ~kBlinkOn;
        // One tick lets the shell take in the frame and show or hide the warning screen.
        fire(timerTenths);
        // Forces a repaint so lastPaint reflects the blink phase just set, not an older paint.
        invalidate(window());
        processPending();
    }
    // Position 0..13 of the reconnect dash in the last paint, -1 when none was drawn.
    int dashPosition() {
        // The dash is the only line drawn with a six-pixel pen. Its start x is 105 plus ten per
        // position, so x 135 gives position 3.
        for (const DrawOp& op : lastPaint(window()))
            if (op.kind == DrawOp::Kind::line && op.penWidth == 6)
                return (op.points[0].x - 105) / 10;
        return -1;
    }
};

TEST_F(WarningWindowTest, LinkLostIsShownOverAWarningAndRaisesReconnect) {
    // The warning fields are set while the link is down, so the screen appears in its lost-link
    // form.
    DryerState& s = theDryer();
    frame({{field::warningId, 5}, {field::warningNode, 3}});
    s.linkAliveSeconds = 0;
    s.reconnectRequest = 0;
    // A single tick with linkAliveSeconds at 0 is enough to change the caption and raise
    // reconnectRequest to 1.
    fire(timerTenths);
    ASSERT_TRUE(visible(Screen::warning));
    EXPECT_EQ(windowText(window()), " CONNECTION TO DRYER LOST!");
    EXPECT_EQ(paintedTexts(window()), std::vector<std::string>{"Trying to Reconnect..."});
    EXPECT_EQ(s.reconnectRequest, 1);
    std::vector<std::string> pictures;
    for (const DrawOp& op : lastPaint(window()))
        if (op.kind == DrawOp::Kind::picture) pictures.push_back(op.text);
    // The lost-link face is drawn from two pictures, in this order.
    EXPECT_EQ(pictures, (std::vector<std::string>{"bitmap 259", "bitmap 260"}));

    // The link comes back: the warning and its caption.
    s.linkAliveSeconds = 10;
    invalidate(window());
    processPending();
    EXPECT_EQ(windowText(window()), " WARNING - DRYER SHUTTING DOWN!");
    EXPECT_EQ(paintedTexts(window())[0], "0305 - BURNER #2 GRAIN OVERHEAT");
}

TEST_F(WarningWindowTest, CaptionChangesWithTheStateAndStaysWhileHidden) {
    // Before any warning is shown, the caption carries a " - 05" suffix. Showing a warning
    // replaces it.
    EXPECT_EQ(windowText(window()), " WARNING - DRYER SHUTTING DOWN! - 05");
    showWarning({{field::warningId, 1}, {field::warningNode, 14}});
    EXPECT_EQ(windowText(window()), " WARNING - DRYER SHUTTING DOWN!");
    theDryer().linkAliveSeconds = 0;
    fire(timerTenths, 3);  // the dash strip is repainted on the third tick
    EXPECT_EQ(windowText(window()), " CONNECTION TO DRYER LOST!");
    theDryer().linkAliveSeconds = 10;
    // Clearing the warning while the link is up hides the screen, but the caption keeps the last
    // text set, the lost-link one.
    frame({{field::warningId, 0}, {field::warningNode, 0}});
    fire(timerTenths);
    EXPECT_FALSE(visible(Screen::warning));
    EXPECT_EQ(windowText(window()), " CONNECTION TO DRYER LOST!");
}

// The dash moves one place every three ticks. It stops for one extra step at each end before
// turning.
TEST_F(WarningWindowTest, ReconnectDashSweepsAndPausesAtEachEnd) {
    theDryer().linkAliveSeconds = 0;
    fire(timerTenths);
    EXPECT_EQ(dashPosition(), 0);
    std::vector<int> seen;
    for (int step = 0; step < 16; ++step) {
        // reconnectRequest is cleared before each step and is set again within those three ticks,
        // so a reconnect is requested on every move.
        theDryer().reconnectRequest = 0;
        fire(timerTenths, 3);
        EXPECT_EQ(theDryer().reconnectRequest, 1);
        seen.push_back(dashPosition());
    }
    // Position 13 shows twice, which is the pause at the far end, and then the dash runs back.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 12, 11}));
    // Back at the start it pauses once, then moves forward again.
    for (int step = 0; step < 11; ++step)
        fire(timerTenths, 3);
    // After 16 steps the dash is at 11; eleven more steps bring it to 0.
    EXPECT_EQ(dashPosition(), 0);
    fire(timerTenths, 3);
    EXPECT_EQ(dashPosition(), 0);
    fire(timerTenths, 3);
    EXPECT_EQ(dashPosition(), 1);
}

TEST_F(WarningWindowTest, ShutdownScreenTexts) {
    const std::string overheat = "0305 - BURNER #2 GRAIN OVERHEAT";
    // Each case gives the frame fields, the blink phase and the full ordered list of texts the
    // paint must draw.
    const struct {
        const char* name;
        std::initializer_list<FieldValue> bytes;
        bool blink;
        std::vector<std::string> texts;
    } cases[] = {
        {"display I/O",
         {{field::warningNode, 1}, {field::warningId, 0}},
         true,
         {"0100 - BEGIN DISPLAY I/O ERROR", "WARNING!", "PRESS STOP BUTTON TO CLEAR"}},
        {"headline off in the blink",
         {{field::warningNode, 1}, {field::warningId, 0}},
         false,
         {"0100 - BEGIN DISPLAY I/O ERROR", "PRESS STOP BUTTON TO CLEAR"}},
        {"rear door: no emergency cooling lines",
         {{field::warningNode, 14}, {field::warningId, 5}},
         true,
         {"0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED", "WARNING!",
          "PRESS STOP BUTTON TO CLEAR"}},
        {"grain overheat",
         {{field::warningNode, 3}, {field::warningId, 5}},
         true,
         {overheat, "WARNING!", "PRESS STOP BUTTON TO CLEAR", "PRESS START FOR EMERGENCY COOLING",
          "WARNING: BEFORE ENTERING EMERGENCY COOLING INPSPECT",
          "DRYER FOR CAUSE OF TEMPERATURE HI LIMIT!"}},
        {"grain overheat in emergency cooling, grain temperature 1",
         {{field::warningNode, 3},
          {field::warningId, 5},
          {field::shutdownFlags, 0x10 | 0x02},
          {field::grainTempSelect, 1},
          {field::dryerGrainTemp[1], 300}},
         true,
         {overheat, "EMERGENCY COOLING", "GRAIN TEMPERATURE: 300 \u00B0 F",
          "PRESS STOP BUTTON TO CLEAR", "WARNING: CONTINUE TO MONITOR DRYER", "AND TEMPERATURES!"}},
        // The grain overheat's lines keep their place during a cool-down: no restart line.
        {"grain overheat in a cool-down",
         {{field::warningNode, 7},
          {field::warningId, 5},
          {field::shutdownFlags, 0x02},
          {field::coolDown, 4 * 60 + 5}},
         true,
         {"0705 - BURNER #6 GRAIN OVERHEAT", "COOL DOWN: 4:05", "PRESS STOP BUTTON TO CLEAR",
          "PRESS START FOR EMERGENCY COOLING",
          "WARNING: BEFORE ENTERING EMERGENCY COOLING INPSPECT",
          "DRYER FOR CAUSE OF TEMPERATURE HI LIMIT!"}},
        {"unknown grain temperature choice shows 0",
         {{field::warningNode, 3},
          {field::warningId, 5},
          {field::shutdownFlags, 0x10},
          {field::grainTempSelect, 7},
          {field::dryerGrainTemp[2], 99}},
         false,
         {overheat, "GRAIN TEMPERATURE: 0 \u00B0 F", "PRESS STOP BUTTON TO CLEAR",
          "WARNING: CONTINUE TO MONITOR DRYER", "AND TEMPERATURES!"}},
        {"cool-down",
         {{field::warningNode, 2},
          {field::warningId, 9},
          {field::shutdownFlags, 0x02},
          {field::coolDown, 4 * 60 + 5}},
         true,
         {"0209 - BURNER #1 IGNITION FAILURE", "COOL DOWN: 4:05", "PRESS STOP BUTTON TO CLEAR",
          "PRESS START TO RESTART DRYER"}},
        // A warning without a text shows its code, as the shutdown history records it.
        {"empty catalogue slot",
         {{field::warningNode, 15}, {field::warningId, 4}},
         true,
         {"0F04 - UNKNOWN WARNING", "WARNING!", "PRESS STOP BUTTON TO CLEAR"}},
        {"no catalogue slot",
         {{field::warningNode, 16}, {field::warningId, 40}},
         true,
         {"1028 - UNKNOWN WARNING", "WARNING!", "PRESS STOP BUTTON TO CLEAR"}},
    };
    for (const auto& c : cases) {
        // Every frame byte is cleared first so that shutdownFlags, coolDown or grain temperatures
        // from an earlier case cannot change this one.
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        showWarning(c.bytes, c.blink);
        EXPECT_EQ(paintedTexts(window()), c.texts) << c.name;
    }
}

TEST_F(WarningWindowTest, HeadlineFontsAndRenderedColours) {
    // The cool-down of 12 * 60 + 30 = 750 seconds is shown as "COOL DOWN: 12:30".
    showWarning({{field::warningNode, 3},
                 {field::warningId, 5},
                 {field::shutdownFlags, 0x02},
                 {field::coolDown, 12 * 60 + 30}});
    const std::vector<DrawOp>& ops = lastPaint(window());
    // The headline is found by its exact text, because its place in the paint order varies with
    // the case.
    const auto headline = std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) {
        return op.kind == DrawOp::Kind::text && op.text == "COOL DOWN: 12:30";
    });
    ASSERT_NE(headline, ops.end());
    EXPECT_EQ(headline->font, (Font{40, 900}));
    EXPECT_EQ(headline->colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(headline->rect, (Rect{25, 5, 405, 45}));

    // Panel pixels are read in screen coordinates, so client offsets are added to the window's
    // origin.
    const Point origin = clientOrigin(window());
    // The point (2, 300) lies on the plain background; (200, 100) lies on the lower red rule.
    EXPECT_EQ(panelPixel({origin.x + 2, origin.y + 300}), (Rgb{100, 100, 100}));  // background
    EXPECT_EQ(panelPixel({origin.x + 200, origin.y + 100}), (Rgb{255, 0, 0}));    // red rule
}

// In high contrast the window stands on black and every warning's code and text is drawn
// large, in full, between the red rules.
TEST_F(WarningWindowTest, InHighContrastEveryWarningTextIsLargeAndWhole) {
    // High contrast is switched on before any warning is shown, so every paint below uses it.
    setHighContrast(true);
    int drawn = 0;
    // Every node and warning id the catalogue can hold is tried. Those shown as "UNKNOWN" (empty
    // slots) are skipped, since only catalogue texts are checked.
    for (int node = 1; node < 16; ++node)
        for (int warning = 0; warning < 30; ++warning) {
            if (shownWarningText(node, warning).find("UNKNOWN") != std::string::npos) continue;
            showWarning({{field::warningNode, node}, {field::warningId, warning}});
            for (const DrawOp& op : lastPaint(window())) {
                // Only the operation that draws this warning's shown text is checked, not the
                // headline or the button lines.
                if (op.kind != DrawOp::Kind::text || op.text != shownWarningText(node, warning))
                    continue;
                ++drawn;
                // drawnFont is the font actually used, so this checks that any shrinking to fit
                // stops at 20 pixels high.
                EXPECT_GE(op.drawnFont.height, 20) << op.text;
                // The text's drawn extent lies wholly inside its rectangle, so no part of a long
                // warning is cut off.
                EXPECT_GE(op.extent.left, op.rect.left) << op.text;
                EXPECT_LE(op.extent.right, op.rect.right) << op.text;
                EXPECT_GE(op.extent.top, op.rect.top) << op.text;
                EXPECT_LE(op.extent.bottom, op.rect.bottom) << op.text;
                EXPECT_GT(op.rect.top, 50);      // below the upper rule
                EXPECT_LT(op.rect.bottom, 100);  // above the lower one
            }
        }
    // Guards against the checks passing with nothing to check: more than 100 warnings must have
    // been found and measured.
    EXPECT_GT(drawn, 100);
    const Point origin = clientOrigin(window());
    EXPECT_EQ(panelPixel({origin.x + 2, origin.y + 300}), kBlack);
}

TEST_F(WarningWindowTest, HelpButtonFacesAndOpeningTheViewer) {
    showWarning({{field::warningNode, 7}, {field::warningId, 5}});
    // The help button is found by its control id; its window text is a resource name, not the face
    // the operator sees.
    const Window button = controlById(window(), kHelpButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(windowText(button), "WARNING_HELP");
    // The released face is bitmap 205, and holding the button switches it to 204 before it is let
    // go.
    EXPECT_EQ(lastPaint(button).back().text, "bitmap 205");
    holdControl(window(), kHelpButton);
    processPending();
    EXPECT_EQ(lastPaint(button).back().text, "bitmap 204");
    // The viewer opens on release, not on the press.
    releaseControl(window(), kHelpButton);
    processPending();

    const Window viewer = findDialog(kHelpViewerDialogId);
    ASSERT_NE(viewer, nullptr);
    // helpViewerWindow tracks the newest viewer.
    EXPECT_EQ(helpViewerWindow, viewer);
    EXPECT_EQ(windowParent(viewer), window());
    EXPECT_EQ(windowText(viewer), "Shutdown Help File - 34");
    EXPECT_EQ(helpViewerTopic(viewer), (HelpTopic{7, 5}));
    // A viewer opened from the live warning leaves helpFromHistory false, so it will close when
    // the warning clears.
    EXPECT_FALSE(helpFromHistory);
}

// --- Help viewer --------------------------------------------------------------------------

std::vector<std::string> rowsOf(const std::string& text) {
    // helpTextRows takes a byte span, so the string's chars are viewed as unsigned bytes; 8-bit
    // characters such as 0xB0 pass through as bytes.
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return helpTextRows({bytes, text.size()});
}

// The cases show these rules. A tab becomes spaces up to four, and a line counts only once its LF
// is read. After a CR, or at a NUL, the rest of the line up to the LF is dropped. A row is cut at
// 500 characters: 498 x's plus the tab give two spaces, and "yz" is lost.
TEST(HelpText, LineRules) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> rows;
    } cases[] = {
        {"tab, CR LF, last line without LF", "AB\tC\r\nD", {"AB    C"}},
        {"CR LF lines", "one\r\ntwo\r\n", {"one", "two"}},
        {"after a CR nothing shows up to the LF", "x\ry\tz\r\nw\n", {"x", "w"}},
        {"LF alone ends a line", "a\n\nb\n", {"a", "", "b"}},
        {"8-bit text",
         "90\xB0"
         "F\r\n",
         {"90\u00B0F"}},
        {"a row ends at a NUL", std::string("ab\0cd\n", 6), {"ab"}},
        {"long rows are cut", std::string(498, 'x') + "\tyz\n", {std::string(498, 'x') + "  "}},
        {"empty file", "", {}},
    };
    // The case name is streamed into the message because the cases share this one line.
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(c.text), c.rows) << c.name;
}

// The file is read only up to its first 16384 bytes, and a line counts only if its LF lies within
// them.
TEST(HelpText, OnlyLinesCompleteWithinTheFirst16384BytesShow) {
    std::string text;
    for (int i = 0; i < 163; ++i)
        text += std::string(98, 'a') + "\r\n";  // 16300 bytes
    const std::string last(82, 'b');
    text += last + "\r\n";  // its LF is byte 16384, the last one read
    text += "cut\r\n";
    const std::vector<std::string> rows = rowsOf(text);
    // The 163 full lines plus the 82-character line give 164 rows; "cut" lies past the limit.
    ASSERT_EQ(rows.size(), 164u);
    EXPECT_EQ(rows.back(), last);

    text.erase(16383, 1);  // now the LF of that line lies beyond the cut
    EXPECT_EQ(rowsOf(text).size(), 163u);
}

// Nodes 3 and 7 map to node 2's files, and node 8 keeps its own number. Numbers are padded to two
// digits but never cut, as 255 and 200 show.
TEST(HelpFiles, PathsFromTheTwoNumbers) {
    const struct {
        int node, warning;
        const char* extension;
        const char* path;
    } cases[] = {
        {7, 5, ".bmp", "\\Hard Disk\\WarningBitmaps\\NID_02_WARNING_ID_05.bmp"},
        {3, 5, ".txt", "\\Hard Disk\\WarningBitmaps\\NID_02_WARNING_ID_05.txt"},
        {2, 19, ".txt", "\\Hard Disk\\WarningBitmaps\\NID_02_WARNING_ID_19.txt"},
        {14, 5, ".bmp", "\\Hard Disk\\WarningBitmaps\\NID_14_WARNING_ID_05.bmp"},
        {8, 0, ".bmp", "\\Hard Disk\\WarningBitmaps\\NID_08_WARNING_ID_00.bmp"},
        {1, 1, ".txt", "\\Hard Disk\\WarningBitmaps\\NID_01_WARNING_ID_01.txt"},
        {255, 200, ".txt", "\\Hard Disk\\WarningBitmaps\\NID_255_WARNING_ID_200.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(helpFilePath(c.node, c.warning, c.extension), c.path);
    // Door frame 0 is IMG_0141 and frame 6 is IMG_0144; the animation test shows frames 3 to 6 all
    // use that last image.
    EXPECT_EQ(doorFramePath(0), "\\Hard Disk\\WarningBitmaps\\IMG_0141.bmp");
    EXPECT_EQ(doorFramePath(6), "\\Hard Disk\\WarningBitmaps\\IMG_0144.bmp");
}

TEST_F(WarningWindowTest, ViewerShowsTheTopicsPictureAndText) {
    // Written with CR LF and a tab, to show that the viewer's text goes through the same line
    // rules as helpTextRows.
    writeHelpFile("NID_02_WARNING_ID_05.txt", "First\tline\r\nSecond line\r\n");
    const struct {
        int node, warning;
        const char* picture;
    } cases[] = {
        {7, 5, "NID_02_WARNING_ID_05.bmp"},  // the fan/heater boards share node 2's files
        {2, 5, "NID_02_WARNING_ID_05.bmp"},
        {14, 5, "NID_14_WARNING_ID_05.bmp"},  // no live warning: the topic picture
        {1, 1, "NID_01_WARNING_ID_01.bmp"},
    };
    // Opened from the history, so no live warning is involved and each viewer shows its topic's
    // own picture.
    for (const auto& c : cases) {
        const Window viewer = open(c.node, c.warning, true);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewerPicture(viewer), c.picture) << c.node;
    }
    std::filesystem::remove(helpFolder() / "NID_01_WARNING_ID_01.txt");
    // A missing text file gives one placeholder row and no message box, unlike a missing picture.
    EXPECT_EQ(viewerRows(open(1, 1, true)), std::vector<std::string>{"NO TEXT FILE AVAILABLE."});
    // Node 3 reads node 2's text file, and its tab is widened to four spaces.
    EXPECT_EQ(viewerRows(open(3, 5, true)),
              (std::vector<std::string>{"First    line", "Second line"}));
    EXPECT_TRUE(shownMessageBoxes().empty());
}

TEST_F(WarningWindowTest, MissingPictureOffersRetryAndCancelCloses) {
    std::filesystem::remove(helpFolder() / "NID_01_WARNING_ID_01.bmp");
    // The first question is answered Retry, which looks for the file again, and the second Cancel.
    scriptMessageBoxAnswers({MbResult::retry, MbResult::cancel});
    open(1, 1, true);
    const std::vector<ShownMessageBox>& boxes = shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);  // Retry tried again and told again
    for (const ShownMessageBox& box : boxes) {
        EXPECT_EQ(box.text, "No help file available for this topic.");
        EXPECT_EQ(box.caption, " WARNING HELP FILE INFORMATION");
        EXPECT_EQ(box.buttons, MbButtons::retryCancel);
        EXPECT_EQ(box.icon, MbIcon::information);
    }
    // Cancel closes the viewer and clears helpViewerWindow, so nothing still points to the closed
    // window.
    EXPECT_EQ(findDialog(kHelpViewerDialogId), nullptr);
    EXPECT_EQ(helpViewerWindow, nullptr);
}

TEST_F(WarningWindowTest, AMissingPictureQuestionForAViewerClosedMeanwhileAsksNothing) {
    std::filesystem::remove(helpFolder() / "NID_01_WARNING_ID_01.bmp");
    // A second viewer is opened first, so the test can check which viewer helpViewerWindow falls
    // back to.
    const Window other = open(2, 5, true);
    // Opened without pumping messages, so the viewer's question has not been handled yet.
    const Window viewer = openHelpViewer(1, 1, window(), true);
    // Reading a pixel paints the panel now; that paint posts the missing-picture question.
    panelPixel({0, 0});  // paints now: the question is posted
    // The viewer is closed before the posted question is handled, so handling it later finds no
    // viewer and asks nothing.
    endDialog(viewer);
    processPending();
    EXPECT_TRUE(shownMessageBoxes().empty());
    // With the newer viewer gone, helpViewerWindow points back to the earlier one.
    EXPECT_EQ(helpViewerWindow, other);
    invalidate(other);
    processPending();
    // The remaining viewer still paints its own picture after the other one closes.
    EXPECT_EQ(viewerPicture(other), "NID_02_WARNING_ID_05.bmp");
}

TEST_F(WarningWindowTest, LiveDoorWarningAnimatesTheDoor) {
    showWarning({{field::warningNode, 14}, {field::warningId, 5}});
    // Reset just before opening, so the first picture is frame 0, IMG_0141.
    doorAnimationFrame = 0;
    press(window(), kHelpButton);
    const Window viewer = findDialog(kHelpViewerDialogId);
    ASSERT_NE(viewer, nullptr);
    std::vector<std::string> frames{viewerPicture(viewer)};
    std::vector<int> paints;  // the viewer is drawn again only when its picture changes
    // Each tick advances the door one frame; paintCount shows whether the viewer was redrawn.
    for (int i = 0; i < 7; ++i) {
        const int before = paintCount(viewer);
        fire(timerTenths);
        frames.push_back(viewerPicture(viewer));
        paints.push_back(paintCount(viewer) - before);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"IMG_0141.bmp", "IMG_0142.bmp", "IMG_0143.bmp",
                                                "IMG_0144.bmp", "IMG_0144.bmp", "IMG_0144.bmp",
                                                "IMG_0144.bmp", "IMG_0141.bmp"}));
    // Three ticks move through frames that all show IMG_0144, so they cause no repaint. The tick
    // that wraps back to IMG_0141 repaints again.
    EXPECT_EQ(paints, (std::vector<int>{1, 1, 1, 0, 0, 0, 1}));

    // A viewer of another topic keeps its own picture while the door warning is live.
    const Window other = open(2, 5, true);
    // Only the viewer of the live door warning animates; a viewer of another topic keeps its
    // picture.
    fire(timerTenths);
    EXPECT_EQ(viewerPicture(other), "NID_02_WARNING_ID_05.bmp");
}

TEST_F(WarningWindowTest, AViewerDecodesItsPicturesOnce) {
    const Window topic = open(1, 1, true);
    showWarning({{field::warningNode, 14}, {field::warningId, 5}});
    press(window(), kHelpButton);
    const Window door = findDialog(kHelpViewerDialogId);
    // Seven ticks run a whole cycle, so every door frame has been loaded once before the files are
    // removed.
    fire(timerTenths, 7);  // a whole cycle: every frame has been shown
    // All the pictures both viewers use are deleted. From here on the viewers can draw only from
    // what they already decoded.
    for (const char* name : {"IMG_0141.bmp", "IMG_0142.bmp", "IMG_0143.bmp", "IMG_0144.bmp",
                             "NID_01_WARNING_ID_01.bmp"})
        std::filesystem::remove(helpFolder() / name);

    std::vector<std::string> frames;
    for (int i = 0; i < 7; ++i) {
        fire(timerTenths);
        invalidate(topic);
        processPending();
        frames.push_back(viewerPicture(door));
        // The topic viewer keeps drawing its picture after its file is gone, and no question is
        // asked.
        EXPECT_EQ(viewerPicture(topic), "NID_01_WARNING_ID_01.bmp");
    }
    std::sort(frames.begin(), frames.end());  // a whole cycle, from whichever frame
    EXPECT_EQ(frames, (std::vector<std::string>{"IMG_0141.bmp", "IMG_0142.bmp", "IMG_0143.bmp",
                                                "IMG_0144.bmp", "IMG_0144.bmp", "IMG_0144.bmp",
                                                "IMG_0144.bmp"}));
    EXPECT_TRUE(shownMessageBoxes().empty());

    // A new viewer reads the files again.
    scriptMessageBoxAnswers({MbResult::cancel});
    open(1, 1, true);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, "No help file available for this topic.");
}

TEST_F(WarningWindowTest, ViewerClosesWithTheWarningUnlessOpenedFromTheHistory) {
    // The same steps run for a viewer opened from the live warning and for one opened from the
    // history.
    for (const bool fromHistory : {false, true}) {
        // Reset on each pass so the flag left by the first pass does not carry into the second.
        helpFromHistory = false;
        showWarning({{field::warningNode, 2}, {field::warningId, 5}});
        const Window viewer = open(2, 5, fromHistory);
        ASSERT_NE(viewer, nullptr);
        // While the warning is still live, a tick leaves the viewer open.
        fire(timerTenths);
        EXPECT_EQ(findDialog(kHelpViewerDialogId), viewer) << "warning still active";
        frame({{field::warningNode, 0}, {field::warningId, 0}});
        fire(timerTenths);
        EXPECT_FALSE(visible(Screen::warning));
        // Clearing the warning hides the screen. It closes the viewer only when the viewer was not
        // opened from the history.
        EXPECT_EQ(findDialog(kHelpViewerDialogId) != nullptr, fromHistory) << fromHistory;
        // A viewer opened from the history stays until its own close button is pressed.
        if (fromHistory) press(viewer, kHelpViewerCloseId);
        EXPECT_EQ(findDialog(kHelpViewerDialogId), nullptr);
        EXPECT_EQ(helpViewerWindow, nullptr);
    }
}

TEST_F(WarningWindowTest, SeveralViewersCloseInTurnMostRecentFirst) {
    showWarning({{field::warningNode, 2}, {field::warningId, 5}});
    // Each press opens a new viewer, and helpViewerWindow moves to the newest.
    press(window(), kHelpButton);
    const Window older = findDialog(kHelpViewerDialogId);
    press(window(), kHelpButton);
    const Window newer = findDialog(kHelpViewerDialogId);
    ASSERT_NE(older, newer);
    EXPECT_EQ(helpViewerWindow, newer);
    // Once the warning clears, each tick closes one viewer, newest first. helpViewerWindow steps
    // back to the one still open.
    frame({{field::warningNode, 0}, {field::warningId, 0}});
    fire(timerTenths);
    EXPECT_FALSE(windowExists(newer));
    EXPECT_EQ(helpViewerWindow, older);
    fire(timerTenths);
    EXPECT_FALSE(windowExists(older));
}

}  // namespace
