#pragma once
// The mark of a value the operator changed whose change is still on its way to the dryer:
// an amber frame around the value wherever a screen shows it, until the dryer reports the
// new value or the operator withdraws the change.

#include "link/dryer_state.h"
#include "platform/panel/painter.h"

inline constexpr Rgb kSendingFrame{255, 170, 0};
inline constexpr int kSendingFrameWidth = 2;

// Whether a change of the kind that writes status field `f` is on its way.
bool valueOnItsWay(const DryerState& s, StatusField f);

// Frames `box` (inside it) when a change of the kind is on its way.
void markIfSending(Painter& p, const DryerState& s, RequestKind k, Rect box);
void markIfSending(Painter& p, const DryerState& s, StatusField f, Rect box);
