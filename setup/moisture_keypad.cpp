/*
 * Holds the moisture keypad's typed value in tenths of a percent: opening seeds it from the status
 * setpoint, keys edit it, the text functions format it, and accepting writes it into the request
 * bytes and raises the setpoint request.
 */
#include "setup/moisture_keypad.h"

#include "setup/setup_text.h"

MoistureKeypad openMoistureKeypad(const DryerState& s) {
    return {static_cast<uint16_t>(readStatusField(s, field::moistureSetpoint)), false};
}

void moistureKey(MoistureKeypad& k, int key) {
    if (!k.firstKeyDone) {
        k.firstKeyDone = true;
        k.value = key == kDeleteKey ? 0 : static_cast<uint16_t>(key);
        return;
    }
    if (key == kDeleteKey) {
        k.value /= 10;
    } else if (k.value * 10 + key <= kMoistureEntryMax) {
        k.value = static_cast<uint16_t>(k.value * 10 + key);
    }
}

std::string moistureEntryText(const MoistureKeypad& k) {
    return textf("%02d.%01d %%", k.value / 10, k.value % 10);
}

bool moistureNeedsConfirmation(const MoistureKeypad& k) {
    return k.firstKeyDone && (k.value < kMoistureUsualMin || k.value > kMoistureUsualMax);
}

std::string moistureConfirmationText(const MoistureKeypad& k) {
    return textf(
        "Set the MOISTURE SETPOINT to %d.%01d %%?\nIt is outside the usual %d.%01d - "
        "%d.%01d %%.",
        k.value / 10, k.value % 10, kMoistureUsualMin / 10, kMoistureUsualMin % 10,
        kMoistureUsualMax / 10, kMoistureUsualMax % 10);
}

void acceptMoistureKeypad(DryerState& s, const MoistureKeypad& k) {
    if (!k.firstKeyDone) return;
    writeField(s.request, field::moistureSetpoint, k.value);
    raiseRequest(s, RequestKind::moistureSetpoint);
}
