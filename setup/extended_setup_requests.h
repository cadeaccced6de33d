#pragma once
// The direct actions of the extended setup screen and its User Settings dialog as requests
// to the dryer: the unit switch, the metering-roll reverse option, clearing the batch
// counter, and the save / restore commands of the user settings.

#include "link/dryer_state.h"

// Asks the dryer for metric (SI) or English units and shows them at once: every screen
// reads `useCelsius`, so the display follows before the dryer echoes byte 266.
void requestUnits(DryerState& s, bool celsius);

// Turns the metering-roll reverse option on or off.
void requestMeterRollReverse(DryerState& s, bool active);

// Sets the batch counter back to 0.
void requestBatchCounterClear(DryerState& s);

// Save the dryer's current settings for later, or restore the saved ones (one-shot).
enum class UserSettingsCommand : uint8_t { save, restore };
void requestUserSettings(DryerState& s, UserSettingsCommand command);
