// The picture buttons of the setup selection screen: one normal and one pressed face per
// button, on the screen's black background; Burner Mode greyed while the dryer has no burner
// mode to choose.

#include "resources/artwork.h"
#include "resources/button_faces.h"
#include "resources/setup_pictures.h"

namespace {

using enum FaceState;

// The view selection buttons' light face: dark labels on the screen's black background.
constexpr Artwork kArtwork[] = {
    {kDryingModeFace, 175, 50, face<kViewFace, normal, "Drying Mode">},
    {kDryingModeFace + 1, 175, 50, face<kViewFace, pressed, "Drying Mode">},
    {kMcSetupFace, 175, 50, face<kViewFace, normal, "M/C Setup">},
    {kMcSetupFace + 1, 175, 50, face<kViewFace, pressed, "M/C Setup">},
    {kUnloadParametersFace, 175, 50, face<kViewFace, normal, "Unload Parameters">},
    {kUnloadParametersFace + 1, 175, 50, face<kViewFace, pressed, "Unload Parameters">},
    {kPlenumTempManagerFace, 175, 50, face<kViewFace, normal, "Plenum Temp Manager">},
    {kPlenumTempManagerFace + 1, 175, 50, face<kViewFace, pressed, "Plenum Temp Manager">},
    {kBurnerModeFace, 175, 50, face<kViewFace, normal, "Burner Mode">},
    {kBurnerModeFace + 1, 175, 50, face<kViewFace, pressed, "Burner Mode">},
    {kBurnerModeGreyFace, 175, 50, face<kViewFace, greyed, "Burner Mode">},
    {kMoistureCalibrationFace, 175, 50, face<kViewFace, normal, "Calibrate Moisture Sensor">},
    {kMoistureCalibrationFace + 1, 175, 50, face<kViewFace, pressed, "Calibrate Moisture Sensor">},
    {kExtendedSetupFace, 175, 50, face<kViewFace, normal, "Extended Setup">},
    {kExtendedSetupFace + 1, 175, 50, face<kViewFace, pressed, "Extended Setup">},
};

}  // namespace

std::span<const Artwork> setupSelectionArtwork() {
    return kArtwork;
}
