/*
 * Runs the main window and its row of picture buttons. The buttons are children of a separate
 * button bar, which forwards their drawItem and command messages here, so the faces and command
 * handling live in one place. Create loads the faces, and destroy releases them, clears every
 * handle and ends the message loop. The M/C button reads drying mode, moisture-control and
 * drying-control fields of the status to choose which editor or dialog to open, asking the
 * operator first where the code poses a question.
 */
#include "shell/main_window.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "setup/selection_exit.h"
#include "shell/defaults_dialog.h"
#include "shell/panel_layout.h"
#include "shell/screen_openers.h"
#include "shell/screen_windows.h"
#include "shell/ticks.h"

namespace {

Window theMainWindow = nullptr;
// buttons[i] is the button of kMainButtons[i], filled in by the button bar's create.
Window buttons[std::size(kMainButtons)] = {};

// Faces of the main buttons and the greyed M/C face, loaded when the window is created.
ButtonFaces faces;
// Drawn in place of both the normal and the pressed face while the M/C button is disabled.
Picture miscGreyFace = nullptr;

const char* const kMeteringQuestion = "Do you wish to set the metering rolls speed?";
const char* const kMeteringCaption = " SET METERING SPEED VIA DISPLAY?";
const char* const kLearningQuestion =
    "The Moisture Control learning period has not expired.  Modifying the MC Setpoint is not "
    "recommended until the learning period is complete.  Do wish to modify the moisture "
    "control setpoint?";
const char* const kLearningCaption = "MOISTURE CONTROL LEARNING PERIOD STILL ACTIVE";

// Each grain setpoint opens with the limits and default of its own row of the table (HI-TEMP
// and LO-TEMP go up to 180 F), and the editor names it: two open at once look alike otherwise.
void openGrainEditor(RequestKind kind) {
    // The editor starts from the setpoint's request bytes, a working copy of the status.
    startWorkingCopy(theDryer(), kind);
    // tempSetting may return null for a kind with no row; the working copy has then been started,
    // but no editor opens.
    const TempSetting* setting = tempSetting(kind);
    // The opener may be unset, in which case nothing opens.
    if (setting && screenOpeners.tempEditor)
        screenOpeners.tempEditor(*setting, screenWindow(Screen::tempSelect));
}

void openMeterRollDialog() {
    if (screenOpeners.meterRollDialog) screenOpeners.meterRollDialog(theMainWindow);
}

void openMoistureSetpoint() {
    if (screenOpeners.moistureSetpointDialog)
        screenOpeners.moistureSetpointDialog(screenWindow(Screen::lineGraph));
}

bool learningAnsweredYes() {
    // No and Cancel both count as a refusal.
    return messageBox(theMainWindow, kLearningQuestion, kLearningCaption, MbButtons::yesNoCancel,
                      MbIcon::exclamation) == MbResult::yes;
}

void mcButton() {
    const DryerState& s = theDryer();
    // The metering question comes before the disabled check, so a disabled M/C button can still
    // open the metering dialog.
    if (s.meterSpeedByTouch == 1 &&
        messageBox(theMainWindow, kMeteringQuestion, kMeteringCaption, MbButtons::yesNoCancel,
                   MbIcon::question) == MbResult::yes)
        openMeterRollDialog();
    if (s.mcButtonDisabled == 1) return;

    const uint8_t mode = readField(s.status, field::dryingMode);
    const uint8_t mc = readField(s.status, field::mcControl);
    const uint8_t control = readField(s.status, field::dryingControl);
    // Example: mode 1 with mc 0x06 passes because (0x06 & 0x06) == 0x06; so does mode 1 with
    // either 0x10 or 0x20 set in control.
    if (mode == 1 && ((mc & 0x06) == 0x06 || (control & 0x30))) {
        // Example: control 0x40 with mc 0x86 opens the moisture setpoint; control 0x02 without
        // those opens the temperature screen; otherwise the grain editor opens.
        if ((control & 0x40) && (mc & 0x80))
            openMoistureSetpoint();
        else if (control & 0x02)
            HideMainScreenFor(Screen::tempSelect);
        else
            openGrainEditor(RequestKind::grainTempSetpoint);
        return;
    }
    // Only the low three bits choose: 1, 3, 4 and 5 open something, while 0, 2, 6 and 7 open
    // nothing.
    switch (mc & 0x07) {
        case 1:
            if (mode == 3) {
                // Mode 3 opens two editors, low then high, each with its own limits.
                openGrainEditor(RequestKind::grainLoSetpoint);
                openGrainEditor(RequestKind::grainHiSetpoint);
            } else {
                openGrainEditor(RequestKind::grainTempSetpoint);
            }
            break;
        case 3:
            // While learning minutes remain, the dialog opens only on a yes; with none left it
            // opens without asking.
            if (readField(s.status, field::mcLearningMinutes) > 0 && !learningAnsweredYes()) break;
            openMoistureSetpoint();
            break;
        case 4:
            openMoistureSetpoint();
            break;
        case 5:
            openGrainEditor(RequestKind::grainTempSetpoint);
            break;
        default:
            break;
    }
}

void knobRequest() {
    const DryerState& s = theDryer();
    // In this mode the metering dialog opens only when learning minutes remain and the operator
    // answers yes.
    if ((readField(s.status, field::mcControl) & 0x07) == 3) {
        if (readField(s.status, field::mcLearningMinutes) > 0 && learningAnsweredYes())
            openMeterRollDialog();
        return;
    }
    openMeterRollDialog();
}

void command(int id) {
    switch (id) {
        case cmdTimers:
            HideMainScreenFor(Screen::timerSelect);
            break;
        case cmdTemps:
            HideMainScreenFor(Screen::tempSelect);
            break;
        case cmdSetup:
            // Setup hides the warning window and clears mainLayoutAllowed, which stays 0 until
            // something sets it back.
            showWindow(screenWindow(Screen::warning), false);
            theDryer().mainLayoutAllowed = 0;
            HideMainScreenFor(Screen::setupSelection);
            break;
        case cmdView:
            // The view selection opens over the main screen without hiding it.
            showWindow(screenWindow(Screen::viewSelection), true);
            break;
        case cmdMisc:
            mcButton();
            break;
        case cmdKnobRequest:
            knobRequest();
            break;
        case cmdDefaultsPrompt:
            openDefaultsDialog(screenWindow(Screen::lineGraph));
            break;
        case kExitToMainScreen:
            ShowMainScreen();
            break;
        default:
            break;
    }
}

void drawButton(const MsgArg& arg) {
    // Grey only for the M/C button while it is disabled; the grey face then replaces the pressed
    // face too.
    const bool grey = arg.id == cmdMisc && theDryer().mcButtonDisabled;
    drawButtonFace(faces, faceRowOf(kMainButtons, arg.id), arg, grey ? miscGreyFace : nullptr);
}

// Returns 1 for the messages it handles and 0 for the rest.
intptr_t mainWindowProc(Window, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            loadButtonFaces(kMainButtons, faces);
            miscGreyFace = loadPicture(kMiscGreyFace);
            return 1;
        case Msg::drawItem:
            drawButton(arg);
            return 1;
        case Msg::command:
            command(arg.id);
            return 1;
        case Msg::timer:
            runTick(arg.id);
            return 1;
        case Msg::destroy:
            releaseButtonFaces(faces);
            releasePicture(miscGreyFace);
            miscGreyFace = nullptr;
            // Cleared so that mainButton returns null once the window is gone.
            for (Window& b : buttons)
                b = nullptr;
            theMainWindow = nullptr;
            // Destroying the main window ends the program's message loop.
            postQuit(0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

Window createMainWindow() {
    registerWindowClass({kMainWindowClass, mainWindowProc, kBlack});
    // The window covers the whole panel.
    theMainWindow = createWindow(kMainWindowClass, kMainWindowTitle,
                                 rectXywh(0, 0, kPanelWidth, kPanelHeight), styleVisible, nullptr);
    return theMainWindow;
}

Window mainWindow() {
    return theMainWindow;
}

intptr_t buttonBarProc(Window bar, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create: {
            // Positions are given in the main window's client area, which covers the panel.
            createFaceButtons(bar, kMainButtons, buttons, clientOrigin(bar));
            return 1;
        }
        case Msg::drawItem:
        case Msg::command:
            // The main window must already exist when the bar's buttons draw or are pressed.
            return sendMessage(theMainWindow, msg, arg);
        default:
            return 0;
    }
}

// Null for an id with no row, or before the bar has created the buttons.
Window mainButton(int id) {
    for (size_t i = 0; i < std::size(kMainButtons); ++i)
        if (kMainButtons[i].id == id) return buttons[i];
    return nullptr;
}

void showMainButtons(bool show) {
    // Null entries, before the bar has created the buttons, are passed to showWindow as they are.
    for (Window b : buttons)
        showWindow(b, show);
}
