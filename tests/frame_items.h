#pragma once
// The items of the next command frame the real command builder packs from the dryer state,
// by status offset: what a dialog's ACCEPT puts on the wire.

#include <cstdint>
#include <map>
#include <vector>

#include "link/command_frame.h"

using FrameItems = std::map<int, std::vector<uint8_t>>;

inline FrameItems nextFrameItems(DryerState& s) {
    CommandBuffer buf;
    FrameItems items;
    if (!buildCommandFrame(s, buf)) return items;
    const int end = buf.bytes[0] - 2;
    for (int at = 2; at + 3 <= end;) {
        const int offset = (buf.bytes[at] << 8) | buf.bytes[at + 1];
        const int count = buf.bytes[at + 2];
        items[offset] = std::vector<uint8_t>(buf.bytes + at + 3, buf.bytes + at + 3 + count);
        at += 3 + count;
    }
    return items;
}
