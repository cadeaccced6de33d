#include "shell/defaults_dialog.h"

#include "link/dryer_state.h"
#include "platform/dialog.h"
#include "resources/defaults_dialog_template.h"

namespace {

intptr_t defaultsDialogProc(Window dialog, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            // Centred by the owner's size only: the owner's own position is not added.
            placeDialog(dialog, {.raise = 0, .addOwnerOrigin = false});
            return 1;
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

Window openDefaultsDialog(Window owner) {
    return createDialog(kDefaultsDialog, owner, defaultsDialogProc);
}
