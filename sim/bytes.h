/*
 * Reads and writes little- and big-endian 16- and 32-bit values, minute-second timer pairs and
 * single bits at byte offset k of a byte array; callers keep k and the bytes after it inside the
 * array.
 */
#pragma once
// Multi-byte values inside the 300 status bytes, in the byte order each value uses.

#include <cstdint>

namespace sim {

// Both 16-bit reads sign-extend through int16_t, so bytes FF FF read as -1, not 65535; the writes
// keep only the low 16 bits of v.
inline int readLe16(const uint8_t* b, int k) {
    return static_cast<int16_t>(b[k] | (b[k + 1] << 8));
}
inline int readBe16(const uint8_t* b, int k) {
    return static_cast<int16_t>((b[k] << 8) | b[k + 1]);
}
inline void writeLe16(uint8_t* b, int k, int v) {
    b[k] = static_cast<uint8_t>(v & 0xFF);
    b[k + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
inline void writeBe16(uint8_t* b, int k, int v) {
    b[k] = static_cast<uint8_t>((v >> 8) & 0xFF);
    b[k + 1] = static_cast<uint8_t>(v & 0xFF);
}
inline uint32_t readLe32(const uint8_t* b, int k) {
    return static_cast<uint32_t>(b[k]) | static_cast<uint32_t>(b[k + 1]) << 8 |
           static_cast<uint32_t>(b[k + 2]) << 16 | static_cast<uint32_t>(b[k + 3]) << 24;
}
inline void writeLe32(uint8_t* b, int k, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[k + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Timers are two bytes: minutes, then seconds.
inline int readMinSec(const uint8_t* b, int k) {
    return b[k] * 60 + b[k + 1];
}
// The value is clamped to 0..15359, the most that two bytes can hold: 125 seconds writes 2 and 5,
// and 20000 writes 255 and 59.
inline void writeMinSec(uint8_t* b, int k, int seconds) {
    if (seconds < 0) seconds = 0;
    if (seconds > 255 * 60 + 59) seconds = 255 * 60 + 59;
    b[k] = static_cast<uint8_t>(seconds / 60);
    b[k + 1] = static_cast<uint8_t>(seconds % 60);
}
inline void setBit(uint8_t& byte, int bit, bool on) {
    if (on)
        byte = static_cast<uint8_t>(byte | (1u << bit));
    else
        byte = static_cast<uint8_t>(byte & ~(1u << bit));
}
inline bool testBit(uint8_t byte, int bit) {
    return (byte >> bit) & 1u;
}

}  // namespace sim
