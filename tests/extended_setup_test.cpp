// The extended setup screen on the running display: what its buttons open, which buttons
// the dryer's configuration and drying mode show, the unit switch, the metering-roll
// reverse option, the batch counter, and the User Settings and printer setup dialogs, each
// followed through the command builder to the bytes on the wire.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "link/command_frame.h"
#include "link/frame_check.h"
#include "logging/display_settings.h"
#include "platform/panel/contrast.h"
#include "platform/stores/display_settings_store.h"
#include "setup/printer_setup_dialog.h"
#include "setup/setup_screens.h"
#include "setup/temperature_panels.h"
#include "setup/user_settings_dialog.h"
#include "shell/main_window.h"
#include "sim/simulator.h"
#include "status/value_text.h"
#include "tests/shell_fixture.h"
#include "tests/sim_cycle.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kCelsius = std::string(kDegreeSign) + "C";
const std::string kFahrenheit = std::string(kDegreeSign) + "F";

class ExtendedSetupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners = defaultScreenOpeners();  // the real dialogs
    }
    Window screen() { return screenWindow(Screen::extendedSetup); }
    void openScreen() {
        press(screenWindow(Screen::buttonBar), cmdSetup);
        press(screenWindow(Screen::setupSelection), kExtendedSetupButtonId);
        ASSERT_TRUE(visible(Screen::extendedSetup));
    }
    void backToMainScreen() {
        press(screen(), kExtendedSetupExitButtonId);
        press(screenWindow(Screen::setupSelection), kSetupExitButtonId);
        ASSERT_TRUE(visible(Screen::customView));
    }
    // The items of the next command frame as "offset: bytes", the clock (which the
    // one-second tick sends) left out.
    // An item as nextItems gives it: the field's offset, then its data bytes.
    static std::string item(StatusField f, std::initializer_list<int> data) {
        std::string s = std::to_string(f.offset) + ":";
        for (int d : data)
            s += ' ' + std::to_string(d);
        return s;
    }
    static Lines nextItems() {
        CommandBuffer buf;
        Lines items;
        if (!buildCommandFrame(theDryer(), buf)) return items;
        const uint8_t* b = buf.bytes + 2;
        const uint8_t* end = buf.bytes + buf.bytes[0] - 2;
        while (b < end) {
            const int offset = (b[0] << 8) | b[1];
            std::string item = std::to_string(offset) + ":";
            for (int i = 0; i < b[2]; ++i) {
                item += ' ';
                item += std::to_string(b[3 + i]);
            }
            if (offset != field::clock.first.offset) items.push_back(item);
            b += 3 + b[2];
        }
        return items;
    }
    // Whether the window's last paint drew a text with the unit.
    static bool drew(Window w, const std::string& unit) {
        for (const std::string& t : paintedTexts(w))
            if (t.find(unit) != std::string::npos) return true;
        return false;
    }
    const ShownMessageBox& lastBox() { return shownMessageBoxes().back(); }
    // The dryer took every request (between the cases of a table).
    static void requestsTaken() {
        DryerState& s = theDryer();
        for (int k = 0; k < kRequestKindCount; ++k)
            clearPendingIf(s, RequestKind(k), pendingToken(s, RequestKind(k)));
    }
};

