#pragma once
// The setpoint panels of the temperature selection screen: their window classes.

inline constexpr const char* kPlenumSetpointPanelClass = "PLENUM_SETPOINT_CHILD_WINDOW";
inline constexpr const char* kGrainTempSetpointPanelClass = "GRAIN_TEMP_SETPOINT_CHILD_WINDOW";
