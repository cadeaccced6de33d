#pragma once
// The full-screen window behind everything: the five main buttons, navigation to the
// selection screens, the M/C button and the two deferred requests of the link.

#include "platform/panel/panel.h"
#include "shell/face_button.h"

constexpr const char* kMainWindowClass = "DRYER_DISPLAY_MAIN";
constexpr const char* kMainWindowTitle = "Dryer Display";

enum MainCommand : int {
    cmdTimers = 34817,
    cmdTemps = 34818,
    cmdSetup = 34819,
    cmdView = 34820,
    cmdMisc = 34821,
    cmdKnobRequest = 34822,
    cmdDefaultsPrompt = 34823,
};

enum MainTimer : int {
    timerFast = 36865,     // 175 ms
    timerSeconds = 36866,  // 1000 ms
    timerTenths = 36894,   // 100 ms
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
