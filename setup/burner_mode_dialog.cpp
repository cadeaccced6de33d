/*
 * Lets each of six fan/heaters be set to HI / LO, ON / OFF or AUTO, held as a checked Mode per
 * fan/heater in the window data. initialise starts a working copy of each mode byte and decodes
 * its bits 0-1 into that table. SELECT and the ALL buttons change only the table, then bring the
 * radio indicators into line with it. ACCEPT writes the table back into bits 0-1 of each working
 * byte and raises the kinds that changed, while CANCEL closes without writing anything.
 */
#include "setup/burner_mode_dialog.h"

#include <array>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"

namespace {

using K = ControlKind;

// Modes as the dialog checks them, and their value in bits 0-1 of the mode byte.
enum Mode : int8_t { noMode = -1, hiLo, onOff, autoMode, modeCount };
// Indexed by Mode: HI / LO 0, ON / OFF 1, AUTO 3. There is no entry for noMode, so callers map it
// first.
constexpr uint8_t kModeBits[] = {0, 1, 3};
constexpr uint8_t kModeMask = 0x03;

constexpr int kFanHeaters = 6;

// Fan/heaters 1 to 3 in the left column, 4 to 6 in the right, each column from the bottom up.
constexpr int groupX(int fanHeater) {
    return fanHeater <= 3 ? 6 : 102;
}
constexpr int groupY(int fanHeater) {
    // Rows step up by 68 units: fan/heaters 1 and 4 sit at y 144, 2 and 5 at 76, and 3 and 6 at 8.
    return 144 - 68 * ((fanHeater - 1) % 3);
}

constexpr const char* kGroupTitles[] = {"Fan/Heater #1", "Fan/Heater #2", "Fan/Heater #3",
                                        "Fan/Heater #4", "Fan/Heater #5", "Fan/Heater #6"};
constexpr const char* kModeLabels[] = {"HI / LO", "ON / OFF", "AUTO"};

// Per fan/heater a group box, its three indicators and SELECT; then the buttons on the right.
constexpr auto kControls = [] {
    // Five controls per fan/heater (frame, three indicators, SELECT) plus five side buttons make 6
    // * 5 + 5 = 35 entries, which `i` fills exactly.
    std::array<ControlTemplate, kFanHeaters * 5 + 5> c{};
    int i = 0;
    for (int n = 1; n <= kFanHeaters; ++n) {
        const int x = groupX(n), y = groupY(n);
        c[i++] = {-1, K::groupFrame, kGroupTitles[n - 1], x, y, 92, 58};
        for (int m = 0; m < modeCount; ++m)
            c[i++] = {burnerModeIndicatorId(n, m),
                      K::radioIndicator,
                      kModeLabels[m],
                      x + 6,
                      y + 13 + 13 * m,
                      46,
                      10};
        c[i++] = {burnerModeSelectId(n), K::pushButton, "SELECT", x + 54, y + 22, 34, 18};
    }
    c[i++] = {kBurnerModeAllHiLoId, K::pushButton, "ALL HI/LO", 198, 12, 48, 24};
    c[i++] = {kBurnerModeAllOnOffId, K::pushButton, "ALL ON/OFF", 198, 42, 48, 24};
    c[i++] = {kBurnerModeAllAutoId, K::pushButton, "ALL AUTO", 198, 72, 48, 24};
    c[i++] = {kBurnerModeCancelId, K::pushButton, "CANCEL", 198, 148, 48, 24};
    c[i++] = {kBurnerModeAcceptId, K::pushButton, "ACCEPT", 198, 178, 48, 24};
    return c;
}();

constexpr DialogTemplate kBurnerModeTemplate{
    kBurnerModeDialogId, "Select Burner Mode - 10", 250, 210, styleCaption, kDialogGrey, kControls};

// The mode byte of fan/heater n and the request kind that writes it.
StatusField modeField(int fanHeater) {
    return field::burnerMode.plenum(fanHeater);
}
// The kind comes from the byte distance to the first mode byte. This needs the kinds in byte
// order, which the static_assert checks at the first and sixth.
RequestKind modeKind(int fanHeater) {
    const int element = modeField(fanHeater).offset - field::burnerMode.first.offset;
    return static_cast<RequestKind>(static_cast<int>(RequestKind::burnerMode1) + element);
}
static_assert(requestInfo(RequestKind::burnerMode1).offset == field::burnerMode[0].offset &&
              requestInfo(RequestKind::burnerMode6).offset == field::burnerMode[5].offset);

// One open dialog: the mode checked for each fan/heater (index 0 is fan/heater 1).
struct BurnerModeDialog {
    // Every entry is set in initialise right after the data is made.
    Mode checked[kFanHeaters];
};

BurnerModeDialog* stateOf(Window dialog) {
    return windowDataOf<BurnerModeDialog>(dialog);
}

// Only bits 0-1 count: 0x07 decodes as AUTO, and 0x06 as noMode, which leaves all three indicators
// of that fan/heater unchecked.
Mode modeOfByte(uint8_t value) {
    switch (value & kModeMask) {
        case 0:
            return hiLo;
        case 1:
            return onOff;
        case 3:
            return autoMode;
        default:
            return noMode;  // 2 is no mode the dialog offers
    }
}

void initialise(Window dialog, const void*) {
    DryerState& s = theDryer();
    auto* d = makeWindowData<BurnerModeDialog>(dialog);
    for (int n = 1; n <= kFanHeaters; ++n) {
        startWorkingCopy(s, modeKind(n));
        d->checked[n - 1] = modeOfByte(fieldByte(s.request, modeField(n)));
    }
    placeDialog(dialog);
}

void showChecks(Window dialog, const BurnerModeDialog& d) {
    for (int n = 1; n <= kFanHeaters; ++n)
        for (int m = 0; m < modeCount; ++m) {
            const int id = burnerModeIndicatorId(n, m);
            const bool checked = d.checked[n - 1] == m;
            // setChecked is called only where the indicator disagrees with the table.
            if (isChecked(dialog, id) != checked) setChecked(dialog, id, checked);
        }
}

// Bits 0-1 of each working byte take the checked mode (none counts as HI / LO); the other
// bits stay as the dryer reported them.
void accept(const BurnerModeDialog& d) {
    DryerState& s = theDryer();
    for (int n = 1; n <= kFanHeaters; ++n) {
        const Mode m = d.checked[n - 1];
        const uint8_t bits = m == noMode ? 0 : kModeBits[m];
        const StatusField f = modeField(n);
        // For example, a working byte of 0xA6 with AUTO checked gives 0xA6 & ~0x03 = 0xA4, then |
        // 3 = 0xA7.
        writeField(s.request, f, (fieldByte(s.request, f) & ~kModeMask) | bits);
        raiseIfChanged(s, modeKind(n));
    }
}

void command(Window dialog, BurnerModeDialog& d, int id) {
    switch (id) {
        case kBurnerModeAllHiLoId:
        case kBurnerModeAllOnOffId:
        case kBurnerModeAllAutoId:
            // Mode comes from the id offset, so ALL ON/OFF and ALL AUTO must be the two ids right
            // after ALL HI/LO, in Mode order.
            for (Mode& m : d.checked)
                m = static_cast<Mode>(id - kBurnerModeAllHiLoId);
            break;
        case kBurnerModeAcceptId:
            accept(d);
            endDialog(dialog);
            return;
        case kBurnerModeCancelId:
            // CANCEL leaves the working bytes as they were started and raises nothing.
            endDialog(dialog);
            return;
        default:
            for (int n = 1; n <= kFanHeaters; ++n)
                if (id == burnerModeSelectId(n)) {
                    Mode& m = d.checked[n - 1];
                    // SELECT cycles HI / LO, ON / OFF, AUTO and back to HI / LO; a fan/heater with
                    // no mode goes to HI / LO.
                    m = m == hiLo ? onOff : m == onOff ? autoMode : hiLo;
                }
            break;
    }
    showChecks(dialog, d);
}

// Paint draws nothing itself; it only brings the indicators into line with the table.
void paint(Window dialog, Painter&) {
    if (BurnerModeDialog* d = stateOf(dialog)) showChecks(dialog, *d);
}

void command(Window dialog, int id) {
    if (BurnerModeDialog* d = stateOf(dialog)) command(dialog, *d, id);
}

constexpr DialogHandlers kHandlers{initialise, paint, command};

}  // namespace

Window openBurnerModeDialog(Window owner) {
    return openSingleDialog(kBurnerModeTemplate, owner, handlersProc<kHandlers>);
}
