#pragma once
// Follows the operator's changes into the change log: a change raised on the panel is
// recorded at once, and settled when the dryer echoes it (confirmed) or the operator
// withdraws it, or a newer value of the same setting is confirmed instead (never).

#include "link/dryer_state.h"

// Attaches the change log to the state's change observer; after a reset of the state, and
// before the link starts.
void followChangesInLog(DryerState& s);

// The 1 s tick: a setpoint the dryer reports changed, with no change of it on its way from
// this panel and not the value this panel just had confirmed, was changed at the dryer (its
// own panel, a restore): recorded as the dryer's.
void noteDryerChanges(const DryerState& s);
