#include "shell/defaults_dialog.h"

#include "link/dryer_state.h"
#include "platform/panel/dialog.h"
#include "resources/defaults_dialog_template.h"

namespace {

void create(Window dialog, const void*) {
    // Centred by the owner's size only: the owner's own position is not added.
    placeDialog(dialog, {.raise = 0, .addOwnerOrigin = false});
}

void command(Window dialog, int id) {
    if (id == kDefaultsExitId) {
        theDryer().defaultsPromptDone = 1;
        endDialog(dialog);
    }
}

constexpr DialogHandlers kHandlers{.create = create, .command = command};

}  // namespace

Window openDefaultsDialog(Window owner) {
    return createDialog(kDefaultsDialog, owner, handlersProc<kHandlers>);
}
