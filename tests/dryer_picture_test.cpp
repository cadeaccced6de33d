// The dryer picture window: which pictures a paint copies where, for the four variants, the
// fan/heater states and counts, the badge, the tower's parts and the staged batch caution;
// and the values written over it, with their rectangles, fonts and colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell/main_window.h"
#include "shell/ticks.h"
#include "tests/shell_fixture.h"

// Readable failure messages for the drawing types.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
// Prints a font as height/weight, e.g. 75/900 for the large moisture digits.
void PrintTo(const Font& f, std::ostream* os) {
    *os << f.height << "/" << f.weight;
}
// Channels are widened to int so they print as numbers rather than as characters.
void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

namespace {

// The one flat colour of every test picture; reading it back from the panel proves a picture was
// copied to that spot.
constexpr Rgb kArtColour{255, 0, 255};
// Draw function shared by every test picture: fills the painter's whole area, whatever its size,
// with kArtColour.
void fillArt(Painter& p) {
    p.fillRect({0, 0, p.width(), p.height()}, kArtColour);
}

// Every picture of the window at its size, one flat colour, so that each id loads
// whatever the program's artwork holds.
constexpr Artwork art(int id, int w, int h) {
    // Pairs an id with a width and height and the shared fill, so each loaded picture has the size
    // the window places it at.
    return {id, w, h, fillArt};
}
// Three entries of one size, one per animation frame; FRAMES(292, 293, 294, 83, 85) gives three 83
// by 85 pictures.
#define FRAMES(a, b, c, w, h) art(a, w, h), art(b, w, h), art(c, w, h)
// Installed by SetUp in place of the program's artwork; every id@x,y string expected in these
// tests names an id from this table.
constexpr Artwork kTestArtwork[] = {
    art(291, 180, 315),  // dryer bodies
    art(340, 122, 420),
    art(324, 86, 420),
    art(407, 150, 360),
    FRAMES(292, 293, 294, 83, 85),  // large fan/heaters: OFF RUN HEAT FLAME
    FRAMES(295, 296, 297, 83, 85),
    FRAMES(304, 305, 306, 83, 85),
    FRAMES(301, 302, 303, 83, 85),
    FRAMES(341, 342, 343, 56, 57),  // medium
    FRAMES(344, 345, 346, 56, 57),
    FRAMES(350, 351, 352, 56, 57),
    FRAMES(347, 348, 349, 56, 57),
    FRAMES(325, 326, 327, 44, 45),  // small
    FRAMES(328, 329, 330, 44, 45),
    FRAMES(331, 332, 333, 44, 45),
    FRAMES(334, 335, 336, 44, 45),
    FRAMES(310, 311, 316, 29, 29),  // augers
    FRAMES(360, 361, 362, 19, 19),
    FRAMES(354, 355, 356, 15, 15),
    FRAMES(317, 318, 319, 17, 17),  // meter rolls
    FRAMES(363, 364, 365, 12, 12),
    FRAMES(357, 358, 359, 9, 9),
    art(487, 32, 18),  // badges
    art(489, 32, 18),
    art(485, 32, 29),
    art(490, 32, 29),
    art(462, 25, 25),               // service indicator
    FRAMES(418, 419, 420, 46, 28),  // tower burner housing
    FRAMES(408, 409, 410, 42, 42),  // tower flame
    FRAMES(422, 423, 424, 43, 40),  // load spout
    FRAMES(430, 431, 432, 71, 16),  // unload conveyor
    FRAMES(425, 426, 427, 38, 38),  // metering wheel
    art(428, 7, 9),                 // lamps
    art(429, 7, 9),
    art(433, 11, 9),
    art(434, 11, 9),
};
#undef FRAMES

using Bytes = FieldValues;

// Drives the dryer picture window through the shell fixture: set writes field bytes into
// frameBytes and runs a frame, paint forces a repaint and returns the recorded draw operations,
// and the other helpers filter those operations by kind, id or text.
class DryerPictureTest : public ShellTest {
protected:
    // The fixture's own SetUp runs first, then the test artwork is installed so every paint in
    // these tests uses it.
    void SetUp() override {
        ShellTest::SetUp();
        setArtworkTable(kTestArtwork, static_cast<int>(std::size(kTestArtwork)));
    }

