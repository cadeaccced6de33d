// The pictures of the warning window and the help viewer by bitmap id: size and drawing code.

#include "resources/artwork.h"
#include "resources/warning_pictures.h"

namespace {

constexpr Artwork kArtwork[] = {
    // Help button of the warning window.
    {205, 200, 50, drawHelpFace},
    {204, 200, 50, drawHelpFacePressed},
    // Lost link: the display panel and the dryer it cannot reach.
    {259, 75, 56, drawDisplayPanelPicture},
    {260, 75, 93, drawDryerPicture},
    // Shutdown warning.
    {517, 50, 46, drawWarningTriangle},
};

}  // namespace

std::span<const Artwork> warningArtwork() {
    return kArtwork;
}
