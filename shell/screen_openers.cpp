#include "shell/screen_openers.h"

#include "warnings/history_dialog.h"

ScreenOpeners defaultScreenOpeners() {
    ScreenOpeners o;
    o.historyDialog = [](Window owner) { openHistoryDialog(owner); };
    return o;
}

ScreenOpeners screenOpeners = defaultScreenOpeners();