// The buttons that open dialogs, each with an opener that records its name and owner.
struct OpenerCase {
    int id;
    void (*ScreenOpeners::*opener)(Window);
    const char* name;
};
constexpr OpenerCase kOpenerCases[] = {
    {kDiagnosticsButtonId, &ScreenOpeners::systemDiagnosticsDialog, "diagnostics"},
    {kDifferentialButtonId, &ScreenOpeners::burnerDifferentialDialog, "differential"},
    {kPrinterSetupButtonId, &ScreenOpeners::printerSetupDialog, "printer"},
    {kBphCalibrationButtonId, &ScreenOpeners::unloadBushelsDialog, "bushels"},
    {kSetTimeDateButtonId, &ScreenOpeners::setTimeDateDialog, "clock"},
    {kDryerModelButtonId, &ScreenOpeners::hardwareSetupDialog, "hardware"},
    {kDataLoggerButtonId, &ScreenOpeners::dataLoggerDialog, "dataLogger"},
    {kUserSettingsButtonId, &ScreenOpeners::userSettingsDialog, "userSettings"},
};
Lines& opened() {
    static Lines lines;
    return lines;
}
template <size_t i>
void recordOpener(Window owner) {
    opened().push_back(std::string(kOpenerCases[i].name) + " " + windowClassName(owner));
}
template <size_t... i>
void recordOpeners(std::index_sequence<i...>) {
    ((screenOpeners.*kOpenerCases[i].opener = recordOpener<i>), ...);
}

TEST_F(ExtendedSetupTest, ButtonsOpenTheirDialogsOwnedByTheScreen) {
    recordOpeners(std::make_index_sequence<std::size(kOpenerCases)>());
    frame({{field::dryerConfigFlags, 0x06}});
    fire(timerSeconds);
    openScreen();
    for (const OpenerCase& c : kOpenerCases) {
        SCOPED_TRACE(c.name);
        opened().clear();
        press(screen(), c.id);
        EXPECT_EQ(opened(), Lines{std::string(c.name) + " EXTENDED_SETUP_SELECTION_WINDOW_NEW"});
        EXPECT_TRUE(visible(Screen::extendedSetup));
    }

    // Openers left empty (as a test may leave them) open nothing and report nothing.
    screenOpeners = ScreenOpeners{};
    const size_t windows = allWindows().size();
    for (const OpenerCase& c : kOpenerCases)
        press(screen(), c.id);
    EXPECT_EQ(allWindows().size(), windows);
    EXPECT_TRUE(shownMessageBoxes().empty());
    EXPECT_TRUE(visible(Screen::extendedSetup));
}

// Meter Roll Reverse and Dryer Model follow the dryer's configuration at the one-second
// tick, also while the screen is hidden; Batches follows the drying mode.
TEST_F(ExtendedSetupTest, OptionalButtonsFollowTheDryer) {
    struct Case {
        uint8_t config, model, mode;
        bool reverse, dryerModel, batches;
    };
    const Case cases[] = {
        {0x00, 0x00, 0, false, false, false}, {0x02, 0x00, 0, true, false, false},
        {0x04, 0x00, 1, false, true, true},   {0x06, 0x00, 3, true, true, true},
        {0x06, 0x20, 1, false, true, true},   {0xF9, 0xDF, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.config) + " " + std::to_string(c.model) + " mode " +
                     std::to_string(c.mode));
        frame({{field::dryerConfigFlags, c.config},
               {field::dryerModelCode, c.model},
               {field::dryingMode, c.mode}});
        fire(timerSeconds);  // with the screen hidden
        openScreen();
        EXPECT_EQ(isControlVisible(screen(), kMeterRollReverseButtonId), c.reverse);
        EXPECT_EQ(isControlVisible(screen(), kDryerModelButtonId), c.dryerModel);
        EXPECT_EQ(isControlVisible(screen(), kBatchesButtonId), c.batches);
        EXPECT_TRUE(isControlVisible(screen(), kTempScaleButtonId));
        backToMainScreen();
    }

    // The drying mode changing while the screen is open: the button follows at once.
    openScreen();
    ASSERT_FALSE(isControlVisible(screen(), kBatchesButtonId));
    frame({{field::dryingMode, 1}});
    EXPECT_TRUE(isControlVisible(screen(), kBatchesButtonId));
    frame({{field::dryingMode, 0}});
    EXPECT_FALSE(isControlVisible(screen(), kBatchesButtonId));
}

