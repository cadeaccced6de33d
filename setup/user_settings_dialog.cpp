#include "setup/user_settings_dialog.h"

#include "platform/panel/colours.h"
#include "setup/extended_setup_requests.h"

namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::staticText,
     "Press SAVE SETTINGS to store current dryer settings for retrieval later.", 10, 8, 262, 10},
    {-1, ControlKind::staticText, "Press RESTORE SETTINGS to restore saved settings.", 10, 22, 262,
     10},
    {kSaveSettingsId, ControlKind::pushButton, "SAVE SETTINGS", 8, 44, 84, 28},
    {kRestoreSettingsId, ControlKind::pushButton, "RESTORE SETTINGS", 97, 44, 84, 28},
    {kUserSettingsCancelId, ControlKind::pushButton, "CANCEL", 186, 44, 84, 28},
};

// 417 x 133 pixels.
constexpr DialogTemplate kTemplate{kUserSettingsDialogId, "USER SETTINGS - 20", 278,      82,
                                   styleCaption,          kDialogGrey,          kControls};

const char* const kRestoreQuestion =
    "Restore the saved settings?\nThe dryer's setpoints, timers and modes are replaced\nby the "
    "ones stored with SAVE SETTINGS.";

void create(Window dialog, const void*) {
    placeDialog(dialog, {.raise = 20, .addOwnerOrigin = false});
}

void command(Window dialog, int id) {
    switch (id) {
        case kSaveSettingsId:
            requestUserSettings(theDryer(), UserSettingsCommand::save);
            endDialog(dialog);
            break;
        case kRestoreSettingsId:
            // No: the dialog stays open, nothing sent.
            if (messageBox(dialog, kRestoreQuestion, "RESTORE SETTINGS", MbButtons::yesNo,
                           MbIcon::question) != MbResult::yes)
                break;
            requestUserSettings(theDryer(), UserSettingsCommand::restore);
            endDialog(dialog);
            break;
        case kUserSettingsCancelId:
            endDialog(dialog);
            break;
        default:
            break;
    }
}

constexpr DialogHandlers kHandlers{.create = create, .command = command};

}  // namespace

Window openUserSettingsDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
