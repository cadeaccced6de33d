// The status bar: one line that says what the dryer is doing.

#include "status/status_procs.h"

intptr_t statusBarProc(Window, Msg, const MsgArg&) {
    return 0;
}
