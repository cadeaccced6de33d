/*
 * Parses the command line, starts the panel and the display, runs the message loop and shuts down.
 * runDisplay checks the options and the three required paths, starts the panel, then calls
 * startDisplay. startDisplay claims the single instance, sets up the stores and change logging,
 * creates the main and screen windows, opens the serial link, starts timers, logs, screenshots and
 * the feed, and installs afterEveryMessage as the idle hook. afterEveryMessage turns two flags in
 * the dryer state into commands to the main window. stopDisplay takes this down again, stopping
 * the link before the logs close and destroying the window tree before its handles are forgotten.
 */
#include "shell/startup.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

#include "link/dryer_state.h"
#include "link/link_session.h"
#include "logging/display_settings.h"
#include "platform/panel/contrast.h"
#include "platform/panel/panel_access.h"
#include "platform/serial/serial_link_port.h"
#include "platform/stores/display_settings_store.h"
#include "platform/stores/files.h"
#include "platform/system/clock.h"
#include "platform/system/system.h"
#include "resources/artwork.h"
#include "shell/feed_wiring.h"
#include "shell/link_wiring.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/screen_windows.h"
#include "shell/startup_reports.h"
#include "shell/ticks.h"
#include "warnings/change_log.h"
#include "warnings/change_log_follow.h"
#include "warnings/shutdown_history.h"

namespace {

// The session is built on a port over this device, so stopDisplay resets the session before the
// device.
std::unique_ptr<SerialLinkDevice> linkDevice;
std::unique_ptr<LinkSession> dryerLink;
// Kept here because the one-second timer callback receives only a null context.
std::string screenshotPath;

// The unused pointer parameter lets the same function serve as the timer callback.
void saveScreenshot(void* = nullptr) {
    std::string problem;
    savePanelPng(screenshotPath, &problem);
    reportScreenshot(screenshotPath, problem);
}

void startScreenshots(const std::string& path) {
    screenshotPath = path;
    // The timer's first shot comes after a second, so the direct call below gives the first
    // picture at once.
    startTimer(1000, saveScreenshot, nullptr);
    saveScreenshot();  // a path that cannot be written is said now
}

}  // namespace

std::string displayUsage() {
    return "Usage: dryer-display --port DEVICE --disk DIR --usb DIR [--usb-plain-folder]\n"
           "                     [--settings FILE] [--screenshot FILE] [--feed SOCKET]\n"
           "                     [--instance NAME] [-platform NAME]\n"
           "\n"
           "  --port DEVICE      serial device of the dryer's display I/O board\n"
           "  --disk DIR         directory that stands for the panel's disk\n"
           "  --usb DIR          the USB stick's mount folder: the stick is present while a\n"
           "                     file system is mounted on it\n"
           "  --usb-plain-folder development: the --usb directory is the stick whenever it\n"
           "                     exists (a missing one is a stick not plugged in)\n"
           "  --settings FILE    keep the display settings in this INI file\n"
           "  --screenshot FILE  write the whole panel as a PNG to FILE once a second\n"
           "  --feed SOCKET      serve the dryer's state, read-only, as JSON lines on this\n"
           "                     local socket (its folder: this user and the feed group only)\n"
           "  --instance NAME    name of the single running copy (default dryer-display);\n"
           "                     a second copy with the same name brings the first forward\n"
           "  -platform NAME     Qt platform: xcb, wayland, linuxfb, eglfs, offscreen, minimal\n"
           "  --report-startup   print the time from start to the first painted main screen\n"
           "  --help             this text\n";
}

