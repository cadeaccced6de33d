/*
 * Holds the table of every fixed screen window and the handles created from it.
 * createScreenWindows walks kScreenWindows in order. For each row it registers the class (using
 * plainScreenProc when the row has no procedure), decides the starting visibility from the row's
 * AtStartup value and the saved view selection, and stores the new handle at the index of its
 * Screen value. screenWindow and selectionScreenShown then look windows up by that index.
 * forgetScreenWindows clears the handles, so later lookups give nullptr.
 */
#include "shell/screen_windows.h"

#include "platform/panel/colours.h"
#include "resources/button_faces.h"
#include "shell/main_window.h"
#include "shell/screen_procs.h"
#include "shell/status_chart_window.h"
#include "shell/timer_select_screen.h"
#include "status/status_procs.h"
#include "warnings/pending_strip.h"
#include "warnings/warning_strip.h"
#include "warnings/warning_window.h"

namespace {

constexpr uint32_t kCaption = styleCaption;
// Popups that lie over whichever screen is showing.
constexpr uint32_t kOverScreens = styleCaption | styleOverlay;
// selectionScreenShown recognises selection screens by this exact style value, so a selection row
// whose style gained one more bit would no longer count.
constexpr uint32_t kSelectionScreen = styleCaption | styleAlwaysOnTop | styleModalFrame;

// Indexed by the Screen value, not by table position, and value-initialised to nullptr until
// createScreenWindows fills it.
std::array<Window, kScreenCount> handles{};

}  // namespace

// Returns 0 for every message, so the window draws nothing beyond its registered class background.
intptr_t plainScreenProc(Window, Msg, const MsgArg&) {
    return 0;
}

// Several rows share the right-hand area. The chart (240,40,400,205), the batch timers (same
// rectangle) and the graph (240,40,400,380) overlap, and the graph also covers the plenums at y
// 245. ApplyPanelLayout decides which of them shows. The line graph's row has no procedure and
// gets plainScreenProc at registration.
const std::array<ScreenWindowRow, kScreenCount> kScreenWindows{{
    {Screen::viewSelection, "VIEW_SELECTION_WINDOW", "  VIEW SELECTION WINDOW - 04",
     rectXywh(100, 50, 450, 275), kOverScreens, kWhite, AtStartup::hidden, viewSelectionProc},
    {Screen::warning, "WARNING_WINDOW", " WARNING - DRYER SHUTTING DOWN! - 05",
     rectXywh(10, 20, 430, 325), kOverScreens, kWhite, AtStartup::hidden, warningWindowProc},
    {Screen::lineGraph, "LINE_GRAPH_WINDOW", " GRAIN TEMPERATURE / MOISTURE",
     rectXywh(0, 40, 240, 205), kCaption, kBlack, AtStartup::hidden, nullptr},
    {Screen::averageValues, "AVERAGE_VALUES_WINDOW", " DRYER STATUS CHART",
     rectXywh(240, 40, 400, 205), kCaption, kBlack, AtStartup::chartView, statusChartProc, true},
    {Screen::customView, "CUSTOM_VIEW_WINDOW", " PLENUM(S)", rectXywh(240, 245, 400, 175), kCaption,
     kBlack, AtStartup::chartView, plenumPanelProc},
    {Screen::rightStatusBar, "DRYER_RIGHT_STATUS_BAR_WINDOW", " DRYER BAR STATUS",
     rectXywh(240, 0, 400, 40), styleNone, kBlack, AtStartup::shown, statusBarProc, true},
    {Screen::buttonBar, "BUTTON_BAR_WINDOW", " DRYER BAR STATUS", rectXywh(0, 420, 640, 55),
     styleNone, kButtonBarGrey, AtStartup::shown, buttonBarProc},
    {Screen::timerSelect, "TIMER_SELECT_WINDOW", " SELECT TIMER TO MODIFY - 01",
     rectXywh(0, 0, 640, 475), kSelectionScreen, kBlack, AtStartup::hidden, timerSelectProc},
    {Screen::tempSelect, "TEMP_SELECT_WINDOW", " SELECT TEMPERATURE SETPOINT TO MODIFY - 02",
     rectXywh(0, 0, 640, 475), kSelectionScreen, kBlack, AtStartup::hidden, tempSelectProc},
    {Screen::setupSelection, "SETUP_SELECTION_WINDOW",
     " SELECT HARDWARE SETUP PARAMETER TO MODIFY - 03", rectXywh(0, 0, 640, 475), kSelectionScreen,
     kBlack, AtStartup::hidden, setupSelectionProc},
    {Screen::extendedSetup, "EXTENDED_SETUP_SELECTION_WINDOW_NEW",
     " SELECT SETUP PARAMETER TO MODIFY - 06", rectXywh(0, 0, 640, 475), kSelectionScreen, kBlack,
     AtStartup::hidden, extendedSetupProc},
    {Screen::graph, "GRAPH_WINDOW", " GRAPH OF SELECTED DRYER VARIABLES",
     rectXywh(240, 40, 400, 380), styleNone, kDialogGrey, AtStartup::graphView, graphWindowProc},
    {Screen::dryerPic, "DRYER_PIC_WINDOW", " SYSTEM STATUS", rectXywh(0, 0, 240, 420), styleNone,
     kDialogGrey, AtStartup::shown, dryerPictureProc, true},
    {Screen::batchDrying, "BATCH_DRYING_WINDOW", " BATCH DRYING TIMERS",
     rectXywh(240, 40, 400, 205), kCaption, kBlack, AtStartup::hidden, batchDryingProc, true},
    {Screen::warningStrip, "WARNING_STRIP_WINDOW", " WARNING", kWarningStripRect, styleOverlay,
     kWarningStripColour, AtStartup::hidden, warningStripProc},
    {Screen::pendingStrip, "PENDING_STRIP_WINDOW", " WAITING FOR THE DRYER", kPendingStripRect,
     styleOverlay, kWaitingStripColour, AtStartup::hidden, pendingStripProc},
}};

