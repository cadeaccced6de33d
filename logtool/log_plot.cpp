/*
 * Draws a decoded log table as one PNG: a moisture chart above a temperature chart over a shared
 * time axis. plotLog turns the rows into running seconds with rowSeconds and wraps them with the
 * table in a PlotJob. drawPlot, the painter callback, picks ticks from the first and last second,
 * draws each chart's grid, legend and traces, and then labels the axis.
 */
#include "logtool/log_plot.h"

#include <algorithm>
#include <cstdio>

#include "logging/graph_view.h"
#include "platform/panel/painter.h"
#include "platform/panel/panel_access.h"

namespace {

constexpr int64_t kDay = 86400;

// Tick steps, finest first.
constexpr int64_t kTickSteps[] = {60,    300,   600,  1800,     3600,     7200,     10800,
                                  21600, 43200, kDay, 2 * kDay, 7 * kDay, 28 * kDay};
// A tick step is taken only when the span holds fewer than this many whole steps.
constexpr int kMaxTicks = 8;

enum class Chart : uint8_t { moisture, temperature };

// The traces: values in tenths of a percent (moisture) or whole degrees F.
struct Trace {
    const char* name;
    Chart chart;
    Rgb colour;
    int (*value)(const LogRow&);
};
// Grain in and out are divided by ten, while the dryer grain temperature is used as stored; this
// order is both the drawing order and the legend order.
constexpr Trace kTraces[] = {
    {"Moisture in",
     Chart::moisture,
     {31, 119, 180},
     [](const LogRow& r) -> int { return r.values.moistureIn; }},
    {"Moisture out",
     Chart::moisture,
     {230, 110, 0},
     [](const LogRow& r) -> int { return r.values.moistureOut; }},
    {"Dryer grain",
     Chart::temperature,
     {214, 39, 40},
     [](const LogRow& r) -> int { return r.values.dryerGrainTemp; }},
    {"Grain in",
     Chart::temperature,
     {44, 160, 44},
     [](const LogRow& r) -> int { return r.values.grainTempIn / 10; }},
    {"Grain out",
     Chart::temperature,
     {148, 103, 189},
     [](const LogRow& r) -> int { return r.values.grainTempOut / 10; }},
};

struct ChartArea {
    Chart chart;
    const char* axisTitle;
    Rect plot;
};
constexpr ChartArea kCharts[] = {
    {Chart::moisture, "Moisture (%)", {90, 76, 930, 296}},
    {Chart::temperature, "Temperature (\u00b0F)", {90, 360, 930, 570}},
};

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGrid{215, 215, 215}, kAxis{90, 90, 90};
constexpr Font kTitleFont{17, 700}, kLabelFont{13, 400}, kAxisFont{14, 700};

// A pause in unloading longer than this breaks a trace.
int64_t gapSeconds(LogKind kind) {
    // Short-term samples come minutes apart, so only a gap over an hour breaks them; the other
    // logs break after two minutes.
    return kind == LogKind::shortTerm ? 3600 : 120;
}

int secondOfDay(const LogRow& r) {
    return r.hour * 3600 + r.minute * 60 + r.second;
}

std::string clockLabel(int64_t t) {
    // Folds negative seconds into one day: -60 gives 86340, shown as 23:59.
    const int64_t s = ((t % kDay) + kDay) % kDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(s / 3600),
                  static_cast<int>(s / 60 % 60));
    return text;
}

// The day under a tick: month-day where the table is dated, else days after the first.
std::string dayLabel(const LogTable& table, int64_t t, int64_t firstDay) {
    // Rounds down for negative seconds: t = -1 gives day -1, not 0.
    const int64_t day = t >= 0 ? t / kDay : (t - kDay + 1) / kDay;
    char text[40];
    if (table.dated) {
        int y, m, d;
        civilFromDays(day, y, m, d);
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    } else {
        std::snprintf(text, sizeof text, "day %lld", static_cast<long long>(day - firstDay + 1));
    }
    return text;
}

std::string gridLabel(Chart chart, int value) {
    char text[24];
    if (chart == Chart::moisture)
        std::snprintf(text, sizeof text, "%d.%d", value / 10, std::abs(value % 10));
    else
        std::snprintf(text, sizeof text, "%d", value);
    return text;
}

