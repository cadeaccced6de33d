#pragma once
// What an unload rate in percent means in bushels per hour for the dryer as it reports
// itself (length code, model-number bits, meter-roll size), and the note that says what the
// figure is based upon. No panel: the unload parameters dialog shows these.

#include <string>

#include "link/dryer_state.h"

// Bits of `dryerModelCode` that say how the dryer's capacity is stated.
constexpr int kModelLengthNoteBit = 7;  // the note names the dryer's length
constexpr int kModelCapacityBit = 5;    // capacity by model number instead of by length

// Dryer length in feet for a length code; codes above 14 give the longest dryer's length.
int dryerLengthFeet(int lengthCode);

// Bushels per hour at `percent` of the unload rate, from the status copy. The factor
// percent x 0.01 is a float, as the figures shown on the dryer's own rating are.
float unloadBushelsPerHour(const SharedByte* status, int percent);

// "*Based upon ..." for the status copy, or "" when the dryer states neither.
std::string unloadRateNote(const SharedByte* status);
