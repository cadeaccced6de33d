// The warning window: a shutdown warning or the lost link over the main screen.

#include "warnings/warning_window.h"

#include <cstdio>
#include <string>

#include "animation/phases.h"
#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/contrast.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "resources/warning_pictures.h"
#include "warnings/help_viewer.h"
#include "warnings/help_viewer_state.h"
#include "warnings/warning_catalogue.h"

namespace {

constexpr int kHelpButtonId = 34884;
constexpr Rect kHelpButtonRect = rectXywh(110, 125, 200, 50);

// Pictures: Help button up and down, display panel, dryer, warning triangle.
constexpr int kHelpUpBitmap = 205, kHelpDownBitmap = 204;
constexpr int kPanelBitmap = 259, kDryerBitmap = 260, kTriangleBitmap = 517;
constexpr int kBitmapIds[] = {kHelpUpBitmap, kHelpDownBitmap, kPanelBitmap, kDryerBitmap,
                              kTriangleBitmap};
Picture pictures[std::size(kBitmapIds)] = {};

Picture picture(int bitmapId) {
    for (size_t i = 0; i < std::size(kBitmapIds); ++i)
        if (kBitmapIds[i] == bitmapId) return pictures[i];
    return nullptr;
}

constexpr const char* kLinkLostCaption = " CONNECTION TO DRYER LOST!";
constexpr const char* kWarningCaption = " WARNING - DRYER SHUTTING DOWN!";

// In high contrast the warning's code and text are large, on up to two lines between the
// red rules.
constexpr Rect kWarningTextBox{0, 65, 430, 80};
constexpr Rect kLargeWarningTextBox{10, 53, 420, 98};
constexpr Font kLargeWarningFont{20, 700};
constexpr int kHeadlineLeftBesideTriangle = 72;  // the triangle takes x 20 to 70
constexpr Rgb kInstruction{0, 0, 200};
constexpr Rgb kCaution{175, 0, 0};
constexpr Rgb kGrainTemp{0, 0, 100};
// Every text keeps its box; one too wide for it is drawn in a lower font.
constexpr uint32_t kCentred = alignCenter | alignTop | alignFit;

// Shutdown flags (status byte 188).
constexpr uint8_t kEmergencyCooling = 0x10;
constexpr uint8_t kCoolingDown = 0x02;

// One line of the shutdown screen in the instruction font.
struct ScreenLine {
    const char* text;
    Rgb colour;
    Rect box;
};
constexpr Font kInstructionFont{16, 900};
constexpr ScreenLine kPressStop{"PRESS STOP BUTTON TO CLEAR", kGreen, {25, 200, 405, 225}};
// A burner grain overheat on a fan/heater board, before and during emergency cooling.
constexpr ScreenLine kOverheatLines[] = {
    {"PRESS START FOR EMERGENCY COOLING", kInstruction, {25, 220, 405, 250}},
    {"WARNING: BEFORE ENTERING EMERGENCY COOLING INPSPECT", kCaution, {25, 250, 405, 270}},
    {"DRYER FOR CAUSE OF TEMPERATURE HI LIMIT!", kCaution, {25, 270, 405, 290}},
};
constexpr ScreenLine kEmergencyCoolingLines[] = {
    {"WARNING: CONTINUE TO MONITOR DRYER", kCaution, {25, 220, 405, 250}},
    {"AND TEMPERATURES!", kCaution, {25, 270, 405, 290}},
};
constexpr ScreenLine kPressRestart{
    "PRESS START TO RESTART DRYER", kInstruction, {25, 220, 405, 250}};

void drawLine(Painter& p, const ScreenLine& line) {
    p.text(line.text, line.box, kInstructionFont, line.colour, kCentred);
}

// The reconnect indicator's dash: position 0..13 on its track and the way it moves.
struct ReconnectDash {
    int position = 0;
    bool forward = true;
};
ReconnectDash reconnectDash;

void stepDash(ReconnectDash& d) {
    if (d.forward) {
        if (d.position < 13)
            ++d.position;
        else
            d.forward = false;
    } else {
        if (d.position > 0)
            --d.position;
        else
            d.forward = true;
    }
}

void drawReconnectIndicator(Painter& p) {
    p.text("Trying to Reconnect...", {5, 5, 325, 50}, {24, 700}, {0, 0, 150},
           alignLeft | alignTop | alignFit);
    p.setPen(10, {0, 125, 0});
    p.line({105, 70}, {255, 70});
    p.setPen(1, {20, 50, 20});
    p.line({105, 65}, {255, 65});
    p.line({105, 75}, {255, 75});
    if (takeReconnectDashStep()) stepDash(reconnectDash);
    const int x = reconnectDash.position * 10 + 105;
    p.setPen(6, kDarkBlue);
    p.line({x, 70}, {x + 15, 70});
}

// The grain temperature that grainTempSelect selects, in whole degrees F; 0 for an unknown
// choice.
int selectedGrainTemp(const DryerState& s) {
    const int select = readField(s.status, field::grainTempSelect);
    if (select >= field::dryerGrainTemp.count) return 0;
    return readField(s.status, field::dryerGrainTemp.fromLast(select));
}

void drawShutdownScreen(Painter& p, const DryerState& s) {
    const int node = readField(s.status, field::warningNode);
    const int warning = readField(s.status, field::warningId);
    const uint8_t flags = readField(s.status, field::shutdownFlags);
    const bool emergency = (flags & kEmergencyCooling) != 0;
    const bool coolDown = (flags & kCoolingDown) != 0;

    p.setPen(2, kRed);
    p.line({25, 50}, {405, 50});
    p.line({25, 100}, {405, 100});
    if (highContrast())
        p.text(shownWarningText(node, warning), kLargeWarningTextBox, kLargeWarningFont, kWhite,
               alignCenter | alignVCenter | alignWrap);
    else
        p.text(shownWarningText(node, warning), kWarningTextBox, {14, 300}, kWhite, kCentred);

    // In high contrast the headlines keep clear of the triangle, whose black and yellow
    // leave no shade of a colour readable over both.
    const int left = highContrast() ? kHeadlineLeftBesideTriangle : 25;
    if (blinkOn()) {
        if (emergency) {
            p.text("EMERGENCY COOLING", {left, 0, 405, 25}, {30, 900}, kBlue, kCentred);
        } else if (coolDown) {
            char text[32];
            std::snprintf(text, sizeof text, "COOL DOWN: %d:%02d",
                          fieldByte(s.status, field::coolDown, 0),
                          fieldByte(s.status, field::coolDown, 1));
            p.text(text, {left, 5, 405, 45}, {40, 900}, kBlue, kCentred);
        } else {
            p.text("WARNING!", {left, 0, 405, 50}, {50, 900}, kRed, kCentred);
        }
    }
    if (emergency) {
        char text[48];
        std::snprintf(text, sizeof text, "GRAIN TEMPERATURE: %d \u00B0 F", selectedGrainTemp(s));
        p.text(text, {left, 28, 405, 50}, {20, 500}, kGrainTemp, kCentred);
    }

    drawLine(p, kPressStop);
    // A burner grain overheat keeps its own instruction in the line below STOP, also during a
    // cool-down: while this warning is active START is the emergency cooling (or cooling
    // goes on under watch), and the dryer restarts only after STOP has cleared the warning.
    const bool grainOverheat = warning == 5 && node >= 2 && node <= 7;
    if (grainOverheat) {
        if (!emergency)
            for (const ScreenLine& line : kOverheatLines)
                drawLine(p, line);
        else
            for (const ScreenLine& line : kEmergencyCoolingLines)
                drawLine(p, line);
    } else if (coolDown) {
        drawLine(p, kPressRestart);
    }
}

void paint(Window window, Painter& p) {
    DryerState& s = theDryer();
    p.fillRect({0, 0, p.width(), p.height()}, warningWindowGround());
    if (s.linkAliveSeconds == 0) {
        s.reconnectRequest = 1;
        drawReconnectIndicator(p);
        setWindowText(window, kLinkLostCaption);
        p.picture(picture(kPanelBitmap), {30, 40});
        p.picture(picture(kDryerBitmap), {250, 20});
    } else if (shutdownWarningActive(s)) {
        p.picture(picture(kTriangleBitmap), {20, 1});
        drawShutdownScreen(p, s);
        setWindowText(window, kWarningCaption);
    }
}

}  // namespace

