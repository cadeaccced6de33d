// The temperature selection screen, the temperature editor and the moisture setpoint
// dialog on the running display: layouts, presses, and the requests they leave for the link.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "link/command_frame.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "setup/editor_follow.h"
#include "setup/moisture_keypad.h"
#include "setup/moisture_setpoint_dialog.h"
#include "setup/temp_editor_dialog.h"
#include "setup/temp_setpoint_panels.h"
#include "shell/main_window.h"
#include "status/value_text.h"
#include "tests/shell_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Ids = std::set<int>;

const std::string deg = kDegreeSign;

class TempScreensTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screenOpeners = defaultScreenOpeners();  // the real editors and dialogs
    }

    // A status frame of only these bytes, decoded as the link would.
    void state(std::initializer_list<FieldValue> bytes) {
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        frame(bytes);
    }
    Window panel(const char* cls) { return findWindow(cls, ""); }
    Window plenumPanel() { return panel(kPlenumSetpointPanelClass); }
    Window grainPanel() { return panel(kGrainTempSetpointPanelClass); }

    // Repaints a panel; returns the visible setpoint buttons of that panel.
    Ids shownButtons(Window p) {
        invalidate(p);
        processPending();
        Ids ids;
        for (const TempSetpointButton& b : kTempSetpointButtons)
            if (isControlVisible(p, b.id)) ids.insert(b.id);
        return ids;
    }
    // The texts of the panel's last paint with their top-left corners: "x,y text".
    std::vector<std::string> drawn(Window p) {
        std::vector<std::string> out;
        for (const DrawOp& op : lastPaint(p))
            if (op.kind == DrawOp::Kind::text)
                out.push_back(std::to_string(op.rect.left) + "," + std::to_string(op.rect.top) +
                              op.text);
        return out;
    }
    void keys(Window dialog, const std::vector<int>& ids) {
        for (int id : ids)
            press(dialog, id);
    }
    Window editor() { return findDialog(kTempEditorDialogId); }

    // The items of the next command frame, without length, count and check bytes.
    static Bytes nextItems() {
        CommandBuffer buf;
        if (!buildCommandFrame(theDryer(), buf)) return {};
        return Bytes(buf.bytes + 2, buf.bytes + buf.bytes[0] - 2);
    }
};

// Keypad controls of the temperature editor.
constexpr int k0 = 1002, k1 = 1003, k2 = 1007, k3 = 1008, k4 = 1004, k5 = 1009, k6 = 1011,
              k7 = 1005, k8 = 1010, k9 = 1012, kDel = 1006;

