/*
 * Shared help viewer state, plus a door warning test and the picture lookup for the door
 * animation.
 */
#include "warnings/help_viewer_state.h"

#include <algorithm>

Window helpViewerWindow = nullptr;
bool helpFromHistory = false;
int doorAnimationFrame = 0;

namespace {
constexpr int kDoorNode = 14, kDoorWarning = 5;
}

bool doorWarningLive(const DryerState& s) {
    return readField(s.status, field::warningNode) == kDoorNode &&
           readField(s.status, field::warningId) == kDoorWarning;
}

int doorFramePicture(int frame) {
    // Frame 5 clamps to 3, giving picture 144; negative frames give 141.
    return 141 + std::clamp(frame, 0, 3);
}
