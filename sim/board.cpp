/*
 * Applies the display's command items to the simulated board one byte at a time and builds the
 * status frame the board answers with. Most bytes are stored as sent. Clock and printer bytes are
 * routed elsewhere, and display-option and knob bytes are masked. Each byte reports its effects as
 * bits, which applyItem ORs together. The knob functions change the knob bytes as the panel's own
 * knob would.
 */
#include "sim/board.h"

#include "link/frame_check.h"
#include "sim/bytes.h"

namespace sim {

namespace {

// The special ranges are checked before the plain store, so clock and printer bytes never reach
// the status array.
unsigned takeByte(Board& board, int k, uint8_t v) {
    auto& s = board.status;
    const StatusSpan clock = field::clock;
    const StatusSpan printer = through(field::mcPrinterSetup[2], field::mcPrinterSetup[3]);
    if (k >= clock.offset && k < clock.end()) {
        // The display's clock sets the board's own clock; the status bytes stay as they are.
        uint8_t* fields[] = {&board.clock.minute, &board.clock.hour, &board.clock.day,
                             &board.clock.month, &board.clock.year};
        *fields[k - clock.offset] = v;
        board.clock.set = true;
        return kClockSet;
    }
    if (k >= printer.offset && k < printer.end()) {
        board.printerCommand[k - printer.offset] = v;
        return kPrinterCommand;
    }
    if (k == field::displayOptions.offset) {
        // Bits 0-1 are commands that are carried out once; the rest is a setting.
        board.displayCommandBits = v & kDisplayCommandMask;
        s[k] = static_cast<uint8_t>(v & ~kDisplayCommandMask);
        return kStored | (board.displayCommandBits ? kDisplayCommand : 0u);
    }
    if (k == field::knobState.offset) {
        // Bit 7 reports the control-panel knob itself; the display cannot change it.
        s[k] = static_cast<uint8_t>((v & 0x7F) | (s[k] & (1u << kKnobInUseBit)));
        return kStored;
    }
    s[k] = v;
    // The command byte is stored with the bit still set; only the bushel total is cleared.
    if (k == field::auxCommandBits.offset && testBit(v, kZeroBushelsBit)) {
        writeField(s.data(), field::totalBushels, 0);
        return kStored | kBushelsZeroed;
    }
    return kStored;
}

}  // namespace

unsigned applyItem(Board& board, int offset, const uint8_t* data, int count) {
    // The whole item must fit: offset 298 with 3 bytes would end at 301, past 300, so it is
    // refused before any byte is taken.
    if (offset < 0 || count < 0 || offset + count > kStatusBytes) return kRejected;
    unsigned effects = 0;
    for (int i = 0; i < count; ++i)
        effects |= takeByte(board, offset + i, data[i]);
    return effects;
}

// `frame` needs room for kStatusFrameBytes: the 300 status bytes, then the two check bytes that
// appendFrameCheck adds.
void buildStatusFrame(const Board& board, uint8_t* frame) {
    for (int i = 0; i < kStatusBytes; ++i)
        frame[i] = board.status[i];
    appendFrameCheck(frame, kStatusBytes);
}

}  // namespace sim

namespace sim {

constexpr int kKnobState = field::knobState.offset;

void knobOn(Board& board, int liveValue) {
    auto& s = board.status;
    // Bit 7 marks the knob as in use and bits 0-5 hold the live value; each knob speed then starts
    // from its meter-roll speed.
    s[kKnobState] = static_cast<uint8_t>((1u << kKnobInUseBit) | (liveValue & 0x3F));
    for (int i = 0; i < field::knobSpeed.count; ++i)
        s[field::knobSpeed[i].offset] = s[field::meterRollSpeed[i].offset];
}

void knobOff(Board& board) {
    setBit(board.status[kKnobState], kKnobInUseBit, false);
}

bool knobTurn(Board& board, int delta) {
    auto& s = board.status;
    const int select = s[kKnobState] & 0x3F;
    if (!testBit(s[kKnobState], kKnobInUseBit) || select > 2) return false;
    uint8_t& speed = s[field::knobSpeed.fromLast(select).offset];
    // The result is clamped to 0-100, so a speed of 95 turned by +10 gives 105, which is held at
    // 100.
    int v = speed + delta;
    speed = static_cast<uint8_t>(v < 0 ? 0 : v > 100 ? 100 : v);
    return true;
}

}  // namespace sim
