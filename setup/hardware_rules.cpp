/*
 * Keeps the working copies of the hardware codes consistent while the operator cycles through
 * them. The select functions edit only those working copies, so startHardwareWorkingCopy must run
 * first. The fan/heater counts allowed follow the module count, except on dryers whose model code
 * has bit 0x20 set, which offer only one or three. acceptHardware raises each code that changed.
 */
#include "setup/hardware_rules.h"

namespace {

constexpr RequestKind kHardwareKinds[] = {
    RequestKind::fanHeaterCountCode, RequestKind::moduleCountCode, RequestKind::fuelTypeCode,
    RequestKind::loadSystemCode, RequestKind::dryerLengthCode};

constexpr uint8_t kDualPlenumBit = 0x02;

int working(const DryerState& s, StatusField f) {
    return readField(s.request, f);
}

bool oneOrThreeFans(const DryerState& s) {
    return (readField(s.status, field::dryerModelCode) & 0x20) != 0;
}

}  // namespace

bool fanHeaterCountAllowed(int moduleCode, int fanCode) {
    switch (moduleCode) {
        case modulesThree:
            return fanCode == fansFour || fanCode == fansSix;
        case modulesTwo:
            return fanCode == fansThree || fanCode == fansFour;
        default:
            return fanCode == fansOne || fanCode == fansTwo || fanCode == fansThree;
    }
}

bool fanHeaterIndicatorEnabled(const DryerState& s, int fanCode) {
    if (oneOrThreeFans(s)) return fanCode == fansOne || fanCode == fansThree;
    return fanHeaterCountAllowed(working(s, field::moduleCountCode), fanCode);
}

// Wraps to 0 after the last code and for any code out of range. With count 3, 1 gives 2, while 2
// and -1 both give 0.
int nextInCycle(int code, int count) {
    return code >= 0 && code < count - 1 ? code + 1 : 0;
}

void startHardwareWorkingCopy(DryerState& s) {
    for (RequestKind k : kHardwareKinds)
        startWorkingCopy(s, k);
}

void selectFanHeaterCount(DryerState& s) {
    const int fans = working(s, field::fanHeaterCountCode);
    int next;
    if (oneOrThreeFans(s))
        next = fans == fansOne ? fansThree : fansOne;
    else {
        switch (working(s, field::moduleCountCode)) {
            case modulesThree:
                next = fans == fansFour ? fansSix : fansFour;
                break;
            case modulesTwo:
                next = fans == fansThree ? fansFour : fansThree;
                break;
            default:
                // The default cycle is one, two, three, then one again; any other code starts at
                // one.
                next = fans == fansOne ? fansTwo : fans == fansTwo ? fansThree : fansOne;
                break;
        }
    }
    writeField(s.request, field::fanHeaterCountCode, next);
}

void selectModuleCount(DryerState& s) {
    const int modules = nextInCycle(working(s, field::moduleCountCode), moduleCodeCount);
    writeField(s.request, field::moduleCountCode, modules);
    // A fan count that the new module count forbids is replaced: four for three modules, three for
    // any other module count.
    if (!fanHeaterCountAllowed(modules, working(s, field::fanHeaterCountCode)))
        writeField(s.request, field::fanHeaterCountCode,
                   modules == modulesThree ? fansFour : fansThree);
}

void selectInCycle(DryerState& s, StatusField f, int count) {
    writeField(s.request, f, nextInCycle(working(s, f), count));
}

void acceptHardware(DryerState& s) {
    // Any fan/heater count other than one clears the dual plenum bit of the drying control and
    // raises it.
    if (working(s, field::fanHeaterCountCode) != fansOne) {
        // A change of the drying control still on its way keeps its other bits.
        startWorkingCopy(s, RequestKind::dryingControl);
        const int control = working(s, field::dryingControl);
        writeField(s.request, field::dryingControl, control & ~kDualPlenumBit);
        raiseRequest(s, RequestKind::dryingControl);
    }
    for (RequestKind k : kHardwareKinds)
        raiseIfChanged(s, k);
}