    // Writes only the named fields into frameBytes and runs one frame; other fields are not
    // cleared here, which lets a test change one field after an earlier set while the rest stay as
    // they were.
    void set(const Bytes& bytes) {
        writeValues(frameBytes, bytes);
        frame({});
    }
    // The dryer picture screen's window, the one whose paints and client rectangle are checked.
    Window window() { return screenWindow(Screen::dryerPic); }
    // Invalidating and then processing pending work makes the paint happen now, so the returned
    // record reflects the latest set.
    const std::vector<DrawOp>& paint() {
        invalidate(window());
        processPending();
        return lastPaint(window());
    }
    // The pictures of the last paint as "id@x,y", in drawing order.
    std::vector<std::string> pictures() {
        std::vector<std::string> out;
        // Only picture ops are kept; fills, texts and lines are passed over.
        for (const DrawOp& op : paint())
            if (op.kind == DrawOp::Kind::picture) out.push_back(placed(op));
        return out;
    }
    // Drops the text up to and including its first space and appends the top-left corner, so the
    // picture with id 295 at left 48, top 145 becomes 295@48,145.
    static std::string placed(const DrawOp& op) {
        return op.text.substr(op.text.find(' ') + 1) + "@" + std::to_string(op.rect.left) + "," +
               std::to_string(op.rect.top);
    }
    // Only the pictures whose id is one of `ids`.
    std::vector<std::string> picturesOf(std::initializer_list<std::pair<int, int>> idRanges) {
        std::vector<std::string> out;
        for (const std::string& p : pictures()) {
            // stoi reads the leading digits and stops at the @, so 295@48,145 gives 295.
            const int id = std::stoi(p);
            // Both ends are inclusive; {485, 490} takes all four badge ids.
            for (auto [from, to] : idRanges)
                if (id >= from && id <= to) out.push_back(p);
        }
        return out;
    }
    // The three ranges hold the large (292 to 306), small (325 to 336) and medium (341 to 352)
    // fan/heater frames of the test table, so augers and other parts are left out.
    std::vector<std::string> fans() { return picturesOf({{292, 306}, {325, 336}, {341, 352}}); }
    // Needs the same id and the same position, so the right picture drawn elsewhere does not
    // count.
    bool hasPicture(const std::string& placedPicture) {
        const std::vector<std::string> all = pictures();
        return std::find(all.begin(), all.end(), placedPicture) != all.end();
    }
    // Returns the first text op whose string matches exactly, or null; callers then check its
    // rectangle, font and colour.
    const DrawOp* findText(const std::vector<DrawOp>& ops, const std::string& text) {
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::text && op.text == text) return &op;
        return nullptr;
    }
};

using Strings = std::vector<std::string>;

// --- Variants ---------------------------------------------------------------------------------

TEST_F(DryerPictureTest, VariantFollowsModuleCountThenModelCode) {
    struct Case {
        uint8_t moduleCount, modelCode;
        const char* loadAuger;  // each variant has its own load auger or spout
    };
    // Beyond the commented cases, counts above 2 fall back by model code: count 3 with 0x20 shows
    // the tower's spout 422 and count 7 with 0x80 the one-module auger 310.
    const Case cases[] = {
        {1, 0x00, "360@63,12"},                         // two modules
        {1, 0x20, "360@63,12"},                         // module count 1 wins over the tower bit
        {1, 0x80, "360@63,12"}, {2, 0x20, "354@60,5"},  // three modules
        {0, 0x00, "310@75,35"},                         // one module
        {0, 0xA0, "310@75,35"},                         // bits 7 and 5: one module
        {0, 0x20, "422@43,10"},                         // tower
        {3, 0x20, "422@43,10"}, {7, 0x80, "310@75,35"},
    };
    // Each case writes both fields, so neither carries over from the previous case.
    for (const Case& c : cases) {
        set({{field::moduleCountCode, c.moduleCount}, {field::dryerModelCode, c.modelCode}});
        EXPECT_TRUE(hasPicture(c.loadAuger))
            << "modules " << int{c.moduleCount} << " model " << int{c.modelCode};
    }
}

// --- Fan/heaters ------------------------------------------------------------------------------

TEST_F(DryerPictureTest, FanStateFromIgnitionAndBurner) {
    struct Case {
        uint8_t ignition, burner;
        // Frame index put into phases.fanFrame[1]; it moves the id within a state's three frames,
        // so RUN frame 2 is 297 and OFF frame 1 is 293.
        int frame;
        const char* fan;  // large fan/heater of plenum 1 of a one-module dryer
    };
    // Ignition bit 0 gives RUN and bit 1 HEAT; with bit 1 set, burner bit 2 turns HEAT into FLAME,
    // e.g. ignition 0x02 with burner 0x04 gives 301. Ignition 0x03 is drawn as HEAT or FLAME,
    // never RUN, so bit 1 wins over bit 0.
    const Case cases[] = {
        {0x00, 0x00, 0, "292@48,145"},  // OFF
        {0x00, 0x05, 1, "293@48,145"},  // burner bits alone do not colour the fan
        {0x01, 0x01, 0, "295@48,145"},  // RUN
        {0x01, 0x01, 2, "297@48,145"}, {0x02, 0x00, 0, "304@48,145"},  // HEAT
        {0x03, 0x01, 1, "305@48,145"}, {0x02, 0x04, 0, "301@48,145"},  // FLAME
        {0x03, 0x05, 2, "303@48,145"},
    };
    for (const Case& c : cases) {
        set({{field::fanHeaterCountCode, 0},
             {field::ignitionState.plenum(1), c.ignition},
             {field::burnerState.plenum(1), c.burner}});
        // phases holds the fixture's animation state; setting it directly fixes the frame the
        // paint shows without running any timer.
        phases.fanFrame[1] = c.frame;
        EXPECT_EQ(fans(), Strings{c.fan}) << "ignition " << int{c.ignition} << " burner "
                                          << int{c.burner} << " frame " << c.frame;
    }
}

