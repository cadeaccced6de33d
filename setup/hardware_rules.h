#pragma once
// The rules of the dryer hardware setup on its working copies (request bytes 3 to 7): which
// fan/heater counts each number of modules allows, what each SELECT steps to, and what
// ACCEPT sends. No window here; setup/hardware_setup_dialog is the dialog around them.

#include <cstdint>

#include "link/dryer_state.h"

// Codes of `fanHeaterCountCode`.
enum FanHeaterCode : uint8_t { fansOne, fansTwo, fansThree, fansFour, fansSix, fanCodeCount };
// The number of plenums (one per fan/heater) of each code.
inline constexpr int kPlenumsOfFanCode[fanCodeCount] = {1, 2, 3, 4, 6};
// Codes of `moduleCountCode`.
enum ModuleCode : uint8_t { modulesOne, modulesTwo, modulesThree, moduleCodeCount };
inline constexpr int kFuelCodeCount = 4;        // LP, Natural Gas, Vapor, Diesel
inline constexpr int kLoadSystemCodeCount = 3;  // End Fill, Center Fill, Dual Fill
inline constexpr int kLengthCodeCount = 15;     // 8 to 40 ft, or the model index

// Whether the fan/heater count suits the number of modules (a number of modules outside
// the codes counts as one module, as the SELECT rule treats it).
bool fanHeaterCountAllowed(int moduleCode, int fanCode);
// Whether the indicator of a fan/heater count is enabled: allowed for the working number of
// modules, or One and Three on a dryer whose model code has bit 5 set (its SELECT offers
// only those, and its number of modules is not shown).
bool fanHeaterIndicatorEnabled(const DryerState& s, int fanCode);

// The next code of a cycle through 0 .. count-1; a code outside it starts again at 0.
int nextInCycle(int code, int count);

// Copies bytes 3 to 7 into their request bytes; a change still on its way is kept.
void startHardwareWorkingCopy(DryerState& s);

// Number of fan/heaters SELECT: the next allowed count for the working number of modules,
// or One / Three on a dryer whose model code has bit 5 set.
void selectFanHeaterCount(DryerState& s);
// Number of modules SELECT: One, Two, Three; a fan/heater count the new number does not
// allow becomes Four (three modules) or Three.
void selectModuleCount(DryerState& s);
// Load system, fuel and length SELECT: the next code of the field's cycle.
void selectInCycle(DryerState& s, StatusField f, int count);

// ACCEPT: with more than one fan/heater the dryer leaves dual-plenum mode (bit 1 of the
// drying control byte), then every changed byte of 3 to 7 is sent.
void acceptHardware(DryerState& s);
