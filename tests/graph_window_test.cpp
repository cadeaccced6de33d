// The graph window on the running display: what the trace buttons, the scroll bar and the
// setup dialog change, what the plot draws from a small log, and the simulated drying day
// that the gallery and the benchmark write into the logs.

#include "logging/graph_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "logging/display_settings.h"
#include "logging/graph_log.h"
#include "logging/log_records.h"
#include "logging/long_term_log.h"
#include "logging/short_term_log.h"
#include "platform/stores/display_settings_store.h"
#include "platform/stores/files.h"
#include "sim/log_day.h"
#include "tests/shell_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHour = 360;  // samples

// Sample n of a log fixture: its values and its time come from its number (10 s apart from
// 1 March 00:00), so a drawn label shows which sample it came from.
GraphSample fixtureSample(int n) {
    GraphSample s;
    s.values = {static_cast<uint16_t>(100 + n % 50), static_cast<uint16_t>(550 + n % 100),
                static_cast<uint16_t>(150 + n % 30), static_cast<uint16_t>(1000 + n % 80),
                static_cast<uint16_t>(140 + n % 20)};
    s.speed = static_cast<uint16_t>(40 + n % 10);
    const int t = 10 * n;
    s.hour = static_cast<uint8_t>(t / 3600 % 24);
    s.minute = static_cast<uint8_t>(t / 60 % 60);
    s.second = static_cast<uint8_t>(t % 60);
    s.month = 3;
    s.day = static_cast<uint8_t>(1 + t / 86400);
    return s;
}

// "2:07PM" for the time of a sample.
std::string clockOf(const GraphSample& s) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d%s", s.hour % 12 == 0 ? 12 : s.hour % 12, s.minute,
                  s.hour < 12 ? "AM" : "PM");
    return text;
}

class GraphWindowTest : public ShellTest {
protected:
    Window graph() { return screenWindow(Screen::graph); }

    fs::path graphFolder() { return dir / "disk" / "GraphDataLog"; }

    // Replaces the graph log by files of fixture samples, the older file first.
    void writeLog(const std::vector<std::vector<GraphSample>>& files) {
        fs::remove_all(graphFolder());
        fs::create_directories(graphFolder());
        for (size_t f = 0; f < files.size(); ++f) {
            std::ofstream out(graphFolder() / ("GRAPH_DATA_LOG_24HR26_03_0" +
                                               std::to_string(f + 1) + "_00_00_00.DAT"),
                              std::ios::binary);
            for (const GraphSample& s : files[f]) {
                const auto bytes = encodeGraphSample(s);
                out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            }
        }
    }
    // `count` fixture samples from number `first` in one file.
    static std::vector<GraphSample> samples(int first, int count) {
        std::vector<GraphSample> v;
        for (int n = first; n < first + count; ++n)
            v.push_back(fixtureSample(n));
        return v;
    }

    // Selects the graph view as the dryer would report it.
    void showGraph() {
        frame({{field::displayOptions, 0x40}});
        processPending();
    }

    // A tap on the scroll bar's left arrow (an hour further back) or right arrow.
    void tapScroll(bool left, int times = 1) {
        const Rect bar = windowRect(controlById(graph(), kGraphScrollBarId));
        for (int i = 0; i < times; ++i) {
            tapAt({left ? bar.left + 4 : bar.right - 5, (bar.top + bar.bottom) / 2});
            processPending();
        }
    }

    std::vector<std::string> plotTexts() { return paintedTexts(graphDrawWindow); }
    // The plot's hours-back mark: the text drawn in its dark green.
    std::string hoursBackMark() {
        for (const DrawOp& op : lastPaint(graphDrawWindow))
            if (op.kind == DrawOp::Kind::text && op.colour == Rgb{0, 80, 0}) return op.text;
        return "(none)";
    }
    // The plot's time labels, left to right.
    std::vector<std::string> timeLabels() {
        std::vector<std::string> labels;
        for (const DrawOp& op : lastPaint(graphDrawWindow))
            if (op.kind == DrawOp::Kind::text && op.colour == Rgb{0, 0, 0})
                labels.push_back(op.text);
        return labels;
    }
    std::vector<Rgb> traceColours() {
        std::vector<Rgb> colours;
        for (const DrawOp& op : lastPaint(graphDrawWindow))
            if (op.kind == DrawOp::Kind::polyline) colours.push_back(op.colour);
        return colours;
    }
    std::string buttonPicture(int trace) {
        for (const DrawOp& op : lastPaint(controlById(graph(), kGraphTraceButtonIds[trace])))
            if (op.kind == DrawOp::Kind::picture) return op.text;
        return "(none)";
    }
    static uint8_t storedByte(const char* name) {
        uint8_t v = 0xEE;
        readSettingByte(name, v);
        return v;
    }
};

