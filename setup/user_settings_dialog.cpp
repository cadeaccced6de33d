#include "setup/user_settings_dialog.h"

#include "platform/colours.h"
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

intptr_t userSettingsProc(Window dialog, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
            placeDialog(dialog, {.raise = 20, .addOwnerOrigin = false});
            return 1;
        case Msg::command:
            switch (arg.id) {
                case kSaveSettingsId:
                    requestUserSettings(theDryer(), UserSettingsCommand::save);
                    endDialog(dialog);
                    break;
                case kRestoreSettingsId:
                    requestUserSettings(theDryer(), UserSettingsCommand::restore);
                    endDialog(dialog);
                    break;
                case kUserSettingsCancelId:
                    endDialog(dialog);
                    break;
                default:
                    break;
            }
            return 1;
        default:
            return 0;
    }
}

}  // namespace

Window openUserSettingsDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, userSettingsProc);
}
