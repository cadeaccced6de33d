/*
 * Each direct action changes one request byte and then raises that request. The unit switch and
 * meter-roll reverse set or clear one bit in a working byte. The batch counter is written to 0.
 * Save and restore replace the command bits with a single bit.
 */
#include "setup/extended_setup_requests.h"

namespace {

// Bit 7 of display options selects metric units.
constexpr uint8_t kMetricBit = 0x80;
constexpr uint8_t kReverseBit = 0x10;

}  // namespace

void requestUnits(DryerState& s, bool celsius) {
    SharedByte& b = workingByte(s, RequestKind::displayOptions);
    b = static_cast<uint8_t>(celsius ? (b | kMetricBit) : (b & ~kMetricBit));
    raiseRequest(s, RequestKind::displayOptions);
    s.useCelsius = celsius ? 1 : 0;
}

void requestMeterRollReverse(DryerState& s, bool active) {
    SharedByte& b = workingByte(s, RequestKind::meterRollOptions);
    b = static_cast<uint8_t>(active ? (b | kReverseBit) : (b & ~kReverseBit));
    raiseRequest(s, RequestKind::meterRollOptions);
}

void requestBatchCounterClear(DryerState& s) {
    writeField(s.request, field::batchCount, 0);
    raiseRequest(s, RequestKind::batchCount);
}

void requestUserSettings(DryerState& s, UserSettingsCommand command) {
    SharedByte& b = workingByte(s, RequestKind::displayOptions);
    // The last command given is the one carried out.
    const uint8_t bit =
        command == UserSettingsCommand::save ? field::kSaveSettingsBit : field::kRestoreSettingsBit;
    // All command bits are cleared first and then only the chosen one is set, so a restore still
    // pending gives way to a later save.
    b = static_cast<uint8_t>((b & ~field::kUserSettingsCommandBits) | bit);
    raiseRequest(s, RequestKind::displayOptions);
}