constexpr Rgb kTraceColours[] = {{0, 255, 0},   {255, 128, 64}, {0, 255, 255},
                                 {255, 0, 255}, {255, 255, 0},  {255, 0, 0}};

TEST_F(GraphWindowTest, PlotWindowComesAndGoesWithTheGraphView) {
    EXPECT_FALSE(isWindowVisible(graphDrawWindow));
    showGraph();
    ASSERT_TRUE(isWindowVisible(graph()));
    EXPECT_TRUE(isWindowVisible(graphDrawWindow));
    EXPECT_STREQ(windowClassName(graphDrawWindow), "DRAW_GRAPH_WINDOW");
    const Point origin = clientOrigin(graph());
    EXPECT_EQ(windowRect(graphDrawWindow), rectXywh(origin.x + 5, origin.y + 5, 380, 220));
    EXPECT_EQ(topWindowAt({origin.x + 100, origin.y + 100}), graphDrawWindow);
    frame({{field::displayOptions, 0x00}});
    EXPECT_FALSE(isWindowVisible(graphDrawWindow));
}

TEST_F(GraphWindowTest, TraceButtonsShowTheirTraceAndAreKeptInTheSettings) {
    writeLog({samples(0, kHour)});
    showGraph();
    EXPECT_TRUE(traceColours().empty());  // every trace off at first start
    EXPECT_EQ(buttonPicture(0), "bitmap 230");

    const struct {
        int trace;     // pressed
        uint8_t bits;  // shown afterwards
    } presses[] = {{0, 0x01}, {5, 0x21}, {0, 0x20}, {3, 0x28}, {2, 0x2C}};
    for (const auto& p : presses) {
        press(graph(), kGraphTraceButtonIds[p.trace]);
        SCOPED_TRACE(p.trace);
        EXPECT_EQ(storedByte(kGraphTracesSetting), p.bits);
        std::vector<Rgb> shown;
        for (int t = 0; t < 6; ++t)
            if (p.bits & (1 << t)) shown.push_back(kTraceColours[t]);
        EXPECT_EQ(traceColours(), shown);
        const int on = 229 + 2 * p.trace;
        EXPECT_EQ(buttonPicture(p.trace),
                  "bitmap " + std::to_string(p.bits & (1 << p.trace) ? on : on + 1));
    }

    restartDisplay();
    showGraph();
    EXPECT_EQ(traceColours(),
              (std::vector<Rgb>{kTraceColours[2], kTraceColours[3], kTraceColours[5]}));
    EXPECT_EQ(buttonPicture(5), "bitmap 239");
}

