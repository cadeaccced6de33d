#pragma once
// Unload Parameters (513): the maximum and minimum unload rate in percent that moisture
// control may use, each shown in bushels per hour as well.

#include "platform/panel/dialog.h"

inline constexpr int kUnloadParametersDialogId = 513;
inline constexpr int kMaxRateBphBoxId = 1146;
inline constexpr int kMaxRatePercentBoxId = 1147;
inline constexpr int kMaxRateIncreaseId = 1300;
inline constexpr int kMaxRateDecreaseId = 1301;
inline constexpr int kMaxRateNoteId = 1302;
inline constexpr int kMinRateBphBoxId = 1148;
inline constexpr int kMinRatePercentBoxId = 1149;
inline constexpr int kMinRateIncreaseId = 1045;
inline constexpr int kMinRateDecreaseId = 1046;
inline constexpr int kMinRateNoteId = 1303;
inline constexpr int kUnloadRatesAcceptId = 1008;
inline constexpr int kUnloadRatesHelpId = 1009;
inline constexpr int kUnloadRatesCancelId = 1010;

// Whether stepping has already warned of a minimum not below the maximum: it warns once per
// run of the program (ACCEPT checks every time).
extern bool unloadRateStepWarningShown;

// Opens the dialog owned by `owner`; an open one is brought to the front instead.
Window openUnloadParametersDialog(Window owner);
