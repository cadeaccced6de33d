// The plenum and burner panel.

#include "status/status_procs.h"

intptr_t plenumPanelProc(Window, Msg, const MsgArg&) {
    return 0;
}
