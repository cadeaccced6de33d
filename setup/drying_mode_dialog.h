#pragma once
// The Drying Mode Selection dialog (512): continuous flow or staged batch, and the way on to
// the moisture-control setup of the chosen mode.

#include "platform/panel/dialog.h"

inline constexpr int kDryingModeDialogId = 512;
inline constexpr int kContinuousFlowButtonId = 1298;
inline constexpr int kStagedBatchButtonId = 1299;
inline constexpr int kContinuousFlowIndicatorId = 1297;
inline constexpr int kStagedBatchIndicatorId = 1046;
inline constexpr int kMoistureControlSetupButtonId = 1300;
inline constexpr int kDryingModeHelpId = 1009;
inline constexpr int kDryingModeAcceptId = 1008;

// The setup dialogs MOISTURE CONTROL SETUP opens, owned by the dialog: continuous flow for
// working mode 0, staged batch for any other. An empty entry opens nothing.
struct MoistureSetupOpeners {
    void (*continuousFlow)(Window owner) = nullptr;
    void (*stagedBatch)(Window owner) = nullptr;
};

// Opens the dialog owned by `owner`; an open one is brought to the front instead, so two
// never share the working copies.
Window openDryingModeDialog(Window owner, const MoistureSetupOpeners& openers);

// Closes the Drying Mode Selection dialog if it is open: ACCEPT of either setup dialog it
// opened closes both.
void closeDryingModeDialog();