// Yes turns every screen to the other units at once, before the dryer reports displayOptions
// changed; the request keeps the other bits of the byte as the dryer reported them.
TEST_F(ExtendedSetupTest, UnitSwitchChangesEveryScreenAtOnce) {
    DryerState& s = theDryer();
    frame({{field::plenumTemp.plenum(1), 212},  // 100 degrees C
           {field::plenumSetpoint.plenum(1), 200},
           {field::displayOptions, 0x08}});
    openScreen();
    scriptMessageBoxAnswers({MbResult::yes});
    press(screen(), kTempScaleButtonId);
    EXPECT_EQ(lastBox().text, "Switch to Metric (SI) Units (Celsius, metric ton, etc.)?");
    EXPECT_EQ(lastBox().caption, "SWITCH TO SI UNITS OF MEASURE");
    EXPECT_EQ(lastBox().buttons, MbButtons::yesNoCancel);
    EXPECT_EQ(lastBox().icon, MbIcon::information);
    EXPECT_EQ(s.useCelsius, 1);
    EXPECT_EQ(s.status[field::displayOptions.offset], 0x08);  // the dryer's byte untouched

    // The dryer has not taken it yet: its next frame still reports English units.
    frame({{field::displayOptions, 0x08}});
    backToMainScreen();
    EXPECT_TRUE(drew(screenWindow(Screen::customView), kCelsius));
    EXPECT_FALSE(drew(screenWindow(Screen::customView), kFahrenheit));

    EXPECT_EQ(nextItems(), Lines{item(field::displayOptions, {136})});  // 0x88
    frame({{field::displayOptions, 0x88}});
    EXPECT_FALSE(isPending(s, RequestKind::displayOptions));
    EXPECT_EQ(s.useCelsius, 1);

    press(screenWindow(Screen::buttonBar), cmdTemps);
    const Window setpoints = findWindow(kPlenumSetpointPanelClass, "");
    EXPECT_TRUE(drew(setpoints, kCelsius));
    EXPECT_FALSE(drew(setpoints, kFahrenheit));
}

// Back to English units while the dryer still reports a save command in displayOptions: the
// command is not sent again with the units.
TEST_F(ExtendedSetupTest, UnitSwitchBackDoesNotRepeatASaveCommand) {
    DryerState& s = theDryer();
    frame({{field::plenumTemp.plenum(1), 212}, {field::displayOptions, 0x8A}});
    EXPECT_EQ(s.useCelsius, 1);
    openScreen();
    scriptMessageBoxAnswers({MbResult::yes});
    press(screen(), kTempScaleButtonId);
    EXPECT_EQ(lastBox().text, "Switch to English Units (Fahrenheit, bushels, etc.)?");
    EXPECT_EQ(lastBox().caption, "SWITCH TO ENGLISH UNITS OF MEASURE");
    EXPECT_EQ(s.useCelsius, 0);
    backToMainScreen();
    EXPECT_TRUE(drew(screenWindow(Screen::customView), kFahrenheit));
    EXPECT_FALSE(drew(screenWindow(Screen::customView), kCelsius));
    EXPECT_EQ(nextItems(), Lines{item(field::displayOptions, {8})});  // 0x08
}

TEST_F(ExtendedSetupTest, UnitSwitchAnsweredNoOrCancelChangesNothing) {
    DryerState& s = theDryer();
    frame({{field::displayOptions, 0x80}});
    openScreen();
    for (MbResult answer : {MbResult::no, MbResult::cancel}) {
        scriptMessageBoxAnswers({answer});
        press(screen(), kTempScaleButtonId);
        EXPECT_EQ(s.useCelsius, 1);
        EXPECT_FALSE(isPending(s, RequestKind::displayOptions));
    }
    EXPECT_EQ(shownMessageBoxes().size(), 2u);
}

