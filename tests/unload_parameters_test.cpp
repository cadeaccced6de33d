// The unload rate limits and the plenum temperature manager, opened from the setup selection
// screen: what the rates mean in bushels per hour, the stepping limits and warnings, the
// wrap-around of the manager's menus, and the requests ACCEPT leaves for the link.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "setup/plenum_temp_manager_dialog.h"
#include "setup/setup_screens.h"
#include "setup/unload_parameters_dialog.h"
#include "shell/main_window.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"

namespace {

using Items = std::map<int, std::vector<uint8_t>>;

// Shorthands for the three status fields that describe the dryer. The rate dialog derives its
// bushels-per-hour figures and notes from these bytes.
constexpr StatusField kLength = field::dryerLengthCode, kModel = field::dryerModelCode,
                      kConfig = field::dryerConfigFlags;
// The fields the two dialogs edit. Their offsets key the items that ACCEPT queues for the next
// command frame, and a field is queued only when its value differs from the one reported.
constexpr StatusField kMaxRate = field::maxUnloadRate, kMinRate = field::minUnloadRate,
                      kPtm = field::plenumTempManager;

// Fixture whose dialogs are opened through the setup selection screen, after a status frame has
// set the bytes the dryer reports.
class UnloadSetupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners = defaultScreenOpeners();
        // The stepping warning appears once per run through this global flag, so each test starts
        // with it cleared. Tests that need it spent set it to true themselves.
        unloadRateStepWarningShown = false;
    }
    // The dryer reports `bytes`; the dialog is opened with its button on the setup screen.
    Window open(int button, int dialogId, std::initializer_list<FieldValue> bytes) {
        // The frame is fed before the buttons are pressed, so the dialog reads the reported values
        // when it opens.
        frame(bytes);
        press(screenWindow(Screen::buttonBar), cmdSetup);
        press(screenWindow(Screen::setupSelection), button);
        const Window d = findDialog(dialogId);
        EXPECT_NE(d, nullptr);
        if (d) {
            // The dialog must be owned by the setup selection screen it was opened from.
            EXPECT_EQ(windowParent(d), screenWindow(Screen::setupSelection));
        }
        // Lets queued messages run, so the dialog's texts are filled in before the test reads
        // them.
        processPending();
        return d;
    }
    Window openRates(int max, int min, std::initializer_list<FieldValue> more = {}) {
        // The rates are written into the fixture's frame bytes, so the frame that open sends
        // carries them together with `more`.
        writeValues(frameBytes, {{kMaxRate, max}, {kMinRate, min}});
        return open(kUnloadParametersButtonId, kUnloadParametersDialogId, more);
    }
    // Captions of every message box shown so far in the test, in the order they appeared.
    static std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (const ShownMessageBox& b : shownMessageBoxes())
            out.push_back(b.caption);
        return out;
    }
};

