#pragma once
// The calls the status decoder makes into the rest of the program. The shell fills them
// in; any hook left empty is skipped, so the decoder also runs on its own.

#include <cstdint>

#include "link/repaint_target.h"

struct DecoderHooks {
    // Invalidate a window or a region of it. Called from the link thread.
    void (*repaint)(WindowId window, Region region) = nullptr;
    // Repaint every window: the units that every window shows its values in changed.
    // Called from the link thread.
    void (*repaintEveryWindow)() = nullptr;
    // Re-run the screen layout of the main screen. Called from the link thread.
    void (*applyPanelLayout)() = nullptr;
    // Show or hide the batch timers button for the current drying mode.
    void (*refreshBatchButton)() = nullptr;
    // Record a new shutdown warning in the history.
    void (*recordShutdown)(uint8_t warningNode, uint8_t warningId) = nullptr;
    // Whether the meter-roll speed dialog is open. Called from the link thread.
    bool (*knobDialogOpen)() = nullptr;
};
