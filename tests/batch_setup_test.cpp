// The staged batch setup dialog on the running display: button sequences and what they leave
// in the working bytes and on the controls, the requests sent at once and at ACCEPT as the
// command builder packs them, the editors it opens, and its refusals.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "link/command_frame.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "setup/batch_setup_dialog.h"
#include "setup/batch_setup_rules.h"
#include "setup/setup_screens.h"
#include "setup/temp_editor_dialog.h"
#include "setup/timer_editor_dialog.h"
#include "shell/main_window.h"
#include "sim/commands.h"
#include "sim/simulator.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"
#include "tests/sim_cycle.h"

namespace {

using Bytes = std::vector<uint8_t>;

// What the dryer reports when the dialog opens.
struct Dryer {
    // The defaults below are the bytes the dryer reports unless a case overrides them by
    // designated initializer.
    uint8_t mode = 1;  // staged batch
    uint8_t fans = 0;  // fanHeaterCountCode: one fan/heater
    // This is the dryingControl byte; 0x00 means no drying criterion is selected.
    uint8_t control = 0x00;
    // This is the controlOptions byte, whose heat bits the FULL, 2/3 and 1/2 buttons set.
    uint8_t heat = 0x00;
    uint8_t options = 0x20;  // safety parameters enabled
    // This is the mcControl byte: type 6 in the low three bits, with the auto bit 7 clear.
    uint8_t mc = 0x06;
};

// kTwoThirds and kHalf are the second and third heat buttons; index 0 is FULL, as the indicator
// names in shown() pair them.
constexpr int kTime = kBatchTimeId, kTemp = kBatchTemperatureId, kMoist = kBatchMoistureId,
              kSingle = kBatchSingleId, kDual = kBatchDualId, kSafety = kBatchSafetyId,
              kTwoThirds = kBatchHeatIds[1], kHalf = kBatchHeatIds[2];

class BatchSetupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The dialog is reached through screenOpeners, so the default openers must be installed
        // before open() runs.
        screenOpeners = defaultScreenOpeners();
    }

    void dryer(const Dryer& d) {
        // This feeds one status frame. maxTime is 600 minutes and maxGrainTemp is 150, which the
        // value boxes show as "010:00" and "150 F".
        frame({{field::dryingMode, d.mode},
               {field::fanHeaterCountCode, d.fans},
               {field::dryingControl, d.control},
               {field::controlOptions, d.heat},
               {field::displayOptions, d.options},
               {field::mcControl, d.mc},
               {field::maxTime, 10 * 60},
               {field::maxGrainTemp, 150}});
    }
    // Over the setup selection screen, as its M/C Setup button opens it.
    Window open(Window owner = nullptr) {
        // Pressing Setup first brings up the setup selection screen, which is the default owner of
        // the dialog.
        press(screenWindow(Screen::buttonBar), cmdSetup);
        screenOpeners.stagedBatchSetupDialog(owner ? owner : screenWindow(Screen::setupSelection));
        processPending();
        // If a batch setup dialog is already open, this returns that same window, as
        // OpeningKeepsChangesStillOnTheirWay checks.
        return findDialog(kBatchSetupDialogId);
    }
    // The dialog edits the request bytes of the dryer state, so the working copy is read at the
    // field's offset there.
    static uint8_t working(StatusField f) { return theDryer().request[f.offset]; }

    // The checked indicators, the enabled controls that the choices grey, the safety
    // button and the description, as one line.
    static std::string shown(Window d) {
        const std::pair<int, const char*> indicators[] = {
            {kBatchTimeIndicatorId, "TIME"},      {kBatchTemperatureIndicatorId, "TEMP"},
            {kBatchMoistureIndicatorId, "MOIST"}, {kBatchSingleIndicatorId, "SINGLE"},
            {kBatchDualIndicatorId, "DUAL"},      {kBatchHeatIndicatorIds[0], "FULL"},
            {kBatchHeatIndicatorIds[1], "2/3"},   {kBatchHeatIndicatorIds[2], "1/2"}};
        const std::pair<int, const char*> enabled[] = {{kBatchMaxTimeId, "maxTime"},
                                                       {kBatchMaxGrainTempId, "maxTemp"},
                                                       {kBatchDualId, "plenum"},
                                                       {kBatchHeatIds[0], "heat"}};
        // A typical line reads "TIME TEMP SINGLE | maxTime maxTemp plenum | DISABLE | ...". Each
        // checked name carries a trailing space, and each enabled name a leading one.
        std::string line;
        for (auto [id, name] : indicators)
            if (isChecked(d, id)) line += std::string(name) + " ";
        line += "|";
        for (auto [id, name] : enabled)
            if (isControlEnabled(d, id)) line += std::string(" ") + name;
        // The safety button names the action a press would take, so it reads DISABLE while the
        // safety parameters are enabled.
        return line + " | " + controlText(d, kBatchSafetyId) + " | " +
               controlText(d, kBatchDescriptionId);
    }
    // The items of the next command frame, without length, count and check bytes.
    static Bytes nextItems() {
        CommandBuffer buf;
        // Nothing pending gives an empty list, which the cases use for "nothing sent". Building a
        // frame here does not clear the pending requests, since later calls still expect the
        // earlier items.
        if (!buildCommandFrame(theDryer(), buf)) return {};
        // bytes[0] is the frame length, so the items run from index 2 up to, but not including,
        // index length − 2.
        return Bytes(buf.bytes + 2, buf.bytes + buf.bytes[0] - 2);
    }
};

