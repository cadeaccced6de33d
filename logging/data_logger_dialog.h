#pragma once
// The data logger setup dialog (258): long-term logging on and off (a setting the dryer
// keeps), how full the log is, deleting it, and copying it to the USB stick.

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"

inline constexpr int kDataLoggerDialogId = 258;
inline constexpr int kDataLoggerOffId = 3;
inline constexpr int kDataLoggerOnId = 2;
inline constexpr int kDataLoggerOnIndicatorId = 1262;
inline constexpr int kDataLoggerOffIndicatorId = 1046;
inline constexpr int kDataLoggerProgressId = 1213;
inline constexpr int kDataLoggerPercentId = 1263;
inline constexpr int kDataLoggerDeleteId = 4;
inline constexpr int kDataLoggerCopyId = 5;
inline constexpr int kDataLoggerExitId = 1219;

inline constexpr ControlTemplate kDataLoggerControls[] = {
    {-1, ControlKind::groupFrame, "", 7, 7, 263, 70},
    {-1, ControlKind::groupFrame, "", 7, 85, 263, 72},
    {kDataLoggerOffId, ControlKind::pushButton, "OFF", 14, 19, 71, 23},
    {kDataLoggerOnId, ControlKind::pushButton, "ON", 112, 19, 71, 23},
    {kDataLoggerOnIndicatorId, ControlKind::radioIndicator, "ON", 222, 17, 26, 10},
    {kDataLoggerOffIndicatorId, ControlKind::radioIndicator, "OFF", 222, 33, 29, 10},
    {-1, ControlKind::staticText, "Used Space:", 16, 57, 41, 8},
    {kDataLoggerProgressId, ControlKind::progressBar, "", 60, 54, 174, 14},
    {kDataLoggerPercentId, ControlKind::staticText, "0 %", 242, 57, 21, 8},
    {kDataLoggerDeleteId, ControlKind::pushButton, "DELETE DATA LOG FILE", 13, 93, 249, 23},
    {kDataLoggerCopyId, ControlKind::pushButton, "SEND DATA LOG FILES TO USB FLASH CARD", 14, 127,
     249, 23},
    {kDataLoggerExitId, ControlKind::pushButton, "EXIT", 54, 169, 170, 23},
};
inline constexpr DialogTemplate kDataLoggerDialog{
    kDataLoggerDialogId, "DAY DATA LOGGER SETUP - 19", 277, 199, styleCaption,
    Rgb{192, 192, 192},  kDataLoggerControls};

// How full the long-term log is, 0-100: refreshed by the log step of the 1 s tick, shown by
// the dialog and the status chart.
extern int logUsedPercent;

// Opens the dialog owned by `owner`; an open one is brought to the front instead.
Window openDataLoggerDialog(Window owner);
