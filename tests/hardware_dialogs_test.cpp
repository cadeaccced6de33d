// The dryer hardware setup, burner mode and burner differential dialogs on the running
// display: SELECT sequences on the working copies, the indicators each paint checks, the
// model-number layout, and the requests ACCEPT leaves, followed through the command builder
// to the bytes on the wire.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "link/command_frame.h"
#include "setup/burner_differential_dialog.h"
#include "setup/burner_mode_dialog.h"
#include "setup/dryer_models.h"
#include "setup/hardware_setup_dialog.h"
#include "setup/setup_screens.h"
#include "shell/main_window.h"
#include "shell/ticks.h"
#include "sim/simulator.h"
#include "status/value_text.h"
#include "tests/frame_items.h"
#include "tests/shell_fixture.h"
#include "tests/sim_cycle.h"

namespace {

using Bytes = FieldValues;
using Items = FrameItems;
using Ids = std::vector<int>;

class HardwareDialogsTest : public ShellTest {
protected:
    // ShellTest::SetUp has to run first so the shell exists. Only these three openers are replaced
    // with the real ones from defaultScreenOpeners; every other opener stays as the base fixture
    // set it.
    void SetUp() override {
        ShellTest::SetUp();
        const ScreenOpeners real = defaultScreenOpeners();
        screenOpeners.hardwareSetupDialog = real.hardwareSetupDialog;
        screenOpeners.burnerModeDialog = real.burnerModeDialog;
        screenOpeners.burnerDifferentialDialog = real.burnerDifferentialDialog;
    }
    // A status frame of only these bytes, decoded as the link would.
    void state(const Bytes& bytes) {
        // The whole buffer is zeroed before the listed bytes are written. Without this, bytes from
        // an earlier case would leak into the next one. Each case therefore describes the dryer
        // only by the bytes it lists, and every other byte reads as zero.
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        writeValues(frameBytes, bytes);
        frame({});
    }
    // Opens a dialog with the main window as the parent. It then processes pending messages so the
    // dialog exists and has painted before findDialog looks it up. The result is whatever
    // findDialog gives, which callers check against nullptr.
    Window open(void (*opener)(Window), int dialogId) {
        opener(mainWindow());
        processPending();
        return findDialog(dialogId);
    }
    // Presses the controls in turn, then lets the dialog repaint.
    void pressAll(Window dialog, const Ids& ids) {
        // Presses run strictly in the listed order, because each SELECT steps from the current
        // working value. Swapping two presses can give different bytes and different checks.
        for (int id : ids)
            press(dialog, id);
        // A press such as ACCEPT or CANCEL can close the dialog. The repaint is asked for only
        // while the window still exists, and indicators are read after that repaint.
        if (windowExists(dialog)) {
            invalidate(dialog);
            processPending();
        }
    }
    // Collects checked ids group by group in the order the groups are given, and within a group in
    // its own order. Expected lists must follow the same order. A group with nothing checked adds
    // nothing, so a case with an out-of-range code expects a shorter list.
    static Ids checked(Window dialog, std::initializer_list<std::span<const int>> groups) {
        Ids ids;
        for (std::span<const int> g : groups)
            for (int id : g)
                if (isChecked(dialog, id)) ids.push_back(id);
        return ids;
    }
};

// --- Dryer hardware setup ----------------------------------------------------------------------

constexpr int kFans = kFanHeatersSelectId, kModules = kModulesSelectId, kLoad = kLoadSystemSelectId,
              kFuel = kFuelSelectId, kLength = kLengthSelectId;

// Copies request bytes 3 through 7 inclusive, five bytes, from the dryer's working request buffer
// in offset order. That order is fans, modules, fuel, load and length, matching Case::working.
std::vector<uint8_t> workingHardwareBytes() {
    std::vector<uint8_t> b;
    for (int offset = 3; offset <= 7; ++offset)
        b.push_back(theDryer().request[offset]);
    return b;
}

// SELECT sequences from a reported description: the working bytes 3 to 7 (fans, modules,
// fuel, load, length), the checked indicators and the enabled fan/heater counts.
TEST_F(HardwareDialogsTest, HardwareSelectSequences) {
    struct Case {
        const char* what;
        Bytes dryer;  // bytes 3..7, 183, 225
        Ids presses;
        std::vector<uint8_t> working;
        Ids checkedIds;  // modules, load, length, fans, fuel, roll size
        // The enabled ids follow the order of the fixed probe list in the loop below, not
        // ascending order.
        Ids enabledFans;
    };
    // Worked example: from the all-zero default, one kModules press makes the working bytes {2, 1,
    // 0, 0, 0}. The module code goes from 0 to 1 and forces the fan code from 0 to 2. In the
    // out-of-range case, kModules restarts modules at 0 with fans forced to 2, and kFuel restarts
    // fuel at 0. The load byte keeps 3 because it was never pressed, yet no load indicator is
    // checked.
    const Case cases[] = {
        {"one module: One, Two, Three, One",
         {},
         {kFans},
         {1, 0, 0, 0, 0},
         {1056, 1057, 1045, 1049, 1060, 1294},
         {1048, 1049, 1050}},
        {"one module: third press back to One",
         {},
         {kFans, kFans, kFans},
         {0, 0, 0, 0, 0},
         {1056, 1057, 1045, 1050, 1060, 1294},
         {1048, 1049, 1050}},
        {"Three stays with two modules, three modules force Four",
         {},
         {kFans, kFans, kModules, kModules},
         {3, 2, 0, 0, 0},
         {1054, 1057, 1045, 1053, 1060, 1294},
         {1051, 1053}},
        {"two modules force Three from One",
         {},
         {kModules},
         {2, 1, 0, 0, 0},
         {1055, 1057, 1045, 1048, 1060, 1294},
         {1053, 1048}},
        {"two modules: Three, Four, Three",
         {{field::fanHeaterCountCode, 2}, {field::moduleCountCode, 1}},
         {kFans, kFans},
         {2, 1, 0, 0, 0},
         {1055, 1057, 1045, 1048, 1060, 1294},
         {1053, 1048}},
        {"three modules: Four, Six; back to one module forces Three",
         {{field::fanHeaterCountCode, 3}, {field::moduleCountCode, 2}},
         {kFans, kModules},
         {2, 0, 0, 0, 0},
         {1056, 1057, 1045, 1048, 1060, 1294},
         {1048, 1049, 1050}},
        {"three modules: Six becomes Four",
         {{field::fanHeaterCountCode, 4}, {field::moduleCountCode, 2}},
         {kFans},
         {3, 2, 0, 0, 0},
         {1054, 1057, 1045, 1053, 1060, 1294},
         {1051, 1053}},
        {"model code bit 5: One and Three only",
         {{field::fanHeaterCountCode, 0},
          {field::moduleCountCode, 1},
          {field::dryerModelCode, 0x30}},
         {kFans},
         {2, 1, 0, 0, 0},
         {1055, 1057, 1045, 1048, 1060, 1294},
         {1048, 1050}},
        {"model code bit 5: any other count becomes One",
         {{field::fanHeaterCountCode, 3},
          {field::moduleCountCode, 1},
          {field::dryerModelCode, 0x30}},
         {kFans},
         {0, 1, 0, 0, 0},
         {1055, 1057, 1045, 1050, 1060, 1294},
         {1048, 1050}},
        {"load and fuel cycles wrap; 4 inch roll",
         {{field::fuelTypeCode, 3}, {field::loadSystemCode, 1}, {field::dryerConfigFlags, 0x02}},
         {kLoad, kLoad, kFuel},
         {0, 0, 0, 0, 0},
         {1056, 1057, 1045, 1050, 1060, 1052},
         {1048, 1049, 1050}},
        {"length code 15 checks none",
         {{field::dryerLengthCode, 15}},
         {},
         {0, 0, 0, 0, 15},
         {1056, 1057, 1050, 1060, 1294},
         {1048, 1049, 1050}},
        {"length SELECT from 15 goes to 0",
         {{field::dryerLengthCode, 15}},
         {kLength},
         {0, 0, 0, 0, 0},
         {1056, 1057, 1045, 1050, 1060, 1294},
         {1048, 1049, 1050}},
        {"length 14 wraps to 0, 13 steps to 14",
         {{field::dryerLengthCode, 13}},
         {kLength},
         {0, 0, 0, 0, 14},
         {1056, 1057, 1078, 1050, 1060, 1294},
         {1048, 1049, 1050}},
        {"codes out of range check nothing, SELECT starts again",
         {{field::fanHeaterCountCode, 9},
          {field::moduleCountCode, 7},
          {field::fuelTypeCode, 4},
          {field::loadSystemCode, 3}},
         {kModules, kFuel},
         {2, 0, 0, 3, 0},
         {1056, 1045, 1048, 1060, 1294},
         {1048, 1049, 1050}},
    };
    // Each case starts from its own status frame and a freshly opened dialog. SCOPED_TRACE labels
    // any failure with the case text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state(c.dryer);
        const Window d = open(screenOpeners.hardwareSetupDialog, kHardwareSetupDialogId);
        ASSERT_NE(d, nullptr);
        pressAll(d, c.presses);
        EXPECT_EQ(workingHardwareBytes(), c.working);
        // The group order here (modules, load, length, fans, fuel, roll size) fixes the order of
        // checkedIds in every case.
        EXPECT_EQ(checked(d, {kModulesIndicators, kLoadSystemIndicators, kLengthIndicators,
                              kFanHeaterIndicators, kFuelIndicators,
                              Ids{kRollFourInchId, kRollSevenInchId}}),
                  c.checkedIds);
        Ids enabled;
        // Only these five fan/heater controls are probed for the enabled state.
        for (int id : {1051, 1053, 1048, 1049, 1050})
            if (isControlEnabled(d, id)) enabled.push_back(id);
        EXPECT_EQ(enabled, c.enabledFans);
        // SELECT presses edit only the working copy. No fan/heater request is raised until ACCEPT.
        EXPECT_FALSE(isPending(theDryer(), RequestKind::fanHeaterCountCode));  // only at ACCEPT
        // Closing the dialog makes the next case's open create a new dialog rather than find this
        // one.
        endDialog(d);
    }
}

