// The pictures of the warning window and the help viewer by bitmap id: size and drawing code.

#include "resources/artwork.h"

std::span<const Artwork> warningArtwork() { return {}; }
