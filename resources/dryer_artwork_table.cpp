// The pictures of the dryer picture window by bitmap id: size and drawing code.

#include "resources/artwork.h"

std::span<const Artwork> dryerPictureArtwork() { return {}; }