// ACCEPT/EXIT: bytes 3 to 7 where changed, and dual plenum mode cleared with more than one
// fan/heater, as the command frame carries them.
TEST_F(HardwareDialogsTest, HardwareAcceptSendsChangesAndClearsDualPlenum) {
    struct Case {
        const char* what;
        Bytes dryer;
        Ids presses;
        // The items the next command frame is expected to carry, keyed by field offset.
        Items sent;
    };
    // Worked example: with drying control 0x0A and one kFans press, the fan code goes from 0 to 1.
    // Drying control is sent as 0x08, which is 0x0A with bit 0x02 cleared. In the "back to One"
    // case, drying control is not sent at all. In the "unchanged three" case, drying control is
    // sent even though no fan byte changed.
    const Case cases[] = {
        {"nothing changed, one fan/heater: nothing sent", {{field::dryingControl, 0x0A}}, {}, {}},
        {"two fan/heaters: dual plenum cleared, other bits kept",
         {{field::dryingControl, 0x0A}},
         {kFans},
         {{field::fanHeaterCountCode.offset, {1}}, {field::dryingControl.offset, {0x08}}}},
        {"unchanged three fan/heaters still leave dual plenum",
         {{field::fanHeaterCountCode, 2}, {field::dryingControl, 0x02}},
         {},
         {{field::dryingControl.offset, {0x00}}}},
        {"back to One: dual plenum stays",
         {{field::fanHeaterCountCode, 1}, {field::dryingControl, 0x02}},
         {kFans, kFans},
         {{field::fanHeaterCountCode.offset, {0}}}},
        {"every byte changed",
         {{field::fanHeaterCountCode, 2},
          {field::moduleCountCode, 1},
          {field::fuelTypeCode, 3},
          {field::loadSystemCode, 2},
          {field::dryerLengthCode, 14}},
         {kModules, kFuel, kLoad, kLength},
         {{field::fanHeaterCountCode.offset, {3}},
          {field::moduleCountCode.offset, {2}},
          {field::fuelTypeCode.offset, {0}},
          {field::loadSystemCode.offset, {0}},
          {field::dryerLengthCode.offset, {0}},
          {field::dryingControl.offset, {0x00}}}},
        {"model index on a model-number dryer",
         {{field::dryerLengthCode, 10}, {field::dryerModelCode, 0x22}},
         {kLength},
         {{field::dryerLengthCode.offset, {11}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state(c.dryer);
        // The counter is zeroed so that the expected value of exactly 1 counts only this case's
        // ACCEPT.
        ticks.delayedPanelRepaint = 0;
        const Window d = open(screenOpeners.hardwareSetupDialog, kHardwareSetupDialogId);
        ASSERT_NE(d, nullptr);
        pressAll(d, c.presses);
        press(d, kHardwareAcceptId);
        // ACCEPT closes the dialog as well as leaving requests.
        EXPECT_EQ(findDialog(kHardwareSetupDialogId), nullptr);
        EXPECT_EQ(ticks.delayedPanelRepaint, 1);
        EXPECT_EQ(nextFrameItems(), c.sent);
        // The dryer state is reset so requests left by this case cannot appear in the next case's
        // frame.
        resetDryerState(theDryer());
    }
}

// A drying-control change still on its way (the drying mode dialog sent one) survives the
// hardware ACCEPT: only the dual-plenum bit is taken from it.
TEST_F(HardwareDialogsTest, HardwareAcceptKeepsADryingControlChangeOnItsWay) {
    // A fan code of 1 means more than one fan/heater, so ACCEPT clears the dual plenum bit. The
    // reported drying control is 0x00.
    state({{field::fanHeaterCountCode, 1}, {field::dryingControl, 0x00}});
    DryerState& s = theDryer();
    const uint8_t change = 0x0A;
    // Raises a pending drying-control request of 0x0A, as the drying mode dialog would. The frame
    // then carries 0x08, which is the pending 0x0A with 0x02 cleared, not derived from the
    // reported 0x00.
    raiseRequestWith(s, RequestKind::dryingControl, &change, 1);
    const Window d = open(screenOpeners.hardwareSetupDialog, kHardwareSetupDialogId);
    press(d, kHardwareAcceptId);
    EXPECT_EQ(nextFrameItems(), (Items{{field::dryingControl.offset, {0x08}}}));
}

// Layouts by model code: the model-number layout renames and hides, and what stays in view
// lies inside the dialog without one group over another.
TEST_F(HardwareDialogsTest, HardwareLayoutByModelCode) {
    // Controls expected hidden in the model-number layout and visible in the other layout.
    const Ids modelHidden = {kModulesBoxId,
                             kModulesSelectId,
                             kLoadSystemBoxId,
                             kLoadSystemSelectId,
                             kMeterRollSizeBoxId,
                             kRollFourInchId,
                             kRollSevenInchId,
                             1054,
                             1055,
                             1056,
                             1057,
                             1058,
                             1059,
                             1051,
                             1053,
                             1049};
    // The six group boxes used for the containment and overlap checks below.
    const Ids boxes = {kModulesBoxId,    kLoadSystemBoxId, kLengthBoxId,
                       kFanHeatersBoxId, kFuelBoxId,       kMeterRollSizeBoxId};
    struct Case {
        uint8_t model;
        bool modelLayout;
        const char* lengthTitle;
        const char* fanTitle;
    };
    // Model codes 0x20 and 0x2F are expected to give the model-number layout; 0x85 and 0x30 are
    // not.
    for (const Case& c : {Case{0x20, true, "Model Number", "Number of Fans"},
                          Case{0x2F, true, "Model Number", "Number of Fans"},
                          Case{0x85, false, "Dryer Length (ft)", "Number Fan/Heaters"},
                          Case{0x30, false, "Dryer Length (ft)", "Number Fan/Heaters"}}) {
        SCOPED_TRACE(c.model);
        // Length code 11 makes the length indicator at index 11 the checked one, so its label can
        // be compared between layouts.
        state({{field::dryerLengthCode, 11}, {field::dryerModelCode, c.model}});
        const Window d = open(screenOpeners.hardwareSetupDialog, kHardwareSetupDialogId);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(windowText(d), "DRYER HARDWARE SETUP - 05 ");
        EXPECT_EQ(controlText(d, kLengthBoxId), c.lengthTitle);
        EXPECT_EQ(controlText(d, kFanHeatersBoxId), c.fanTitle);
        // The same indicator shows modelName(11) in the model layout and "34 ft" otherwise.
        EXPECT_EQ(controlText(d, kLengthIndicators[11]), c.modelLayout ? modelName(11) : "34 ft");
        EXPECT_TRUE(isChecked(d, kLengthIndicators[11]));
        for (int id : modelHidden)
            EXPECT_EQ(isControlVisible(d, id), !c.modelLayout) << id;

        // Every control in view lies inside the client area and inside exactly one group
        // box (ACCEPT/EXIT in none); no two boxes in view overlap.
        const Rect client = clientRect(d);
        auto inside = [](const Rect& in, const Rect& r) {
            return r.left >= in.left && r.top >= in.top && r.right <= in.right &&
                   r.bottom <= in.bottom;
        };
        for (Window control : childWindows(d)) {
            const int id = controlId(control);
            if (!isControlVisible(d, id)) continue;
            const Rect r = controlRect(d, id);
            EXPECT_TRUE(inside(client, r)) << id;
            // Group boxes are checked only against each other, not for containment. The
            // comparisons are strict, so boxes that merely share an edge do not count as
            // overlapping.
            if (std::find(boxes.begin(), boxes.end(), id) != boxes.end()) {
                for (int other : boxes) {
                    const Rect o = controlRect(d, other);
                    // A box is never compared with itself, and hidden boxes are skipped.
                    if (other == id || !isControlVisible(d, other)) continue;
                    EXPECT_FALSE(r.left < o.right && o.left < r.right && r.top < o.bottom &&
                                 o.top < r.bottom)
                        << id << " over " << other;
                }
                // A box is not itself required to lie inside another box.
                continue;
            }
            // Counts the visible boxes whose rectangle fully contains this control. Hidden boxes
            // never count as holders.
            const int holders =
                static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](int b) {
                    return isControlVisible(d, b) && inside(controlRect(d, b), r);
                }));
            // The control with kHardwareAcceptId must sit in no box. Every other visible control
            // that is not a box must sit in exactly one.
            EXPECT_EQ(holders, id == kHardwareAcceptId ? 0 : 1) << id;
        }
        endDialog(d);
    }
}

