/*
 * Turns one built status frame into the bytes and timing that go out on the line. shapeFrame
 * applies the faults set in LineSettings. send splits the result into pieces queued as chunks,
 * each with a start time after anything still going out. due releases the bytes whose time has
 * come, paced chunks at line rate, and nextDueMs tells the loop when to wake.
 */
#include "sim/transmitter.h"

#include <algorithm>

namespace sim {

std::vector<uint8_t> shapeFrame(const uint8_t* frame, int length, LineSettings& line, Rng& rng) {
    std::vector<uint8_t> out(frame, frame + length);
    // Line noise: one bit of one byte flipped (data or check), so the check fails and a
    // display that took the frame anyway would show a wrong value.
    if (line.corruptPercent > 0 && rng.between(1, 100) <= line.corruptPercent)
        out[rng.between(0, length - 1)] ^= static_cast<uint8_t>(1u << rng.between(0, 7));
    // Short and pad counts are used up one frame each; a frame can be both one byte short and
    // padded.
    if (line.shortFrames > 0) {
        --line.shortFrames;
        out.pop_back();
    }
    if (line.padFrames > 0) {
        --line.padFrames;
        out.insert(out.end(), kPadBytes, 0x55);
    }
    return out;
}

int64_t lineTimeMs(int64_t bytes) {
    // Rounds up: 302 bytes take 302*11*1000/38400 = 86.5, so 87 ms.
    return (bytes * kBitsPerByte * 1000 + kBitsPerSecond - 1) / kBitsPerSecond;
}

void Transmitter::send(const std::vector<uint8_t>& bytes, const LineSettings& line, int64_t nowMs) {
    // Held between 1 and the frame length, so no piece is empty.
    const int pieces = std::clamp<int>(line.pieces, 1, std::max<int>(1, bytes.size()));
    // Starts lateMs after now, but never before the previous frame's last piece has gone.
    int64_t start = std::max(nowMs + line.lateMs, lineFreeAtMs_);
    size_t from = 0;
    for (int k = 0; k < pieces; ++k) {
        // Proportional split points: 302 bytes in 3 pieces end at 100, 201 and 302.
        const size_t to = bytes.size() * (k + 1) / pieces;
        chunks_.push_back({start, line.pace, {bytes.begin() + from, bytes.begin() + to}});
        // Unpaced pieces take no line time, only the gaps between them; the last piece adds no
        // gap.
        start += (line.pace ? lineTimeMs(to - from) : 0) + (k + 1 < pieces ? kPieceGapMs : 0);
        from = to;
    }
    // The next send queues behind the end of this frame.
    lineFreeAtMs_ = start;
}

std::vector<uint8_t> Transmitter::due(int64_t nowMs) {
    std::vector<uint8_t> out;
    while (!chunks_.empty() && chunks_.front().startMs <= nowMs) {
        Chunk& c = chunks_.front();
        size_t allowed = c.bytes.size();
        if (c.paced)
            allowed = std::min<size_t>(
                allowed, (nowMs - c.startMs) * kBitsPerSecond / (kBitsPerByte * 1000) + 1);
        out.insert(out.end(), c.bytes.begin() + c.sent, c.bytes.begin() + allowed);
        c.sent = allowed;
        // An unfinished paced chunk holds back the chunks behind it.
        if (c.sent < c.bytes.size()) break;
        chunks_.pop_front();
    }
    return out;
}

int64_t Transmitter::nextDueMs() const {
    if (chunks_.empty()) return -1;
    const Chunk& c = chunks_.front();
    if (!c.paced || c.sent == 0) return c.startMs;
    // The next byte of a paced chunk.
    return c.startMs + (static_cast<int64_t>(c.sent) * kBitsPerByte * 1000 + kBitsPerSecond - 1) /
                           kBitsPerSecond;
}

}  // namespace sim
