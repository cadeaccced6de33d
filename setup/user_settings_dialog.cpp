/*
 * Asks the dryer to store its current settings, or, after a YES, to bring back the stored ones;
 * each request then closes the dialog, while CANCEL closes it with nothing sent. The high-contrast
 * check box mirrors displaySettings.highContrast when the dialog is created and after each toggle,
 * and toggling leaves the dialog open.
 */
#include "setup/user_settings_dialog.h"

#include "logging/display_settings.h"
#include "platform/panel/colours.h"
#include "platform/panel/contrast.h"
#include "setup/extended_setup_requests.h"

namespace {

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::staticText,
     "Press SAVE SETTINGS to store current dryer settings for retrieval later.", 10, 8, 262, 10},
    {-1, ControlKind::staticText, "Press RESTORE SETTINGS to restore saved settings.", 10, 22, 262,
     10},
    // The display's own look, between the texts and the buttons.
    {kHighContrastId, ControlKind::checkBox, "High contrast", 10, 37, 120, 12},
    {kSaveSettingsId, ControlKind::pushButton, "SAVE SETTINGS", 8, 56, 84, 28},
    {kRestoreSettingsId, ControlKind::pushButton, "RESTORE SETTINGS", 97, 56, 84, 28},
    {kUserSettingsCancelId, ControlKind::pushButton, "CANCEL", 186, 56, 84, 28},
};

// 417 x 141 pixels.
constexpr DialogTemplate kTemplate{kUserSettingsDialogId, "USER SETTINGS - 20", 278,      94,
                                   styleCaption,          kDialogGrey,          kControls};

// Asked only before RESTORE; SAVE SETTINGS sends at once without a question.
const char* const kRestoreQuestion =
    "Restore the saved settings?\nThe dryer's setpoints, timers and modes are replaced\nby the "
    "ones stored with SAVE SETTINGS.";

// The box starts from the stored setting, so reopening the dialog shows the current look.
void create(Window dialog, const void*) {
    setChecked(dialog, kHighContrastId, displaySettings.highContrast);
    placeDialog(dialog, {.raise = 20, .addOwnerOrigin = false});
}

// Takes effect at once on every screen and is kept for the next start; the dialog stays
// open. Nothing of it goes to the dryer.
void toggleHighContrast(Window dialog) {
    // The value is flipped, stored, applied, and only then written back to the box, so the box
    // shows the setting itself rather than the click that changed it.
    displaySettings.highContrast = !displaySettings.highContrast;
    SaveDisplaySetting(kHighContrastSetting, displaySettings.highContrast ? 1 : 0);
    setHighContrast(displaySettings.highContrast);
    setChecked(dialog, kHighContrastId, displaySettings.highContrast);
}

// SAVE and RESTORE each close the dialog only after their request is made; other ids are ignored.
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
        case kHighContrastId:
            toggleHighContrast(dialog);
            break;
        default:
            break;
    }
}

// No paint handler: the controls draw themselves.
constexpr DialogHandlers kHandlers{.create = create, .command = command};

}  // namespace

Window openUserSettingsDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
