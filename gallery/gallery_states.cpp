// The display states of the gallery: the simulated dryer's status frame decoded as the link
// would, then dryer bytes, screens and dialogs over it, one table per kind of state.

#include "gallery/gallery_states.h"

#include <cstdint>
#include <utility>

#include "link/dryer_state.h"
#include "link/link_session.h"
#include "link/status_decoder.h"
#include "logging/data_logger_dialog.h"
#include "logging/display_settings.h"
#include "logging/graph_window.h"
#include "logging/long_term_log.h"
#include "logging/short_term_log.h"
#include "platform/panel/dialog.h"
#include "platform/panel/panel_access.h"
#include "platform/stores/files.h"
#include "platform/system/clock.h"
#include "platform/system/system.h"
#include "service/clock_dialog.h"
#include "service/diagnostics_dialogs.h"
#include "service/meter_roll_voltage_dialog.h"
#include "service/moisture_calibration_dialog.h"
#include "service/software_info_dialog.h"
#include "service/system_info_dialog.h"
#include "service/unload_bushels_dialog.h"
#include "setup/batch_setup_dialog.h"
#include "setup/bracket_setup_dialog.h"
#include "setup/burner_differential_dialog.h"
#include "setup/burner_mode_dialog.h"
#include "setup/cf_setup_dialog.h"
#include "setup/drying_mode_dialog.h"
#include "setup/hardware_setup_dialog.h"
#include "setup/moisture_setpoint_dialog.h"
#include "setup/plenum_temp_manager_dialog.h"
#include "setup/printer_setup_dialog.h"
#include "setup/setup_screens.h"
#include "setup/temp_editor_dialog.h"
#include "setup/timer_editor_dialog.h"
#include "setup/unload_parameters_dialog.h"
#include "setup/user_settings_dialog.h"
#include "shell/defaults_dialog.h"
#include "shell/link_wiring.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/sample_time_dialog.h"
#include "shell/screen_windows.h"
#include "shell/status_chart_window.h"
#include "shell/ticks.h"
#include "shell/timer_select_screen.h"
#include "sim/commands.h"
#include "sim/log_day.h"
#include "status/batch_panel.h"
#include "status/meter_roll_dialog.h"
#include "warnings/change_log.h"
#include "warnings/changes_dialog.h"
#include "warnings/help_viewer.h"
#include "warnings/history_dialog.h"
#include "warnings/shutdown_history.h"

