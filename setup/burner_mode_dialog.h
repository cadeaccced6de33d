#pragma once
// Select Burner Mode (template 177): HI / LO, ON / OFF or AUTO for each of the six
// fan/heaters, on working copies of their burner mode bytes; ACCEPT sends the changed ones.

#include "platform/panel/dialog.h"

inline constexpr int kBurnerModeDialogId = 177;
inline constexpr int kBurnerModeAllHiLoId = 1064;
inline constexpr int kBurnerModeAllOnOffId = 1065;
inline constexpr int kBurnerModeAllAutoId = 1066;
inline constexpr int kBurnerModeCancelId = 1063;
inline constexpr int kBurnerModeAcceptId = 1044;

// Fan/heater n (1 to 6): its SELECT button and its HI / LO indicator, followed by the
// ON / OFF and AUTO indicators.
constexpr int burnerModeSelectId(int fanHeater) {
    return 1089 + fanHeater;
}
constexpr int burnerModeIndicatorId(int fanHeater, int mode) {  // mode 0 HI / LO, 1, 2 AUTO
    return 1042 + 3 * fanHeater + mode;
}

// Opens the dialog centred on `owner`; an open one is brought forward instead.
Window openBurnerModeDialog(Window owner);
