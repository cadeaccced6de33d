// The whole menu tree of the display against the simulated dryer: every screen and dialog
// reached from the main screen by its buttons, what each path opens, its way back to the
// main screen, and that no button of any screen or dialog on the way is dead.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "logging/data_logger_dialog.h"
#include "logging/graph_window.h"
#include "service/calibration_dialogs.h"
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
#include "setup/plenum_temp_manager_dialog.h"
#include "setup/printer_setup_dialog.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_screens.h"
#include "setup/temp_editor_dialog.h"
#include "setup/temp_entry.h"
#include "setup/temp_setpoint_panels.h"
#include "setup/temperature_panels.h"
#include "setup/timer_editor_dialog.h"
#include "setup/timer_entry.h"
#include "setup/unload_parameters_dialog.h"
#include "setup/user_settings_dialog.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/sample_time_dialog.h"
#include "shell/status_chart_window.h"
#include "shell/ticks.h"
#include "shell/timer_select_screen.h"
#include "shell/view_selection.h"
#include "sim/commands.h"
#include "tests/shell_fixture.h"
#include "tests/sim_cycle.h"
#include "warnings/history_dialog.h"

namespace {

// Where a button lies or what a path opens: a screen window or a dialog by its template id.
constexpr int on(Screen s) {
    return -1 - static_cast<int>(s);
}
constexpr int kMain = on(Screen::buttonBar);
constexpr int kSetup = on(Screen::setupSelection);
constexpr int kExtended = on(Screen::extendedSetup);
constexpr int kView = on(Screen::viewSelection);
constexpr int kMessageBox = 1 << 20;  // the path ends in a question or a notice
constexpr int kTempSelectExitId = 34832;

struct Press {
    int at;
    int id;
    const char* panel = nullptr;  // a child panel of the screen that holds the button
};

struct WalkRow {
    const char* name;
    std::vector<Press> path;  // from the main screen
    int opens;
    std::vector<Press> back;  // from what it opened back to the main screen
};

const std::vector<Press> kSetupExit = {{kSetup, kSetupExitButtonId}};
const std::vector<Press> kExtendedExit = {{kExtended, kExtendedSetupExitButtonId},
                                          {kSetup, kSetupExitButtonId}};

std::vector<Press> join(std::vector<Press> a, const std::vector<Press>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Press> toSetup(std::initializer_list<Press> more) {
    return join({{kMain, cmdSetup}}, more);
}
std::vector<Press> toExtended(std::initializer_list<Press> more) {
    return join({{kMain, cmdSetup}, {kSetup, kExtendedSetupButtonId}}, more);
}
std::vector<Press> toView(std::initializer_list<Press> more) {
    return join({{kMain, cmdView}}, more);
}

// Every path of the tree that every dryer state has.
std::vector<WalkRow> commonRows() {
    return {
        {"Timers",
         {{kMain, cmdTimers}},
         on(Screen::timerSelect),
         {{on(Screen::timerSelect), kTimerExitId}}},
        {"Temps",
         {{kMain, cmdTemps}},
         on(Screen::tempSelect),
         {{on(Screen::tempSelect), kTempSelectExitId}}},
        {"Setup", toSetup({}), kSetup, kSetupExit},
        {"Setup, Drying Mode", toSetup({{kSetup, kDryingModeButtonId}}), kDryingModeDialogId,
         join({{kDryingModeDialogId, kDryingModeAcceptId}}, kSetupExit)},
        {"Setup, Unload Parameters", toSetup({{kSetup, kUnloadParametersButtonId}}),
         kUnloadParametersDialogId,
         join({{kUnloadParametersDialogId, kUnloadRatesCancelId}}, kSetupExit)},
        {"Setup, Plenum Temp Manager", toSetup({{kSetup, kPlenumTempManagerButtonId}}),
         kPlenumTempManagerDialogId,
         join({{kPlenumTempManagerDialogId, kPtmCancelId}}, kSetupExit)},
        {"Setup, Calibrate Moisture Sensor", toSetup({{kSetup, kMoistureCalibrationButtonId}}),
         kCalibrationDialogId, join({{kCalibrationDialogId, kCalibrationAcceptId}}, kSetupExit)},
        {"Setup, Extended Setup", toExtended({}), kExtended, kExtendedExit},
        {"Extended, Diagnostics", toExtended({{kExtended, kDiagnosticsButtonId}}),
         kDiagnosticsDialogId, join({{kDiagnosticsDialogId, kDiagnosticsExitId}}, kExtendedExit)},
        {"Diagnostics, Light Outputs",
         toExtended({{kExtended, kDiagnosticsButtonId},
                     {kDiagnosticsDialogId, kDiagnosticsLightOutputsId}}),
         kLightOutputsDialogId,
         join({{kLightOutputsDialogId, kLightOutputsExitId},
               {kDiagnosticsDialogId, kDiagnosticsExitId}},
              kExtendedExit)},
        {"Diagnostics, Switch Test",
         toExtended({{kExtended, kDiagnosticsButtonId},
                     {kDiagnosticsDialogId, kDiagnosticsSwitchWiringId}}),
         kSwitchTestDialogId,
         join(
             {{kSwitchTestDialogId, kSwitchTestExitId}, {kDiagnosticsDialogId, kDiagnosticsExitId}},
             kExtendedExit)},
        {"Diagnostics, Setup Metering Rolls",
         toExtended({{kExtended, kDiagnosticsButtonId},
                     {kDiagnosticsDialogId, kDiagnosticsMeterRollSetupId}}),
         kMeterRollVoltageDialogId,
         join({{kMeterRollVoltageDialogId, kVoltageCancelId},
               {kDiagnosticsDialogId, kDiagnosticsExitId}},
              kExtendedExit)},
        {"Diagnostics, Moisture Calibration",
         toExtended({{kExtended, kDiagnosticsButtonId},
                     {kDiagnosticsDialogId, kDiagnosticsMoistureCalibrationId}}),
         kCalibrationDialogId,
         join({{kCalibrationDialogId, kCalibrationAcceptId},
               {kDiagnosticsDialogId, kDiagnosticsExitId}},
              kExtendedExit)},
        {"Extended, Differential", toExtended({{kExtended, kDifferentialButtonId}}),
         kBurnerDifferentialDialogId,
         join({{kBurnerDifferentialDialogId, kDifferentialAcceptId}}, kExtendedExit)},
        {"Extended, Printer Setup", toExtended({{kExtended, kPrinterSetupButtonId}}),
         kPrinterSetupDialogId, join({{kPrinterSetupDialogId, kPrinterAcceptId}}, kExtendedExit)},
        {"Extended, BPH Calibration", toExtended({{kExtended, kBphCalibrationButtonId}}),
         kBushelsSetupDialogId, join({{kBushelsSetupDialogId, kBushelsAcceptId}}, kExtendedExit)},
        {"Extended, Set Time/Date", toExtended({{kExtended, kSetTimeDateButtonId}}), kClockDialogId,
         join({{kClockDialogId, kClockCancelId}}, kExtendedExit)},
        {"Extended, Dryer Model", toExtended({{kExtended, kDryerModelButtonId}}),
         kHardwareSetupDialogId,
         join({{kHardwareSetupDialogId, kHardwareAcceptId}}, kExtendedExit)},
        {"Extended, Data Logger Setup", toExtended({{kExtended, kDataLoggerButtonId}}),
         kDataLoggerDialogId, join({{kDataLoggerDialogId, kDataLoggerExitId}}, kExtendedExit)},
        {"Extended, User Saved Defaults", toExtended({{kExtended, kUserSettingsButtonId}}),
         kUserSettingsDialogId,
         join({{kUserSettingsDialogId, kUserSettingsCancelId}}, kExtendedExit)},
        {"Extended, Temp Scale", toExtended({{kExtended, kTempScaleButtonId}}), kMessageBox,
         kExtendedExit},
        {"Extended, Meter Roll Reverse", toExtended({{kExtended, kMeterRollReverseButtonId}}),
         kMessageBox, kExtendedExit},
        {"View", toView({}), kView, {{kView, cmdExitView}}},
        {"View, History",
         toView({{kView, cmdHistory}}),
         kHistoryDialogId,
         {{kHistoryDialogId, kHistoryExitId}}},
        {"View, System Information",
         toView({{kView, cmdSystemInfo}}),
         kSystemInfoDialogId,
         {{kSystemInfoDialogId, kSystemInfoExitId}}},
        {"View, Software Version Info",
         toView({{kView, cmdSoftwareInfo}}),
         kSoftwareInfoDialogId,
         {{kSoftwareInfoDialogId, kSoftwareInfoExitId}}},
    };
}

// Continuous flow: the moisture control setup, the views and the burner mode.
std::vector<WalkRow> continuousFlowRows() {
    std::vector<WalkRow> rows = commonRows();
    const std::vector<WalkRow> more = {
        {"Setup, M/C Setup", toSetup({{kSetup, kMcSetupButtonId}}), kCfSetupDialogId,
         join({{kCfSetupDialogId, kCfAcceptId}}, kSetupExit)},
        {"Drying Mode, Moisture Control Setup",
         toSetup(
             {{kSetup, kDryingModeButtonId}, {kDryingModeDialogId, kMoistureControlSetupButtonId}}),
         kCfSetupDialogId,
         // Its ACCEPT closes the drying mode selection too.
         join({{kCfSetupDialogId, kCfAcceptId}}, kSetupExit)},
        {"M/C Setup, Bracketed Five-Speed Setup",
         toSetup({{kSetup, kMcSetupButtonId},
                  {kCfSetupDialogId, kCfMoistFiveSpeedId},
                  {kCfSetupDialogId, kCfFiveSpeedSetupId}}),
         kBracketSetupDialogId,
         join({{kBracketSetupDialogId, kBracketAcceptId}, {kCfSetupDialogId, kCfAcceptId}},
              kSetupExit)},
        {"Setup, Burner Mode", toSetup({{kSetup, kBurnerModeButtonId}}), kBurnerModeDialogId,
         join({{kBurnerModeDialogId, kBurnerModeCancelId}}, kSetupExit)},
        {"Status chart, sample time",
         {{on(Screen::averageValues), kChartSampleTimeId}},
         kSampleTimeDialogId,
         {{kSampleTimeDialogId, kSampleTimeAcceptId}}},
        {"View, Graph, graph setup",
         toView({{kView, cmdGraphView}, {on(Screen::graph), kGraphSetupButtonId}}),
         kGraphSetupDialogId,
         {{kGraphSetupDialogId, kGraphAcceptId}, {kMain, cmdView}, {kView, cmdChartView}}},
        {"View, Status Chart in continuous flow",
         toView({{kView, cmdChartView}}),
         on(Screen::averageValues),
         {}},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// Staged batch: the batch setup, the batch counter, the views refused with a notice.
std::vector<WalkRow> stagedBatchRows() {
    std::vector<WalkRow> rows = commonRows();
    const std::vector<WalkRow> more = {
        {"Setup, M/C Setup", toSetup({{kSetup, kMcSetupButtonId}}), kBatchSetupDialogId,
         join({{kBatchSetupDialogId, kBatchAcceptId}}, kSetupExit)},
        {"Extended, Batches", toExtended({{kExtended, kBatchesButtonId}}), kMessageBox,
         kExtendedExit},
        {"View, Graph refused",
         toView({{kView, cmdGraphView}}),
         kMessageBox,
         {{kView, cmdExitView}}},
        {"View, Status Chart refused",
         toView({{kView, cmdChartView}}),
         kMessageBox,
         {{kView, cmdExitView}}},
        {"Setup, Burner Mode", toSetup({{kSetup, kBurnerModeButtonId}}), kBurnerModeDialogId,
         join({{kBurnerModeDialogId, kBurnerModeCancelId}}, kSetupExit)},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

struct DryerCase {
    const char* name;
    const char* mode;   // simulator command
    uint8_t modelCode;  // 0: a dryer given by its length
    std::vector<WalkRow> rows;
};

class MenuWalkTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners = defaultScreenOpeners();  // the real dialogs
    }

    // Puts the simulated dryer into the case's state and shows the main screen.
    void enter(const DryerCase& c) {
        dryer = &c;
        sim::applyCommand(board, *sim::parseCommand(c.mode).command, 0);
        backToMainScreen();
        mainScreen = visibleTopWindows();
    }

    // Ends whatever is open (without the way back a path has) and lets the dryer take what
    // was asked, then puts it back into the case's state.
    void backToMainScreen() {
        const std::vector<Window> all = allWindows();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (windowExists(*it) && std::string(windowClassName(*it)) == "Dialog")
                destroyWindow(*it);
        for (Screen s : {Screen::timerSelect, Screen::tempSelect, Screen::setupSelection,
                         Screen::extendedSetup, Screen::viewSelection})
            showWindow(screenWindow(s), false);
        writeField(board.board.status.data(), field::dryerModelCode, dryer->modelCode);
        // Dryer Model and Meter Roll Reverse are shown for this configuration.
        writeField(board.board.status.data(), field::dryerConfigFlags, 0x06);
        writeField(board.board.status.data(), field::displayOptions,
                   fieldByte(board.board.status.data(), field::displayOptions) & ~0x40);
        for (int i = 0; i < 4; ++i)
            simPollCycle(board);
        theDryer().mainLayoutAllowed = 1;
        ShowMainScreen();
        fire(timerSeconds);
        processPending();
    }

    static Window place(int at) {
        if (at < 0) return screenWindow(static_cast<Screen>(-1 - at));
        return findDialog(at);
    }
    static std::string placeName(int at) {
        return at < 0 ? screenRow(static_cast<Screen>(-1 - at)).className
                      : "dialog " + std::to_string(at);
    }

    // One press as a finger gives it, then a poll cycle with the dryer.
    void pressAt(const Press& p) {
        const Window w = p.panel ? findWindow(p.panel, "") : place(p.at);
        ASSERT_TRUE(w && isWindowVisible(w)) << placeName(p.at) << " is not open";
        ASSERT_TRUE(isControlVisible(w, p.id) && isControlEnabled(w, p.id))
            << "button " << p.id << " of " << placeName(p.at) << " cannot be pressed";
        press(w, p.id);
        simPollCycle(board);
    }

    static std::vector<std::string> visibleTopWindows() {
        std::vector<std::string> names;
        for (Window w : allWindows())
            if (isWindowVisible(w)) names.push_back(windowClassName(w) + (" " + windowText(w)));
        std::sort(names.begin(), names.end());
        return names;
    }

    // What the operator could see change or the dryer would be sent, as one text.
    std::string fingerprint(Window w) {
        std::string f;
        for (const std::string& t : visibleTopWindows())
            f += t + "\n";
        f += "boxes " + std::to_string(shownMessageBoxes().size()) + "\n";
        DryerState& s = theDryer();
        f.append(reinterpret_cast<const char*>(s.request), sizeof s.request);
        for (int k = 0; k < kRequestKindCount; ++k)
            f += isPending(s, RequestKind(k)) ? '1' : '0';
        if (windowExists(w)) describe(w, f);
        return f;
    }
    // The window's last paint (texts, colours, places) and the state of its controls.
    static void describe(Window w, std::string& f) {
        invalidate(w);
        processPending();
        const auto rgb = [](Rgb c) { return (c.r << 16) | (c.g << 8) | c.b; };
        for (const DrawOp& op : lastPaint(w)) {
            f += std::to_string(static_cast<int>(op.kind)) + " " + std::to_string(op.rect.left) +
                 "," + std::to_string(op.rect.top) + "," + std::to_string(op.rect.right) + "," +
                 std::to_string(op.rect.bottom) + " " + std::to_string(rgb(op.colour)) + " " +
                 std::to_string(rgb(op.background)) + " " + op.text;
            for (Point pt : op.points)
                f += " " + std::to_string(pt.x) + "," + std::to_string(pt.y);
            f += "|";
        }
        for (Window c : childWindows(w)) {
            const int id = controlId(c);
            f += std::to_string(id) + (isWindowVisible(c) ? "v" : "h") +
                 (isControlEnabled(w, id) ? "e" : "d") + (isChecked(w, id) ? "x" : "o") +
                 windowText(c) + ";";
            describe(c, f);
        }
    }

    // The buttons of a screen or dialog that a finger can press now, with their parents.
    static void pressable(Window w, std::vector<std::pair<Window, int>>& out) {
        for (Window c : childWindows(w)) {
            if (!isWindowVisible(c)) continue;
            if (std::string(windowClassName(c)) != "Button") {
                pressable(c, out);
                continue;
            }
            const ControlKind kind = controlKind(c);
            const bool button = kind == ControlKind::pushButton ||
                                kind == ControlKind::multiLinePushButton ||
                                kind == ControlKind::ownerDrawnButton;
            if (button && isControlEnabled(w, controlId(c))) out.push_back({w, controlId(c)});
        }
    }

    // Opens the row's target afresh, presses the other buttons that keep it open (when
    // `others`) and then `id` up to three times (a stepper may start at its limit). Whether
    // that changed something; `stays` says whether the target stayed as the only new window.
    bool pressChanges(const WalkRow& row, int id, const std::vector<int>& others, bool& stays) {
        backToMainScreen();
        for (const Press& p : row.path)
            pressAt(p);
        const Window target = place(row.opens);
        for (int other : others)
            if (other != id) pressIfPressable(target, other);
        const std::vector<std::string> windows = visibleTopWindows();
        const size_t boxes = shownMessageBoxes().size();
        const std::string before = fingerprint(target);
        bool changed = false;
        for (int n = 0; n < 3 && !changed; ++n) {
            if (!pressIfPressable(target, id)) return true;  // greyed or hidden meanwhile
            changed = fingerprint(target) != before;
        }
        stays = windowExists(target) && visibleTopWindows() == windows &&
                shownMessageBoxes().size() == boxes;
        return changed;
    }
    bool pressIfPressable(Window target, int id) {
        std::vector<std::pair<Window, int>> now;
        if (windowExists(target)) pressable(target, now);
        for (auto [parent, button] : now)
            if (button == id) {
                press(parent, button);
                return true;
            }
        return false;
    }

    // Every button on the row's target must change something, pressed on the freshly opened
    // target or, for a choice already made, after the buttons that keep it open were pressed.
    void noDeadButtons(const WalkRow& row) {
        std::vector<std::pair<Window, int>> buttons;
        for (const Press& p : row.path)
            pressAt(p);
        pressable(place(row.opens), buttons);
        std::vector<int> staying, unchanged;
        for (auto [parent, id] : buttons) {
            bool stays = false;
            if (!pressChanges(row, id, {}, stays)) unchanged.push_back(id);
            if (stays) staying.push_back(id);
        }
        for (int id : unchanged) {
            bool stays = false;
            EXPECT_TRUE(pressChanges(row, id, staying, stays))
                << "dead button " << id << " on " << placeName(row.opens);
        }
        backToMainScreen();
    }

    // Follows the row's path, checks what it opened and takes its way back.
    void walk(const WalkRow& row) {
        SCOPED_TRACE(row.name);
        const size_t boxes = shownMessageBoxes().size();
        for (const Press& p : row.path)
            pressAt(p);
        if (row.opens == kMessageBox) {
            EXPECT_EQ(shownMessageBoxes().size(), boxes + 1);
        } else {
            const Window w = place(row.opens);
            EXPECT_TRUE(w && isWindowVisible(w)) << placeName(row.opens) << " did not open";
        }
        for (const Press& p : row.back)
            pressAt(p);
        EXPECT_EQ(visibleTopWindows(), mainScreen) << "not back on the main screen";
        for (Window w : allWindows())
            EXPECT_STRNE(windowClassName(w), "Dialog") << "left open: dialog " << dialogId(w);
        backToMainScreen();
    }

    sim::Simulator board{11};
    const DryerCase* dryer = nullptr;
    std::vector<std::string> mainScreen;
};

std::vector<DryerCase> dryerCases() {
    return {
        {"continuous flow", "mode cf", 0, continuousFlowRows()},
        {"staged batch", "mode batch", 0, stagedBatchRows()},
        {"model-number dryer", "mode cf", 0x25,
         [] {
             std::vector<WalkRow> rows = continuousFlowRows();
             // Model-number dryers have no burner mode and no metering-roll reverse option.
             std::erase_if(rows, [](const WalkRow& r) {
                 return std::string(r.name) == "Setup, Burner Mode" ||
                        std::string(r.name) == "Extended, Meter Roll Reverse";
             });
             return rows;
         }()},
    };
}

// Every path opens what it names and its way back leads to the main screen with nothing
// left open, in each dryer state.
TEST_F(MenuWalkTest, EveryPathOpensItsWindowAndLeadsBack) {
    for (const DryerCase& c : dryerCases()) {
        SCOPED_TRACE(c.name);
        enter(c);
        for (const WalkRow& row : c.rows)
            walk(row);
    }
}

// Every button of every screen and dialog on the paths does something the operator sees or
// the dryer is sent, in each dryer state.
TEST_F(MenuWalkTest, NoButtonIsDead) {
    for (const DryerCase& c : dryerCases()) {
        SCOPED_TRACE(c.name);
        enter(c);
        std::vector<int> done;
        for (const WalkRow& row : c.rows) {
            if (row.opens == kMessageBox ||
                std::find(done.begin(), done.end(), row.opens) != done.end())
                continue;
            done.push_back(row.opens);
            SCOPED_TRACE(row.name);
            noDeadButtons(row);
        }
    }
}

// The buttons that the dryer's state shows or hides, in each dryer state.
TEST_F(MenuWalkTest, OptionalButtonsFollowTheDryersState) {
    struct Shown {
        int at, id;
        bool inFlow, inBatch, onModelDryer;
    };
    const Shown buttons[] = {
        {kSetup, kBurnerModeButtonId, true, true, false},
        {kExtended, kMeterRollReverseButtonId, true, true, false},
        {kExtended, kDryerModelButtonId, true, true, true},
        {kExtended, kBatchesButtonId, false, true, false},
    };
    const std::vector<DryerCase> cases = dryerCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        enter(cases[i]);
        pressAt({kMain, cmdSetup});
        pressAt({kSetup, kExtendedSetupButtonId});
        for (const Shown& b : buttons) {
            const bool expected = i == 0 ? b.inFlow : i == 1 ? b.inBatch : b.onModelDryer;
            const Window w = place(b.at);
            invalidate(w);
            processPending();
            EXPECT_EQ(isControlVisible(w, b.id), expected) << b.id;
        }
        backToMainScreen();
    }
}

}  // namespace