TEST_F(GraphWindowTest, ScrollingStopsAtTheEndsOfTheLogAndMarksTheEnd) {
    const std::vector<std::vector<GraphSample>> twoDays = {samples(0, 24 * kHour),
                                                           samples(24 * kHour, 24 * kHour)};
    const struct {
        const char* name;
        std::vector<std::vector<GraphSample>> log;
        int scale;
        int tapsLeft;
        const char* mark;
        int firstShown;  // the sample at the left edge of the view
        ScrollInfo bar;
    } cases[] = {
        {"48 hours, newest", twoDays, 0, 0, "[-0 HR]", 47 * kHour, {0, 24, 1, 24}},
        {"48 hours, the hours available", twoDays, 0, 24, "[END]", 23 * kHour, {0, 24, 1, 0}},
        {"48 hours, one beyond", twoDays, 0, 25, "[-25 HR]", 22 * kHour, {0, 24, 1, 0}},
        {"48 hours, oldest", twoDays, 0, 50, "[-47 HR]", 0, {0, 24, 1, 0}},
        {"48 hours, 8-hour window", twoDays, 3, 50, "[-40 HR]", 0, {0, 24, 1, 0}},
        {"3 hours", {samples(0, 3 * kHour)}, 0, 10, "[-2 HR]", 0, {0, 3, 1, 1}},
        {"3 hours, 4-hour window", {samples(0, 3 * kHour)}, 2, 10, "[-0 HR]", -1, {0, 3, 1, 3}},
        {"under an hour", {samples(0, 100)}, 0, 10, "[END]", -1, {0, 0, 1, 0}},
        {"no log", {}, 1, 3, "[END]", -1, {0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        displaySettings.graphScale = c.scale;
        writeLog(c.log);
        showGraph();
        tapScroll(false, 50);  // back to the newest
        invalidate(graphDrawWindow);
        processPending();
        tapScroll(true, c.tapsLeft);
        EXPECT_EQ(hoursBackMark(), c.mark);
        const ScrollInfo bar = scrollInfo(graph(), kGraphScrollBarId);
        EXPECT_EQ(bar.max, c.bar.max);
        EXPECT_EQ(bar.page, c.bar.page);
        EXPECT_EQ(bar.pos, c.bar.pos);
        // Less data than the window shows zero samples first: midnight.
        const std::string left =
            c.firstShown < 0 ? "12:00AM" : clockOf(fixtureSample(c.firstShown));
        EXPECT_EQ(timeLabels().at(0), left);
    }

    // Right stops at the newest hour.
    writeLog(twoDays);
    displaySettings.graphScale = 0;
    tapScroll(true, 3);
    tapScroll(false, 5);
    EXPECT_EQ(hoursBackMark(), "[-0 HR]");
    EXPECT_EQ(timeLabels().back(), clockOf(fixtureSample(48 * kHour - 1)));

    // A longer window chosen far back: the view stops at the oldest sample and says where.
    tapScroll(true, 50);
    EXPECT_EQ(hoursBackMark(), "[-47 HR]");
    press(graph(), kGraphSetupButtonId);
    press(findDialog(kGraphSetupDialogId), kGraphEightHoursId);
    press(findDialog(kGraphSetupDialogId), kGraphAcceptId);
    EXPECT_EQ(hoursBackMark(), "[-40 HR]");
    EXPECT_EQ(timeLabels().at(0), clockOf(fixtureSample(0)));
    tapScroll(false);
    EXPECT_EQ(hoursBackMark(), "[-39 HR]");
}

TEST_F(GraphWindowTest, SetupDialogShowsTheScaleAndKeepsTheChoice) {
    const struct {
        int stored;
        int checked;  // the box shown checked
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}};
    showGraph();
    for (const auto& c : cases) {
        displaySettings.graphScale = c.stored;
        press(graph(), kGraphSetupButtonId);
        const Window dialog = findDialog(kGraphSetupDialogId);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(windowText(dialog), "GRAPH SETUP - 25");
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(isChecked(dialog, kGraphScaleChecks[k]), k == c.checked) << c.stored;
        EXPECT_EQ(displaySettings.graphScale, c.checked);
        endDialog(dialog);
        processPending();
    }

    // 8 hours of log; the 4-hour window starts 4 hours before the newest sample.
    writeLog({samples(0, 8 * kHour)});
    displaySettings.graphScale = 0;
    press(graph(), kGraphSetupButtonId);
    press(graph(), kGraphSetupButtonId);  // a second press brings the open dialog forward
    const Window dialog = findDialog(kGraphSetupDialogId);
    press(dialog, kGraphEightHoursId);
    press(dialog, kGraphFourHoursId);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(isChecked(dialog, kGraphScaleChecks[k]), k == 2);
    EXPECT_EQ(storedByte(kGraphScaleSetting), 0xEE);  // nothing kept before ACCEPT/EXIT
    press(dialog, kGraphAcceptId);
    EXPECT_FALSE(windowExists(dialog));
    EXPECT_EQ(findDialog(kGraphSetupDialogId), nullptr);
    EXPECT_EQ(storedByte(kGraphScaleSetting), 2);
    EXPECT_EQ(timeLabels().at(0), clockOf(fixtureSample(4 * kHour)));

    restartDisplay();
    EXPECT_EQ(displaySettings.graphScale, 2);
}

TEST_F(GraphWindowTest, PlotOfAFewSamples) {
    // Four samples after midnight; the rest of the hour window is zero.
    std::vector<GraphSample> log;
    for (int i = 0; i < 4; ++i) {
        GraphSample s;
        s.values.moistureIn = static_cast<uint16_t>(100 + 10 * i);
        s.values.grainTempIn = 551;
        s.hour = 14;
        s.minute = 22;
        s.second = static_cast<uint8_t>(10 * i);
        s.month = 3;
        s.day = 5;
        log.push_back(s);
    }
    writeLog({log});
    displaySettings.graphTraces[0] = 1;  // incoming moisture only
    showGraph();

    const std::vector<DrawOp>& ops = lastPaint(graphDrawWindow);
    std::vector<const DrawOp*> lines;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::polyline) lines.push_back(&op);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Point>& p = lines[0]->points;
    ASSERT_EQ(p.size(), 360u);
    // 0..130 gives gridlines 0, 40, 80, 120, 160: y = 184 - value x 180 / 160.
    EXPECT_EQ(p[0], (Point{5, 184}));
    EXPECT_EQ(p[355], (Point{360, 184}));
    EXPECT_EQ(p[356], (Point{361, 72}));  // 100: 112.5 truncated
    EXPECT_EQ(p[357], (Point{362, 61}));  // 110: 123.75
    EXPECT_EQ(p[359], (Point{364, 38}));  // 130: 146.25

    std::vector<std::pair<std::string, int>> labels;  // text, top of its row
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::text && op.colour == Rgb{0, 200, 0})
            labels.push_back({op.text, op.rect.top});
    EXPECT_EQ(labels,
              (std::vector<std::pair<std::string, int>>{
                  {"0.0%", 170}, {"4.0%", 142}, {"8.0%", 95}, {"12.0%", 47}, {"16.0%", 5}}));
    EXPECT_EQ(timeLabels(), (std::vector<std::string>{"12:00AM", "12:00AM 0/00", "2:22PM"}));
    EXPECT_EQ(hoursBackMark(), "[END]");  // under an hour of data

    int dots = 0;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Kind::pixel && op.colour == Rgb{0, 255, 0}) ++dots;
    EXPECT_EQ(dots, 3 * 126);  // every third x from 1 to 376 on three rows
}