// A units change still on its way is kept when another change of displayOptions follows it.
TEST_F(ExtendedSetupTest, UnitSwitchAndSaveSettingsTogetherSendBoth) {
    openScreen();
    scriptMessageBoxAnswers({MbResult::yes});
    press(screen(), kTempScaleButtonId);
    press(screen(), kUserSettingsButtonId);
    press(findDialog(kUserSettingsDialogId), kSaveSettingsId);
    EXPECT_EQ(nextItems(), Lines{item(field::displayOptions, {130})});  // 0x82
    EXPECT_EQ(theDryer().request[field::displayOptions.offset], 0x80);  // the command went once
}

TEST_F(ExtendedSetupTest, MeterRollReverseAsksByTheDryersStateAndFlipsBit4) {
    struct Case {
        uint8_t options;
        MbResult answer;
        const char* question;
        Lines sent;
    };
    const Case cases[] = {
        {0x05,
         MbResult::yes,
         "Do you wish to ACTIVATE the Metering Roll Reverse Option?",
         {item(field::meterRollOptions, {21})}},
        {0x17,
         MbResult::yes,
         "Do you wish to DEACTIVATE the Metering Roll Reverse Option?",
         {item(field::meterRollOptions, {7})}},
        {0x05, MbResult::no, "Do you wish to ACTIVATE the Metering Roll Reverse Option?", {}},
        {0x17, MbResult::cancel, "Do you wish to DEACTIVATE the Metering Roll Reverse Option?", {}},
    };
    frame({{field::dryerConfigFlags, 0x02}});
    fire(timerSeconds);
    openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.options) + " " + c.question);
        frame({{field::meterRollOptions, c.options}});
        scriptMessageBoxAnswers({c.answer});
        press(screen(), kMeterRollReverseButtonId);
        EXPECT_EQ(lastBox().text, c.question);
        EXPECT_EQ(lastBox().caption, " METERING ROLL REVERSE OPTION");
        EXPECT_EQ(lastBox().buttons, MbButtons::yesNoCancel);
        EXPECT_EQ(lastBox().icon, MbIcon::question);
        EXPECT_EQ(nextItems(), c.sent);
        requestsTaken();
    }
}

TEST_F(ExtendedSetupTest, BatchesClearsTheCounterOnYes) {
    frame({{field::dryingMode, 1}, {field::batchCount, 300}});
    openScreen();
    for (MbResult answer : {MbResult::no, MbResult::yes}) {
        scriptMessageBoxAnswers({answer});
        press(screen(), kBatchesButtonId);
        EXPECT_EQ(lastBox().text, "Do wish to clear the batch counter?");
        EXPECT_EQ(lastBox().caption, "BATCH COUNTER");
        EXPECT_EQ(lastBox().buttons, MbButtons::yesNo);
        EXPECT_EQ(lastBox().icon, MbIcon::stop);
        EXPECT_EQ(nextItems(),
                  answer == MbResult::yes ? Lines{item(field::batchCount, {0, 0})} : Lines{});
    }
}

// RESTORE SETTINGS replaces the dryer's settings: it asks first, and No leaves the dialog
// open with nothing sent.
TEST_F(ExtendedSetupTest, UserSettingsSendsItsCommandOnceAndCloses) {
    struct Case {
        int button;
        Lines sent;
        std::vector<MbResult> answers;  // to the question RESTORE SETTINGS asks
    };
    const Case cases[] = {
        {kSaveSettingsId, {item(field::displayOptions, {194})}, {}},  // 0xC0 | bit 1
        {kRestoreSettingsId, {item(field::displayOptions, {193})}, {MbResult::yes}},  // | bit 0
        {kRestoreSettingsId, {}, {MbResult::no}},
        {kUserSettingsCancelId, {}, {}},
    };
    frame({{field::displayOptions, 0xC0}});
    openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        press(screen(), kUserSettingsButtonId);
        const Window dialog = findDialog(kUserSettingsDialogId);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(windowText(dialog), "USER SETTINGS - 20");
        shownMessageBoxes().clear();
        scriptMessageBoxAnswers(c.answers);
        press(dialog, c.button);
        EXPECT_EQ(shownMessageBoxes().size(), c.answers.size());
        if (!c.answers.empty()) {
            EXPECT_EQ(lastBox().caption, "RESTORE SETTINGS");
        }
        if (!c.answers.empty() && c.answers[0] == MbResult::no) {
            EXPECT_TRUE(findDialog(kUserSettingsDialogId));
            press(dialog, kUserSettingsCancelId);
        }
        EXPECT_FALSE(findDialog(kUserSettingsDialogId));
        EXPECT_EQ(nextItems(), c.sent);
        EXPECT_EQ(nextItems(), Lines{});  // one-shot: not repeated
        EXPECT_EQ(theDryer().request[field::displayOptions.offset], 0xC0);
    }
}

