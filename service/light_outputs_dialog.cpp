/*
 * Shows two check boxes for each of the sixteen lamp outputs of the display I/O board, read from
 * the shared dryer status: ACTIVATED from lightOutputsState and SHORTED from switchLightOutputs.
 * The kOutputs table drives both the layout, built at compile time, and paint, which re-reads
 * every bit on each repaint. command handles only HELP and EXIT, and nothing here writes to the
 * dryer.
 */
#include <array>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "service/diagnostics_dialogs.h"

namespace {

// One lamp output of the display I/O board: its two indicators and the status bits behind
// them (SHORTED from switchLightOutputs, ACTIVATED from lightOutputsState).
struct LampOutput {
    const char* label;
    int shortedId;
    int activatedId;
    int byteIndex;  // 0: J1 (bytes 177 and 239), 1: J2 (bytes 178 and 240)
    int bit;
};

// The J2 bits run in reverse: J2-01 is bit 7 down to J2-08 at bit 0, while J1-01 to J1-08 use bits
// 0 to 7.
constexpr LampOutput kOutputs[] = {
    {"J1-01 / SPARE", 1045, 1047, 0, 0},  {"J1-02 / BURNER 6", 1046, 1062, 0, 1},
    {"J1-03 / FAN 6", 1048, 1063, 0, 2},  {"J1-04 / BURNER 5", 1049, 1064, 0, 3},
    {"J1-05 / FAN 5", 1050, 1065, 0, 4},  {"J1-06 / BURNER 4", 1051, 1066, 0, 5},
    {"J1-07 / FAN 4", 1052, 1067, 0, 6},  {"J1-08 / BURNER 3", 1053, 1068, 0, 7},
    {"J2-01 / FAN 3", 1054, 1069, 1, 7},  {"J2-02 / BURNER 2", 1055, 1070, 1, 6},
    {"J2-03 / FAN 2", 1056, 1071, 1, 5},  {"J2-04 / BURNER 1", 1057, 1072, 1, 4},
    {"J2-05 / FAN 1", 1058, 1073, 1, 3},  {"J2-06 / LOAD", 1059, 1074, 1, 2},
    {"J2-07 / UNLOAD", 1060, 1075, 1, 1}, {"J2-08 / START", 1061, 1076, 1, 0},
};

// J1 in the left column, J2 in the right, one group box per output.
constexpr int kGroupCx = 143, kGroupCy = 23, kRowStep = 25;
constexpr auto kControls = [] {
    // Three controls per output plus the two buttons: 3 × 16 + 2 = 50 entries.
    std::array<ControlTemplate, 3 * std::size(kOutputs) + 2> all{};
    size_t n = 0;
    for (size_t i = 0; i < std::size(kOutputs); ++i) {
        const LampOutput& o = kOutputs[i];
        // i / 8 picks the column and i % 8 the row. Index 8 (J2-01) lands at x = 7 + 150 = 157 and
        // y = 5, the top of the right column.
        const int x = 7 + (static_cast<int>(i) / 8) * (kGroupCx + 7);
        const int y = 5 + (static_cast<int>(i) % 8) * kRowStep;
        all[n++] = {-1, ControlKind::groupFrame, o.label, x, y, kGroupCx, kGroupCy};
        all[n++] = {o.activatedId, ControlKind::checkBox, "ACTIVATED", x + 6, y + 10, 66, 11};
        all[n++] = {o.shortedId, ControlKind::checkBox, "SHORTED", x + 76, y + 10, 62, 11};
    }
    all[n++] = {kLightOutputsHelpId, ControlKind::pushButton, "HELP", 60, 208, 80, 18};
    all[n++] = {kLightOutputsExitId, ControlKind::pushButton, "EXIT", 167, 208, 80, 18};
    return all;
}();

constexpr DialogTemplate kTemplate{kLightOutputsDialogId,
                                   "Display I/O Switch Light Outputs - 28",
                                   307,
                                   231,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

const char* const kHelpText =
    "If the “activated” box is checked, then the\nsystem has recently been run.  If the "
    "\n“shorted” box is checked, then the wiring \nfor the associated device is incorrect. "
    "\nPlease check the lights wiring.\n";
const char* const kHelpCaption = "Diagnostics/ Check light outputs Help";

void paint(Window dialog, Painter&) {
    const DryerState& s = theDryer();
    for (const LampOutput& o : kOutputs) {
        // byteIndex picks the J1 or J2 byte of each field, and the same bit is read from both.
        setChecked(dialog, o.shortedId,
                   fieldBit(s.status, field::switchLightOutputs[o.byteIndex], o.bit));
        setChecked(dialog, o.activatedId,
                   fieldBit(s.status, field::lightOutputsState[o.byteIndex], o.bit));
    }
}

void create(Window dialog, const void*) {
    placeDialog(dialog, {.right = 20});
}

void command(Window dialog, int id) {
    if (id == kLightOutputsHelpId)
        messageBox(dialog, kHelpText, kHelpCaption, MbButtons::okCancel, MbIcon::none);
    else if (id == kLightOutputsExitId)
        endDialog(dialog);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openLightOutputsDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
