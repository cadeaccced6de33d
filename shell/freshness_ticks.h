#pragma once
// What the 100 ms tick keeps the operator from misreading: the pending strip follows the
// operator's changes that the dryer has not taken yet, the screens that mark such values
// redraw when a change starts or ends, and the windows of live values turn grey while the
// link is lost after the dryer had been seen.

#include <cstdint>

#include "warnings/pending_strip.h"

struct FreshnessState {
    PendingStripView shownStrip;
    uint32_t marksGeneration = 0;
};

void freshnessTick(FreshnessState& state);
