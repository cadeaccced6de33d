// Renders every window and dialog of the display in a few dryer states to PNG files, so
// that the screens can be reviewed by eye:  dryer-gallery DIR
//
// The dryer states come from the board simulator's own dryer, run for a while, so the
// values are the ones a live display would show.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "link/dryer_state.h"
#include "link/link_session.h"
#include "link/status_decoder.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/panel_access.h"
#include "setup/moisture_setpoint_dialog.h"
#include "setup/temp_editor_dialog.h"
#include "shell/defaults_dialog.h"
#include "shell/link_wiring.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/screen_windows.h"
#include "shell/startup.h"
#include "shell/ticks.h"
#include "sim/commands.h"
#include "warnings/help_viewer.h"
#include "warnings/history_dialog.h"
#include "warnings/shutdown_history.h"

namespace {

namespace fs = std::filesystem;
constexpr uint8_t kGraphView = 0x40;  // displayOptions bit 6: the graph in place of the chart

// One dryer state to render: the prefix of its files, the simulator commands that produce it, and
// whether the link counts as alive.
struct DryerScene {
    const char* name;
    std::vector<const char*> commands;  // simulator commands that set the dryer up
    bool linkAlive;
};

const DryerScene kScenes[] = {
    {"continuous-flow", {"mode cf", "start", "step 900"}, true},
    {"staged-batch", {"mode batch", "start", "step 600"}, true},
    {"link-lost", {"mode cf", "start", "step 300"}, false},
};

// Feeds the simulated dryer's status frame to the display, as the link would.
void showScene(const DryerScene& scene) {
    // A fresh simulator for each scene, so nothing from the previous scene carries over into its
    // frame.
    sim::Simulator board(7);
    for (const char* line : scene.commands) {
        const sim::Parsed parsed = sim::parseCommand(line);
        // Lines that parse to no command are skipped without a message.
        if (parsed.command) sim::applyCommand(board, *parsed.command, 0);
    }
    DryerState& s = theDryer();
    // The display state is reset before the frame is decoded, so values from the previous scene
    // are not shown.
    resetDryerState(s);
    sim::buildStatusFrame(board.board, s.rxFrame);
    decodeStatusFrame(s, displayDecoderHooks());
    // Set after decoding; 0 makes the link look lost, which is what the link-lost scene needs for
    // the stale greying.
    s.linkAliveSeconds = scene.linkAlive ? kLinkAliveSeconds : 0;
    processPending();
    // With manual timers nothing ticks unless it is fired here; three rounds of both timers let
    // the work that one tick queues for the next settle before saving.
    for (int i = 0; i < 3; ++i) {
        fireTimer(mainWindow(), timerTenths);
        fireTimer(mainWindow(), timerFast);
        processPending();
    }
}

bool save(const fs::path& dir, const std::string& name) {
    // Pending messages are handled first so the PNG shows the latest paint.
    processPending();
    const fs::path file = dir / (name + ".png");
    const bool ok = savePanelPng(file.string());
    // A failed save is printed and the run goes on; main's exit code carries the failure.
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", file.c_str());
    return ok;
}

// The time the clock source reports while the shutdown history is filled.
LocalTime galleryNow;

// Hides every selection screen a command may have opened and allows the main layout again, which
// cmdSetup clears, before showing the main screen.
void backToMainScreen() {
    for (Screen s :
         {Screen::timerSelect, Screen::tempSelect, Screen::setupSelection, Screen::viewSelection})
        showWindow(screenWindow(s), false);
    theDryer().mainLayoutAllowed = 1;
    ShowMainScreen();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dryer-gallery DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    // The create_directories overload used here throws on failure, so main never starts with an
    // unusable directory.
    fs::create_directories(dir);
    const fs::path disk = dir / ".disk";
    fs::create_directories(disk);

    PanelOptions panel;
    // Manual timers make each image depend only on the timers fired here, not on wall-clock time.
    panel.manualTimers = true;
    panel.showOnScreen = false;
    if (!startPanel(argc, argv, panel)) return 1;
    scriptMessageBoxAnswers(std::vector<MbResult>(64, MbResult::no));

    DisplayOptions options;
    options.disk = disk.string();
    options.settingsFile = (disk / "settings.ini").string();
    options.manualTimers = true;
    // With the link off, the dryer state comes only from showScene and the fields written below.
    options.startLink = false;
    options.singleInstance = false;
    bool alreadyRunning = false;
    if (!startDisplay(options, alreadyRunning)) return 1;

    bool ok = true;
    for (const DryerScene& scene : kScenes) {
        const std::string n = scene.name;
        showScene(scene);
        // Results are AND-ed together, so one failed image makes the exit code 1 while the
        // remaining images are still written.
        ok &= save(dir, n + "-main");

        // This reference into the status shadows the DisplayOptions above. The bit is set, the
        // layout applied and saved, then the bit is cleared and applied again, so later images
        // show the chart.
        SharedByte& options = theDryer().status[field::displayOptions.offset];
        options = options | kGraphView;
        ApplyPanelLayout();
        ok &= save(dir, n + "-graph-view");
        options = options & ~kGraphView;
        ApplyPanelLayout();

        const struct {
            int command;
            const char* name;
        } screens[] = {{cmdView, "view-selection"},
                       {cmdTimers, "timer-selection"},
                       {cmdTemps, "temperature-selection"},
                       {cmdSetup, "setup-selection"}};
        // Each selection screen is opened by the same command its main button sends, saved, then
        // closed before the next.
        for (const auto& screen : screens) {
            sendCommand(mainWindow(), screen.command);
            ok &= save(dir, n + "-" + screen.name);
            backToMainScreen();
        }
    }

    // Every picture variant, and with it every plenum layout: module count, fan/heater count
    // code, model code (bit 5 a tower).
    const struct {
        const char* name;
        uint8_t modules, fans, model;
    } variants[] = {
        {"picture-one-module-one-fan", 0, 0, 0x00},
        {"picture-one-module-two-fans", 0, 1, 0x00},
        {"picture-one-module-three-fans", 0, 2, 0x00},
        {"picture-two-modules-four-fans", 1, 3, 0x00},
        {"picture-three-modules-six-fans", 2, 4, 0x00},
        {"picture-tower", 0, 0, 0x20},
    };
    // Each variant starts from the continuous-flow scene and overwrites fields of the received
    // frame, then decodes it again.
    for (const auto& v : variants) {
        showScene(kScenes[0]);
        DryerState& s = theDryer();
        writeField(s.rxFrame, field::moduleCountCode, v.modules);
        writeField(s.rxFrame, field::fanHeaterCountCode, v.fans);
        writeField(s.rxFrame, field::dryerModelCode, v.model);
        for (int p = 0; p < 6; ++p) {  // every fan running, burners firing in turn
            // Even plenums get 0x03 and odd ones 0x03 | 0x04 = 0x07. Plenum temperatures run 170
            // to 195 and setpoints 175 to 200.
            writeField(s.rxFrame, field::burnerState[p], 0x03 | (p % 2 ? 0x04 : 0));
            writeField(s.rxFrame, field::ignitionState[p], 0x03);
            writeField(s.rxFrame, field::plenumTemp[p], 170 + 5 * p);
            writeField(s.rxFrame, field::plenumSetpoint[p], 175 + 5 * p);
        }
        decodeStatusFrame(s, displayDecoderHooks());
        processPending();
        fireTimer(mainWindow(), timerTenths);
        ok &= save(dir, v.name);
    }

    // The warning window in its shutdown states, and the help viewer over it. The example
    // help content of the source tree serves as the panel's disk.
    const fs::path help = fs::path(__FILE__).parent_path().parent_path() / "resources" / "help";
    std::error_code copyError;
    // The error_code overload does not throw, so the remaining images are still rendered when the
    // help tree cannot be copied.
    fs::copy(help, disk, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
             copyError);
    const struct {
        const char* name;
        uint8_t node, warning, shutdownFlags;
    } warningScenes[] = {
        {"warning-grain-overheat", 3, 5, 0x00},
        {"warning-emergency-cooling", 3, 5, 0x10},
        {"warning-cool-down", 2, 9, 0x02},
        {"warning-rear-door", 14, 5, 0x00},
    };
    showScene(kScenes[0]);
    DryerState& dryer = theDryer();
    for (const auto& w : warningScenes) {
        // These writes go to the status directly, not to the received frame, so no decoding is
        // needed.
        writeField(dryer.status, field::warningNode, w.node);
        writeField(dryer.status, field::warningId, w.warning);
        writeField(dryer.status, field::shutdownFlags, w.shutdownFlags);
        // 4 * 60 + 5 = 245.
        writeField(dryer.status, field::coolDown, 4 * 60 + 5);
        // The blink bit is forced on so that blinking parts are captured in their visible phase.
        phases.blinkWord |= kBlinkOn;
        fireTimer(mainWindow(), timerTenths);
        invalidate(screenWindow(Screen::warning));
        ok &= save(dir, w.name);
    }
    // The node and warning pairs match the rear-door and grain-overheat scenes above.
    openHelpViewer(14, 5, screenWindow(Screen::warning), false);
    ok &= save(dir, "help-viewer-door");
    openHelpViewer(3, 5, screenWindow(Screen::warning), false);
    ok &= save(dir, "help-viewer-grain-overheat");
    // Clearing the warning and firing three ticks lets the open viewers close before the history
    // is shown.
    writeField(dryer.status, field::warningNode, 0);
    writeField(dryer.status, field::warningId, 0);
    for (int i = 0; i < 3; ++i)
        fireTimer(mainWindow(), timerTenths);  // the viewers close with the warning

    // The shutdown history over the view selection window, filled with a season's shutdowns.
    clearShutdownHistory();
    // While the history is filled, every recorded shutdown is stamped with galleryNow; nullptr
    // afterwards hands the clock back.
    setClockSource([] { return galleryNow; });
    const uint8_t shutdowns[][2] = {{14, 5}, {3, 5},  {2, 9},   {15, 2}, {1, 1},  {8, 3},
                                    {14, 5}, {7, 19}, {14, 24}, {4, 18}, {15, 3}, {6, 2}};
    for (size_t i = 0; i < std::size(shutdowns); ++i) {
        // The third field grows by 2 per entry, so every entry gets a distinct, later time; entry
        // 11 gets 25, 16 and 7 * 11 % 60 = 17 in the last three set fields.
        galleryNow = LocalTime{2026,
                               10,
                               static_cast<int>(3 + 2 * i),
                               static_cast<int>(5 + i),
                               static_cast<int>(7 * i % 60),
                               0};
        recordShutdownWarning(shutdowns[i][0], shutdowns[i][1]);
        // Flushed after each entry so every one of them is stored under its own time.
        flushShutdownHistory();
    }
    setClockSource(nullptr);
    // The view selection window is shown only while the dialog is opened over it, then hidden, so
    // the image shows the dialog over the main screen.
    showWindow(screenWindow(Screen::viewSelection), true);
    const Window history = openHistoryDialog(screenWindow(Screen::viewSelection));
    showWindow(screenWindow(Screen::viewSelection), false);
    // A row is selected so the image shows a highlighted entry.
    listViewSelect(history, kHistoryListId, 2);
    ok &= save(dir, "history-dialog");
    sendCommand(history, kHistorySortByNodeId);
    ok &= save(dir, "history-dialog-by-node");
    endDialog(history);

    // The temperature selection screen in its layouts, and its editor in both units.
    const struct {
        const char* name;
        uint8_t mode, fans, dryingControl;
        bool celsius;
    } tempScenes[] = {
        {"temperature-six-fans", 0, 4, 0x00, false},
        {"temperature-one-fan-celsius", 0, 0, 0x00, true},
        {"temperature-dual-plenum", 1, 1, 0x02, false},
        {"temperature-dual-plenum-celsius", 1, 1, 0x02, true},
    };
    for (const auto& t : tempScenes) {
        showScene(kScenes[0]);
        DryerState& s = theDryer();
        writeField(s.rxFrame, field::dryingMode, t.mode);
        writeField(s.rxFrame, field::fanHeaterCountCode, t.fans);
        writeField(s.rxFrame, field::dryingControl, t.dryingControl);
        // The whole byte is written, which also clears the graph-view bit set earlier.
        writeField(s.rxFrame, field::displayOptions, t.celsius ? 0x80 : 0x00);
        for (int p = 0; p < 6; ++p)
            writeField(s.rxFrame, field::plenumSetpoint[p], 175 + 5 * p);
        // Only the first two plenums have a low setpoint here: 140 and 150.
        for (int p = 0; p < 2; ++p)
            writeField(s.rxFrame, field::plenumLoSetpoint[p], 140 + 10 * p);
        writeField(s.rxFrame, field::grainHiSetpoint, 120);
        writeField(s.rxFrame, field::grainLoSetpoint, 100);
        decodeStatusFrame(s, displayDecoderHooks());
        processPending();
        sendCommand(mainWindow(), cmdTemps);
        ok &= save(dir, t.name);
        const Window editor = openTempEditorDialog(RequestKind::plenumSetpoint1, {50, 250, 180},
                                                   screenWindow(Screen::tempSelect));
        ok &= save(dir, std::string(t.name) + "-editor");
        // Each editor is closed before returning to the main screen, so the next scene starts
        // without it.
        endDialog(editor);
        backToMainScreen();
    }

    // The moisture setpoint dialog, and its keypad with a value typed.
    showScene(kScenes[0]);
    const Window moisture = openMoistureSetpointDialog(screenWindow(Screen::lineGraph));
    ok &= save(dir, "moisture-setpoint-dialog");
    // Modifying opens the keypad, which is then found by its dialog id.
    sendCommand(moisture, kMoistureModifyId);
    const Window keypad = findDialog(kMoistureKeypadDialogId);
    for (int key : {1163, 1165, 1161})  // 1, 3, 5
        sendCommand(keypad, key);
    ok &= save(dir, "moisture-setpoint-keypad");
    endDialog(moisture);

    const Window defaults = openDefaultsDialog(screenWindow(Screen::lineGraph));
    ok &= save(dir, "defaults-dipswitch-dialog");
    endDialog(defaults);

    stopDisplay();
    // Zero only when every image was written.
    return ok ? 0 : 1;
}
