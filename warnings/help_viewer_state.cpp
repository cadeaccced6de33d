#include "warnings/help_viewer_state.h"

Window helpViewerWindow = nullptr;
bool helpFromHistory = false;
int doorAnimationFrame = 0;
