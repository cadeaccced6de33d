#pragma once
// The display I/O board's side of the link: the 300 status bytes it reports, and what it
// does with each command item the display writes.

#include <array>
#include <cstdint>

namespace sim {

constexpr int kStatusBytes = 300;
constexpr int kStatusFrameBytes = kStatusBytes + 2;

// Offsets with a meaning of their own for the board.
namespace offs {
constexpr int kFanHeaterCount = 3;
constexpr int kDryingMode = 8;
constexpr int kDryTimer = 9;
constexpr int kDrySet = 11;
constexpr int kCoolTimer = 14;
constexpr int kCoolSet = 16;
constexpr int kUnloadTimer = 19;
constexpr int kUnloadSet = 21;
constexpr int kOogCountdown = 24;
constexpr int kOogTimer = 26;
constexpr int kOogFlags = 28;
constexpr int kLoadDelay = 31;
constexpr int kUnloadCountdown = 39;
constexpr int kUnloadDelay = 41;
constexpr int kUnloadFlags = 43;
constexpr int kFanDelay = 46;
constexpr int kClock = 53;  // minute, hour, day, month, year mod 100
constexpr int kClockBytes = 5;
constexpr int kLoadState = 58;
constexpr int kPlenumSetpoint = 59;  // plenum 6 first, 2 bytes each
constexpr int kPlenumTemp = 71;
constexpr int kGrainTemps = 89;
constexpr int kBurnerDifferential = 95;
constexpr int kBurnerMode = 101;
constexpr int kBurnerState = 125;
constexpr int kIgnitionState = 131;
constexpr int kBurnerSequence = 143;
constexpr int kGrainSetpoint = 149;
constexpr int kUnloadSpeedSelect = 155;
constexpr int kMeterRollSpeed = 156;  // HIGH, MED, LOW
constexpr int kKnobState = 159;
constexpr int kKnobSpeed = 160;  // HIGH, MED, LOW
constexpr int kTotalBushels = 164;
constexpr int kOperationFlags = 171;
constexpr int kOperationFlags2 = 172;
constexpr int kBushelsPerHour = 173;
constexpr int kWarningId = 185;
constexpr int kWarningNode = 186;
constexpr int kMcControl = 187;
constexpr int kShutdownFlags = 188;
constexpr int kMoistureOut = 189;
constexpr int kMoistureIn = 191;
constexpr int kGrainTempOut = 193;
constexpr int kGrainTempIn = 195;
constexpr int kMeterRollRpm = 197;
constexpr int kMoistureSetpoint = 199;
constexpr int kPrinterCommand = 218;  // 218-219: one-shot printer switches
constexpr int kBatchCount = 221;
constexpr int kAuxCommandBits = 238;
constexpr int kMoistureAvgA = 247;
constexpr int kMoistureAvgB = 249;
constexpr int kLoHeatTimer = 252;
constexpr int kLoHeatSet = 254;
constexpr int kDryingControl = 257;
constexpr int kDisplayOptions = 266;
constexpr int kCoolDownLeft = 267;
constexpr int kCoolDownTimer = 269;
constexpr int kRunState = 271;
}  // namespace offs

// Bits of the status bytes the board keeps up to date.
constexpr int kKnobInUseBit = 7;            // byte 159
constexpr int kZeroBushelsBit = 3;          // byte 238
constexpr uint8_t kDisplayCommandMask = 3;  // byte 266, bits 0-1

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