// Each case gives the length, model and config bytes with a maximum rate, then checks the figure
// and the note under both rates. Without bit 5 of the model code, the figure is length times rate
// times 140.6202: 40 ft at 50 % gives 2812.4, shown as "2812". With bit 5, the model's capacity is
// used instead: model 10 at 50 % of 6400 gives 3200. Bit 7 makes the note name the length.
TEST_F(UnloadSetupTest, RatesShowBushelsPerHourByTheDryersDescription) {
    struct Case {
        const char* name;
        uint8_t length, model, config;
        int max;
        const char* bph;
        const char* note;
    };
    const Case cases[] = {
        // 20 x 0.8 x 140.6202 = 2249.9
        {"20 ft", 6, 0x80, 0x00, 80, "2250", "*Based upon 20ft dryer @ 17.5 RPM."},
        {"20 ft, 4-inch meter rolls", 6, 0x80, 0x02, 80, "2074",
         "*Based upon 20ft dryer @ 17.5 RPM."},
        {"40 ft, nothing stated", 14, 0x00, 0x00, 50, "2812", ""},
        {"model 6", 6, 0x20, 0x00, 100, "3000", "*Based upon 3000 BPH capacity."},
        {"model 7", 7, 0x20, 0x00, 100, "4000", "*Based upon 4000 BPH capacity."},
        {"model 9", 9, 0x20, 0x02, 100, "4000", "*Based upon 4000 BPH capacity."},
        {"model 10", 10, 0x20, 0x00, 50, "3200", "*Based upon 6400 BPH capacity."},
        {"model 11", 11, 0x20, 0x00, 100, "8000", "*Based upon 8000 BPH capacity."},
        {"model 15, beyond the named models", 15, 0x20, 0x00, 50, "4000",
         "*Based upon 8000 BPH capacity."},
        {"model 255", 255, 0x20, 0x00, 100, "8000", "*Based upon 8000 BPH capacity."},
        // The note names the length while the capacity gives the figure.
        {"length note, model 10", 10, 0xA0, 0x00, 50, "3200", "*Based upon 28ft dryer @ 17.5 RPM."},
        // Codes above the length table take its last length, for the note and for the rate.
        {"length note, code 15", 15, 0x80, 0x00, 50, "2812", "*Based upon 40ft dryer @ 17.5 RPM."},
        {"length note, code 255", 255, 0xA0, 0x00, 100, "8000",
         "*Based upon 40ft dryer @ 17.5 RPM."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window d =
            openRates(c.max, 0, {{kLength, c.length}, {kModel, c.model}, {kConfig, c.config}});
        EXPECT_EQ(controlText(d, kMaxRatePercentBoxId), std::to_string(c.max));
        EXPECT_EQ(controlText(d, kMaxRateBphBoxId), c.bph);
        // The minimum is 0 % in every case, so its figure is always "0".
        EXPECT_EQ(controlText(d, kMinRateBphBoxId), "0");
        // Both rates carry the same note. It is empty when neither bit 5 nor bit 7 of the model
        // code is set.
        EXPECT_EQ(controlText(d, kMaxRateNoteId), c.note);
        EXPECT_EQ(controlText(d, kMinRateNoteId), c.note);
        press(d, kUnloadRatesCancelId);
        // CANCEL closes the dialog; the check after the loop confirms it also queued nothing.
        EXPECT_EQ(findDialog(kUnloadParametersDialogId), nullptr);
    }
    EXPECT_TRUE(nextFrameItems().empty()) << "CANCEL sends nothing";
}

// Three steps from 99 and from 1 stop at 100 and 0 without a message box. At 100 % a 20 ft dryer
// (code 6) shows 20 × 140.6202 = 2812.4, read as "2812".
TEST_F(UnloadSetupTest, RatesStopAtZeroAndHundred) {
    const Window d = openRates(99, 1, {{kLength, 6}, {kModel, 0x80}});
    press(d, kMaxRateIncreaseId, 3);
    press(d, kMinRateDecreaseId, 3);
    EXPECT_EQ(controlText(d, kMaxRatePercentBoxId), "100");
    EXPECT_EQ(controlText(d, kMaxRateBphBoxId), "2812");
    EXPECT_EQ(controlText(d, kMinRatePercentBoxId), "0");
    EXPECT_TRUE(shownMessageBoxes().empty());
    press(d, kUnloadRatesAcceptId);
    // Each rate goes out as two bytes, high byte first, at its field's offset.
    EXPECT_EQ(nextFrameItems(), (Items{{kMaxRate.offset, {0, 100}}, {kMinRate.offset, {0, 0}}}));
}

// The warning appears when a step brings the maximum down to the minimum or the minimum up to the
// maximum. The answer is scripted before the press that raises the box.
TEST_F(UnloadSetupTest, SteppingWarnsOncePerRunAndYesSetsTheDefaults) {
    // Maximum 12 stepped down onto the minimum 10: warned, No keeps the values.
    Window d = openRates(12, 10);
    scriptMessageBoxAnswers({MbResult::no});
    press(d, kMaxRateDecreaseId, 2);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    const ShownMessageBox& warning = shownMessageBoxes()[0];
    EXPECT_EQ(warning.text,
              "The MAXIMUM unload rate must be greater than MINIMUM unload rate.  Set defaults?.");
    EXPECT_EQ(warning.caption, " ERROR SETTING MAX / MIN UNLOAD RATES");
    EXPECT_EQ(warning.buttons, MbButtons::yesNo);
    EXPECT_EQ(warning.icon, MbIcon::stop);
    // No leaves the stepped value in place, so the maximum now reads 10, equal to the minimum.
    EXPECT_EQ(controlText(d, kMaxRatePercentBoxId), "10");

    // Stepping further, in this dialog or the next one, warns no more.
    press(d, kMaxRateDecreaseId);
    press(d, kUnloadRatesCancelId);
    // The flag is still set, so stepping the minimum from 10 to 15, past the maximum of 12, shows
    // nothing new.
    d = openRates(12, 10);
    press(d, kMinRateIncreaseId, 5);
    EXPECT_EQ(shownMessageBoxes().size(), 1u);
    press(d, kUnloadRatesCancelId);

    // A new run warns again; Yes puts in 80 and 10.
    unloadRateStepWarningShown = false;
    d = openRates(12, 10);
    scriptMessageBoxAnswers({MbResult::yes});
    press(d, kMinRateIncreaseId, 2);
    EXPECT_EQ(shownMessageBoxes().size(), 2u);
    // Yes replaces both rates with the defaults 80 and 10, whatever they were before.
    EXPECT_EQ(controlText(d, kMaxRatePercentBoxId), "80");
    EXPECT_EQ(controlText(d, kMinRatePercentBoxId), "10");
    press(d, kUnloadRatesAcceptId);
    EXPECT_EQ(nextFrameItems(), (Items{{kMaxRate.offset, {0, 80}}}))
        << "the minimum did not change";
}

// A queued request the dryer has not yet confirmed takes the place of the reported value when the
// dialog opens. A later ACCEPT replaces that request under the same offset.
TEST_F(UnloadSetupTest, SteppingLeavesARateOnItsWayAsItIsUntilAccept) {
    Window d = openRates(50, 10);
    press(d, kMaxRateIncreaseId);
    press(d, kUnloadRatesAcceptId);
    ASSERT_EQ(nextFrameItems(), (Items{{kMaxRate.offset, {0, 51}}}));
    // The dryer has not taken 51 yet; the dialog opens on it and steps on.
    d = openRates(50, 10);
    EXPECT_EQ(controlText(d, kMaxRatePercentBoxId), "51");
    press(d, kMaxRateIncreaseId, 2);
    EXPECT_EQ(nextFrameItems(), (Items{{kMaxRate.offset, {0, 51}}}))
        << "no step goes out before ACCEPT";
    press(d, kUnloadRatesCancelId);
    EXPECT_EQ(nextFrameItems(), (Items{{kMaxRate.offset, {0, 51}}}))
        << "CANCEL keeps the earlier change";
    d = openRates(50, 10);
    press(d, kMaxRateIncreaseId, 2);
    press(d, kUnloadRatesAcceptId);
    // The queued 51, stepped twice, gives 53, which replaces the earlier item rather than adding a
    // second one.
    EXPECT_EQ(nextFrameItems(), (Items{{kMaxRate.offset, {0, 53}}}));
}

// ACCEPT checks that the maximum is above the minimum with a longer text than the stepping
// warning. Either answer closes the dialog; only Yes queues anything.
TEST_F(UnloadSetupTest, AcceptRefusesAMaximumNotAboveTheMinimum) {
    const std::string text =
        "The MAXIMUM unload rate must be greater than MINIMUM unload rate.  "
        "\t\t\t\t\t\t\t\t\t\t\tSet defaults?  Pressing YES will set defaults (Hi = 80% and Low = "
        "10%).   \t\t\t\t\t\t\t\t\t\t\tPressing NO will not change the previous settings.";
    // The dryer reports equal rates; the stepping warning was used up already.
    unloadRateStepWarningShown = true;
    Window d = openRates(30, 30);
    scriptMessageBoxAnswers({MbResult::no});
    press(d, kUnloadRatesAcceptId);
    EXPECT_EQ(findDialog(kUnloadParametersDialogId), nullptr) << "No closes";
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text, text);
    EXPECT_TRUE(nextFrameItems().empty());

    d = openRates(30, 30);
    scriptMessageBoxAnswers({MbResult::yes});
    press(d, kUnloadRatesAcceptId);
    EXPECT_EQ(findDialog(kUnloadParametersDialogId), nullptr);
    // Both defaults are queued because both differ from the reported 30.
    EXPECT_EQ(nextFrameItems(), (Items{{kMaxRate.offset, {0, 80}}, {kMinRate.offset, {0, 10}}}));
    EXPECT_EQ(captions(), std::vector<std::string>(2, " ERROR SETTING MAX / MIN UNLOAD RATES"));
}

