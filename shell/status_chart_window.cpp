/*
 * Paints the status chart window: the headings, the long-term log state, up to kChartRows
 * short-term samples read at the scroll position, and the grid. The window procedure creates a
 * hidden scroll bar and the sample time button. Scroll messages move the position through
 * chartScroll and store a hold time, so a position the operator scrolled back to is kept for a
 * while. statusChart is shared state: it is reset at create, then updated by shortTermSampleTick
 * (the sample countdown) and chartSecondTick (the hold and the last face). Both of these repaint
 * the average values screen only when something changed.
 */
#include "shell/status_chart_window.h"

#include <string>

#include "link/dryer_state.h"
#include "logging/data_logger_dialog.h"
#include "logging/display_settings.h"
#include "logging/log_schedule.h"
#include "logging/short_term_log.h"
#include "logging/status_chart.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "setup/setup_text.h"
#include "shell/sample_time_dialog.h"
#include "shell/screen_windows.h"
#include "shell/ticks.h"
#include "status/value_text.h"

StatusChartState statusChart;

namespace {

constexpr Rgb kGrid{150, 150, 150};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kOffRed{150, 0, 0};
constexpr Font kHeadingFont{12, 700};
constexpr Font kRowFont{12, 400};
constexpr Font kLogStateFont{12, 300};
constexpr int kRowTop = 40, kRowHeight = 16;
// A default-constructed range, given to the scroll bar at create while it is still hidden.
constexpr ScrollInfo kNoRecords{};

// left and right are the column's x bounds in pixels; each heading line may be nullptr for no
// text.
struct Column {
    int left, right;
    Rgb colour;
    const char* heading[2];
};
// Time, dryer grain temperature, incoming and outgoing moisture, outgoing grain
// temperature, meter-roll output.
constexpr Column kColumns[] = {
    {0, 100, kGreen, {nullptr, nullptr}},  {100, 150, kYellow, {"GRAIN", "TEMP"}},
    {150, 200, kMagenta, {"MOIST", "IN"}}, {200, 250, kGreen, {"MOIST", "OUT"}},
    {250, 300, kCyan, {"TEMP", "OUT"}},    {300, 350, kRed, {"M.R.O.", nullptr}},
};

// `format` takes the sample minutes as its only %d argument.
std::string sampleTimeText(const char* format) {
    return textf(format, displaySettings.sampleMinutes);
}

void centred(Painter& p, const std::string& text, Rect box, Font font, Rgb colour) {
    p.text(text, box, font, colour, alignCenter | alignVCenter | alignFit);
}

void paintHeadings(Painter& p) {
    for (const Column& c : kColumns)
        for (int line = 0; line < 2; ++line)
            if (c.heading[line])
                centred(p, c.heading[line], {c.left, 15 * line, c.right, 15 * line + 15},
                        kHeadingFont, c.colour);
    // Under the sample time button; seen only where the button leaves room.
    centred(p, "SAMPLE TIME", {0, 0, 100, 15}, kHeadingFont, kGreen);
    centred(p, sampleTimeText("%d Min"), {60, 15, 98, 30}, kHeadingFont, kGreen);
}

// Whether the long-term log is taking records, and how full it is.
void paintLogState(Painter& p) {
    // These boxes sit right of the grid line at x 361: the top box spans y 0..15 and the bottom
    // box 15..30.
    const Rect top{363, 0, 391, 15}, bottom{363, 15, 391, 30};
    // While not running, only OFF is drawn; the fill level is shown only while running.
    if (!ticks.dryerRunning) {
        centred(p, "OFF", top, kLogStateFont, kOffRed);
        return;
    }
    centred(p, "ON", top, kLogStateFont, kBlue);
    // 100 or more shows FULL, while 99 shows "99%"; "%%" yields a literal percent sign.
    centred(p, logUsedPercent > 99 ? std::string("FULL") : textf("%d%%", logUsedPercent), bottom,
            kLogStateFont, kBlue);
}

void paintRow(Painter& p, const DryerState& s, const GraphSample& g, int top) {
    // The order must match kColumns: one text per column, drawn by index.
    const std::string texts[] = {
        chartTimeText(g),
        TempText(s, static_cast<int16_t>(g.values.dryerGrainTemp)),
        TenthsText(g.values.moistureIn) + "%",
        TenthsText(g.values.moistureOut) + "%",
        TempText(s, static_cast<int16_t>(g.values.grainTempOut) / 10),
        textf("%d %%", g.speed),
    };
    // Both arrays hold six entries, so a new column also needs a new text. The box ends at top +
    // kRowHeight - 1, so neighbouring rows do not share a pixel row.
    for (size_t c = 0; c < std::size(kColumns); ++c)
        centred(p, texts[c], {kColumns[c].left, top, kColumns[c].right, top + kRowHeight - 1},
                kRowFont, kColumns[c].colour);
}

void paintGrid(Painter& p) {
    p.setPen(1, kGrid);
    for (const Column& c : kColumns)
        if (c.left > 0) p.line({c.left, 0}, {c.left, 205});
    // A double rule at y 33 and 35 sits under the headings; the rows start below it at kRowTop 40.
    p.line({0, 33}, {400, 33});
    p.line({0, 35}, {400, 35});
    // Separates the log state boxes from the headings.
    p.line({361, 0}, {361, 33});
}

// Shows the scroll bar from 9 records on and returns the position the rows are read at.
int placeScrollBar(Window chart, int records) {
    const bool shown = chartScrollBarShown(records);
    // The control is shown or hidden only when its state changes.
    if (isControlVisible(chart, kChartScrollBarId) != shown)
        showControl(chart, kChartScrollBarId, shown);
    if (!shown) return 0;
    const ScrollInfo now = scrollInfo(chart, kChartScrollBarId);
    // The range is 0..records with a page of kChartRows. The position comes from
    // chartPaintPosition, given the current thumb and the remaining hold seconds.
    const ScrollInfo want{0, records, kChartRows,
                          chartPaintPosition(records, now.pos, statusChart.chartHoldSeconds)};
    // The bar is written only when a field differs, so a repaint does not reset it without cause.
    if (now.min != want.min || now.max != want.max || now.page != want.page || now.pos != want.pos)
        scrollSetInfo(chart, kChartScrollBarId, want);
    // A hidden bar gives position 0.
    return want.pos;
}

void paint(Window chart, Painter& p) {
    // The whole window is cleared because the rows are drawn onto black.
    p.fillRect({0, 0, p.width(), p.height()}, kBlack);
    const DryerState& s = theDryer();
    const int records = shortTermRecordsAvailable();
    // The scroll bar is placed before the rows are read, because its position chooses which rows
    // are read.
    const int position = placeScrollBar(chart, records);
    paintHeadings(p);
    paintLogState(p);
    GraphSample rows[kChartRows];
    // chartDistance turns the record count and position into the offset to read from. `count` may
    // be smaller than kChartRows.
    const int count = readShortTermRows(chartDistance(records, position), rows, kChartRows);
    for (int i = 0; i < count; ++i)
        paintRow(p, s, rows[i], kRowTop + i * kRowHeight);
    // The grid is drawn last, so its lines lie over the text.
    paintGrid(p);
}

void scroll(Window chart, ScrollCode code, int thumb) {
    // The end-of-scroll code needs no work: the earlier codes already moved the thumb.
    if (code == ScrollCode::endScroll) return;
    const int records = shortTermRecordsAvailable();
    const int position =
        chartScroll(records, scrollInfo(chart, kChartScrollBarId).pos, code, thumb);
    scrollSetInfo(chart, kChartScrollBarId, {0, records, kChartRows, position});
    // The hold from chartHoldAfterScroll keeps this position in later paints while chartSecondTick
    // counts it down.
    statusChart.chartHoldSeconds = chartHoldAfterScroll(records, position);
    invalidate(chart);
}

}  // namespace