// The simulated day, on a disk of its own: the logs hold what the 1 s tick would have
// written, with the rotation of each log.
TEST(LogDay, WritesTheThreeLogsOfADayOfDrying) {
    const fs::path disk = fs::temp_directory_path() / ("log-day-test-" + std::to_string(getpid()));
    fs::remove_all(disk);
    fs::create_directories(disk);
    setDiskRoots(disk.string(), "");

    LogDayOptions day;
    day.seconds = 28 * 3600;
    const LogDaySummary s = writeLogDay(day);
    // Over a day of unloading: a full file and a growing one.
    ASSERT_GT(s.unloadingSeconds, 24 * 3600 + 600);
    EXPECT_EQ(s.graphSamples, (s.unloadingSeconds - 1) / 10);  // from the 11th second on
    EXPECT_EQ(s.shortTermSamples, 1 + (s.unloadingSeconds - 1) / 600);
    EXPECT_GT(s.longTermRecords, s.unloadingSeconds / 12 - 50);

    const std::vector<LogFile> graph = scanLogFiles(kGraphLog);
    ASSERT_EQ(graph.size(), 2u);
    EXPECT_EQ(graph[0].size, kGraphFileBytes);
    EXPECT_EQ(graph[0].size + graph[1].size,
              static_cast<uint64_t>(s.graphSamples) * kGraphSampleBytes);
    EXPECT_NE(graph[1].path.find("GRAPH_DATA_LOG_24HR26_10_1"), std::string::npos);
    EXPECT_EQ(fileSize(kLongTermLogPath), int64_t{s.longTermRecords} * 16);

    // The newest samples: ten seconds apart while unloading, with believable values.
    const GraphWindow w = readGraphWindow(0, 0);
    const GraphSample last = decodeGraphSample(w.bytes.data() + w.bytes.size() - 18);
    EXPECT_EQ(last.month, 10);
    EXPECT_EQ(last.day, 15);
    EXPECT_GT(last.values.moistureIn, 150);
    EXPECT_LT(last.values.moistureIn, 300);

    // Shorter stretch again with `fresh`: only its own records remain.
    day.seconds = 3600;
    const LogDaySummary hour = writeLogDay(day);
    EXPECT_EQ(scanLogFiles(kGraphLog).size(), 1u);
    EXPECT_EQ(fileSize(kLongTermLogPath), int64_t{hour.longTermRecords} * 16);
    fs::remove_all(disk);
}

}  // namespace
