/*
 * Builds the table of openers that the shell calls to open windows owned by other subsystems.
 * Every entry is a captureless lambda or a plain function, so it converts to the struct's function
 * pointer. The global screenOpeners is filled from defaultScreenOpeners during static
 * initialization. The drying mode dialog and the system diagnostics dialog are given callbacks
 * that reach back into screenOpeners, so a test that replaces those entries also changes what
 * these dialogs open.
 */
#include "shell/screen_openers.h"

#include "logging/data_logger_dialog.h"
#include "service/clock_dialog.h"
#include "service/diagnostics_dialogs.h"
#include "service/meter_roll_voltage_dialog.h"
#include "service/moisture_calibration_dialog.h"
#include "service/software_info_dialog.h"
#include "service/system_info_dialog.h"
#include "service/unload_bushels_dialog.h"
#include "setup/batch_setup_dialog.h"
#include "setup/burner_differential_dialog.h"
#include "setup/burner_mode_dialog.h"
#include "setup/cf_setup_dialog.h"
#include "setup/drying_mode_dialog.h"
#include "setup/hardware_setup_dialog.h"
#include "setup/moisture_setpoint_dialog.h"
#include "setup/plenum_temp_manager_dialog.h"
#include "setup/printer_setup_dialog.h"
#include "setup/temp_editor_dialog.h"
#include "setup/unload_parameters_dialog.h"
#include "setup/user_settings_dialog.h"
#include "shell/ticks.h"
#include "status/batch_panel.h"
#include "status/meter_roll_dialog.h"
#include "warnings/history_dialog.h"

ScreenOpeners defaultScreenOpeners() {
    ScreenOpeners o;
    o.meterRollDialog = [](Window owner) { openMeterRollSpeedDialog(owner); };
    o.tempEditor = [](const TempSetting& setting, Window owner) {
        openTempEditorDialog(setting, owner);
    };
    o.moistureSetpointDialog = [](Window owner) { openMoistureSetpointDialog(owner); };
    o.historyDialog = [](Window owner) { openHistoryDialog(owner); };
    o.dataLoggerDialog = [](Window owner) { openDataLoggerDialog(owner); };
    // A plain function, not a lambda: it already has the no-argument signature the entry needs.
    o.refreshBatchButtons = refreshBatchButtons;
    o.stagedBatchSetupDialog = [](Window owner) { openBatchSetupDialog(owner); };
    o.printerSetupDialog = [](Window owner) { openPrinterSetupDialog(owner); };
    o.userSettingsDialog = [](Window owner) { openUserSettingsDialog(owner); };
    // The setup dialog of the working mode opens through the table, as from the setup screen.
    o.dryingModeDialog = [](Window owner) {
        // These lambdas read screenOpeners when the operator picks a mode, not when the table is
        // built. A test that later replaces continuousFlowSetupDialog or stagedBatchSetupDialog is
        // therefore still reached, and an empty entry makes the pick do nothing.
        openDryingModeDialog(owner, {[](Window w) {
                                         if (screenOpeners.continuousFlowSetupDialog)
                                             screenOpeners.continuousFlowSetupDialog(w);
                                     },
                                     [](Window w) {
                                         if (screenOpeners.stagedBatchSetupDialog)
                                             screenOpeners.stagedBatchSetupDialog(w);
                                     }});
    };
    o.continuousFlowSetupDialog = [](Window owner) { openContinuousFlowSetupDialog(owner); };
    o.hardwareSetupDialog = [](Window owner) {
        // The dialog's callback only sets ticks.delayedPanelRepaint to 1; it does not repaint
        // anything inside the callback itself.
        openHardwareSetupDialog(owner, [] { ticks.delayedPanelRepaint = 1; });
    };
    o.burnerModeDialog = [](Window owner) { openBurnerModeDialog(owner); };
    o.burnerDifferentialDialog = [](Window owner) { openBurnerDifferentialDialog(owner); };
    o.systemDiagnosticsDialog = [](Window owner) {
        // These two pointers are read from screenOpeners each time the diagnostics dialog is
        // opened, not when this table is built.
        openSystemDiagnosticsDialog(
            owner, {screenOpeners.meterRollVoltageDialog, screenOpeners.moistureCalibrationDialog});
    };
    o.setTimeDateDialog = [](Window owner) { openClockDialog(owner); };
    o.systemInfoDialog = [](Window owner) { openSystemInfoDialog(owner); };
    o.softwareInfoDialog = [](Window owner) { openSoftwareInfoDialog(owner); };
    o.unloadParametersDialog = [](Window owner) { openUnloadParametersDialog(owner); };
    o.plenumTempManagerDialog = [](Window owner) { openPlenumTempManagerDialog(owner); };
    o.moistureCalibrationDialog = [](Window owner) { openMoistureCalibrationDialog(owner); };
    o.unloadBushelsDialog = [](Window owner) { openUnloadBushelsDialog(owner); };
    o.meterRollVoltageDialog = [](Window owner) { openMeterRollVoltageDialog(owner); };
    return o;
}

// Filled during static initialization. defaultScreenOpeners only stores function addresses, so it
// reads no other global while it runs.
ScreenOpeners screenOpeners = defaultScreenOpeners();
