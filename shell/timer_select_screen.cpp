/*
 * Builds the timer selection screen. On create it loads every button face, registers and creates
 * four captioned child panels in a two-by-two grid, and adds the Exit button. All four panels
 * share timerPanelProc, which tells them apart by window class name, so each row of kTimerButtons
 * and kPanelTexts lands on the panel whose class it names. Each paint reads the reload values from
 * the dryer's status bytes, and a button press opens the timer editor for the matching row of
 * kTimerSettings. Destroy releases the faces that create loaded.
 */
#include "shell/timer_select_screen.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "setup/sending_mark.h"
#include "setup/setpoint_tables.h"
#include "setup/setup_text.h"
#include "setup/timer_editor_dialog.h"

namespace {

constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kViolet{176, 0, 255};
constexpr Rgb kRangeBlue{16, 0, 192};
constexpr Rgb kLoadGreen{17, 125, 10};
constexpr Font kPanelFont{13, 400};
constexpr int kLineHeight = 16;

struct PanelRow {
    const char* className;
    const char* caption;
    Point at;
};
// The panels are 314 by 190, placed at x 0 and 316 and at y 0 and 191, which leaves a two-pixel
// gap across and a one-pixel gap down.
constexpr PanelRow kPanels[] = {
    {kLoadDelayPanelClass, " Load Startup Delay", {0, 0}},
    {kOogTimerPanelClass, " Out of Grain Timer", {316, 0}},
    {kFanDelayPanelClass, " Fan Setup", {0, 191}},
    {kUnloadDelayPanelClass, " Unload Cleanout Delay", {316, 191}},
};
constexpr int kPanelW = 314, kPanelH = 190;

struct PanelText {
    const char* panelClass;
    const char* text;
    Point at;
    Rgb colour;
};
// Each row is drawn only on the panel whose class it names, at its panel-client position and in
// its colour.
constexpr PanelText kPanelTexts[] = {
    {kLoadDelayPanelClass, "Sets the minimum time delay between dryer calling", {5, 70}, kBlack},
    {kLoadDelayPanelClass, "for grain and the start of the load motor.", {5, 90}, kBlack},
    {kLoadDelayPanelClass, "[Default = 2 Minute]", {5, 125}, kViolet},
    {kLoadDelayPanelClass, "[Range is 30 Seconds to 10 Minutes]", {5, 140}, kRangeBlue},
    {kOogTimerPanelClass, "Sets maximum time allowed for dryer to fill.", {5, 100}, kBlack},
    {kOogTimerPanelClass, "[Default = 8 Minutes]", {5, 125}, kViolet},
    {kOogTimerPanelClass, "[Range is 0 to 30 Minutes]", {5, 140}, kRangeBlue},
    {kFanDelayPanelClass, "Time delay between multiple fan startup", {5, 58}, kBlack},
    {kFanDelayPanelClass, "Time period fans will run after a shutdown", {5, 135}, kBlack},
    {kUnloadDelayPanelClass, "Sets the amount of time unload auger(s) run after", {5, 70}, kBlack},
    {kUnloadDelayPanelClass, "unload system is turned off.", {5, 90}, kBlack},
    {kUnloadDelayPanelClass, "[Default = 1 Minute]", {5, 125}, kViolet},
    {kUnloadDelayPanelClass, "[Range is 0 to 10 Minutes]", {5, 140}, kRangeBlue},
};

// The faces of every timer button and of Exit, loaded with the screen.
std::vector<Picture> buttonFaces;  // normal, pressed per row of kTimerButtons
// Exit's faces, normal at index 0 and pressed at index 1, loaded from the two picture ids below;
// destroy resets both to null.
Picture exitFaces[2] = {};
constexpr int kExitFace = 137, kExitFacePressed = 136;

// Every panel class uses the same procedure, so the class name is the only way a panel finds which
// rows of kTimerButtons and kPanelTexts are its own.
bool isPanel(Window w, const char* panelClass) {
    return std::string_view(windowClassName(w)) == panelClass;
}

// Lays out one line from `at` to the panel's right edge, kLineHeight pixels tall.
void text(Painter& painter, const std::string& s, Point at, Rgb colour) {
    painter.text(s, {at.x, at.y, kPanelW, at.y + kLineHeight}, kPanelFont, colour);
}

// "Reload Value" and the timer's minutes and seconds as the dryer reports them, from `top`.
void reloadBlock(Painter& painter, const TimerSetting& setting, int top) {
    // The two status bytes at the setting's request offset are minutes, then seconds: 2 and 30
    // print as "002 Minutes" and "30 Seconds". The three 15-pixel lines start at the button's top,
    // so the fan panel's two buttons (tops 3 and 80) each get their own block.
    uint8_t time[2];
    readStatus(theDryer(), requestInfo(setting.kind).offset, 2, time);
    painter.textOnBackground("Reload Value", {215, top, kPanelW, top + 15}, kPanelFont, kBlue,
                             kSilver);
    painter.text(textf("%03d Minutes", time[0]), {215, top + 15, 300, top + 30}, kPanelFont, kRed);
    painter.text(textf("%02d Seconds", time[1]), {215, top + 30, 300, top + 45}, kPanelFont, kRed);
    markIfSending(painter, theDryer(), setting.kind, {212, top + 14, 303, top + 47});
}

void previousLoadLines(Painter& painter) {
    const DryerState& s = theDryer();
    // While bit 3 of the control flags is set, a note replaces the previous-load time.
    if (fieldBit(s.status, field::controlFlags, 3)) {
        text(painter, "Previous Load Timer is only", {5, 60}, kLoadGreen);
        text(painter, "functional when load is in Auto", {5, 75}, kLoadGreen);
        return;
    }
    // The seconds are split into minutes and seconds, so 125 prints as "was 002 Minutes and 05
    // Seconds."
    const uint32_t seconds = s.previousLoadSeconds;
    text(painter, "Value for previous load operation", {5, 60}, kLoadGreen);
    text(painter, textf("was %03d Minutes and %02d Seconds.", seconds / 60, seconds % 60), {5, 75},
         kLoadGreen);
}

void paintPanel(Window panel, Painter& painter) {
    painter.fillRect(clientRect(panel), kSilver);
    // Row i of kTimerButtons pairs with kTimerSettings[i], so each button's reload block shows the
    // setting that button edits.
    for (size_t i = 0; i < kTimerButtons.size(); ++i)
        if (isPanel(panel, kTimerButtons[i].panelClass))
            reloadBlock(painter, kTimerSettings[i], kTimerButtons[i].rect.top);
    for (const PanelText& t : kPanelTexts)
        if (isPanel(panel, t.panelClass)) text(painter, t.text, t.at, t.colour);
    if (isPanel(panel, kOogTimerPanelClass)) previousLoadLines(painter);
}

// Returns the index of the button with this control id, or -1 for any other id; the same index
// picks the button's faces and its setting.
int buttonRow(int id) {
    for (size_t i = 0; i < kTimerButtons.size(); ++i)
        if (kTimerButtons[i].id == id) return static_cast<int>(i);
    return -1;
}

intptr_t timerPanelProc(Window panel, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            for (const TimerButtonRow& b : kTimerButtons)
                if (isPanel(panel, b.panelClass))
                    createControl(panel, b.id, ControlKind::ownerDrawnButton, b.text, b.rect);
            return 1;
        case Msg::paint:
            paintPanel(panel, *arg.painter);
            return 1;
        case Msg::drawItem:
            // The faces are stored two per row, normal then pressed, so row 3 pressed is
            // buttonFaces[7]. With no faces loaded, the button is left unpainted.
            if (const int row = buttonRow(arg.id); row >= 0 && !buttonFaces.empty())
                arg.painter->picture(buttonFaces[2 * row + (arg.pressed ? 1 : 0)], {0, 0});
            return 1;
        case Msg::command:
            // The editor is modeless: the screen stays usable while it is open.
            if (const int row = buttonRow(arg.id); row >= 0)
                openTimerEditor(kTimerSettings[row], panel);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

intptr_t timerSelectProc(Window screen, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            // Each row loads its face id and the id after it, in row order, which gives the 2*row
            // layout that the panel's drawItem reads.
            for (const TimerButtonRow& b : kTimerButtons) {
                buttonFaces.push_back(loadPicture(b.face));
                buttonFaces.push_back(loadPicture(b.face + 1));
            }
            exitFaces[0] = loadPicture(kExitFace);
            exitFaces[1] = loadPicture(kExitFacePressed);
            // Each class is registered with the shared panel procedure and a silver background
            // before its window is created as a visible captioned child of the screen.
            for (const PanelRow& p : kPanels) {
                registerWindowClass({p.className, timerPanelProc, kSilver});
                createWindow(p.className, p.caption, rectXywh(p.at.x, p.at.y, kPanelW, kPanelH),
                             styleChild | styleCaption | styleVisible, screen);
            }
            createControl(screen, kTimerExitId, ControlKind::ownerDrawnButton, "EXIT_TO_DRYER",
                          kTimerExitRect);
            return 1;
        case Msg::paint:
            arg.painter->fillRect(clientRect(screen), kBlack);
            return 1;
        case Msg::drawItem:
            if (arg.id == kTimerExitId)
                arg.painter->picture(exitFaces[arg.pressed ? 1 : 0], {0, 0});
            return 1;
        case Msg::command:
            if (arg.id == kTimerExitId) {
                showWindow(screen, false);
                sendCommand(windowParent(screen), kExitToMainScreen);
            }
            return 1;
        case Msg::destroy:
            // Clearing the vector after the release keeps drawItem away from released pictures and
            // lets the next create start again at row 0.
            for (Picture p : buttonFaces)
                releasePicture(p);
            buttonFaces.clear();
            for (Picture& p : exitFaces) {
                releasePicture(p);
                p = nullptr;
            }
            return 1;
        default:
            return 0;
    }
}
