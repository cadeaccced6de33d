#pragma once
// The items of the command frame the link would send next, by status offset: the bytes the
// dialogs' requests put on the wire.

#include <cstdint>
#include <map>
#include <vector>

#include "link/command_frame.h"
#include "link/status_fields.h"

using FrameItems = std::map<int, std::vector<uint8_t>>;

inline FrameItems nextFrameItems() {
    CommandBuffer buf;
    FrameItems items;
    if (!buildCommandFrame(theDryer(), buf)) return items;
    const int end = buf.bytes[0] - 2;
    for (int at = 2; at + 3 <= end;) {
        const int offset = (buf.bytes[at] << 8) | buf.bytes[at + 1];
        const int count = buf.bytes[at + 2];
        items[offset] = std::vector<uint8_t>(buf.bytes + at + 3, buf.bytes + at + 3 + count);
        at += 3 + count;
    }
    return items;
}

// Command-frame items as they stand on the wire, in order: offset (high, low), count, data.
struct WireItem {
    StatusField field;
    std::vector<uint8_t> data;
};
inline std::vector<uint8_t> wireItems(std::initializer_list<WireItem> items) {
    std::vector<uint8_t> out;
    for (const WireItem& item : items) {
        out.push_back(static_cast<uint8_t>(item.field.offset >> 8));
        out.push_back(static_cast<uint8_t>(item.field.offset & 0xFF));
        out.push_back(static_cast<uint8_t>(item.data.size()));
        out.insert(out.end(), item.data.begin(), item.data.end());
    }
    return out;
}