// --- Select Burner Mode ----------------------------------------------------------------------

// Per fan/heater 1 to 6: H (HI / LO), O (ON / OFF), A (AUTO) or - (none checked).
std::string burnerChecks(Window d) {
    // One character per fan/heater, with indicator index m 0, 1, 2 mapped to H, O, A. A '?' marks
    // more than one indicator checked for the same fan/heater.
    std::string out;
    for (int n = 1; n <= 6; ++n) {
        char c = '-';
        for (int m = 0; m < 3; ++m)
            if (isChecked(d, burnerModeIndicatorId(n, m))) c = c == '-' ? "HOA"[m] : '?';
        out += c;
    }
    return out;
}

TEST_F(HardwareDialogsTest, BurnerModeSelectionsAndWhatAcceptSends) {
    // The expectations treat the low two bits as the mode: 0 is HI / LO, 1 is ON / OFF, 3 is AUTO,
    // and 2 checks nothing. The upper bits are carried along unchanged. So 0xF3 reads as AUTO and
    // 0x81 reads as ON / OFF.
    const Bytes dryer = {{field::burnerMode.plenum(1), 0x00}, {field::burnerMode.plenum(2), 0x01},
                         {field::burnerMode.plenum(3), 0xF3}, {field::burnerMode.plenum(4), 0x02},
                         {field::burnerMode.plenum(5), 0x03}, {field::burnerMode.plenum(6), 0x81}};
    struct Case {
        const char* what;
        Ids presses;
        std::string checks;  // after the presses and a repaint
        Items sent;
    };
    // Worked example: plenum 3 at 0xF3 (AUTO) steps to HI / LO and is sent as 0xF0. Plenum 6 at
    // 0x81 goes to 0x83, then 0x80 over two presses. Plenum 5 is untouched and not sent. Only
    // bytes that differ from the report are sent, except plenum 4, whose unchecked mode 2 is
    // always sent as 0x00.
    const Case cases[] = {
        {"as reported: mode 2 checks nothing and is sent as HI / LO",
         {},
         "HOA-AO",
         {{field::burnerMode.plenum(4).offset, {0x00}}}},
        {"SELECT steps HI / LO, ON / OFF, AUTO and from none to HI / LO",
         {burnerModeSelectId(1), burnerModeSelectId(2), burnerModeSelectId(3),
          burnerModeSelectId(4), burnerModeSelectId(6), burnerModeSelectId(6)},
         "OAHHAH",
         {{field::burnerMode.plenum(1).offset, {0x01}},
          {field::burnerMode.plenum(2).offset, {0x03}},
          {field::burnerMode.plenum(3).offset, {0xF0}},
          {field::burnerMode.plenum(4).offset, {0x00}},
          {field::burnerMode.plenum(6).offset, {0x80}}}},
        {"ALL AUTO keeps the upper bits",
         {kBurnerModeAllAutoId},
         "AAAAAA",
         {{field::burnerMode.plenum(1).offset, {0x03}},
          {field::burnerMode.plenum(2).offset, {0x03}},
          {field::burnerMode.plenum(4).offset, {0x03}},
          {field::burnerMode.plenum(6).offset, {0x83}}}},
        {"ALL ON/OFF then one SELECT",
         {kBurnerModeAllOnOffId, burnerModeSelectId(5)},
         "OOOOAO",
         {{field::burnerMode.plenum(1).offset, {0x01}},
          {field::burnerMode.plenum(3).offset, {0xF1}},
          {field::burnerMode.plenum(4).offset, {0x01}}}},
        {"ALL HI/LO",
         {kBurnerModeAllHiLoId},
         "HHHHHH",
         {{field::burnerMode.plenum(2).offset, {0x00}},
          {field::burnerMode.plenum(3).offset, {0xF0}},
          {field::burnerMode.plenum(4).offset, {0x00}},
          {field::burnerMode.plenum(5).offset, {0x00}},
          {field::burnerMode.plenum(6).offset, {0x80}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state(dryer);
        const Window d = open(screenOpeners.burnerModeDialog, kBurnerModeDialogId);
        ASSERT_NE(d, nullptr);
        pressAll(d, c.presses);
        EXPECT_EQ(burnerChecks(d), c.checks);
        // Presses alone leave nothing for the next frame; only ACCEPT raises requests.
        EXPECT_EQ(nextFrameItems(), Items{});  // nothing before ACCEPT
        press(d, kBurnerModeAcceptId);
        EXPECT_EQ(findDialog(kBurnerModeDialogId), nullptr);
        EXPECT_EQ(nextFrameItems(), c.sent);
        // The reset clears this case's requests before the next case starts from the same status.
        resetDryerState(theDryer());
    }

    // CANCEL sends nothing.
    state(dryer);
    const Window d = open(screenOpeners.burnerModeDialog, kBurnerModeDialogId);
    // ALL AUTO changes the working copy, then CANCEL closes the dialog; the change must not reach
    // the frame.
    pressAll(d, {kBurnerModeAllAutoId, kBurnerModeCancelId});
    EXPECT_EQ(findDialog(kBurnerModeDialogId), nullptr);
    EXPECT_EQ(nextFrameItems(), Items{});
}

// --- Burner differential -----------------------------------------------------------------------

struct PaintedText {
    std::string text;
    Point at;
    Rgb colour;
    Font font;
    friend bool operator==(const PaintedText&, const PaintedText&) = default;
};

// Forces a repaint, then keeps only the text operations of that paint, each placed at its
// rectangle's top-left corner. Other draw kinds are dropped, and the result comes back in paint
// order.
std::vector<PaintedText> differentialTexts(Window d) {
    invalidate(d);
    processPending();
    std::vector<PaintedText> out;
    for (const DrawOp& op : lastPaint(d))
        if (op.kind == DrawOp::Kind::text)
            out.push_back({op.text, {op.rect.left, op.rect.top}, op.colour, op.font});
    return out;
}

TEST_F(HardwareDialogsTest, DifferentialTextsFollowTheSelectedPlenumAndItsValue) {
    // Plenums 1 to 6 are reported as 3, 1, 2, 3, 4, 5, the order used by the reported array below.
    state({{field::burnerDifferential.plenum(6), 5},
           {field::burnerDifferential.plenum(5), 4},
           {field::burnerDifferential.plenum(4), 3},
           {field::burnerDifferential.plenum(3), 2},
           {field::burnerDifferential.plenum(2), 1},
           {field::burnerDifferential.plenum(1), 3}});
    const Window d = open(screenOpeners.burnerDifferentialDialog, kBurnerDifferentialDialogId);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(windowText(d), "MODIFYING BURNER DIFFERENTIAL SETTINGS - 15");
    const std::string deg = kDegreeSign;
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    const Font font{15, 900};
    // Builds the expected label "PLENUM n:   v °F " for each plenum. The plenums fill two columns,
    // at x 15 and x 197, running bottom to top: plenums 1 and 4 at y 205, plenums 3 and 6 at y 20.
    // The selected plenum is painted red and the rest blue.
    auto texts = [&](const int values[6], int selected) {
        const Point at[] = {{15, 205}, {15, 112}, {15, 20}, {197, 205}, {197, 112}, {197, 20}};
        std::vector<PaintedText> out;
        for (int p = 1; p <= 6; ++p)
            out.push_back({"PLENUM " + std::to_string(p) + ":   " + std::to_string(values[p - 1]) +
                               " " + deg + "F ",
                           at[p - 1], p == selected ? red : blue, font});
        return out;
    };
    const int reported[] = {3, 1, 2, 3, 4, 5};
    std::vector<PaintedText> shown = differentialTexts(d);
    // Plenum numbers are single digits at the same place in each label. Sorting by text therefore
    // puts the painted texts in plenum order, matching the lambda.
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.text < b.text; });
    // Plenum 1 starts out selected.
    EXPECT_EQ(shown, texts(reported, 1));

    // A value goes to the plenum selected when it is pressed.
    press(d, kDifferentialValueIds[4]);   // plenum 1: 5
    press(d, kDifferentialPlenumIds[3]);  // plenum 4
    press(d, kDifferentialValueIds[0]);   // plenum 4: 1
    press(d, kDifferentialPlenumIds[5]);  // plenum 6
    // Plenum 1 is now 5 and plenum 4 is now 1. Selecting plenum 6 alone changed no value but turns
    // its label red.
    const int changed[] = {5, 1, 2, 1, 4, 5};
    shown = differentialTexts(d);
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.text < b.text; });
    EXPECT_EQ(shown, texts(changed, 6));
    EXPECT_EQ(nextFrameItems(), Items{});

    // HELP leaves the dialog open.
    scriptMessageBoxAnswers({MbResult::cancel});
    press(d, kDifferentialHelpId);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    const ShownMessageBox& help = shownMessageBoxes()[0];
    EXPECT_EQ(help.caption, "EXIT - Exits this screen");
    EXPECT_EQ(firstLine(help.text), "Each plenum differential (See ");
    EXPECT_EQ(help.buttons, MbButtons::okCancel);
    EXPECT_NE(findDialog(kBurnerDifferentialDialogId), nullptr);

    // ACCEPT sends only the two plenums whose values changed.
    press(d, kDifferentialAcceptId);
    EXPECT_EQ(findDialog(kBurnerDifferentialDialogId), nullptr);
    EXPECT_EQ(nextFrameItems(), (Items{{field::burnerDifferential.plenum(4).offset, {1}},
                                       {field::burnerDifferential.plenum(1).offset, {5}}}));
}

