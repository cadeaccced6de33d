/*
 * Sets up an in-process display for each GUI test and tears it down again, and gives the helpers
 * that drive it. SetUp first clears the panel, dryer state, tick and animation state, display
 * settings and the recorded windows and message boxes. It then swaps the screen openers for
 * recorders, makes a fresh folder for the disk and settings paths, calls beforeStart, and only
 * then starts the display with manual timers and no link. frame and fire feed status frames and
 * timer ticks, and each runs processPending so posted work is done before the test checks.
 * TearDown stops the display, puts back default openers and deletes the folder.
 */
#include "tests/shell_fixture.h"

#include <unistd.h>

#include "link/command_frame.h"
#include "logging/display_settings.h"
#include "platform/stores/display_settings_store.h"
#include "shell/main_window.h"
#include "shell/ticks.h"
#include "tests/test_folder.h"

// A function-local static, so the recorder lambdas can reach it without capturing anything; SetUp
// clears it, so a test sees only what it opened itself.
std::vector<std::string>& openedWindows() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {

// A null owner prints as "none", so a dialog opened without an owner still gives a line that can
// be compared.
std::string ownerName(Window owner) {
    return owner ? windowClassName(owner) : "none";
}

// The setup dialogs, recorded with their owner.
constexpr char kDryingMode[] = "dryingMode";
constexpr char kContinuousFlowSetup[] = "continuousFlowSetup";
constexpr char kStagedBatchSetup[] = "stagedBatchSetup";
constexpr char kUnloadParameters[] = "unloadParameters";
constexpr char kPlenumTempManager[] = "plenumTempManager";
constexpr char kBurnerMode[] = "burnerMode";
constexpr char kMoistureCalibration[] = "moistureCalibration";
// Each name is a constexpr array with linkage, so its address can be a template argument; every
// instantiation is a separate plain function that records its own name.
template <const char* name>
void recordOwned(Window owner) {
    openedWindows().push_back(std::string(name) + " owner " + ownerName(owner));
}

// The temperature editor line also carries the setting's kind, limits, default and quoted name,
// e.g. "tempEditor grainTempSetpoint 50..160 default 105 "GRAIN TEMP" owner TEMP_SELECT_WINDOW";
// history, system info and software info record no owner.
void recordOpeners() {
    screenOpeners.tempEditor = [](const TempSetting& t, Window owner) {
        openedWindows().push_back(std::string("tempEditor ") + requestInfo(t.kind).name + " " +
                                  std::to_string(t.limits.lower) + ".." +
                                  std::to_string(t.limits.upper) + " default " +
                                  std::to_string(t.limits.defaultValue) + " \"" + t.name +
                                  "\" owner " + ownerName(owner));
    };
    screenOpeners.meterRollDialog = [](Window owner) {
        openedWindows().push_back("meterRollDialog owner " + ownerName(owner));
    };
    screenOpeners.moistureSetpointDialog = [](Window owner) {
        openedWindows().push_back("moistureSetpoint owner " + ownerName(owner));
    };
    screenOpeners.historyDialog = [](Window) { openedWindows().push_back("history"); };
    screenOpeners.systemInfoDialog = [](Window) { openedWindows().push_back("systemInfo"); };
    screenOpeners.softwareInfoDialog = [](Window) { openedWindows().push_back("softwareInfo"); };
    screenOpeners.dryingModeDialog = recordOwned<kDryingMode>;
    screenOpeners.continuousFlowSetupDialog = recordOwned<kContinuousFlowSetup>;
    screenOpeners.stagedBatchSetupDialog = recordOwned<kStagedBatchSetup>;
    screenOpeners.unloadParametersDialog = recordOwned<kUnloadParameters>;
    screenOpeners.plenumTempManagerDialog = recordOwned<kPlenumTempManager>;
    screenOpeners.burnerModeDialog = recordOwned<kBurnerMode>;
    screenOpeners.moistureCalibrationDialog = recordOwned<kMoistureCalibration>;
}

}  // namespace

void ShellTest::SetUp() {
    resetPanel();
    setPaintRecording(true);
    resetDryerState(theDryer());
    // Tick, animation and settings globals survive from the previous test, so they are reset by
    // assignment.
    ticks = TickState{};
    phases = AnimationPhases{};
    displaySettings = DisplaySettings{};
    openedWindows().clear();
    // The recorders are put in before startDisplay, so anything the shell opens while starting is
    // recorded too.
    recordOpeners();
    shownMessageBoxes().clear();

    dir = freshTestFolder("shell-test");
    std::filesystem::create_directories(dir / "disk");
    settingsFile = (dir / "settings.ini").string();

    options = DisplayOptions{};
    options.disk = (dir / "disk").string();
    options.usb = (dir / "usb").string();
    options.usbPlainFolder = true;
    options.settingsFile = settingsFile;
    // With manual timers nothing fires unless the test calls fire, and with no link started only
    // frame feeds status.
    options.manualTimers = true;
    options.startLink = false;
    options.singleInstance = false;
    // An override runs here, after the paths are set but before start, so settings it writes are
    // there when the display loads them.
    beforeStart();
    bool alreadyRunning = false;
    ASSERT_TRUE(startDisplay(options, alreadyRunning));
    processPending();
}

// Folder, options and openers are kept; only the dryer state and display settings are reset, so
// files written since SetUp are read anew.
void ShellTest::restartDisplay() {
    stopDisplay();
    resetDryerState(theDryer());
    displaySettings = DisplaySettings{};
    bool alreadyRunning = false;
    ASSERT_TRUE(startDisplay(options, alreadyRunning));
    processPending();
}

void ShellTest::TearDown() {
    stopDisplay();
    resetPanel();
    // Default-constructed openers replace both the recorders and any real openers a test
    // installed.
    screenOpeners = ScreenOpeners{};
    std::filesystem::remove_all(dir);
}

// frameBytes is a member, so each call only overwrites the named fields and the rest keep earlier
// values: after frame({{dryingMode, 1}}), a later frame({}) still reports mode 1.
void ShellTest::frame(std::initializer_list<FieldValue> values) {
    writeValues(frameBytes, values);
    DryerState& s = theDryer();
    std::copy(std::begin(frameBytes), std::end(frameBytes), s.rxFrame);
    decodeStatusFrame(s, displayDecoderHooks());
    processPending();
}

// Posted work runs after every firing, so one tick's effects are in place before the next.
void ShellTest::fire(int timerId, int times) {
    for (int i = 0; i < times; ++i) {
        fireTimer(mainWindow(), timerId);
        processPending();
    }
}