// Each case names the dialog's button presses, the working bytes and the indicators they leave,
// what is pending before ACCEPT, and the frame after it.
TEST_F(BatchSetupTest, ButtonSequencesSetWorkingBytesControlsAndRequests) {
    struct Case {
        const char* name;
        Dryer dryer;
        std::vector<int> presses;
        // For example, TIME and TEMP together set criterion bits 4 and 5 (0x30); with safety on,
        // this adds the time and temperature checks, taking displayOptions from 0x20 to 0x38.
        uint8_t control, heat, options, mc;  // working bytes after the presses
        const char* shown;
        // Criterion presses queue mcControl at once and heat presses queue controlOptions at once;
        // dryingControl and displayOptions wait for ACCEPT.
        Bytes sentAtOnce;
        Bytes sentAtAccept;  // the whole frame after ACCEPT
    };
    const Case cases[] = {
        {"TIME and TEMPERATURE together, both checks on",
         {},
         {kTime, kTemp},
         0x30,
         0x00,
         0x38,
         0x80,
         "TIME TEMP SINGLE | maxTime maxTemp plenum | DISABLE | Time and Temp must both be met "
         "for drying to be complete",
         wireItems({{field::mcControl, {0x80}}}),
         wireItems({{field::mcControl, {0x80}},
                    {field::dryingControl, {0x30}},
                    {field::displayOptions, {0x38}}})},
        // From a continuous-flow type with bit 0 set the type still becomes 6.
        {"MOISTURE clears TIME, TEMPERATURE and dual plenum, sets FULL HEAT",
         {.control = 0x32, .heat = 0x80, .options = 0x38, .mc = 0x81},
         {kMoist},
         0x40,
         0x90,
         0x38,
         0x86,
         "MOIST SINGLE FULL | maxTemp heat | DISABLE | Batch Moisture Control",
         wireItems({{field::mcControl, {0x86}}, {field::controlOptions, {0x90}}}),
         wireItems({{field::mcControl, {0x86}},
                    {field::controlOptions, {0x90}},
                    {field::dryingControl, {0x40}}})},
        {"MOISTURE with safety off sets the time check only",
         {.options = 0x10},
         {kMoist},
         0x40,
         0x10,
         0x08,
         0x86,
         "MOIST SINGLE FULL | heat | ENABLE | Batch Moisture Control",
         wireItems({{field::mcControl, {0x86}}, {field::controlOptions, {0x10}}}),
         wireItems({{field::mcControl, {0x86}},
                    {field::controlOptions, {0x10}},
                    {field::dryingControl, {0x40}},
                    {field::displayOptions, {0x08}}})},
        {"safety off: TEMPERATURE leaves MAX TIME greyed",
         {.options = 0x00},
         {kTemp},
         0x20,
         0x00,
         0x00,
         0x80,
         "TEMP SINGLE | plenum | ENABLE | Temperature setpoint must be met for drying to be "
         "complete",
         wireItems({{field::mcControl, {0x80}}}),
         wireItems({{field::mcControl, {0x80}}, {field::dryingControl, {0x20}}})},
        {"ENABLE afterwards turns MAX TIME on",
         {.options = 0x00},
         {kTemp, kSafety},
         0x20,
         0x00,
         0x28,
         0x80,
         "TEMP SINGLE | maxTime plenum | DISABLE | Temperature setpoint must be met for drying "
         "to be complete",
         wireItems({{field::mcControl, {0x80}}}),
         wireItems({{field::mcControl, {0x80}},
                    {field::dryingControl, {0x20}},
                    {field::displayOptions, {0x28}}})},
        {"ENABLE with MOISTURE turns the grain temperature check on",
         {.control = 0x40, .heat = 0x10, .options = 0x00, .mc = 0x86},
         {kSafety},
         0x40,
         0x10,
         0x30,
         0x86,
         "MOIST SINGLE FULL | maxTemp heat | DISABLE | Batch Moisture Control",
         {},
         wireItems({{field::displayOptions, {0x30}}})},
        {"DISABLE greys both and leaves the check bits",
         {.control = 0x30, .options = 0x38, .mc = 0x80},
         {kSafety},
         0x30,
         0x00,
         0x18,
         0x80,
         "TIME TEMP SINGLE | plenum | ENABLE | Time and Temp must both be met for drying to be "
         "complete",
         {},
         wireItems({{field::displayOptions, {0x18}}})},
        {"TEMPERATURE after MOISTURE drops the grain temperature check",
         {.control = 0x40, .heat = 0x10, .options = 0x38, .mc = 0x86},
         {kTemp},
         0x20,
         0x10,
         0x28,
         0x80,
         "TEMP SINGLE FULL | maxTime plenum | DISABLE | Temperature setpoint must be met for "
         "drying to be complete",
         wireItems({{field::mcControl, {0x80}}}),
         wireItems({{field::mcControl, {0x80}},
                    {field::dryingControl, {0x20}},
                    {field::displayOptions, {0x28}}})},
        {"TEMPERATURE off leaves TIME",
         {.control = 0x30, .options = 0x38, .mc = 0x80},
         {kTemp},
         0x10,
         0x00,
         0x30,
         0x80,
         "TIME SINGLE | maxTemp plenum | DISABLE | Time must be met for drying to be complete",
         wireItems({{field::mcControl, {0x80}}}),
         wireItems({{field::mcControl, {0x80}},
                    {field::dryingControl, {0x10}},
                    {field::displayOptions, {0x30}}})},
        {"heat options go out at once, one at a time",
         {.control = 0x40, .heat = 0x91, .mc = 0x86},
         {kTwoThirds, kHalf},
         0x40,
         0xC1,
         0x20,
         0x86,
         "MOIST SINGLE 1/2 | maxTemp heat | DISABLE | Batch Moisture Control",
         wireItems({{field::controlOptions, {0xC1}}}),
         wireItems({{field::controlOptions, {0xC1}}})},
        {"DUAL on a one fan/heater dryer",
         {.control = 0x10},
         {kDual},
         0x12,
         0x00,
         0x20,
         0x06,
         "TIME DUAL | maxTemp plenum | DISABLE | Time must be met for drying to be complete",
         {},
         wireItems({{field::dryingControl, {0x12}}})},
        {"SINGLE after DUAL: nothing changed, nothing sent",
         {.control = 0x10},
         {kDual, kSingle},
         0x10,
         0x00,
         0x20,
         0x06,
         "TIME SINGLE | maxTemp plenum | DISABLE | Time must be met for drying to be complete",
         {},
         {}},
        {"dual plenum reported on two fan/heaters does not stay",
         {.fans = 1, .control = 0x12},
         {},
         0x10,
         0x00,
         0x20,
         0x06,
         "TIME SINGLE | maxTemp plenum | DISABLE | Time must be met for drying to be complete",
         {},
         wireItems({{field::dryingControl, {0x10}}})},
        {"dual plenum switched off by the dryer in staged batch",
         {.control = 0x1A},
         {},
         0x18,
         0x00,
         0x20,
         0x06,
         "TIME SINGLE | maxTemp plenum | DISABLE | Time must be met for drying to be complete",
         {},
         wireItems({{field::dryingControl, {0x18}}})},
        {"the same bit outside staged batch keeps dual plenum",
         {.mode = 0, .control = 0x1A},
         {},
         0x1A,
         0x00,
         0x20,
         0x06,
         "TIME DUAL | maxTemp plenum | DISABLE | Time must be met for drying to be complete",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the dryer state and the reported frame bytes are reset, so neither a request nor a
        // byte from an earlier case leaks into the next.
        resetDryerState(theDryer());
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        dryer(c.dryer);
        const Window d = open();
        ASSERT_NE(d, nullptr);
        for (int id : c.presses)
            press(d, id);
        EXPECT_EQ(working(field::dryingControl), c.control);
        EXPECT_EQ(working(field::controlOptions), c.heat);
        EXPECT_EQ(working(field::displayOptions), c.options);
        EXPECT_EQ(working(field::mcControl), c.mc);
        EXPECT_EQ(shown(d), c.shown);
        EXPECT_EQ(nextItems(), c.sentAtOnce);
        // After ACCEPT the dialog closes, and the frame holds the items already queued plus every
        // other byte that changed.
        press(d, kBatchAcceptId);
        EXPECT_FALSE(windowExists(d));
        EXPECT_EQ(nextItems(), c.sentAtAccept);
        // None of these sequences may raise a message box.
        EXPECT_TRUE(shownMessageBoxes().empty());
    }
}

TEST_F(BatchSetupTest, AcceptWithoutCriterionIsRefusedAndTheDialogStays) {
    // The dryer reports TIME as the only criterion, so the TIME press below toggles it off and
    // leaves nothing selected.
    dryer({.control = 0x10, .options = 0x30, .mc = 0x00});
    const Window d = open();
    press(d, kTime);  // TIME off: no criterion left
    EXPECT_EQ(controlText(d, kBatchDescriptionId), "Please Select Drying Criteria!");
    const Bytes atOnce = nextItems();
    // The criterion press queues the moisture-control byte even though its value, 0x00, matches
    // what the dryer reported.
    EXPECT_EQ(atOnce, wireItems({{field::mcControl, {0x00}}}));

    // The refused ACCEPT shows a help box, which needs a scripted answer.
    scriptMessageBoxAnswers({MbResult::ok});
    press(d, kBatchAcceptId);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    const ShownMessageBox& box = shownMessageBoxes()[0];
    EXPECT_EQ(box.caption, "Select Drying Criteria Help");
    EXPECT_EQ(firstLine(box.text),
              "You must select a Staged Batch Drying Criteria.  You must select");
    EXPECT_EQ(box.buttons, MbButtons::okCancel);
    EXPECT_TRUE(windowExists(d));
    // Nothing more than the moisture-control byte of the TIME press went out.
    EXPECT_EQ(nextItems(), atOnce);
}

TEST_F(BatchSetupTest, HelpAndDualRefusalMessages) {
    // With fanHeaterCountCode 2, DUAL is refused, since dual plenum needs a single fan/heater.
    dryer({.fans = 2, .control = 0x10});
    const Window d = open();
    // The help box is answered OK and the refusal Retry; neither answer changes the criteria.
    scriptMessageBoxAnswers({MbResult::ok, MbResult::retry});
    press(d, kBatchHelpId);
    press(d, kDual);
    ASSERT_EQ(shownMessageBoxes().size(), 2u);
    const ShownMessageBox& help = shownMessageBoxes()[0];
    EXPECT_EQ(help.caption, "Available Drying Modes Described");
    EXPECT_EQ(firstLine(help.text),
              "The following is a description of the function of each button.");
    EXPECT_EQ(help.buttons, MbButtons::okCancel);
    const ShownMessageBox& dual = shownMessageBoxes()[1];
    EXPECT_EQ(dual.caption, "INVALID SELECTION");
    EXPECT_EQ(dual.text,
              "Dual-Plenum Temperature Mode is only available on single fan/heater models.");
    EXPECT_EQ(dual.buttons, MbButtons::retryCancel);
    EXPECT_EQ(dual.icon, MbIcon::information);
    // After the refusal the byte stays at TIME alone, with no dual-plenum bit.
    EXPECT_EQ(working(field::dryingControl), 0x10);
    EXPECT_TRUE(isChecked(d, kBatchSingleIndicatorId));
    EXPECT_FALSE(isChecked(d, kBatchDualIndicatorId));
}

// MAX TIME and MAX GRAIN TEMP open the shared editors on their bytes; the value boxes show
// what the editors accepted once the dryer reports it.
TEST_F(BatchSetupTest, SafetyEditorsWriteTheirValues) {
    struct Case {
        const char* name;
        uint8_t options;
        int button;
        std::vector<int> keys;  // editor controls
        Bytes sent;             // empty: refused
        int boxId;
        const char* box;  // after the dryer reports the value
    };
    // The keypad keys are named by the digit they type: {t1, t0, t0} types 100.
    const int t0 = 1002, t1 = 1003, t2 = 1007, t5 = 1009;
    const Case cases[] = {
        // The default is beyond what the minutes keypad can type, and accepted.
        {"MAX TIME default 255:00",
         0x28,
         kBatchMaxTimeId,
         {kTimerDefaultId},
         wireItems({{field::maxTime, {255, 0}}}),
         kBatchMaxTimeBoxId,
         "255:00"},
        {"MAX GRAIN TEMP 100 F",
         0x38,
         kBatchMaxGrainTempId,
         {t1, t0, t0},
         wireItems({{field::maxGrainTemp, {100, 0}}}),
         kBatchMaxGrainTempBoxId,
         "100 F"},
        {"MAX GRAIN TEMP 201 F refused",
         0x38,
         kBatchMaxGrainTempId,
         {t2, t0, t1},
         {},
         kBatchMaxGrainTempBoxId,
         "150 F"},
        // Typed in Celsius, stored and shown in Fahrenheit.
        {"MAX GRAIN TEMP 50 C",
         0xB8,
         kBatchMaxGrainTempId,
         {t5, t0},
         wireItems({{field::maxGrainTemp, {122, 0}}}),
         kBatchMaxGrainTempBoxId,
         "122 F"},
    };
    // Message boxes are cleared on every pass, because the refusal case counts exactly one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        shownMessageBoxes().clear();
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        dryer({.control = 0x30, .options = c.options, .mc = 0x80});
        const Window d = open();
        // These values come from dryer(): 600 minutes shows as "010:00" and 150 shows as "150 F".
        EXPECT_EQ(controlText(d, kBatchMaxTimeBoxId), "010:00");
        EXPECT_EQ(controlText(d, kBatchMaxGrainTempBoxId), "150 F");
        press(d, c.button);
        const Window editor = c.button == kBatchMaxTimeId ? findDialog(kTimerEditorDialogId)
                                                          : findDialog(kTempEditorDialogId);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(windowParent(editor), d);
        for (int key : c.keys)
            press(editor, key);
        // A refused value raises a message box, so its answer must be scripted before the editor's
        // ACCEPT.
        if (c.sent.empty()) scriptMessageBoxAnswers({MbResult::ok});
        press(editor, c.button == kBatchMaxTimeId ? kTimerAcceptId : kTempAcceptId);
        // The box shows the accepted value at once, not only after the dryer's next frame.
        EXPECT_EQ(controlText(d, c.boxId), c.box);
        EXPECT_EQ(nextItems(), c.sent);
        EXPECT_EQ(shownMessageBoxes().size(), c.sent.empty() ? 1u : 0u);
        if (!c.sent.empty()) {
            // A wire item starts with its offset, high byte first, and its value bytes start at
            // index 3. Echoing those bytes back as the dryer's report checks that the box keeps
            // the value. For the 50 C case, this is 122 °F (50 × 9 / 5 + 32).
            const int offset = c.sent[0] * 256 + c.sent[1];
            frame({{byteAt(offset), c.sent[3]}, {byteAt(offset + 1), c.sent[4]}});
        }
        EXPECT_EQ(controlText(d, c.boxId), c.box);
        EXPECT_TRUE(windowExists(d));
        // The dialog is closed so that the next case's open() creates a fresh one instead of
        // bringing this one forward.
        endDialog(d);
    }
}

