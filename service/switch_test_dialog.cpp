/*
 * Displays the live state of the board's switch inputs as check boxes grouped by connector. Two
 * tables drive it. kInputBytes names each bit of six status fields. kGroups lists which (row, bit)
 * pairs each frame shows and where it sits. kControls is built at compile time from these tables:
 * for each group, one frame followed by one check box per listed input, then EXIT. Each paint
 * reads theDryer().status and sets every box from its bit, so the boxes follow the status on every
 * repaint.
 */
#include <array>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "service/diagnostics_dialogs.h"

namespace {

// The switch inputs, dip switches and dryer-type switches the board reports, bit 0 first;
// nullptr where a bit means nothing.
struct InputByte {
    StatusField field;
    const char* names[8];
};
constexpr InputByte kInputBytes[] = {
    {field::controlFlags,
     {"STOP", "UNLOAD 1 SPEED", "UNLOAD 2 SPEED", "LOAD ON", "LOAD AUTO", "FAN 1 AUTO", "FAN 1 ON",
      "SPARE #1"}},
    {field::switchInputs[0],
     {"BURNER 1 AUTO", "BURNER 1 ON", "FAN 2 AUTO", "FAN 2 ON", "BURNER 2 AUTO", "BURNER 2 ON",
      "FAN 3 AUTO", "FAN 3 ON"}},
    {field::switchInputs[1],
     {"SPARE #2", "BURNER 3 AUTO", "BURNER 3 ON", "FAN 4 AUTO", "FAN 4 ON", "BURNER 4 AUTO",
      "BURNER 4 ON", "FAN 5 AUTO"}},
    {field::switchInputs[2],
     {"BURNER 6 ON", "FAN 5 ON", "SPARE #3", "BURNER 5 AUTO", "BURNER 5 ON", "FAN 6 AUTO",
      "FAN 6 ON", "BURNER 6 AUTO"}},
    {field::dryerConfigFlags,
     {"START", "MANUAL", "AUX", "DEFAULTS", "MR PUSH BUTON", "MR LEFT", "MR RIGHT", nullptr}},
    {field::dryerModelCode, {"AUX 2", "AUX 1", "COMP", "M/C", "TOWER", "TYPE A", "TYPE B", "PORT"}},
};

// The indicator of bit `bit` of input byte `row` of the table above.
constexpr int indicatorId(int row, int bit) {
    // Each row gets a block of eight ids starting at 1300. For example, row 4 bit 1 (MANUAL) gets
    // 1300 + 32 + 1 = 1333. Rows 0..5 cover 1300..1347.
    return 1300 + 8 * row + bit;
}

// The groups: a title, its place (dialog units) and the inputs it shows, as (row, bit).
struct Input {
    int row, bit;
};
struct Group {
    const char* title;
    int x, y, rows;
    // Sized for nine entries, which is the J3 count. Shorter groups leave the tail
    // value-initialised and read only the first `rows` entries.
    std::array<Input, 9> inputs;
};
constexpr int kColumnCx = 86, kLine = 10;
// Bit 7 of dryerConfigFlags, whose name is nullptr, appears in no group, so no check box is ever
// built with a null label.
constexpr Group kGroups[] = {
    // The START switch sits beside STOP on the first connector.
    {"J3", 6, 4, 9, {{{4, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}}},
    {"J4", 98, 4, 8, {{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}}},
    {"MR ENCODER", 190, 4, 3, {{{4, 4}, {4, 5}, {4, 6}}}},
    {"3 POS DIPSWITCH", 190, 52, 3, {{{4, 1}, {4, 2}, {4, 3}}}},
    {"J5", 6, 112, 8, {{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}}},
    {"J6", 98, 112, 8, {{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}}},
    {"DRYER TYPE SW",
     190,
     112,
     8,
     {{{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}}},
};

// Sums the rows of all groups: 9 + 8 + 3 + 3 + 8 + 8 + 8 = 47 check boxes.
constexpr size_t kIndicatorCount = [] {
    size_t n = 0;
    for (const Group& g : kGroups)
        n += static_cast<size_t>(g.rows);
    return n;
}();

constexpr auto kControls = [] {
    // Holds one frame per group (7), one box per indicator (47) and EXIT, for 55 entries in all.
    // The loops below fill every entry exactly once.
    std::array<ControlTemplate, std::size(kGroups) + kIndicatorCount + 1> all{};
    size_t n = 0;
    for (const Group& g : kGroups) {
        // The frame height is 14 + rows × 10. For J3 that is 14 + 90 = 104, and its last box, at
        // offset 11 + 80 with height 10, ends at offset 101, inside the frame.
        all[n++] = {-1, ControlKind::groupFrame, g.title, g.x, g.y, kColumnCx, 14 + g.rows * kLine};
        for (int i = 0; i < g.rows; ++i) {
            const Input in = g.inputs[static_cast<size_t>(i)];
            all[n++] = {indicatorId(in.row, in.bit),
                        ControlKind::checkBox,
                        kInputBytes[in.row].names[in.bit],
                        g.x + 5,
                        g.y + 11 + i * kLine,
                        kColumnCx - 8,
                        kLine};
        }
    }
    all[n++] = {kSwitchTestExitId, ControlKind::pushButton, "EXIT", 104, 214, 74, 18};
    return all;
}();

constexpr DialogTemplate kTemplate{kSwitchTestDialogId,
                                   "Display I/O Switch Test - 31",
                                   282,
                                   236,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

// Ignores the painter and only updates check states. Each box takes bit `in.bit` of its row's
// field through fieldBit, so every listed input is refreshed on every paint.
void paint(Window dialog, Painter&) {
    const DryerState& s = theDryer();
    for (const Group& g : kGroups)
        for (int i = 0; i < g.rows; ++i) {
            const Input in = g.inputs[static_cast<size_t>(i)];
            setChecked(dialog, indicatorId(in.row, in.bit),
                       fieldBit(s.status, kInputBytes[in.row].field, in.bit));
        }
}

void create(Window dialog, const void*) {
    placeDialog(dialog, {.right = 40});
}

void command(Window dialog, int id) {
    if (id == kSwitchTestExitId) endDialog(dialog);
}

constexpr DialogHandlers kHandlers{create, paint, command};

}  // namespace

Window openSwitchTestDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
