// The status bar and the plenum panel on the running display: dryer states against what
// the windows draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell/main_window.h"
#include "shell/ticks.h"
#include "status/value_text.h"
#include "tests/shell_fixture.h"

namespace {

using Bytes = FieldValues;

// Expected texts are built from this constant rather than a literal, so they match whatever degree
// glyph the value-text code draws in both units (for example "101 " + deg + "F ").
const std::string deg = kDegreeSign;

// Each colour is compared exactly against a draw operation's colour or a panel pixel, so any
// change to a shade in the painting code fails every case that uses it.
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kLightGreen{100, 255, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kDarkRed{200, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kOrange{200, 100, 0};
constexpr Rgb kOlive{200, 200, 0};
// Grey is the only colour expected for the divider lines of the plenum layouts; the layout test
// pairs it with every Stroke it expects.
constexpr Rgb kGrey{150, 150, 150};

// Centred in both directions; the one-, two- and three-plenum layouts draw the large plenum
// temperature with this alignment.
constexpr uint32_t kMiddle = alignCenter | alignVCenter;

// Shared helpers for every test below: `state` loads a whole status frame, `setBlink` picks the
// blink phase, and `texts` and `find` collect and search what a fresh paint drew.
class StatusPanelsTest : public ShellTest {
protected:
    // A status frame of only these values (and the operation flags at their idle 0xA0 unless
    // given), decoded as the link would.
    void state(const Bytes& bytes) {
        // Zeroing the whole buffer first keeps the values of one table case from leaking into the
        // next, because each loop reuses one fixture.
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        // The startup flags are written before the case's own values, so a case that lists
        // operationFlags (for example 0x00 in the first airswitch case) overrides them.
        frameBytes[field::operationFlags.offset] = kStartupOperationFlags;
        // Each (field, value) pair of the case is stored into the raw frame bytes, so the windows
        // see only what the frame carries.
        writeValues(frameBytes, bytes);
        // The frame is delivered with no further values, so the decoded state comes only from
        // frameBytes as prepared above.
        frame({});
    }
    // Setting the blink word directly lets a case choose its phase without firing timers; the
    // cases with empty text expect nothing to be drawn in the off phase.
    void setBlink(bool on) { phases.blinkWord = on ? kBlinkOn : 0; }

    // A fresh paint of a screen window and its text operations.
    std::vector<DrawOp> texts(Screen s) {
        // Invalidating and then processing pending work forces a paint now, so lastPaint reflects
        // the state just set and not an earlier paint.
        invalidate(screenWindow(s));
        processPending();
        std::vector<DrawOp> out;
        // Only text operations are kept; the background fill and any lines are dropped, so the
        // tests that use this helper ignore them.
        for (const DrawOp& op : lastPaint(screenWindow(s)))
            if (op.kind == DrawOp::Kind::text) out.push_back(op);
        return out;
    }
    // The text operation that drew `text`, or a blank one.
    static DrawOp find(const std::vector<DrawOp>& ops, const std::string& text) {
        // The first matching text wins. In layouts where a text repeats (four "SETPOINT"s in the
        // four-plenum layout), only the earliest one drawn is checked here.
        for (const DrawOp& op : ops)
            if (op.text == text) return op;
        // A default operation has empty text. Callers rely on that: the table test asserts the
        // found text equals the expected one, and the absent check tests for empty text.
        return DrawOp{};
    }
};

// Joins every drawn text as "[text] " so that a failure message shows the whole paint, for example
// "[SETPOINT] [BURNER OFF] ".
std::string describe(const std::vector<DrawOp>& ops) {
    std::string all;
    for (const DrawOp& op : ops)
        all += "[" + op.text + "] ";
    return all;
}

// --- Status bar -------------------------------------------------------------------------------

struct BarCase {
    // The case's name, printed with every failure.
    const char* what;
    // Only these fields are set; everything else in the frame is zero apart from the startup
    // operation flags.
    Bytes bytes;
    // Chooses the blink phase passed to setBlink before the paint.
    bool blink;
    std::string text;  // empty: nothing drawn
    // Still given when text is empty, but only checked when something is drawn.
    Rgb colour;
    // Most bar texts use this font; the learning cases give {30, 900} instead.
    Font font = {34, 900};
};

// The table is built once, as a function-local static, and reused on every call.
const std::vector<BarCase>& barCases() {
    static const std::vector<BarCase> list = {
        // Airswitch testing disabled overrides everything and blinks.
        {"airswitch, blink on",
         {{field::airswitchFlags, 0x20},
          {field::shutdownFlags, 0x40},
          {field::operationFlags, 0x00}},
         true,
         "** AIRSWITCH DISABLED **",
         kRed},
        {"airswitch, blink off",
         {{field::airswitchFlags, 0x20}, {field::shutdownFlags, 0x40}},
         false,
         "",
         kRed},
        // Moisture-control learning: mcLearningMinutes, bit 2 of 179, bit 3 of 171, mcType 3.
        {"learning 6 min",
         {{field::mcLearningMinutes, 6},
          {field::controlFlags, 0x04},
          {field::operationFlags, 0xA8},
          {field::mcControl, 3},
          {field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40}},
         false,
         "M/C AUTO MODE: 6 Minutes",
         kLightGreen,
         {30, 900}},
        {"learning 5 min, blink on",
         {{field::mcLearningMinutes, 5},
          {field::controlFlags, 0x04},
          {field::operationFlags, 0xA8},
          {field::mcControl, 3}},
         true,
         "M/C AUTO MODE: 5 Minutes",
         kDarkRed,
         {30, 900}},
        {"learning 5 min, blink off",
         {{field::mcLearningMinutes, 5},
          {field::controlFlags, 0x04},
          {field::operationFlags, 0xA8},
          {field::mcControl, 3}},
         false,
         "",
         kDarkRed},
        {"learning needs mcType 3",
         {{field::mcLearningMinutes, 6},
          {field::controlFlags, 0x04},
          {field::operationFlags, 0xA8},
          {field::mcControl, 2}},
         true,
         "DRYER STOPPED",
         kRed},
        {"learning needs bit 3 of 171",
         {{field::mcLearningMinutes, 6}, {field::controlFlags, 0x04}, {field::mcControl, 3}},
         true,
         "DRYER STOPPED",
         kRed},
        // Temperature hold while the dryer runs: setpoint minus grain temperature.
        {"temp hold",
         {{field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40},
          {field::grainTempSetpoint, 150},
          {field::dryerGrainTemp[2], 140},
          {field::operationFlags, 0x00}},
         true,
         "TEMP HOLD... [- 10 " + deg + "F]",
         kGreen},
        {"temp hold above setpoint",
         {{field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40},
          {field::grainTempSetpoint, 150},
          {field::dryerGrainTemp[2], 155}},
         true,
         "TEMP HOLD... [- -5 " + deg + "F]",
         kGreen},
        {"temp hold negative grain",
         {{field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40},
          {field::grainTempSetpoint, 10},
          {field::dryerGrainTemp[2], -5}},
         true,
         "TEMP HOLD... [- 15 " + deg + "F]",
         kGreen},
        {"temp hold dual, HI",
         {{field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40},
          {field::dryingControl, 0x02},
          {field::burnerSequence.plenum(1), 0x10},
          {field::grainHiSetpoint, 160},
          {field::grainLoSetpoint, 120},
          {field::grainTempSetpoint, 150},
          {field::dryerGrainTemp[2], 140}},
         true,
         "TEMP HOLD... [- 20 " + deg + "F]",
         kGreen},
        {"temp hold dual, LO",
         {{field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40},
          {field::dryingControl, 0x02},
          {field::grainHiSetpoint, 160},
          {field::grainLoSetpoint, 120},
          {field::grainTempSetpoint, 150},
          {field::dryerGrainTemp[2], 140}},
         true,
         "TEMP HOLD... [- -20 " + deg + "F]",
         kGreen},
        {"temp hold select 1, dual",
         {{field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40},
          {field::grainTempSelect, 1},
          {field::dryingControl, 0x02},
          {field::burnerSequence.plenum(1), 0x10},
          {field::grainHiSetpoint, 200},
          {field::grainTempSetpoint, 150},
          {field::dryerGrainTemp[1], 145},
          {field::dryerGrainTemp[2], 100}},
         true,
         "TEMP HOLD... [- 5 " + deg + "F]",
         kGreen},
        {"temp hold select 2",
         {{field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40},
          {field::grainTempSelect, 2},
          {field::grainTempSetpoint, 150},
          {field::dryerGrainTemp[0], 120}},
         true,
         "TEMP HOLD... [- 30 " + deg + "F]",
         kGreen},
        {"temp hold select 3",
         {{field::controlOptions, 0x08},
          {field::shutdownFlags, 0x40},
          {field::grainTempSelect, 3},
          {field::grainTempSetpoint, 150}},
         true,
         "",
         kGreen},
        {"temp hold needs the dryer started",
         {{field::controlOptions, 0x08}, {field::grainTempSetpoint, 150}},
         true,
         "DRYER STOPPED",
         kRed},
        // Loading: elapsed = reload - left; colour by left / reload.
        {"loading 10:00 of 15:00",
         {{field::operationFlags, 0x20},
          {field::oogCountdown, 10 * 60},
          {field::oogTimer, 15 * 60},
          {field::oogCountdownFlags, 0x01},
          {field::operationFlags2, 0x01}},
         true,
         "LOADING...  5:00",
         kGreen},
        {"loading 3:00 of 15:00",
         {{field::operationFlags, 0x20},
          {field::oogCountdown, 3 * 60},
          {field::oogTimer, 15 * 60},
          {field::oogCountdownFlags, 0x01}},
         true,
         "LOADING...  12:00",
         kRed},
        {"loading 5:00 of 15:00",
         {{field::operationFlags, 0x80},
          {field::oogCountdown, 5 * 60},
          {field::oogTimer, 15 * 60},
          {field::oogCountdownFlags, 0x01}},
         true,
         "LOADING...  10:00",
         kYellow},
        {"loading 7:30 of 15:00",
         {{field::operationFlags, 0x20},
          {field::oogCountdown, 7 * 60 + 30},
          {field::oogTimer, 15 * 60},
          {field::oogCountdownFlags, 0x01}},
         true,
         "LOADING...  7:30",
         kYellow},
        {"loading 0 of 0",
         {{field::operationFlags, 0x00}, {field::oogCountdownFlags, 0x01}},
         true,
         "LOADING...  0:00",
         kRed},
        {"loading 0:05 of 0",
         {{field::operationFlags, 0x00},
          {field::oogCountdown, 5},
          {field::oogCountdownFlags, 0x01}},
         true,
         "LOADING...  0:-5",
         kGreen},
        {"loading without time",
         {{field::operationFlags, 0x20},
          {field::oogCountdown, 10 * 60},
          {field::oogTimer, 15 * 60}},
         true,
         "LOADING...",
         kGreen},
        // Unloading.
        {"unloading",
         {{field::operationFlags2, 0x01},
          {field::unloadCountdown, 4 * 60 + 7},
          {field::unloadCountdownFlags, 0x01},
          {field::shutdownFlags, 0x40}},
         true,
         "UNLOADING...  4:07",
         kBlue},
        {"unloading by 171",
         {{field::operationFlags, 0xE0}, {field::unloadCountdown, 4 * 60}},
         true,
         "UNLOADING...",
         kBlue},
        // Started, unload hold (staged batch only), cooling down, stopped.
        {"unload hold in batch",
         {{field::shutdownFlags, 0x40}, {field::dryingControl, 0x01}, {field::dryingMode, 1}},
         true,
         "UNLOAD HOLD",
         kRed},
        {"unload hold bits in continuous flow",
         {{field::shutdownFlags, 0x40}, {field::dryingControl, 0x01}},
         true,
         "DRYER STARTED",
         kGreen},
        {"started",
         {{field::shutdownFlags, 0x40}, {field::runState, 0x01}},
         true,
         "DRYER STARTED",
         kGreen},
        {"cooling down", {{field::runState, 0x01}}, true, "DRYER COOLING DOWN", kBlue},
        {"run state 3", {{field::runState, 0x03}}, true, "DRYER STOPPED", kRed},
        {"stopped", {}, true, "DRYER STOPPED", kRed},
    };
    // A reference to the static table is returned, so no case is copied.
    return list;
}

// Every case starts from a fresh frame and blink phase, so no case depends on the order of the
// table.
TEST_F(StatusPanelsTest, StatusBarCases) {
    for (const BarCase& c : barCases()) {
        state(c.bytes);
        setBlink(c.blink);
        const std::vector<DrawOp> ops = texts(Screen::rightStatusBar);
        // An empty expected text means the bar paints no text at all, as in the blink-off phase of
        // the airswitch notice.
        if (c.text.empty()) {
            EXPECT_TRUE(ops.empty()) << c.what << ": " << describe(ops);
            continue;
        }
        // The ASSERT stops the whole test before ops[0] is read from an empty or longer list; a
        // later case would not run after it fails.
        ASSERT_EQ(ops.size(), 1u) << c.what << ": " << describe(ops);
        EXPECT_EQ(ops[0].text, c.text) << c.what;
        EXPECT_EQ(ops[0].colour, c.colour) << c.what;
        EXPECT_EQ(ops[0].font, c.font) << c.what;
        // Every bar text shares one box and alignment, so the cases differ only in wording, colour
        // and font.
        EXPECT_EQ(ops[0].rect, (Rect{5, 0, 390, 45})) << c.what;
        // The fit flag is part of the expected value here, unlike the plenum checks, which mask it
        // off.
        EXPECT_EQ(ops[0].align, uint32_t{alignCenter | alignFit}) << c.what;
    }
}

// With no frame sent yet, the bar must already show the same text and colour as the "stopped" case
// with no bytes.
TEST_F(StatusPanelsTest, StatusBarBeforeTheFirstFrameSaysStopped) {
    const std::vector<DrawOp> ops = texts(Screen::rightStatusBar);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].text, "DRYER STOPPED");
    EXPECT_EQ(ops[0].colour, kRed);
    // The paint fills its image black and draws nothing else.
    const std::vector<DrawOp>& all = lastPaint(screenWindow(Screen::rightStatusBar));
    // Two operations: the black fill over the client rectangle and the single text; any extra
    // drawing fails this count.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, DrawOp::Kind::fill);
    EXPECT_EQ(all[0].colour, kBlack);
    EXPECT_EQ(all[0].rect, clientRect(screenWindow(Screen::rightStatusBar)));
}

// Only the airswitch field is set, and the blink phase is left to the fast timer instead of
// setBlink.
TEST_F(StatusPanelsTest, AirswitchNoticeBlinksWithTheFastTick) {
    state({{field::airswitchFlags, 0x20}});
    const Window bar = screenWindow(Screen::rightStatusBar);
    std::string seen;
    // Eight fast ticks cover one full blink cycle; each tick adds '1' when the bar painted any
    // text and '0' otherwise.
    for (int i = 0; i < 8; ++i) {
        const int before = paintCount(bar);
        fire(timerFast);
        // The bar must repaint on every tick, even when the notice stays hidden, so that the off
        // phase clears the text.
        EXPECT_GT(paintCount(bar), before);  // every tick repaints the bar
        seen += paintedTexts(bar).empty() ? '0' : '1';
    }
    // Phases 1..7, 0: the notice shows in phases 3 to 7.
    EXPECT_EQ(seen, "00111110");
}

// The rendered bar: green letters for a started dryer, red for a stopped one.
TEST_F(StatusPanelsTest, StatusBarPixels) {
    // Counts panel pixels of exactly one colour in the band x 240..639, y 0..39; anti-aliased
    // edges of other shades do not count.
    const auto count = [](Rgb colour) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 240; x < 640; ++x)
                n += panelPixel({x, y}) == colour;
        return n;
    };
    // These bytes give a started dryer (as in the "unload hold bits in continuous flow" case), so
    // the letters must be green and none of them red.
    state({{field::shutdownFlags, 0x40}});
    // The paint only reaches the panel pixels once pending work is processed.
    processPending();
    EXPECT_GT(count(kGreen), 200);
    EXPECT_EQ(count(kRed), 0);
    // A pixel inside the counted band but away from the letters stays black from the background
    // fill.
    EXPECT_EQ(panelPixel({250, 2}), kBlack);

    // No values gives the stopped text, so the colours swap: red letters and no green.
    state({});
    processPending();
    EXPECT_GT(count(kRed), 200);
    EXPECT_EQ(count(kGreen), 0);
}

