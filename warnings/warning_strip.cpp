#include "warnings/warning_strip.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "warnings/warning_catalogue.h"

namespace {

void paint(Painter& p) {
    const DryerState& s = theDryer();
    p.fillRect({0, 0, p.width(), p.height()}, kWarningStripColour);
    p.text("DRYER SHUTTING DOWN!", {4, 1, p.width() - 4, 17}, {14, 900}, kWhite,
           alignCenter | alignTop | alignFit);
    p.text(shownWarningText(readField(s.status, field::warningNode),
                            readField(s.status, field::warningId)),
           {4, 17, p.width() - 4, p.height()}, {12, 700}, kWhite, alignCenter | alignWrap);
}

}  // namespace

intptr_t warningStripProc(Window, Msg msg, const MsgArg& arg) {
    if (msg != Msg::paint) return 0;
    paint(*arg.painter);
    return 1;
}
