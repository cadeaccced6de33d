#pragma once
// Cuts the byte stream from the display into frames. The display's frames are a command
// frame (byte 0: total length with the CRC, byte 1: item count, then the items), the idle
// frame (a command frame of length 7 without items) and the 4-byte reconnect frame 06 00.
// Every frame ends in its CRC-16/MODBUS, low byte first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

constexpr uint8_t kReconnectType = 0x06;
constexpr int kReconnectBytes = 4;
constexpr int kMinCommandBytes = 4;    // length and item count, then the CRC
constexpr int kMaxCommandBytes = 108;  // the display never sends more

struct Item {
    int offset = 0;
    std::vector<uint8_t> data;
};

enum class FrameKind { command, idle, reconnect };

struct Frame {
    FrameKind kind = FrameKind::command;
    std::vector<Item> items;
    bool itemsValid = true;  // false: the CRC held but the items do not fit the frame
};

class FrameParser {
public:
    void feed(const uint8_t* bytes, size_t count);
    // The next whole frame with a good check, or nothing until more bytes arrive. Bytes
    // that cannot start a good frame are dropped one at a time.
    std::optional<Frame> next();

    size_t droppedBytes() const { return dropped_; }
    size_t buffered() const { return buffer_.size(); }

private:
    // Bytes a frame starting at `at` needs, or 0 when no frame can start there.
    int candidateLength(size_t at) const;
    bool goodFrameAt(size_t at) const;
    void drop(size_t count);

    std::vector<uint8_t> buffer_;
    size_t dropped_ = 0;
};

// Reads the items of a command frame whose check already passed.
Frame decodeFrame(const uint8_t* frame, int length);

}  // namespace sim