// --- Plenum panel -----------------------------------------------------------------------------

// Plenum p at 100 + p degrees with setpoint 200 + p, for each plenum up to `plenums`.
Bytes plenumValues(int plenums) {
    // For example, plenumValues(2) sets plenum 1 to 101 with setpoint 201 and plenum 2 to 102 with
    // setpoint 202, so each drawn number tells which plenum it came from.
    Bytes b;
    for (int p = 1; p <= plenums; ++p) {
        b.push_back({field::plenumTemp.plenum(p), 100 + p});
        b.push_back({field::plenumSetpoint.plenum(p), 200 + p});
    }
    return b;
}
// The list is taken by value and extended, so the plenum values shared by many cases stay
// unchanged.
Bytes with(Bytes b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return b;
}

// One expected text operation; every member is compared except the alignment's fit bit.
struct Expected {
    std::string text;
    Rgb colour;
    Font font;
    Rect rect;
    uint32_t align;
};

// `drawn` lists only some of the texts, so a case checks just what it is about; `absent` lists
// texts that must appear nowhere.
struct PanelCase {
    const char* what;
    Bytes bytes;
    std::vector<Expected> drawn;      // among the texts drawn
    std::vector<std::string> absent;  // texts not drawn
};

// A static table built on first use, like the bar table.
const std::vector<PanelCase>& panelCases() {
    static const std::vector<PanelCase> list = {
        {"one plenum",
         with(plenumValues(1), {{field::fanHeaterCountCode, 0}}),
         {{"SETPOINT", kOlive, {18, 900}, {0, 0, 150, 20}, alignCenter},
          {"201 " + deg + "F ", kOlive, {40, 900}, {0, 15, 150, 75}, alignCenter},
          {"101 " + deg + "F ", kRed, {80, 900}, {150, 0, 400, 120}, kMiddle},
          {"BURNER OFF", kGreen, {18, 900}, {0, 100, 150, 120}, alignCenter}},
         {" 201 " + deg + "F "}},
        {"tower dryer with six fan/heaters",
         with(plenumValues(6), {{field::fanHeaterCountCode, 4},
                                {field::dryerModelCode, 0x20},
                                {field::burnerState.plenum(1), 0x02}}),
         {{"101 " + deg + "F ", kRed, {80, 900}, {150, 0, 400, 120}, kMiddle},
          {"LOW FIRE", kBlue, {18, 900}, {0, 100, 150, 120}, alignCenter}},
         {"PLENUM 6", "BURNER ON"}},
        {"tower burner on",
         with(plenumValues(1),
              {{field::dryerModelCode, 0x22}, {field::burnerState.plenum(1), 0x06}}),
         {{"BURNER ON", kRed, {18, 900}, {0, 100, 150, 120}, alignCenter}},
         {"HIGH FIRE"}},
        {"one plenum, not a tower: high fire",
         with(plenumValues(1),
              {{field::dryerModelCode, 0x02}, {field::burnerState.plenum(1), 0x06}}),
         {{"HIGH FIRE", kRed, {18, 900}, {0, 100, 150, 120}, alignCenter}},
         {}},
        {"one plenum purging",
         with(plenumValues(1),
              {{field::burnerSequence.plenum(1), 0x01}, {field::ignitionState.plenum(1), 0x20}}),
         {{"Burner is", kGreen, {18, 900}, {0, 90, 100, 110}, alignCenter},
          {"  Purging...", kGreen, {18, 900}, {0, 110, 150, 130}, alignCenter}},
         {"SENSOR SHORTED"}},
        {"one plenum igniting",
         with(plenumValues(1),
              {{field::burnerSequence.plenum(1), 0x02}, {field::burnerState.plenum(1), 0x06}}),
         {{"Burner is", kRed, {18, 900}, {0, 90, 100, 110}, alignCenter},
          {"  Igniting...", kRed, {18, 900}, {0, 110, 150, 130}, alignCenter}},
         {"HIGH FIRE"}},
        {"one plenum sensor open",
         with(plenumValues(1),
              {{field::ignitionState.plenum(1), 0x10}, {field::burnerState.plenum(1), 0x06}}),
         {{"SENSOR OPEN", kOrange, {18, 900}, {0, 110, 150, 130}, alignCenter}},
         {"HIGH FIRE"}},
        {"one plenum, staged batch, dual plenum, HI-TEMP grain",
         with(plenumValues(1), {{field::dryingMode, 1},
                                {field::dryingControl, 0x02},
                                {field::burnerSequence.plenum(1), 0x10},
                                {field::plenumLoSetpoint.plenum(1), 150}}),
         {{"150 " + deg + "F ", kBlue, {40, 900}, {0, 15, 150, 75}, alignCenter},
          {" 201 " + deg + "F ", kRed, {16, 400}, {0, 50, 150, 70}, alignLeft},
          {" 150 " + deg + "F ", kBlue, {16, 400}, {0, 50, 150, 70}, alignRight}},
         {}},
        {"one plenum, staged batch, dual plenum",
         with(plenumValues(1), {{field::dryingMode, 1},
                                {field::dryingControl, 0x02},
                                {field::plenumLoSetpoint.plenum(1), 150}}),
         {{"201 " + deg + "F ", kRed, {40, 900}, {0, 15, 150, 75}, alignCenter},
          {" 150 " + deg + "F ", kBlue, {16, 400}, {0, 50, 150, 70}, alignRight}},
         {"150 " + deg + "F "}},
        {"one plenum, dual plenum in continuous flow",
         with(plenumValues(1), {{field::dryingControl, 0x02},
                                {field::burnerSequence.plenum(1), 0x10},
                                {field::plenumLoSetpoint.plenum(1), 150}}),
         {{"201 " + deg + "F ", kOlive, {40, 900}, {0, 15, 150, 75}, alignCenter}},
         {" 150 " + deg + "F ", "150 " + deg + "F "}},
        {"one plenum in Celsius",
         with(
             plenumValues(1),
             {{field::displayOptions, 0x80}, {field::dryingMode, 1}, {field::dryingControl, 0x02}}),
         {{"93 " + deg + "C ", kRed, {40, 900}, {0, 15, 150, 75}, alignCenter},
          {"38 " + deg + "C ", kRed, {80, 900}, {150, 0, 400, 120}, kMiddle},
          {" 93 " + deg + "C ", kRed, {16, 400}, {0, 50, 150, 70}, alignLeft},
          {" -17 " + deg + "C ", kBlue, {16, 400}, {0, 50, 150, 70}, alignRight}},
         {}},

        {"two plenums",
         with(plenumValues(2), {{field::fanHeaterCountCode, 1},
                                {field::burnerState.plenum(2), 0x06},
                                {field::ignitionState.plenum(1), 0x20}}),
         {{"PLENUM 2 (UPPER)", kBlue, {14, 900}, {0, 0, 150, 20}, alignCenter},
          {"PLENUM 1 (LOWER)", kBlue, {14, 900}, {0, 75, 150, 95}, alignCenter},
          {"HIGH FIRE", kRed, {14, 900}, {0, 53, 150, 70}, alignCenter},
          {"SENSOR SHORTED", kOrange, {14, 900}, {0, 125, 150, 140}, alignCenter},
          {"SP:  202 " + deg + "F ", kOlive, {30, 900}, {0, 15, 150, 55}, alignCenter},
          {"SP:  201 " + deg + "F ", kOlive, {30, 900}, {0, 90, 150, 130}, alignCenter},
          {"102" + deg + "F", kRed, {80, 900}, {150, 0, 400, 70}, kMiddle},
          {"101" + deg + "F", kRed, {80, 900}, {150, 70, 400, 145}, kMiddle}},
         {"SETPOINT"}},
        {"two plenums purging over shorted",
         with(plenumValues(2), {{field::fanHeaterCountCode, 1},
                                {field::burnerSequence.plenum(2), 0x01},
                                {field::ignitionState.plenum(2), 0x20}}),
         {{"Purging...", kGreen, {14, 900}, {0, 53, 150, 70}, alignCenter}},
         {"SENSOR SHORTED", "Burner is"}},
        {"two plenums in Celsius",
         with(plenumValues(2), {{field::fanHeaterCountCode, 1}, {field::displayOptions, 0x80}}),
         {{"SP:  93 " + deg + "C ", kOlive, {30, 900}, {0, 90, 150, 130}, alignCenter},
          {"38" + deg + "C", kRed, {80, 900}, {150, 0, 400, 70}, kMiddle}},
         {}},

        {"three plenums",
         with(plenumValues(3), {{field::fanHeaterCountCode, 2},
                                {field::ignitionState.plenum(3), 0x10},
                                {field::burnerState.plenum(2), 0x02}}),
         {{"PLENUM 3 (UPPER)", kBlue, {12, 100}, {266, 0, 400, 20}, alignCenter},
          {"PLENUM 2 (MIDDLE)", kBlue, {12, 100}, {133, 0, 266, 20}, alignCenter},
          {"PLENUM 1 (LOWER)", kBlue, {12, 100}, {0, 0, 133, 20}, alignCenter},
          {"SP:  203 " + deg + "F ", kOlive, {25, 900}, {266, 20, 400, 60}, alignCenter},
          {"SENSOR OPEN", kOrange, {12, 100}, {266, 50, 400, 70}, alignCenter},
          {"LOW FIRE", kBlue, {12, 100}, {133, 50, 266, 70}, alignCenter},
          {"BURNER OFF", kGreen, {12, 100}, {0, 50, 133, 70}, alignCenter},
          {"101" + deg + "F", kRed, {40, 900}, {0, 70, 133, 140}, kMiddle}},
         {}},

        // In the four- and six-plenum layouts a numbered sensor text has the free width of
        // its row; the other burner texts keep the burner status box.
        {"four plenums",
         with(plenumValues(4), {{field::fanHeaterCountCode, 3},
                                {field::ignitionState.plenum(4), 0x10},
                                {field::ignitionState.plenum(1), 0x20},
                                {field::burnerSequence.plenum(2), 0x02}}),
         {{"PLENUM 4", kBlue, {16, 600}, {205, 0, 300, 20}, alignLeft},
          {"PLENUM 1", kBlue, {16, 600}, {5, 73, 100, 90}, alignLeft},
          {"Plenum 4 Sensor Open", kOrange, {16, 600}, {284, 0, 400, 20}, alignCenter},
          {"Plenum 1 Sensor Shorted", kOrange, {16, 600}, {84, 73, 198, 90}, alignCenter},
          {"Igniting...", kRed, {16, 600}, {100, 0, 200, 20}, alignCenter},
          {"SETPOINT", kOlive, {12, 100}, {200, 25, 270, 45}, alignCenter},
          {"203", kOlive, {25, 300}, {200, 110, 270, 140}, alignCenter},
          {"102" + deg + "F", kRed, {40, 900}, {0, 10, 195, 70}, alignRight | alignVCenter}},
         {}},
        {"four plenums in Celsius",
         with(plenumValues(4), {{field::fanHeaterCountCode, 3}, {field::displayOptions, 0x80}}),
         {{"93", kOlive, {25, 300}, {0, 110, 70, 140}, alignCenter},
          {"40" + deg + "C", kRed, {40, 900}, {200, 10, 385, 70}, alignRight | alignVCenter}},
         {"201"}},

        {"six plenums",
         with(plenumValues(6), {{field::fanHeaterCountCode, 4},
                                {field::ignitionState.plenum(3), 0x20},
                                {field::burnerState.plenum(6), 0x06}}),
         {{"PLENUM 6", kBlue, {12, 100}, {270, 0, 320, 20}, alignCenter},
          {"PLENUM 1", kBlue, {12, 100}, {3, 73, 55, 90}, alignCenter},
          {"HIGH FIRE", kRed, {12, 500}, {310, 20, 385, 35}, alignCenter},
          {"Plenum 3 Sensor Shorted", kOrange, {12, 500}, {165, 90, 264, 105}, alignCenter},
          {"206", kYellow, {16, 500}, {270, 45, 295, 75}, alignRight},
          {"201", kYellow, {16, 500}, {0, 120, 25, 150}, alignRight},
          {"106" + deg + "F", kRed, {30, 900}, {280, 35, 385, 70}, alignRight | alignVCenter},
          {"103" + deg + "F", kRed, {30, 900}, {175, 110, 260, 145}, alignRight | alignVCenter},
          {"101" + deg + "F", kRed, {30, 900}, {40, 110, 125, 145}, alignRight}},
         {}},
        {"six plenums in Celsius",
         with(plenumValues(6), {{field::fanHeaterCountCode, 4}, {field::displayOptions, 0x80}}),
         {{"96", kYellow, {16, 500}, {270, 45, 295, 75}, alignRight},
          {"41" + deg + "C", kRed, {30, 900}, {280, 35, 385, 70}, alignRight | alignVCenter}},
         {"206"}},
    };
    // The static table is returned by reference.
    return list;
}

