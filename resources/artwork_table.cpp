// The pictures of the shell's screens by bitmap id: their size and the code that draws
// them. artworkTable() joins them with the tables of the other screens.

#include <vector>

#include "resources/artwork.h"
#include "resources/button_faces.h"
#include "resources/pictures.h"

namespace {

using enum FaceState;

constexpr Artwork kArtwork[] = {
    // Main buttons along the bottom of the main screen.
    {111, 105, 40, face<kMainFace, normal, "Timers">},
    {110, 105, 40, face<kMainFace, pressed, "Timers">},
    {109, 105, 40, face<kMainFace, normal, "Temp">},
    {108, 105, 40, face<kMainFace, pressed, "Temp">},
    {107, 105, 40, face<kMainFace, normal, "Setup">},
    {106, 105, 40, face<kMainFace, pressed, "Setup">},
    {113, 105, 40, face<kMainFace, normal, "View">},
    {112, 105, 40, face<kMainFace, pressed, "View">},
    {105, 105, 40, face<kMainFace, normal, "M/C">},
    {104, 105, 40, face<kMainFace, pressed, "M/C">},
    {320, 105, 40, face<kMainFace, greyed, "M/C">},
    // Exit door of the full-screen selection windows and the view selection window.
    {137, 159, 41, face<kExitFace, normal, "Exit">},
    {136, 159, 41, face<kExitFace, pressed, "Exit">},
    // View selection window.
    {283, 200, 50, face<kViewFace, normal, "Table View">},
    {282, 200, 50, face<kViewFace, pressed, "Table View">},
    {285, 200, 50, face<kViewFace, normal, "Graph View">},
    {284, 200, 50, face<kViewFace, pressed, "Graph View">},
    {262, 200, 50, face<kViewFace, normal, "Owners Manual">},
    {261, 200, 50, face<kViewFace, pressed, "Owners Manual">},
    {279, 200, 50, face<kViewFace, normal, "History">},
    {278, 200, 50, face<kViewFace, pressed, "History">},
    {439, 200, 50, face<kViewFace, normal, "SYSTEM INFORMATION">},
    {438, 200, 50, face<kViewFace, pressed, "SYSTEM INFORMATION">},
    {526, 200, 50, face<kViewFace, normal, "Software Version Info">},
    {525, 200, 50, face<kViewFace, pressed, "Software Version Info">},
    // DEFAULTS dip-switch prompt.
    {254, 180, 84, drawDipswitchPicture},
    // Program icon of the window classes.
    {101, 32, 32, drawProgramIcon},
};

}  // namespace

std::span<const Artwork> shellArtwork() {
    return kArtwork;
}

std::span<const Artwork> artworkTable() {
    static const std::vector<Artwork> all = [] {
        std::vector<Artwork> v;
        for (std::span<const Artwork> part :
             {shellArtwork(), dryerPictureArtwork(), warningArtwork(), timerArtwork(),
              tempSetpointArtwork(), setupSelectionArtwork(), graphArtwork(),
              setupDialogArtwork()})
            v.insert(v.end(), part.begin(), part.end());
        return v;
    }();
    return all;
}
