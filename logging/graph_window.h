#pragma once
// The graph window (GRAPH_WINDOW) with its plot window (DRAW_GRAPH_WINDOW): six traces of
// the graph data log over the last 1, 2, 4 or 8 hours of unloading, a toggle button per
// trace, a scroll bar that moves the view back in whole hours and the SETUP dialog that
// picks the horizontal scale. The scale and the shown traces are display settings.

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"

constexpr int kGraphScrollBarId = 36899;
constexpr int kGraphSetupButtonId = 36879;
// The trace buttons, in trace order (incoming moisture first).
constexpr int kGraphTraceButtonIds[] = {36872, 36873, 36874, 36875, 36876, 36877};

constexpr const char* kGraphPlotClass = "DRAW_GRAPH_WINDOW";
constexpr Rect kGraphPlotRect = rectXywh(5, 5, 380, 220);  // in the graph window's client

// The graph setup dialog.
constexpr int kGraphSetupDialogId = 196;
constexpr int kGraphOneHourId = 1103;
constexpr int kGraphTwoHoursId = 1044;
constexpr int kGraphFourHoursId = 1045;
constexpr int kGraphEightHoursId = 1046;
// The check boxes beside them, used as radio indicators, in the same order.
constexpr int kGraphScaleChecks[] = {1049, 1050, 1051, 1052};
constexpr int kGraphScaleFrameId = 1053;
constexpr int kGraphAcceptId = 1008;

// GRAPH_WINDOW. Creating it creates the plot window (graphDrawWindow) hidden, over its top;
// the panel layout shows and hides the two together.
intptr_t graphWindowProc(Window window, Msg msg, const MsgArg& arg);

// The plot window, created by the graph window; shown and hidden with it.
extern Window graphDrawWindow;

// Opens the graph setup dialog over `owner` (the graph window); an open one comes forward.
Window openGraphSetupDialog(Window owner);
