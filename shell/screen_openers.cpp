#include "shell/screen_openers.h"

#include "status/batch_panel.h"
#include "warnings/history_dialog.h"

ScreenOpeners defaultScreenOpeners() {
    ScreenOpeners o;
    o.historyDialog = [](Window owner) { openHistoryDialog(owner); };
    o.refreshBatchButtons = refreshBatchButtons;
    return o;
}

ScreenOpeners screenOpeners = defaultScreenOpeners();
