/*
 * Edits the burner differential, 1 to 5, of six plenums on working copies of their request bytes,
 * with the selected plenum kept in the window data. A plenum button moves the selection, and a
 * value button writes into the selected plenum's working byte. Each such press repaints the six
 * texts from the working copies, with the selected one in red. ACCEPT / EXIT raises each kind
 * whose byte changed and closes; HELP only shows a message box.
 */
#include "setup/burner_differential_dialog.h"

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "setup/setup_text.h"

namespace {

using K = ControlKind;

// kTextAt and both plenum id arrays are indexed by plenum - 1.
constexpr int kPlenums = 6;

// Plenums 1 to 3 in the left column and 4 to 6 in the middle, each from the bottom up, a
// button under each plenum's text; the values down the right column.
constexpr int kRowY[] = {139, 82, 26};  // bottom, middle, top row (dialog units)

constexpr ControlTemplate kControls[] = {
    {kDifferentialPlenumIds[0], K::pushButton, "PLENUM #1", 10, kRowY[0], 90, 30},
    {kDifferentialPlenumIds[1], K::pushButton, "PLENUM #2", 10, kRowY[1], 90, 30},
    {kDifferentialPlenumIds[2], K::pushButton, "PLENUM #3", 10, kRowY[2], 90, 30},
    {kDifferentialPlenumIds[3], K::pushButton, "PLENUM #4", 131, kRowY[0], 90, 30},
    {kDifferentialPlenumIds[4], K::pushButton, "PLENUM #5", 131, kRowY[1], 90, 30},
    {kDifferentialPlenumIds[5], K::pushButton, "PLENUM #6", 131, kRowY[2], 90, 30},
    {kDifferentialValueIds[0], K::pushButton, "+/- 1 DEGREES", 236, 26, 62, 26},
    {kDifferentialValueIds[1], K::pushButton, "+/- 2 DEGREES", 236, 56, 62, 26},
    {kDifferentialValueIds[2], K::pushButton, "+/- 3 DEGREES", 236, 86, 62, 26},
    {kDifferentialValueIds[3], K::pushButton, "+/- 4 DEGREES", 236, 116, 62, 26},
    {kDifferentialValueIds[4], K::pushButton, "+/- 5 DEGREES", 236, 146, 62, 26},
    {kDifferentialHelpId, K::pushButton, "HELP", 131, 182, 90, 28},
    {kDifferentialAcceptId, K::pushButton, "ACCEPT / EXIT", 236, 182, 62, 28},
};

constexpr DialogTemplate kDifferentialTemplate{kBurnerDifferentialDialogId,
                                               "MODIFYING BURNER DIFFERENTIAL SETTINGS - 15",
                                               303,
                                               222,
                                               styleCaption,
                                               kDialogGrey,
                                               kControls};

// Where each plenum's text goes (pixels), plenum 1 first.
constexpr Point kTextAt[] = {{15, 205}, {15, 112}, {15, 20}, {197, 205}, {197, 112}, {197, 20}};
constexpr int kTextWidth = 155;
constexpr Font kTextFont{15, 900};
constexpr Rgb kButtonFace = kDialogGrey;

StatusField differentialField(int plenum) {
    return field::burnerDifferential.plenum(plenum);
}
// Maps a plenum to its request kind by its byte distance from the first plenum's byte: one byte
// past the first gives burnerDifferential1 + 1. This needs the kinds numbered in byte order, which
// the static_assert checks at the first and sixth.
RequestKind differentialKind(int plenum) {
    const int element = differentialField(plenum).offset - field::burnerDifferential.first.offset;
    return static_cast<RequestKind>(static_cast<int>(RequestKind::burnerDifferential1) + element);
}
static_assert(requestInfo(RequestKind::burnerDifferential1).offset ==
                  field::burnerDifferential[0].offset &&
              requestInfo(RequestKind::burnerDifferential6).offset ==
                  field::burnerDifferential[5].offset);

// One open dialog: the plenum the value buttons set (1 to 6).
struct DifferentialDialog {
    // Plenum 1 is selected when the dialog opens.
    int selected = 1;
};

void paint(Painter& p, const DifferentialDialog& d) {
    const DryerState& s = theDryer();
    for (int plenum = 1; plenum <= kPlenums; ++plenum) {
        // Reads the working copy, so a value just pressed shows before ACCEPT. %3d pads the value,
        // so 4 prints as "  4".
        const std::string text =
            textf("PLENUM %d: %3d %sF ", plenum, fieldByte(s.request, differentialField(plenum)),
                  kDegreeSign);
        const Point at = kTextAt[plenum - 1];
        p.textOnBackground(text, rectXywh(at.x, at.y, kTextWidth, 18), kTextFont,
                           plenum == d.selected ? kRed : kBlue, kButtonFace);
    }
}

// The id is first matched against the plenum and value buttons; the switch then only decides
// between help, accept and repaint.
void command(Window dialog, DifferentialDialog& d, int id) {
    DryerState& s = theDryer();
    for (int plenum = 1; plenum <= kPlenums; ++plenum)
        if (id == kDifferentialPlenumIds[plenum - 1]) d.selected = plenum;
    for (int value = 1; value <= 5; ++value)
        if (id == kDifferentialValueIds[value - 1])
            writeField(s.request, differentialField(d.selected), value);
    switch (id) {
        case kDifferentialHelpId:
            messageBox(dialog, kDifferentialHelpText, kDifferentialHelpCaption, MbButtons::okCancel,
                       MbIcon::none);
            // Returns without invalidating, since HELP changes neither the selection nor any
            // value.
            return;
        case kDifferentialAcceptId:
            for (int plenum = 1; plenum <= kPlenums; ++plenum)
                raiseIfChanged(s, differentialKind(plenum));
            endDialog(dialog);
            return;
        default:
            // Plenum and value presses land here; the repaint shows the new red selection or
            // value.
            invalidate(dialog);
            return;
    }
}

// Working copies are started before the window data exists, so the first paint that finds the data
// reads started copies.
void create(Window dialog, const void*) {
    for (int plenum = 1; plenum <= kPlenums; ++plenum)
        startWorkingCopy(theDryer(), differentialKind(plenum));
    makeWindowData<DifferentialDialog>(dialog);
    placeDialog(dialog);
}

// Messages that arrive before the window data exists are ignored.
void paint(Window dialog, Painter& painter) {
    if (auto* d = windowDataOf<DifferentialDialog>(dialog)) paint(painter, *d);
}

void command(Window dialog, int id) {
    if (auto* d = windowDataOf<DifferentialDialog>(dialog)) command(dialog, *d, id);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openBurnerDifferentialDialog(Window owner) {
    return openSingleDialog(kDifferentialTemplate, owner, handlersProc<kHandlers>);
}
