// The plot of the graph window: gridlines, the six traces of the graph data log fitted to
// their own vertical scales, the scale labels of the shown traces and the time axis. Every
// paint reads the log again, so a new sample shows at the next paint.

#include <algorithm>

#include "logging/display_settings.h"
#include "logging/graph_log.h"
#include "logging/graph_view.h"
#include "logging/graph_window_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/contrast.h"

namespace {

struct TraceStyle {
    Rgb line;
    Rgb label;
    int labelLeft, labelRight;
    uint32_t labelAlign;
};
// In trace order: the first three label columns stand at the left, the others at the right.
// A left column ends where the next begins, so that labels of one row never run together;
// a label too wide for its column takes a lower font.
constexpr TraceStyle kTraceStyles[kGraphTraceCount] = {
    {{0, 255, 0}, {0, 200, 0}, 6, 35, alignLeft},          // incoming moisture
    {{255, 128, 64}, {200, 105, 50}, 35, 60, alignLeft},   // incoming grain temperature
    {{0, 255, 255}, {0, 200, 200}, 60, 90, alignLeft},     // outgoing moisture
    {{255, 0, 255}, {200, 0, 200}, 280, 310, alignRight},  // outgoing grain temperature
    {{255, 255, 0}, {200, 200, 0}, 310, 337, alignRight},  // dryer grain temperature
    {{255, 0, 0}, {150, 0, 0}, 340, 365, alignRight},      // meter-roll speed
};

// The label rows of the gridline values g0..g4.
constexpr int kLabelTop[5] = {170, 142, 95, 47, 5};
constexpr int kLabelBottom[5] = {190, 162, 115, 67, 20};

constexpr int kGridRows[] = {47, 95, 142};
constexpr Rgb kGridDots{0, 255, 0};
constexpr Rgb kBaseLine{0, 200, 0};
constexpr Rgb kAxisGrey{100, 100, 100};
constexpr Rgb kHoursBackColour{0, 80, 0};
constexpr Font kLabelFont{12, 400};
constexpr Font kTimeFont{14, 600};

void drawGrid(Painter& p) {
    p.fillRect({0, 0, p.width(), p.height()}, kBlack);
    for (int y : kGridRows)
        for (int x = 1; x <= 376; x += 3)
            p.pixel({x, y}, kGridDots);
    p.setPen(1, kBaseLine);
    p.line({0, 185}, {380, 185});
}

void drawTrace(Painter& p, const TracePoints& values, const GraphScale& scale, Rgb colour) {
    Point points[kGraphPoints];
    for (int i = 0; i < kGraphPoints; ++i)
        points[i] = {5 + i, graphPointY(values[i], scale)};
    p.setPen(1, colour);
    p.polyline(points, kGraphPoints);
}

// `plated`: each label on black of its own, over the traces.
void drawScaleLabels(Painter& p, GraphTrace trace, const GraphScale& scale, bool plated) {
    const TraceStyle& s = kTraceStyles[static_cast<int>(trace)];
    for (int k = 0; k < 5; ++k) {
        const std::string label = graphGridLabel(trace, scale.g[k]);
        const Rect box{s.labelLeft, kLabelTop[k], s.labelRight, kLabelBottom[k]};
        if (plated)
            p.textOnBackground(label, box, kLabelFont, s.label, kBlack, s.labelAlign | alignFit);
        else
            p.text(label, box, kLabelFont, s.label, s.labelAlign | alignFit);
    }
}

void drawEveryScaleLabel(Painter& p, const GraphScale (&scales)[kGraphTraceCount], bool plated) {
    for (int t = 0; t < kGraphTraceCount; ++t)
        if (displaySettings.graphTraces[t])
            drawScaleLabels(p, static_cast<GraphTrace>(t), scales[t], plated);
}

void drawTimeAxis(Painter& p, const GraphWindow& window, int scale, int hoursBack,
                  int hoursAvailable) {
    for (Rect band :
         {Rect{0, 190, 380, 220}, Rect{0, 0, 5, 220}, Rect{365, 0, 370, 220}, Rect{0, 0, 380, 3}})
        p.fillRect(band, kAxisGrey);
    const GraphTimeLabels labels = graphTimeLabels(window.bytes.data(), scale);
    const Rect leftBox{3, 195, 100, 215};
    p.text(labels.left, leftBox, kTimeFont, kBlack, alignLeft | alignFit);
    p.text(labels.middle, {135, 195, 235, 215}, kTimeFont, kBlack, alignCenter | alignFit);
    p.text(labels.right, {300, 195, 367, 215}, kTimeFont, kBlack, alignRight | alignFit);
    // The hours-back mark shares its place with the end of the left time: it keeps clear
    // of it and takes a lower font where both do not fit.
    const int leftEnd = leftBox.left + p.textWidth(labels.left, p.fittedFont(labels.left, leftBox,
                                                                             kTimeFont, alignLeft));
    p.text(hoursBackLabel(hoursBack, hoursAvailable), {std::max(55, leftEnd + 4), 195, 120, 215},
           kTimeFont, kHoursBackColour, alignRight | alignFit);
}

void paint(Window plot, Painter& p) {
    drawGrid(p);
    GraphWindowState* state = graphStateOf(plot);
    if (!state) return;
    const int scale = graphScaleInUse();
    const GraphWindow window = readGraphWindow(scale, state->hoursBack);
    // The limits follow the log; a view further back than the log now allows (after a
    // longer window was chosen) is shown, and labelled, where it really ends.
    state->hoursAvailable = window.hoursAvailable;
    state->maxHoursBack = window.maxHoursBack;
    state->hoursBack = std::min(state->hoursBack, state->maxHoursBack);
    if (const Window graph = windowParent(plot)) setGraphScrollBar(graph, *state);

    const GraphTraces traces = reduceGraphWindow(window.bytes.data(), scale);
    GraphScale scales[kGraphTraceCount];
    for (int t = 0; t < kGraphTraceCount; ++t)
        scales[t] = fitGraphScale(traces[t]);
    // Every label first, then every trace over them; in high contrast the labels come last,
    // each on black, so that no trace runs through one.
    const bool labelsOver = highContrast();
    if (!labelsOver) drawEveryScaleLabel(p, scales, false);
    for (int t = 0; t < kGraphTraceCount; ++t)
        if (displaySettings.graphTraces[t])
            drawTrace(p, traces[t], scales[t], kTraceStyles[t].line);
    if (labelsOver) drawEveryScaleLabel(p, scales, true);
    drawTimeAxis(p, window, scale, state->hoursBack, state->hoursAvailable);
}

}  // namespace

intptr_t graphPlotProc(Window w, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::paint:
            paint(w, *arg.painter);
            return 1;
        default:
            return 0;
    }
}
