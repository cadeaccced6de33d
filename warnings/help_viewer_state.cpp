#include "warnings/help_viewer_state.h"

Window helpViewerWindow = nullptr;
bool helpFromHistory = false;
int doorAnimationFrame = 0;
int helpNode = 0;
int helpWarning = 0;
