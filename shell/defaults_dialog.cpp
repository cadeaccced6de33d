#include "shell/defaults_dialog.h"

#include "link/dryer_state.h"
#include "platform/dialog.h"
#include "resources/defaults_dialog_template.h"

namespace {

intptr_t defaultsDialogProc(Window dialog, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create: {
            const Rect owner = clientRect(windowParent(dialog));
            const Rect self = windowRect(dialog);
            const Point at = defaultsDialogPosition({owner.width(), owner.height()},
                                                    {self.width(), self.height()});
            moveWindow(dialog, at.x, at.y);
            return 1;
        }
        case Msg::command:
            if (arg.id == kDefaultsExitId) {
                theDryer().defaultsPromptDone = 1;
                endDialog(dialog);
            }
            return 1;
        default:
            return 0;
    }
}

}  // namespace

Point defaultsDialogPosition(Point ownerClientSize, Point dialogSize) {
    const int x = (ownerClientSize.x - dialogSize.x) / 2;
    const int y = (ownerClientSize.y - dialogSize.y) / 2;
    return {x < 0 ? 0 : x, y < 0 ? 0 : y};
}

Window openDefaultsDialog(Window owner) {
    return createDialog(kDefaultsDialog, owner, defaultsDialogProc);
}