// Four tenth-second ticks with burner bit 0 clear leave frame 0, so HEAT stays 304 and then FLAME
// stays 301; once bit 0 is set, a single tick moves FLAME to frame 1, 302.
TEST_F(DryerPictureTest, HeatAndFlameShowWhileTheFanStandsStill) {
    set({{field::fanHeaterCountCode, 0},
         {field::ignitionState.plenum(1), 0x02},
         {field::burnerState.plenum(1), 0x00}});  // burner bit 0 clear: the frame does not step
    // Four ticks are enough that a stepping fan would have left frame 0.
    fire(timerTenths, 4);
    EXPECT_EQ(fans(), Strings{"304@48,145"});
    set({{field::burnerState.plenum(1), 0x04}});
    fire(timerTenths, 4);
    EXPECT_EQ(fans(), Strings{"301@48,145"});
    set({{field::burnerState.plenum(1), 0x05}});  // now it turns
    fire(timerTenths);
    EXPECT_EQ(fans(), Strings{"302@48,145"});
}

// With only plenum 1 running its fan shows a RUN picture and the rest OFF pictures, so the id
// tells which position is plenum 1; e.g. one module with count code 2 puts two medium OFF pictures
// 341 above the RUN picture 344 at y 215.
TEST_F(DryerPictureTest, FanHeatersByVariantAndCount) {
    // Plenum 1 runs (RUN pictures 295, 344, 328), the others are off.
    struct Case {
        uint8_t moduleCount, countCode;
        Strings fans;
    };
    const Case cases[] = {
        {0, 0, {"295@48,145"}},
        {0, 1, {"292@48,100", "295@48,190"}},
        {0, 2, {"341@63,95", "341@63,155", "344@63,215"}},
        {0, 3, {}},  // four or six fan/heaters: no fan pictures on one module
        {0, 4, {}},
        {0, 9, {}},
        {1, 0, {"341@48,245", "344@48,310"}},
        {1, 1, {"341@48,92", "344@48,277"}},
        {1, 2, {"341@48,92", "341@48,245", "344@48,310"}},
        {1, 3, {"341@48,60", "341@48,125", "341@48,245", "344@48,310"}},
        {1, 4, {"341@48,125", "341@48,245", "344@48,310"}},
        {1, 9, {"341@48,245", "344@48,310"}},  // unknown count: only the ones always drawn
        {2, 0, {"325@46,295", "328@46,343"}},  // plenums 1 and 2 whatever the count
        {2, 1, {"325@46,295", "328@46,343"}},
        {2, 2, {"325@46,63", "325@46,191", "328@46,319"}},
        {2, 3, {"325@46,63", "325@46,191", "325@46,295", "328@46,343"}},
        {2, 4, {"325@46,39", "325@46,87", "325@46,167", "325@46,215", "325@46,295", "328@46,343"}},
        {2, 9, {"325@46,295", "328@46,343"}},
    };
    set({{field::ignitionState.plenum(1), 0x01}});
    // Each set writes only the module count and count code, so the plenum 1 ignition written
    // before the loop holds in every case.
    for (const Case& c : cases) {
        set({{field::moduleCountCode, c.moduleCount}, {field::fanHeaterCountCode, c.countCode}});
        EXPECT_EQ(fans(), c.fans) << "modules " << int{c.moduleCount} << " count code "
                                  << int{c.countCode};
    }
}

// Config flag 0x02 picks the pair 487/489 and its absence the pair 485/490; within a pair the slot
// set by module count and count code picks the picture and position, e.g. one module with count
// code 0 and flag 0x02 gives 487 at 75,100, and count code 1 gives 489 at 185,100.
TEST_F(DryerPictureTest, BadgeBySlotAndBrand) {
    struct Case {
        uint8_t moduleCount, countCode, configFlags;
        const char* badge;
    };
    const Case cases[] = {
        {0, 0, 0x02, "487@75,100"},  {0, 1, 0x02, "489@185,100"}, {0, 0, 0x00, "485@75,100"},
        {0, 2, 0x00, "490@185,100"}, {1, 2, 0x02, "487@60,65"},   {1, 0, 0x00, "490@175,65"},
        {2, 3, 0x00, "485@52,165"},  {2, 4, 0x02, "489@152,165"},
    };
    for (const Case& c : cases) {
        set({{field::moduleCountCode, c.moduleCount},
             {field::fanHeaterCountCode, c.countCode},
             {field::dryerConfigFlags, c.configFlags}});
        EXPECT_EQ(picturesOf({{485, 490}}), Strings{c.badge})
            << "modules " << int{c.moduleCount} << " count code " << int{c.countCode};
    }
    set({{field::moduleCountCode, 0}, {field::dryerModelCode, 0x20}});
    EXPECT_EQ(picturesOf({{485, 490}}), Strings{}) << "the tower has no badge";
}

