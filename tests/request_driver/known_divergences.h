#pragma once
// The divergences between the request model and the display that are known and being
// mended elsewhere: each names one behaviour, narrowly, by the request kind and the
// situation. An entry goes when its fix lands; a divergence outside the list fails.

#include "tests/request_driver/run_player.h"

namespace request_driver {

// The name of the known divergence the run meets, or nullptr.
const char* knownDivergence(const request_model::Run& run, const Divergence& d);

// Whether the run may go on past it: a known difference of timing alone, after which both
// sides have the same requests to make.
bool passOverKnown(const request_model::Run& run, const Divergence& d);

}  // namespace request_driver
