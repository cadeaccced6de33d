#include "shell/view_selection.h"

#include "link/dryer_state.h"
#include "logging/display_settings.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "platform/stores/files.h"
#include "platform/system/system.h"
#include "shell/screen_openers.h"
#include "shell/screen_procs.h"
#include "shell/screen_windows.h"

namespace {

ButtonFaces faces;

constexpr uint8_t kGraphViewBit = 0x40;

// Asks the dryer to store the view, then switches the panels unless batch drying refuses.
void selectView(Window self, uint8_t view) {
    DryerState& s = theDryer();
    // Start from the dryer's current options unless a change of them is still on its way,
    // so that no stale unit or safety bit, and no save or restore, is sent along with the view.
    SharedByte& options = workingByte(s, RequestKind::displayOptions);
    options = static_cast<uint8_t>(view ? (options | kGraphViewBit) : (options & ~kGraphViewBit));
    raiseRequest(s, RequestKind::displayOptions);

    if (readField(s.status, field::dryingMode) != 0) {
        messageBox(self,
                   view ? "Graph is not available in Batch Drying."
                        : "Status Chart is not available in Batch Drying.",
                   " REQUESTED FUNCTION NOT PERMITTED", MbButtons::ok, MbIcon::none);
        return;
    }
    showWindow(screenWindow(Screen::customView), !view);
    showWindow(screenWindow(Screen::averageValues), !view);
    showWindow(graphDrawWindow, view);
    showWindow(screenWindow(Screen::graph), view);
    showWindow(self, false);
    if (SaveDisplaySetting(kViewSelectionSetting, view)) displaySettings.screenViewSelection = view;
}

// The manuals open in the desktop's file opener only where the display is a window on a
// desktop. On the panel's own screen a file manager would lead the operator out of the
// display, so the operator is told instead.
void openManuals(Window self) {
    const bool installed = !findFiles(std::string(kManualsFolder) + "\\*.*").empty();
    if (installed && panelOnDesktop() && openFolder(kManualsFolder)) return;
    messageBox(self,
               installed ? "The Owner's Manual cannot be shown on this panel."
                         : "No Owner's Manual is installed on this panel.",
               " Trying to Open Manuals", MbButtons::ok, MbIcon::none);
}

void openFromHere(Window self, void (*opener)(Window)) {
    showWindow(self, false);
    if (opener) opener(self);
}

void command(Window self, int id) {
    switch (id) {
        case cmdChartView:
            selectView(self, 0);
            break;
        case cmdGraphView:
            selectView(self, 1);
            break;
        case cmdManuals:
            showWindow(self, false);
            openManuals(self);
            break;
        case cmdHistory:
            openFromHere(self, screenOpeners.historyDialog);
            break;
        case cmdSystemInfo:
            openFromHere(self, screenOpeners.systemInfoDialog);
            break;
        case cmdSoftwareInfo:
            openFromHere(self, screenOpeners.softwareInfoDialog);
            break;
        case cmdExitView:
            showWindow(self, false);
            break;
        default:
            break;
    }
}

}  // namespace

intptr_t viewSelectionProc(Window w, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            loadButtonFaces(kViewButtons, faces);
            createFaceButtons(w, kViewButtons, nullptr);
            return 1;
        case Msg::paint:
            arg.painter->fillRect(clientRect(w), kBlack);
            return 1;
        case Msg::drawItem:
            drawButtonFace(faces, faceRowOf(kViewButtons, arg.id), arg);
            return 1;
        case Msg::command:
            command(w, arg.id);
            return 1;
        case Msg::destroy:
            releaseButtonFaces(faces);
            return 1;
        default:
            return 0;
    }
}