// Each case reloads the frame and repaints the plenum panel, then looks up each expected text by
// its exact string, spaces included.
TEST_F(StatusPanelsTest, PlenumPanelCases) {
    for (const PanelCase& c : panelCases()) {
        state(c.bytes);
        const std::vector<DrawOp> ops = texts(Screen::customView);
        for (const Expected& e : c.drawn) {
            const DrawOp op = find(ops, e.text);
            // When the text is missing, find returns a blank operation and this ASSERT fails,
            // printing every drawn text. It also ends the test, so later cases are not checked.
            ASSERT_EQ(op.text, e.text) << c.what << ": " << describe(ops);
            EXPECT_EQ(op.colour, e.colour) << c.what << ": " << e.text;
            EXPECT_EQ(op.font, e.font) << c.what << ": " << e.text;
            EXPECT_EQ(op.rect, e.rect) << c.what << ": " << e.text;
            // The fit bit is masked off, so a case does not depend on whether a text had to be
            // shrunk to fit its box.
            EXPECT_EQ(op.align & ~alignFit, e.align) << c.what << ": " << e.text;
        }
        // An absent text must match no drawn text exactly. For example, " 201 °F " with a leading
        // space differs from "201 °F ", so it can be absent while the other is drawn.
        for (const std::string& text : c.absent)
            EXPECT_TRUE(find(ops, text).text.empty()) << c.what << ": " << text;
    }
}

