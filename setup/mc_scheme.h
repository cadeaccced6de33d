#pragma once
// The moisture-control scheme as the setup dialogs send it: the control byte's working copy,
// whole or only its type bits, sent at once.

#include "link/dryer_state.h"

// The working moisture-control type (bits 0 to 2 of the control byte's request copy).
int workingMcType(const DryerState& s);

// Sets the type bits of the control byte's working copy (copied from the dryer first unless a
// change is on its way) and raises its request now. The other bits stay as the dryer reports
// them: a byte that differed from them would never be echoed.
void sendMcType(DryerState& s, int mcType);

// Writes the whole control byte's working copy and raises its request now.
void sendMcControl(DryerState& s, uint8_t control);
