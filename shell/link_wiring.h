#pragma once
// Connects the dryer link to the screens: the decoder's repaints and layout changes are
// carried out on the user-interface thread.

#include "link/decoder_hooks.h"
#include "platform/panel/panel.h"

// Hooks for the status decoder; every call is posted to the user-interface thread.
DecoderHooks displayDecoderHooks();

// The window that shows a decoder target now, and the rectangle of the region in its
// client area (nullptr: the whole window). User-interface thread only.
Window repaintWindow(WindowId id);
const Rect* regionRect(WindowId id, Region region);

// Repaints one target at once (user-interface thread).
void repaintTarget(WindowId id, Region region);