// With six plenums every "SP" label is collected in draw order and compared as an ordered list, so
// both their places and their order are checked.
TEST_F(StatusPanelsTest, PlenumSixLabelsSitAboveTheSetpoints) {
    state(with(plenumValues(6), {{field::fanHeaterCountCode, 4}}));
    const std::vector<DrawOp> ops = texts(Screen::customView);
    std::vector<Rect> labels;
    for (const DrawOp& op : ops)
        if (op.text == "SP") labels.push_back(op.rect);
    // Right column (x 270) first, then middle (135), then left (0), the upper label before the
    // lower in each. Each label's top (28 or 103) lies above the matching setpoint box, which
    // starts at 45 or 120.
    const std::vector<Rect> expected = {{270, 28, 295, 58}, {270, 103, 295, 133},
                                        {135, 28, 160, 58}, {135, 103, 160, 133},
                                        {0, 28, 25, 58},    {0, 103, 25, 133}};
    EXPECT_EQ(labels, expected);
}

// --- What each plenum layout draws ------------------------------------------------------------

// Plenum p at 100 + p degrees with setpoint 200 + p, and a burner state of its own, so that
// a plenum drawn in another plenum's place shows: 1 off, 2 high fire, 3 low fire,
// 4 purging, 5 igniting, 6 sensor open.
Bytes everyPlenumDiffers(uint8_t countCode) {
    // Each plenum gets a burner text of its own, so a layout that draws one plenum in another's
    // slot shows the wrong burner text in that slot.
    return with(plenumValues(6), {{field::fanHeaterCountCode, countCode},
                                  {field::burnerState.plenum(2), 0x06},
                                  {field::burnerState.plenum(3), 0x02},
                                  {field::burnerSequence.plenum(4), 0x01},
                                  {field::burnerSequence.plenum(5), 0x02},
                                  {field::ignitionState.plenum(6), 0x10}});
}

