#include "shell/screen_openers.h"

#include "service/meter_roll_voltage_dialog.h"
#include "service/moisture_calibration_dialog.h"
#include "service/unload_bushels_dialog.h"
#include "setup/moisture_setpoint_dialog.h"
#include "setup/plenum_temp_manager_dialog.h"
#include "setup/temp_editor_dialog.h"
#include "setup/unload_parameters_dialog.h"
#include "status/batch_panel.h"
#include "status/meter_roll_dialog.h"
#include "warnings/history_dialog.h"

ScreenOpeners defaultScreenOpeners() {
    ScreenOpeners o;
    o.meterRollDialog = [](Window owner) { openMeterRollSpeedDialog(owner); };
    o.tempEditor = [](const TempEditorRequest& r, Window owner) {
        const TempLimits limits{static_cast<uint16_t>(r.lowerLimit),
                                static_cast<uint16_t>(r.upperLimit),
                                static_cast<uint16_t>(r.defaultValue)};
        openTempEditorDialog(r.kind, limits, owner);
    };
    o.moistureSetpointDialog = [](Window owner) { openMoistureSetpointDialog(owner); };
    o.historyDialog = [](Window owner) { openHistoryDialog(owner); };
    o.refreshBatchButtons = refreshBatchButtons;
    o.unloadParametersDialog = [](Window owner) { openUnloadParametersDialog(owner); };
    o.plenumTempManagerDialog = [](Window owner) { openPlenumTempManagerDialog(owner); };
    o.moistureCalibrationDialog = [](Window owner) { openMoistureCalibrationDialog(owner); };
    o.unloadBushelsDialog = [](Window owner) { openUnloadBushelsDialog(owner); };
    o.meterRollVoltageDialog = [](Window owner) { openMeterRollVoltageDialog(owner); };
    return o;
}

ScreenOpeners screenOpeners = defaultScreenOpeners();