// Parses flags only; runDisplay checks that port, disk and usb were given. --help sets help, but
// parsing continues, so a later bad option still fails. Arguments that do not start with two
// dashes, such as "foo" or "-x", are ignored.
bool parseDisplayOptions(int argc, char** argv, DisplayOptions& o, bool& help, std::string& error) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // value consumes the next argument and advances i, so the outer loop skips it. At the end
        // of argv it sets error and reports failure.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--port") {
            if (!value(o.port)) return false;
        } else if (a == "--disk") {
            if (!value(o.disk)) return false;
        } else if (a == "--usb") {
            if (!value(o.usb)) return false;
        } else if (a == "--usb-plain-folder") {
            o.usbPlainFolder = true;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--feed") {
            if (!value(o.feed)) return false;
        } else if (a == "--report-startup") {
            o.reportStartup = true;
        } else if (a == "--instance") {
            if (!value(o.instance)) return false;
        } else if (a == "-platform" || a == "-qwindowgeometry" || a == "-display") {
            // Skips the value that follows, so it is not read as an option. At the end of argv, i
            // passes argc and the loop ends.
            ++i;  // Qt's own, with a value
        } else if (a.rfind("--", 0) == 0) {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

bool startDisplay(const DisplayOptions& options, bool& alreadyRunning) {
    alreadyRunning = false;
    // With singleInstance off, no claim is made and a second copy runs alongside.
    if (options.singleInstance && !claimSingleInstance(options.instance)) {
        alreadyRunning = true;
        return false;
    }
    // A later copy's request to come forward raises this copy's main window.
    setRaiseRequestHandler([] { bringToFront(mainWindow()); });
    const std::span<const Artwork> art = artworkTable();
    setArtworkTable(art.data(), static_cast<int>(art.size()));
    setDiskRoots(options.disk, options.usb);
    setStickFolder(options.usbPlainFolder ? StickFolder::plainFolder : StickFolder::mountPoint);
    reportDiskFolder(options.disk);
    setSettingsFile(options.settingsFile);

    // The operator's changes are timed on the display's own clock, as its logs are.
    setChangeWallClock([] { return toEpochSeconds(localTime()); });
    followChangesInLog(theDryer());

    // Fails without setting alreadyRunning, which runDisplay reports as a main window that could
    // not be created.
    if (!createMainWindow()) return false;
    // Loaded before the screen windows because createScreenWindows takes the saved view selection
    // from displaySettings.
    LoadDisplaySettings();
    setHighContrast(displaySettings.highContrast);
    createScreenWindows(mainWindow(), displaySettings.screenViewSelection);
    // Replaces that saved selection with the dryer state's display option bit, then picks the
    // panels.
    ApplyPanelLayout();

    // With startLink off, no device or session exists and signalLinkPoll stays as it was.
    if (options.startLink) {
        linkDevice = std::make_unique<SerialLinkDevice>();
        linkDevice->device = options.port;
        linkDevice->openChanged = reportLinkPort;
        dryerLink = std::make_unique<LinkSession>(theDryer(), displayDecoderHooks(),
                                                  serialLinkPort(*linkDevice));
        openDryerLink(*dryerLink);
        signalLinkPoll = [] { signalPollEvent(*dryerLink); };
    }

    if (!options.manualTimers) {
        // Three periodic timers on the main window: 175 ms, 1000 ms and 100 ms. With manualTimers
        // set, none is started.
        setTimer(mainWindow(), timerFast, 175);
        setTimer(mainWindow(), timerSeconds, 1000);
        setTimer(mainWindow(), timerTenths, 100);
    }
    openShutdownHistory();
    openChangeLog();
    if (!options.screenshot.empty()) startScreenshots(options.screenshot);
    // The display runs on without a feed it cannot serve.
    if (std::string problem; !options.feed.empty() && !startFeed(options.feed, problem))
        std::fprintf(stderr, "dryer-display: feed: %s\n", problem.c_str());
    invalidate(mainWindow());
    bringToFront(mainWindow());
    // Installed after the main window exists, since afterEveryMessage sends its commands there.
    setIdleHook(afterEveryMessage);
    return true;
}

void afterEveryMessage() {
    DryerState& s = theDryer();
    // The flag is reset before the command is sent, so each request set to 1 yields one command.
    if (s.knobRequest == 1) {
        s.knobRequest = 0;
        sendCommand(mainWindow(), cmdKnobRequest);
    }
    // Sent only while defaultsPromptDone is 0. Once it is nonzero, a request stays at 1 and is
    // never sent.
    if (s.defaultsPromptRequest == 1 && s.defaultsPromptDone == 0) {
        s.defaultsPromptRequest = 0;
        sendCommand(mainWindow(), cmdDefaultsPrompt);
    }
}

void stopDisplay() {
    // The feed and the poll signal go first, so nothing reaches the link while it stops.
    stopFeed();
    signalLinkPoll = nullptr;
    if (dryerLink) stopDryerLink(*dryerLink);
    dryerLink.reset();
    linkDevice.reset();
    closeShutdownHistory();  // after the link: every record it handed in is written
    closeChangeLog();
    setIdleHook(nullptr);
    // The screen windows are owned by the main window and go with it, releasing their
    // pictures.
    if (mainWindow()) destroyWindow(mainWindow());
    // Forgotten after the destroy, so screenWindow then returns nullptr rather than a destroyed
    // window.
    forgetScreenWindows();
    // High contrast is turned off so the panel is left in its default mode.
    setHighContrast(false);
}

// Exit codes: 2 for a usage error, 0 for help or for handing over to a running copy, 1 for a
// failed start, otherwise the message loop's code.
int runDisplay(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    DisplayOptions options;
    bool help = false;
    std::string error;
    if (!parseDisplayOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "dryer-display: %s\n\n%s", error.c_str(), displayUsage().c_str());
        return 2;
    }
    if (help) {
        std::fputs(displayUsage().c_str(), stdout);
        return 0;
    }
    // Checked in the order port, disk, usb, and only the first empty one is reported. For example,
    // missing --disk and --usb reports only --disk.
    for (const auto& [value, option] :
         {std::pair{&options.port, "--port DEVICE"}, std::pair{&options.disk, "--disk DIR"},
          std::pair{&options.usb, "--usb DIR"}}) {
        if (value->empty()) {
            std::fprintf(stderr, "dryer-display: %s is required\n\n%s", option,
                         displayUsage().c_str());
            return 2;
        }
    }
    // A failed start-up says what failed in one line and ends with 1; only handing over to
    // a copy that is already running ends with 0.
    PanelOptions panel;
    if (!startPanel(argc, argv, panel)) return 1;  // it has said why, in one line
    // From here a stop request ends the display through its own shutdown, even one that
    // comes while start-up still runs or a box opened before the loop is waiting.
    quitOnTerminationSignals();
    bool alreadyRunning = false;
    if (!startDisplay(options, alreadyRunning)) {
        if (alreadyRunning) {
            std::fputs("dryer-display: another copy runs and was asked to come forward\n", stderr);
            return 0;
        }
        std::fputs("dryer-display: start-up failed: the main window could not be created\n",
                   stderr);
        return 1;
    }
    // processPending lets the first paint finish, so the measured time includes it.
    if (options.reportStartup) {
        processPending();  // the first paint of every window and the composed panel
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - started)
                            .count();
        // The wall-clock moment too, so that a benchmark can count from before the program
        // was loaded.
        const long long at = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        // Splits the nanosecond count into seconds and nine digits. For example, 1500000000123
        // prints as 1500.000000123.
        std::fprintf(stderr,
                     "startup: %lld ms to the first painted main screen, painted at "
                     "%lld.%09lld\n",
                     static_cast<long long>(ms), at / 1000000000, at % 1000000000);
    }
    const int code = runMessageLoop();
    // Runs after the loop returns, and the loop's exit code is passed on unchanged.
    stopDisplay();
    return code;
}
