#pragma once
// What the status chart computes, without drawing: the time column of a sample and the
// rows shown for a scroll position. The vertical scroll bar runs over 0..n with a page of
// 8, so its position goes from 0 (oldest rows) to n - 7 (newest rows).

#include <string>

#include "logging/log_records.h"
#include "platform/panel/panel.h"

constexpr int kChartRows = 8;
constexpr int kChartHoldSeconds = 15;

// " 9:05AM 3/3", "12:07AM 3/3".
std::string chartTimeText(const GraphSample& sample);

// The bar is shown from 9 records on.
bool chartScrollBarShown(int records);
int chartNewestPosition(int records);

// The position a paint uses: kept while the operator's hold lasts, else the newest rows;
// always within the bar's range.
int chartPaintPosition(int records, int position, int holdSeconds);

// How many records the rows end before the newest one (0 while the bar is hidden).
int chartDistance(int records, int position);

// One vertical scroll: line -1/+1, page -8/+8, or the thumb's position, kept in range.
int chartScroll(int records, int position, ScrollCode code, int thumbPosition);

// The hold after a scroll: 0 when the newest rows are shown, else 15 seconds.
int chartHoldAfterScroll(int records, int position);
