#pragma once
// Program entry of the display: start-up in its fixed order, then the message loop.

#include <string>

struct DisplayOptions {
    std::string port;                        // serial device of the dryer link
    std::string disk;                        // stands for "\Hard Disk"
    std::string usb;                         // stands for "\Hard Disk2" (the USB stick)
    bool usbPlainFolder = false;             // development: `usb` is the stick whenever it exists
    std::string settingsFile;                // INI file instead of the native settings store
    std::string screenshot;                  // PNG written once a second
    std::string feed;                        // local socket of the read-only feed
    std::string instance = "dryer-display";  // name of the single running copy
    bool manualTimers = false;               // tests step the timers by hand
    bool reportStartup = false;              // print the time to the first painted main screen
    bool startLink = true;
    bool singleInstance = true;  // tests start several displays in one process
};

// Parses the command line (Qt's own options such as -platform are left to Qt). Returns
// false with a message in `error` for bad input; `help` is set for --help.
bool parseDisplayOptions(int argc, char** argv, DisplayOptions& options, bool& help,
                         std::string& error);
std::string displayUsage();

// Steps of the start-up up to the message loop. False when the main window could not be
// created; `alreadyRunning` when another copy was brought to the front instead.
bool startDisplay(const DisplayOptions& options, bool& alreadyRunning);

// The check the message loop makes after every message: the two deferred requests of the
// link open their dialogs here, on the user-interface thread.
void afterEveryMessage();

// Stops the link and destroys the windows (tests, orderly exit).
void stopDisplay();

// The whole program: returns its exit code.
int runDisplay(int argc, char** argv);
