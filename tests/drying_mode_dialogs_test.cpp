// The drying mode and continuous-flow setup dialogs on the running display, opened from the
// setup selection screen: button sequences, the working bytes and indicators they leave, and
// the requests they raise at once or at ACCEPT, read from the command frame the link sends.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "setup/bracket_setup_dialog.h"
#include "setup/cf_setup_dialog.h"
#include "setup/drying_mode_dialog.h"
#include "setup/setup_screens.h"
#include "setup/temp_editor_dialog.h"
#include "shell/main_window.h"
#include "status/value_text.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"
#include "tests/sim_cycle.h"

namespace {

using Bytes = FieldValues;
using Items = FrameItems;
using Lines = std::vector<std::string>;

const std::string deg = kDegreeSign;

class DryingModeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The real dialogs of this area; the staged batch setup stays recorded.
        screenOpeners.dryingModeDialog = defaultScreenOpeners().dryingModeDialog;
        screenOpeners.continuousFlowSetupDialog = defaultScreenOpeners().continuousFlowSetupDialog;
    }

    // The dryer reports only `bytes`; the setup selection screen is shown.
    void dryer(const Bytes& bytes) {
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        writeValues(frameBytes, bytes);
        frame({});
        press(screenWindow(Screen::buttonBar), cmdSetup);
        ASSERT_TRUE(visible(Screen::setupSelection));
    }
    Window setupScreen() { return screenWindow(Screen::setupSelection); }
    void backToMain() { press(setupScreen(), kSetupExitButtonId); }
    Window dryingMode() { return findDialog(kDryingModeDialogId); }
    Window cfSetup() { return findDialog(kCfSetupDialogId); }
    Window bracket() { return findDialog(kBracketSetupDialogId); }

    void openDryingMode(const Bytes& bytes) {
        dryer(bytes);
        press(setupScreen(), kDryingModeButtonId);
        ASSERT_NE(dryingMode(), nullptr);
        repaint(dryingMode());
    }
    // Through M/C Setup, as a dryer in continuous flow drying offers it.
    void openCfSetup(const Bytes& bytes) {
        dryer(bytes);
        press(setupScreen(), kMcSetupButtonId);
        ASSERT_NE(cfSetup(), nullptr);
        repaint(cfSetup());
    }
    void openBracket(const Bytes& bytes) {
        openCfSetup(bytes);
        press(cfSetup(), kCfFiveSpeedSetupId);
        ASSERT_NE(bracket(), nullptr);
        repaint(bracket());
    }
    static void repaint(Window w) {
        invalidate(w);
        processPending();
    }
    void presses(Window dialog, const std::vector<int>& ids) {
        for (int id : ids)
            press(dialog, id);
        if (windowExists(dialog)) repaint(dialog);
    }
    static std::vector<int> working(int offset, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(theDryer().request[offset + i]);
        return out;
    }
};

// --- Drying Mode Selection -------------------------------------------------------------------