// The drying mode selection raises its changes at once and then opens this dialog: opening
// must not put the dryer's old bytes over them.
TEST_F(BatchSetupTest, OpeningKeepsChangesStillOnTheirWay) {
    // The reported bytes differ from the requests raised next, as the drying mode selection would
    // raise them before opening the dialog.
    dryer({.control = 0x0A, .mc = 0x01});
    DryerState& s = theDryer();
    s.request[field::dryingControl.offset] = 0x00;
    raiseRequest(s, RequestKind::dryingControl);
    s.request[field::mcControl.offset] = 0x06;
    raiseRequest(s, RequestKind::mcControl);
    const Window d = open();
    // TIME starts from the raised 0x00 and sets bit 4. Applied to the raised mcControl 0x06, it
    // clears the low three type bits, giving 0x00.
    press(d, kTime);
    EXPECT_EQ(working(field::dryingControl), 0x10);
    EXPECT_EQ(working(field::mcControl), 0x00);
    // A second opening brings this one forward and keeps its choices.
    EXPECT_EQ(open(), d);
    EXPECT_EQ(working(field::dryingControl), 0x10);
}

// A criterion sends the moisture-control byte at once from what the dryer reports then:
// a bit the dryer set after the dialog opened is not written back cleared.
TEST_F(BatchSetupTest, CriteriaSendTheDryersCurrentControlByte) {
    // The dialog opens on a reported mcControl of 0x06.
    dryer({.mc = 0x06});
    const Window d = open();
    frame({{field::mcControl, 0x26}});  // bit 5 set at the dryer meanwhile
    press(d, kTime);
    // The criterion starts from the latest report, 0x26, and clears only the type bits, so bit 5
    // survives as 0x20.
    EXPECT_EQ(working(field::mcControl), 0x20);
}

