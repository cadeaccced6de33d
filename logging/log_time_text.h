#pragma once
// Times of log samples on a 12-hour clock: 0 and 12 show as 12, hours 0-11 are AM.

#include <cstdio>
#include <string>

inline int hour12(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}
inline const char* amPm(int hour) {
    return hour < 12 ? "AM" : "PM";
}
// "2:07PM"
inline std::string clockText(int hour, int minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d%s", hour12(hour), minute, amPm(hour));
    return text;
}
