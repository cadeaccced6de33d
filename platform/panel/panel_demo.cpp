// platform-demo [DIR]: a few screen windows, a dialog with every kind of control and a
// message box, saved as PNGs in DIR (default: the current folder) to look at the panel's
// look. Runs headless with QT_QPA_PLATFORM=offscreen; on a desktop it stays open until
// the message box is answered.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "platform/panel/panel_access.h"

namespace {

// Colours of the demo's own windows and drawings; the panel's look uses its own constants.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{192, 192, 192};
constexpr Rgb kLightGrey{212, 208, 200};
constexpr Rgb kGreen{0, 220, 0};
constexpr Rgb kYellow{255, 255, 0};

// Bitmap id that ties three places together: the artwork table entry, the dryer picture's
// loadPicture call and the picture control of the dialog template, whose control id is this same
// number.
constexpr int kDemoPicture = 900;

// Draws on a 60 by 40 canvas, the size kArtwork gives for this id: the gradient covers all of it,
// the ellipse sits 8 and 6 pixels in, and the label is centred over both.
void drawGauge(Painter& p) {
    p.verticalGradient({0, 0, 60, 40}, Rgb{40, 90, 170}, Rgb{10, 30, 80});
    p.setPen(2, kWhite);
    p.ellipse({8, 6, 52, 34}, Rgb{250, 200, 40});
    p.text("FAN", {0, 0, 60, 40}, Font{12, 700}, kBlack, alignCenter | alignVCenter);
}

// The only artwork entry; main passes it to setArtworkTable with a count of 1.
constexpr Artwork kArtwork[] = {{kDemoPicture, 60, 40, drawGauge}};

// Loaded when the dryer picture window gets Msg::create and released on Msg::destroy; each paint
// in between draws it.
Picture fan = nullptr;

// Draws only on Msg::paint and returns 1 there; create and destroy do their work and still return
// 0, as does every other message.
intptr_t dryerPicProc(Window, Msg msg, const MsgArg& arg) {
    if (msg == Msg::create) fan = loadPicture(kDemoPicture);
    if (msg == Msg::destroy) releasePicture(fan);
    if (msg != Msg::paint) return 0;
    Painter& p = *arg.painter;
    // Six points with the last equal to the first, so the polyline closes the outline that
    // fillPolygon filled; both calls take the count 6.
    const Point bin[] = {{60, 120}, {120, 60}, {180, 120}, {180, 330}, {60, 330}, {60, 120}};
    p.setPen(2, kBlack);
    p.fillPolygon(bin, 6, Rgb{230, 200, 120});
    p.setPen(1, kBlack);
    p.polyline(bin, 6);
    // Three fans in a column at x 90, 55 pixels apart: y 150, 205 and 260.
    for (int i = 0; i < 3; ++i)
        p.picture(fan, {90, 150 + i * 55});
    // The literal is split after the hex escape so that the F is not read as one more hex digit of
    // it.
    p.textOnBackground(
        " 105 \xC2\xB0"
        "F ",
        {70, 345, 170, 365}, Font{16, 700}, kYellow, kBlack, alignCenter | alignVCenter);
    // The title spans the painter's whole width, so it stays centred whatever width the window's
    // client area has.
    p.text("SYSTEM STATUS", {0, 8, p.width(), 30}, Font{18, 700}, Rgb{0, 0, 128}, alignCenter);
    return 1;
}

// Two texts side by side, split at x 260: the state on the left and the time right-aligned up to x
// 390.
intptr_t statusBarProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& p = *arg.painter;
    p.text("DRYER RUNNING", {8, 0, 260, 40}, Font{20, 700}, kGreen, alignLeft | alignVCenter);
    p.text("10:42 AM", {260, 0, 390, 40}, Font{18, 400}, kWhite, alignRight | alignVCenter);
    return 1;
}

