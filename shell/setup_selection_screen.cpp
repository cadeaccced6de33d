// SETUP_SELECTION_WINDOW: picture buttons that open the setup dialogs or the extended setup
// screen, and the Exit door back to the main screen.

#include "link/dryer_state.h"
#include "platform/panel/dialog.h"
#include "resources/setup_pictures.h"
#include "setup/selection_exit.h"
#include "setup/setup_screens.h"
#include "shell/face_button.h"
#include "shell/screen_openers.h"
#include "shell/screen_procs.h"
#include "shell/screen_windows.h"

namespace {

// The size shared by the seven setup buttons; Exit has its own size.
constexpr int kW = 175, kH = 50;
// Each setup button's pressed face is its normal face plus one.
constexpr FaceButtonRow kButtons[] = {
    {"Drying Mode", kDryingModeButtonId, rectXywh(10, 20, kW, kH), kDryingModeFace,
     kDryingModeFace + 1},
    {"M/C Setup", kMcSetupButtonId, rectXywh(10, 90, kW, kH), kMcSetupFace, kMcSetupFace + 1},
    {"Unload Parameters", kUnloadParametersButtonId, rectXywh(222, 20, kW, kH),
     kUnloadParametersFace, kUnloadParametersFace + 1},
    {"Plenum Temp Manager", kPlenumTempManagerButtonId, rectXywh(222, 90, kW, kH),
     kPlenumTempManagerFace, kPlenumTempManagerFace + 1},
    {"Burner Mode", kBurnerModeButtonId, rectXywh(222, 160, kW, kH), kBurnerModeFace,
     kBurnerModeFace + 1},
    {"Calibrate Moisture Sensor", kMoistureCalibrationButtonId, rectXywh(440, 20, kW, kH),
     kMoistureCalibrationFace, kMoistureCalibrationFace + 1},
    {"Extended Setup", kExtendedSetupButtonId, rectXywh(440, 90, kW, kH), kExtendedSetupFace,
     kExtendedSetupFace + 1},
    {"Exit", kSetupExitButtonId, rectXywh(230, 395, 159, 41), 137, 136},
};

// State shared by drawButtonFace and handleFaceButtons for this screen's buttons.
ButtonFaces faces;
// Loaded on Msg::create and released on Msg::destroy. It is drawn in place of the burner button's
// own faces while burner mode is locked.
Picture burnerGreyFace = nullptr;

// Model-number dryers have no burner mode to choose.
bool burnerModeLocked() {
    // Tests bit 0x20 of the model code field. For example, a code of 0x25 locks the button and
    // 0x05 does not.
    return (readField(theDryer().status, field::dryerModelCode) & 0x20) != 0;
}

// An opener left empty, as tests may leave one, is skipped.
void open(void (*opener)(Window), Window owner) {
    if (opener) opener(owner);
}

void exitToMainScreen(Window screen) {
    DryerState& s = theDryer();
    showWindow(screen, false);
    s.mainLayoutAllowed = 1;
    // Changes of the control options that a dialog left unsent are dropped; one accepted and
    // still on its way to the dryer is kept.
    startWorkingCopy(s, RequestKind::controlOptions);
    // The screen was created under the main window, so windowParent gives the main window and the
    // exit command is handled there.
    sendCommand(windowParent(screen), kExitToMainScreen);
}

void command(Window screen, int id) {
    const ScreenOpeners& o = screenOpeners;
    switch (id) {
        case kDryingModeButtonId:
            open(o.dryingModeDialog, screen);
            break;
        case kMcSetupButtonId:
            // Drying mode 0 opens the continuous flow setup; any other mode opens the staged batch
            // setup.
            open(readField(theDryer().status, field::dryingMode) == 0 ? o.continuousFlowSetupDialog
                                                                      : o.stagedBatchSetupDialog,
                 screen);
            break;
        case kUnloadParametersButtonId:
            open(o.unloadParametersDialog, screen);
            break;
        case kPlenumTempManagerButtonId:
            open(o.plenumTempManagerDialog, screen);
            break;
        case kBurnerModeButtonId:
            // While locked, the button does nothing; drawItem shows it with the grey face.
            if (!burnerModeLocked()) open(o.burnerModeDialog, screen);
            break;
        case kMoistureCalibrationButtonId:
            open(o.moistureCalibrationDialog, screen);
            break;
        case kExtendedSetupButtonId:
            // The first page is hidden before the extended setup screen is shown, so the two pages
            // swap rather than stack.
            showWindow(screen, false);
            showWindow(screenWindow(Screen::extendedSetup), true);
            break;
        case kSetupExitButtonId:
            exitToMainScreen(screen);
            break;
        default:
            break;
    }
}

}  // namespace

intptr_t setupSelectionProc(Window w, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            burnerGreyFace = loadPicture(kBurnerModeGreyFace);
            break;
        case Msg::drawItem:
            // Only the burner button, and only while it is locked, is drawn here. Every other
            // drawItem falls through to handleFaceButtons.
            if (arg.id == kBurnerModeButtonId && burnerModeLocked()) {
                drawButtonFace(faces, faceRowOf(kButtons, arg.id), arg, burnerGreyFace);
                return 1;
            }
            break;
        case Msg::command:
            command(w, arg.id);
            // Commands return 1 here and never reach handleFaceButtons.
            return 1;
        case Msg::destroy:
            releasePicture(burnerGreyFace);
            burnerGreyFace = nullptr;
            break;
        default:
            break;
    }
    // Create, destroy and any drawItem not handled above reach the shared face button handler; its
    // result becomes 1 or 0.
    return handleFaceButtons(w, msg, arg, kButtons, faces) ? 1 : 0;
}
