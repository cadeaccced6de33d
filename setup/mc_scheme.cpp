/*
 * Reads and writes the moisture-control byte of the request copy, whole or only its type bits,
 * raising its request at once.
 */
#include "setup/mc_scheme.h"

namespace {
constexpr int kTypeBits = 0x07;
}

int workingMcType(const DryerState& s) {
    // Keeps bits 0 to 2 only: 0xA3 gives type 3.
    return readField(s.request, field::mcControl) & kTypeBits;
}

void sendMcType(DryerState& s, int mcType) {
    startWorkingCopy(s, RequestKind::mcControl);
    writeField(s.request, field::mcControl,
               (readField(s.request, field::mcControl) & ~kTypeBits) | mcType);
    sentAtOnce(s, RequestKind::mcControl);
}

void sendMcControl(DryerState& s, uint8_t control) {
    writeField(s.request, field::mcControl, control);
    sentAtOnce(s, RequestKind::mcControl);
}
