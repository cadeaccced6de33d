#pragma once
// Buttons of the setup selection and extended setup screens that the dryer's configuration
// shows or hides.

inline constexpr int kBurnerModeButtonId = 0x8833;        // setup selection
inline constexpr int kDryerModelButtonId = 0x9076;        // extended setup
inline constexpr int kMeterRollReverseButtonId = 0x907F;  // extended setup
