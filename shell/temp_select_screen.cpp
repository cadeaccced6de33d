// TEMP_SELECT_WINDOW: the plenum and grain setpoint panels and the Exit door back to the
// main screen.

#include "platform/panel/dialog.h"
#include "setup/temp_setpoint_panels.h"
#include "shell/face_button.h"
#include "shell/panel_layout.h"
#include "shell/screen_procs.h"

namespace {

constexpr int kExitId = 34832;
constexpr FaceButtonRow kExitButton[] = {{"Exit", kExitId, rectXywh(240, 395, 159, 41), 137, 136}};

ButtonFaces faces;

}  // namespace

intptr_t tempSelectProc(Window w, Msg msg, const MsgArg& arg) {
    if (msg == Msg::create) createTempSetpointPanels(w);
    if (handleFaceButtons(w, msg, arg, kExitButton, faces)) return 1;
    if (msg != Msg::command) return 0;
    if (arg.id == kExitId) {
        showWindow(w, false);
        ShowMainScreen();
    }
    return 1;
}