// --- Opening ---------------------------------------------------------------------------------

// The Burner Mode button of the setup selection screen opens the dialog over the screen;
// each opener keeps one dialog of its kind.
TEST_F(HardwareDialogsTest, OpenersKeepOneDialogEach) {
    // The button bar's setup command shows the setup selection screen. That screen's Burner Mode
    // button opens the dialog parented to the screen rather than the main window.
    press(screenWindow(Screen::buttonBar), cmdSetup);
    press(screenWindow(Screen::setupSelection), kBurnerModeButtonId);
    const Window burner = findDialog(kBurnerModeDialogId);
    ASSERT_NE(burner, nullptr);
    EXPECT_EQ(windowParent(burner), screenWindow(Screen::setupSelection));

    struct Case {
        void (*opener)(Window);
        int id;
    };
    // Each opener is called twice before messages are processed, yet exactly one dialog with that
    // id may exist.
    for (const Case c :
         {Case{screenOpeners.hardwareSetupDialog, kHardwareSetupDialogId},
          Case{screenOpeners.burnerModeDialog, kBurnerModeDialogId},
          Case{screenOpeners.burnerDifferentialDialog, kBurnerDifferentialDialogId}}) {
        SCOPED_TRACE(c.id);
        c.opener(mainWindow());
        c.opener(mainWindow());
        processPending();
        const std::vector<Window> all = allWindows();
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [&](Window w) {
                                    return std::string(windowClassName(w)) == "Dialog" &&
                                           dialogId(w) == c.id;
                                }),
                  1);
        // Centred on the panel-wide main window.
        const Rect r = windowRect(findDialog(c.id));
        // Centred means left plus right equals the panel width. The one-pixel allowance covers
        // rounding when the widths differ by an odd amount.
        EXPECT_LE(std::abs(r.left + r.right - kPanelWidth), 1);
    }
}