intptr_t statusChartProc(Window chart, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            // Each creation starts with a zero countdown and hold, and with shownFace at -1.
            statusChart = StatusChartState{};
            // The bar spans x 361..391 and y 37..172, beside the rows.
            createControl(chart, kChartScrollBarId, ControlKind::vScrollBar, "",
                          rectXywh(361, 37, 30, 135));
            scrollSetInfo(chart, kChartScrollBarId, kNoRecords);
            showControl(chart, kChartScrollBarId, false);
            createControl(chart, kChartSampleTimeId, ControlKind::multiLinePushButton,
                          sampleTimeText("SAMPLE TIME %d Min"), rectXywh(1, 1, 98, 31));
            // Returning 1 marks the message as handled; the default case returns 0.
            return 1;
        case Msg::paint:
            paint(chart, *arg.painter);
            return 1;
        case Msg::vScroll:
            // Scroll messages from other ids are dropped but still count as handled.
            if (arg.id == kChartScrollBarId)
                scroll(chart, static_cast<ScrollCode>(arg.code), arg.pos);
            return 1;
        case Msg::command:
            if (arg.id == kChartSampleTimeId) openSampleTimeDialog(chart);
            return 1;
        default:
            return 0;
    }
}

void shortTermSampleTick(const GraphSample& sample, const LocalTime& now) {
    // shortTermSampleDue is given the countdown and the sample minutes. When it reports not due,
    // no sample is written.
    if (!shortTermSampleDue(statusChart.shortLogCountdown, displaySettings.sampleMinutes)) return;
    appendShortTermSample(sample, now);
    // Repaints the chart so the new row appears.
    invalidate(screenWindow(Screen::averageValues), nullptr, false);
}

void chartSecondTick(bool celsius) {
    // The hold stops at 0.
    if (statusChart.chartHoldSeconds > 0) --statusChart.chartHoldSeconds;
    // The face packs bit 0 (running), bit 1 (Celsius), bit 2 (hold active) and the log percent
    // from bit 3 up. Example: running, Fahrenheit, no hold, 42 % gives 1 | 42<<3 = 337. A hold
    // reaching 0 clears bit 2, which causes one repaint.
    const int face = (ticks.dryerRunning ? 1 : 0) | (celsius ? 2 : 0) |
                     (statusChart.chartHoldSeconds > 0 ? 4 : 0) | (logUsedPercent << 3);
    // With the same face there is no repaint; shownFace starts at -1 after create.
    if (face == statusChart.shownFace) return;
    statusChart.shownFace = face;
    invalidate(screenWindow(Screen::averageValues), nullptr, false);
}

void showSampleTime(Window chart) {
    setControlText(chart, kChartSampleTimeId, sampleTimeText("SAMPLE TIME %d Min"));
}
