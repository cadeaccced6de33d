// Meter Rolls Output Voltage Setup: each step writes the output byte and sends it at once,
// with the service command byte saying which output the drive should run at. Closing the
// dialog, however it closes, sends the command byte back to none; the outputs sent stay.

#include "service/meter_roll_voltage_dialog.h"

#include <algorithm>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "setup/setup_text.h"

namespace {

// Service command values in the low bits of `auxCommandBits` (bit 3 is the counter-zeroing
// command, kept as it is).
constexpr uint8_t kAdjustingNone = 0, kAdjustingMax = 1, kAdjustingMin = 2;

struct Output {
    RequestKind kind;
    StatusField field;
    int low, high, defaultValue;
    uint8_t adjusting;
    int percentBox, voltsBox, up, down;
};
constexpr Output kMax{RequestKind::meterRollVoltage1,
                      field::meterRollVoltage[0],
                      165,
                      255,
                      190,
                      kAdjustingMax,
                      kVoltageMaxPercentBoxId,
                      kVoltageMaxVoltsBoxId,
                      kVoltageMaxUpId,
                      kVoltageMaxDownId};
constexpr Output kMin{RequestKind::meterRollVoltage2,
                      field::meterRollVoltage[1],
                      0,
                      64,
                      32,
                      kAdjustingMin,
                      kVoltageMinPercentBoxId,
                      kVoltageMinVoltsBoxId,
                      kVoltageMinUpId,
                      kVoltageMinDownId};

const char* const kNote = "Meter rolls need to be on!";

constexpr ControlTemplate kControls[] = {
    {-1, ControlKind::groupFrame, "Minimum Speed", 6, 4, 108, 76},
    {kMin.up, ControlKind::pushButton, "UP", 14, 20, 40, 22},
    {kMin.down, ControlKind::pushButton, "DOWN", 14, 48, 40, 22},
    valueBox(kMin.percentBox, 60, 23, 48, 16, BoxAlign::left),
    valueBox(kMin.voltsBox, 60, 51, 48, 16, BoxAlign::left),
    {-1, ControlKind::staticCentered, kNote, 6, 84, 108, 12},
    {-1, ControlKind::groupFrame, "Maximum Speed", 121, 4, 108, 76},
    {kMax.up, ControlKind::pushButton, "UP", 129, 20, 40, 22},
    {kMax.down, ControlKind::pushButton, "DOWN", 129, 48, 40, 22},
    valueBox(kMax.percentBox, 175, 23, 48, 16, BoxAlign::left),
    valueBox(kMax.voltsBox, 175, 51, 48, 16, BoxAlign::left),
    {-1, ControlKind::staticCentered, kNote, 121, 84, 108, 12},
    {kVoltageDefaultId, ControlKind::pushButton, "DEFAULT", 6, 110, 70, 24},
    {kVoltageCancelId, ControlKind::pushButton, "CANCEL", 83, 110, 70, 24},
    {kVoltageAcceptId, ControlKind::pushButton, "ACCEPT", 160, 110, 69, 24},
};

constexpr DialogTemplate kTemplate{kMeterRollVoltageDialogId,
                                   "Meter Rolls Output Voltage Setup - 27",
                                   235,
                                   145,
                                   styleCaption,
                                   kDialogGrey,
                                   kControls};

int value(const Output& o) {
    return theDryer().request[o.field.offset];
}

// Full scale 255 is 100 % and 10 V. A change shows with a leading blank, a paint without.
void show(Window dialog, const Output& o, bool changed) {
    const int v = value(o);
    refreshControlText(dialog, o.percentBox,
                       textf(changed ? " %3.2f %%" : "%3.2f %%", v * 100.0 / 255));
    refreshControlText(dialog, o.voltsBox,
                       textf(changed ? " ~%3.1f V" : "~%3.1f V", v * 10.0 / 255));
}

void sendOutput(Window dialog, const Output& o, int v) {
    DryerState& s = theDryer();
    s.request[o.field.offset] = static_cast<uint8_t>(std::clamp(v, o.low, o.high));
    raiseRequest(s, o.kind);
    show(dialog, o, true);
}

void sendAdjusting(uint8_t adjusting) {
    DryerState& s = theDryer();
    SharedByte& aux = s.request[field::auxCommandBits.offset];
    aux = static_cast<uint8_t>((aux & field::kZeroTotalBushelsBit) | adjusting);
    raiseRequest(s, RequestKind::auxCommandBits);
}

void step(Window dialog, const Output& o, int delta) {
    sendOutput(dialog, o, value(o) + delta);
    sendAdjusting(o.adjusting);
}

void command(Window dialog, int id) {
    for (const Output* o : {&kMin, &kMax}) {
        if (id == o->up) return step(dialog, *o, +1);
        if (id == o->down) return step(dialog, *o, -1);
    }
    switch (id) {
        case kVoltageDefaultId:
            sendOutput(dialog, kMin, kMin.defaultValue);
            sendOutput(dialog, kMax, kMax.defaultValue);
            break;
        case kVoltageAcceptId:
        case kVoltageCancelId:
            endDialog(dialog);
            break;
        default:
            break;
    }
}

void create(Window dialog, const void*) {
    startWorkingCopy(theDryer(), kMin.kind);
    startWorkingCopy(theDryer(), kMax.kind);
    placeDialog(dialog);
}

void paint(Window dialog, Painter&) {
    show(dialog, kMin, false);
    show(dialog, kMax, false);
}

// Also when its owner closes it: the drive must not stay at an adjusted output.
void destroy(Window) {
    sendAdjusting(kAdjustingNone);
}

constexpr DialogHandlers kHandlers{create, paint, command, destroy};

}  // namespace

Window openMeterRollVoltageDialog(Window owner) {
    return openSingleDialog(kTemplate, owner, handlersProc<kHandlers>);
}