// The high-contrast choice acts on the display at once, is kept in the settings file for the
// next start and sends nothing to the dryer; the dialog stays open.
TEST_F(ExtendedSetupTest, UserSettingsHighContrastIsTheDisplaysOwnAndKept) {
    frame({{field::displayOptions, 0xC0}});
    openScreen();
    press(screen(), kUserSettingsButtonId);
    Window dialog = findDialog(kUserSettingsDialogId);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(isChecked(dialog, kHighContrastId));
    for (const bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        press(dialog, kHighContrastId);
        ASSERT_EQ(findDialog(kUserSettingsDialogId), dialog);
        EXPECT_EQ(isChecked(dialog, kHighContrastId), on);
        EXPECT_EQ(highContrast(), on);
        uint8_t stored = 2;
        EXPECT_TRUE(readSettingByte(kHighContrastSetting, stored));
        EXPECT_EQ(stored, on ? 1 : 0);
        EXPECT_EQ(nextItems(), Lines{});
    }
    restartDisplay();
    EXPECT_TRUE(highContrast());
    openScreen();
    press(screen(), kUserSettingsButtonId);
    dialog = findDialog(kUserSettingsDialogId);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(isChecked(dialog, kHighContrastId));
}

class PrinterSetupTest : public ExtendedSetupTest {
protected:
    // The dryer's printer bytes: bin, grain type, and the four setup bytes.
    void dryer(uint8_t bin, uint8_t grain, uint8_t setup1) {
        frame({{field::mcPrinterSettings[0], bin},
               {field::mcPrinterSettings[1], grain},
               {field::mcPrinterSetup[0], 0x11},
               {field::mcPrinterSetup[1], setup1},
               {field::mcPrinterSetup[2], 0x01},
               {field::mcPrinterSetup[3], 0x02}});
    }
    Window open() {
        openScreen();
        press(screen(), kPrinterSetupButtonId);
        return findDialog(kPrinterSetupDialogId);
    }
    std::string bin(Window dialog) {
        invalidate(dialog);
        processPending();
        return controlText(dialog, kBinBoxId);
    }
    // The checked indicators after a paint: "E" or "D" for the printer, then the grain.
    std::string indicators(Window dialog) {
        invalidate(dialog);
        processPending();
        std::string out = isChecked(dialog, kPrinterEnabledId) ? "E" : "";
        if (isChecked(dialog, kPrinterDisabledId)) out += "D";
        for (int i = 0; i < 4; ++i)
            if (isChecked(dialog, kGrainCornIndicatorId + i)) out += std::to_string(i + 1);
        return out;
    }
};