// An expected divider line: its two end points and its pen width.
struct Stroke {
    Point from, to;
    int width;
};

// The expected drawing of one count code. Both lists are complete, so a layout that draws anything
// extra fails.
struct LayoutCase {
    uint8_t code;
    std::vector<Expected> texts;  // every text drawn, in any order
    std::vector<Stroke> lines;    // every line drawn, grey
};

// Shorthand for the Fahrenheit suffix used in the layout table's expected texts.
const std::string F = deg + "F";
// Plenum titles are drawn in the same blue as the LOW FIRE text.
constexpr Rgb kTitle = kBlue;
// The alignment of most large temperatures in the four- and six-plenum layouts; the two lower-left
// ones in the six-plenum layout use plain right alignment.
constexpr uint32_t kRightMiddle = alignRight | alignVCenter;

// Count codes 0 to 4 give layouts for 1, 2, 3, 4 and 6 plenums. Codes 5 and 9 expect no text and
// no line, only the black fill.
const std::vector<LayoutCase>& layoutCases() {
    static const std::vector<LayoutCase> list = {
        {0,
         {{"SETPOINT", kOlive, {18, 900}, {0, 0, 150, 20}, alignCenter},
          {"BURNER OFF", kGreen, {18, 900}, {0, 100, 150, 120}, alignCenter},
          {"201 " + F + " ", kOlive, {40, 900}, {0, 15, 150, 75}, alignCenter},
          {"101 " + F + " ", kRed, {80, 900}, {150, 0, 400, 120}, kMiddle}},
         {{{0, 70}, {150, 70}, 2}, {{150, 0}, {150, 175}, 2}}},
        {1,
         {{"PLENUM 2 (UPPER)", kTitle, {14, 900}, {0, 0, 150, 20}, alignCenter},
          {"PLENUM 1 (LOWER)", kTitle, {14, 900}, {0, 75, 150, 95}, alignCenter},
          {"HIGH FIRE", kRed, {14, 900}, {0, 53, 150, 70}, alignCenter},
          {"BURNER OFF", kGreen, {14, 900}, {0, 125, 150, 140}, alignCenter},
          {"SP:  202 " + F + " ", kOlive, {30, 900}, {0, 15, 150, 55}, alignCenter},
          {"SP:  201 " + F + " ", kOlive, {30, 900}, {0, 90, 150, 130}, alignCenter},
          {"102" + F, kRed, {80, 900}, {150, 0, 400, 70}, kMiddle},
          {"101" + F, kRed, {80, 900}, {150, 70, 400, 145}, kMiddle}},
         {{{0, 70}, {400, 70}, 2}, {{150, 10}, {150, 60}, 2}, {{150, 80}, {150, 135}, 2}}},
        {2,
         {{"PLENUM 3 (UPPER)", kTitle, {12, 100}, {266, 0, 400, 20}, alignCenter},
          {"PLENUM 2 (MIDDLE)", kTitle, {12, 100}, {133, 0, 266, 20}, alignCenter},
          {"PLENUM 1 (LOWER)", kTitle, {12, 100}, {0, 0, 133, 20}, alignCenter},
          {"SP:  203 " + F + " ", kOlive, {25, 900}, {266, 20, 400, 60}, alignCenter},
          {"SP:  202 " + F + " ", kOlive, {25, 900}, {133, 20, 266, 60}, alignCenter},
          {"SP:  201 " + F + " ", kOlive, {25, 900}, {0, 20, 133, 60}, alignCenter},
          {"LOW FIRE", kBlue, {12, 100}, {266, 50, 400, 70}, alignCenter},
          {"HIGH FIRE", kRed, {12, 100}, {133, 50, 266, 70}, alignCenter},
          {"BURNER OFF", kGreen, {12, 100}, {0, 50, 133, 70}, alignCenter},
          {"103" + F, kRed, {40, 900}, {266, 70, 400, 140}, kMiddle},
          {"102" + F, kRed, {40, 900}, {133, 70, 266, 140}, kMiddle},
          {"101" + F, kRed, {40, 900}, {0, 70, 133, 140}, kMiddle}},
         {{{133, 0}, {133, 170}, 2}, {{266, 0}, {266, 170}, 2}}},
        {3,
         {{"PLENUM 4", kTitle, {16, 600}, {205, 0, 300, 20}, alignLeft},
          {"PLENUM 3", kTitle, {16, 600}, {205, 73, 300, 90}, alignLeft},
          {"PLENUM 2", kTitle, {16, 600}, {5, 0, 100, 20}, alignLeft},
          {"PLENUM 1", kTitle, {16, 600}, {5, 73, 100, 90}, alignLeft},
          {"Purging...", kGreen, {16, 600}, {290, 0, 400, 20}, alignCenter},
          {"LOW FIRE", kBlue, {16, 600}, {290, 73, 400, 90}, alignCenter},
          {"HIGH FIRE", kRed, {16, 600}, {100, 0, 200, 20}, alignCenter},
          {"BURNER OFF", kGreen, {16, 600}, {100, 73, 200, 90}, alignCenter},
          {"SETPOINT", kOlive, {12, 100}, {200, 25, 270, 45}, alignCenter},
          {"SETPOINT", kOlive, {12, 100}, {200, 100, 270, 120}, alignCenter},
          {"SETPOINT", kOlive, {12, 100}, {0, 25, 70, 45}, alignCenter},
          {"SETPOINT", kOlive, {12, 100}, {0, 100, 70, 120}, alignCenter},
          {"204", kOlive, {25, 300}, {200, 35, 270, 65}, alignCenter},
          {"203", kOlive, {25, 300}, {200, 110, 270, 140}, alignCenter},
          {"202", kOlive, {25, 300}, {0, 35, 70, 65}, alignCenter},
          {"201", kOlive, {25, 300}, {0, 110, 70, 140}, alignCenter},
          {"104" + F, kRed, {40, 900}, {200, 10, 385, 70}, kRightMiddle},
          {"103" + F, kRed, {40, 900}, {200, 83, 385, 143}, kRightMiddle},
          {"102" + F, kRed, {40, 900}, {0, 10, 195, 70}, kRightMiddle},
          {"101" + F, kRed, {40, 900}, {0, 83, 195, 143}, kRightMiddle}},
         {{{0, 70}, {400, 70}, 2},
          {{200, 0}, {200, 170}, 2},
          {{270, 25}, {270, 60}, 1},
          {{270, 100}, {270, 135}, 1},
          {{70, 25}, {70, 60}, 1},
          {{70, 100}, {70, 135}, 1}}},
        {4,
         {{"PLENUM 6", kTitle, {12, 100}, {270, 0, 320, 20}, alignCenter},
          {"PLENUM 5", kTitle, {12, 100}, {270, 73, 320, 90}, alignCenter},
          {"PLENUM 4", kTitle, {12, 100}, {135, 0, 190, 20}, alignCenter},
          {"PLENUM 3", kTitle, {12, 100}, {135, 73, 190, 90}, alignCenter},
          {"PLENUM 2", kTitle, {12, 100}, {3, 0, 55, 20}, alignCenter},
          {"PLENUM 1", kTitle, {12, 100}, {3, 73, 55, 90}, alignCenter},
          {"Plenum 6 Sensor Open", kOrange, {12, 500}, {302, 20, 398, 35}, alignCenter},
          {"Igniting...", kRed, {12, 500}, {310, 90, 385, 105}, alignCenter},
          {"Purging...", kGreen, {12, 500}, {175, 20, 250, 35}, alignCenter},
          {"LOW FIRE", kBlue, {12, 500}, {175, 90, 250, 105}, alignCenter},
          {"HIGH FIRE", kRed, {12, 500}, {40, 20, 120, 35}, alignCenter},
          {"BURNER OFF", kGreen, {12, 500}, {40, 90, 120, 105}, alignCenter},
          {"206", kYellow, {16, 500}, {270, 45, 295, 75}, alignRight},
          {"205", kYellow, {16, 500}, {270, 120, 295, 150}, alignRight},
          {"204", kYellow, {16, 500}, {135, 45, 160, 75}, alignRight},
          {"203", kYellow, {16, 500}, {135, 120, 160, 150}, alignRight},
          {"202", kYellow, {16, 500}, {0, 45, 25, 75}, alignRight},
          {"201", kYellow, {16, 500}, {0, 120, 25, 150}, alignRight},
          {"SP", kYellow, {16, 500}, {270, 28, 295, 58}, alignCenter},
          {"SP", kYellow, {16, 500}, {270, 103, 295, 133}, alignCenter},
          {"SP", kYellow, {16, 500}, {135, 28, 160, 58}, alignCenter},
          {"SP", kYellow, {16, 500}, {135, 103, 160, 133}, alignCenter},
          {"SP", kYellow, {16, 500}, {0, 28, 25, 58}, alignCenter},
          {"SP", kYellow, {16, 500}, {0, 103, 25, 133}, alignCenter},
          {"106" + F, kRed, {30, 900}, {280, 35, 385, 70}, kRightMiddle},
          {"105" + F, kRed, {30, 900}, {280, 110, 385, 145}, kRightMiddle},
          {"104" + F, kRed, {30, 900}, {175, 35, 260, 70}, kRightMiddle},
          {"103" + F, kRed, {30, 900}, {175, 110, 260, 145}, kRightMiddle},
          {"102" + F, kRed, {30, 900}, {40, 35, 125, 70}, alignRight},
          {"101" + F, kRed, {30, 900}, {40, 110, 125, 145}, alignRight}},
         {{{0, 70}, {400, 70}, 2},
          {{133, 0}, {133, 170}, 2},
          {{266, 0}, {266, 170}, 2},
          {{30, 25}, {30, 60}, 1},
          {{30, 100}, {30, 135}, 1},
          {{163, 25}, {163, 60}, 1},
          {{163, 100}, {163, 135}, 1},
          {{300, 25}, {300, 60}, 1},
          {{300, 100}, {300, 135}, 1}}},
        {5, {}, {}},
        {9, {}, {}},
    };
    // The static table is returned by reference.
    return list;
}

