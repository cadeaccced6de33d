#include "warnings/help_viewer_state.h"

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
