#pragma once
// The TimerEditor dialog (template 165): the minutes:seconds editor that the timer panels,
// the batch drying timers panel and the staged batch setup open on a timer of their own.

#include "platform/panel/panel.h"
#include "setup/setpoint_tables.h"

constexpr int kTimerEditorDialogId = 165;

// The shown value, in client pixels: keys and DEFAULT repaint only this.
inline constexpr Rect kTimerValueRect{8, 40, 316, 110};

// Opens an editor on the timer, owned by `owner`, and returns it at once. The timer's request
// bytes start as the dryer reports them, unless a change of them is still on its way (then
// the editor starts from that change, which a fresh copy would overwrite); until its first
// key the editor follows them (editor_follow.h). Every editor keeps its own parameters:
// several may be open at once, each writing only its own timer.
Window openTimerEditor(const TimerSetting& setting, Window owner);

// The parameters of an open editor (tests), or nullptr.
const TimerEditorParams* timerEditorParams(Window editor);
