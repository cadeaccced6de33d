#pragma once
// The fixed screen windows of the display: created once at start-up at fixed rectangles,
// then only shown and hidden. One row per window; the table is the only place these facts
// live.

#include <array>
#include <cstdint>

#include "logging/graph_window.h"  // graphDrawWindow
#include "platform/panel/panel.h"

enum class Screen : uint8_t {
    viewSelection,
    warning,
    lineGraph,
    averageValues,
    customView,
    rightStatusBar,
    buttonBar,
    timerSelect,
    tempSelect,
    setupSelection,
    extendedSetup,
    graph,
    dryerPic,
    batchDrying,
    warningStrip,
    pendingStrip,
    count
};
constexpr int kScreenCount = static_cast<int>(Screen::count);

// Visibility with which a window is created.
enum class AtStartup : uint8_t {
    hidden,
    shown,
    chartView,  // shown when the saved view selection is the status chart (with CF drying)
    graphView,  // shown when the saved view selection is the graph (with CF drying)
};

struct ScreenWindowRow {
    Screen screen;
    const char* className;
    const char* text;
    Rect rect;
    uint32_t style;  // WindowStyle bits besides the sunken edge every screen window has
    Rgb background;
    AtStartup atStartup;
    WindowProc proc;  // nullptr: the plain screen procedure (background only)
    // Repainted several times a second while little of it changes: draws only what did
    // (setPaintChangesOnly).
    bool paintChangesOnly = false;
};

// Creation order.
extern const std::array<ScreenWindowRow, kScreenCount> kScreenWindows;

const ScreenWindowRow& screenRow(Screen s);

// The handle of a screen window (nullptr before start-up created it).
Window screenWindow(Screen s);

// Registers the classes and creates the windows in table order; `viewSelection` is the
// saved view selection (0 chart, 1 graph).
void createScreenWindows(Window mainWindow, uint8_t viewSelection);

// A full-screen selection screen that the operator opened is showing (Timers, Temp, Setup,
// Extended Setup).
bool selectionScreenShown();

// Forgets every handle (tests, after the panel was reset).
void forgetScreenWindows();
