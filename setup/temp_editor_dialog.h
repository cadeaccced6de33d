#pragma once
// The temperature editor (dialog 101): a modeless keypad dialog that edits one temperature
// setpoint and, on ACCEPT, writes it into the setpoint's request bytes and raises it.

#include "platform/panel/dialog.h"
#include "setup/setpoint_tables.h"
#include "setup/temp_entry.h"

constexpr int kTempEditorDialogId = 101;

// The value's box: right-aligned in these client pixels, drawn without erasing first.
inline constexpr Rect kTempEditorValueRect{150, 40, 398, 110};
// The line above it that names the setpoint being edited and its unit.
inline constexpr Rect kTempEditorNameRect{10, 8, 398, 34};

// Copies the setpoint's status bytes into its request bytes and opens the editor on the
// value in the dryer's current unit, owned by `owner` and centred over it.
// Until its first key the editor follows the dryer's value (editor_follow.h).
Window openTempEditorDialog(const TempSetting& setting, Window owner);

// The editing state of an open editor (nullptr when `dialog` is not one): for tests.
const EditorParams* tempEditorState(Window dialog);
