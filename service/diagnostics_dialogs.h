#pragma once
// The diagnostics dialogs: System Diagnostics (airswitch testing, metering-roll options and
// the way to the panel tests and calibrations), and the light-output and switch tests, which
// show the display I/O board's status bits.

#include "platform/panel/dialog.h"

inline constexpr int kDiagnosticsDialogId = 168;
inline constexpr int kLightOutputsDialogId = 202;
inline constexpr int kSwitchTestDialogId = 203;

// System Diagnostics
inline constexpr int kDiagnosticsLightOutputsId = 1048;
inline constexpr int kDiagnosticsSwitchWiringId = 1049;
inline constexpr int kDiagnosticsAirswitchId = 1045;
inline constexpr int kDiagnosticsAirswitchIndicatorId = 1047;
inline constexpr int kDiagnosticsMeterRollSetupId = 1044;
inline constexpr int kDiagnosticsSpeedViaScreenId = 1046;
inline constexpr int kDiagnosticsSensorShutdownId = 1052;
inline constexpr int kDiagnosticsMoistureCalibrationId = 1138;
inline constexpr int kDiagnosticsHelpId = 1050;
inline constexpr int kDiagnosticsExitId = 1043;

// Light outputs and switch test
inline constexpr int kLightOutputsHelpId = 1044;
inline constexpr int kLightOutputsExitId = 1124;
inline constexpr int kSwitchTestExitId = 1126;

// The calibration dialogs that System Diagnostics opens, owned by it.
struct CalibrationOpeners {
    void (*meterRollVoltage)(Window owner) = nullptr;
    void (*moistureCalibration)(Window owner) = nullptr;
};

// Each opens its dialog over `owner`; an open one comes to the front instead.
Window openSystemDiagnosticsDialog(Window owner, CalibrationOpeners calibration);
Window openLightOutputsDialog(Window owner);
Window openSwitchTestDialog(Window owner);
