// The graph window: its trace buttons, scroll bar and SETUP button, and the plot window it
// creates over its top. The plot itself is painted in graph_plot.cpp.

#include "logging/graph_window.h"

#include <algorithm>
#include <string_view>

#include "logging/display_settings.h"
#include "logging/graph_log.h"
#include "logging/graph_window_state.h"
#include "platform/panel/colours.h"

// create sets this and destroy clears it; toggleTrace and scroll invalidate it to repaint the
// plot.
Window graphDrawWindow = nullptr;

namespace {

// pictureOn and pictureOff are picture numbers. create loads them into the window state and
// drawTraceButton draws one of them.
struct TraceButton {
    const char* name;
    Rect rect;
    int pictureOn, pictureOff;
};
// In trace order; the ids are kGraphTraceButtonIds.
constexpr TraceButton kTraceButtons[kGraphTraceCount] = {
    {"GRAPH_MOIST_IN_BUTTON", rectXywh(8, 260, 110, 33), 229, 230},
    {"GRAPH_TEMP_IN_BUTTON", rectXywh(8, 300, 110, 33), 231, 232},
    {"GRAPH_MOIST_OUT_BUTTON", rectXywh(138, 260, 110, 33), 233, 234},
    {"GRAPH_TEMP_OUT_BUTTON", rectXywh(138, 300, 110, 33), 235, 236},
    {"GRAPH_DRYER_GRAIN_TEMP_BUTTON", rectXywh(270, 260, 110, 33), 237, 238},
    {"GRAPH_MR_SPEED_BUTTON", rectXywh(270, 300, 110, 33), 239, 240},
};
constexpr Rect kScrollBarRect = rectXywh(5, 225, 380, 25);
constexpr Rect kSetupButtonRect = rectXywh(270, 340, 110, 25);
constexpr const char* kPlotText = " DRYER VARIABLES ARE SAMPLED ONCE EACH MINUTE";

// Gives a trace index from a control id's position in kGraphTraceButtonIds, so that array must
// follow GraphTrace order. Any other id, such as SETUP or the scroll bar, gives -1.
int traceOfButton(int id) {
    const auto at = std::find(std::begin(kGraphTraceButtonIds), std::end(kGraphTraceButtonIds), id);
    return at == std::end(kGraphTraceButtonIds)
               ? -1
               : static_cast<int>(at - std::begin(kGraphTraceButtonIds));
}

// Packs the shown flags into one byte, with bit t for trace t: traces 0 and 4 shown give 17.
uint8_t traceBits() {
    uint8_t bits = 0;
    for (int t = 0; t < kGraphTraceCount; ++t)
        if (displaySettings.graphTraces[t]) bits |= static_cast<uint8_t>(1u << t);
    return bits;
}

void create(Window w) {
    // Attaches the state as the window's data; when that fails, no control, scroll bar or plot
    // window is created.
    auto* state = makeWindowData<GraphWindowState>(w);
    if (!state) return;
    for (int t = 0; t < kGraphTraceCount; ++t) {
        state->tracesOn[t] = loadPicture(kTraceButtons[t].pictureOn);
        state->tracesOff[t] = loadPicture(kTraceButtons[t].pictureOff);
        createControl(w, kGraphTraceButtonIds[t], ControlKind::ownerDrawnButton,
                      kTraceButtons[t].name, kTraceButtons[t].rect);
    }
    createControl(w, kGraphScrollBarId, ControlKind::hScrollBar, "", kScrollBarRect);
    createControl(w, kGraphSetupButtonId, ControlKind::pushButton, "SETUP", kSetupButtonRect);

    // The scroll bar starts at the newest hour of what the log holds now.
    const GraphWindow window = readGraphWindow(graphScaleInUse(), 0);
    // Only the two hour counts of this read are kept; hoursBack stays at its default 0.
    state->hoursAvailable = window.hoursAvailable;
    state->maxHoursBack = window.maxHoursBack;
    setGraphScrollBar(w, *state);

    // The plot is a window of its own over the graph window's top, shown and hidden with it.
    registerWindowClass({kGraphPlotClass, graphPlotProc, kBlack});
    // kGraphPlotRect is in client coordinates, so each edge is shifted by the client origin before
    // the plot window is created.
    const Point origin = clientOrigin(w);
    const Rect r = kGraphPlotRect;
    graphDrawWindow =
        createWindow(kGraphPlotClass, kPlotText,
                     {origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom},
                     styleNone, w);
}

// Releases the twelve button pictures and clears graphDrawWindow. When there is no state it
// returns before either step.
void destroy(Window w) {
    GraphWindowState* state = graphStateOf(w);
    if (!state) return;
    for (int t = 0; t < kGraphTraceCount; ++t) {
        releasePicture(state->tracesOn[t]);
        releasePicture(state->tracesOff[t]);
    }
    graphDrawWindow = nullptr;
}

// arg.id names the button being drawn, and the picture follows displaySettings.graphTraces for
// that trace.
void drawTraceButton(Window w, const MsgArg& arg) {
    const GraphWindowState* state = graphStateOf(w);
    const int t = traceOfButton(arg.id);
    if (!state || t < 0) return;
    arg.painter->picture(displaySettings.graphTraces[t] ? state->tracesOn[t] : state->tracesOff[t],
                         {0, 0});
}

// Flips the flag and repaints both its button and the plot. All six flags are then saved as one
// byte, so the saved setting already holds the flip.
void toggleTrace(Window w, int trace) {
    uint8_t& shown = displaySettings.graphTraces[trace];
    shown = shown ? 0 : 1;
    invalidate(controlById(w, kGraphTraceButtonIds[trace]));
    invalidate(graphDrawWindow);
    SaveDisplaySetting(kGraphTracesSetting, traceBits());
}

// Moves hoursBack, sets the thumb to match, then repaints the plot and the graph window.
void scroll(Window w, ScrollCode code) {
    GraphWindowState* state = graphStateOf(w);
    if (!state) return;
    state->hoursBack = scrollHoursBack(state->hoursBack, code, state->maxHoursBack);
    setGraphScrollBar(w, *state);
    invalidate(graphDrawWindow);
    invalidate(w);
}

// SETUP opens the dialog; any other id toggles a trace only when traceOfButton finds it.
void command(Window w, int id) {
    if (id == kGraphSetupButtonId) {
        openGraphSetupDialog(w);
        return;
    }
    const int trace = traceOfButton(id);
    if (trace >= 0) toggleTrace(w, trace);
}

}  // namespace