TEST_F(PrinterSetupTest, OpensWithTheDryersSettings) {
    struct Case {
        uint8_t bin, grain, setup1;
        const char* box;
        const char* checked;
    };
    const Case cases[] = {
        {7, 1, 0x20, "7", "E1"},  {0, 4, 0x60, "0", "D4"},  {99, 3, 0x00, "99", "E3"},
        {12, 0, 0x40, "12", "D"}, {12, 5, 0x00, "12", "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box + std::string(" ") + c.checked);
        dryer(c.bin, c.grain, c.setup1);
        const Window dialog = open();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(windowText(dialog), " MOISTURE CONTROL PRINTER SETUP - 16");
        EXPECT_EQ(bin(dialog), c.box);
        EXPECT_EQ(indicators(dialog), c.checked);
        press(dialog, kPrinterAcceptId);
        EXPECT_FALSE(findDialog(kPrinterSetupDialogId));
        EXPECT_EQ(nextItems(), Lines{});  // nothing changed, nothing sent
        backToMainScreen();
    }
}

TEST_F(PrinterSetupTest, BinNumberWrapsAtBothEnds) {
    struct Case {
        uint8_t start;
        std::vector<int> presses;
        const char* box;
        Lines sent;
    };
    const Case cases[] = {
        {99, {kBinIncreaseId}, "0", {item(field::mcPrinterSettings[0], {0})}},
        {0, {kBinDecreaseId}, "99", {item(field::mcPrinterSettings[0], {99})}},
        {98,
         {kBinIncreaseId, kBinIncreaseId, kBinIncreaseId},
         "1",
         {item(field::mcPrinterSettings[0], {1})}},
        {1,
         {kBinDecreaseId, kBinDecreaseId, kBinDecreaseId},
         "98",
         {item(field::mcPrinterSettings[0], {98})}},
        {5, {kBinIncreaseId, kBinDecreaseId}, "5", {}},
        // A number beyond 99 from the dryer steps into the range.
        {150, {kBinIncreaseId}, "0", {item(field::mcPrinterSettings[0], {0})}},
        {150, {kBinDecreaseId}, "99", {item(field::mcPrinterSettings[0], {99})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + c.box);
        dryer(c.start, 1, 0x00);
        const Window dialog = open();
        for (int id : c.presses)
            press(dialog, id);
        EXPECT_EQ(bin(dialog), c.box);
        press(dialog, kPrinterAcceptId);
        EXPECT_EQ(nextItems(), c.sent);
        requestsTaken();
        backToMainScreen();
    }
}

// SELECT swaps the indicators and the choice survives later paints; ACCEPT sends the
// printer byte only when the choice differs from what the dryer reports, with its other
// bits as reported.
TEST_F(PrinterSetupTest, SelectAndGrainTypeAreSentAtAccept) {
    struct Case {
        uint8_t setup1;
        int selects;
        int grainButton;  // 0 for none
        const char* checked;
        Lines sent;
    };
    const Case cases[] = {
        {0x20, 1, 0, "D1", {item(field::mcPrinterSetup[0], {17, 96})}},
        {0x60, 1, 0, "E1", {item(field::mcPrinterSetup[0], {17, 32})}},
        {0x20, 2, 0, "E1", {}},
        {0x20, 0, kGrainCornId + 2, "E3", {item(field::mcPrinterSettings[1], {3})}},
        {0x60,
         1,
         kGrainCornId + 3,
         "E4",
         {item(field::mcPrinterSettings[1], {4}), item(field::mcPrinterSetup[0], {17, 32})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        dryer(10, 1, c.setup1);
        const Window dialog = open();
        for (int i = 0; i < c.selects; ++i)
            press(dialog, kPrinterSelectId);
        if (c.grainButton) press(dialog, c.grainButton);
        EXPECT_EQ(indicators(dialog), c.checked);
        EXPECT_EQ(indicators(dialog), c.checked);  // a later paint keeps the choice
        press(dialog, kPrinterAcceptId);
        EXPECT_EQ(nextItems(), c.sent);
        requestsTaken();
        backToMainScreen();
    }
}

// Printing: straight away with the printer enabled; with it disabled only after Yes, which
// enables it first; No closes without printing; Cancel goes back to the dialog.
TEST_F(PrinterSetupTest, PrintSummary) {
    struct Case {
        uint8_t setup1;
        MbResult answer;
        bool asked, stillOpen;
        Lines sent;
    };
    const Case cases[] = {
        {0x20, MbResult::yes, false, false, {item(field::mcPrinterSetup[2], {1, 34})}},
        {0x60,
         MbResult::yes,
         true,
         false,
         {item(field::mcPrinterSetup[0], {17, 32}), item(field::mcPrinterSetup[2], {1, 34})}},
        {0x60, MbResult::no, true, false, {}},
        {0x60, MbResult::cancel, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setup1) + " answer " + std::to_string(int(c.answer)));
        dryer(10, 1, c.setup1);
        const Window dialog = open();
        press(dialog, kBinIncreaseId);  // not sent by printing
        shownMessageBoxes().clear();
        scriptMessageBoxAnswers({c.answer});
        press(dialog, kPrintSummaryId);
        ASSERT_EQ(shownMessageBoxes().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(lastBox().text, "Enable printer and print summary?");
            EXPECT_EQ(lastBox().caption, "PRINTER IS NOT ENABLED");
            EXPECT_EQ(lastBox().buttons, MbButtons::yesNoCancel);
            EXPECT_EQ(lastBox().icon, MbIcon::question);
        }
        EXPECT_EQ(findDialog(kPrinterSetupDialogId) != nullptr, c.stillOpen);
        EXPECT_EQ(nextItems(), c.sent);
        EXPECT_FALSE(isPending(theDryer(), RequestKind::mcPrinterSetupB));  // printed once
        if (c.stillOpen) endDialog(dialog);
        requestsTaken();
        backToMainScreen();
    }
}

// The settings reach the simulated dryer: each request travels in a command frame, the
// board takes it, and its status frames report it back to the display.
class ExtendedSetupSimTest : public PrinterSetupTest {
protected:
    sim::Simulator board{7};
    void cycle() { simPollCycle(board); }
    // Runs poll cycles until the kinds are taken; true when they all were.
    bool taken(std::initializer_list<RequestKind> kinds) {
        for (int i = 0; i < 4; ++i) {
            cycle();
            bool all = true;
            for (RequestKind k : kinds)
                all = all && !isPending(theDryer(), k);
            if (all) return true;
        }
        return false;
    }
};

TEST_F(ExtendedSetupSimTest, SettingsAreReportedBackByTheDryer) {
    DryerState& s = theDryer();
    cycle();
    writeField(board.board.status.data(), field::dryerConfigFlags, 0x02);
    cycle();
    fire(timerSeconds);
    openScreen();

    scriptMessageBoxAnswers({MbResult::yes, MbResult::yes});
    press(screen(), kTempScaleButtonId);
    const bool reverse = fieldBit(s.status, field::meterRollOptions, 4);
    press(screen(), kMeterRollReverseButtonId);
    ASSERT_TRUE(taken({RequestKind::displayOptions, RequestKind::meterRollOptions}));
    EXPECT_TRUE(fieldBit(s.status, field::displayOptions, 7));
    EXPECT_EQ(s.useCelsius, 1);
    EXPECT_NE(fieldBit(s.status, field::meterRollOptions, 4), reverse);

    press(screen(), kPrinterSetupButtonId);
    Window dialog = findDialog(kPrinterSetupDialogId);
    ASSERT_TRUE(dialog);
    const bool wasDisabled = fieldBit(s.status, field::mcPrinterSetup[1], 6);
    const int bin = (readField(s.status, field::mcPrinterSettings[0]) + 1) % 100;
    press(dialog, kBinIncreaseId);
    press(dialog, kGrainCornId + 3);
    press(dialog, kPrinterSelectId);
    press(dialog, kPrinterAcceptId);
    ASSERT_TRUE(taken({RequestKind::mcPrinterSettingsA, RequestKind::mcPrinterSettingsB,
                       RequestKind::mcPrinterSetupA}));
    press(screen(), kPrinterSetupButtonId);
    dialog = findDialog(kPrinterSetupDialogId);
    EXPECT_EQ(this->bin(dialog), std::to_string(bin));
    EXPECT_EQ(indicators(dialog), wasDisabled ? "E4" : "D4");
    press(dialog, kPrinterAcceptId);
}

}  // namespace
