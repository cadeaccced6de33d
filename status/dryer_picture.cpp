// The animated picture of the dryer with its values.

#include "status/status_procs.h"

intptr_t dryerPictureProc(Window, Msg, const MsgArg&) {
    return 0;
}