struct PlotJob {
    const LogTable& table;
    const std::string& title;
    // Row seconds from rowSeconds, index for index with table.rows; they must not be empty.
    std::vector<int64_t> seconds;
};

int xOf(const PlotJob& job, const Rect& plot, int64_t t) {
    const int64_t first = job.seconds.front(),
                  span = std::max<int64_t>(job.seconds.back() - first, 1);
    return plot.left + static_cast<int>((t - first) * (plot.width() - 1) / span);
}

int yOf(const Rect& plot, const GraphScale& scale, int value) {
    const double f = static_cast<double>(value - scale.g[0]) / (scale.g[4] - scale.g[0]);
    // g[0] falls on plot.bottom - 1 and g[4] falls height() - 1 rows above it; the + 0.5 rounds to
    // the nearest row.
    return plot.bottom - 1 - static_cast<int>(f * (plot.height() - 1) + 0.5);
}

GraphScale scaleOf(const PlotJob& job, Chart chart) {
    int low = 0, high = 0;
    bool any = false;
    for (const Trace& trace : kTraces) {
        if (trace.chart != chart) continue;
        for (const LogRow& row : job.table.rows) {
            const int v = trace.value(row);
            // The first value seeds both bounds, so the range is not stretched to reach 0; with no
            // rows, 0 and 0 are passed.
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        }
    }
    return fitGraphScale(low, high);
}

// A trace as lines through the mean of its values in each pixel column, broken at pauses.
void drawTrace(Painter& p, const PlotJob& job, const Trace& trace, const Rect& plot,
               const GraphScale& scale) {
    const auto& rows = job.table.rows;
    std::vector<Point> line;
    auto flush = [&] {
        // A lone point is stretched one pixel right so the polyline draws a visible dash.
        if (line.size() == 1) line.push_back({line[0].x + 1, line[0].y});
        if (!line.empty()) p.polyline(line.data(), static_cast<int>(line.size()));
        line.clear();
    };
    p.setPen(2, trace.colour);
    int column = -1;
    int64_t sum = 0, count = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int x = xOf(job, plot, job.seconds[i]);
        const bool pause =
            i > 0 && job.seconds[i] - job.seconds[i - 1] > gapSeconds(job.table.kind);
        // Rows landing on the same pixel column are averaged; a column's point is written when the
        // column changes or a pause starts.
        if ((x != column || pause) && count) {
            line.push_back({column, yOf(plot, scale, static_cast<int>(sum / count))});
            sum = count = 0;
        }
        // The pending point goes into the old line first, so a pause ends one line and starts the
        // next at this row.
        if (pause) flush();
        column = x;
        sum += trace.value(rows[i]);
        ++count;
    }
    if (count) line.push_back({column, yOf(plot, scale, static_cast<int>(sum / count))});
    flush();
}

void drawChart(Painter& p, const PlotJob& job, const ChartArea& area, const TimeTicks& ticks) {
    const Rect& plot = area.plot;
    const GraphScale scale = scaleOf(job, area.chart);
    p.setPen(1, kGrid);
    for (const int g : scale.g) {
        const int y = yOf(plot, scale, g);
        p.line({plot.left, y}, {plot.right, y});
        p.text(gridLabel(area.chart, g), {plot.left - 60, y - 9, plot.left - 6, y + 9}, kLabelFont,
               kBlack, alignRight | alignVCenter);
    }
    for (const int64_t t : ticks.at) {
        const int x = xOf(job, plot, t);
        p.line({x, plot.top}, {x, plot.bottom});
    }
    p.setPen(1, kAxis);
    p.rectangle(plot);
    p.text(area.axisTitle, {plot.left - 80, plot.top - 26, plot.left + 200, plot.top - 6},
           kAxisFont, kBlack, alignLeft | alignVCenter);
    // The legend, right-aligned above the plot.
    int right = plot.right;
    // Entries are laid out leftward from the right edge in reverse, so the legend reads in kTraces
    // order; each takes its text width plus 44 pixels.
    for (auto it = std::rbegin(kTraces); it != std::rend(kTraces); ++it) {
        if (it->chart != area.chart) continue;
        const int width = p.textWidth(it->name, kLabelFont);
        p.text(it->name, {right - width, plot.top - 24, right, plot.top - 6}, kLabelFont, kBlack,
               alignLeft | alignVCenter);
        p.fillRect({right - width - 28, plot.top - 16, right - width - 6, plot.top - 13},
                   it->colour);
        right -= width + 44;
    }
    for (const Trace& trace : kTraces)
        if (trace.chart == area.chart) drawTrace(p, job, trace, plot, scale);
}

