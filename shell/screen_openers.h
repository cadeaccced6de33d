#pragma once
// The windows that the shell opens or drives but that other subsystems own, one entry each.
// defaultScreenOpeners() gives every entry its real window; tests replace entries to see
// what the shell asked for, and an entry a test leaves empty does nothing.

#include <cstdint>

#include "platform/panel/panel.h"
#include "setup/setpoint_tables.h"

struct ScreenOpeners {
    // The temperature editor on a setpoint of the table, with its name, limits and default.
    void (*tempEditor)(const TempSetting& setting, Window owner) = nullptr;
    void (*meterRollDialog)(Window owner) = nullptr;
    void (*moistureSetpointDialog)(Window owner) = nullptr;
    void (*historyDialog)(Window owner) = nullptr;
    void (*systemInfoDialog)(Window owner) = nullptr;
    void (*softwareInfoDialog)(Window owner) = nullptr;
    // The setup dialogs of the setup selection screen.
    void (*dryingModeDialog)(Window owner) = nullptr;
    void (*continuousFlowSetupDialog)(Window owner) = nullptr;
    void (*stagedBatchSetupDialog)(Window owner) = nullptr;
    void (*unloadParametersDialog)(Window owner) = nullptr;
    void (*plenumTempManagerDialog)(Window owner) = nullptr;
    void (*burnerModeDialog)(Window owner) = nullptr;
    void (*moistureCalibrationDialog)(Window owner) = nullptr;
    // The dialogs of the extended setup screen.
    void (*systemDiagnosticsDialog)(Window owner) = nullptr;
    // Opened by Setup Metering Rolls in System Diagnostics.
    void (*meterRollVoltageDialog)(Window owner) = nullptr;
    void (*burnerDifferentialDialog)(Window owner) = nullptr;
    void (*printerSetupDialog)(Window owner) = nullptr;
    void (*unloadBushelsDialog)(Window owner) = nullptr;
    void (*setTimeDateDialog)(Window owner) = nullptr;
    void (*hardwareSetupDialog)(Window owner) = nullptr;
    void (*dataLoggerDialog)(Window owner) = nullptr;
    void (*userSettingsDialog)(Window owner) = nullptr;
    // Shows or hides the batch panel's mode buttons for the drying mode.
    void (*refreshBatchButtons)() = nullptr;
};

// The real opener of every window.
ScreenOpeners defaultScreenOpeners();
extern ScreenOpeners screenOpeners;
