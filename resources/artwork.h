#pragma once
// The program's artwork: every picture by bitmap id, drawn in code at its stated size.

#include <span>

#include "platform/painter.h"

// One entry per bitmap id; registered with the platform at start-up.
std::span<const Artwork> artworkTable();
