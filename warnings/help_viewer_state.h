#pragma once
// What the rest of the display knows of the help viewer: the most recently opened one,
// whether it was opened from the shutdown history, the door animation frame, and the topic
// the next viewer shows.

#include "link/dryer_state.h"
#include "platform/panel/panel.h"

constexpr int kHelpViewerDialogId = 169;
constexpr int kHelpViewerCloseId = 1224;
constexpr Rect kHelpAnimationStrip{150, 20, 400, 150};

extern Window helpViewerWindow;  // nullptr when none is open
extern bool helpFromHistory;
extern int doorAnimationFrame;  // 0..6

// The dryer reports the rear discharge door warning, whose help shows the door animation.
bool doorWarningLive(const DryerState& s);

// The number of the picture a door animation frame shows (141..144): the last frames hold
// the open door, so a tick into one of them changes nothing on screen.
int doorFramePicture(int frame);