// --- Through the simulated dryer ---------------------------------------------------------------

class HardwareSimTest : public HardwareDialogsTest {
protected:
    sim::Simulator board{7};
    void cycle() { simPollCycle(board); }
    // Scans every request kind and stops at the first one still pending.
    bool anyPending() {
        for (int k = 0; k < kRequestKindCount; ++k)
            if (isPending(theDryer(), static_cast<RequestKind>(k))) return true;
        return false;
    }
    // Runs at most four poll cycles, stopping early once nothing is pending. The test fails if a
    // request is still pending after the fourth.
    void cyclesUntilTaken() {
        for (int i = 0; i < 4 && anyPending(); ++i)
            cycle();
        EXPECT_FALSE(anyPending());
    }
};

// Settings made in the three dialogs are taken by the dryer, reported back, and shown when
// each dialog opens again.
TEST_F(HardwareSimTest, SettingsComeBackFromTheDryer) {
    // One poll cycle first, so the status holds the simulator's report before any dialog reads it.
    cycle();
    Window d = open(screenOpeners.hardwareSetupDialog, kHardwareSetupDialogId);
    // The module code as reported before the change, used to show the dryer's report moved.
    const int modulesBefore = theDryer().status[field::moduleCountCode.offset];
    pressAll(d, {kModulesSelectId, kFuelSelectId, kLengthSelectId});
    // Captured after the presses and before ACCEPT, to compare with what the reopened dialog loads
    // from the reported status.
    const std::vector<uint8_t> set = workingHardwareBytes();
    press(d, kHardwareAcceptId);
    cyclesUntilTaken();
    EXPECT_NE(theDryer().status[field::moduleCountCode.offset], modulesBefore);
    d = open(screenOpeners.hardwareSetupDialog, kHardwareSetupDialogId);
    // The reopened dialog's working copy equals the bytes that were sent, so the dryer took all
    // five.
    EXPECT_EQ(workingHardwareBytes(), set);
    // set[1] is the module code and set[4] is the length code, each indexing its indicator array.
    EXPECT_TRUE(isChecked(d, kModulesIndicators[set[1]]));
    EXPECT_TRUE(isChecked(d, kLengthIndicators[set[4]]));
    press(d, kHardwareAcceptId);
    Items again = nextFrameItems();
    again.erase(field::dryingControl.offset);  // sent whenever there is more than one fan/heater
    EXPECT_EQ(again, Items{});

    d = open(screenOpeners.burnerModeDialog, kBurnerModeDialogId);
    // ALL ON/OFF sets every fan/heater to ON / OFF. The one SELECT then steps plenum 2 on to AUTO,
    // giving "OAOOOO" after the round trip.
    pressAll(d, {kBurnerModeAllOnOffId, burnerModeSelectId(2)});
    press(d, kBurnerModeAcceptId);
    cyclesUntilTaken();
    d = open(screenOpeners.burnerModeDialog, kBurnerModeDialogId);
    EXPECT_EQ(burnerChecks(d), "OAOOOO");
    press(d, kBurnerModeCancelId);

    d = open(screenOpeners.burnerDifferentialDialog, kBurnerDifferentialDialogId);
    // Plenum 2 gets value index 4, then plenum 6 gets value index 0. The status checks below
    // expect 5 and 1.
    pressAll(d, {kDifferentialPlenumIds[1], kDifferentialValueIds[4], kDifferentialPlenumIds[5],
                 kDifferentialValueIds[0]});
    press(d, kDifferentialAcceptId);
    cyclesUntilTaken();
    EXPECT_EQ(theDryer().status[field::burnerDifferential.plenum(2).offset], 5);
    EXPECT_EQ(theDryer().status[field::burnerDifferential.plenum(6).offset], 1);
    d = open(screenOpeners.burnerDifferentialDialog, kBurnerDifferentialDialogId);
    const std::vector<PaintedText> shown = differentialTexts(d);
    const std::string deg = kDegreeSign;
    // Only the two changed labels are looked for, by text alone. Their position and colour are not
    // checked here.
    for (const char* text : {"PLENUM 2:   5 ", "PLENUM 6:   1 "})
        EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                               [&](const PaintedText& t) { return t.text == text + deg + "F "; }),
                  shown.end())
            << text;
}

}  // namespace