// Three rows 26 pixels apart (tops at 10, 36 and 62); the third row gets its own colour, and a
// grey rule at y 92 runs below the last row, which ends at 86.
intptr_t plenumProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    Painter& p = *arg.painter;
    const char* rows[] = {
        "PLENUM 1\t180 \xC2\xB0"
        "F\tBURNER ON",
        "PLENUM 2\t175 \xC2\xB0"
        "F\tBURNER OFF",
        "PLENUM 3\t 90 \xC2\xB0"
        "F\tCOOLING"};
    for (int i = 0; i < 3; ++i)
        p.text(rows[i], {10, 10 + i * 26, 390, 34 + i * 26}, Font{16, 400},
               i == 2 ? Rgb{0, 200, 255} : kWhite);
    p.setPen(1, Rgb{90, 90, 90});
    p.line({10, 92}, {388, 92});
    return 1;
}

// Every kind of control once or more; ids 1001 to 1023 are the ones dialogProc sets up and
// answers. The entries with designated initialisers set the fields the positional ones leave at
// their defaults: centred for 1016 and border for 1020.
constexpr ControlTemplate kControls[] = {
    {1001, ControlKind::groupFrame, "Speed Adjust", 6, 4, 92, 84},
    {1002, ControlKind::pushButton, "INCREASE", 14, 18, 76, 22},
    {1003, ControlKind::pushButton, "DECREASE", 14, 44, 76, 22},
    {1004, ControlKind::pushButton, "DISABLED", 14, 68, 76, 16},
    {1005, ControlKind::multiLinePushButton, "HI = 15% ABOVE LO = 15% BELOW", 106, 8, 74, 30},
    {1006, ControlKind::ownerDrawnButton, "OWNER", 106, 44, 74, 24},
    {1007, ControlKind::checkBox, "ONE SPEED", 106, 72, 60, 10},
    {1008, ControlKind::checkBox, "TWO SPEED", 106, 82, 60, 10},
    {1009, ControlKind::groupFrame, "Logging", 190, 4, 100, 48},
    {1010, ControlKind::radioIndicator, "ON", 198, 18, 40, 10},
    {1011, ControlKind::radioIndicator, "OFF", 198, 32, 40, 10},
    {kDemoPicture, ControlKind::picture, "", 244, 14, 40, 24},
    {1012, ControlKind::staticText, "Used Space:", 190, 58, 46, 8},
    {1013, ControlKind::progressBar, "", 236, 56, 120, 12},
    {1014, ControlKind::staticCentered, "Press ACCEPT to store the new speed.", 296, 6, 106, 20},
    {1015, ControlKind::readOnlyEdit, " 85 %", 296, 30, 50, 14},
    {.id = 1016,
     .kind = ControlKind::readOnlyEdit,
     .text = "12.5",
     .x = 352,
     .y = 30,
     .cx = 50,
     .cy = 14,
     .centred = true},
    {1017, ControlKind::vScrollBar, "", 362, 56, 12, 36},
    {1018, ControlKind::hScrollBar, "", 190, 76, 166, 12},
    {1019, ControlKind::listBox, "", 6, 96, 120, 80},
    {.id = 1020,
     .kind = ControlKind::listView,
     .text = "",
     .x = 132,
     .y = 96,
     .cx = 270,
     .cy = 80,
     .border = true},
    {1021, ControlKind::pushButton, "ACCEPT / EXIT", 240, 184, 78, 22},
    {1022, ControlKind::pushButton, "CANCEL / EXIT", 324, 184, 78, 22},
    {1023, ControlKind::staticText, "Tap a row or a scroll bar to try them.", 6, 188, 200, 10},
};

// Template id 77, a captioned grey dialog 408 by 212 holding the controls above.
constexpr DialogTemplate kDialog{
    77, "DEMO OF EVERY CONTROL - 99", 408, 212, styleCaption, kGrey, kControls};