TEST_F(BatchSetupTest, OpenedByMcSetupInStagedBatchAndAcceptClosesTheDryingModeSelection) {
    // The default mode, 1, is staged batch, so M/C Setup opens this dialog and not another setup.
    dryer({.control = 0x10});
    press(screenWindow(Screen::buttonBar), cmdSetup);
    press(screenWindow(Screen::setupSelection), kMcSetupButtonId);
    const Window fromMenu = findDialog(kBatchSetupDialogId);
    ASSERT_NE(fromMenu, nullptr);
    EXPECT_EQ(windowText(fromMenu), "STAGED BATCH SETUP - 09");
    EXPECT_EQ(windowParent(fromMenu), screenWindow(Screen::setupSelection));
    press(fromMenu, kBatchAcceptId);
    EXPECT_FALSE(windowExists(fromMenu));
    // Owned by the setup selection, an accepted setup closes only itself and leaves that screen
    // visible.
    EXPECT_TRUE(visible(Screen::setupSelection));

    // Opened by the Drying Mode Selection dialog (a stand-in of its template here): an
    // accepted setup closes both.
    static constexpr DialogTemplate kDryingModeStandIn{
        512, "Drying Mode Selection - 07", 275, 114, styleCaption, kDialogGrey, {}};
    // This owner answers 0 to every message; the check is only that ACCEPT also destroys the
    // dialog's owner.
    const Window modes = createDialog(kDryingModeStandIn, screenWindow(Screen::setupSelection),
                                      [](Window, Msg, const MsgArg&) -> intptr_t { return 0; });
    const Window d = open(modes);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(windowParent(d), modes);
    press(d, kBatchAcceptId);
    EXPECT_FALSE(windowExists(d));
    EXPECT_FALSE(windowExists(modes));
}

}  // namespace

