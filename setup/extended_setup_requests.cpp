#include "setup/extended_setup_requests.h"

namespace {

constexpr uint8_t kMetricBit = 0x80;
constexpr uint8_t kSaveSettingsBit = 0x02;
constexpr uint8_t kRestoreSettingsBit = 0x01;
constexpr uint8_t kReverseBit = 0x10;

// The request byte of a one-byte kind, ready for a change of some of its bits: the dryer's
// byte, unless a change of it is still on its way, which is kept.
SharedByte& workingByte(DryerState& s, RequestKind k) {
    startWorkingCopy(s, k);
    return s.request[requestInfo(k).offset];
}

// Byte 266 as a base for a change. Its bits 0-1 are one-shot commands: a save or restore
// the dryer still reports is not sent again along with another change; one still waiting
// to go out is kept.
SharedByte& displayOptionsByte(DryerState& s) {
    const bool pending = isPending(s, RequestKind::displayOptions);
    SharedByte& b = workingByte(s, RequestKind::displayOptions);
    if (!pending) b = static_cast<uint8_t>(b & ~(kSaveSettingsBit | kRestoreSettingsBit));
    return b;
}

}  // namespace

void requestUnits(DryerState& s, bool celsius) {
    SharedByte& b = displayOptionsByte(s);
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
    SharedByte& b = displayOptionsByte(s);
    // The last command given is the one carried out.
    const uint8_t bit =
        command == UserSettingsCommand::save ? kSaveSettingsBit : kRestoreSettingsBit;
    b = static_cast<uint8_t>((b & ~(kSaveSettingsBit | kRestoreSettingsBit)) | bit);
    raiseRequest(s, RequestKind::displayOptions);
}