// Msg::create fills in the starting state of the controls, Msg::drawItem paints the owner-drawn
// button, and Msg::command closes the dialog for its two exit buttons; any other message returns
// 0.
intptr_t dialogProc(Window dialog, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create: {
            placeOnPanel(dialog, 8, 14);
            setChecked(dialog, 1007, true);
            setChecked(dialog, 1010, true);
            // Control 1004 is disabled here, so the dialog's picture shows the disabled face.
            enableControl(dialog, 1004, false);
            progressSetRange(dialog, 1013, 0, 100);
            progressSetPos(dialog, 1013, 62);
            scrollSetInfo(dialog, 1017, {0, 20, 5, 6});
            scrollSetInfo(dialog, 1018, {0, 10, 3, 0});
            for (const char* row : {"Warning: burner 1 flame failure", "Check the gas supply.",
                                    "Reset the burner.", "Wait for the purge.", "Then restart.",
                                    "Line 6", "Line 7", "Line 8", "Line 9", "Line 10"})
                listBoxAdd(dialog, 1019, row);
            listViewAddColumn(dialog, 1020, "Shutdown ID", 150);
            listViewAddColumn(dialog, 1020, "Node ID", 90);
            listViewAddColumn(dialog, 1020, "Date", 90);
            listViewAddColumn(dialog, 1020, "Time", 70);
            // Four cells per row, one for each of the four columns added just above.
            const char* rows[][4] = {
                {"HIGH LIMIT PLENUM", "Fan/Heater #1", "Oct 02, 2024", "3:15 PM"},
                {"FLAME FAILURE", "Fan/Heater #2", "Oct 01, 2024", "9:02 AM"},
                {"LOW GRAIN", "Main I/O", "Sep 28, 2024", "11:40 PM"},
            };
            for (auto& r : rows) {
                // Each row is added empty and then filled cell by cell, columns 0 to 3.
                const int row = listViewAddRow(dialog, 1020);
                for (int c = 0; c < 4; ++c)
                    listViewSetText(dialog, 1020, row, c, r[c]);
            }
            listViewSelect(dialog, 1020, 1);
            return 1;
        }
        case Msg::drawItem: {
            Painter& p = *arg.painter;
            // A press swaps the gradient from bright-to-dark to dark-to-bright, so the held face
            // differs from the released one.
            p.verticalGradient({0, 0, p.width(), p.height()},
                               arg.pressed ? Rgb{120, 20, 20} : Rgb{230, 60, 40},
                               arg.pressed ? Rgb{200, 60, 40} : Rgb{140, 20, 10});
            p.text("OWNER-DRAWN", {0, 0, p.width(), p.height()}, Font{12, 700}, kWhite,
                   alignCenter | alignVCenter);
            return 1;
        }
        case Msg::command:
            // Both exit buttons end the dialog the same way; every other command is taken with 1
            // and nothing done.
            if (arg.id == 1021 || arg.id == 1022) endDialog(dialog);
            return 1;
        default:
            return 0;
    }
}

// Set by main before the first save; saveAndAnswer reads it later from the posted call.
std::string outDir;

// Runs as a posted call while the message box waits, so the saved picture shows the open box; only
// then does it answer yes, which ends the box.
void saveAndAnswer() {
    const std::string path = outDir + "/panel-demo-messagebox.png";
    if (savePanelPng(path)) std::printf("%s\n", path.c_str());
    if (onUiThread()) answerMessageBox(MbResult::yes);
}

}  // namespace

