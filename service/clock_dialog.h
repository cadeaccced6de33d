#pragma once
// The Set Time / Date dialog: the operator steps a copy of the local time, held with a
// 12-hour clock, and ACCEPT sets the panel's clock from it.

#include "platform/panel/dialog.h"

inline constexpr int kClockDialogId = 199;
inline constexpr int kClockMonthBoxId = 1146;
inline constexpr int kClockDateBoxId = 1147;
inline constexpr int kClockYearBoxId = 1148;
inline constexpr int kClockDayBoxId = 1149;
inline constexpr int kClockHourBoxId = 1150;
inline constexpr int kClockMinuteBoxId = 1151;
inline constexpr int kClockAmPmBoxId = 1152;
inline constexpr int kClockMonthUpId = 1056;
inline constexpr int kClockMonthDownId = 1055;
inline constexpr int kClockDateUpId = 1058;
inline constexpr int kClockDateDownId = 1057;
inline constexpr int kClockYearUpId = 1060;
inline constexpr int kClockYearDownId = 1059;
inline constexpr int kClockDayUpId = 1062;
inline constexpr int kClockDayDownId = 1061;
inline constexpr int kClockHourUpId = 1210;
inline constexpr int kClockHourDownId = 1211;
inline constexpr int kClockMinuteUpId = 1046;
inline constexpr int kClockMinuteDownId = 1045;
inline constexpr int kClockAmId = 1048;
inline constexpr int kClockPmId = 1047;
inline constexpr int kClockAcceptId = 1008;
inline constexpr int kClockCancelId = 1009;

// Opens the dialog on the local time as it is now, centred over `owner`.
Window openClockDialog(Window owner);