// Module count 1 is the two-module picture, so its small sets apply: load auger frame 2 gives 362,
// unload auger frame 1 gives 361, and the two meter rolls at frames 1 and 2 give 364 and 365.
// Shutdown flag 0x80 brings the service indicator 462.
TEST_F(DryerPictureTest, AugersMeterRollsAndServiceIndicatorFollowTheirFrames) {
    set({{field::moduleCountCode, 1},
         {field::fanHeaterCountCode, 1},
         {field::shutdownFlags, 0x80}});
    phases.loadAugerFrame = 2;
    phases.unloadAugerFrame = 1;
    phases.meterRollFrame = {1, 2};
    // Range 354 to 365 holds every auger and meter roll frame of the medium and small sets, so a
    // picture from the wrong set would show up here.
    EXPECT_EQ(picturesOf({{354, 365}, {462, 462}}),
              (Strings{"362@63,12", "361@67,380", "364@49,368", "365@91,368", "462@0,0"}));
    // The service indicator is drawn last, over the picture.
    EXPECT_EQ(pictures().back(), "462@0,0");
    set({{field::shutdownFlags, 0x00}});
    // Clearing flag 0x80 removes the indicator on the next paint.
    EXPECT_EQ(picturesOf({{462, 462}}), Strings{});
}

// With the frames set here the burner housing, flame and metering wheel show frame 1 (419, 409,
// 426), the spout frame 2 (424) and the conveyor frame 0 (430). Ignition 0 leaves out the flame;
// ignition 0x02 adds 409 straight after the housing. pictureDetail 0x08 switches the lamps from
// 428 and 433 to 429 and 434.
TEST_F(DryerPictureTest, TowerPartsAndLamps) {
    set({{field::moduleCountCode, 0},
         {field::dryerModelCode, 0x20},
         {field::ignitionState.plenum(1), 0x00},
         {field::pictureDetail, 0x00}});
    phases.fanFrame[1] = 1;
    phases.loadAugerFrame = 2;
    phases.unloadAugerFrame = 0;
    phases.unloadSlowFrame = 1;
    const Strings parts = picturesOf({{408, 434}});
    EXPECT_EQ(parts, (Strings{"419@51,232", "424@43,10", "430@66,326", "426@55,308", "428@118,80",
                              "433@93,53"}));
    set({{field::ignitionState.plenum(1), 0x02},
         {field::pictureDetail, 0x08}});  // burner lit, lamps on
    EXPECT_EQ(picturesOf({{408, 434}}),
              (Strings{"419@51,232", "409@52,175", "424@43,10", "430@66,326", "426@55,308",
                       "429@118,80", "434@93,53"}));
}

// The first operation fills the whole client area with black, and no picture op follows the first
// text op, so pictures never cover the values.
TEST_F(DryerPictureTest, PicturesOverBlackAndTheValuesOverThem) {
    set({{field::moduleCountCode, 0},
         {field::fanHeaterCountCode, 0},
         {field::ignitionState.plenum(1), 0x01}});
    const std::vector<DrawOp>& ops = paint();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front().kind, DrawOp::Kind::fill);
    EXPECT_EQ(ops.front().rect, clientRect(window()));
    EXPECT_EQ(ops.front().colour, (Rgb{0, 0, 0}));
    const auto isPicture = [](const DrawOp& op) { return op.kind == DrawOp::Kind::picture; };
    const auto firstText = std::find_if(
        ops.begin(), ops.end(), [](const DrawOp& op) { return op.kind == DrawOp::Kind::text; });
    EXPECT_TRUE(std::none_of(firstText, ops.end(), isPicture)) << "a picture over the values";
    const Point origin = clientOrigin(window());
    // Coordinates are client ones added to the window's origin on the panel; plenum 1's large fan
    // sits at 48,145 and is 83 by 85, so 88,185 lies inside it.
    EXPECT_EQ(panelPixel({origin.x + 48 + 40, origin.y + 145 + 40}), kArtColour);
    // A spot no picture covers keeps the black of the first fill.
    EXPECT_EQ(panelPixel({origin.x + 230, origin.y + 10}), (Rgb{0, 0, 0}));
}

TEST_F(DryerPictureTest, MissingPicturesDrawNothingAndTheValuesStill) {
    // A null table with a count of zero leaves the window with no artwork to load.
    setArtworkTable(nullptr, 0);
    set({{field::moduleCountCode, 0}, {field::moistureOut, 155}});
    const std::vector<DrawOp>& ops = paint();
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(),
                             [](const DrawOp& op) { return op.kind == DrawOp::Kind::picture; }));
    // Moisture out is held in tenths, so 155 is written as 15.5 even without pictures.
    EXPECT_NE(findText(ops, "15.5"), nullptr);
}

