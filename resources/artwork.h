#pragma once
// The program's artwork: every picture by bitmap id, drawn in code at its stated size.

#include <span>

#include "platform/panel/painter.h"

// One entry per bitmap id; registered with the platform at start-up.
std::span<const Artwork> artworkTable();

// The parts, each the only list of its pictures: main, view and Exit buttons, the DEFAULTS
// dip-switch and the icon; the dryer picture; the warning window and help viewer; the
// timer selection screen.
std::span<const Artwork> shellArtwork();
std::span<const Artwork> dryerPictureArtwork();
std::span<const Artwork> warningArtwork();
std::span<const Artwork> timerArtwork();
// The setpoint buttons of the temperature selection screen.
std::span<const Artwork> tempSetpointArtwork();
// The picture buttons of the setup selection screen.
std::span<const Artwork> setupSelectionArtwork();
// The trace buttons of the graph window.
std::span<const Artwork> graphArtwork();
// The picture buttons of the setup dialogs.
std::span<const Artwork> setupDialogArtwork();