// Linear search by screen. A Screen with no row, such as Screen::count, gets the first row (the
// view selection window) rather than an error.
const ScreenWindowRow& screenRow(Screen s) {
    for (const ScreenWindowRow& row : kScreenWindows)
        if (row.screen == s) return row;
    return kScreenWindows[0];
}

Window screenWindow(Screen s) {
    // The caller must pass a real screen below Screen::count; the value indexes the array
    // directly.
    return handles[static_cast<int>(s)];
}

void createScreenWindows(Window mainWindow, uint8_t viewSelection) {
    for (const ScreenWindowRow& row : kScreenWindows) {
        registerWindowClass({row.className, row.proc ? row.proc : plainScreenProc, row.background});
        bool visible = false;
        switch (row.atStartup) {
            case AtStartup::hidden:
                break;
            case AtStartup::shown:
                visible = true;
                break;
            case AtStartup::chartView:
                // chartView rows (the status chart and the plenums) start visible when
                // viewSelection is 0, and graphView rows when it is 1. Any other value leaves both
                // kinds hidden.
                visible = viewSelection == 0;
                break;
            case AtStartup::graphView:
                visible = viewSelection == 1;
                break;
        }
        // Every window gets the sunken edge; styleVisible is added only for windows that start
        // shown.
        const uint32_t style =
            row.style | styleSunkenEdge | (visible ? uint32_t{styleVisible} : 0u);
        const Window w = createWindow(row.className, row.text, row.rect, style, mainWindow);
        // Stored by Screen value, so the table's order need not follow the enum.
        handles[static_cast<int>(row.screen)] = w;
        if (row.paintChangesOnly) setPaintChangesOnly(w, true);
    }
}

bool selectionScreenShown() {
    for (const ScreenWindowRow& row : kScreenWindows)
        if (row.style == kSelectionScreen && isWindowVisible(screenWindow(row.screen))) return true;
    return false;
}

void forgetScreenWindows() {
    handles.fill(nullptr);
    // graphDrawWindow is cleared together with the table, so the layout code does not go on using
    // a handle from before the reset.
    graphDrawWindow = nullptr;
}