// --- Staged batch caution ---------------------------------------------------------------------

TEST_F(DryerPictureTest, BatchCautionOncePerRisingCondition) {
    // Each scripted answer closes one box; the test checks the count of boxes shown, not the
    // answers used.
    scriptMessageBoxAnswers({MbResult::ok, MbResult::ok, MbResult::ok});
    set({{field::moduleCountCode, 0}, {field::dryingMode, 1}, {field::controlFlags, 0x02}});
    // Two paints with the condition still true show one box: it comes when the condition turns
    // true, not on each paint.
    paint();
    paint();
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    const ShownMessageBox& box = shownMessageBoxes()[0];
    EXPECT_EQ(box.text,
              "BATCH OPERATION REQUIRES THE UNLOAD TO BE IN AUTO! UNLOAD WILL NOT STOP IN MANUAL!");
    EXPECT_EQ(box.caption, "CONTINUE?");
    EXPECT_EQ(box.buttons, MbButtons::ok);

    set({{field::controlFlags, 0x00}});
    // Clearing control flag 0x02 drops the condition, so setting it again is a new rise and brings
    // a second box.
    paint();
    set({{field::controlFlags, 0x02}});
    paint();
    paint();
    EXPECT_EQ(shownMessageBoxes().size(), 2u);

    set({{field::dryingMode, 0}});  // continuous flow: no caution
    // Continuous flow, and then the two-module picture, paint without adding to the two boxes.
    paint();
    set({{field::dryingMode, 1},
         {field::moduleCountCode, 1}});  // the two-module picture has no caution
    paint();
    EXPECT_EQ(shownMessageBoxes().size(), 2u);
    set({{field::dryingMode, 0}, {field::controlFlags, 0x00}, {field::moduleCountCode, 0}});
    // Leaves the fields in a state where the condition is false.
    paint();
}

// --- Values over the picture ------------------------------------------------------------------

constexpr Rgb kGreen{0, 255, 0}, kDarkGreen{0, 200, 0}, kBrightGreen{0, 250, 0};
// Colours are compared exactly, so kDarkGreen (0, 200, 0), kBrightGreen (0, 250, 0) and kGreen (0,
// 255, 0) are told apart.
constexpr Rgb kRed{255, 0, 0}, kWhite{255, 255, 255}, kYellow{255, 255, 0};
constexpr Rgb kOlive{200, 200, 0}, kCyan{0, 255, 255}, kDarkBlue{0, 0, 150};
// The degree sign as UTF-8 bytes, the form the expected strings use.
const std::string kDeg = "\xC2\xB0";

// One expected value text: the frame bytes that bring it, its exact string, its rectangle in
// client coordinates, its font as height and weight, its colour and its alignment, left unless
// given.
struct TextCase {
    const char* what;
    Bytes bytes;
    std::string text;
    Rect rect;
    Font font;
    Rgb colour;
    // Compared after alignFit is masked out, so only the placement bits must match.
    uint32_t align = alignLeft;
};

// One-module picture: module count 0, model code 0 unless a case says otherwise.
const Bytes kOne{{field::moduleCountCode, 0},
                 {field::dryerModelCode, 0},
                 {field::dryingMode, 0},
                 {field::mcControl, 0},
                 {field::displayOptions, 0}};
const Bytes kTwo{{field::moduleCountCode, 1},
                 {field::dryerModelCode, 0},
                 {field::dryingMode, 0},
                 {field::mcControl, 0},
                 {field::displayOptions, 0}};
const Bytes kThree{{field::moduleCountCode, 2},
                   {field::dryerModelCode, 0},
                   {field::dryingMode, 0},
                   {field::mcControl, 0},
                   {field::displayOptions, 0}};
// Model code 0x20 with module count 0 selects the tower picture.
const Bytes kTower{{field::moduleCountCode, 0},
                   {field::dryerModelCode, 0x20},
                   {field::dryingMode, 0},
                   {field::mcControl, 0},
                   {field::displayOptions, 0}};

