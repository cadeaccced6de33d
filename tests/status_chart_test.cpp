/*
 * Checks pure chart helpers: a sample's time text, the scroll bar and newest position for a record
 * count, how scroll codes move the position, and the hold that keeps a scrolled view, driven as a
 * 1 s tick would.
 */
#include "logging/status_chart.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Hours 0 and 12 both show as 12, hours under 10 get a leading space, and month and day are not
// padded.
TEST(StatusChart, TimeColumnOnATwelveHourClock) {
    const struct {
        uint8_t hour, minute, month, day;
        const char* text;
    } cases[] = {
        {0, 7, 3, 3, "12:07AM 3/3"},     {9, 5, 12, 25, " 9:05AM 12/25"},
        {12, 0, 1, 1, "12:00PM 1/1"},    {13, 30, 6, 15, " 1:30PM 6/15"},
        {23, 59, 2, 28, "11:59PM 2/28"},
    };
    for (const auto& c : cases) {
        GraphSample s;
        s.hour = c.hour;
        s.minute = c.minute;
        s.month = c.month;
        s.day = c.day;
        EXPECT_EQ(chartTimeText(s), c.text);
    }
}

// The expected newest positions are the record count less 7, held at 0 below 8 (9 gives 2, 144
// gives 137); the bar shows at 9 records but not at 8.
TEST(StatusChart, ScrollBarAndRowsFollowTheRecordsAvailable) {
    const struct {
        int records;
        bool shown;
        int newest;
    } cases[] = {{0, false, 0}, {5, false, 0}, {8, false, 1}, {9, true, 2}, {144, true, 137}};
    for (const auto& c : cases) {
        EXPECT_EQ(chartScrollBarShown(c.records), c.shown) << c.records;
        EXPECT_EQ(chartNewestPosition(c.records), c.newest) << c.records;
        EXPECT_EQ(chartDistance(c.records, chartNewestPosition(c.records)), 0) << c.records;
    }
    EXPECT_EQ(chartDistance(5, 0), 0);  // no bar: always the newest rows
    EXPECT_EQ(chartDistance(144, 0), 137);
}

// With 20 records the newest position is 13. A line moves 1 and a page 8 (13 to 5), results clamp
// to 0..13, and a hold of 15 is set only when the view ends away from the newest.
TEST(StatusChart, ScrollingStaysInRangeAndHoldsAwayFromTheNewestRows) {
    const int n = 20;  // positions 0..13
    const struct {
        int from;
        ScrollCode code;
        int thumb;
        int to, hold;
    } cases[] = {
        {13, ScrollCode::lineUp, 0, 12, 15},       {12, ScrollCode::lineDown, 0, 13, 0},
        {13, ScrollCode::pageUp, 0, 5, 15},        {3, ScrollCode::pageUp, 0, 0, 15},
        {12, ScrollCode::pageDown, 0, 13, 0},      {13, ScrollCode::lineDown, 0, 13, 0},
        {4, ScrollCode::thumbPosition, 20, 13, 0}, {4, ScrollCode::thumbPosition, 7, 7, 15},
    };
    for (const auto& c : cases) {
        const int to = chartScroll(n, c.from, c.code, c.thumb);
        EXPECT_EQ(to, c.to) << c.from << " " << int(c.code);
        EXPECT_EQ(chartHoldAfterScroll(n, to), c.hold) << c.from << " " << int(c.code);
    }
}

// Page up from 13 lands 8 rows back with a hold of 15. The view stays 8 away for 15 ticks, then
// paints at the newest once the hold reaches 0.
TEST(StatusChart, TheHoldKeepsTheRowsForFifteenSecondsThenReturnsToTheNewest) {
    const int n = 20;
    const int position = chartScroll(n, chartNewestPosition(n), ScrollCode::pageUp, 0);
    int hold = chartHoldAfterScroll(n, position);
    std::vector<int> distances;
    for (int second = 0; second < 17; ++second) {
        distances.push_back(chartDistance(n, chartPaintPosition(n, position, hold)));
        if (hold > 0) --hold;  // the 1 s tick
    }
    std::vector<int> want(15, 8);
    want.insert(want.end(), 2, 0);
    EXPECT_EQ(distances, want);
}

}  // namespace