// Formats a rectangle as "left,top-right,bottom"; {0, 70, 150, 70} becomes "0,70-150,70".
std::string str(Rect r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}
// Formats a colour as "rgb(r,g,b)", so a wrong colour shows its numbers in the failure message.
std::string str(Rgb c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}
// Each text operation becomes one comparable string, so the test can sort the strings and ignore
// draw order. For example, "\"PLENUM 1\" rgb(0,0,255) 12/100 3,73-55,90 align …".
std::string textLine(const std::string& text, Rgb colour, Font font, Rect rect, uint32_t align) {
    return "\"" + text + "\" " + str(colour) + " " + std::to_string(font.height) + "/" +
           std::to_string(font.weight) + " " + str(rect) + " align " + std::to_string(align);
}
// The two end points are put into a Rect only to reuse its format, so a line from (0,70) to
// (400,70) reads "0,70-400,70".
std::string strokeLine(Point from, Point to, int width, Rgb colour) {
    return str(Rect{from.x, from.y, to.x, to.y}) + " width " + std::to_string(width) + " " +
           str(colour);
}
// The copy is sorted, so the same strings compare equal whatever order they were drawn in.
std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Every text (with its colour, font, rectangle and alignment) and every line each layout
// draws, and nothing else on the black panel.
TEST_F(StatusPanelsTest, PlenumLayoutsDrawTheirTextsAndLines) {
    // Every count code is checked against a full list of texts and lines, with every plenum's
    // burner state set differently.
    for (const LayoutCase& c : layoutCases()) {
        state(everyPlenumDiffers(c.code));
        // The returned texts are not used; the call only forces a fresh paint, whose full list of
        // operations is then read.
        texts(Screen::customView);  // a fresh paint
        const std::vector<DrawOp>& ops = lastPaint(screenWindow(Screen::customView));
        // An empty paint would make ops[0] invalid, so the test stops here instead.
        ASSERT_FALSE(ops.empty());
        // The first operation must be the black background fill; it is the only non-text, non-line
        // operation allowed.
        EXPECT_EQ(ops[0].kind, DrawOp::Kind::fill);
        EXPECT_EQ(ops[0].colour, kBlack);
        std::vector<std::string> drawn, expected;
        for (const DrawOp& op : ops) {
            // Texts and lines are turned into strings with the fit bit masked off. Any other
            // operation except the first, matched by address, becomes "unexpected drawing" and so
            // fails the comparison.
            if (op.kind == DrawOp::Kind::text)
                drawn.push_back(
                    textLine(op.text, op.colour, op.font, op.rect, op.align & ~alignFit));
            else if (op.kind == DrawOp::Kind::line)
                drawn.push_back(strokeLine(op.points[0], op.points[1], op.penWidth, op.colour));
            else if (&op != &ops[0])
                drawn.push_back("unexpected drawing");
        }
        for (const Expected& e : c.texts)
            expected.push_back(textLine(e.text, e.colour, e.font, e.rect, e.align));
        for (const Stroke& l : c.lines)
            expected.push_back(strokeLine(l.from, l.to, l.width, kGrey));
        // Sorted vectors compare counts as well as contents, so a repeated text such as "SP" must
        // be drawn exactly as many times as listed.
        EXPECT_EQ(sorted(drawn), sorted(expected)) << "count code " << int{c.code};
    }
}

