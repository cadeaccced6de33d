/*
 * Buffers bytes from feed and hands out whole frames from next, skipping bytes that cannot begin a
 * frame whose check passes. candidateLength reads the first byte as the total length, or as the
 * reconnect type; goodFrameAt also needs the whole frame buffered with a passing check; drop
 * discards leading bytes and counts them. decodeFrame then splits a checked frame into items.
 */
#include "sim/frame_parser.h"

#include "link/frame_check.h"
#include "sim/board.h"

namespace sim {

void FrameParser::feed(const uint8_t* bytes, size_t count) {
    buffer_.insert(buffer_.end(), bytes, bytes + count);
}

int FrameParser::candidateLength(size_t at) const {
    const uint8_t first = buffer_[at];
    // A first byte of 6 is always taken as the 4-byte reconnect frame, never as a 6-byte command
    // frame.
    if (first == kReconnectType) return kReconnectBytes;
    if (first < kMinCommandBytes || first > kMaxCommandBytes) return 0;
    return first;
}

bool FrameParser::goodFrameAt(size_t at) const {
    const int length = candidateLength(at);
    return length > 0 && at + length <= buffer_.size() &&
           frameCheckOk(buffer_.data() + at, length - 2);
}

void FrameParser::drop(size_t count) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(count));
    dropped_ += count;
}

std::optional<Frame> FrameParser::next() {
    while (!buffer_.empty()) {
        const int length = candidateLength(0);
        if (length == 0) {
            drop(1);
            continue;
        }
        if (goodFrameAt(0)) {
            // Decoded before the erase, because decodeFrame reads from the buffer.
            Frame frame = decodeFrame(buffer_.data(), length);
            buffer_.erase(buffer_.begin(), buffer_.begin() + length);
            return frame;
        }
        if (static_cast<size_t>(length) <= buffer_.size()) {
            drop(1);  // whole but failing its check: resynchronise one byte on
            continue;
        }
        // Incomplete: wait for the rest, unless a good frame already stands further on;
        // then the head was garbage (a stray length byte) and is skipped.
        size_t at = 1;
        while (at < buffer_.size() && !goodFrameAt(at))
            ++at;
        // No good frame further on, so every byte is kept until more arrive.
        if (at == buffer_.size()) return std::nullopt;
        drop(at);
    }
    return std::nullopt;
}

Frame decodeFrame(const uint8_t* frame, int length) {
    Frame out;
    if (frame[0] == kReconnectType) {
        out.kind = FrameKind::reconnect;
        return out;
    }
    const int end = length - 2;  // the CRC follows the items
    const int itemCount = frame[1];
    int pos = 2;
    for (int i = 0; i < itemCount; ++i) {
        if (pos + 3 > end) {
            out.itemsValid = false;
            break;
        }
        // Each item is a two-byte big-endian offset, a byte count, then that many data bytes.
        const int offset = frame[pos] << 8 | frame[pos + 1];
        const int n = frame[pos + 2];
        if (pos + 3 + n > end || offset + n > kStatusBytes) {
            out.itemsValid = false;
            break;
        }
        out.items.push_back({offset, {frame + pos + 3, frame + pos + 3 + n}});
        pos += 3 + n;
    }
    // One item that overruns the frame or the status bytes discards every item.
    if (!out.itemsValid) out.items.clear();
    // The kind follows the item count even when the items were discarded.
    out.kind = itemCount == 0 ? FrameKind::idle : FrameKind::command;
    return out;
}

}  // namespace sim