TEST_F(DryingModeTest, ModeButtonsSendTheSchemeAtOnceAndTheModeAtAccept) {
    struct Case {
        const char* name;
        Bytes dryer;
        std::vector<int> presses;
        Items atOnce;  // on the wire before ACCEPT
        Items accepted;
        int checked;  // the indicator checked after the presses
    };
    const Case cases[] = {
        // Leaving batch: dual plenum and bit 3 cleared, and the whole moisture-control byte
        // becomes temperature two-speed: batch moisture control's automatic bit does not
        // start continuous flow in automatic control.
        {"continuous flow from batch moisture control",
         {{field::dryingMode, 1}, {field::mcControl, 0x86}, {field::dryingControl, 0x1A}},
         {kContinuousFlowButtonId},
         {{field::mcControl.offset, {0x01}}, {field::dryingControl.offset, {0x10}}},
         {{field::dryingMode.offset, {0}},
          {field::mcControl.offset, {0x01}},
          {field::dryingControl.offset, {0x10}}},
         kContinuousFlowIndicatorId},
        // Batch keeps the dual plenum bit; the byte is batch moisture control, nothing more.
        {"staged batch from continuous flow",
         {{field::dryingMode, 0}, {field::mcControl, 0xC4}, {field::dryingControl, 0x0A}},
         {kStagedBatchButtonId},
         {{field::mcControl.offset, {0x06}}, {field::dryingControl.offset, {0x02}}},
         {{field::dryingMode.offset, {1}},
          {field::mcControl.offset, {0x06}},
          {field::dryingControl.offset, {0x02}}},
         kStagedBatchIndicatorId},
        {"batch, then back to continuous flow",
         {{field::dryingMode, 0}, {field::mcControl, 0x04}, {field::dryingControl, 0x0A}},
         {kStagedBatchButtonId, kContinuousFlowButtonId},
         {{field::mcControl.offset, {0x01}}, {field::dryingControl.offset, {0x00}}},
         {{field::mcControl.offset, {0x01}}, {field::dryingControl.offset, {0x00}}},
         kContinuousFlowIndicatorId},
        {"nothing changed",
         {{field::dryingMode, 1},
          {field::mcControl, 0x06},
          {field::dryingControl, 0x02},
          {field::controlOptions, 0x81}},
         {},
         {},
         {},
         kStagedBatchIndicatorId},
        // The dryer cannot dry in batches: the working mode shows continuous flow and goes
        // to the dryer at ACCEPT; STAGED BATCH is greyed and does nothing.
        {"batch on a dryer without it",
         {{field::dryingMode, 1}, {field::dryerModelCode, 0x20}, {field::mcControl, 0x06}},
         {kStagedBatchButtonId},
         {},
         {{field::dryingMode.offset, {0}}},
         kContinuousFlowIndicatorId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        openDryingMode(c.dryer);
        const Window dialog = dryingMode();
        presses(dialog, c.presses);
        EXPECT_EQ(nextFrameItems(), c.atOnce);
        EXPECT_TRUE(isChecked(dialog, c.checked));
        const int other = c.checked == kContinuousFlowIndicatorId ? kStagedBatchIndicatorId
                                                                  : kContinuousFlowIndicatorId;
        EXPECT_FALSE(isChecked(dialog, other));
        press(dialog, kDryingModeAcceptId);
        EXPECT_FALSE(windowExists(dialog));
        EXPECT_EQ(nextFrameItems(), c.accepted);
        backToMain();
    }
}

// While the dryer runs, switching to the other mode asks first, naming what goes to the
// dryer; No sends nothing and keeps the indicator. The mode the dryer is in is not asked for.
TEST_F(DryingModeTest, ASwitchWhileTheDryerRunsIsAskedForFirst) {
    struct Case {
        const char* name;
        uint8_t shutdownFlags;
        int mode;  // the dryer's
        int button;
        std::vector<MbResult> answers;
        Items atOnce;
    };
    const Items toBatch{{field::mcControl.offset, {0x06}}, {field::dryingControl.offset, {0x00}}};
    const Items toFlow{{field::mcControl.offset, {0x01}}, {field::dryingControl.offset, {0x00}}};
    const Case cases[] = {
        {"running, to batch, yes", 0x40, 0, kStagedBatchButtonId, {MbResult::yes}, toBatch},
        {"running, to batch, no", 0x40, 0, kStagedBatchButtonId, {MbResult::no}, {}},
        {"running, to flow, no", 0x40, 1, kContinuousFlowButtonId, {MbResult::no}, {}},
        {"running, the same mode", 0x40, 1, kStagedBatchButtonId, {}, toBatch},
        {"stopped, to flow", 0xBF, 1, kContinuousFlowButtonId, {}, toFlow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        openDryingMode({{field::dryingMode, c.mode},
                        {field::mcControl, c.mode ? 0x06 : 0x01},
                        {field::shutdownFlags, c.shutdownFlags}});
        const Window dialog = dryingMode();
        shownMessageBoxes().clear();
        scriptMessageBoxAnswers(c.answers);
        presses(dialog, {c.button});
        ASSERT_EQ(shownMessageBoxes().size(), c.answers.size());
        if (!c.answers.empty()) {
            const std::string& text = shownMessageBoxes()[0].text;
            EXPECT_NE(text.find("The dryer is running."), std::string::npos) << text;
            EXPECT_NE(
                text.find(c.button == kStagedBatchButtonId ? "STAGED BATCH" : "CONTINUOUS FLOW"),
                std::string::npos)
                << text;
        }
        EXPECT_EQ(nextFrameItems(), c.atOnce);
        const bool refused = !c.answers.empty() && c.answers[0] == MbResult::no;
        EXPECT_EQ(isChecked(dialog, kStagedBatchIndicatorId),
                  refused ? c.mode == 1 : c.button == kStagedBatchButtonId);
        press(dialog, kDryingModeAcceptId);
        if (refused) {
            EXPECT_EQ(nextFrameItems(), Items{});
        }
        backToMain();
    }
}

// A mode pressed is the operator's choice even when it is the mode the dialog opened with:
// the dryer may have been switched at its own panel meanwhile, and ACCEPT must send it.
TEST_F(DryingModeTest, AModeChosenGoesOutAlsoWhenItIsTheModeTheDialogOpenedWith) {
    openDryingMode({{field::dryingMode, 1}, {field::mcControl, 0x06}});
    const Window dialog = dryingMode();
    frameBytes[field::dryingMode.offset] = 0;  // switched to continuous flow at the dryer
    frame({});
    press(dialog, kStagedBatchButtonId);
    EXPECT_EQ(nextFrameItems(), (Items{{field::mcControl.offset, {0x06}},
                                       {field::dryingControl.offset, {0x00}}}));  // at once
    frameBytes[field::mcControl.offset] = 0x06;  // the dryer takes them
    frame({});
    press(dialog, kDryingModeAcceptId);
    EXPECT_EQ(nextFrameItems(), (Items{{field::dryingMode.offset, {1}}}));
}

// A scheme goes to the dryer at once in its own request. Once the dryer took it, ACCEPT does
// not send it again over a later change made at the dryer.
TEST_F(DryingModeTest, AcceptDoesNotSendASchemeAgainOverTheDryersLaterChange) {
    openCfSetup({{field::dryingMode, 0}, {field::mcControl, 0x01}});
    const Window dialog = cfSetup();
    press(dialog, kCfTempFiveSpeedId);
    EXPECT_EQ(nextFrameItems(), (Items{{field::mcControl.offset, {0x05}}}));
    frameBytes[field::mcControl.offset] = 0x05;  // taken
    frame({});
    frameBytes[field::mcControl.offset] = 0x41;  // then changed at the dryer's own panel
    frame({});
    press(dialog, kCfAcceptId);
    EXPECT_EQ(nextFrameItems(), Items{});
}

TEST_F(DryingModeTest, StagedBatchIsGreyedOnlyOnDryersWithoutIt) {
    for (uint8_t model : {0x00, 0x20, 0xDF, 0xFF}) {
        SCOPED_TRACE(model);
        resetDryerState(theDryer());
        openDryingMode({{field::dryingMode, 1}, {field::dryerModelCode, model}});
        const bool batch = (model & 0x20) == 0;
        EXPECT_EQ(isControlEnabled(dryingMode(), kStagedBatchButtonId), batch);
        EXPECT_EQ(isControlEnabled(dryingMode(), kStagedBatchIndicatorId), batch);
        EXPECT_EQ(isChecked(dryingMode(), kStagedBatchIndicatorId), batch);
        // The dryer stops reporting the bit: the same dialog offers batch again.
        frame({{field::dryerModelCode, 0x00}});
        repaint(dryingMode());
        EXPECT_TRUE(isControlEnabled(dryingMode(), kStagedBatchButtonId));
        endDialog(dryingMode());
        backToMain();
    }
}

TEST_F(DryingModeTest, MoistureControlSetupOpensTheSetupOfTheWorkingMode) {
    // Batch chosen: the mode goes to the dryer first, then the batch setup opens over it.
    openDryingMode({{field::dryingMode, 0}, {field::mcControl, 0x01}});
    press(dryingMode(), kStagedBatchButtonId);
    openedWindows().clear();
    press(dryingMode(), kMoistureControlSetupButtonId);
    EXPECT_EQ(openedWindows(), Lines{"stagedBatchSetup owner Dialog"});
    EXPECT_EQ(nextFrameItems(), (Items{{field::dryingMode.offset, {1}},
                                       {field::mcControl.offset, {0x06}},
                                       {field::dryingControl.offset, {0x00}}}));
    // The batch setup's ACCEPT closes the selection with it.
    ASSERT_NE(dryingMode(), nullptr);
    closeDryingModeDialog();
    processPending();
    EXPECT_EQ(dryingMode(), nullptr);
    backToMain();

    // Continuous flow: its setup opens owned by the selection, which stays open until the
    // setup's ACCEPT closes both.
    resetDryerState(theDryer());
    openDryingMode({{field::dryingMode, 1}, {field::mcControl, 0x06}});
    press(dryingMode(), kContinuousFlowButtonId);
    openedWindows().clear();
    press(dryingMode(), kMoistureControlSetupButtonId);
    EXPECT_TRUE(openedWindows().empty());
    ASSERT_NE(cfSetup(), nullptr);
    EXPECT_EQ(windowParent(cfSetup()), dryingMode());
    EXPECT_TRUE(isWindowVisible(dryingMode()));
    // The setup starts from the scheme just sent, not from the one the dryer still reports.
    repaint(cfSetup());
    EXPECT_TRUE(isChecked(cfSetup(), kCfTwoSpeedIndicatorId));
    press(cfSetup(), kCfAcceptId);
    EXPECT_EQ(cfSetup(), nullptr);
    EXPECT_EQ(dryingMode(), nullptr);
    EXPECT_EQ(nextFrameItems(), (Items{{field::dryingMode.offset, {0}},
                                       {field::mcControl.offset, {0x01}},
                                       {field::dryingControl.offset, {0x00}}}));
    EXPECT_TRUE(visible(Screen::setupSelection));
}

TEST_F(DryingModeTest, HelpTextsAreShownWhole) {
    struct Case {
        bool cfSetup;  // else the drying mode selection
        int dialogId, helpId;
        const char* caption;
        const char* start;  // of the text
        const char* end;
    };
    const Case cases[] = {
        {false, kDryingModeDialogId, kDryingModeHelpId, "Drying Mode Selection",
         "This screen is used to select\nbatch or continuous",
         "setup button may be presed to setup the \nthe moisture control.  This screen's "
         "appearance\ndepends on the selection of batch or continuous\nflow.\n"},
        {true, kCfSetupDialogId, kCfHelpId, "Select Drying Criteria Help",
         "There are two different continuous flow moisture control\nschemes",
         "grain column temperature and the exiting grain moisture \nto decide what the unload "
         "rate should be.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        shownMessageBoxes().clear();
        if (c.cfSetup)
            openCfSetup({});
        else
            openDryingMode({});
        scriptMessageBoxAnswers({MbResult::cancel});
        press(findDialog(c.dialogId), c.helpId);
        ASSERT_EQ(shownMessageBoxes().size(), 1u);
        const ShownMessageBox& box = shownMessageBoxes()[0];
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.buttons, MbButtons::okCancel);
        EXPECT_EQ(box.text.rfind(c.start, 0), 0u);
        const std::string end = c.end;
        ASSERT_GE(box.text.size(), end.size());
        EXPECT_EQ(box.text.substr(box.text.size() - end.size()), end);
        EXPECT_NE(findDialog(c.dialogId), nullptr);
        endDialog(findDialog(c.dialogId));
        backToMain();
    }
}

// --- Continuous Flow Setup -------------------------------------------------------------------

TEST_F(DryingModeTest, SchemeChoicesGoToTheDryerAtOnce) {
    struct Case {
        const char* name;
        uint8_t reported;  // mcControl
        std::vector<int> presses;
        Items atOnce;
        int scheme, option;               // indicators checked
        bool moistureOptions, fiveSpeed;  // groups enabled
    };
    constexpr int kT = kCfTemperatureIndicatorId, kM = kCfMoistureIndicatorId;
    const Case cases[] = {
        // A batch scheme is no continuous-flow scheme: temperature two-speed, sent on opening.
        // A scheme the dialog does not offer: the whole byte becomes temperature two-speed.
        {"opened on batch",
         0x86,
         {},
         {{field::mcControl.offset, {0x01}}},
         kT,
         kCfTwoSpeedIndicatorId,
         false,
         false},
        {"opened on none",
         0x80,
         {},
         {{field::mcControl.offset, {0x01}}},
         kT,
         kCfTwoSpeedIndicatorId,
         false,
         false},
        {"opened on two-speed", 0x81, {}, {}, kT, kCfTwoSpeedIndicatorId, false, false},
        {"MOISTURE",
         0x01,
         {kCfMoistureId},
         {{field::mcControl.offset, {0x04}}},
         kM,
         kCfMoistFiveSpeedIndicatorId,
         true,
         true},
        {"MOISTURE then VARIABLE",
         0x01,
         {kCfMoistureId, kCfVariableId},
         {{field::mcControl.offset, {0x03}}},
         kM,
         kCfVariableIndicatorId,
         true,
         false},
        {"VARIABLE then 5 SPEED",
         0x83,
         {kCfMoistFiveSpeedId},
         {{field::mcControl.offset, {0x84}}},
         kM,
         kCfMoistFiveSpeedIndicatorId,
         true,
         true},
        {"temperature 5 SPEED",
         0x01,
         {kCfTempFiveSpeedId},
         {{field::mcControl.offset, {0x05}}},
         kT,
         kCfTempFiveSpeedIndicatorId,
         false,
         true},
        {"5 SPEED then 2 SPEED",
         0x05,
         {kCfTwoSpeedId},
         {{field::mcControl.offset, {0x01}}},
         kT,
         kCfTwoSpeedIndicatorId,
         false,
         false},
        {"moisture back to TEMPERATURE",
         0x44,
         {kCfTemperatureId},
         {{field::mcControl.offset, {0x41}}},
         kT,
         kCfTwoSpeedIndicatorId,
         false,
         false},
        // The options of the other scheme are greyed: pressing them changes nothing.
        {"greyed VARIABLE",
         0x05,
         {kCfVariableId, kCfMoistFiveSpeedId},
         {},
         kT,
         kCfTempFiveSpeedIndicatorId,
         false,
         true},
        {"greyed 2 SPEED",
         0x03,
         {kCfTwoSpeedId, kCfTempFiveSpeedId, kCfFiveSpeedSetupId},
         {},
         kM,
         kCfVariableIndicatorId,
         true,
         false},
    };
    constexpr int kOptions[] = {kCfTwoSpeedIndicatorId, kCfTempFiveSpeedIndicatorId,
                                kCfVariableIndicatorId, kCfMoistFiveSpeedIndicatorId};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        openCfSetup({{field::mcControl, c.reported}});
        const Window dialog = cfSetup();
        presses(dialog, c.presses);
        EXPECT_EQ(nextFrameItems(), c.atOnce);
        EXPECT_EQ(isChecked(dialog, kT), c.scheme == kT);
        EXPECT_EQ(isChecked(dialog, kM), c.scheme == kM);
        for (int id : kOptions)
            EXPECT_EQ(isChecked(dialog, id), id == c.option) << id;
        for (int id : {kCfTwoSpeedId, kCfTempFiveSpeedId, kCfTempOptionsFrameId})
            EXPECT_EQ(isControlEnabled(dialog, id), !c.moistureOptions) << id;
        for (int id : {kCfVariableId, kCfMoistFiveSpeedId, kCfMoistOptionsFrameId})
            EXPECT_EQ(isControlEnabled(dialog, id), c.moistureOptions) << id;
        for (int id : {kCfAutoCenteringId, kCfAutoCenteringBoxId, kCfFiveSpeedSetupId})
            EXPECT_EQ(isControlEnabled(dialog, id), c.fiveSpeed) << id;
        EXPECT_TRUE(isControlEnabled(dialog, kCfFiveSpeedFrameId));
        endDialog(dialog);
        backToMain();
    }
}

TEST_F(DryingModeTest, SettingsWaitForAccept) {
    struct Case {
        const char* name;
        Bytes dryer;
        std::vector<int> presses;
        bool sensorDisabled, autoCentering, safety;  // as shown after the presses
        Items accepted;
    };
    const Case cases[] = {
        {"nothing changed",
         {{field::mcControl, 0x04},
          {field::controlOptions, 0x81},
          {field::displayOptions, 0xB0},
          {field::maxGrainTemp, 150}},
         {},
         true,
         true,
         true,
         {}},
        {"sensor and auto centering on, safety off",
         {{field::mcControl, 0x04}, {field::controlOptions, 0x00}, {field::displayOptions, 0x30}},
         {kCfSensorSelectId, kCfAutoCenteringId, kCfSafetySwitchId},
         true,
         true,
         false,
         {{field::controlOptions.offset, {0x81}}, {field::displayOptions.offset, {0x00}}}},
        // Bit 7 (Celsius) stays as the dryer has it.
        {"safety on in Celsius",
         {{field::mcControl, 0x04}, {field::displayOptions, 0x80}},
         {kCfSafetySwitchId},
         false,
         false,
         true,
         {{field::displayOptions.offset, {0xB0}}}},
        {"toggled twice",
         {{field::mcControl, 0x04}},
         {kCfSensorSelectId, kCfSensorSelectId},
         false,
         false,
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        openCfSetup(c.dryer);
        const Window dialog = cfSetup();
        presses(dialog, c.presses);
        EXPECT_EQ(nextFrameItems(), Items{});
        EXPECT_EQ(isChecked(dialog, kCfSensorDisabledId), c.sensorDisabled);
        EXPECT_EQ(isChecked(dialog, kCfSensorEnabledId), !c.sensorDisabled);
        EXPECT_EQ(isChecked(dialog, kCfAutoCenteringBoxId), c.autoCentering);
        EXPECT_EQ(controlText(dialog, kCfSafetySwitchId), c.safety ? "DISABLE" : "ENABLE");
        EXPECT_EQ(isControlEnabled(dialog, kCfMaxGrainTempId), c.safety);
        EXPECT_EQ(isControlEnabled(dialog, kCfMaxGrainTempBoxId), c.safety);
        press(dialog, kCfAcceptId);
        EXPECT_FALSE(windowExists(dialog));
        EXPECT_EQ(nextFrameItems(), c.accepted);
        backToMain();
    }
}

TEST_F(DryingModeTest, MaxGrainTempIsEditedInItsOwnEditor) {
    struct Case {
        const char* name;
        uint8_t options;        // displayOptions
        std::vector<int> keys;  // temperature editor keys
        const char* shown;      // the value box afterwards
        Items sent;             // by the editor's ACCEPT
        bool refused;
    };
    constexpr int k0 = 1002, k1 = 1003, k2 = 1007, k8 = 1010, k6 = 1011;
    const Case cases[] = {
        {"180 F", 0x30, {k1, k8, k0}, "180 F", {{field::maxGrainTemp.offset, {180, 0}}}, false},
        {"210 F refused", 0x30, {k2, k1, k0}, "150 F", {}, true},
        // Typed in Celsius, kept and shown in F.
        {"60 C", 0xB0, {k6, k0}, "140 F", {{field::maxGrainTemp.offset, {140, 0}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        shownMessageBoxes().clear();
        openCfSetup({{field::mcControl, 0x01},
                     {field::displayOptions, c.options},
                     {field::maxGrainTemp, 150}});
        EXPECT_EQ(controlText(cfSetup(), kCfMaxGrainTempBoxId), "150 F");
        press(cfSetup(), kCfMaxGrainTempId);
        const Window editor = findDialog(kTempEditorDialogId);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(windowParent(editor), cfSetup());
        if (c.refused) scriptMessageBoxAnswers({MbResult::ok});
        for (int key : c.keys)
            press(editor, key);
        press(editor, kTempAcceptId);
        EXPECT_EQ(shownMessageBoxes().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(nextFrameItems(), c.sent);
        EXPECT_EQ(controlText(cfSetup(), kCfMaxGrainTempBoxId), c.shown);
        endDialog(cfSetup());
        backToMain();
    }
}

// --- Bracketed Five-Speed Setup --------------------------------------------------------------

TEST_F(DryingModeTest, BracketStepsKeepEachPairWithinItsBounds) {
    struct Case {
        const char* name;
        uint8_t mcType;
        std::vector<int> start;  // bytes 226 to 229: outer, inner limit; outer, inner offset
        std::vector<int> presses;
        std::vector<int> working;  // bytes 226 to 229 after the presses
    };
    constexpr int kSel = kBracketSelectId, kInc = kBracketLimitIncId, kDec = kBracketLimitDecId,
                  kMInc = kBracketOffsetIncId, kMDec = kBracketOffsetDecId;
    const Case cases[] = {
        // Outer DEC from the defaults: 5, 4, 3, then the floor, which is also the inner value.
        {"moisture outer down to the inner",
         4,
         {6, 3, 6, 3},
         {kDec, kDec, kDec, kDec},
         {3, 3, 6, 3}},
        {"moisture inner up to an outer of 3", 4, {3, 3, 6, 3}, {kSel, kInc}, {3, 3, 6, 3}},
        {"moisture outer floor 3", 4, {4, 1, 6, 3}, {kDec, kDec, kDec}, {3, 1, 6, 3}},
        {"moisture outer ceiling 30", 4, {29, 3, 6, 3}, {kInc, kInc}, {30, 3, 6, 3}},
        {"moisture inner ceiling 6", 4, {30, 5, 6, 3}, {kSel, kInc, kInc}, {30, 6, 6, 3}},
        {"inner floor 1", 4, {6, 2, 6, 3}, {kSel, kDec, kDec}, {6, 1, 6, 3}},
        {"temperature outer floor 2", 5, {3, 1, 6, 3}, {kDec, kDec}, {2, 1, 6, 3}},
        {"temperature outer ceiling 5", 5, {4, 1, 6, 3}, {kInc, kInc}, {5, 1, 6, 3}},
        {"temperature inner ceiling 2", 5, {5, 1, 6, 3}, {kSel, kInc, kInc}, {5, 2, 6, 3}},
        {"temperature inner up to the outer",
         5,
         {2, 1, 6, 3},
         {kDec, kSel, kInc, kInc},
         {2, 2, 6, 3}},
        // Inner INC may reach one above the outer offset, once.
        {"offset inner past the outer", 4, {6, 3, 5, 5}, {kSel, kMInc, kMInc}, {6, 3, 5, 6}},
        {"offset outer stays above the inner", 4, {6, 3, 6, 4}, {kMDec, kMDec}, {6, 3, 5, 4}},
        {"offset outer floor 3", 4, {6, 3, 5, 1}, {kMDec, kMDec, kMDec}, {6, 3, 3, 1}},
        {"offset outer ceiling 30", 5, {3, 1, 29, 3}, {kMInc, kMInc}, {3, 1, 30, 3}},
        {"offset inner ceiling 10", 5, {3, 1, 30, 9}, {kSel, kMInc, kMInc}, {3, 1, 30, 10}},
        {"offset inner floor 1", 5, {3, 1, 6, 2}, {kSel, kMDec, kMDec}, {3, 1, 6, 1}},
        // The columns step only their own pair; SELECT chooses it for both.
        {"select twice", 4, {6, 3, 6, 3}, {kSel, kSel, kInc, kMInc}, {7, 3, 7, 3}},
        {"moisture defaults", 4, {20, 5, 12, 2}, {kBracketDefaultsId}, {6, 3, 6, 3}},
        {"temperature defaults", 5, {5, 2, 12, 2}, {kBracketDefaultsId}, {3, 1, 6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        Bytes dryer{{field::mcControl, c.mcType}};
        for (int i = 0; i < 4; ++i)
            dryer.push_back({field::bracketSettings[i], c.start[i]});
        openBracket(dryer);
        const Window dialog = bracket();
        presses(dialog, c.presses);
        EXPECT_EQ(working(226, 4), c.working);
        EXPECT_EQ(nextFrameItems(), Items{});  // nothing before ACCEPT
        press(dialog, kBracketAcceptId);
        EXPECT_FALSE(windowExists(dialog));
        Items sent;
        for (int i = 0; i < 4; ++i)
            if (c.working[i] != c.start[i])
                sent[field::bracketSettings[i].offset] = {static_cast<uint8_t>(c.working[i])};
        EXPECT_EQ(nextFrameItems(), sent);
        EXPECT_NE(cfSetup(), nullptr);  // the setup that opened it stays
        endDialog(cfSetup());
        backToMain();
    }
}

TEST_F(DryingModeTest, BracketBoxesShowLimitsAndSpeedsAroundTheSetpoint) {
    struct Case {
        const char* name;
        Bytes dryer;
        const char* title;
        Lines limits, offsets, actual;  // rows top to bottom
    };
    const Bytes offsets{{field::bracketSettings[2], 6},
                        {field::bracketSettings[3], 3},
                        {field::speedOffset, 55},
                        {field::meterRollSpeed[1], 60}};
    auto with = [&](Bytes b) {
        b.insert(b.end(), offsets.begin(), offsets.end());
        return b;
    };
    const Case cases[] = {
        // Wetter grain slows the rolls: the positive rows decrease the speed.
        {"moisture",
         with({{field::mcControl, 0x84},
               {field::moistureSetpoint, 155},
               {field::bracketSettings[0], 12},
               {field::bracketSettings[1], 3}}),
         "MOISTURE",
         {"+1.2 %", "+0.3 %", "15.5 %", "-0.3 %", "-1.2 %"},
         {"-60", "-30", "550", "+30", "+60"},
         {"490", "520", "", "580", "610"}},
        // Hotter grain speeds them up.
        {"temperature",
         with({{field::mcControl, 0x05},
               {field::grainTempSetpoint, 105},
               {field::bracketSettings[0], 3},
               {field::bracketSettings[1], 1}}),
         "TEMPERATURE",
         {"+3 " + deg + "F", "+1 " + deg + "F", "105 " + deg + "F", "-1 " + deg + "F",
          "-3 " + deg + "F"},
         {"+60", "+30", "550", "-30", "-60"},
         {"610", "580", "", "520", "490"}},
        // A decrease larger than the MED speed shows 0.
        {"offset above the MED speed",
         {{field::mcControl, 0x84},
          {field::bracketSettings[0], 6},
          {field::bracketSettings[1], 3},
          {field::bracketSettings[2], 6},
          {field::bracketSettings[3], 3},
          {field::speedOffset, 55},
          {field::meterRollSpeed[1], 5}},
         "MOISTURE",
         {"+0.6 %", "+0.3 %", "0.0 %", "-0.3 %", "-0.6 %"},
         {"-60", "-30", "550", "+30", "+60"},
         {"0", "520", "", "580", "610"}},
        // So does a decrease below a stopped roll, never a negative speed.
        {"decrease past zero",
         {{field::mcControl, 0x84},
          {field::bracketSettings[0], 6},
          {field::bracketSettings[1], 3},
          {field::bracketSettings[2], 6},
          {field::bracketSettings[3], 3},
          {field::speedOffset, 4},
          {field::meterRollSpeed[1], 60}},
         "MOISTURE",
         {"+0.6 %", "+0.3 %", "0.0 %", "-0.3 %", "-0.6 %"},
         {"-60", "-30", "40", "+30", "+60"},
         {"0", "10", "", "70", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        openBracket(c.dryer);
        const Window dialog = bracket();
        EXPECT_EQ(controlText(dialog, kBracketLimitsFrameId), c.title);
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(controlText(dialog, kBracketLimitBoxIds[r]), c.limits[r]) << r;
            EXPECT_EQ(controlText(dialog, kBracketOffsetBoxIds[r]), c.offsets[r]) << r;
            if (kBracketActualBoxIds[r]) {
                EXPECT_EQ(controlText(dialog, kBracketActualBoxIds[r]), c.actual[r]) << r;
            }
        }
        endDialog(cfSetup());
        backToMain();
    }
}

TEST_F(DryingModeTest, RedFramesMarkTheSelectedPair) {
    openBracket({{field::mcControl, 0x04},
                 {field::bracketSettings[0], 6},
                 {field::bracketSettings[1], 3},
                 {field::bracketSettings[2], 6},
                 {field::bracketSettings[3], 3}});
    auto frames = [&] {
        repaint(bracket());
        std::vector<Rect> out;
        for (const DrawOp& op : lastPaint(bracket()))
            if (op.kind == DrawOp::Kind::rectangle && op.colour == Rgb{250, 0, 0} &&
                op.penWidth == 3)
                out.push_back(op.rect);
        return out;
    };
    EXPECT_EQ(frames(), (std::vector<Rect>{{151, 42, 330, 62}, {151, 152, 330, 172}}));
    press(bracket(), kBracketSelectId);
    EXPECT_EQ(frames(), (std::vector<Rect>{{151, 67, 330, 87}, {151, 127, 330, 147}}));
    // Each frame lies around the boxes of its row.
    for (const Rect& f : frames()) {
        bool around = false;
        for (int id : kBracketLimitBoxIds) {
            const Rect box = controlRect(bracket(), id);
            around |= box.left > f.left && box.top > f.top && box.bottom < f.bottom;
        }
        EXPECT_TRUE(around) << f.top;
    }
}

// --- With the simulated dryer -------------------------------------------------------------------

TEST_F(DryingModeTest, SettingsRoundTripThroughTheSimulatedDryer) {
    sim::Simulator board{7};
    auto cycles = [&] {
        for (int i = 0; i < 3; ++i)
            simPollCycle(board);
    };
    auto setupScreenShown = [&] {
        if (!visible(Screen::setupSelection)) press(screenWindow(Screen::buttonBar), cmdSetup);
        ASSERT_TRUE(visible(Screen::setupSelection));
    };
    const DryerState& s = theDryer();
    cycles();
    setupScreenShown();

    // Staged batch, accepted: the dryer reports the mode and the batch scheme back. The
    // simulated dryer runs: each switch is asked for and answered Yes.
    press(setupScreen(), kDryingModeButtonId);
    scriptMessageBoxAnswers({MbResult::yes});
    presses(dryingMode(), {kStagedBatchButtonId, kDryingModeAcceptId});
    cycles();
    EXPECT_EQ(readField(s.status, field::dryingMode), 1);
    EXPECT_EQ(readField(s.status, field::mcControl) & 0x07, 6);

    // Back to continuous flow and on to its setup: moisture five-speed with the sensor,
    // auto centering and safety switched, and the bracket one step inside the defaults.
    setupScreenShown();
    press(setupScreen(), kDryingModeButtonId);
    scriptMessageBoxAnswers({MbResult::yes});
    presses(dryingMode(), {kContinuousFlowButtonId, kMoistureControlSetupButtonId});
    ASSERT_NE(cfSetup(), nullptr);
    const int options = readField(s.status, field::controlOptions);
    const int display = readField(s.status, field::displayOptions);
    presses(cfSetup(), {kCfMoistureId, kCfSensorSelectId, kCfAutoCenteringId, kCfSafetySwitchId,
                        kCfFiveSpeedSetupId});
    presses(bracket(), {kBracketDefaultsId, kBracketLimitDecId, kBracketAcceptId});
    press(cfSetup(), kCfAcceptId);
    EXPECT_EQ(dryingMode(), nullptr);
    cycles();

    EXPECT_EQ(readField(s.status, field::dryingMode), 0);
    EXPECT_EQ(readField(s.status, field::mcControl) & 0x07, 4);
    EXPECT_EQ(readField(s.status, field::controlOptions), options ^ 0x81);
    EXPECT_EQ(readField(s.status, field::displayOptions), display ^ 0x30);
    EXPECT_EQ(working(226, 4), (std::vector<int>{5, 3, 6, 3}));
    for (int k = 0; k < kRequestKindCount; ++k)
        EXPECT_FALSE(isPending(s, static_cast<RequestKind>(k))) << kRequestKinds[k].name;

    // Shown again as the dryer reports them.
    setupScreenShown();
    press(setupScreen(), kMcSetupButtonId);
    repaint(cfSetup());
    EXPECT_TRUE(isChecked(cfSetup(), kCfMoistFiveSpeedIndicatorId));
    EXPECT_EQ(isChecked(cfSetup(), kCfSensorDisabledId), (options & 0x01) == 0);
    EXPECT_EQ(isChecked(cfSetup(), kCfAutoCenteringBoxId), (options & 0x80) == 0);
    press(cfSetup(), kCfFiveSpeedSetupId);
    repaint(bracket());
    EXPECT_EQ(controlText(bracket(), kBracketLimitBoxIds[0]), "+0.5 %");
    EXPECT_EQ(controlText(bracket(), kBracketLimitBoxIds[1]), "+0.3 %");
}

}  // namespace
