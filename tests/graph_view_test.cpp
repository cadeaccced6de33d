/*
 * Tests the graph view's pure functions: fitting five gridlines to a trace's range, mapping values
 * to pixel rows, reducing a window of encoded samples to trace points, formatting gridline and
 * time labels, and scrolling hours back. The sample tests build raw windows with encodeGraphSample
 * and pass them with a scale, where scale s holds 360 << s samples.
 */
#include "logging/graph_view.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "logging/log_records.h"

namespace {

// Each case gives the five gridlines fitGraphScale picks for a trace's minimum and maximum; the
// trailing notes give the range r and the step used.
TEST(GraphScaleFit, GridlinesFromTheTraceRange) {
    const struct {
        int min, max;
        std::array<int, 5> g;
    } cases[] = {
        {50, 50, {50, 51, 52, 53, 54}},         // r = 3, step 1
        {120, 180, {120, 140, 160, 180, 200}},  // r = 63, step 20, no growth
        {0, 500, {0, 125, 250, 375, 500}},      // step 100 grows by 25
        {-7, 5, {-10, -5, 0, 5, 10}},           // step 5, g0 below the minimum
        {155, 212, {140, 160, 180, 200, 220}},  // r = 60: step 20 from 140
        {0, 1000, {0, 250, 500, 750, 1000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitGraphScale(c.min, c.max).g, c.g) << c.min << ".." << c.max;
}

TEST(GraphScaleFit, PointsLieBetweenTheBottomAndTopGridlines) {
    TracePoints flat;
    flat.fill(50);
    // By the first case above, a flat trace at 50 gets gridlines 50..54, so its value sits on the
    // lowest gridline.
    const GraphScale low = fitGraphScale(flat);
    EXPECT_EQ(graphPointY(50, low), 184);  // a flat trace lies on the bottom row

    // This range gets gridlines 120..200 (see above), so the 180 pixel rows from y 184 up to y 4
    // cover 80 units of value.
    const GraphScale s = fitGraphScale(120, 180);
    EXPECT_EQ(graphPointY(120, s), 184);
    EXPECT_EQ(graphPointY(200, s), 4);
    EXPECT_EQ(graphPointY(150, s), 184 - 67);  // 30 x 180 / 80 = 67.5, truncated
}

// At scale 1 the window holds 720 samples for 360 points, so point 1 averages samples 2 and 3, and
// the all-zero points 0 and 2 read 0.
TEST(GraphTraces, PointsAverageTheirGroupOfSamples) {
    // Two-hour window: every point averages two samples.
    std::vector<uint8_t> window(kGraphSampleBytes * 720, 0);
    GraphSample a, b;
    // dryer grain temperature, grain temperature in (tenths), moisture in, grain temperature
    // out (tenths), moisture out
    a.values = {110, 551, 150, 1000, 140};
    b.values = {113, 560, 155, 1019, 141};
    a.speed = 0x0150;  // bytes 10-11 together
    b.speed = 0x0050;
    const auto ab = encodeGraphSample(a), bb = encodeGraphSample(b);
    std::copy(ab.begin(), ab.end(), window.begin() + 2 * kGraphSampleBytes);
    std::copy(bb.begin(), bb.end(), window.begin() + 3 * kGraphSampleBytes);
    // The encoded samples are placed at indexes 2 and 3, which together make up point 1 at this
    // scale.
    const GraphTraces t = reduceGraphWindow(window.data(), 1);
    const int point = 1;
    // (150 + 155) / 2 = 152.5, truncated.
    EXPECT_EQ(t[int(GraphTrace::moistureIn)][point], 152);
    EXPECT_EQ(t[int(GraphTrace::grainTempIn)][point], 55);  // 1111 / 20
    // (140 + 141) / 2 = 140.5, truncated.
    EXPECT_EQ(t[int(GraphTrace::moistureOut)][point], 140);
    EXPECT_EQ(t[int(GraphTrace::grainTempOut)][point], 100);  // 2019 / 20
    // (110 + 113) / 2 = 111.5, truncated.
    EXPECT_EQ(t[int(GraphTrace::dryerGrainTemp)][point], 111);
    EXPECT_EQ(t[int(GraphTrace::meterRollSpeed)][point], (0x150 + 0x50) / 2);
    EXPECT_EQ(t[int(GraphTrace::moistureIn)][0], 0);
    EXPECT_EQ(t[int(GraphTrace::moistureIn)][2], 0);
}

TEST(GraphLabels, GridlineValuesInTheirTraceFormat) {
    const struct {
        GraphTrace trace;
        int value;
        const char* text;
    } cases[] = {
        {GraphTrace::moistureIn, 155, "15.5%"},    {GraphTrace::moistureOut, 0, "0.0%"},
        {GraphTrace::grainTempIn, 55, "55F"},      {GraphTrace::grainTempOut, 100, "100F"},
        {GraphTrace::dryerGrainTemp, 110, "110F"}, {GraphTrace::meterRollSpeed, 80, "80%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graphGridLabel(c.trace, c.value), c.text);
}

// An all-zero window yields midnight labels and a 0/00 date; after that the first sample sets the
// left label, sample 180 << scale the middle one and the last sample the right one. Only the
// middle label carries month/day.
TEST(GraphLabels, TimeAxisFromTheFirstMiddleAndLastSample) {
    for (int scale = 0; scale < 4; ++scale) {
        const size_t samples = size_t{360} << scale;
        std::vector<uint8_t> window(samples * kGraphSampleBytes, 0);
        const GraphTimeLabels empty = graphTimeLabels(window.data(), scale);
        EXPECT_EQ(empty.left, "12:00AM");
        EXPECT_EQ(empty.middle, "12:00AM 0/00");
        EXPECT_EQ(empty.right, "12:00AM");

        const auto put = [&](size_t index, uint8_t hour, uint8_t minute) {
            GraphSample s;
            s.hour = hour;
            s.minute = minute;
            s.month = 3;
            s.day = 5;
            const auto bytes = encodeGraphSample(s);
            std::copy(bytes.begin(), bytes.end(), window.begin() + index * kGraphSampleBytes);
        };
        put(0, 0, 7);
        put(180u << scale, 13, 5);
        put(samples - 1, 12, 0);
        const GraphTimeLabels labels = graphTimeLabels(window.data(), scale);
        EXPECT_EQ(labels.left, "12:07AM") << scale;
        EXPECT_EQ(labels.middle, "1:05PM 3/05") << scale;
        EXPECT_EQ(labels.right, "12:00PM") << scale;
    }
}

TEST(GraphScrolling, HoursBackStopsAtBothEndsAndEndIsMarkedAtTheHoursAvailable) {
    // 48 hours of data in the 1-hour window: 24 hours available, 47 hours back at most.
    const int available = 24, maxBack = 47;
    int back = 0;
    std::vector<std::string> labels;
    for (int i = 0; i < 60; ++i) {
        // Alternating lineUp and pageUp reaches maxBack within the 60 steps and must then stay
        // there.
        back = scrollHoursBack(back, i % 2 ? ScrollCode::pageUp : ScrollCode::lineUp, maxBack);
        // Labels are kept only at 24 and 25 hours back, which shows that [END] marks exactly the
        // hours available and that one hour beyond shows a count again.
        if (back == 24 || back == 25) labels.push_back(hoursBackLabel(back, available));
    }
    EXPECT_EQ(back, maxBack);
    EXPECT_EQ(labels, (std::vector<std::string>{"[END]", "[-25 HR]"}));
    EXPECT_EQ(scrollHoursBack(back, ScrollCode::thumbPosition, maxBack), maxBack);
    for (int i = 0; i < 60; ++i)
        back = scrollHoursBack(back, i % 2 ? ScrollCode::pageDown : ScrollCode::lineDown, maxBack);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(hoursBackLabel(0, available), "[-0 HR]");
    // With no whole hour available, even zero hours back reads [END].
    EXPECT_EQ(hoursBackLabel(0, 0), "[END]");  // less than an hour of data

    // At zero hours back the thumb sits at the right end: pos equals max, which is the hours
    // available.
    const GraphScrollBar newest = graphScrollBar(available, 0);
    EXPECT_EQ(newest.max, 24);
    EXPECT_EQ(newest.page, 1);
    EXPECT_EQ(newest.pos, 24);
    EXPECT_EQ(graphScrollBar(available, 30).pos, 0);  // beyond [END] the thumb stays left
}

}  // namespace
