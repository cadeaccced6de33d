#include "tests/request_driver/real_display.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "animation/phases.h"
#include "link/command_frame.h"
#include "link/frame_check.h"
#include "link/link_session.h"
#include "logging/display_settings.h"
#include "platform/panel/panel_access.h"
#include "platform/system/clock.h"
#include "setup/burner_differential_dialog.h"
#include "setup/burner_mode_dialog.h"
#include "setup/editor_follow.h"
#include "setup/setup_screens.h"
#include "setup/temp_setpoint_panels.h"
#include "setup/unload_parameters_dialog.h"
#include "shell/link_wiring.h"
#include "shell/main_window.h"
#include "shell/panel_layout.h"
#include "shell/screen_openers.h"
#include "shell/screen_windows.h"
#include "shell/startup.h"
#include "shell/ticks.h"
#include "shell/timer_select_screen.h"

namespace request_driver {

using request_model::Answer;
using request_model::FrameType;
using request_model::Item;
using request_model::Op;
using request_model::OperatorStep;
using request_model::Reply;

// The serial line of the link: the status frame of this cycle, if one arrives, and the last
// frame the display wrote.
struct Line {
    uint8_t frame[kStatusFrameBytes] = {};
    bool due = false;
    uint8_t written[kCommandFrameMax] = {};
    int writtenLength = 0;
    std::unique_ptr<LinkSession> link;
};

namespace {

// --- The display's clock ---------------------------------------------------------------------

::LocalTime now;
::LocalTime readNow() {
    return now;
}

// --- Message boxes ---------------------------------------------------------------------------

// How the boxes of the step being played are answered: questions take the step's replies in
// order; a notice is answered OK, or Cancel where the step says so. Outside a step (a knob
// request's learning question) every question is answered Yes.
struct BoxAnswers {
    Reply replies[2] = {Reply::yes, Reply::yes};
    int count = 0;
    int next = 0;
    bool noticeCancel = false;
};
BoxAnswers boxAnswers;

MbResult asReply(Reply r, MbButtons b) {
    const bool yesNo = b == MbButtons::yesNo || b == MbButtons::yesNoCancel;
    switch (r) {
        case Reply::yes:
            return yesNo ? MbResult::yes
                         : (b == MbButtons::retryCancel ? MbResult::retry : MbResult::ok);
        case Reply::no:
            return yesNo ? MbResult::no : MbResult::cancel;
        case Reply::cancel:
            return b == MbButtons::yesNo ? MbResult::no : MbResult::cancel;
    }
    return MbResult::cancel;
}

MbResult answerBox(const ShownMessageBox& box) {
    if (box.buttons == MbButtons::ok) return MbResult::ok;
    BoxAnswers& a = boxAnswers;
    if (a.next < a.count) return asReply(a.replies[a.next++], box.buttons);
    if (a.noticeCancel) return MbResult::cancel;
    return asReply(Reply::yes, box.buttons);
}

// The steps whose questions the step's replies answer.
bool takesReplies(Op op) {
    switch (op) {
        case Op::holdBatchDry:
        case Op::holdBatchLoHeat:
        case Op::holdBatchCool:
        case Op::holdBatchUnload:
        case Op::mcButton:
        case Op::meterMode:
        case Op::meterRollReverse:
        case Op::tempScale:
        case Op::clearBatches:
        case Op::diagAirswitch:
        case Op::diagSpeedViaScreen:
        case Op::diagSensorShutdown:
        case Op::unloadMaxUp:
        case Op::unloadMaxDown:
        case Op::unloadMinUp:
        case Op::unloadMinDown:
        case Op::unloadAccept:
        case Op::printerPrint:
        case Op::bushelsClear:
            return true;
        default:
            return false;
    }
}

// --- Finding windows and controls -------------------------------------------------------------

constexpr Screen kSelectionScreens[] = {Screen::timerSelect, Screen::tempSelect,
                                        Screen::setupSelection, Screen::extendedSetup,
                                        Screen::viewSelection};

// The screen a window name lies on; `count` for the main screen, nullopt for a dialog.
std::optional<Screen> screenOf(const std::string& name) {
    if (name == "MainWindow" || name == "BATCH_DRYING_WINDOW") return Screen::count;
    for (const TimerButtonRow& t : kTimerButtons)
        if (name == t.panelClass) return Screen::timerSelect;
    for (Screen s : kSelectionScreens)
        if (name == screenRow(s).className) return s;
    return std::nullopt;
}

bool mainScreenShown() {
    for (Screen s : kSelectionScreens)
        if (isWindowVisible(screenWindow(s))) return false;
    return isWindowVisible(screenWindow(Screen::buttonBar));
}

// Brings up the screen as the operator would reach it from the main screen; the way back
// from another screen is taken without its Exit button, which is a step of its own.
void goTo(Screen target) {
    if (target == Screen::count ? mainScreenShown() : isWindowVisible(screenWindow(target))) return;
    for (Screen s : kSelectionScreens)
        showWindow(screenWindow(s), false);
    theDryer().mainLayoutAllowed = 1;
    ShowMainScreen();
    processPending();
    switch (target) {
        case Screen::timerSelect:
            sendCommand(mainWindow(), cmdTimers);
            break;
        case Screen::tempSelect:
            sendCommand(mainWindow(), cmdTemps);
            break;
        case Screen::setupSelection:
            sendCommand(mainWindow(), cmdSetup);
            break;
        case Screen::extendedSetup:
            sendCommand(mainWindow(), cmdSetup);
            sendCommand(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
            break;
        case Screen::viewSelection:
            sendCommand(mainWindow(), cmdView);
            break;
        default:
            break;
    }
    processPending();
}

// The window a step names: a screen, a panel of one, the main window, or the topmost open
// dialog with that caption.
Window windowNamed(const std::string& name) {
    if (name == "MainWindow") return screenWindow(Screen::buttonBar);  // holds the main buttons
    if (auto s = screenOf(name); s && *s != Screen::count) {
        const Window w = screenWindow(*s);
        return name == screenRow(*s).className ? w : findWindow(name.c_str(), "");
    }
    if (name == "BATCH_DRYING_WINDOW") return screenWindow(Screen::batchDrying);
    const std::vector<Window> all = allWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (isWindowVisible(*it) && windowText(*it) == name) return *it;
    return nullptr;
}

// The control `id` under `w` (at any depth) and its parent.
bool findControl(Window w, int id, Window& parent) {
    if (controlById(w, id)) {
        parent = w;
        return true;
    }
    for (Window c : childWindows(w))
        if (findControl(c, id, parent)) return true;
    return false;
}

// The id of the control a step presses: from the model's table, or from the display's own
// tables where the model names the control by its label.
int controlOf(const OperatorStep& s) {
    const int a = s.arg;
    switch (s.op) {
        case Op::openLoadDelay:
        case Op::openOogTimer:
        case Op::openFanDelay:
        case Op::openCoolDownTimer:
        case Op::openUnloadDelay:
            return kTimerButtons[static_cast<int>(s.op) - static_cast<int>(Op::openLoadDelay)].id;
        case Op::openPlenum:
            return kTempSetpointButtons[a - 1].id;
        case Op::openPlenumLoTemp:
            return kTempSetpointButtons[6 + 2 * (a - 1)].id;
        case Op::openPlenumHiTemp:
            return kTempSetpointButtons[7 + 2 * (a - 1)].id;
        case Op::timerMinutesKey:
            return request_model::kTimerMinutesKeys[a];
        case Op::timerSecondsKey:
            return request_model::kTimerSecondsKeys[a];
        case Op::tempKey:
            return request_model::kTempKeys[a];
        case Op::moistKey:
            return request_model::kMoistureKeys[a];
        case Op::burnerSelect:
            return burnerModeSelectId(a);
        case Op::diffPlenum:
            return kDifferentialPlenumIds[a - 1];
        case Op::diffValue:
            return kDifferentialValueIds[a - 1];
        case Op::printerGrain:
            return request_model::kPrinterGrainButtons[a];
        case Op::calUp:
            return request_model::kCalibrationUp[a];
        case Op::calDown:
            return request_model::kCalibrationDown[a];
        default:
            return request_model::kOperatorControls[static_cast<int>(s.op)].controlId;
    }
}

// Where a control is there for a finger: its window shown and the control shown. A finger
// on a disabled control is played too; it does nothing.
bool reachable(const char* windowName, int id, Window& parent) {
    if (auto s = screenOf(windowName)) goTo(*s);
    const Window w = windowNamed(windowName);
    if (!w || !isWindowVisible(w) || !findControl(w, id, parent)) return false;
    return isWindowVisible(controlById(parent, id));
}

}  // namespace

// --- The display -------------------------------------------------------------------------------

RealDisplay::RealDisplay(std::filesystem::path dir, bool coldStarts)
    : dir_(std::move(dir)), line_(new Line), coldStarts_(coldStarts) {}

RealDisplay::~RealDisplay() {
    if (!started_) return;
    line_->link.reset();
    stopDisplay();
    resetPanel();
    screenOpeners = ScreenOpeners{};
    setClockSource(nullptr);
    std::filesystem::remove_all(dir_);
}

void RealDisplay::start(const request_model::LocalTime& t) {
    now = ::LocalTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
    now = fromEpochSeconds(toEpochSeconds(now));  // the day of the week
    setClockSource(readNow);
    boxAnswers = BoxAnswers{};
    unloadRateStepWarningShown = false;
    if (started_ && !coldStarts_) {
        startAgain();
    } else {
        if (started_) {
            line_->link.reset();
            stopDisplay();
        }
        startUp();
    }

    LinkPort port;
    port.context = line_.get();
    port.open = [](void*) { return true; };
    port.close = [](void*) {};
    port.read = [](void* c, uint8_t* buffer, int max) {
        Line& l = *static_cast<Line*>(c);
        if (!l.due || max < kStatusFrameBytes) return 0;
        l.due = false;
        std::memcpy(buffer, l.frame, kStatusFrameBytes);
        return kStatusFrameBytes;
    };
    port.write = [](void* c, const uint8_t* bytes, int count) {
        Line& l = *static_cast<Line*>(c);
        std::memcpy(l.written, bytes, static_cast<size_t>(count));
        l.writtenLength = count;
        return count;
    };
    port.purge = [](void*) {};
    line_->link = std::make_unique<LinkSession>(theDryer(), displayDecoderHooks(), port);
    openLinkPort(*line_->link);
}

void RealDisplay::startUp() {
    resetPanel();
    resetDryerState(theDryer());
    ticks = TickState{};
    cycles_ = 0;
    phases = AnimationPhases{};
    displaySettings = DisplaySettings{};
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "disk");