// Count code 5 is not one of the known layouts, so the whole panel must stay black even with six
// plenums' values present.
TEST_F(StatusPanelsTest, PlenumPanelIsBlackForAnUnknownCount) {
    state(with(plenumValues(6), {{field::fanHeaterCountCode, 5}}));
    processPending();
    const Window panel = screenWindow(Screen::customView);
    // Client coordinates are shifted by the window's origin to read panel pixels.
    const Point origin = clientOrigin(panel);
    const Rect client = clientRect(panel);
    // Every third pixel in each direction is sampled. The ASSERT stops at the first pixel that is
    // not black and prints its client position.
    for (int y = 0; y < client.bottom; y += 3)
        for (int x = 0; x < client.right; x += 3)
            ASSERT_EQ(panelPixel({origin.x + x, origin.y + y}), kBlack) << x << "," << y;
}

// The one-plenum temperature in large red digits.
TEST_F(StatusPanelsTest, PlenumTemperaturePixels) {
    // One plenum at 101 degrees, which the layout draws in 80-point red in the box 150..400 by
    // 0..120.
    state(with(plenumValues(1), {{field::fanHeaterCountCode, 0}}));
    processPending();
    const Point origin = clientOrigin(screenWindow(Screen::customView));
    int red = 0;
    // The loops scan exactly that box in client coordinates and count the pure red pixels; more
    // than 1000 shows that large digits were drawn and not just a few marks.
    for (int y = 0; y < 120; ++y)
        for (int x = 150; x < 400; ++x)
            red += panelPixel({origin.x + x, origin.y + y}) == kRed;
    EXPECT_GT(red, 1000);
}

