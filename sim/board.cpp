#include "sim/board.h"

#include "link/frame_check.h"
#include "sim/bytes.h"

namespace sim {

namespace {

unsigned takeByte(Board& board, int k, uint8_t v) {
    auto& s = board.status;
    if (k >= offs::kClock && k < offs::kClock + offs::kClockBytes) {
        // The display's clock sets the board's own clock; the status bytes stay as they are.
        uint8_t* fields[] = {&board.clock.minute, &board.clock.hour, &board.clock.day,
                             &board.clock.month, &board.clock.year};
        *fields[k - offs::kClock] = v;
        board.clock.set = true;
        return kClockSet;
    }
    if (k == offs::kPrinterCommand || k == offs::kPrinterCommand + 1) {
        board.printerCommand[k - offs::kPrinterCommand] = v;
        return kPrinterCommand;
    }
    if (k == offs::kDisplayOptions) {
        // Bits 0-1 are commands that are carried out once; the rest is a setting.
        board.displayCommandBits = v & kDisplayCommandMask;
        s[k] = static_cast<uint8_t>(v & ~kDisplayCommandMask);
        return kStored | (board.displayCommandBits ? kDisplayCommand : 0u);
    }
    if (k == offs::kKnobState) {
        // Bit 7 reports the control-panel knob itself; the display cannot change it.
        s[k] = static_cast<uint8_t>((v & 0x7F) | (s[k] & (1u << kKnobInUseBit)));
        return kStored;
    }
    s[k] = v;
    if (k == offs::kAuxCommandBits && testBit(v, kZeroBushelsBit)) {
        writeLe32(s.data(), offs::kTotalBushels, 0);
        return kStored | kBushelsZeroed;
    }
    return kStored;
}

}  // namespace

unsigned applyItem(Board& board, int offset, const uint8_t* data, int count) {
    if (offset < 0 || count < 0 || offset + count > kStatusBytes) return kRejected;
    unsigned effects = 0;
    for (int i = 0; i < count; ++i)
        effects |= takeByte(board, offset + i, data[i]);
    return effects;
}

void buildStatusFrame(const Board& board, uint8_t* frame) {
    for (int i = 0; i < kStatusBytes; ++i)
        frame[i] = board.status[i];
    appendFrameCheck(frame, kStatusBytes);
}

}  // namespace sim

namespace sim {

void knobOn(Board& board, int liveValue) {
    auto& s = board.status;
    s[offs::kKnobState] = static_cast<uint8_t>((1u << kKnobInUseBit) | (liveValue & 0x3F));
    for (int i = 0; i < 3; ++i)
        s[offs::kKnobSpeed + i] = s[offs::kMeterRollSpeed + i];
}

void knobOff(Board& board) {
    setBit(board.status[offs::kKnobState], kKnobInUseBit, false);
}

bool knobTurn(Board& board, int delta) {
    auto& s = board.status;
    const int select = s[offs::kKnobState] & 0x3F;
    if (!testBit(s[offs::kKnobState], kKnobInUseBit) || select > 2) return false;
    uint8_t& speed = s[offs::kKnobSpeed + 2 - select];
    int v = speed + delta;
    speed = static_cast<uint8_t>(v < 0 ? 0 : v > 100 ? 100 : v);
    return true;
}

}  // namespace sim