    DisplayOptions options;
    options.disk = (dir_ / "disk").string();
    options.usb = (dir_ / "usb").string();
    options.settingsFile = (dir_ / "settings.ini").string();
    options.manualTimers = true;
    options.startLink = false;
    options.singleInstance = false;
    bool alreadyRunning = false;
    started_ = startDisplay(options, alreadyRunning);
    screenOpeners = defaultScreenOpeners();
    setMessageBoxAnswerer(answerBox);
    processPending();
    screensShown_.clear();
    for (int i = 0; i < kScreenCount; ++i)
        screensShown_.push_back(isWindowVisible(screenWindow(static_cast<Screen>(i))));
}

void RealDisplay::startAgain() {
    line_->link.reset();
    const std::vector<Window> all = allWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (windowExists(*it) && std::string(windowClassName(*it)) == "Dialog") destroyWindow(*it);
    processPending();
    resetDryerState(theDryer());
    ticks = TickState{};
    cycles_ = 0;
    phases = AnimationPhases{};
    std::filesystem::remove(dir_ / "settings.ini");
    displaySettings = DisplaySettings{};
    LoadDisplaySettings();
    for (int i = 0; i < kScreenCount; ++i)
        showWindow(screenWindow(static_cast<Screen>(i)), screensShown_[static_cast<size_t>(i)]);
    showMainButtons(true);
    ApplyPanelLayout();
    shownMessageBoxes().clear();
    processPending();
}

void RealDisplay::tenths() {
    fireTimer(mainWindow(), timerTenths);
    processPending();
}

void RealDisplay::tick() {
    now = fromEpochSeconds(toEpochSeconds(now) + 1);
    fireTimer(mainWindow(), timerSeconds);
    processPending();
}

Answer RealDisplay::cycle(const uint8_t* status) {
    // The 100 ms ticks between two cycles, three and four in turn as in 350 ms: the warning
    // window asks for a reconnect on every third one while the link counts as lost.
    for (int i = 0, n = 3 + (cycles_++ & 1); i < n; ++i)
        tenths();
    Line& l = *line_;
    l.due = status != nullptr;
    if (status) {
        std::memcpy(l.frame, status, kStatusBytes);
        appendFrameCheck(l.frame, kStatusBytes);
    }
    l.writtenLength = 0;
    runLinkCycle(*l.link);
    processPending();
    afterEveryMessage();  // the knob request's dialog, as the message loop opens it
    processPending();
    // An open setpoint editor looks at the dryer's value once a cycle.
    for (Window w : allWindows())
        if (windowExists(w) && hasTimer(w, kEditorFollowTimerId))
            fireTimer(w, kEditorFollowTimerId);
    processPending();
    return answerOf(l.written, l.writtenLength);
}

bool RealDisplay::press(const char* window, int id) {
    Window parent = nullptr;
    if (!reachable(window, id, parent)) return false;
    pressControl(parent, id);
    processPending();
    return true;
}

bool RealDisplay::holdBatchButton(int id) {
    Window parent = nullptr;
    if (!reachable("BATCH_DRYING_WINDOW", id, parent)) return false;
    if (!isControlEnabled(parent, id)) return true;
    const Window button = controlById(parent, id);
    const Rect r = windowRect(button);
    pressAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    processPending();
    tick();
    tick();
    // The finger slides off before it lifts: the hold asked its question and opens nothing.
    const Point away{r.left - 2, r.top - 2};
    slideTo(away);
    releaseAt(away);
    processPending();
    return true;
}

bool RealDisplay::holdMeterButton(int id, int polls) {
    const char* dialog = request_model::kOperatorControls[static_cast<int>(Op::meterAccept)].window;
    Window parent = nullptr;
    if (!reachable(dialog, id, parent)) return false;
    if (!isControlEnabled(parent, id)) return true;
    tenths();  // a poll that sees no button pushed
    holdControl(parent, id);
    for (int i = 0; i < polls; ++i)
        tenths();
    releaseControl(parent, id);
    processPending();
    return true;
}

bool RealDisplay::play(const OperatorStep& s) {
    boxAnswers = BoxAnswers{};
    if (takesReplies(s.op)) {
        boxAnswers.replies[0] = s.replies[0];
        boxAnswers.replies[1] = s.replies[1];
        boxAnswers.count = 2;
    }
    boxAnswers.noticeCancel = s.op == Op::batchDual;
    const request_model::OperatorControl& c =
        request_model::kOperatorControls[static_cast<int>(s.op)];
    bool played;
    switch (s.op) {
        case Op::holdBatchDry:
        case Op::holdBatchLoHeat:
        case Op::holdBatchCool:
        case Op::holdBatchUnload:
            played = holdBatchButton(c.controlId);
            break;
        case Op::meterHoldIncrease:
        case Op::meterHoldDecrease:
            played = holdMeterButton(c.controlId, s.arg);
            break;
        default: {
            const char* window = c.window;
            if (s.op == Op::openPlenum || s.op == Op::openPlenumLoTemp ||
                s.op == Op::openPlenumHiTemp)
                window = screenRow(Screen::tempSelect).className;
            if (s.op <= Op::openUnloadDelay)
                window = kTimerButtons[controlOf(s) - kTimerButtons[0].id].panelClass;
            played = press(window, controlOf(s));
        }
    }
    boxAnswers = BoxAnswers{};
    return played;
}

Answer answerOf(const uint8_t* f, int length) {
    Answer a;
    if (length < 2 || f[1] == 0) {
        a.type = length == 4 ? FrameType::reconnect : FrameType::idle;
        return a;
    }
    a.type = FrameType::command;
    int pos = 2;
    size_t row = 0;
    for (int i = 0; i < f[1] && pos + 3 <= length; ++i) {
        const int offset = (f[pos] << 8) | f[pos + 1];
        const int count = f[pos + 2];
        pos += 3;
        Item item{RequestKind::clock, static_cast<uint16_t>(offset), {}};
        // Items come in table order: the kind is the next row that writes these bytes.
        while (row < kRequestKinds.size() &&
               (kRequestKinds[row].offset != offset || kRequestKinds[row].count != count))
            ++row;
        if (row < kRequestKinds.size()) item.kind = kRequestKinds[row++].kind;
        item.data.assign(f + pos, f + pos + count);
        pos += count;
        a.items.push_back(std::move(item));
    }
    return a;
}

}  // namespace request_driver
