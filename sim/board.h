#pragma once
// The display I/O board's side of the link: the 300 status bytes it reports, and what it
// does with each command item the display writes.

#include <array>
#include <cstdint>

#include "link/status_fields.h"

namespace sim {

constexpr int kStatusBytes = 300;
constexpr int kStatusFrameBytes = kStatusBytes + 2;

// Bits of the status bytes the board keeps up to date.
constexpr int kKnobInUseBit = 7;            // knobState
constexpr int kZeroBushelsBit = 3;          // auxCommandBits
constexpr uint8_t kDisplayCommandMask = 3;  // displayOptions, bits 0-1

struct BoardClock {
    uint8_t minute = 0, hour = 0, day = 0, month = 0, year = 0;
    bool set = false;  // true once the display has sent its clock
};

struct Board {
    std::array<uint8_t, kStatusBytes> status{};
    BoardClock clock;
    // The last one-shot commands taken (they are acted on, never reported back).
    uint8_t displayCommandBits = 0;
    std::array<uint8_t, 2> printerCommand{};
};

// What taking an item did beyond storing its bytes; a bit set of these.
enum ItemEffect : unsigned {
    kStored = 1u << 0,
    kClockSet = 1u << 1,
    kDisplayCommand = 1u << 2,
    kPrinterCommand = 1u << 3,
    kBushelsZeroed = 1u << 4,
    kRejected = 1u << 5,  // the item reaches past the last status byte: nothing taken
};

// Takes one command item: `count` data bytes for status offsets offset .. offset+count-1.
unsigned applyItem(Board& board, int offset, const uint8_t* data, int count);

// The 302-byte status frame: the status bytes and their CRC, low byte first.
void buildStatusFrame(const Board& board, uint8_t* frame);

}  // namespace sim

namespace sim {

// The control-panel knob: in use (bit 7 of byte 159) with its live value in bits 0-5. Taking
// the knob hands the stored meter-roll speeds (156-158) over to the knob speeds (160-162).
void knobOn(Board& board, int liveValue);
void knobOff(Board& board);
// Turns the knob: the knob speed that the live value selects (2 HIGH, 1 MED, 0 LOW) moves by
// `delta` percent, within 0-100. False when the knob is not in use or selects no speed.
bool knobTurn(Board& board, int delta);

}  // namespace sim
