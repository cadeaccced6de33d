// The picture buttons of the setup selection and extended setup screens: one normal and one
// pressed face per button, on the screens' black background; Burner Mode greyed while the
// dryer has no burner mode to choose.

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
    // Extended setup.
    {kDiagnosticsFace, 175, 50, face<kViewFace, normal, "Diagnostics">},
    {kDiagnosticsFace + 1, 175, 50, face<kViewFace, pressed, "Diagnostics">},
    {kDifferentialFace, 175, 50, face<kViewFace, normal, "Differential">},
    {kDifferentialFace + 1, 175, 50, face<kViewFace, pressed, "Differential">},
    {kPrinterSetupFace, 175, 50, face<kViewFace, normal, "Printer Setup">},
    {kPrinterSetupFace + 1, 175, 50, face<kViewFace, pressed, "Printer Setup">},
    {kMeterRollReverseFace, 175, 50, face<kViewFace, normal, "Meter Roll Reverse">},
    {kMeterRollReverseFace + 1, 175, 50, face<kViewFace, pressed, "Meter Roll Reverse">},
    {kBphCalibrationFace, 175, 50, face<kViewFace, normal, "BPH Calibration">},
    {kBphCalibrationFace + 1, 175, 50, face<kViewFace, pressed, "BPH Calibration">},
    {kSetTimeDateFace, 175, 50, face<kViewFace, normal, "Set Time/Date">},
    {kSetTimeDateFace + 1, 175, 50, face<kViewFace, pressed, "Set Time/Date">},
    {kTempScaleFace, 175, 50, face<kViewFace, normal, "Temp Scale">},
    {kTempScaleFace + 1, 175, 50, face<kViewFace, pressed, "Temp Scale">},
    {kDryerModelFace, 175, 50, face<kViewFace, normal, "Dryer Model">},
    {kDryerModelFace + 1, 175, 50, face<kViewFace, pressed, "Dryer Model">},
    {kDataLoggerFace, 175, 50, face<kViewFace, normal, "Data Logger Setup">},
    {kDataLoggerFace + 1, 175, 50, face<kViewFace, pressed, "Data Logger Setup">},
    {kUserSettingsFace, 175, 50, face<kViewFace, normal, "USER SAVED DEFAULTS">},
    {kUserSettingsFace + 1, 175, 50, face<kViewFace, pressed, "USER SAVED DEFAULTS">},
    {kBatchesFace, 175, 50, face<kViewFace, normal, "Batches">},
    {kBatchesFace + 1, 175, 50, face<kViewFace, pressed, "Batches">},
};

}  // namespace

// Hands out the whole table as a read-only span. The array has static storage, so the span stays
// valid for the life of the program. Ids come in pairs: the normal face at the constant and the
// pressed face at the constant plus one, e.g. Drying Mode at 740 and 741. Burner Mode's greyed
// face at 750 has no pressed partner, so 751 is absent and Moisture Calibration starts at 752.
// Every entry is 175 x 50 and drawn with the same kViewFace style, so a new button needs only an
// id pair in setup_pictures.h and two rows here.
std::span<const Artwork> setupSelectionArtwork() {
    // The array converts to std::span by itself, with its length taken from the array type at
    // compile time. Rows can be added or removed with no separate count to keep in step, and the
    // order of rows does not matter to the span.
    return kArtwork;
}
