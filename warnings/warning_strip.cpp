/*
 * Draws the warning strip. paintStrip fills the whole painter and sets a headline in the band
 * above fonts.lineTop, with a wrapped line below it. The strip's window procedure paints the
 * current warning's shown text under a fixed headline.
 */
#include "warnings/warning_strip.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "warnings/warning_catalogue.h"

void paintStrip(Painter& p, Rgb background, Rgb textColour, const std::string& headline,
                const std::string& line, const StripFonts& fonts) {
    // Painting the full area first clears whatever the previous paint left.
    p.fillRect({0, 0, p.width(), p.height()}, background);
    p.text(headline, {4, 1, p.width() - 4, fonts.lineTop}, fonts.headline, textColour,
           alignCenter | alignTop | alignFit);
    p.text(line, {4, fonts.lineTop, p.width() - 4, p.height()}, fonts.line, textColour,
           alignCenter | alignWrap);
}

namespace {

// Takes node and id straight from the dryer status, so an unknown pair still shows its code.
void paint(Painter& p) {
    const DryerState& s = theDryer();
    paintStrip(p, kWarningStripColour, kWhite, "DRYER SHUTTING DOWN!",
               shownWarningText(readField(s.status, field::warningNode),
                                readField(s.status, field::warningId)));
}

}  // namespace

intptr_t warningStripProc(Window, Msg msg, const MsgArg& arg) {
    // Only paint is handled; any other message returns 0.
    if (msg != Msg::paint) return 0;
    paint(*arg.painter);
    return 1;
}