namespace {

// Dryer values written over the board's own status frame.
using Bytes = std::vector<std::pair<StatusField, int>>;

// --- The dryer -------------------------------------------------------------------------------

struct DryerScene {
    // Builds the state names: each name here is joined with a screen name or a suffix, such as
    // "continuous-flow-main".
    const char* name;
    std::vector<const char*> commands;  // simulator commands that set the dryer up
    // Copied into `linkAliveSeconds` by `showScene`: true gives `kLinkAliveSeconds`, false gives
    // zero.
    bool linkAlive;
};

// The three base scenes. Their order matters: `kContinuousFlow` is element 0, `staleValues` uses
// element 2, and `addBatchSetup` uses element 1.
const DryerScene kScenes[] = {
    {"continuous-flow", {"mode cf", "start", "step 900"}, true},
    {"staged-batch", {"mode batch", "start", "step 600"}, true},
    {"link-lost", {"mode cf", "start", "step 300"}, false},
};
// A reference into the static table, so lambdas that capture it by reference stay valid for the
// whole run.
const DryerScene& kContinuousFlow = kScenes[0];

// Every window repaints; the blinking texts are in their visible phase.
void settle() {
    // Pending work is drained first, so the tick below acts on an up-to-date window state.
    processPending();
    fireTimer(mainWindow(), timerTenths);
    // The blink bit is forced on after the tenths tick, so whatever that tick did to the blink
    // word, the repaint that follows draws the blinking texts.
    phases.blinkWord |= kBlinkOn;
    // Only visible windows are invalidated. Hidden screens keep their old paint until they are
    // shown again.
    for (Window w : allWindows())
        if (isWindowVisible(w)) invalidate(w);
    // The second drain carries out the paints that the invalidations queued.
    processPending();
}

// Feeds the simulated dryer's status frame to the display, as the link would, with `bytes`
// in place of the board's own.
void showScene(const DryerScene& scene, const Bytes& bytes = {}) {
    // The seed 7 is handed to the simulator unchanged. A fresh board is built on every call, so no
    // earlier scene's commands carry over. Each command line is parsed and applied in order. A
    // line whose parse yields no command is skipped without notice.
    sim::Simulator board(7);
    for (const char* line : scene.commands) {
        const sim::Parsed parsed = sim::parseCommand(line);
        if (parsed.command) sim::applyCommand(board, *parsed.command, 0);
    }
    // The shared dryer state is reset before the frame is built. Without the reset, fields and
    // flags from the previously shown state would survive into this one.
    DryerState& s = theDryer();
    resetDryerState(s);
    // The frame goes into `rxFrame`, the same buffer the link fills. The decoder below therefore
    // takes the same path as for a received frame.
    sim::buildStatusFrame(board.board, s.rxFrame);
    // The overrides are written in list order, so a field named twice keeps its last value. For
    // example, `picture()` appends its codes after `firing()`, so its entries win on any field
    // they share.
    for (auto [f, value] : bytes)
        writeField(s.rxFrame, f, value);
    // Decoding happens after every override has been written. The display state is derived once,
    // from the final frame.
    decodeStatusFrame(s, displayDecoderHooks());
    // A link-lost scene gets zero seconds of link life. Its values are then treated as stale,
    // while live scenes get the full `kLinkAliveSeconds`.
    s.linkAliveSeconds = scene.linkAlive ? kLinkAliveSeconds : 0;
    // The state was reset, so the decoder saw no change of drying mode or view: lay the main
    // screen out for this scene, not for the one before.
    ApplyPanelLayout();
    // Three rounds of tenths and fast ticks, each followed by pending work, let the timer-driven
    // parts of the main window catch up with the new state. `settle()` then does the final
    // repaint.
    processPending();
    for (int i = 0; i < 3; ++i) {
        fireTimer(mainWindow(), timerTenths);
        fireTimer(mainWindow(), timerFast);
        processPending();
    }
    settle();
}

// --- Screens over each scene -----------------------------------------------------------------

void nothing() {}

// Called with true for the graph view and false to leave it. `ApplyPanelLayout()` re-lays out the
// main screen from the changed options.
void graphView(bool on) {
    DryerState& s = theDryer();
    // The options are read from the decoded `status`, not from the frame. Later decodes are not
    // involved here.
    const uint8_t options = readField(s.status, field::displayOptions);
    // Only bit 0x40 changes. For example, options 0x80 become 0xC0 when turned on, and 0xC0 go
    // back to 0x80 when turned off, so the other option bits stay as the scene set them.
    writeField(s.status, field::displayOptions, on ? options | 0x40 : options & ~0x40);
    ApplyPanelLayout();
}

// The shared close step for most states. It hides each of the five selection and setup screens
// that the states open, then returns to the main screen.
void backToMainScreen() {
    for (Screen s : {Screen::timerSelect, Screen::tempSelect, Screen::setupSelection,
                     Screen::extendedSetup, Screen::viewSelection})
        showWindow(screenWindow(s), false);
    // Setting `mainLayoutAllowed` before `ShowMainScreen()` lets the main layout be applied again
    // once the overlay screens are gone.
    theDryer().mainLayoutAllowed = 1;
    ShowMainScreen();
}

// One way of looking at a scene. `open` runs after the scene is shown and `close` undoes it. Both
// are plain function pointers, so every entry uses a captureless lambda or a free function.
struct SceneScreen {
    const char* name;
    void (*open)();
    void (*close)();
};

// The clock of the states that show a time.
LocalTime galleryNow;

// Each row is paired with every scene in `buildStates`. `pendingChangesState` and `staleValues`
// reach rows 0, 3 and 4 by index, so rows must not be reordered.
const SceneScreen kSceneScreens[] = {
    {"main", nothing, nothing},
    {"graph-view", [] { graphView(true); }, [] { graphView(false); }},
    {"view-selection", [] { sendCommand(mainWindow(), cmdView); }, backToMainScreen},
    {"timer-selection", [] { sendCommand(mainWindow(), cmdTimers); }, backToMainScreen},
    {"temperature-selection", [] { sendCommand(mainWindow(), cmdTemps); }, backToMainScreen},
    {"setup-selection", [] { sendCommand(mainWindow(), cmdSetup); }, backToMainScreen},
    {"extended-setup",
     [] {
         // Extended setup can only be reached through the setup selection screen, so that screen
         // is opened first and its extended button pressed.
         sendCommand(mainWindow(), cmdSetup);
         sendCommand(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
     },
     backToMainScreen},
};

// --- Dryer bytes over continuous flow --------------------------------------------------------

// Every fan running and the burners firing in turn, high and low.
Bytes firing() {
    // The list is rebuilt on each call. `picture()` calls this every time, so each picture row
    // gets its own copy.
    Bytes b;
    // Plenum indexes run 0 to 5. Odd plenums get bit 0x04 on top of 0x03: plenum 0 gets 0x03,
    // plenum 1 gets 0x07.
    for (int p = 0; p < 6; ++p) {
        b.push_back({field::burnerState[p], 0x03 | (p % 2 ? 0x04 : 0)});
        b.push_back({field::ignitionState[p], 0x03});
        // Temperatures step by 5 and each setpoint sits 5 above its reading. Plenum 0 reads 170
        // against a setpoint of 175; plenum 5 reads 195 against 200.
        b.push_back({field::plenumTemp[p], 170 + 5 * p});
        b.push_back({field::plenumSetpoint[p], 175 + 5 * p});
    }
    return b;
}

// Sensor faults on every plenum (odd plenums shorted, even ones open), no burner sequence
// running, and the 5-speed moisture control in AUTO CENTER.
Bytes faults() {
    Bytes b;
    // This loop counts plenums 1 to 6 through `.plenum(p)`, where `firing()` uses indexes from 0.
    // Plenum 1 gets 0x20 and plenum 2 gets 0x10.
    for (int p = 1; p <= 6; ++p) {
        b.push_back({field::ignitionState.plenum(p), p % 2 ? 0x20 : 0x10});
        b.push_back({field::burnerSequence.plenum(p), 0x00});
    }
    b.push_back({field::mcControl, 0x84});
    b.push_back({field::controlOptions, 0x80});
    return b;
}

// A picture variant: module count, fan/heater count, model code (bit 5 a tower), with
// more values after them.
Bytes picture(uint8_t modules, uint8_t fans, uint8_t model, Bytes more) {
    // The firing bytes come first, so the three codes and the `more` bytes written after them win
    // on any field they share with `firing()`.
    Bytes b = firing();
    b.push_back({field::moduleCountCode, modules});
    b.push_back({field::fanHeaterCountCode, fans});
    b.push_back({field::dryerModelCode, model});
    // `more` is appended whole, after the codes. For the fault pictures, `faults()` therefore
    // overrides `firing()`'s ignition states.
    b.insert(b.end(), more.begin(), more.end());
    return b;
}

// A shutdown warning (node, id, shutdown flags), the cool-down clock at 4:05.
Bytes warning(uint8_t node, uint8_t id, uint8_t shutdownFlags) {
    // The cool-down value is given in seconds: 4 * 60 + 5 = 245.
    return {{field::warningNode, node},
            {field::warningId, id},
            {field::shutdownFlags, shutdownFlags},
            {field::coolDown, 4 * 60 + 5}};
}

struct ByteState {
    const char* name;
    Bytes bytes;
};

// Built once, on the first call, and kept in static storage. The rows' lambdas in `buildStates`
// capture them by reference.
const std::vector<ByteState>& byteStates() {
    // Each row is shown over continuous flow with nothing opened. In the `warning` rows, the third
    // argument alone separates overheat (0x00), emergency cooling (0x10), cool-down (0x02) and the
    // combination 0x12.
    static const std::vector<ByteState> rows = {
        {"picture-one-module-one-fan", picture(0, 0, 0x00, {})},
        {"picture-one-module-two-fans", picture(0, 1, 0x00, {})},
        {"picture-one-module-three-fans", picture(0, 2, 0x00, {})},
        {"picture-two-modules-four-fans", picture(1, 3, 0x00, {})},
        {"picture-three-modules-six-fans", picture(2, 4, 0x00, {})},
        {"picture-tower", picture(0, 0, 0x20, {})},
        {"picture-one-module-sensor-faults", picture(0, 0, 0x00, faults())},
        {"picture-one-module-two-fans-sensor-faults", picture(0, 1, 0x00, faults())},
        {"picture-two-modules-four-fans-sensor-faults", picture(1, 3, 0x00, faults())},
        {"picture-three-modules-six-fans-sensor-faults", picture(2, 4, 0x00, faults())},
        {"status-airswitch-disabled", {{field::airswitchFlags, 0x20}}},
        {"warning-grain-overheat", warning(3, 5, 0x00)},
        {"warning-emergency-cooling", warning(3, 5, 0x10)},
        {"warning-cool-down", warning(2, 9, 0x02)},
        {"warning-grain-overheat-cool-down", warning(3, 5, 0x02)},
        {"warning-emergency-cooling-cool-down", warning(3, 5, 0x12)},
        {"warning-rear-door", warning(14, 5, 0x00)},
    };
    return rows;
}

// --- Changes on their way and a lost link ----------------------------------------------------

int64_t changeNow = 0;

// The operator's changes of the load startup delay, plenum 1 and the moisture setpoint on
// their way, the oldest raised `waitedMs` ago, over continuous flow with `screen` open.
GalleryState pendingChangesState(const char* name, int64_t waitedMs, const SceneScreen& screen) {
    // Both lambdas capture `screen` by reference, so it must outlive the state. Every caller
    // passes an element of the static `kSceneScreens`.
    return {name,
            [waitedMs, &screen] {
                showScene(kContinuousFlow);
                // Installs a change clock that reads the file-level `changeNow`, so each request
                // below is stamped with the value `changeNow` holds when it is raised.
                setChangeClock([] { return changeNow; });
                changeNow = 0;
                DryerState& s = theDryer();
                const struct {
                    RequestKind kind;
                    uint8_t bytes[2];
                } asked[] = {{RequestKind::loadDelay, {5, 0}},
                             {RequestKind::plenumSetpoint1, {200, 0}},
                             {RequestKind::moistureSetpoint, {0, 160}}};
                // The three requests are stamped 0, 1000 and 2000 ms.
                for (const auto& a : asked) {
                    raiseRequestWith(s, a.kind, a.bytes, 2);
                    changeNow += 1000;
                }
                // The clock then jumps to `waitedMs`. With 8000, the requests have waited 8000,
                // 7000 and 6000 ms; with 2000, the newest has waited 0 ms.
                changeNow = waitedMs;
                screen.open();
                settle();
            },
            [&screen] {
                screen.close();
                // Every change still on its way is withdrawn before the change clock is removed.
                // Otherwise the next state would start with this state's requests pending.
                for (const PendingChange& c : changesOnTheirWay(theDryer()))
                    withdrawRequest(theDryer(), c.kind);
                setChangeClock(nullptr);
                settle();
            }};
}

// The link lost after the dryer was last seen at 10:42:07: every live value greyed.
GalleryState staleValues(const char* name, const SceneScreen& screen) {
    // Captures `screen` by reference, like `pendingChangesState`. The rows passed in are static.
    return {name,
            [&screen] {
                // Scene 2 is the link-lost scene, so `linkAliveSeconds` is left at zero.
                showScene(kScenes[2]);
                galleryNow = LocalTime{2026, 10, 14, 10, 42, 7};
                setClockSource([] { return galleryNow; });
                // One good frame is counted, so the display treats the values as once received and
                // now stale, rather than never seen.
                theDryer().goodFrames = 1;
                screen.open();
                settle();
                // The clock source is removed as soon as the paint is done, so the fixed time
                // shows only in this state's picture.
                setClockSource(nullptr);
            },
            [&screen] {
                screen.close();
                theDryer().goodFrames = 0;
                settle();
            }};
}

// --- Dialogs ---------------------------------------------------------------------------------

Window openedDialog = nullptr;

// The close step of the help viewer states. The warning is cleared in the decoded `status`, not in
// the frame, and the ticks let the display notice it.
void clearWarning() {
    DryerState& s = theDryer();
    writeField(s.status, field::warningNode, 0);
    writeField(s.status, field::warningId, 0);
    for (int i = 0; i < 3; ++i)
        fireTimer(mainWindow(), timerTenths);  // the viewers close with the warning
    processPending();
}

// The warning with this node and id is raised through the scene bytes, so the viewer opens over a
// warning that is really showing.
GalleryState helpViewer(const char* name, uint8_t node, uint8_t id) {
    return {name,
            [node, id] {
                showScene(kContinuousFlow, warning(node, id, 0x00));
                openHelpViewer(node, id, screenWindow(Screen::warning), false);
                settle();
            },
            clearWarning};
}

// The shutdown history over the view selection window, filled with a season's shutdowns,
// sorted by date/time or, with `sortCommand`, by another column.

GalleryState historyDialog(const char* name, int sortCommand) {
    // The shutdown history is shared with every later state, so it is emptied before the twelve
    // entries are written.
    return {name,
            [sortCommand] {
                showScene(kContinuousFlow);
                flushShutdownHistory();  // a clear is refused while the history is busy
                clearShutdownHistory();
                // The clock reads `galleryNow`, which the loop moves before each record, so each
                // shutdown gets its own timestamp.
                setClockSource([] { return galleryNow; });
                const uint8_t shutdowns[][2] = {{14, 5},  {3, 5},  {2, 9},  {15, 2},
                                                {1, 1},   {8, 3},  {14, 5}, {7, 19},
                                                {14, 24}, {4, 18}, {15, 3}, {6, 2}};
                for (size_t i = 0; i < std::size(shutdowns); ++i) {
                    // Each entry moves forward two days and one hour; its minute is 7 * i modulo
                    // 60. Entry 0 is day 3 at 5:00. Entry 11 is day 25 at 16:17, because 77 modulo
                    // 60 is 17.
                    galleryNow = LocalTime{2026,
                                           10,
                                           static_cast<int>(3 + 2 * i),
                                           static_cast<int>(5 + i),
                                           static_cast<int>(7 * i % 60),
                                           0};
                    recordShutdownWarning(shutdowns[i][0], shutdowns[i][1]);
                    // Flushed after every record, so each one is written while its own time is
                    // current.
                    flushShutdownHistory();
                }
                setClockSource(nullptr);
                // The view selection window is shown only while the dialog is opened with it as
                // owner, then hidden again. Only the dialog is seen over the main screen.
                showWindow(screenWindow(Screen::viewSelection), true);
                openedDialog = openHistoryDialog(screenWindow(Screen::viewSelection));
                showWindow(screenWindow(Screen::viewSelection), false);
                // Row 2 of the history list is selected, so the picture shows a selected row.
                listViewSelect(openedDialog, kHistoryListId, 2);
                // A `sortCommand` of zero leaves the default date/time order.
                if (sortCommand) sendCommand(openedDialog, sortCommand);
                settle();
            },
            [] {
                endDialog(openedDialog);
                openedDialog = nullptr;
                processPending();
            }};
}

// The CHANGES view over the history dialog, with a morning's changes: confirmed, withdrawn,
// one from the dryer itself and one still waiting for the dryer's echo.
GalleryState changesView() {
    // The change log is flushed before the five changes are recorded and again after. The dialog
    // then reads a log holding exactly what is written here.
    return {
        "history-changes",
        [] {
            showScene(kContinuousFlow);
            flushChangeLog();
            const struct {
                int minute;
                const char* what;
                const char* from;
                const char* to;
                ChangeSource source;
                int echo;  // seconds until the echo; 0 withdrawn, -1 still pending
            } changes[] = {
                {2, "Load Delay", "2:00", "2:30", ChangeSource::panel, 1},
                {9, "Plenum Temperature", "180 \u00b0F", "190 \u00b0F", ChangeSource::panel, 2},
                {15, "Cool Down Timer", "0:00", "10:00", ChangeSource::panel, 0},
                {31, "Moisture Setpoint", "15.5 %", "15.0 %", ChangeSource::dryer, 0},
                {47, "Grain Temperature", "110 \u00b0F", "105 \u00b0F", ChangeSource::panel, -1},
            };
            // Every change is stamped at 8 o'clock plus its minute. The echo is placed in the
            // seconds field: the plenum change, confirmed after 2 s, settles at 8:09:02.
            for (const auto& c : changes) {
                const LocalTime at{2026, 10, 27, 8, c.minute, 0};
                const ChangeId id = recordChange(at, c.what, c.from, c.to, c.source);
                LocalTime settled = at;
                settled.second = c.echo;
                // Only panel changes get a confirmed or never-confirmed record. The dryer's own
                // change and the one with echo -1 get neither, and the latter stays waiting.
                if (c.source == ChangeSource::panel && c.echo > 0) recordConfirmed(id, settled);
                if (c.source == ChangeSource::panel && c.echo == 0)
                    recordNeverConfirmed(id, settled);
            }
            flushChangeLog();
            showWindow(screenWindow(Screen::viewSelection), true);
            openedDialog = openHistoryDialog(screenWindow(Screen::viewSelection));
            showWindow(screenWindow(Screen::viewSelection), false);
            // Pressing CHANGES inside the history dialog opens the changes dialog. That is why the
            // close step looks it up by `kChangesDialogId`.
            sendCommand(openedDialog, kHistoryChangesId);
            settle();
        },
        [] {
            // The changes dialog is ended before the history dialog it was opened from.
            endDialog(findDialog(kChangesDialogId));
            endDialog(openedDialog);
            openedDialog = nullptr;
            processPending();
        }};
}

// The meter-roll speed dialog for each moisture-control type, over the main screen.
struct MeterRollState {
    const char* name;
    uint8_t mcControl, dryingMode, speedStep, learning;
    bool byTouch;
};

// One row per control type. The mode, speed step, learning minutes and touch flag are written as
// given. Only the batch row sets drying mode 1, and only the variable-automatic row has a speed
// step.
const MeterRollState kMeterRollStates[] = {
    {"meter-roll-temperature-two-speed", 0x81, 0, 0, 0, true},
    {"meter-roll-temperature-on-off", 0xC1, 0, 0, 0, true},
    {"meter-roll-three-speed-tracking", 0x22, 0, 0, 0, true},
    {"meter-roll-three-speed-knob", 0x02, 0, 0, 0, false},
    {"meter-roll-variable-automatic", 0x83, 0, 3, 0, false},
    {"meter-roll-five-speed", 0x04, 0, 0, 0, true},
    {"meter-roll-batch", 0x00, 1, 0, 0, true},
};

// Captures the row by reference. Every caller passes an element of the static `kMeterRollStates`.
GalleryState meterRollDialog(const MeterRollState& st) {
    return {st.name,
            [&st] {
                showScene(kContinuousFlow);
                DryerState& s = theDryer();
                // These are written into the decoded `status` after `showScene`, so they bypass
                // the frame and decoder. The dialog reads them as they stand.
                writeField(s.status, field::mcControl, st.mcControl);
                writeField(s.status, field::dryingMode, st.dryingMode);
                writeField(s.status, field::mcSpeedStep, st.speedStep);
                writeField(s.status, field::mcLearningMinutes, st.learning);
                writeField(s.status, field::speedOffset, 55);
                const uint8_t speeds[] = {85, 62, 100};
                for (int i = 0; i < 3; ++i)
                    writeField(s.status, field::meterRollSpeed[i], speeds[i]);
                // Whether the speed was set by touch is kept in the dryer state, not in the status
                // bytes. The close step resets it to 0.
                s.meterSpeedByTouch = st.byTouch;
                openedDialog = openMeterRollSpeedDialog(mainWindow());
                settle();
            },
            [] {
                endDialog(openedDialog);
                openedDialog = nullptr;
                theDryer().meterSpeedByTouch = 0;
                processPending();
            }};
}

// The timer editor over the timer selection screen; in batch drying the two-stage batch
// panel and the editor it opens.
void closeTimerEditor() {
    // The editor is found by its dialog id, because it was opened by a button press and its window
    // was never returned here.
    endDialog(findDialog(kTimerEditorDialogId));
    processPending();
}

// Shows the scene first, then ORs bit 0x02 into the drying control byte through the shared byte
// reference, keeping the other bits. For example, 0x00 becomes 0x02. The batch drying screen is
// invalidated so it repaints with two stages.
void showTwoStageBatch(const DryerScene& scene) {
    showScene(scene);
    SharedByte& control = theDryer().status[field::dryingControl.offset];
    control = control | 0x02;
    invalidate(screenWindow(Screen::batchDrying));
    settle();
}

// Adds one timer editor state for each scene. The staged-batch scene gets two more: the two-stage
// batch panel, and that panel with its editor open.
void addTimerEditors(std::vector<GalleryState>& states, const DryerScene& scene) {
    const std::string n = scene.name;
    states.push_back({n + "-timer-editor",
                      [&scene] {
                          showScene(scene);
                          sendCommand(mainWindow(), cmdTimers);
                          // The load delay panel is found by window class, and the first timer
                          // button's id is sent to it. This opens the editor over the timer
                          // selection screen.
                          sendCommand(findWindow(kLoadDelayPanelClass, ""), kTimerButtons[0].id);
                          settle();
                      },
                      [] {
                          closeTimerEditor();
                          backToMainScreen();
                      }});
    // Only the staged-batch scene has a batch drying screen to show.
    if (std::string(scene.name) != "staged-batch") return;
    states.push_back({n + "-batch-two-stage", [&scene] { showTwoStageBatch(scene); }, nothing});
    states.push_back({n + "-batch-timer-editor",
                      [&scene] {
                          showTwoStageBatch(scene);
                          sendCommand(screenWindow(Screen::batchDrying), kBatchHiHeatButtonId);
                          settle();
                      },
                      closeTimerEditor});
}

// The temperature selection screen in its layouts, alone and with its editor open.
struct TempScene {
    const char* name;
    uint8_t mode, fans, dryingControl;
    bool celsius;
};

const TempScene kTempScenes[] = {
    {"temperature-six-fans", 0, 4, 0x00, false},
    {"temperature-one-fan-celsius", 0, 0, 0x00, true},
    {"temperature-dual-plenum", 1, 1, 0x02, false},
    {"temperature-dual-plenum-celsius", 1, 1, 0x02, true},
};

// Every temperature row is shown over continuous flow, with the mode, fan code, control byte and
// Celsius bit 0x80 taken from the row. The grain setpoints are fixed at 120 and 100.
void showTempScreen(const TempScene& t) {
    Bytes b = {{field::dryingMode, t.mode},
               {field::fanHeaterCountCode, t.fans},
               {field::dryingControl, t.dryingControl},
               {field::displayOptions, t.celsius ? 0x80 : 0x00},
               {field::grainHiSetpoint, 120},
               {field::grainLoSetpoint, 100}};
    // Six plenum setpoints from 175 to 200 in steps of 5, and two low setpoints, 140 and 150.
    for (int p = 0; p < 6; ++p)
        b.push_back({field::plenumSetpoint[p], 175 + 5 * p});
    for (int p = 0; p < 2; ++p)
        b.push_back({field::plenumLoSetpoint[p], 140 + 10 * p});
    showScene(kContinuousFlow, b);
    sendCommand(mainWindow(), cmdTemps);
    settle();
}

// Each of the four rows yields two states, the screen alone and with its editor, for eight in all.
// The lambdas capture the static rows by reference.
void addTempScreens(std::vector<GalleryState>& states) {
    for (const TempScene& t : kTempScenes) {
        states.push_back({t.name, [&t] { showTempScreen(t); }, backToMainScreen});
        states.push_back({std::string(t.name) + "-editor",
                          [&t] {
                              showTempScreen(t);
                              // The editor opens for the first entry of `kTempSettings`, owned by
                              // the temperature selection screen.
                              openedDialog = openTempEditorDialog(kTempSettings[0],
                                                                  screenWindow(Screen::tempSelect));
                              settle();
                          },
                          [] {
                              endDialog(openedDialog);
                              openedDialog = nullptr;
                              backToMainScreen();
                          }});
    }
}

// The moisture setpoint dialog, and its keypad with a value typed.
void openMoistureDialog() {
    // The dialog is owned by the line graph screen and opened directly, with no button press on
    // the main window.
    showScene(kContinuousFlow);
    openedDialog = openMoistureSetpointDialog(screenWindow(Screen::lineGraph));
    settle();
}

void closeMoistureDialog() {
    endDialog(openedDialog);
    openedDialog = nullptr;
    processPending();
}

// The staged batch setup over the setup selection screen, in a few choices of criteria,
// options and safety parameters; one with the MAX TIME editor open over it.
struct BatchSetupScene {
    const char* name;
    uint8_t fans, dryingControl, controlOptions, displayOptions;
    bool maxTimeEditor;
};

// `fans` goes into the fan/heater count code, and the three bytes go into the fields of the same
// names. Only the last row opens the MAX TIME editor.
const BatchSetupScene kBatchSetupScenes[] = {
    {"batch-setup-no-criterion", 2, 0x00, 0x00, 0x20, false},
    {"batch-setup-time-and-temp-dual", 0, 0x32, 0x00, 0x38, false},
    {"batch-setup-moisture-two-thirds", 1, 0x40, 0x20, 0x38, false},
    {"batch-setup-temperature-safety-off", 0, 0x20, 0x10, 0x00, false},
    {"batch-setup-max-time-editor", 0, 0x20, 0x00, 0x28, true},
};

void addBatchSetup(std::vector<GalleryState>& states) {
    for (const BatchSetupScene& b : kBatchSetupScenes)
        states.push_back({b.name,
                          [&b] {
                              // Every batch setup row uses scene 1, staged batch. The max time is
                              // fixed at 95 * 60 + 30 = 5730 and the maximum grain temperature at
                              // 140.
                              showScene(kScenes[1], {{field::fanHeaterCountCode, b.fans},
                                                     {field::dryingControl, b.dryingControl},
                                                     {field::controlOptions, b.controlOptions},
                                                     {field::displayOptions, b.displayOptions},
                                                     {field::maxTime, 95 * 60 + 30},
                                                     {field::maxGrainTemp, 140}});
                              sendCommand(mainWindow(), cmdSetup);
                              openedDialog =
                                  openBatchSetupDialog(screenWindow(Screen::setupSelection));
                              // The MAX TIME editor is opened by its button id inside the batch
                              // setup dialog, so it stacks over that dialog.
                              if (b.maxTimeEditor) sendCommand(openedDialog, kBatchMaxTimeId);
                              settle();
                          },
                          [] {
                              endDialog(openedDialog);
                              openedDialog = nullptr;
                              backToMainScreen();
                          }});
}

// --- The data logs ---------------------------------------------------------------------------

LocalTime logNow{2026, 12, 15, 14, 55, 0};

// An afternoon of drying: a short-term sample every ten minutes up to now, a long-term log
// of `logRecords` (42 % full unless given), the dryer unloading with logging on, and one
// second of the display's own logging.
void showLogs(size_t logRecords = 140000) {
    showScene(kContinuousFlow, {{field::operationFlags2, 0x01}, {field::dataLoggerSetting, 0x01}});
    clearShortTermLog();
    // Forty samples, 600 s apart, ending 600 s before `logNow`. Sample 0 is 24000 s (6 h 40 min)
    // back, which makes it 8:15 against 14:55.
    for (int i = 0; i < 40; ++i) {
        const LocalTime t = fromEpochSeconds(toEpochSeconds(logNow) - (40 - i) * 600);
        GraphSample g;
        // Each value is its base plus a small remainder, because `*` binds before `%`. For
        // example, for i = 3 the grain temperature is 104 + 21 % 9 = 107.
        g.values.dryerGrainTemp = static_cast<uint16_t>(104 + i * 7 % 9);
        g.values.grainTempIn = static_cast<uint16_t>(520 + i * 13 % 40);
        g.values.moistureIn = static_cast<uint16_t>(228 + i * 17 % 31);
        g.values.grainTempOut = static_cast<uint16_t>(930 + i * 11 % 45);
        g.values.moistureOut = static_cast<uint16_t>(150 + i * 5 % 9);
        g.speed = static_cast<uint16_t>(45 + i * 3 % 12);
        g.hour = static_cast<uint8_t>(t.hour);
        g.minute = static_cast<uint8_t>(t.minute);
        g.month = static_cast<uint8_t>(t.month);
        g.day = static_cast<uint8_t>(t.day);
        appendShortTermSample(g, t);
    }
    createDirectory(kLongTermLogFolder);
    // The long-term log is a zero-filled file of `logRecords * kLongTermRecordBytes` bytes. Only
    // its size carries meaning here.
    const std::vector<uint8_t> log(logRecords * kLongTermRecordBytes);
    writeFile(kLongTermLogPath, log.data(), log.size());
    // The clock is pinned to `logNow` before the seconds tick, so the display's own logging runs
    // at that time. `clearLogs` removes the clock source again.
    setClockSource([] { return logNow; });
    fireTimer(mainWindow(), timerSeconds);
    settle();
}

// Back to the start of a run without logs.
void clearLogs() {
    // Either dialog may have been opened by the state being closed, so each is ended only if it is
    // found.
    for (const int id : {kSampleTimeDialogId, kDataLoggerDialogId})
        if (const Window dialog = findDialog(id)) endDialog(dialog);
    clearShortTermLog();
    deleteLongTermLog();
    setClockSource(nullptr);
    // The tick counters and the used-percent figure are reset, so the next state does not inherit
    // counts from this run.
    ticks = TickState{};
    logUsedPercent = 0;
    backToMainScreen();
    processPending();
}

// Opens the data logger dialog over extended setup, reached through the setup selection screen in
// the same way as the extended-setup scene screen.
void openDataLoggerOverSetup() {
    sendCommand(mainWindow(), cmdSetup);
    sendCommand(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
    openDataLoggerDialog(screenWindow(Screen::extendedSetup));
    settle();
}

void addLogStates(std::vector<GalleryState>& states) {
    states.push_back({"status-chart-filled", [] { showLogs(); }, clearLogs});
    states.push_back({"status-chart-scrolled",
                      [] {
                          showLogs();
                          MsgArg up;
                          up.id = kChartScrollBarId;
                          up.code = static_cast<int>(ScrollCode::pageUp);
                          for (int i = 0; i < 2; ++i)
                              sendMessage(screenWindow(Screen::averageValues), Msg::vScroll, up);
                          settle();
                      },
                      clearLogs});
    states.push_back({"sample-time-dialog",
                      [] {
                          showLogs();
                          sendCommand(screenWindow(Screen::averageValues), kChartSampleTimeId);
                          settle();
                      },
                      clearLogs});
    states.push_back({"data-logger-dialog",
                      [] {
                          showLogs();
                          openDataLoggerOverSetup();
                      },
                      clearLogs});
    // A full log: the dialog at 100 %, the chart saying FULL behind the setup screen.
    states.push_back({"data-logger-dialog-full",
                      [] {
                          // The record count is the log limit divided by the record size, which
                          // makes the file as large as the limit allows in whole records.
                          showLogs(kLongTermLogLimit / kLongTermRecordBytes);
                          openDataLoggerOverSetup();
                      },
                      clearLogs});
}

// --- The graph window over a simulated day ---------------------------------------------------

// The logs of 28 hours of continuous-flow drying by the simulated dryer (a little over 24
// hours of unloading: a full graph file and a growing one), written once per disk.
void writeDryingDay() {
    // Remembers which disk path the day was written to. The day is written again only when
    // `hostPath` gives a different disk; repeat visits to the graph states reuse the files.
    static std::string writtenOn;
    const std::string disk = hostPath("\\Hard Disk");
    if (writtenOn == disk) return;
    LogDayOptions day;
    // 28 * 3600 = 100800 simulated seconds.
    day.seconds = 28 * 3600;
    writeLogDay(day);
    writtenOn = disk;
}

struct GraphDay {
    const char* name;
    int scale;         // 0..3: 1, 2, 4, 8 hours
    uint8_t traces;    // bit per trace, incoming moisture first
    int hoursBack;     // scrolled this far back
    bool setupDialog;  // with the setup dialog open
};

// The trace masks use bit 0 for the first trace. 0x05 turns on traces 0 and 2, 0x1A turns on
// traces 1, 3 and 4, 0x21 turns on traces 0 and 5, and 0x3F turns on all six.
const GraphDay kGraphDays[] = {
    {"graph-day-one-hour-every-trace", 0, 0x3F, 0, false},
    {"graph-day-eight-hours-every-trace", 3, 0x3F, 0, false},
    {"graph-day-two-hours-moistures", 1, 0x05, 0, false},
    {"graph-day-four-hours-temperatures", 2, 0x1A, 3, false},
    {"graph-day-one-hour-at-end", 0, 0x21, 24, false},
    {"graph-day-setup-dialog", 2, 0x3F, 0, true},
};

// Sends one horizontal scroll message per step to the graph screen's scroll bar. A `times` of zero
// sends nothing.
void scrollGraph(ScrollCode code, int times) {
    MsgArg arg;
    arg.id = kGraphScrollBarId;
    arg.code = static_cast<int>(code);
    for (int i = 0; i < times; ++i)
        sendMessage(screenWindow(Screen::graph), Msg::hScroll, arg);
}

GalleryState graphDay(const GraphDay& g) {
    return {g.name,
            [&g] {
                showScene(kContinuousFlow);
                writeDryingDay();
                displaySettings.graphScale = g.scale;
                // Bit t of the mask turns trace t on or off, so every one of the six traces is
                // set, not only those turned on.
                for (int t = 0; t < 6; ++t)
                    displaySettings.graphTraces[t] = (g.traces >> t) & 1;
                graphView(true);
                processPending();  // the plot's paint takes in what the log now holds
                // The graph is scrolled back `hoursBack` line-up steps, after the paint has taken
                // in the log.
                scrollGraph(ScrollCode::lineUp, g.hoursBack);
                if (g.setupDialog) openedDialog = openGraphSetupDialog(screenWindow(Screen::graph));
                settle();
            },
            [] {
                if (openedDialog) endDialog(openedDialog);
                openedDialog = nullptr;
                // Closing scrolls 48 line-down steps, more than the 24 of the longest row, so the
                // graph is back at its end before the settings are reset.
                scrollGraph(ScrollCode::lineDown, 48);
                displaySettings.graphScale = 0;
                displaySettings.graphTraces = {};
                graphView(false);
                processPending();
            }};
}

// The extended setup screen with the buttons the dryer's configuration shows (after the
// one-second tick), alone or with one of its dialogs opened by its button.
struct ExtendedSetupState {
    const char* name;
    const DryerScene* scene;
    Bytes bytes;
    int button;    // pressed on the screen, 0 for none
    int dialogId;  // the dialog it opens
};

// Static rows, captured by reference in `extendedSetup`. The first row is the only one shown over
// staged batch, and a `button` of 0 opens no dialog.
const std::vector<ExtendedSetupState>& extendedSetupStates() {
    static const std::vector<ExtendedSetupState> rows = {
        {"extended-setup-configured-buttons",
         &kScenes[1],
         {{field::dryerConfigFlags, 0x06}, {field::dryerModelCode, 0x00}},
         0,
         0},
        {"extended-setup-model-number",
         &kContinuousFlow,
         {{field::dryerConfigFlags, 0x06}, {field::dryerModelCode, 0x20}},
         0,
         0},
        {"printer-setup-dialog",
         &kContinuousFlow,
         {{field::mcPrinterSettings[0], 12}, {field::mcPrinterSettings[1], 2}},
         kPrinterSetupButtonId,
         kPrinterSetupDialogId},
        {"printer-setup-dialog-disabled",
         &kContinuousFlow,
         {{field::mcPrinterSettings[0], 99},
          {field::mcPrinterSettings[1], 0},
          {field::mcPrinterSetup[1], 0x40}},
         kPrinterSetupButtonId,
         kPrinterSetupDialogId},
        {"user-settings-dialog",
         &kContinuousFlow,
         {},
         kUserSettingsButtonId,
         kUserSettingsDialogId},
    };
    return rows;
}

GalleryState extendedSetup(const ExtendedSetupState& st) {
    return {st.name,
            [&st] {
                showScene(*st.scene, st.bytes);
                sendCommand(mainWindow(), cmdSetup);
                sendCommand(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
                // The seconds tick comes after extended setup has opened, so the buttons that
                // depend on the dryer's configuration have been laid out when the button is
                // pressed.
                fireTimer(mainWindow(), timerSeconds);
                if (st.button) sendCommand(screenWindow(Screen::extendedSetup), st.button);
                settle();
            },
            [&st] {
                // The dialog is looked up by id, because the button opened it and no window was
                // kept. Rows without a dialog skip this.
                if (st.dialogId) endDialog(findDialog(st.dialogId));
                backToMainScreen();
            }};
}

// The drying mode and continuous-flow setup dialogs over the setup selection screen, each
// with the bytes of its dryer.
struct SetupDialogState {
    const char* name;
    Bytes bytes;
    void (*open)();
};

// Opens the drying mode dialog with default options.
void openDryingMode() {
    openedDialog = openDryingModeDialog(screenWindow(Screen::setupSelection), {});
}
void openCfSetup() {
    openedDialog = openContinuousFlowSetupDialog(screenWindow(Screen::setupSelection));
}
// Over the continuous flow setup that opens it, the inner pair selected with `select`.
void openBracket(bool select) {
    // The continuous-flow setup dialog is opened first, and the bracket dialog is owned by it.
    // Closing `openedDialog`, the setup dialog, therefore ends both.
    openCfSetup();
    const Window bracket = openBracketSetupDialog(openedDialog);
    if (select) sendCommand(bracket, kBracketSelectId);
}

// Each row's bytes go over continuous flow, and `open` is called once the setup selection screen
// is showing. The two bracket rows differ in control byte, setpoint field, first two bracket
// settings and whether the inner pair is selected.
const SetupDialogState kSetupDialogStates[] = {
    {"drying-mode-continuous-flow", {{field::dryingMode, 0}}, openDryingMode},
    {"drying-mode-staged-batch", {{field::dryingMode, 1}}, openDryingMode},
    {"drying-mode-no-batch-dryer",
     {{field::dryingMode, 1}, {field::dryerModelCode, 0x20}},
     openDryingMode},
    {"cf-setup-temperature-two-speed",
     {{field::mcControl, 0x81}, {field::displayOptions, 0x30}, {field::maxGrainTemp, 150}},
     openCfSetup},
    {"cf-setup-moisture-five-speed",
     {{field::mcControl, 0x84}, {field::controlOptions, 0x81}, {field::maxGrainTemp, 180}},
     openCfSetup},
    {"bracket-moisture",
     {{field::mcControl, 0x84},
      {field::moistureSetpoint, 155},
      {field::bracketSettings[0], 6},
      {field::bracketSettings[1], 3},
      {field::bracketSettings[2], 6},
      {field::bracketSettings[3], 3},
      {field::speedOffset, 55},
      {field::meterRollSpeed[1], 60}},
     [] { openBracket(false); }},
    {"bracket-temperature-inner",
     {{field::mcControl, 0x85},
      {field::grainTempSetpoint, 105},
      {field::bracketSettings[0], 3},
      {field::bracketSettings[1], 1},
      {field::bracketSettings[2], 6},
      {field::bracketSettings[3], 3},
      {field::speedOffset, 55},
      {field::meterRollSpeed[1], 60}},
     [] { openBracket(true); }},
};

// Captures the static rows by reference.
void addSetupDialogs(std::vector<GalleryState>& states) {
    for (const SetupDialogState& st : kSetupDialogStates)
        states.push_back({st.name,
                          [&st] {
                              showScene(kContinuousFlow, st.bytes);
                              sendCommand(mainWindow(), cmdSetup);
                              st.open();
                              settle();
                          },
                          [] {
                              endDialog(openedDialog);  // with the dialogs it opened
                              openedDialog = nullptr;
                              backToMainScreen();
                          }});
}

// The hardware setup in its layouts and the two burner dialogs, over the screens that open
// them.
Window openHardwareSetup(Window owner) {
    // Gives the hardware setup the same `Window(Window)` shape as the burner dialog openers,
    // passing null for the second argument.
    return openHardwareSetupDialog(owner, nullptr);
}

// `over` names the screen the dialog is opened over, and `presses` are command ids sent to the
// dialog in order after it opens.
struct HardwareDialogState {
    const char* name;
    Bytes bytes;
    Screen over;
    Window (*open)(Window owner);
    std::vector<int> presses;
};

const HardwareDialogState kHardwareDialogStates[] = {
    {"hardware-setup-length",
     {{field::moduleCountCode, 1},
      {field::fanHeaterCountCode, 3},
      {field::loadSystemCode, 1},
      {field::fuelTypeCode, 1},
      {field::dryerLengthCode, 6},
      {field::dryerConfigFlags, 0x02},
      {field::dryerModelCode, 0x85}},
     Screen::extendedSetup,
     openHardwareSetup,
     {}},
    {"hardware-setup-one-module",
     {{field::moduleCountCode, 0},
      {field::fanHeaterCountCode, 0},
      {field::dryerLengthCode, 12},
      {field::dryerModelCode, 0x00}},
     Screen::extendedSetup,
     openHardwareSetup,
     {kFanHeatersSelectId}},
    {"hardware-setup-model-number",
     {{field::fanHeaterCountCode, 2}, {field::dryerLengthCode, 11}, {field::dryerModelCode, 0x25}},
     Screen::extendedSetup,
     openHardwareSetup,
     {}},
    {"burner-mode",
     {{field::burnerMode.plenum(1), 0x00},
      {field::burnerMode.plenum(2), 0x01},
      {field::burnerMode.plenum(3), 0x03},
      {field::burnerMode.plenum(4), 0x02},
      {field::burnerMode.plenum(5), 0x03},
      {field::burnerMode.plenum(6), 0x01}},
     Screen::setupSelection,
     openBurnerModeDialog,
     {burnerModeSelectId(4)}},
    {"burner-differential",
     {{field::burnerDifferential.plenum(1), 3},
      {field::burnerDifferential.plenum(2), 1},
      {field::burnerDifferential.plenum(3), 5},
      {field::burnerDifferential.plenum(4), 2},
      {field::burnerDifferential.plenum(5), 4},
      {field::burnerDifferential.plenum(6), 3}},
     Screen::extendedSetup,
     openBurnerDifferentialDialog,
     {kDifferentialPlenumIds[3]}},
};

GalleryState hardwareDialog(const HardwareDialogState& st) {
    return {st.name,
            [&st] {
                showScene(kContinuousFlow, st.bytes);
                sendCommand(mainWindow(), cmdSetup);
                // Only dialogs over extended setup need the extended button. The burner mode
                // dialog is opened straight over setup selection.
                if (st.over == Screen::extendedSetup)
                    sendCommand(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
                openedDialog = st.open(screenWindow(st.over));
                // The presses are sent in list order. An empty list leaves the dialog as opened.
                for (int id : st.presses)
                    sendCommand(openedDialog, id);
                settle();
            },
            [] {
                endDialog(openedDialog);
                openedDialog = nullptr;
                backToMainScreen();
            }};
}

// The service dialogs at the widest texts they show: a September Wednesday afternoon and
// memory figures of eleven digits.
LocalTime serviceClock() {
    // The seventh value is passed to `LocalTime` as given.
    return LocalTime{2026, 9, 30, 12, 59, 59, 3};
}
MemoryStatus serviceMemory() {
    return {17179869184u, 12884901888u};
}

// Closing resets both the clock source and the memory source installed by `serviceDialog`, so
// later states get the real sources back.
void closeServiceDialog() {
    endDialog(openedDialog);
    openedDialog = nullptr;
    setClockSource(nullptr);
    setMemoryStatusSource(nullptr);
    backToMainScreen();
}

// Unlike most builders, this one captures its bytes by value in the open lambda, so a temporary
// such as `panelBits()` can be passed.
GalleryState serviceDialog(const char* name, Screen owner, Window (*open)(Window),
                           Bytes bytes = {}) {
    return {name,
            [owner, open, bytes] {
                showScene(kContinuousFlow, bytes);
                // Both sources stay installed for as long as the state is shown; only
                // `closeServiceDialog` removes them.
                setClockSource(serviceClock);
                setMemoryStatusSource(serviceMemory);
                if (owner == Screen::extendedSetup) {
                    sendCommand(mainWindow(), cmdSetup);
                    sendCommand(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
                }
                // `open` returns the window the close step will end. For the panel tests this is
                // System Diagnostics, not the test.
                openedDialog = open(screenWindow(owner));
                settle();
            },
            closeServiceDialog};
}

Window openDiagnostics(Window owner) {
    // Opens System Diagnostics with default options, in the `Window(Window)` shape `serviceDialog`
    // expects.
    return openSystemDiagnosticsDialog(owner, {});
}

// A panel test over System Diagnostics (closing that closes the test); returns the latter.
template <Window (*openTest)(Window)>
Window overDiagnostics(Window owner) {
    // The test is opened with diagnostics as its owner, and the window it returns is not kept.
    // Only diagnostics goes back to the caller.
    const Window diagnostics = openDiagnostics(owner);
    openTest(diagnostics);
    return diagnostics;
}

// Airswitch testing disabled on every fan/heater, the modes left as they are.
Bytes airswitchDisabled() {
    // Writes 0x07 into each of the `field::burnerMode.count` burner mode entries.
    Bytes b;
    for (int i = 0; i < field::burnerMode.count; ++i)
        b.push_back({field::burnerMode[i], 0x07});
    return b;
}

// Switch inputs and lamp outputs with a few bits set.
Bytes panelBits() {
    // The bytes are shared by the light-output and switch-test states, so both tests show the same
    // bits.
    return {{field::switchLightOutputs[0], 0x05}, {field::switchLightOutputs[1], 0x81},
            {field::lightOutputsState[0], 0x3C},  {field::lightOutputsState[1], 0xF0},
            {field::controlFlags, 0x21},          {field::switchInputs[1], 0x90},
            {field::dryerConfigFlags, 0x48},      {field::dryerModelCode, 0x11}};
}

// Seven service states. Set time/date, diagnostics and the two panel tests open over extended
// setup; system info and software info open over view selection.
void addServiceDialogs(std::vector<GalleryState>& states) {
    states.push_back(serviceDialog("set-time-date-dialog", Screen::extendedSetup, openClockDialog));
    states.push_back(
        serviceDialog("system-info-dialog", Screen::viewSelection, openSystemInfoDialog));
    states.push_back(
        serviceDialog("software-info-dialog", Screen::viewSelection, openSoftwareInfoDialog));
    states.push_back(
        serviceDialog("system-diagnostics-dialog", Screen::extendedSetup, openDiagnostics));
    states.push_back(serviceDialog("system-diagnostics-airswitch-disabled", Screen::extendedSetup,
                                   openDiagnostics, airswitchDisabled()));
    states.push_back(serviceDialog("light-outputs-dialog", Screen::extendedSetup,
                                   overDiagnostics<openLightOutputsDialog>, panelBits()));
    states.push_back(serviceDialog("switch-test-dialog", Screen::extendedSetup,
                                   overDiagnostics<openSwitchTestDialog>, panelBits()));
}

// A dialog of the setup menus over the setup selection screen or the extended setup screen,
// with `bytes` over continuous flow; `then` presses buttons in it before the picture.
struct MenuDialog {
    const char* name;
    Bytes bytes;
    bool extended;
    Window (*open)(Window owner);
    void (*then)(Window dialog);
};

const std::vector<MenuDialog>& menuDialogs() {
    // Incoming 21.5 % at 58.4 F, discharge 15.2 % at 104.7 F.
    const Bytes readings{{field::moistureIn, 215},   {field::grainTempIn, 584},
                         {field::moistureOut, 152},  {field::grainTempOut, 1047},
                         {field::moistureCalA, -5},  {field::moistureCalB, 12},
                         {field::moistureCalC, -20}, {field::moistureCalD, 0}};
    // Built on the first call and kept static, so the `menuDialog` lambdas can capture the rows by
    // reference. `readings` is copied into the calibration row.
    static const std::vector<MenuDialog> rows = {
        {"unload-parameters-by-length",
         {{field::dryerLengthCode, 6},
          {field::dryerModelCode, 0x80},
          {field::maxUnloadRate, 80},
          {field::minUnloadRate, 10}},
         false,
         openUnloadParametersDialog,
         nullptr},
        {"unload-parameters-by-capacity",
         {{field::dryerLengthCode, 10},
          {field::dryerModelCode, 0x20},
          {field::maxUnloadRate, 100},
          {field::minUnloadRate, 5}},
         false,
         openUnloadParametersDialog,
         nullptr},
        {"unload-parameters-no-note",
         {{field::dryerModelCode, 0x00}, {field::maxUnloadRate, 55}, {field::minUnloadRate, 10}},
         false,
         openUnloadParametersDialog,
         nullptr},
        {"plenum-temp-manager-on",
         {{field::plenumTempManager, 0x9B}},
         false,
         openPlenumTempManagerDialog,
         nullptr},
        {"plenum-temp-manager-off-longest",
         {{field::plenumTempManager, 0x3F}},
         false,
         openPlenumTempManagerDialog,
         nullptr},
        {"moisture-calibration", readings, false, openMoistureCalibrationDialog, nullptr},
        {"moisture-calibration-limits",
         {{field::moistureIn, 0},
          {field::grainTempIn, -123},
          {field::moistureOut, 999},
          {field::grainTempOut, 2345},
          {field::moistureCalA, -100},
          {field::moistureCalB, 100},
          {field::moistureCalC, -100},
          {field::moistureCalD, 100}},
         false,
         openMoistureCalibrationDialog,
         nullptr},
        {"unload-bushels-setup",
         {{field::unloadBushelsPercent, 100}, {field::totalBushels, 3600 * 123456}},
         true,
         openUnloadBushelsDialog,
         [](Window d) { sendCommand(d, kBushelsDecreaseId); }},
        {"meter-roll-outputs",
         {{field::meterRollVoltage[0], 200}, {field::meterRollVoltage[1], 40}},
         true,
         openMeterRollVoltageDialog,
         nullptr},
        {"meter-roll-outputs-stepped",
         {{field::meterRollVoltage[0], 254}, {field::meterRollVoltage[1], 1}},
         true,
         openMeterRollVoltageDialog,
         [](Window d) {
             sendCommand(d, kVoltageMaxUpId);
             sendCommand(d, kVoltageMinDownId);
         }},
    };
    return rows;
}

GalleryState menuDialog(const MenuDialog& m) {
    return {m.name,
            [&m] {
                showScene(kContinuousFlow, m.bytes);
                sendCommand(mainWindow(), cmdSetup);
                if (m.extended)
                    sendCommand(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
                openedDialog = m.open(
                    screenWindow(m.extended ? Screen::extendedSetup : Screen::setupSelection));
                // `then` may be null. When set, it presses buttons in the just-opened dialog
                // before the picture is taken.
                if (m.then) m.then(openedDialog);
                settle();
            },
            [] {
                endDialog(openedDialog);
                openedDialog = nullptr;
                backToMainScreen();
            }};
}

// Builds the whole list in a fixed order. Every open and close step works on the same dryer state,
// logs and `openedDialog`, so each state's close must undo its open before the next state runs.
std::vector<GalleryState> buildStates() {
    std::vector<GalleryState> states;
    // Every scene is paired with every scene screen: 3 scenes times 7 screens gives 21 states,
    // named scene first, then screen.
    for (const DryerScene& scene : kScenes)
        for (const SceneScreen& screen : kSceneScreens)
            states.push_back({std::string(scene.name) + "-" + screen.name,
                              [&scene, &screen] {
                                  showScene(scene);
                                  screen.open();
                                  settle();
                              },
                              screen.close});
    // Five states: one timer editor per scene, plus the two batch states that only staged batch
    // adds.
    for (const DryerScene& scene : kScenes)
        addTimerEditors(states, scene);
    // Byte states only show the scene. Their close step does nothing, because the next state's
    // `showScene` resets the dryer anyway.
    for (const ByteState& row : byteStates())
        states.push_back({row.name, [&row] { showScene(kContinuousFlow, row.bytes); }, nothing});
    // A shutdown warning on a screen the operator opened: the strip in place of the window.
    states.push_back({"warning-strip-on-setup",
                      [] {
                          showScene(kContinuousFlow, warning(14, 5, 0x00));
                          sendCommand(mainWindow(), cmdSetup);
                          settle();
                      },
                      backToMainScreen});
    // The indexes select rows of `kSceneScreens`: 0 is main, 3 is timer selection and 4 is
    // temperature selection.
    states.push_back(pendingChangesState("pending-waiting-main", 8000, kSceneScreens[0]));
    states.push_back(pendingChangesState("pending-not-confirmed-main", 40000, kSceneScreens[0]));
    states.push_back(pendingChangesState("pending-timer-selection", 2000, kSceneScreens[3]));
    states.push_back(pendingChangesState("pending-temperature-selection", 2000, kSceneScreens[4]));
    states.push_back(staleValues("link-lost-stale-main", kSceneScreens[0]));
    states.push_back(staleValues("link-lost-stale-timer-selection", kSceneScreens[3]));
    states.push_back(helpViewer("help-viewer-door", 14, 5));
    states.push_back(helpViewer("help-viewer-grain-overheat", 3, 5));
    states.push_back(historyDialog("history-dialog", 0));
    states.push_back(historyDialog("history-dialog-by-node", kHistorySortByNodeId));
    addTempScreens(states);
    // Burner Mode greyed before the tick hides it on a model-number dryer.
    states.push_back({"setup-selection-model-number",
                      [] {
                          showScene(kContinuousFlow, {{field::dryerModelCode, 0x20}});
                          sendCommand(mainWindow(), cmdSetup);
                          settle();
                      },
                      backToMainScreen});
    states.push_back({"moisture-setpoint-dialog", openMoistureDialog, closeMoistureDialog});
    states.push_back({"moisture-setpoint-keypad",
                      [] {
                          openMoistureDialog();
                          sendCommand(openedDialog, kMoistureModifyId);
                          // The keypad is opened by the Modify button in the moisture dialog, so
                          // it is looked up by its own dialog id.
                          const Window keypad = findDialog(kMoistureKeypadDialogId);
                          for (int key : {1163, 1165, 1161})  // 1, 3, 5
                              sendCommand(keypad, key);
                          settle();
                      },
                      closeMoistureDialog});
    for (const MeterRollState& st : kMeterRollStates)
        states.push_back(meterRollDialog(st));
    addBatchSetup(states);
    addLogStates(states);
    for (const GraphDay& g : kGraphDays)
        states.push_back(graphDay(g));
    for (const ExtendedSetupState& st : extendedSetupStates())
        states.push_back(extendedSetup(st));
    addSetupDialogs(states);
    for (const HardwareDialogState& st : kHardwareDialogStates)
        states.push_back(hardwareDialog(st));
    addServiceDialogs(states);
    for (const MenuDialog& m : menuDialogs())
        states.push_back(menuDialog(m));
    // Opened directly over the line graph screen, like the moisture setpoint dialog, with no setup
    // screen to close afterwards.
    states.push_back({"defaults-dipswitch-dialog",
                      [] {
                          showScene(kContinuousFlow);
                          openedDialog = openDefaultsDialog(screenWindow(Screen::lineGraph));
                          settle();
                      },
                      [] {
                          endDialog(openedDialog);
                          openedDialog = nullptr;
                          processPending();
                      }});
    // Last: the states before it keep their animation frames.
    states.push_back(changesView());
    // Returned by value to `galleryStates`, which keeps the only copy.
    return states;
}

}  // namespace

// The list is built on the first call and the same static vector is returned after that. The
// static tables that the states capture by reference stay alive for the whole run.
const std::vector<GalleryState>& galleryStates() {
    static const std::vector<GalleryState> states = buildStates();
    return states;
}

void copyHelpContent(const std::filesystem::path& disk) {
    // Copy failures are reported through `error` rather than thrown, and the function returns
    // without looking at it.
    std::error_code error;
    // Copies the help folder into `disk` recursively, replacing files that already exist there.
    std::filesystem::copy(DRYER_HELP_DIR, disk,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          error);
}
