#pragma once
// The full-screen window behind everything: the five main buttons, navigation to the
// selection screens, the M/C button and the two deferred requests of the link.

#include "platform/panel.h"
#include "shell/face_button.h"

constexpr const char* kMainWindowClass = "DRYER_DISPLAY_MAIN";
constexpr const char* kMainWindowTitle = "Dryer Display";

enum MainCommand : int {
    cmdTimers = 0x8801,
    cmdTemps = 0x8802,
    cmdSetup = 0x8803,
    cmdView = 0x8804,
    cmdMisc = 0x8805,
    cmdKnobRequest = 0x8806,
    cmdDefaultsPrompt = 0x8807,
};

enum MainTimer : int {
    timerFast = 0x9001,     // 175 ms
    timerSeconds = 0x9002,  // 1000 ms
    timerTenths = 0x901E,   // 100 ms
};

inline constexpr FaceButtonRow kMainButtons[] = {
    {"TIMERS", cmdTimers, rectXywh(20, 427, 105, 40), 111, 110},
    {"TEMPS", cmdTemps, rectXywh(144, 427, 105, 40), 109, 108},
    {"SETUP", cmdSetup, rectXywh(268, 427, 105, 40), 107, 106},
    {"VIEW", cmdView, rectXywh(392, 427, 105, 40), 113, 112},
    {"MISC", cmdMisc, rectXywh(516, 427, 105, 40), 105, 104},
};
constexpr int kMiscGreyFace = 320;

// Registers the class and creates the main window; nullptr on failure.
Window createMainWindow();
Window mainWindow();

// The five main buttons sit on the button bar strip, which lies above the main window;
// they are created with the strip, and their drawing and commands go to the main window.
intptr_t buttonBarProc(Window window, Msg msg, const MsgArg& arg);
Window mainButton(int id);
void showMainButtons(bool show);
