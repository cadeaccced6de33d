#pragma once
// Command frames to the dryer: the pending requests packed as items, and the two fixed
// frames of the link session.

#include <cstdint>

#include "link/dryer_state.h"

// Items are started only while fewer than this many bytes of the frame are used.
constexpr int kItemStartLimit = 100;
// Longest command frame, CRC included.
constexpr int kCommandFrameMax = 108;

// Room for the longest frame and its CRC.
struct CommandBuffer {
    uint8_t bytes[kCommandFrameMax] = {};
};

// Packs every pending request in priority order. Byte 0 receives the frame length
// including the two CRC bytes that the caller appends at position byte0 - 2. Returns true
// when at least one item was packed.
bool buildCommandFrame(DryerState& s, CommandBuffer& buffer);

// The idle frame (07 00 00 00 00 + CRC) and the reconnect frame (06 00 + CRC); return the
// number of bytes to write.
int putIdleFrame(CommandBuffer& buffer);
int putReconnectFrame(CommandBuffer& buffer);
