#pragma once
// DRYER HARDWARE SETUP (template 164): number of modules, load system, dryer length or
// model, number of fan/heaters and fuel, each stepped by its SELECT button on the working
// copies of bytes 3 to 7, and the meter roll size the dryer reports. Model-number dryers
// get their own layout: model names in place of lengths, the groups they lack hidden.

#include "platform/panel/dialog.h"

inline constexpr int kHardwareSetupDialogId = 164;

// Group boxes.
inline constexpr int kModulesBoxId = 1268;
inline constexpr int kLoadSystemBoxId = 1267;
inline constexpr int kLengthBoxId = 1266;
inline constexpr int kFanHeatersBoxId = 1269;
inline constexpr int kFuelBoxId = 1270;
inline constexpr int kMeterRollSizeBoxId = 1290;

// SELECT buttons and ACCEPT/EXIT.
inline constexpr int kModulesSelectId = 1009;
inline constexpr int kLoadSystemSelectId = 1010;
inline constexpr int kLengthSelectId = 1012;
inline constexpr int kFanHeatersSelectId = 1008;
inline constexpr int kFuelSelectId = 1011;
inline constexpr int kHardwareAcceptId = 1013;

// Indicators by the code of their byte: index k is the indicator of code k.
inline constexpr int kModulesIndicators[] = {1056, 1055, 1054};     // One, Two, Three
inline constexpr int kLoadSystemIndicators[] = {1057, 1058, 1059};  // End, Center, Dual Fill
inline constexpr int kFanHeaterIndicators[] = {1050, 1049, 1048, 1053, 1051};  // 1 2 3 4 6
inline constexpr int kFuelIndicators[] = {1060, 1061, 1062, 1063};  // LP, NG, Vapor, Diesel
inline constexpr int kLengthIndicators[] = {1045, 1046, 1047, 1064, 1065, 1066, 1067, 1068,
                                            1069, 1073, 1074, 1075, 1076, 1077, 1078};
inline constexpr int kRollFourInchId = 1052;
inline constexpr int kRollSevenInchId = 1294;

// Opens the dialog centred on `owner`; an open one is brought forward instead. At ACCEPT
// `panelRepaint` is called so that the main window redraws the plenum panel once the dryer
// has taken the new description.
Window openHardwareSetupDialog(Window owner, void (*panelRepaint)());
