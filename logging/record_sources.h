#pragma once
// The log records as the 1 s tick builds them from the dryer's status bytes and the local
// clock. The dryer grain temperature is the sensor that `grainTempSelect` designates; any
// other selector repeats `previousGrainTemp`, the same field of the previous record.
// The values of one record come from one decoded frame (not for the link thread).

#include <cstdint>

#include "link/dryer_state.h"
#include "logging/log_records.h"
#include "platform/system/clock.h"

GraphSample graphSampleFromState(const DryerState& s, const LocalTime& now,
                                 uint16_t previousGrainTemp);
LongTermRecord longTermRecordFromState(const DryerState& s, const LocalTime& now,
                                       uint16_t previousGrainTemp);
