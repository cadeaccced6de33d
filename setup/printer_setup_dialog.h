#pragma once
// The moisture-control printer setup dialog (322): printer on or off, grain type, bin
// number, and printing the moisture-control summary.

#include "platform/panel/dialog.h"

inline constexpr int kPrinterSetupDialogId = 322;
inline constexpr int kPrintSummaryId = 1053;
inline constexpr int kPrinterSelectId = 1050;
inline constexpr int kPrinterEnabledId = 1052;      // indicator
inline constexpr int kPrinterDisabledId = 1051;     // indicator
inline constexpr int kGrainCornId = 1056;           // CORN, WHEAT, SOYBEANS, RICE: 1056 .. 1059
inline constexpr int kGrainCornIndicatorId = 1319;  // their indicators: 1319 .. 1322
inline constexpr int kBinIncreaseId = 1054;
inline constexpr int kBinDecreaseId = 1055;
inline constexpr int kBinBoxId = 1146;
inline constexpr int kPrinterAcceptId = 1229;

// Opens the dialog owned by `owner`; an open one is brought to the front instead.
Window openPrinterSetupDialog(Window owner);