// The class name must match exactly. The walk stops when windowParent returns null.
GraphWindowState* graphStateOf(Window window) {
    for (Window w = window; w; w = windowParent(w))
        if (std::string_view(windowClassName(w)) == "GRAPH_WINDOW")
            return windowDataOf<GraphWindowState>(w);
    return nullptr;
}

// Applies the same normalisation to the stored scale that reduceGraphWindow applies to its
// argument.
int graphScaleInUse() {
    return graphWindowScale(displaySettings.graphScale);
}

void setGraphScrollBar(Window graphWindow, const GraphWindowState& state) {
    const GraphScrollBar bar = graphScrollBar(state.hoursAvailable, state.hoursBack);
    scrollSetInfo(graphWindow, kGraphScrollBarId, {0, bar.max, bar.page, bar.pos});
}

// Handled messages return 1 and all others 0; a horizontal scroll from another control is ignored
// but still returns 1.
intptr_t graphWindowProc(Window w, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            create(w);
            return 1;
        case Msg::destroy:
            destroy(w);
            return 1;
        case Msg::drawItem:
            drawTraceButton(w, arg);
            return 1;
        case Msg::command:
            command(w, arg.id);
            return 1;
        case Msg::hScroll:
            if (arg.id == kGraphScrollBarId) scroll(w, static_cast<ScrollCode>(arg.code));
            return 1;
        default:
            return 0;
    }
}
