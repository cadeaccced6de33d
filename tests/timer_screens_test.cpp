// The timer selection screen, the TimerEditor dialog and the batch drying timers panel on
// the offscreen panel: what they draw, what the editor's keys and ACCEPT write, and what
// the command frame then carries.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/command_frame.h"
#include "platform/panel/dialog.h"
#include "setup/editor_follow.h"
#include "setup/timer_editor_dialog.h"
#include "shell/main_window.h"
#include "shell/timer_select_screen.h"
#include "status/batch_panel.h"
#include "tests/shell_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

class TimerScreensTest : public ShellTest {
protected:
    Window panel(const char* panelClass) { return findWindow(panelClass, ""); }
    bool painted(Window w, const std::string& text) {
        const Lines t = paintedTexts(w);
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // Presses the keys, each prefixed by its keypad ("m2 s4 sD"), or F, A, C for DEFAULT,
    // ACCEPT and CANCEL.
    void keys(Window editor, const std::string& text) {
        for (size_t at = 0; at < text.size(); at += 3) {
            const char pad = text[at], key = at + 1 < text.size() ? text[at + 1] : ' ';
            const int k = key == 'D' ? kDeleteKey : key - '0';
            int id = pad == 'F' ? kTimerDefaultId : pad == 'A' ? kTimerAcceptId : kTimerCancelId;
            for (const KeypadButton& b : pad == 'm' ? kTimerMinutesKeys : kTimerSecondsKeys)
                if ((pad == 'm' || pad == 's') && b.key == k) id = b.controlId;
            press(editor, id);
        }
    }
    Window openFromPanel(const char* panelClass, int buttonId) {
        press(screenWindow(Screen::buttonBar), cmdTimers);
        press(panel(panelClass), buttonId);
        return findDialog(kTimerEditorDialogId);
    }
    std::string shownValue(Window editor) {
        processPending();
        const Lines t = paintedTexts(editor);
        return t.empty() ? "" : t.back();
    }
    // The items of the next command frame, without length, count and check bytes.
    Bytes nextItems() {
        CommandBuffer buf;
        buildCommandFrame(theDryer(), buf);
        return Bytes(buf.bytes + 2, buf.bytes + buf.bytes[0] - 2);
    }
};

TEST_F(TimerScreensTest, PanelsShowTheReloadValuesAndExitReturnsToTheMainScreen) {
    frame({{field::loadDelay, 2 * 60},
           {field::fanDelay, 3},
           {field::coolDownTimer, 15 * 60 + 30},
           {field::oogTimer, 8 * 60},
           {field::unloadDelay, 1 * 60}});
    theDryer().previousLoadSeconds = 3723;
    press(screenWindow(Screen::buttonBar), cmdTimers);
    ASSERT_TRUE(visible(Screen::timerSelect));
    EXPECT_FALSE(visible(Screen::dryerPic));

    const Window load = panel(kLoadDelayPanelClass);
    EXPECT_EQ(windowText(load), " Load Startup Delay");
    EXPECT_EQ(clientOrigin(load).x - clientOrigin(screenWindow(Screen::timerSelect)).x, 0);
    EXPECT_TRUE(painted(load, "002 Minutes"));
    EXPECT_TRUE(painted(load, "00 Seconds"));
    const Window fan = panel(kFanDelayPanelClass);
    EXPECT_TRUE(painted(fan, "03 Seconds"));   // fan start delay
    EXPECT_TRUE(painted(fan, "015 Minutes"));  // cool-down time
    EXPECT_TRUE(painted(fan, "30 Seconds"));
    const Window oog = panel(kOogTimerPanelClass);
    EXPECT_TRUE(painted(oog, "was 062 Minutes and 03 Seconds."));

    // Load not in Auto: the previous load time means nothing.
    frame({{field::controlFlags, 0x08}});
    invalidate(oog);
    processPending();
    EXPECT_TRUE(painted(oog, "functional when load is in Auto"));
    EXPECT_FALSE(painted(oog, "was 062 Minutes and 03 Seconds."));

    // A new reload value from the dryer repaints the panel (the minutes as before).
    frame({{field::loadDelay, 2 * 60 + 45}});
    EXPECT_TRUE(painted(load, "45 Seconds"));

    press(screenWindow(Screen::timerSelect), kTimerExitId);
    EXPECT_FALSE(visible(Screen::timerSelect));
    EXPECT_TRUE(visible(Screen::dryerPic));
    EXPECT_TRUE(visible(Screen::buttonBar));
}

// Key sequences through the dialog's buttons, then ACCEPT: the value shown, and what the
// dryer is sent (nothing when out of range, after the warning).
TEST_F(TimerScreensTest, EditorKeysAcceptAndRangeCheck) {
    struct Case {
        int button;
        const char* panelClass;
        const char* keys;
        const char* shown;
        Bytes sent;  // offset (two bytes), count, minutes, seconds; empty: refused
    };
    const Case cases[] = {
        {37121, kLoadDelayPanelClass, "m0 s2 s9", " 000 : 29 ", {}},
        {37121, kLoadDelayPanelClass, "m0 s3 s0", " 000 : 30 ", {0, 31, 2, 0, 30}},
        {37121, kLoadDelayPanelClass, "m1 m0 s0", " 010 : 00 ", {0, 31, 2, 10, 0}},
        {37121, kLoadDelayPanelClass, "m1 m0 s1", " 010 : 01 ", {}},
        // The first key clears only its own field; a third seconds digit is ignored.
        {37122, kOogTimerPanelClass, "s4 s5 s7", " 008 : 45 ", {0, 26, 2, 8, 45}},
        {37122, kOogTimerPanelClass, "m1 m2 m3 mD mD m5", " 015 : 00 ", {0, 26, 2, 15, 0}},
        {37123, kFanDelayPanelClass, "m0 s0", " 000 : 00 ", {}},
        {37123, kFanDelayPanelClass, "m0 s2 s6", " 000 : 26 ", {}},
        // DEFAULT, then typing appends to the default's minutes.
        {37123, kFanDelayPanelClass, "F  ", " 000 : 03 ", {0, 46, 2, 0, 3}},
        {37124, kFanDelayPanelClass, "F  m1 m2", " 012 : 00 ", {1, 13, 2, 12, 0}},
        {37125, kUnloadDelayPanelClass, "m2 m4 m9", " 249 : 00 ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetDryerState(theDryer());
        shownMessageBoxes().clear();
        frame({{field::loadDelay, 2 * 60},
               {field::oogTimer, 8 * 60},
               {field::fanDelay, 5},
               {field::coolDownTimer, 0}});
        const Window editor = openFromPanel(c.panelClass, c.button);
        ASSERT_NE(editor, nullptr);
        keys(editor, c.keys);
        EXPECT_EQ(shownValue(editor), c.shown);
        if (c.sent.empty()) scriptMessageBoxAnswers({MbResult::ok});
        press(editor, kTimerAcceptId);
        EXPECT_FALSE(windowExists(editor));
        EXPECT_EQ(nextItems(), c.sent);
        if (c.sent.empty()) {
            ASSERT_EQ(shownMessageBoxes().size(), 1u);
            EXPECT_EQ(shownMessageBoxes()[0].text, "The value entered is out of range.");
            EXPECT_EQ(shownMessageBoxes()[0].caption, "WARNING!");
            EXPECT_EQ(shownMessageBoxes()[0].buttons, MbButtons::ok);
        } else {
            EXPECT_TRUE(shownMessageBoxes().empty());
        }
    }
}

TEST_F(TimerScreensTest, EditorShowsItsLimitsAndCancelSendsNothing) {
    frame({{field::fanDelay, 5}});
    const Window editor = openFromPanel(kFanDelayPanelClass, 37123);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(windowText(editor), "MODIFYING TIMER SETPOINT - 21");
    processPending();
    const Lines texts = paintedTexts(editor);
    EXPECT_EQ(texts, (Lines{"FAN START DELAY \xE2\x80\x94 minutes : seconds", "MINUTES", "SECONDS",
                            "  Default = 00 : 03  ", "  Maximum = 00 : 25  ",
                            "  Minimum = 00 : 01  ", " 000 : 05 "}));
    // A dialog's owner is the panel's top-level window: the editor is centred over the screen.
    const Window screen = screenWindow(Screen::timerSelect);
    const Rect r = windowRect(editor);
    EXPECT_EQ(r.left, (clientRect(screen).width() - r.width()) / 2);
    EXPECT_EQ(r.top, (clientRect(screen).height() - r.height()) / 2);

    keys(editor, "s9 C  ");
    EXPECT_FALSE(windowExists(editor));
    EXPECT_FALSE(isPending(theDryer(), RequestKind::fanDelay));
    EXPECT_EQ(nextItems(), Bytes{});
}

// Every timer the editor opens on is named with its unit above the value, and the keypads say
// which half of the value they type; no line is cut.
TEST_F(TimerScreensTest, EditorNamesItsTimerAndKeypads) {
    const std::string dash = "\xE2\x80\x94";
    const std::pair<RequestKind, std::string> cases[] = {
        {RequestKind::loadDelay, "LOAD STARTUP DELAY " + dash + " minutes : seconds"},
        {RequestKind::oogTimer, "OUT OF GRAIN TIMER " + dash + " minutes : seconds"},
        {RequestKind::fanDelay, "FAN START DELAY " + dash + " minutes : seconds"},
        {RequestKind::coolDownTimer, "COOL-DOWN TIME " + dash + " minutes : seconds"},
        {RequestKind::unloadDelay, "UNLOAD CLEANOUT DELAY " + dash + " minutes : seconds"},
        {RequestKind::drySet, "DRY TIMER " + dash + " minutes : seconds"},
        {RequestKind::loHeatSet, "LO-HEAT DRY TIMER " + dash + " minutes : seconds"},
        {RequestKind::coolSet, "COOL TIMER " + dash + " minutes : seconds"},
        {RequestKind::unloadSet, "UNLOAD TIMER " + dash + " minutes : seconds"},
        {RequestKind::maxTime, "MAX TIME " + dash + " minutes : seconds"},
    };
    for (const auto& [kind, line] : cases) {
        SCOPED_TRACE(line);
        const Window editor =
            openTimerEditor(TimerSetting{"", kind, {{0, 0}, {60, 0}, {1, 0}}}, nullptr);
        invalidate(editor);
        processPending();
        Lines texts;
        for (const DrawOp& op : lastPaint(editor)) {
            if (op.kind != DrawOp::Kind::text) continue;
            texts.push_back(op.text);
            EXPECT_GE(op.extent.left, op.rect.left) << op.text;
            EXPECT_LE(op.extent.right, op.rect.right) << op.text;
            EXPECT_EQ(op.drawnFont, op.font) << op.text;
        }
        ASSERT_EQ(texts.size(), 7u);
        EXPECT_EQ(texts[0], line);
        EXPECT_EQ(texts[1], "MINUTES");
        EXPECT_EQ(texts[2], "SECONDS");
        endDialog(editor);
    }
}

// Two editors open at once: each keeps its own value and writes only its own timer.
TEST_F(TimerScreensTest, TwoOpenEditorsWriteOnlyTheirOwnTimers) {
    frame({{field::loadDelay, 2 * 60}, {field::unloadDelay, 1 * 60}});
    const Window load = openFromPanel(kLoadDelayPanelClass, 37121);
    press(panel(kUnloadDelayPanelClass), 37125);
    const Window unload = findDialog(kTimerEditorDialogId);
    ASSERT_NE(unload, load);
    keys(load, "m5");
    keys(unload, "m3 s1 s5");
    EXPECT_EQ(shownValue(load), " 005 : 00 ");
    EXPECT_EQ(shownValue(unload), " 003 : 15 ");

    press(unload, kTimerAcceptId);
    EXPECT_EQ(nextItems(), (Bytes{0, 41, 2, 3, 15}));
    EXPECT_EQ(theDryer().request[field::loadDelay.offset],
              2);  // the other editor's timer is untouched
    press(load, kTimerAcceptId);
    EXPECT_EQ(nextItems(), (Bytes{0, 31, 2, 5, 0, 0, 41, 2, 3, 15}));
}

// An editor left open shows the dryer's value until the operator's first key, and ACCEPT
// before any key sends nothing. After a key the value shown is the one kept and sent: the
// other field stays as it was when the key was pressed.
TEST_F(TimerScreensTest, EditorFollowsTheDryerUntilTheFirstKey) {
    const auto follow = [](Window e) {
        ASSERT_TRUE(hasTimer(e, kEditorFollowTimerId));
        fireTimer(e, kEditorFollowTimerId);
        processPending();
    };
    frame({{field::loadDelay, 2 * 60}});
    Window editor = openFromPanel(kLoadDelayPanelClass, 37121);
    EXPECT_EQ(shownValue(editor), " 002 : 00 ");
    frame({{field::loadDelay, 5 * 60}});  // changed at the dryer's own panel
    follow(editor);
    EXPECT_EQ(shownValue(editor), " 005 : 00 ");
    press(editor, kTimerAcceptId);
    EXPECT_FALSE(windowExists(editor));
    EXPECT_EQ(nextItems(), Bytes{});

    press(panel(kLoadDelayPanelClass), 37121);
    editor = findDialog(kTimerEditorDialogId);
    keys(editor, "s3");
    frame({{field::loadDelay, 7 * 60}});
    follow(editor);
    EXPECT_EQ(shownValue(editor), " 005 : 03 ");
    press(editor, kTimerAcceptId);
    EXPECT_EQ(nextItems(), (Bytes{0, 31, 2, 5, 3}));
}

// Opening an editor on a timer whose change is still on its way starts from that change and
// leaves it to be sent: a fresh copy of the status would put the old value back.
TEST_F(TimerScreensTest, ReopeningDuringAPendingChangeKeepsTheChange) {
    frame({{field::loadDelay, 2 * 60}});
    Window editor = openFromPanel(kLoadDelayPanelClass, 37121);
    keys(editor, "m5 A  ");
    ASSERT_TRUE(isPending(theDryer(), RequestKind::loadDelay));

    press(panel(kLoadDelayPanelClass), 37121);
    editor = findDialog(kTimerEditorDialogId);
    EXPECT_EQ(shownValue(editor), " 005 : 00 ");
    press(editor, kTimerCancelId);
    EXPECT_EQ(nextItems(), (Bytes{0, 31, 2, 5, 0}));

    // Once the dryer reports it, the next editor starts from the status again.
    frame({{field::loadDelay, 5 * 60}});
    frame({{field::loadDelay, 6 * 60}});
    EXPECT_FALSE(isPending(theDryer(), RequestKind::loadDelay));
    press(panel(kLoadDelayPanelClass), 37121);
    EXPECT_EQ(shownValue(findDialog(kTimerEditorDialogId)), " 006 : 00 ");
}

// --- Batch drying timers panel ---------------------------------------------------------

TEST_F(TimerScreensTest, BatchButtonsFollowTheDryingMode) {
    struct Case {
        uint8_t mode, control;
        bool stages;
    };
    const Case cases[] = {
        {1, 0x00, false}, {1, 0x02, true}, {3, 0x00, true}, {2, 0x02, true}, {2, 0x40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.control));
        frame({{field::dryingMode, c.mode}, {field::dryingControl, c.control}});
        const Window batch = screenWindow(Screen::batchDrying);
        ASSERT_TRUE(visible(Screen::batchDrying));
        EXPECT_EQ(isControlVisible(batch, kBatchHiHeatButtonId), c.stages);
        EXPECT_EQ(isControlVisible(batch, kBatchLoHeatButtonId), c.stages);
        EXPECT_EQ(isControlVisible(batch, kBatchDryButtonId), !c.stages);
        EXPECT_TRUE(isControlVisible(batch, kBatchCoolButtonId));
        EXPECT_TRUE(isControlVisible(batch, kBatchUnloadButtonId));
    }
}

TEST_F(TimerScreensTest, BatchPanelLayouts) {
    struct Case {
        const char* name;
        std::initializer_list<FieldValue> bytes;
        Lines texts;
    };
    const Case cases[] = {
        {"single stage",
         {{field::dryTimer, 5 * 60 + 7},
          {field::drySet, 60 * 60},
          {field::coolTimer, 12 * 60},
          {field::coolSet, 20 * 60},
          {field::unloadTimer, 3 * 60 + 59},
          {field::unloadSet, 10 * 60}},
         {"20 Min 00 Sec", "12", "00", "10 Min 00 Sec", "3", "59", "60 Min 00 Sec", "5", "07"}},
        {"moisture averaging replaces the DRY time",
         {{field::dryTimer, 5 * 60 + 7},
          {field::drySet, 60 * 60},
          {field::dryingControl, 0x40},
          {field::mcControl, 6},
          {field::operationFlags, 0}},
         {"20 Min 00 Sec", "12", "00", "10 Min 00 Sec", "3", "59", "60 Min 00 Sec", "AVERAGING",
          "INCOMING", "MOISTURE"}},
        {"two heat stages",
         {{field::dryingControl, 0x02},
          {field::loHeatTimer, 40 * 60 + 1},
          {field::loHeatSet, 45 * 60 + 30}},
         {"20 Min 00 Sec", "12", "00", "10 Min 00 Sec", "3", "59", "60 Min 00 Sec", "5", "07",
          "45 Min 30 Sec", "40", "01"}},
    };
    frame({{field::dryingMode, 1}, {field::operationFlags, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame(c.bytes);
        const Window batch = screenWindow(Screen::batchDrying);
        invalidate(batch);
        processPending();
        EXPECT_EQ(paintedTexts(batch), c.texts);
    }
    // Three-digit minutes shrink to stay inside their box.
    // (The seconds stay as the last case left them.)
    frame({{field::dryingControl, 0x00}, {field::dryTimer, 200 * 60 + 7}});
    invalidate(screenWindow(Screen::batchDrying));
    processPending();
    int shrunk = 0;
    for (const DrawOp& op : lastPaint(screenWindow(Screen::batchDrying)))
        if (op.kind == DrawOp::Kind::text && op.text == "200" && op.font.height < 66) ++shrunk;
    EXPECT_EQ(shrunk, 1);
    // The averaging lines need the batch's moisture control: a running batch shows its time.
    frame({{field::dryingControl, 0x40}, {field::operationFlags, 0x80}});
    invalidate(screenWindow(Screen::batchDrying));
    processPending();
    EXPECT_FALSE(painted(screenWindow(Screen::batchDrying), "AVERAGING"));
}

TEST_F(TimerScreensTest, BatchButtonsEditTheirSettingWithTheTableLimits) {
    struct Case {
        uint8_t control;
        int button;
        const char* keys;
        Bytes sent;
    };
    const Case cases[] = {
        {0x00, kBatchDryButtonId, "m2 m0 m0", {0, 11, 2, 200, 0}},
        {0x02, kBatchHiHeatButtonId, "m2 m0 m0 s0 s1", {}},  // above 200:00
        {0x02, kBatchLoHeatButtonId, "m9 m0", {0, 254, 2, 90, 0}},
        {0x00, kBatchCoolButtonId, "F  ", {0, 16, 2, 20, 0}},
        {0x00, kBatchUnloadButtonId, "m6 m1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetDryerState(theDryer());
        frame({{field::dryingMode, 1},
               {field::dryingControl, c.control},
               {field::operationFlags, 0}});
        press(screenWindow(Screen::batchDrying), c.button);
        const Window editor = findDialog(kTimerEditorDialogId);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(windowParent(editor), screenWindow(Screen::batchDrying));
        keys(editor, c.keys);
        if (c.sent.empty()) scriptMessageBoxAnswers({MbResult::ok});
        press(editor, kTimerAcceptId);
        EXPECT_EQ(nextItems(), c.sent);
    }
}

// Holding a button of the panel for two seconds asks to reload the timer it stands for.
TEST_F(TimerScreensTest, HeldBatchButtonsAskToReloadTheirTimers) {
    struct Case {
        uint8_t control;
        int button;
        const char* question;
        RequestKind reload;
    };
    const Case cases[] = {
        {0x02, kBatchHiHeatButtonId, "Reload HI-HEAT DRY TIMER with 60 minutes and 00 seconds?",
         RequestKind::dryTimerReload},
        {0x02, kBatchLoHeatButtonId, "Reload LO-HEAT DRY TIMER with 45 minutes and 30 seconds?",
         RequestKind::loHeatTimerReload},
        {0x00, kBatchCoolButtonId, "Reload COOL TIMER with 20 minutes and 00 seconds?",
         RequestKind::coolTimerReload},
        {0x00, kBatchUnloadButtonId, "Reload UNLOAD TIMER with 10 minutes and 05 seconds?",
         RequestKind::unloadTimerReload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        resetDryerState(theDryer());
        shownMessageBoxes().clear();
        frame({{field::dryingMode, 1},
               {field::dryingControl, c.control},
               {field::drySet, 60 * 60},
               {field::loHeatSet, 45 * 60 + 30},
               {field::coolSet, 20 * 60},
               {field::unloadSet, 10 * 60 + 5}});
        const Window batch = screenWindow(Screen::batchDrying);
        holdControl(batch, c.button);
        scriptMessageBoxAnswers({MbResult::yes});
        fire(timerSeconds, 2);
        releaseControl(batch, c.button);
        processPending();
        ASSERT_EQ(shownMessageBoxes().size(), 1u);
        EXPECT_EQ(shownMessageBoxes()[0].text, c.question);
        EXPECT_TRUE(isPending(theDryer(), c.reload));
        if (const Window editor = findDialog(kTimerEditorDialogId)) endDialog(editor);
    }
}

}  // namespace
