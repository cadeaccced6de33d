#pragma once
// Template ids of the diagnostics dialogs that show live status values.

inline constexpr int kDiagnosticsDialogId = 168;
inline constexpr int kLightOutputsDialogId = 202;
inline constexpr int kSwitchTestDialogId = 203;