// Appends more after base; cases use it to override a base field, e.g. dryingMode 1 over kOne's 0,
// which relies on the later entry for a field winning when the bytes are written.
Bytes with(Bytes base, const Bytes& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

TEST_F(DryerPictureTest, ValueTextsWithFontsAndColours) {
    // displayOptions bit 0x80 switches to Celsius and tonnes: 105 F shows as 40 C because (105 -
    // 32) * 5 / 9 is 40.5 and the fraction is dropped, and 31 F gives 0 since -0.55 truncates
    // toward zero.
    const Bytes celsius{{field::displayOptions, 0x80}};
    const Bytes temperatureControl{{field::mcControl, 0x81}};  // mcType 1, AUTO
    // Worked values: moisture fields are tenths, so 182 is 18.2; meterRollRpm 1234 is 123.4 on
    // most pictures but 12.34 on the tower; totalBushels of 3599 shows TB 0 and 7200 TB 2, a
    // division by 3600 that drops the fraction; grainTempOut 1050 is 105 F or 40 C; 1000 BPH
    // becomes MTH 25.
    const TextCase cases[] = {
        {"moisture out in large digits",
         with(kOne, {{field::moistureOut, 155}}),
         "15.5",
         {0, 335, 140, 415},
         {75, 900},
         kGreen,
         alignRight},
        {"percent after them", kOne, "%", {140, 345, 230, 385}, {30, 900}, kGreen},
        {"moisture setpoint",
         with(kOne, {{field::moistureSetpoint, 182}}),
         "SP 18.2%",
         {165, 395, 250, 415},
         {16, 500},
         kOlive},
        {"moisture in",
         with(kOne, {{field::moistureIn, 260}}),
         "26.0%",
         {192, 40, 250, 60},
         {16, 500},
         kDarkGreen},
        {"grain temperature in F beside the body",
         with(kOne, {{field::dryerGrainTemp[2], 105}}),
         "105" + kDeg + "F",
         {195, 200, 250, 220},
         {16, 500},
         kYellow},
        {"grain temperature in C",
         with(kOne, with(celsius, {{field::dryerGrainTemp[2], 105}})),
         "40" + kDeg + "C",
         {195, 200, 250, 220},
         {16, 500},
         kYellow},
        {"rice instead of the grain temperature",
         with(kOne, {{field::dryerModelCode, 0x04}}),
         "RICE",
         {195, 200, 250, 220},
         {16, 500},
         kYellow},
        {"grain temperature in large digits, C",
         with(kOne, with(celsius, with(temperatureControl, {{field::dryerGrainTemp[2], 105}}))),
         "40",
         {0, 335, 140, 415},
         {75, 900},
         kGreen,
         alignRight},
        {"31 F is 0 C",
         with(kOne, with(celsius, with(temperatureControl, {{field::dryerGrainTemp[2], 31}}))),
         "0",
         {0, 335, 140, 415},
         {75, 900},
         kGreen,
         alignRight},
        {"degree C after them",
         with(kOne, with(celsius, temperatureControl)),
         kDeg + "C",
         {140, 345, 230, 385},
         {30, 900},
         kGreen},
        {"grain setpoint",
         with(kOne, with(temperatureControl, {{field::grainTempSetpoint, 120}})),
         "SP 120" + kDeg + "F",
         {160, 395, 250, 415},
         {16, 500},
         kOlive},
        {"dual plenum lower setpoint",
         with(kOne, with(temperatureControl, {{field::dryingMode, 1},
                                              {field::dryingControl, 0x02},
                                              {field::grainLoSetpoint, 90}})),
         "L-SP 90" + kDeg + "F",
         {160, 395, 250, 415},
         {16, 500},
         kOlive},
        {"dual plenum upper setpoint",
         with(kOne, with(temperatureControl, {{field::dryingMode, 1},
                                              {field::dryingControl, 0x02},
                                              {field::grainHiSetpoint, 300}})),
         "U-SP 300" + kDeg + "F",
         {160, 380, 250, 400},
         {16, 500},
         kOlive},
        {"mode line",
         with(kOne, temperatureControl),
         "TEMP",
         {180, 280, 250, 300},
         {12, 500},
         kGreen},
        {"control line brings its colour",
         with(kOne, {{field::mcControl, 0x01}}),
         "MANUAL",
         {180, 290, 250, 310},
         {12, 500},
         kRed},
        {"speed line",
         with(kOne, {{field::unloadSpeedSelect, 2}, {field::speedValue, 7}}),
         "HI 7",
         {180, 300, 250, 320},
         {12, 500},
         kRed},
        {"rpm in tenths",
         with(kOne, {{field::meterRollRpm, 1234}}),
         "RPM 123.4",
         {180, 310, 250, 330},
         {12, 500},
         kWhite},
        {"rpm in hundredths on the tower",
         with(kTower, {{field::meterRollRpm, 1234}}),
         "RPM 12.34",
         {180, 310, 250, 330},
         {12, 500},
         kWhite},
        {"bushels per hour",
         with(kOne, {{field::bushelsPerHour, 1000}}),
         "BPH 1000",
         {180, 320, 250, 340},
         {12, 500},
         kWhite},
        {"metric tonnes per hour",
         with(kOne, with(celsius, {{field::bushelsPerHour, 1000}})),
         "MTH 25",
         {180, 320, 250, 340},
         {12, 500},
         kWhite},
        {"total below one bushel",
         with(kOne, {{field::totalBushels, 3599}}),
         "TB 0",
         {180, 330, 250, 350},
         {12, 500},
         kWhite},
        {"total of two bushels",
         with(kOne, {{field::totalBushels, 7200}}),
         "TB 2",
         {180, 330, 250, 350},
         {12, 500},
         kWhite},
        {"meter roll disabled: the rpm line",
         with(kOne, {{field::meterRollOptions, 0x20}}),
         "DISABLED",
         {180, 310, 250, 330},
         {12, 500},
         kWhite},
        {"discharge temperature in C",
         with(kOne, with(celsius, {{field::grainTempOut, 1050}})),
         "40 " + kDeg + "C",
         {180, 340, 250, 360},
         {12, 500},
         kYellow},
        {"discharge moisture line with temperature control",
         with(kOne, with(temperatureControl, {{field::moistureOut, 155}})),
         "15.5%",
         {180, 350, 250, 370},
         {12, 500},
         kGreen},
        {"batch count",
         with(kOne, {{field::dryingMode, 1}, {field::batchCount, 7}}),
         "BAT 7",
         {180, 310, 250, 330},
         {12, 500},
         kWhite},
        {"batch average in label",
         with(kOne, {{field::dryingMode, 1}}),
         "Ave In:",
         {1, 30, 80, 50},
         {12, 500},
         kDarkBlue},
        {"batch average out label",
         with(kOne, {{field::dryingMode, 1}}),
         "Ave Out:",
         {1, 55, 80, 75},
         {12, 500},
         kDarkBlue},
        {"batch average in",
         with(kOne, {{field::dryingMode, 1}, {field::moistureAvgA, 171}}),
         "17.1%",
         {1, 40, 80, 70},
         {18, 500},
         kBrightGreen},
        {"batch average out",
         with(kOne, {{field::dryingMode, 1}, {field::moistureAvgB, 149}}),
         "14.9%",
         {1, 65, 80, 95},
         {18, 500},
         kBrightGreen},

        {"two modules: grain temperature by selector",
         with(kTwo, {{field::grainTempSelect, 1}, {field::dryerGrainTemp[1], 99}}),
         "99" + kDeg + "F",
         {155, 136, 255, 156},
         {16, 500},
         kDarkGreen},
        {"two modules: other selector is index 2",
         with(kTwo, {{field::grainTempSelect, 7}, {field::dryerGrainTemp[0], 77}}),
         "77" + kDeg + "F",
         {155, 136, 255, 156},
         {16, 500},
         kDarkGreen},
        {"two modules: discharge temperature always F",
         with(kTwo, with(celsius, {{field::grainTempOut, 1050}})),
         "105 " + kDeg + "F",
         {155, 344, 255, 364},
         {16, 500},
         kOlive},
        {"two modules: grain setpoint in C",
         with(kTwo, with(celsius, with(temperatureControl, {{field::grainTempSetpoint, 105}}))),
         "SP: 40 " + kDeg + "C",
         {155, 356, 255, 376},
         {16, 500},
         kOlive},
        {"two modules: moisture setpoint",
         with(kTwo, {{field::moistureSetpoint, 182}}),
         "SP: 18.2%",
         {155, 356, 255, 376},
         {16, 500},
         kOlive},
        {"two modules: discharge moisture",
         with(kTwo, {{field::moistureOut, 155}}),
         "15.5%",
         {155, 376, 255, 406},
         {30, 700},
         kGreen},

        {"three modules: grain temperature",
         with(kThree, with(celsius, {{field::dryerGrainTemp[2], 105}})),
         "40" + kDeg + "C",
         {142, 200, 242, 240},
         {30, 800},
         kCyan},
        {"three modules: discharge moisture",
         with(kThree, {{field::moistureOut, 155}}),
         "15.5%",
         {142, 380, 242, 420},
         {30, 800},
         kGreen},
        {"three modules: moisture setpoint",
         with(kThree, {{field::moistureSetpoint, 182}}),
         "SP: 18.2%",
         {145, 365, 245, 385},
         {16, 800},
         kYellow},
        {"three modules: upper setpoint in mode 3",
         with(kThree,
              with(temperatureControl, {{field::dryingMode, 3}, {field::grainHiSetpoint, 300}})),
         "U-SP: 300" + kDeg + "F",
         {145, 180, 245, 200},
         {16, 800},
         kYellow},
        {"three modules: rate line",
         with(kThree, {{field::bushelsPerHour, 1000}}),
         "BPH 1000",
         {145, 305, 245, 325},
         {16, 500},
         kWhite},

        {"tower: bushels per hour never metric",
         with(kTower, with(celsius, {{field::bushelsPerHour, 1000}})),
         "BPH 1000",
         {180, 320, 250, 340},
         {12, 500},
         kWhite},
        {"tower: grain temperature always F",
         with(kTower, with(celsius, {{field::dryerGrainTemp[2], 105}})),
         "105" + kDeg + "F",
         {195, 200, 250, 220},
         {16, 500},
         kYellow},
        {"tower: moisture in large digits",
         with(kTower, {{field::moistureOut, 155}}),
         "15.5",
         {0, 355, 120, 420},
         {60, 800},
         kGreen,
         alignRight},
        {"tower: percent", kTower, "%", {125, 365, 215, 405}, {25, 900}, kGreen},
        {"tower: grain temperature in large digits",
         with(kTower, with(celsius, {{field::mcControl, 0x05}})),
         kDeg + "C",
         {125, 365, 215, 405},
         {30, 900},
         kGreen},
    };
    // Clearing frameBytes is needed because set only overwrites the fields it names, and a field
    // from the previous case could change the text or its place.
    for (const TextCase& c : cases) {
        // Start every case from a clear frame.
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        set(c.bytes);
        const std::vector<DrawOp>& ops = paint();
        const DrawOp* op = findText(ops, c.text);
        // ASSERT ends the test at the first missing text, so cases after a miss are not checked.
        ASSERT_NE(op, nullptr) << c.what << ": no text \"" << c.text << "\"";
        EXPECT_EQ(op->rect, c.rect) << c.what;
        EXPECT_EQ(op->font, c.font) << c.what;
        EXPECT_EQ(op->colour, c.colour) << c.what;
        // The expected cases name only the placement, e.g. alignRight for the large digits,
        // whatever fitting the window adds.
        EXPECT_EQ(op->align & ~alignFit, c.align) << c.what;
        // Every value text is drawn without a background, so the picture shows around it.
        EXPECT_FALSE(op->hasBackground) << c.what;
    }
}

// Counterparts of the value cases: each frame lacks the one condition that brings a text, and the
// exact string must not be drawn.
TEST_F(DryerPictureTest, TextsLeftOutWhereTheyDoNotApply) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string absent;
    };
    const Case cases[] = {
        {"no batch averages in continuous flow", kOne, "Ave In:"},
        {"no discharge moisture line without temperature control",
         with(kOne, {{field::moistureOut, 155}}), "15.5%"},
        {"no upper setpoint without dual plenum",
         with(kOne, {{field::mcControl, 0x81}, {field::grainHiSetpoint, 50}}),
         "U-SP 50" + kDeg + "F"},
        {"three modules, temperature control in other modes: no setpoint",
         with(kThree,
              {{field::mcControl, 0x81}, {field::dryingMode, 2}, {field::grainTempSetpoint, 50}}),
         "SP: 50" + kDeg + "F"},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(frameBytes), std::end(frameBytes), 0);
        set(c.bytes);
        // findText compares the whole string, so another text that merely contains it does not
        // count.
        EXPECT_EQ(findText(paint(), c.absent), nullptr) << c.what;
    }
}