int main(int argc, char** argv) {
    PanelOptions options;
    // Timers are set to manual for this run.
    options.manualTimers = true;
    // The panel must start before any window exists; if it cannot, the demo ends with 1.
    if (!startPanel(argc, argv, options)) return 1;
    // The first argument names the output folder; without one the PNGs go to the current folder.
    outDir = argc > 1 ? argv[1] : ".";
    setArtworkTable(kArtwork, 1);

    registerWindowClass({"DEMO_MAIN", nullptr, kBlack});
    registerWindowClass({"DRYER_PIC_WINDOW", dryerPicProc, kGrey});
    registerWindowClass({"STATUS_BAR", statusBarProc, kBlack});
    registerWindowClass({"PLENUM_WINDOW", plenumProc, kBlack});
    registerWindowClass({"CHART_WINDOW", nullptr, kBlack});
    registerWindowClass({"BUTTON_BAR", nullptr, kLightGrey});

    // The main window is 640 by 480 at the panel's origin; the children below tile its client
    // area. On the right, the status bar covers y 0 to 40, the chart 40 to 245 and the plenum
    // window 245 to 420; the button bar starts at 420 and is 55 high, ending at 475.
    const Window main =
        createWindow("DEMO_MAIN", "Demo", rectXywh(0, 0, 640, 480), styleVisible, nullptr);
    const uint32_t shown = styleVisible | styleSunkenEdge;
    createWindow("DRYER_PIC_WINDOW", " SYSTEM STATUS", rectXywh(0, 0, 240, 420), shown, main);
    createWindow("STATUS_BAR", " DRYER BAR STATUS", rectXywh(240, 0, 400, 40), shown, main);
    createWindow("CHART_WINDOW", " DRYER STATUS CHART", rectXywh(240, 40, 400, 205),
                 shown | styleCaption, main);
    createWindow("PLENUM_WINDOW", " PLENUM(S)", rectXywh(240, 245, 400, 175), shown | styleCaption,
                 main);
    const Window bar = createWindow("BUTTON_BAR", "", rectXywh(0, 420, 640, 55), shown, main);
    const char* labels[] = {"Timers", "Temp", "Setup", "View", "M/C"};
    // Five buttons with ids 34817 to 34821 at x = 18 + i * 124, that is 18, 142, 266, 390 and 514;
    // each is 105 wide, so the last one ends at 619.
    for (int i = 0; i < 5; ++i)
        createControl(bar, 34817 + i, ControlKind::pushButton, labels[i],
                      rectXywh(18 + i * 124, 5, 105, 40));
    // Runs before the save, so the work queued by the creations above has run when the picture is
    // taken.
    processPending();
    const std::string screen = outDir + "/panel-demo-screen.png";
    if (savePanelPng(screen)) std::printf("%s\n", screen.c_str());

    // Control returns here while the dialog is open, so the held button and the tapped row can be
    // set up and saved.
    const Window dialog = createDialog(kDialog, main, dialogProc);
    // A button held down and a list row picked by touch, to see those states too.
    holdControl(dialog, 1003);
    // The tap lands 20 pixels in from the list box's left and top + 2 + 16 + 8 = top + 26 down:
    // with a 2-pixel edge and 16-pixel rows, as these offsets assume, that is the middle of the
    // second row.
    const Rect list = windowRect(controlById(dialog, 1019));
    tapAt({list.left + 20, list.top + 2 + 16 + 8});
    processPending();
    const std::string dialogPng = outDir + "/panel-demo-dialog.png";
    if (savePanelPng(dialogPng)) std::printf("%s\n", dialogPng.c_str());
    // Released only after the save, so the saved dialog shows DECREASE pressed; the command this
    // release may send is not one of the exit buttons, so the dialog stays open.
    releaseControl(dialog, 1003);

    // The box is answered by the posted call after its picture is taken (offscreen), or by
    // the operator on a desktop.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Only the first 9 characters are compared, so any platform value starting with offscreen
    // counts. The call is posted before messageBox blocks, so it runs inside the box's own loop.
    if (platform && std::strncmp(platform, "offscreen", 9) == 0) postToUiThread(saveAndAnswer);
    const MbResult answer = messageBox(
        main,
        "Data Logger close to full.  Do you wish to open Data Logger \n Setup Window?\n\n"
        "Used:\t72 %\nFree:\t28 %",
        "DATA LOG FILE SIZE WARNING", MbButtons::yesNo, MbIcon::exclamation);
    // The answer is printed as its enum's number.
    std::printf("answer %d\n", static_cast<int>(answer));
    // The panel is reset before main returns.
    resetPanel();
    return 0;
}
