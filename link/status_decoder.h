#pragma once
// Decoding of an accepted status frame into the dryer state.

#include <cstdint>

#include "link/decoder_hooks.h"
#include "link/dryer_state.h"

// Decodes s.rxFrame (302 bytes that passed the frame check) into s: copies what changed,
// asks the hooks to repaint what shows it, clears echoed requests and keeps the derived
// values. Runs on the link thread; cannot fail.
void decodeStatusFrame(DryerState& s, const DecoderHooks& hooks);

// The same decoding without passing over the rows that have nothing to do: the reference
// that decodeStatusFrame is tested against.
void decodeStatusFrameEveryRow(DryerState& s, const DecoderHooks& hooks);

// Duration of the previous load from the out-of-grain reload value and the smallest
// countdown seen, kept between 0 and 86400 seconds.
uint32_t clampLoadSeconds(int64_t seconds);
