#include "shell/screen_openers.h"

#include "status/batch_panel.h"
#include "status/meter_roll_dialog.h"
#include "warnings/history_dialog.h"

ScreenOpeners defaultScreenOpeners() {
    ScreenOpeners o;
    o.meterRollDialog = [](Window owner) { openMeterRollSpeedDialog(owner); };
    o.historyDialog = [](Window owner) { openHistoryDialog(owner); };
    o.refreshBatchButtons = refreshBatchButtons;
    return o;
}

ScreenOpeners screenOpeners = defaultScreenOpeners();
