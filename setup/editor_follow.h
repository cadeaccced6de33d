#pragma once
// The rule every setpoint editor keeps until the operator presses one of its keys (a digit,
// DELETE, CLEAR or DEFAULT): the editor is what opening it now would give. It shows the
// dryer's value, or a change of it still on its way, and its ACCEPT sends nothing. An editor
// left open while the dryer's value changes (at the dryer's own panel, or by a restore) thus
// never writes the value it was opened on back over the newer one.

#include <utility>

// An open editor looks at the dryer's value again once a link cycle, on this timer.
constexpr int kEditorFollowTimerId = 1;
constexpr int kEditorFollowMs = 350;

// While `touched` is false, `editor` becomes `reopen()`; returns whether the text that
// `shown` gives of it changed (the editor repaints its value then).
template <typename Editor, typename Reopen, typename Shown>
bool followDryer(Editor& editor, bool touched, Reopen reopen, Shown shown) {
    if (touched) return false;
    Editor now = reopen();
    const bool changed = shown(now) != shown(editor);
    editor = std::move(now);
    return changed;
}