// These cases imply the byte's layout. Bit 7 is ON, bits 3-5 are the time step (0 is 15 MINUTES, 7
// is 4 HOURS) and bits 0-2 are the size step (0 is Select, 7 is 25 DEG F). Each menu wraps from
// one end to the other. For example, 0x20 is time step 4, "1.5 HOURS", and size DECREASE from 0
// wraps to 7, so 0x27 is sent.
TEST_F(UnloadSetupTest, PlenumTempManagerMenusWrapAround) {
    struct Case {
        const char* name;
        uint8_t reported;
        std::vector<int> presses;
        const char* time;
        const char* size;
        bool on;
        int sent;  // the byte ACCEPT sends, or -1 for none
    };
    const Case cases[] = {
        {"time DECREASE from 15 MINUTES",
         0x00,
         {kPtmTimeDecreaseId},
         "4 HOURS",
         "Select",
         false,
         0x38},
        {"time INCREASE from 4 HOURS",
         0x38,
         {kPtmTimeIncreaseId},
         "15 MINUTES",
         "Select",
         false,
         0x00},
        {"size INCREASE from 25 DEG F",
         0x87,
         {kPtmSizeIncreaseId},
         "15 MINUTES",
         "Select",
         true,
         0x80},
        {"size DECREASE from Select, time untouched",
         0x20,
         {kPtmSizeDecreaseId},
         "1.5 HOURS",
         "25 DEG F",
         false,
         0x27},
        {"switched on", 0x1B, {kPtmSelectId}, "1 HOUR", "5 DEG F", true, 0x9B},
        {"on and off again", 0x9B, {kPtmSelectId, kPtmSelectId}, "1 HOUR", "5 DEG F", true, -1},
        {"round trip",
         0x12,
         {kPtmTimeIncreaseId, kPtmTimeDecreaseId},
         "45 MINUTES",
         "3 DEG F",
         false,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Window d =
            open(kPlenumTempManagerButtonId, kPlenumTempManagerDialogId, {{kPtm, c.reported}});
        for (int id : c.presses)
            press(d, id);
        EXPECT_EQ(controlText(d, kPtmTimeBoxId), c.time);
        EXPECT_EQ(controlText(d, kPtmSizeBoxId), c.size);
        EXPECT_EQ(isChecked(d, kPtmOnId), c.on);
        EXPECT_EQ(isChecked(d, kPtmOffId), !c.on);
        press(d, kPtmAcceptId);
        EXPECT_EQ(findDialog(kPlenumTempManagerDialogId), nullptr);
        // Nothing is queued when the presses bring the byte back to its reported value, as in the
        // Select-twice and round-trip cases.
        const Items expected =
            c.sent < 0 ? Items{} : Items{{kPtm.offset, {static_cast<uint8_t>(c.sent)}}};
        EXPECT_EQ(nextFrameItems(), expected);
        // Reporting the sent byte clears the queued request, so the next case's dialog opens on
        // its own reported byte rather than on this pending one.
        if (c.sent >= 0) frame({{kPtm, static_cast<uint8_t>(c.sent)}});  // the dryer takes it
    }
}

// Changes made before CANCEL are dropped: the dialog closes and queues no item.
TEST_F(UnloadSetupTest, PlenumTempManagerCancelSendsNothing) {
    const Window d = open(kPlenumTempManagerButtonId, kPlenumTempManagerDialogId, {{kPtm, 0x09}});
    press(d, kPtmSelectId);
    press(d, kPtmTimeIncreaseId);
    press(d, kPtmCancelId);
    EXPECT_EQ(findDialog(kPlenumTempManagerDialogId), nullptr);
    EXPECT_TRUE(nextFrameItems().empty());
}

}  // namespace
