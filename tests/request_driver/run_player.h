#pragma once
// Plays a seeded random run through the request model and the real display side by side and
// compares every answer frame item by item. A difference ends the run (after it the two no
// longer see the same dryer) unless it is one the caller passes over.

#include <cstdint>
#include <optional>
#include <string>

#include "tests/request_driver/real_display.h"
#include "tests/request_model/run_generator.h"

namespace request_driver {

struct Divergence {
    size_t step = 0;       // index of the cycle step, or of the operator step not playable
    bool playable = true;  // false: the real panel had no control for the step
    request_model::Answer model, real;
    // The status bytes the dryer reported in that cycle (sent or not).
    request_model::Bytes board{};
    // The request model as the cycle left it (its copies, pending kinds, open dialogs).
    std::optional<request_model::RequestModel> modelAfter;
};

// Whether a run goes on past a divergence: for known differences of timing that leave both
// sides with the same requests to make afterwards.
using PassOver = bool (*)(const request_model::Run& run, const Divergence& d);

// The first divergence that `passOver` (when given) does not pass over; `passedOver` counts
// the others.
std::optional<Divergence> playAgainstModel(RealDisplay& display, const request_model::Run& run,
                                           PassOver passOver = nullptr, int* passedOver = nullptr);

// A short name of what differs, the same for every run that meets the same difference:
// "controlOptions@224 sent by the display only".
std::string divergenceClass(const request_model::Run& run, const Divergence& d);

// The seed, the steps up to the divergence and both answers, for a failure message.
std::string report(uint64_t seed, const request_model::Run& run, const Divergence& d);

// The run cut down, a step at a time, to the steps still needed for the same divergence
// class.
request_model::Run minimalRun(RealDisplay& display, request_model::Run run,
                              PassOver passOver = nullptr);

}  // namespace request_driver