bool shutdownWarningActive(const DryerState& s) {
    return readField(s.status, field::warningId) != 0 ||
           readField(s.status, field::warningNode) != 0;
}

intptr_t warningWindowProc(Window window, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            for (size_t i = 0; i < std::size(kBitmapIds); ++i)
                pictures[i] = loadPicture(kBitmapIds[i]);
            reconnectDash = ReconnectDash{};
            createControl(window, kHelpButtonId, ControlKind::ownerDrawnButton, "WARNING_HELP",
                          kHelpButtonRect);
            return 1;
        case Msg::paint:
            paint(window, *arg.painter);
            return 1;
        case Msg::drawItem:
            if (arg.id == kHelpButtonId)
                arg.painter->picture(picture(arg.pressed ? kHelpDownBitmap : kHelpUpBitmap),
                                     {0, 0});
            return 1;
        case Msg::command:
            if (arg.id == kHelpButtonId) {
                const DryerState& s = theDryer();
                openHelpViewer(readField(s.status, field::warningNode),
                               readField(s.status, field::warningId), window, false);
            }
            return 1;
        case Msg::destroy:
            for (Picture& p : pictures) {
                releasePicture(p);
                p = nullptr;
            }
            postQuit(0);
            return 1;
        default:
            return 0;
    }
}