TEST_F(DryerPictureTest, LeaderLines) {
    struct Line {
        Point a, b;
    };
    // Matches a two-point line on both ends in order, its colour and its pen width; a line drawn
    // from b to a would not match.
    auto hasLine = [](const std::vector<DrawOp>& ops, Line l, Rgb colour, int width) {
        return std::any_of(ops.begin(), ops.end(), [&](const DrawOp& op) {
            return op.kind == DrawOp::Kind::line && op.points.size() == 2 && op.points[0] == l.a &&
                   op.points[1] == l.b && op.colour == colour && op.penWidth == width;
        });
    };
    constexpr Rgb kGrey{175, 175, 175};
    set(kOne);
    const std::vector<DrawOp>& one = paint();
    // On one module a grey bracket runs down x 170 from y 285 to 345 with a tick at y 305; without
    // TEMP-5SP no tick is drawn at 355.
    EXPECT_TRUE(hasLine(one, {{170, 285}, {170, 345}}, kGrey, 1));
    EXPECT_TRUE(hasLine(one, {{157, 305}, {178, 305}}, kGrey, 1));
    EXPECT_FALSE(hasLine(one, {{170, 355}, {178, 355}}, kGrey, 1));
    set({{field::mcControl, 0x05}});  // TEMP-5SP: the bracket reaches the discharge moisture line
    const std::vector<DrawOp>& longer = paint();
    // With mcControl 0x05 the bracket ends at 355 instead of 345 and gains the tick there.
    EXPECT_TRUE(hasLine(longer, {{170, 285}, {170, 355}}, kGrey, 1));
    EXPECT_TRUE(hasLine(longer, {{170, 355}, {178, 355}}, kGrey, 1));

    set(kTower);
    const std::vector<DrawOp>& tower = paint();
    // The tower draws its leader lines red, and its bracket starts at 295 instead of 285.
    EXPECT_TRUE(hasLine(tower, {{135, 305}, {178, 305}}, kRed, 1));
    EXPECT_TRUE(hasLine(tower, {{170, 295}, {170, 345}}, kRed, 1));

    set(kTwo);
    // Two and three modules each draw a short grey line of pen width 2 at their own height, 364
    // and 374.
    EXPECT_TRUE(hasLine(paint(), {{143, 364}, {153, 364}}, kGrey, 2));
    set(kThree);
    EXPECT_TRUE(hasLine(paint(), {{125, 374}, {138, 374}}, kGrey, 2));
}

}  // namespace
