#pragma once
// What the graph window keeps while it exists (its window data), shared by the graph
// window, its plot window and the setup dialog.

#include "logging/graph_view.h"
#include "platform/panel/painter.h"
#include "platform/panel/panel.h"

struct GraphWindowState {
    Picture tracesOn[kGraphTraceCount] = {};
    Picture tracesOff[kGraphTraceCount] = {};
    int hoursBack = 0;       // how many whole hours the view ends before the newest sample
    int maxHoursBack = 0;    // the furthest hoursBack the log allows, as of the last load
    int hoursAvailable = 0;  // whole hours in the log, at most 24, as of the last load
};

// The state of the graph window that owns `window` (the graph window itself, its plot
// window or a dialog it owns); nullptr when there is none.
GraphWindowState* graphStateOf(Window window);

// The horizontal scale in use: 0..3 for 1, 2, 4, 8 hours.
int graphScaleInUse();

// Sets the scroll bar of the graph window from the state: range 0 to the hours available,
// page 1, the newest hour at the right.
void setGraphScrollBar(Window graphWindow, const GraphWindowState& state);

// DRAW_GRAPH_WINDOW: paints the plot from a fresh read of the log.
intptr_t graphPlotProc(Window window, Msg msg, const MsgArg& arg);
