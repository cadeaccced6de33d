/*
 * Gives the view selection window its command ids, the seven picture buttons that send them, and
 * the folder searched for the Owner's Manual.
 */
#pragma once
// The view selection window: status chart or graph, manuals, history and information.

#include "platform/panel/panel.h"
#include "shell/face_button.h"

enum ViewCommand : int {
    cmdGraphView = 36897,
    cmdChartView = 36898,
    cmdManuals = 36895,
    cmdExitView = 36896,
    cmdHistory = 36901,
    cmdSystemInfo = 36904,
    cmdSoftwareInfo = 36995,
};

// Each row joins a caption, the command id its press sends, a rectangle and two picture ids; the
// buttons form two columns of three, with Exit below them.
inline constexpr FaceButtonRow kViewButtons[] = {
    {"CHART VIEW BUTTON", cmdChartView, rectXywh(10, 10, 200, 50), 283, 282},
    {"GRAPH VIEW BUTTON", cmdGraphView, rectXywh(10, 70, 200, 50), 285, 284},
    {"MANUALS BUTTON", cmdManuals, rectXywh(10, 130, 200, 50), 262, 261},
    {"HISTORY BUTTON", cmdHistory, rectXywh(230, 10, 200, 50), 279, 278},
    {"HISTORY BUTTON", cmdSystemInfo, rectXywh(230, 70, 200, 50), 439, 438},
    {"SOFTWARE INFO BUTTON", cmdSoftwareInfo, rectXywh(230, 130, 200, 50), 526, 525},
    {"EXIT VIEW BUTTON", cmdExitView, rectXywh(151, 190, 158, 41), 137, 136},
};

constexpr const char* kManualsFolder = "\\hard disk\\manuals";
