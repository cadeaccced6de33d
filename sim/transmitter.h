#pragma once
// The board's side of the line going out: faults put into a status frame on request (bad
// check, too short, extra bytes) and the timing of its bytes (line rate, pieces, late).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "sim/rng.h"

namespace sim {

// 38400 baud with 8 data bits, even parity and a stop bit: 11 bits per byte.
constexpr int64_t kBitsPerSecond = 38400;
constexpr int64_t kBitsPerByte = 11;
constexpr int64_t kPieceGapMs = 10;  // pause between the pieces of one frame
constexpr int kPadBytes = 8;

struct LineSettings {
    bool pace = false;          // bytes leave at the line rate instead of all at once
    int pieces = 1;             // a frame goes out in this many pieces
    int lateMs = 0;             // an answer starts this long after the frame it answers
    int corruptPercent = 0;     // share of frames sent with a bad check
    int shortFrames = 0;        // the next frames sent one byte short
    int padFrames = 0;          // the next frames sent with extra bytes after the check
    int64_t silentUntilMs = 0;  // no answers before this time
};

// The bytes actually sent for one status frame; uses up the short and pad counts.
std::vector<uint8_t> shapeFrame(const uint8_t* frame, int length, LineSettings& line, Rng& rng);

// Milliseconds the line needs for `bytes` bytes.
int64_t lineTimeMs(int64_t bytes);

class Transmitter {
public:
    // Schedules `bytes` as one frame, after whatever is still going out.
    void send(const std::vector<uint8_t>& bytes, const LineSettings& line, int64_t nowMs);
    // The bytes to write at `nowMs`.
    std::vector<uint8_t> due(int64_t nowMs);
    // When the next bytes fall due; -1 when nothing waits.
    int64_t nextDueMs() const;
    bool empty() const { return chunks_.empty(); }

private:
    struct Chunk {
        int64_t startMs;
        bool paced;
        std::vector<uint8_t> bytes;
        size_t sent = 0;
    };
    std::deque<Chunk> chunks_;
    int64_t lineFreeAtMs_ = 0;
};

}  // namespace sim