namespace {

class BatchSetupSimTest : public BatchSetupTest {
protected:
    // Each test gets its own simulated board, constructed with 7.
    sim::Simulator board{7};
};

// Chosen on the panel, taken by the simulated dryer, reported back and shown again when the
// dialog opens the next time.
TEST_F(BatchSetupSimTest, SettingsRoundTripThroughTheDryer) {
    // The board is set to batch mode, then given TIME and safety bits directly in its status
    // bytes.
    sim::applyCommand(board, *sim::parseCommand("mode batch").command, 0);
    board.board.status[field::dryingControl.offset] = 0x10;   // TIME
    board.board.status[field::displayOptions.offset] = 0x20;  // safety parameters enabled
    // One poll cycle carries the board's status to the panel before the menu is used.
    simPollCycle(board);
    press(screenWindow(Screen::buttonBar), cmdSetup);
    press(screenWindow(Screen::setupSelection), kMcSetupButtonId);
    Window d = findDialog(kBatchSetupDialogId);
    ASSERT_NE(d, nullptr);
    press(d, kMoist);
    press(d, kHalf);
    press(d, kBatchMaxGrainTempId);
    const Window editor = findDialog(kTempEditorDialogId);
    ASSERT_NE(editor, nullptr);
    for (int key : {1003, 1011, 1002})  // 1, 6, 0
        press(editor, key);
    press(editor, kTempAcceptId);
    press(d, kBatchAcceptId);
    EXPECT_FALSE(windowExists(d));
    // Several cycles let every raised request reach the board; the loop below checks that none is
    // still pending.
    for (int i = 0; i < 5; ++i)
        simPollCycle(board);
    for (RequestKind k :
         {RequestKind::mcControl, RequestKind::controlOptions, RequestKind::dryingControl,
          RequestKind::displayOptions, RequestKind::maxGrainTemp})
        EXPECT_FALSE(isPending(theDryer(), k)) << requestInfo(k).name;
    const auto& reported = board.board.status;
    // MOIST alone leaves 0x40, the 1/2 heat choice leaves heat bits 0x40, and MOIST with safety on
    // sets the grain-temperature check, as the table's second case shows (0x38).
    EXPECT_EQ(reported[field::dryingControl.offset], 0x40);
    EXPECT_EQ(reported[field::controlOptions.offset] & kHeatMask, 0x40);
    EXPECT_EQ(reported[field::mcControl.offset], 0x86);
    EXPECT_EQ(reported[field::displayOptions.offset], 0x38);
    EXPECT_EQ(readField(reported.data(), field::maxGrainTemp), 160);

    // The setup selection is still visible, so reopening reads the board's reported values back
    // into the controls.
    press(screenWindow(Screen::setupSelection), kMcSetupButtonId);
    d = findDialog(kBatchSetupDialogId);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shown(d), "MOIST SINGLE 1/2 | maxTemp heat | DISABLE | Batch Moisture Control");
    EXPECT_EQ(controlText(d, kBatchMaxGrainTempBoxId), "160 F");
}

}  // namespace
