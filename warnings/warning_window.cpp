// The warning window: a shutdown warning or the lost link over the main screen.

#include "warnings/warning_window.h"

intptr_t warningWindowProc(Window, Msg, const MsgArg&) {
    return 0;
}
