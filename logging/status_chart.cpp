/*
 * Turns a record count and a scroll position into what the status chart shows; every position
 * returned is clamped to 0..chartNewestPosition. A scroll away from the newest rows starts a hold
 * that chartPaintPosition honours.
 */
#include "logging/status_chart.h"

#include <algorithm>
#include <cstdio>

#include "logging/log_time_text.h"

std::string chartTimeText(const GraphSample& s) {
    char text[32];
    std::snprintf(text, sizeof text, "%2d:%02d%s %d/%d", hour12(s.hour), s.minute, amPm(s.hour),
                  s.month, s.day);
    return text;
}

bool chartScrollBarShown(int records) {
    return records > kChartRows;
}

int chartNewestPosition(int records) {
    // 20 records give 13; up to 7 records give 0.
    return std::max(records - (kChartRows - 1), 0);
}

int chartPaintPosition(int records, int position, int holdSeconds) {
    if (holdSeconds <= 0) return chartNewestPosition(records);
    return std::clamp(position, 0, chartNewestPosition(records));
}

int chartDistance(int records, int position) {
    if (!chartScrollBarShown(records)) return 0;
    // With 20 records at position 10, the rows end 3 records before the newest.
    return chartNewestPosition(records) - std::clamp(position, 0, chartNewestPosition(records));
}

int chartScroll(int records, int position, ScrollCode code, int thumbPosition) {
    switch (code) {
        case ScrollCode::lineUp:
            position -= 1;
            break;
        case ScrollCode::lineDown:
            position += 1;
            break;
        case ScrollCode::pageUp:
            position -= kChartRows;
            break;
        case ScrollCode::pageDown:
            position += kChartRows;
            break;
        case ScrollCode::thumbPosition:
            position = thumbPosition;
            break;
        default:
            break;
    }
    return std::clamp(position, 0, chartNewestPosition(records));
}

int chartHoldAfterScroll(int records, int position) {
    // Scrolling back to the newest position ends the hold at once.
    return position >= chartNewestPosition(records) ? 0 : kChartHoldSeconds;
}
