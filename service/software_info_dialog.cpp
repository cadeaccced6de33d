/*
 * Shows a fixed page of release notes with one EXIT button. The file holds only the static control
 * list, the template, a create handler that places the window and a command handler that closes
 * it. openSoftwareInfoDialog passes these to openSingleDialog, which builds the window from
 * kTemplate and routes events to the handlers.
 */
#include "service/software_info_dialog.h"

#include <array>

#include "platform/panel/colours.h"

namespace {

constexpr std::array<ControlTemplate, 4> kControls{{
    {-1, ControlKind::staticCentered,
     "***************** Minor Software Additions - Version 1.05 ****************", 8, 14, 276, 12},
    {-1, ControlKind::staticText,
     "1. Fixed minor bug that wouldn't allow the Load Auger to start in AUTO unless it was", 3, 40,
     286, 12},
    {-1, ControlKind::staticText, "switched to MANUAL first.", 3, 52, 286, 12},
    {kSoftwareInfoExitId, ControlKind::pushButton, "EXIT", 111, 180, 70, 18},
}};

constexpr DialogTemplate kTemplate{kSoftwareInfoDialogId,
                                   "Software Release Information - 30",
                                   292,
                                   206,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

void create(Window dialog, const void*) {
    placeDialog(dialog, {.raise = 20});
}

void command(Window dialog, int id) {
    // Ids other than EXIT have no effect here.
    if (id == kSoftwareInfoExitId) endDialog(dialog);
}

constexpr DialogHandlers kHandlers{.create = create, .command = command};

}  // namespace

Window openSoftwareInfoDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