// A plenum's place depends on the layout: a change of one plenum repaints the whole panel.
TEST_F(StatusPanelsTest, PlenumChangesRepaintTheWholePanel) {
    // No plenum has a region of its own in the panel, so a change to one plenum cannot invalidate
    // only part of the panel.
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(regionRect(WindowId::customView, plenumRegion(p)), nullptr) << p;
    state(with(plenumValues(3), {{field::fanHeaterCountCode, 2}}));
    const Window panel = screenWindow(Screen::customView);
    const int before = paintCount(panel);
    // Changing only plenum 2's temperature must cause exactly one more paint of the panel.
    frame({{field::plenumTemp.plenum(2), 150}});
    EXPECT_EQ(paintCount(panel), before + 1);
    // The new 150 takes plenum 2's place in the three-plenum layout, the middle column box where
    // the layout table expects 102°F.
    EXPECT_EQ(find(texts(Screen::customView), "150" + deg + "F").rect, (Rect{133, 70, 266, 140}));
}

// The hardware setup dialog's delayed repaint comes on the 26th fast tick.
TEST_F(StatusPanelsTest, DelayedPlenumRepaint) {
    // Checks the timing of the delayed repaint driven by the shared tick counter.
    const Window panel = screenWindow(Screen::customView);
    // Pending paints are flushed first, so the count below starts from a settled panel.
    processPending();
    // A value of 1 arms the delayed repaint.
    ticks.delayedPanelRepaint = 1;
    const int before = paintCount(panel);
    // Twenty-five fast ticks must pass without any paint of the panel.
    fire(timerFast, 25);
    EXPECT_EQ(paintCount(panel), before);
    // The 26th tick repaints once and clears the counter, so the repaint does not happen again.
    fire(timerFast);
    EXPECT_EQ(paintCount(panel), before + 1);
    EXPECT_EQ(ticks.delayedPanelRepaint, 0);
}

// --- Repainting only what changed ----------------------------------------------------------

// The screens that repaint only what changed show, after every paint, the pixels a whole
// paint of them draws: through layouts that move every value, units, burner states, a status
// text that changes alone, and ticks that turn the fans and blink the bar.
TEST_F(StatusPanelsTest, ScreensRepaintingOnlyWhatChangedShowTheirWholePaint) {
    // The screens checked compare their own incremental results with a whole paint.
    setPaintRecording(false);  // a recorded paint is always drawn whole
    // These three screens are the ones checked here for partial repaints against a whole paint.
    const Screen screens[] = {Screen::rightStatusBar, Screen::dryerPic, Screen::averageValues};
    // Each step changes what these screens show in a different way: layouts that move every value,
    // burner and moisture values, units, the blinking notice and a countdown where only the bar
    // text changes.
    const struct {
        const char* what;
        Bytes bytes;
    } steps[] = {
        {"one fan/heater", with(plenumValues(1), {{field::fanHeaterCountCode, 0}})},
        {"its burner lit, new values",
         with(plenumValues(1), {{field::fanHeaterCountCode, 0},
                                {field::ignitionState.plenum(1), 0x03},
                                {field::burnerState.plenum(1), 0x05},
                                {field::moistureOut, 153},
                                {field::moistureIn, 221}})},
        {"three fan/heaters", with(plenumValues(3), {{field::fanHeaterCountCode, 2}})},
        {"six in Celsius",
         with(plenumValues(6), {{field::fanHeaterCountCode, 4}, {field::displayOptions, 0x80}})},
        {"airswitch disabled, blinking",
         {{field::airswitchFlags, 0x20}, {field::shutdownFlags, 0x40}}},
        {"moisture control learning",
         {{field::mcLearningMinutes, 6},
          {field::controlFlags, 0x04},
          {field::operationFlags, 0xA8},
          {field::mcControl, 3},
          {field::shutdownFlags, 0x40}}},
        {"its minutes count down",  // only the status text's part of the bar is invalidated
         {{field::mcLearningMinutes, 5},
          {field::controlFlags, 0x04},
          {field::operationFlags, 0xA8},
          {field::mcControl, 3},
          {field::shutdownFlags, 0x40}}},
        {"unloading, service due", with(plenumValues(2), {{field::fanHeaterCountCode, 1},
                                                          {field::operationFlags, 0x40},
                                                          {field::shutdownFlags, 0xC0}})},
    };
    // Each step loads a full frame, then runs three rounds of one tenths tick and one fast tick,
    // so the fan animation and bar blinking move between the checks.
    for (const auto& step : steps) {
        state(step.bytes);
        for (int tick = 0; tick < 3; ++tick) {
            fire(timerTenths);
            fire(timerFast);
            for (const Screen screen : screens) {
                const Window w = screenWindow(screen);
                // After each round, each screen's image must equal, pixel for pixel, what a whole
                // paint of it would give. The ASSERT ends the test at the first mismatch and names
                // the step, tick and window.
                ASSERT_TRUE(clientImagePixels(w) == wholePaintPixels(w))
                    << step.what << ", tick " << tick << ": " << windowText(w);
            }
        }
    }
}

}  // namespace