TEST_F(TempScreensTest, PanelsShowTheButtonsAndValuesOfTheirLayout) {
    struct Case {
        const char* name;
        uint8_t mode, fans, control, options;
        Ids plenumButtons;
        std::vector<std::string> plenumValues;
        Ids grainButtons;
        std::vector<std::string> grainValues;  // before the notes
    };
    const std::string f = " " + deg + "F ", c = " " + deg + "C ";
    const Case cases[] = {
        {"one fan", 0, 0, 0, 0, {34853}, {"180,140 201" + f}, {34854}, {"200,42 105" + f}},
        {"six fans",
         0,
         4,
         0,
         0,
         {34853, 34852, 34851, 34850, 34849, 34848},
         {"500,10 196" + f, "500,75 197" + f, "500,140 198" + f, "180,10 199" + f, "180,75 200" + f,
          "180,140 201" + f},
         {34854},
         {"200,42 105" + f}},
        {"batch without dual plenums, Celsius",
         1,
         1,
         0x00,
         0x80,
         {34853, 34852},
         {"180,75  93" + c, "180,140  93" + c},
         {34854},
         {"200,42  40" + c}},
        // Plenums 3 and 4 have no spot in the dual layout: their values are not drawn
        // over the plenum 2 pair.
        {"dual plenums, four fans",
         1,
         3,
         0x02,
         0,
         {36969, 36970, 36971, 36972},
         {"500,75 200" + f, "500,140 150" + f, "180,75 201" + f, "180,140 160" + f},
         {36966, 36967},
         {"200,25 120" + f, "200,75 100" + f}},
        {"dual plenums, one fan",
         1,
         0,
         0x02,
         0,
         {36969, 36970},
         {"180,75 201" + f, "180,140 160" + f},
         {36966, 36967},
         {"200,25 120" + f, "200,75 100" + f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        state({{field::dryingMode, k.mode},
               {field::fanHeaterCountCode, k.fans},
               {field::dryingControl, k.control},
               {field::displayOptions, k.options},
               // plenum 6 .. 1 at 59 .. 69, low byte first
               {field::plenumSetpoint.plenum(6), 196},
               {field::plenumSetpoint.plenum(5), 197},
               {field::plenumSetpoint.plenum(4), 198},
               {field::plenumSetpoint.plenum(3), 199},
               {field::plenumSetpoint.plenum(2), 200},
               {field::plenumSetpoint.plenum(1), 201},
               {field::plenumLoSetpoint.plenum(2), 150},
               {field::plenumLoSetpoint.plenum(1), 160},
               {field::grainTempSetpoint, 105},
               {field::grainHiSetpoint, 120},
               {field::grainLoSetpoint, 100}});
        press(screenWindow(Screen::buttonBar), cmdTemps);
        EXPECT_EQ(shownButtons(plenumPanel()), k.plenumButtons);
        EXPECT_EQ(drawn(plenumPanel()), k.plenumValues);
        EXPECT_EQ(shownButtons(grainPanel()), k.grainButtons);
        std::vector<std::string> grain = drawn(grainPanel());
        grain.resize(k.grainValues.size());
        EXPECT_EQ(grain, k.grainValues);
    }
}

TEST_F(TempScreensTest, MoistureNotesFollowTheUnit) {
    state({});
    press(screenWindow(Screen::buttonBar), cmdTemps);
    invalidate(grainPanel());
    processPending();
    const std::vector<std::string> fahrenheit = paintedTexts(grainPanel());
    EXPECT_EQ(std::vector<std::string>(fahrenheit.end() - 3, fahrenheit.end()),
              (std::vector<std::string>{"Increase temperature setpoint to decrease moisture",
                                        "EACH 5 DEGREE CHANGE IN TEMPERATURE SETPOINT",
                                        "IS EQUAL TO 1 POINT CHANGE IN MOISTURE"}));
    state({{field::displayOptions, 0x80}});
    invalidate(grainPanel());
    processPending();
    const std::vector<std::string> celsius = paintedTexts(grainPanel());
    EXPECT_EQ(std::vector<std::string>(celsius.end() - 3, celsius.end()),
              (std::vector<std::string>{"EACH 2.5 DEGREE CHANGE IN TEMPERATURE",
                                        "SETPOINT IS EQUAL TO 1 POINT CHANGE", "IN MOISTURE"}));
}

// While the screen is open the dryer changes the layout or the units: the panels are drawn
// afresh at once, with nothing of the old layout left on them.
TEST_F(TempScreensTest, PanelsRedrawWholeWhenTheDryerChangesLayoutOrUnits) {
    state({{field::fanHeaterCountCode, 4},
           {field::plenumSetpoint.plenum(6), 196},
           {field::plenumSetpoint.plenum(1), 201},
           {field::grainTempSetpoint, 105}});
    press(screenWindow(Screen::buttonBar), cmdTemps);
    const Point origin = clientOrigin(plenumPanel());
    // Pixels other than the panel's silver where plenum 6's value stands in the normal layout.
    const auto inkAtPlenum6 = [&] {
        int ink = 0;
        for (int y = 10; y < 44; ++y)
            for (int x = 500; x < 620; ++x)
                ink += panelPixel({origin.x + x, origin.y + y}) != kDialogGrey;
        return ink;
    };
    ASSERT_GT(inkAtPlenum6(), 0);

    frame({{field::dryingMode, 1}, {field::dryingControl, 0x02}});  // dual-plenum batch drying
    EXPECT_EQ(inkAtPlenum6(), 0);
    EXPECT_TRUE(isControlVisible(plenumPanel(), 36970));
    EXPECT_FALSE(isControlVisible(plenumPanel(), 34848));
    EXPECT_TRUE(isControlVisible(grainPanel(), 36966));

    frame({{field::dryingMode, 0}, {field::dryingControl, 0x00}});
    EXPECT_GT(inkAtPlenum6(), 0);
    EXPECT_TRUE(isControlVisible(plenumPanel(), 34848));
    EXPECT_TRUE(isControlVisible(grainPanel(), 34854));

    frame({{field::displayOptions, 0x80}});
    EXPECT_EQ(drawn(plenumPanel()).front(), "500,10  91 " + deg + "C ");
    EXPECT_EQ(paintedTexts(grainPanel()).back(), "IN MOISTURE");

    frame({{field::fanHeaterCountCode, 0}});  // one fan/heater
    EXPECT_EQ(drawn(plenumPanel()), (std::vector<std::string>{"180,140  93 " + deg + "C "}));
    EXPECT_EQ(inkAtPlenum6(), 0);
}

TEST_F(TempScreensTest, ButtonsWithoutTheirFanHeaterDoNothing) {
    // Six fan/heaters shown, then a drying mode in which the buttons keep their visibility
    // while the dryer reports one fan/heater: only Plenum 1 still opens the editor.
    state({{field::dryingMode, 0}, {field::fanHeaterCountCode, 4}});
    press(screenWindow(Screen::buttonBar), cmdTemps);
    ASSERT_EQ(shownButtons(plenumPanel()).size(), 6u);
    state({{field::dryingMode, 2}, {field::fanHeaterCountCode, 0}});
    ASSERT_EQ(shownButtons(plenumPanel()).size(), 6u);
    for (int id : {34852, 34851, 34850, 34849, 34848}) {
        press(plenumPanel(), id);
        EXPECT_EQ(editor(), nullptr) << id;
    }
    press(plenumPanel(), 34853);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(windowParent(editor()), screenWindow(Screen::tempSelect));
}

TEST_F(TempScreensTest, AcceptSendsTheTypedSetpointAndCancelSendsNothing) {
    struct Case {
        const char* name;
        uint8_t mode, options;
        int button;
        std::vector<int> keys;
        Bytes items;  // of the next command frame; empty: nothing sent
        const char* message;
    };
    constexpr int kAccept = kTempAcceptId, kCancel = kTempCancelId;
    const Case cases[] = {
        {"plenum 3 at 250", 0, 0, 34851, {k2, k5, k0, kAccept}, {0, 65, 2, 250, 0}, nullptr},
        {"typing past a delete",
         0,
         0,
         34853,
         {k1, k2, k3, kDel, kDel, k5, k0, kAccept},
         {0, 69, 2, 150, 0},
         nullptr},
        {"plenum 1 at 251",
         0,
         0,
         34853,
         {k2, k5, k1, kAccept},
         {},
         "The value entered is out of range."},
        {"plenum 1 at 49",
         0,
         0,
         34853,
         {k4, k9, kAccept},
         {},
         "The value entered is out of range."},
        {"grain at 161",
         0,
         0,
         34854,
         {k1, k6, k1, kAccept},
         {},
         "The value entered is out of range."},
        {"cancel", 0, 0, 34853, {k1, k2, k0, kCancel}, {}, nullptr},
        // 121 C converts to 251 F, past the limit: the limit itself shows as 121 C too.
        {"121 C stored as 250 F",
         0,
         0x80,
         34853,
         {k1, k2, k1, kAccept},
         {0, 69, 2, 250, 0},
         nullptr},
        {"122 C refused",
         0,
         0x80,
         34853,
         {k1, k2, k2, kAccept},
         {},
         "The value entered is out of range."},
        {"accept at once sends nothing", 0, 0x80, 34853, {kAccept}, {}, nullptr},
        {"default in C stores the default itself",
         0,
         0x80,
         34850,
         {kTempDefaultId, kAccept},
         {0, 63, 2, 180, 0},
         nullptr},
        {"default then a digit",
         0,
         0,
         34850,
         {kTempDefaultId, k5, kAccept},
         {0, 63, 2, 180, 0},
         nullptr},
        {"clear then digits",
         0,
         0,
         34850,
         {k1, kTempClearId, k5, k5, kAccept},
         {0, 63, 2, 55, 0},
         nullptr},
        // In drying mode 3 Grain Temp edits the HI-TEMP setpoint, with its own limits.
        {"grain in mode 3", 3, 0, 34854, {k1, 1010, k0, kAccept}, {0, 151, 2, 180, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetDryerState(theDryer());
        shownMessageBoxes().clear();
        state({{field::dryingMode, c.mode},
               {field::fanHeaterCountCode, 4},
               {field::displayOptions, c.options},
               {field::plenumSetpoint.plenum(4), 100},
               {field::plenumSetpoint.plenum(3), 100},
               {field::plenumSetpoint.plenum(1), 201},
               {field::grainTempSetpoint, 105}});
        press(screenWindow(Screen::buttonBar), cmdTemps);
        press(c.button == 34854 ? grainPanel() : plenumPanel(), c.button);
        const Window dialog = editor();
        ASSERT_NE(dialog, nullptr);
        if (c.message) scriptMessageBoxAnswers({MbResult::ok});
        keys(dialog, c.keys);
        EXPECT_FALSE(windowExists(dialog));
        EXPECT_EQ(nextItems(), c.items);
        if (c.message) {
            ASSERT_EQ(shownMessageBoxes().size(), 1u);
            EXPECT_EQ(shownMessageBoxes()[0].text, c.message);
            EXPECT_EQ(shownMessageBoxes()[0].caption, "WARNING!");
        } else {
            EXPECT_TRUE(shownMessageBoxes().empty());
        }
    }
}

TEST_F(TempScreensTest, EditorShowsTheValueInTheDisplayUnit) {
    state({{field::displayOptions, 0x80}, {field::plenumSetpoint.plenum(1), 201}});
    press(screenWindow(Screen::buttonBar), cmdTemps);
    press(plenumPanel(), 34853);
    invalidate(editor());
    processPending();
    using Lines = std::vector<std::string>;
    EXPECT_EQ(paintedTexts(editor()),
              (Lines{"PLENUM 1 \xE2\x80\x94 " + deg + "C", " 093 " + deg + "C "}));
    press(editor(), kTempDefaultId);
    EXPECT_EQ(paintedTexts(editor()).back(), " 082 " + deg + "C ");
    press(editor(), k5);  // 82 has two digits: the next one is appended
    EXPECT_EQ(paintedTexts(editor()).back(), " 825 " + deg + "C ");
}

// An editor left open shows the dryer's value until the operator's first key, and ACCEPT
// before any key sends nothing: the value the editor opened on never goes back over a newer
// one. After a key the operator's value is kept and sent.
TEST_F(TempScreensTest, EditorFollowsTheDryerUntilTheFirstKey) {
    const auto follow = [this](Window e) {
        ASSERT_TRUE(hasTimer(e, kEditorFollowTimerId));
        fireTimer(e, kEditorFollowTimerId);
        processPending();
    };
    const auto shown = [](Window e) {
        invalidate(e);
        processPending();
        return paintedTexts(e).back();
    };
    state({{field::dryingMode, 0},
           {field::fanHeaterCountCode, 1},
           {field::plenumSetpoint.plenum(2), 190}});
    press(screenWindow(Screen::buttonBar), cmdTemps);
    press(plenumPanel(), 34852);
    Window dialog = editor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(dialog), " 190 " + deg + "F ");
    frame({{field::plenumSetpoint.plenum(2), 150}});  // changed at the dryer's own panel
    follow(dialog);
    EXPECT_EQ(shown(dialog), " 150 " + deg + "F ");
    press(dialog, kTempAcceptId);
    EXPECT_FALSE(windowExists(dialog));
    EXPECT_EQ(nextItems(), Bytes{});

    // The unit follows too while nothing is typed, in the name line as well: the panel shows
    // what a whole repaint draws.
    press(plenumPanel(), 34852);
    dialog = editor();
    frame({{field::displayOptions, 0x80}});
    follow(dialog);
    const auto nameLine = [dialog] {
        const Point o = clientOrigin(dialog);
        std::vector<Rgb> pixels;
        for (int y = kTempEditorNameRect.top; y < kTempEditorNameRect.bottom; ++y)
            for (int x = kTempEditorNameRect.left; x < kTempEditorNameRect.right; ++x)
                pixels.push_back(panelPixel({o.x + x, o.y + y}));
        return pixels;
    };
    const std::vector<Rgb> followed = nameLine();
    invalidate(dialog, nullptr, true);
    processPending();
    EXPECT_TRUE(followed == nameLine());
    EXPECT_EQ(shown(dialog), " 065 " + deg + "C ");
    press(dialog, kTempCancelId);

    frame({{field::displayOptions, 0}});
    press(plenumPanel(), 34852);
    dialog = editor();
    keys(dialog, {k1, k8, k0});
    frame({{field::plenumSetpoint.plenum(2), 160}});
    follow(dialog);
    EXPECT_EQ(shown(dialog), " 180 " + deg + "F ");
    press(dialog, kTempAcceptId);
    EXPECT_EQ(nextItems(), (Bytes{0, 67, 2, 180, 0}));
}

// The grain panel's caption gives the range of the grain temperature setpoint.
TEST_F(TempScreensTest, GrainCaptionGivesTheSetpointsRange) {
    const TempLimits& l = tempSetting(RequestKind::grainTempSetpoint)->limits;
    const std::string range = "(Range = " + std::to_string(l.lower) + " to " +
                              std::to_string(l.upper) + " F -> " +
                              std::to_string(editorCelsius(l.lower)) + " to " +
                              std::to_string(editorCelsius(l.upper)) + " C)";
    EXPECT_NE(windowText(grainPanel()).find(range), std::string::npos) << windowText(grainPanel());
}

TEST_F(TempScreensTest, TwoEditorsOpenAtOnceKeepTheirOwnSetpoints) {
    // TEMP control in drying mode 3: the M/C button opens the LO-TEMP and the HI-TEMP editor.
    state({{field::dryingMode, 3},
           {field::mcControl, 1},
           {field::grainHiSetpoint, 120},
           {field::grainLoSetpoint, 100}});
    press(screenWindow(Screen::buttonBar), cmdMisc);
    std::vector<Window> editors;
    for (Window w : allWindows())
        if (dialogId(w) == kTempEditorDialogId) editors.push_back(w);
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_TRUE(isWindowVisible(editors[0]) && isWindowVisible(editors[1]));
    EXPECT_NE(tempEditorState(editors[0])->target, tempEditorState(editors[1])->target);

    // Typing in one leaves the other's value alone; each ACCEPT writes its own setpoint.
    const Window lo = tempEditorState(editors[0])->target == RequestKind::grainLoSetpoint
                          ? editors[0]
                          : editors[1];
    const Window hi = lo == editors[0] ? editors[1] : editors[0];
    // Each names its setpoint and takes the limits of its own: HI-TEMP goes up to 180 F.
    invalidate(lo);
    invalidate(hi);
    processPending();
    EXPECT_EQ(paintedTexts(lo).front(), "GRAIN LO-TEMP \xE2\x80\x94 " + deg + "F");
    EXPECT_EQ(paintedTexts(hi).front(), "GRAIN HI-TEMP \xE2\x80\x94 " + deg + "F");
    keys(hi, {k1, k7, k0});
    EXPECT_EQ(tempEditorState(lo)->value, 100);
    keys(lo, {k9, k5, kTempAcceptId});
    keys(hi, {kTempAcceptId});
    EXPECT_TRUE(shownMessageBoxes().empty());
    EXPECT_EQ(nextItems(), (Bytes{0, 151, 2, 170, 0, 0, 153, 2, 95, 0}));
}

TEST_F(TempScreensTest, ExitGoesBackToTheMainScreen) {
    state({});
    press(screenWindow(Screen::buttonBar), cmdTemps);
    ASSERT_TRUE(visible(Screen::tempSelect));
    ASSERT_FALSE(visible(Screen::buttonBar));
    tapAt({240 + 80, 395 + 20 + clientOrigin(screenWindow(Screen::tempSelect)).y});
    processPending();
    EXPECT_FALSE(visible(Screen::tempSelect));
    EXPECT_TRUE(visible(Screen::buttonBar));
    EXPECT_TRUE(visible(Screen::dryerPic));
}

// Moisture setpoint keypad controls.
constexpr int kM0 = 1166, kM1 = 1163, kM3 = 1165, kM5 = 1161, kM6 = 1162, kMDel = 1167;

TEST_F(TempScreensTest, MoistureKeypadTypesIntoTheSetpointDialogAndAcceptSendsIt) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* typed;  // box 1146 after the keys
        Bytes items;
        bool asked = false;  // outside 10.0-30.0 %: ACCEPT asks first, answered Yes
    };
    const Case cases[] = {
        {"1 6 5", {kM1, kM6, kM5}, "16.5 %", {0, 199, 2, 0, 165}},
        {"no key", {}, "15.0 %", {}},
        {"delete first", {kMDel}, "00.0 %", {0, 199, 2, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shownMessageBoxes().clear();
        if (c.asked) scriptMessageBoxAnswers({MbResult::yes});
        resetDryerState(theDryer());
        state({{field::mcControl, 3}, {field::moistureSetpoint, 150}});
        press(screenWindow(Screen::buttonBar), cmdMisc);
        const Window dialog = findDialog(kMoistureSetpointDialogId);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(windowParent(dialog), screenWindow(Screen::lineGraph));
        invalidate(dialog);
        processPending();
        EXPECT_EQ(controlText(dialog, kMoistureSetpointBoxId), "15.0 %");

        press(dialog, kMoistureModifyId);
        press(dialog, kMoistureModifyId);  // a second press opens no second keypad
        const Window keypad = findDialog(kMoistureKeypadDialogId);
        ASSERT_NE(keypad, nullptr);
        EXPECT_EQ(windowRect(keypad).left, 0);
        EXPECT_EQ(windowRect(keypad).top, 0);
        int keypads = 0;
        for (Window w : allWindows())
            keypads += dialogId(w) == kMoistureKeypadDialogId;
        EXPECT_EQ(keypads, 1);

        for (int key : c.keys)
            press(keypad, key);
        if (!c.keys.empty()) {
            EXPECT_EQ(controlText(dialog, kMoistureSetpointBoxId), c.typed);
        }
        EXPECT_EQ(nextItems(), Bytes{});
        // The dryer's setpoint changes meanwhile: a typed value stays in the box and is
        // sent; with no key the box shows the dryer's value and nothing is sent.
        frame({{field::moistureSetpoint, 160}});
        EXPECT_EQ(controlText(dialog, kMoistureSetpointBoxId), c.keys.empty() ? "16.0 %" : c.typed);
        press(keypad, kMoistureAcceptId);
        EXPECT_EQ(shownMessageBoxes().size(), c.asked ? 1u : 0u);
        EXPECT_FALSE(windowExists(keypad));
        EXPECT_EQ(nextItems(), c.items);

        press(dialog, kMoistureExitId);
        EXPECT_FALSE(windowExists(dialog));
    }
}

// A setpoint outside 10.0-30.0 % is asked for first. No keeps the keypad open with the typed
// value and sends nothing; Yes sends it. Values inside the range are not asked for.
TEST_F(TempScreensTest, AnUnusualMoistureSetpointIsAskedForFirst) {
    state({{field::mcControl, 3}, {field::moistureSetpoint, 150}});
    press(screenWindow(Screen::buttonBar), cmdMisc);
    const Window dialog = findDialog(kMoistureSetpointDialogId);
    ASSERT_NE(dialog, nullptr);
    press(dialog, kMoistureModifyId);
    const Window keypad = findDialog(kMoistureKeypadDialogId);
    ASSERT_NE(keypad, nullptr);
    for (int key : {kM3, kM5, kM0})
        press(keypad, key);
    shownMessageBoxes().clear();
    scriptMessageBoxAnswers({MbResult::no});
    press(keypad, kMoistureAcceptId);
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_EQ(shownMessageBoxes()[0].text,
              "Set the MOISTURE SETPOINT to 35.0 %?\nIt is outside the usual 10.0 - 30.0 %.");
    EXPECT_EQ(shownMessageBoxes()[0].buttons, MbButtons::yesNo);
    EXPECT_TRUE(windowExists(keypad));
    EXPECT_EQ(controlText(dialog, kMoistureSetpointBoxId), "35.0 %");
    EXPECT_EQ(nextItems(), Bytes{});

    scriptMessageBoxAnswers({MbResult::yes});
    press(keypad, kMoistureAcceptId);
    EXPECT_FALSE(windowExists(keypad));
    EXPECT_EQ(nextItems(), (Bytes{0, 199, 2, 1, 94}));  // 350

    // The range's ends are usual: nothing asked.
    for (const auto& keys : {std::vector<int>{kM1, kM0, kM0}, std::vector<int>{kM3, kM0, kM0}}) {
        press(dialog, kMoistureModifyId);
        const Window again = findDialog(kMoistureKeypadDialogId);
        ASSERT_NE(again, nullptr);
        for (int key : keys)
            press(again, key);
        shownMessageBoxes().clear();
        press(again, kMoistureAcceptId);
        EXPECT_TRUE(shownMessageBoxes().empty());
        EXPECT_FALSE(windowExists(again));
    }
}

}  // namespace