void drawTimeAxis(Painter& p, const PlotJob& job, const TimeTicks& ticks) {
    // The time labels sit under the lower, temperature chart; both chart areas span the same x
    // range.
    const Rect& plot = kCharts[1].plot;
    const int64_t firstDay = job.seconds.front() / kDay;
    std::string lastDay;
    for (const int64_t t : ticks.at) {
        const int x = xOf(job, plot, t);
        p.text(clockLabel(t), {x - 40, plot.bottom + 4, x + 40, plot.bottom + 20}, kLabelFont,
               kBlack, alignCenter);
        const std::string day = dayLabel(job.table, t, firstDay);
        // A day label is drawn only under the first tick of each day.
        if (day != lastDay)
            p.text(day, {x - 50, plot.bottom + 20, x + 50, plot.bottom + 36}, kLabelFont, kBlack,
                   alignCenter);
        lastDay = day;
    }
    p.text(job.table.dated ? "Date and time" : "Time of day (no dates in this file)",
           {plot.left, plot.bottom + 40, plot.right, plot.bottom + 60}, kAxisFont, kBlack,
           alignCenter);
}

void drawPlot(Painter& p, void* context) {
    const PlotJob& job = *static_cast<const PlotJob*>(context);
    p.fillRect({0, 0, kPlotWidth, kPlotHeight}, kWhite);
    p.text(job.title, {10, 8, kPlotWidth - 10, 32}, kTitleFont, kBlack, alignCenter | alignFit);
    const TimeTicks ticks = timeTicks(job.seconds.front(), job.seconds.back());
    for (const ChartArea& area : kCharts)
        drawChart(p, job, area, ticks);
    drawTimeAxis(p, job, ticks);
}

}  // namespace

std::vector<int64_t> rowSeconds(const LogTable& table) {
    std::vector<int64_t> out;
    out.reserve(table.rows.size());
    int64_t day = 0;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const LogRow& r = table.rows[i];
        // Dated rows take their own day. Undated rows start at day 0 and step on one day whenever
        // the time of day goes backwards, as with 23:59 then 00:01.
        if (table.dated)
            day = daysFromCivil(r.year, r.month, r.day);
        else if (i > 0 && secondOfDay(r) < secondOfDay(table.rows[i - 1]))
            ++day;
        out.push_back(day * kDay + secondOfDay(r));
    }
    return out;
}

TimeTicks timeTicks(int64_t first, int64_t last) {
    TimeTicks ticks;
    for (const int64_t step : kTickSteps) {
        ticks.step = step;
        // Takes the first step that gives fewer than 8 whole steps: a 5-hour span of 18000 s
        // passes 60 to 1800 and takes 3600. Past every step, 28 days stays.
        if ((last - first) / step < kMaxTicks) break;
    }
    const int64_t s = ticks.step, past = ((first % s) + s) % s;
    // The first tick is the first multiple of the step at or after first: first 3700 with step
    // 3600 gives ticks from 7200.
    for (int64_t t = past ? first - past + s : first; t <= last; t += s)
        ticks.at.push_back(t);
    return ticks;
}

bool plotLog(const LogTable& table, const std::string& title, const std::string& pngPath,
             std::string& error) {
    PlotJob job{table, title, rowSeconds(table)};
    // createPicture is given drawPlot and &job, the context drawPlot casts back to a PlotJob; the
    // picture is released whether or not saving worked.
    Picture picture = createPicture(kPlotWidth, kPlotHeight, drawPlot, &job);
    const bool saved = savePicturePng(picture, pngPath, &error);
    releasePicture(picture);
    if (!saved) error = pngPath + " " + error;
    return saved;
}
