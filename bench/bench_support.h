#pragma once
// What the link benchmarks and the instruction-count driver share: a status frame as a
// running dryer sends it, and decoder hooks that only count their calls, so that the cost
// of calling out to the screens is part of every figure.

#include <cstdint>

#include "link/decoder_hooks.h"
#include "link/dryer_state.h"

// Fills frame[0..299] with the status of a three-fan continuous-flow dryer that is drying
// (burners on, plenums near their setpoints, grain moving, moisture control in AUTO) and
// appends its frame check.
void fillRunningStatus(uint8_t* frame);

// Fills frame[0..299] so that every byte differs from the running status, with its check.
void fillEveryByteChanged(uint8_t* frame);

// Hooks that count what the decoder asks for; the knob dialog is closed.
DecoderHooks countingHooks();
uint64_t hookCalls();
