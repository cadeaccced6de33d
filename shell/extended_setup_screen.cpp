// EXTENDED_SETUP_SELECTION_WINDOW_NEW: the second page of the setup menu. Its Exit door goes
// back to the setup selection screen, whose own Exit leads to the main screen.

#include "setup/setup_screens.h"
#include "shell/face_button.h"
#include "shell/screen_procs.h"
#include "shell/screen_windows.h"

namespace {

constexpr FaceButtonRow kExitButton[] = {
    {"Exit", kExtendedSetupExitButtonId, rectXywh(230, 395, 159, 41), 137, 136}};

ButtonFaces faces;

}  // namespace

intptr_t extendedSetupProc(Window w, Msg msg, const MsgArg& arg) {
    if (msg == Msg::command && arg.id == kExtendedSetupExitButtonId) {
        showWindow(w, false);
        showWindow(screenWindow(Screen::setupSelection), true);
        return 1;
    }
    return handleFaceButtons(w, msg, arg, kExitButton, faces) ? 1 : 0;
}
