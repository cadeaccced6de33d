#include "shell/screen_openers.h"

#include "service/clock_dialog.h"
#include "service/diagnostics_dialogs.h"
#include "service/software_info_dialog.h"
#include "service/system_info_dialog.h"
#include "setup/moisture_setpoint_dialog.h"
#include "setup/temp_editor_dialog.h"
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
    o.systemDiagnosticsDialog = [](Window owner) {
        openSystemDiagnosticsDialog(
            owner, {screenOpeners.meterRollVoltageDialog, screenOpeners.moistureCalibrationDialog});
    };
    o.setTimeDateDialog = [](Window owner) { openClockDialog(owner); };
    o.systemInfoDialog = [](Window owner) { openSystemInfoDialog(owner); };
    o.softwareInfoDialog = [](Window owner) { openSoftwareInfoDialog(owner); };
    return o;
}

ScreenOpeners screenOpeners = defaultScreenOpeners();
