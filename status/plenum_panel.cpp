// The plenum and burner panel: per fan/heater the plenum temperature, its setpoint and the
// burner's state, in one of five layouts by the number of fan/heaters.

#include <cstdio>
#include <span>
#include <string>

#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/painter.h"
#include "setup/sending_mark.h"
#include "status/status_procs.h"
#include "status/value_text.h"

namespace {

// Colour of the "SENSOR OPEN" and "SENSOR SHORTED" texts that BurnerStatus returns.
constexpr Rgb kOrange{200, 100, 0};
// Pen colour for every layout's divider lines, which paint draws after all the texts.
constexpr Rgb kGrey{150, 150, 150};

namespace f = field;

// Bit n of value, counting from 0 at the least significant bit; for example bit(0x22, 5) and
// bit(0x22, 1) are true and bit(0x22, 0) is false.
bool bit(uint8_t value, int n) {
    return (value >> n) & 1;
}
// The argument p is the plenum number printed in the labels (1 to 6), not a zero-based index.
int plenumSetpoint(const DryerState& s, int p) {
    return readField(s.status, f::plenumSetpoint.plenum(p));
}
int plenumTemp(const DryerState& s, int p) {
    return readField(s.status, f::plenumTemp.plenum(p));
}
// The LO-TEMP setpoint is always read from plenum 1's field, whichever plenum the caller is
// drawing.
int plenumLoSetpoint(const DryerState& s) {
    return readField(s.status, f::plenumLoSetpoint.plenum(1));
}
// Bit 5 of the model code marks a tower dryer, and currentLayout then uses the one-plenum layout
// whatever the fan/heater count.
bool towerModel(const DryerState& s) {
    return bit(readField(s.status, f::dryerModelCode), 5);
}
// Staged batch drying with the HI-TEMP and LO-TEMP plenum setpoints.
bool batchDualPlenum(const DryerState& s) {
    // Both must hold: drying mode 1 and bit 1 of dryingControl. Outside this case the one-plenum
    // layout shows the single setpoint in olive and leaves the setpoint pair blank.
    return readField(s.status, f::dryingMode) == 1 && bit(readField(s.status, f::dryingControl), 1);
}

// A whole-degree temperature as "%d °F " after `before`, converted when `useCelsius`
// is set.
std::string degrees(const DryerState& s, const char* before, int fahrenheit) {
    // For example, 180 with before "SP:  " in Fahrenheit gives "SP:  180 °F ", trailing space
    // included. In Celsius the value first goes through ToCelsius. The 48-byte buffer truncates a
    // longer result.
    const bool celsius = s.useCelsius != 0;
    char text[48];
    std::snprintf(text, sizeof text, "%s%d %s%c ", before,
                  celsius ? ToCelsius(fahrenheit) : fahrenheit, kDegreeSign, celsius ? 'C' : 'F');
    return text;
}
// Number only, with no unit and no trailing space, for the layouts that print their own "SETPOINT"
// or "SP" label beside it.
std::string bareDegrees(const DryerState& s, int fahrenheit) {
    return std::to_string(s.useCelsius ? ToCelsius(fahrenheit) : fahrenheit);
}

// --- Burner status ---------------------------------------------------------------------------

// How a layout words the burner status.
enum class Wording : uint8_t {
    onePlenum,  // "Burner is" above "  Purging..."; "BURNER ON" on a tower
    plain,      // two and three plenums
    numbered,   // four and six plenums: "Plenum 3 Sensor Open"
};

// kind decides placement: drawBurnerLines picks a rectangle by it, and drawElement uses sensorRect
// only for the sensor kind.
struct BurnerText {
    enum Kind : uint8_t { sequence, sensor, fire };
    Kind kind;
    std::string text;
    Rgb colour;
};

// The tests run in a fixed order and the first match wins. Bit 0 of the sequence means purging and
// bit 1 igniting. Then ignition bit 5 means shorted and bit 4 open. Then burner bit 1 means on,
// with bit 2 choosing high over low fire. So a sequence value of 3 shows "Purging...", and an open
// sensor is hidden while either sequence bit is set.
BurnerText BurnerStatus(const DryerState& s, int p, Wording wording) {
    const uint8_t sequence = readField(s.status, f::burnerSequence.plenum(p));
    const uint8_t ignition = readField(s.status, f::ignitionState.plenum(p));
    const uint8_t burner = readField(s.status, f::burnerState.plenum(p));
    // Only the one-plenum wording indents the sequence texts by two spaces.
    const bool one = wording == Wording::onePlenum;
    if (bit(sequence, 0))
        return {BurnerText::sequence, one ? "  Purging..." : "Purging...", kGreen};
    if (bit(sequence, 1))
        return {BurnerText::sequence, one ? "  Igniting..." : "Igniting...", kRed};
    // When both sensor bits are set, shorted wins over open.
    const bool shorted = bit(ignition, 5);
    if (shorted || bit(ignition, 4)) {
        if (wording != Wording::numbered)
            return {BurnerText::sensor, shorted ? "SENSOR SHORTED" : "SENSOR OPEN", kOrange};
        return {BurnerText::sensor,
                "Plenum " + std::to_string(p) + (shorted ? " Sensor Shorted" : " Sensor Open"),
                kOrange};
    }
    if (bit(burner, 1)) {
        // "BURNER ON" appears only with the one-plenum wording and only when model code bits 1 and
        // 5 are both set. Every other running burner shows HIGH FIRE or LOW FIRE.
        if (one && bit(readField(s.status, f::dryerModelCode), 1) && towerModel(s))
            return {BurnerText::fire, "BURNER ON", kRed};
        if (bit(burner, 2)) return {BurnerText::fire, "HIGH FIRE", kRed};
        return {BurnerText::fire, "LOW FIRE", kBlue};
    }
    // Reached whenever no sequence or sensor bit is set and burner bit 1 is clear.
    return {BurnerText::fire, "BURNER OFF", kGreen};
}

// --- Layouts ---------------------------------------------------------------------------------

enum class Show : uint8_t {
    label,         // the element's own text
    burner,        // BurnerStatus in its own colour
    spSetpoint,    // "SP:  %d °F "
    bareSetpoint,  // the setpoint as a plain number
    temperature,   // TempText of the plenum temperature
    // The one-plenum layout.
    burnerLines,     // BurnerStatus on one or two lines (kOneBurner)
    mainSetpoint,    // "%d °F ": the setpoint in force
    setpointPair,    // " %d °F " HI-TEMP left, LO-TEMP right (staged batch, dual plenum)
    bigTemperature,  // "%d °F " of the plenum temperature
};

// One drawn item of a layout. plenum selects which plenum's fields it reads. rect is {left, top,
// right, bottom} in image pixels, as raised shows by shifting top and bottom together.
struct Element {
    Show show;
    int plenum;
    const char* text;  // Show::label
    Font font;
    Rgb colour;  // not used by the burner status and the one-plenum setpoints
    Rect rect;
    uint32_t align;
    // Show::burner in the four- and six-plenum layouts: the wider room of a numbered sensor
    // text ("Plenum 5 Sensor Shorted"), which cannot be read at any fitted font in `rect`.
    Rect sensorRect = {};
};

// Drawn with a kGrey pen of width pixels, after every element of the layout.
struct Line {
    Point from, to;
    int width;
};

// drawElement draws elements in array order, so a later element paints over an earlier one where
// their rectangles overlap. wording is passed on to BurnerStatus for the Show::burner elements.
struct Layout {
    Wording wording;
    std::span<const Element> elements;
    std::span<const Line> lines;
};

// Horizontal centring only; kMiddle also centres vertically.
constexpr uint32_t kCentred = alignCenter;
constexpr uint32_t kMiddle = alignCenter | alignVCenter;
constexpr uint32_t kRightMiddle = alignRight | alignVCenter;

// One plenum (also every tower dryer).
constexpr Font kOneFont{18, 900};
// The colour is left empty for the burner lines and the main setpoint and is unused for the
// setpoint pair, because drawElement picks those colours itself. The setpoint pair's rectangle
// lies inside the lower part of the main setpoint's and is drawn after it, and it draws nothing
// outside staged batch dual-plenum drying.
constexpr Element kOnePlenum[] = {
    {Show::label, 1, "SETPOINT", kOneFont, kOlive, {0, 0, 150, 20}, kCentred},
    {Show::burnerLines, 1, nullptr, kOneFont, {}, {0, 100, 150, 120}, kCentred},
    {Show::mainSetpoint, 1, nullptr, {40, 900}, {}, {0, 15, 150, 75}, kCentred},
    {Show::setpointPair, 1, nullptr, {16, 400}, {}, {0, 50, 150, 70}, alignLeft},
    {Show::bigTemperature, 1, nullptr, {80, 900}, kRed, {150, 0, 400, 120}, kMiddle},
};
// Where the one-plenum layout puts "Burner is", the line below it and the sensor texts;
// the fire texts go in the element's rectangle.
constexpr struct {
    // The intro is narrower (100 pixels) than the other two. second and sensor share one
    // rectangle, since a sequence text and a sensor text are never shown together.
    Rect intro, second, sensor;
} kOneBurner = {{0, 90, 100, 110}, {0, 110, 150, 130}, {0, 110, 150, 130}};
// A rule under the setpoint at y 70 and the divider at x 150 between the setpoint column and the
// large temperature.
constexpr Line kOnePlenumLines[] = {
    {{0, 70}, {150, 70}, 2},
    {{150, 0}, {150, 175}, 2},
};

constexpr Font kTwoFont{14, 900};
constexpr Font kTwoSetpointFont{30, 900};
constexpr Font kTwoTempFont{80, 900};
// Plenum 2 fills the upper half (y 0 to 70) and plenum 1 the lower, with setpoint and burner on
// the left 150 pixels and temperature on the right.
constexpr Element kTwoPlenums[] = {
    {Show::label, 2, "PLENUM 2 (UPPER)", kTwoFont, kBlue, {0, 0, 150, 20}, kCentred},
    {Show::label, 1, "PLENUM 1 (LOWER)", kTwoFont, kBlue, {0, 75, 150, 95}, kCentred},
    {Show::burner, 2, nullptr, kTwoFont, {}, {0, 53, 150, 70}, kCentred},
    {Show::burner, 1, nullptr, kTwoFont, {}, {0, 125, 150, 140}, kCentred},
    {Show::spSetpoint, 2, nullptr, kTwoSetpointFont, kOlive, {0, 15, 150, 55}, kCentred},
    {Show::spSetpoint, 1, nullptr, kTwoSetpointFont, kOlive, {0, 90, 150, 130}, kCentred},
    {Show::temperature, 2, nullptr, kTwoTempFont, kRed, {150, 0, 400, 70}, kMiddle},
    {Show::temperature, 1, nullptr, kTwoTempFont, kRed, {150, 70, 400, 145}, kMiddle},
};
// A full-width split at y 70, plus a short vertical divider at x 150 inside each half.
constexpr Line kTwoPlenumLines[] = {
    {{0, 70}, {400, 70}, 2},
    {{150, 10}, {150, 60}, 2},
    {{150, 80}, {150, 135}, 2},
};

// Columns right to left: plenum 3, 2, 1.
constexpr Font kThreeSmallFont{12, 100};
constexpr Font kThreeSetpointFont{25, 900};
constexpr Font kThreeTempFont{40, 900};
// Three columns 133 or 134 pixels wide: 0 to 133, 133 to 266 and 266 to 400. Each burner rectangle
// (y 50 to 70) overlaps the bottom of the setpoint's (y 20 to 60) and is drawn after it.
constexpr Element kThreePlenums[] = {
    {Show::label, 3, "PLENUM 3 (UPPER)", kThreeSmallFont, kBlue, {266, 0, 400, 20}, kCentred},
    {Show::label, 2, "PLENUM 2 (MIDDLE)", kThreeSmallFont, kBlue, {133, 0, 266, 20}, kCentred},
    {Show::label, 1, "PLENUM 1 (LOWER)", kThreeSmallFont, kBlue, {0, 0, 133, 20}, kCentred},
    {Show::spSetpoint, 3, nullptr, kThreeSetpointFont, kOlive, {266, 20, 400, 60}, kCentred},
    {Show::spSetpoint, 2, nullptr, kThreeSetpointFont, kOlive, {133, 20, 266, 60}, kCentred},
    {Show::spSetpoint, 1, nullptr, kThreeSetpointFont, kOlive, {0, 20, 133, 60}, kCentred},
    {Show::burner, 3, nullptr, kThreeSmallFont, {}, {266, 50, 400, 70}, kCentred},
    {Show::burner, 2, nullptr, kThreeSmallFont, {}, {133, 50, 266, 70}, kCentred},
    {Show::burner, 1, nullptr, kThreeSmallFont, {}, {0, 50, 133, 70}, kCentred},
    {Show::temperature, 3, nullptr, kThreeTempFont, kRed, {266, 70, 400, 140}, kMiddle},
    {Show::temperature, 2, nullptr, kThreeTempFont, kRed, {133, 70, 266, 140}, kMiddle},
    {Show::temperature, 1, nullptr, kThreeTempFont, kRed, {0, 70, 133, 140}, kMiddle},
};
// Dividers at the same x values as the column edges in kThreePlenums.
constexpr Line kThreePlenumLines[] = {
    {{133, 0}, {133, 170}, 2},
    {{266, 0}, {266, 170}, 2},
};

// A 2 x 2 grid: plenums 4 and 3 on the right, 2 and 1 on the left, 4 and 2 above.
constexpr Font kFourFont{16, 600};
constexpr Font kFourLabelFont{12, 100};
constexpr Font kFourSetpointFont{25, 300};
constexpr Font kFourTempFont{40, 900};
// The eighth field widens each burner rectangle for a numbered sensor text; for plenum 2, for
// example, it grows from 100 to 200 into 84 to 198.
constexpr Element kFourPlenums[] = {
    {Show::label, 4, "PLENUM 4", kFourFont, kBlue, {205, 0, 300, 20}, alignLeft},
    {Show::label, 3, "PLENUM 3", kFourFont, kBlue, {205, 73, 300, 90}, alignLeft},
    {Show::label, 2, "PLENUM 2", kFourFont, kBlue, {5, 0, 100, 20}, alignLeft},
    {Show::label, 1, "PLENUM 1", kFourFont, kBlue, {5, 73, 100, 90}, alignLeft},
    {Show::burner, 4, nullptr, kFourFont, {}, {290, 0, 400, 20}, kCentred, {284, 0, 400, 20}},
    {Show::burner, 3, nullptr, kFourFont, {}, {290, 73, 400, 90}, kCentred, {284, 73, 400, 90}},
    {Show::burner, 2, nullptr, kFourFont, {}, {100, 0, 200, 20}, kCentred, {84, 0, 198, 20}},
    {Show::burner, 1, nullptr, kFourFont, {}, {100, 73, 200, 90}, kCentred, {84, 73, 198, 90}},
    {Show::label, 4, "SETPOINT", kFourLabelFont, kOlive, {200, 25, 270, 45}, kCentred},
    {Show::label, 3, "SETPOINT", kFourLabelFont, kOlive, {200, 100, 270, 120}, kCentred},
    {Show::label, 2, "SETPOINT", kFourLabelFont, kOlive, {0, 25, 70, 45}, kCentred},
    {Show::label, 1, "SETPOINT", kFourLabelFont, kOlive, {0, 100, 70, 120}, kCentred},
    {Show::bareSetpoint, 4, nullptr, kFourSetpointFont, kOlive, {200, 35, 270, 65}, kCentred},
    {Show::bareSetpoint, 3, nullptr, kFourSetpointFont, kOlive, {200, 110, 270, 140}, kCentred},
    {Show::bareSetpoint, 2, nullptr, kFourSetpointFont, kOlive, {0, 35, 70, 65}, kCentred},
    {Show::bareSetpoint, 1, nullptr, kFourSetpointFont, kOlive, {0, 110, 70, 140}, kCentred},
    {Show::temperature, 4, nullptr, kFourTempFont, kRed, {200, 10, 385, 70}, kRightMiddle},
    {Show::temperature, 3, nullptr, kFourTempFont, kRed, {200, 83, 385, 143}, kRightMiddle},
    {Show::temperature, 2, nullptr, kFourTempFont, kRed, {0, 10, 195, 70}, kRightMiddle},
    {Show::temperature, 1, nullptr, kFourTempFont, kRed, {0, 83, 195, 143}, kRightMiddle},
};
// The 1-pixel lines at x 70 and 270 separate each SETPOINT column from its temperature.
constexpr Line kFourPlenumLines[] = {
    {{0, 70}, {400, 70}, 2},     {{200, 0}, {200, 170}, 2}, {{270, 25}, {270, 60}, 1},
    {{270, 100}, {270, 135}, 1}, {{70, 25}, {70, 60}, 1},   {{70, 100}, {70, 135}, 1},
};

// A 3 x 2 grid: plenums 6 and 5 on the right, 4 and 3 in the middle, 2 and 1 on the left;
// even plenums above. The "SP" label sits 17 pixels above the setpoint's rectangle.
constexpr Font kSixTitleFont{12, 100};
constexpr Font kSixBurnerFont{12, 500};
constexpr Font kSixSetpointFont{16, 500};
constexpr Font kSixTempFont{30, 900};
// Moves r up by `by` pixels and keeps its height; for example kSixSetpoint[1] {0, 120, 25, 150}
// raised by 17 becomes {0, 103, 25, 133}.
constexpr Rect raised(Rect r, int by) {
    return {r.left, r.top - by, r.right, r.bottom - by};
}
// Indexed by plenum number, so entry 0 is an unused empty rectangle and kSixSetpoint[p] belongs to
// plenum p. The same holds for kSixSensor.
constexpr Rect kSixSetpoint[7] = {{},
                                  {0, 120, 25, 150},
                                  {0, 45, 25, 75},
                                  {135, 120, 160, 150},
                                  {135, 45, 160, 75},
                                  {270, 120, 295, 150},
                                  {270, 45, 295, 75}};
// A numbered sensor text spans its column between the short grey line and the next column.
constexpr Rect kSixSensor[7] = {{},
                                {32, 90, 131, 105},
                                {32, 20, 131, 35},
                                {165, 90, 264, 105},
                                {165, 20, 264, 35},
                                {302, 90, 398, 105},
                                {302, 20, 398, 35}};
// Each setpoint rectangle appears twice: once as the number and once raised by 17 for its "SP"
// label, so moving one entry of kSixSetpoint moves both.
constexpr Element kSixPlenums[] = {
    {Show::label, 6, "PLENUM 6", kSixTitleFont, kBlue, {270, 0, 320, 20}, kCentred},
    {Show::label, 5, "PLENUM 5", kSixTitleFont, kBlue, {270, 73, 320, 90}, kCentred},
    {Show::label, 4, "PLENUM 4", kSixTitleFont, kBlue, {135, 0, 190, 20}, kCentred},
    {Show::label, 3, "PLENUM 3", kSixTitleFont, kBlue, {135, 73, 190, 90}, kCentred},
    {Show::label, 2, "PLENUM 2", kSixTitleFont, kBlue, {3, 0, 55, 20}, kCentred},
    {Show::label, 1, "PLENUM 1", kSixTitleFont, kBlue, {3, 73, 55, 90}, kCentred},
    {Show::burner, 6, nullptr, kSixBurnerFont, {}, {310, 20, 385, 35}, kCentred, kSixSensor[6]},
    {Show::burner, 5, nullptr, kSixBurnerFont, {}, {310, 90, 385, 105}, kCentred, kSixSensor[5]},
    {Show::burner, 4, nullptr, kSixBurnerFont, {}, {175, 20, 250, 35}, kCentred, kSixSensor[4]},
    {Show::burner, 3, nullptr, kSixBurnerFont, {}, {175, 90, 250, 105}, kCentred, kSixSensor[3]},
    {Show::burner, 2, nullptr, kSixBurnerFont, {}, {40, 20, 120, 35}, kCentred, kSixSensor[2]},
    {Show::burner, 1, nullptr, kSixBurnerFont, {}, {40, 90, 120, 105}, kCentred, kSixSensor[1]},
    {Show::bareSetpoint, 6, nullptr, kSixSetpointFont, kYellow, kSixSetpoint[6], alignRight},
    {Show::bareSetpoint, 5, nullptr, kSixSetpointFont, kYellow, kSixSetpoint[5], alignRight},
    {Show::bareSetpoint, 4, nullptr, kSixSetpointFont, kYellow, kSixSetpoint[4], alignRight},
    {Show::bareSetpoint, 3, nullptr, kSixSetpointFont, kYellow, kSixSetpoint[3], alignRight},
    {Show::bareSetpoint, 2, nullptr, kSixSetpointFont, kYellow, kSixSetpoint[2], alignRight},
    {Show::bareSetpoint, 1, nullptr, kSixSetpointFont, kYellow, kSixSetpoint[1], alignRight},
    {Show::label, 6, "SP", kSixSetpointFont, kYellow, raised(kSixSetpoint[6], 17), kCentred},
    {Show::label, 5, "SP", kSixSetpointFont, kYellow, raised(kSixSetpoint[5], 17), kCentred},
    {Show::label, 4, "SP", kSixSetpointFont, kYellow, raised(kSixSetpoint[4], 17), kCentred},
    {Show::label, 3, "SP", kSixSetpointFont, kYellow, raised(kSixSetpoint[3], 17), kCentred},
    {Show::label, 2, "SP", kSixSetpointFont, kYellow, raised(kSixSetpoint[2], 17), kCentred},
    {Show::label, 1, "SP", kSixSetpointFont, kYellow, raised(kSixSetpoint[1], 17), kCentred},
    {Show::temperature, 6, nullptr, kSixTempFont, kRed, {280, 35, 385, 70}, kRightMiddle},
    {Show::temperature, 5, nullptr, kSixTempFont, kRed, {280, 110, 385, 145}, kRightMiddle},
    {Show::temperature, 4, nullptr, kSixTempFont, kRed, {175, 35, 260, 70}, kRightMiddle},
    {Show::temperature, 3, nullptr, kSixTempFont, kRed, {175, 110, 260, 145}, kRightMiddle},
    {Show::temperature, 2, nullptr, kSixTempFont, kRed, {40, 35, 125, 70}, alignRight},
    {Show::temperature, 1, nullptr, kSixTempFont, kRed, {40, 110, 125, 145}, alignRight},
};
// The short 1-pixel lines at x 30, 163 and 300 are the grey lines that the kSixSensor rectangles
// start just right of.
constexpr Line kSixPlenumLines[] = {
    {{0, 70}, {400, 70}, 2},     {{133, 0}, {133, 170}, 2}, {{266, 0}, {266, 170}, 2},
    {{30, 25}, {30, 60}, 1},     {{30, 100}, {30, 135}, 1}, {{163, 25}, {163, 60}, 1},
    {{163, 100}, {163, 135}, 1}, {{300, 25}, {300, 60}, 1}, {{300, 100}, {300, 135}, 1},
};

// By fanHeaterCountCode 0..4.
constexpr Layout kLayouts[] = {
    {Wording::onePlenum, kOnePlenum, kOnePlenumLines},
    {Wording::plain, kTwoPlenums, kTwoPlenumLines},
    {Wording::plain, kThreePlenums, kThreePlenumLines},
    {Wording::numbered, kFourPlenums, kFourPlenumLines},
    {Wording::numbered, kSixPlenums, kSixPlenumLines},
};

// The layout the dryer calls for; nullptr for an unknown fan/heater count.
const Layout* currentLayout(const DryerState& s) {
    // The tower test runs before the count is read, so a tower never reaches the count-based
    // layouts.
    if (towerModel(s)) return &kLayouts[0];
    const uint8_t code = readField(s.status, f::fanHeaterCountCode);
    // Code 4 selects the six-plenum layout. Code 5 or above gives nullptr, and paint then leaves
    // the image black.
    return code < std::size(kLayouts) ? &kLayouts[code] : nullptr;
}

// --- Painting ---------------------------------------------------------------------------------

// Every text keeps its rectangle; one too wide for it is drawn in a lower font (alignFit).
void drawBurnerLines(Painter& painter, const DryerState& s, const Element& e) {
    // alignFit is added to every text, so each one keeps its rectangle and shrinks its font if too
    // wide.
    const uint32_t align = e.align | alignFit;
    // Always the one-plenum wording, so sequence texts arrive indented and a tower can get "BURNER
    // ON".
    const BurnerText b = BurnerStatus(s, e.plenum, Wording::onePlenum);
    switch (b.kind) {
        case BurnerText::sequence:
            // A sequence takes two lines, "Burner is" and the indented text, both in the
            // sequence's colour (green for purging, red for igniting).
            painter.text("Burner is", kOneBurner.intro, e.font, b.colour, align);
            painter.text(b.text, kOneBurner.second, e.font, b.colour, align);
            break;
        case BurnerText::sensor:
            // A sensor fault uses a single line in the lower rectangle, with no "Burner is" above
            // it.
            painter.text(b.text, kOneBurner.sensor, e.font, b.colour, align);
            break;
        case BurnerText::fire:
            // Fire texts go in the element's own rectangle {0, 100, 150, 120}, between the intro
            // and second-line positions.
            painter.text(b.text, e.rect, e.font, b.colour, align);
            break;
    }
}

// Dispatches on e.show. Every text gets alignFit, and the setpoint cases also pass the drawn field
// and rectangle to markIfSending.
void drawElement(Painter& painter, const DryerState& s, const Layout& layout, const Element& e) {
    const int p = e.plenum;
    const uint32_t align = e.align | alignFit;
    switch (e.show) {
        case Show::label:
            painter.text(e.text, e.rect, e.font, e.colour, align);
            break;
        case Show::burner: {
            const BurnerText b = BurnerStatus(s, p, layout.wording);
            // Only numbered layouts set sensorRect, so the check on wording keeps other layouts
            // from using the empty default rectangle.
            const bool wide = b.kind == BurnerText::sensor && layout.wording == Wording::numbered;
            painter.text(b.text, wide ? e.sensorRect : e.rect, e.font, b.colour, align);
            break;
        }
        case Show::spSetpoint:
            painter.text(degrees(s, "SP:  ", plenumSetpoint(s, p)), e.rect, e.font, e.colour,
                         align);
            // The field handed to markIfSending is the one whose value was just drawn in e.rect.
            markIfSending(painter, s, f::plenumSetpoint.plenum(p), e.rect);
            break;
        case Show::bareSetpoint:
            painter.text(bareDegrees(s, plenumSetpoint(s, p)), e.rect, e.font, e.colour, align);
            markIfSending(painter, s, f::plenumSetpoint.plenum(p), e.rect);
            break;
        case Show::temperature:
            painter.text(TempText(s, plenumTemp(s, p)), e.rect, e.font, e.colour, align);
            break;
        case Show::burnerLines:
            drawBurnerLines(painter, s, e);
            break;
        case Show::mainSetpoint: {
            // Normally the plenum setpoint in olive. In staged batch dual-plenum drying, bit 4 of
            // plenum 1's burner sequence switches to the LO-TEMP setpoint in blue; with that bit
            // clear it shows the plenum setpoint in red. The marked field follows the value shown.
            int value = plenumSetpoint(s, p);
            StatusField shown = f::plenumSetpoint.plenum(p);
            Rgb colour = kOlive;
            if (batchDualPlenum(s)) {
                const bool hiTempGrain = bit(readField(s.status, f::burnerSequence.plenum(1)), 4);
                value = hiTempGrain ? plenumLoSetpoint(s) : value;
                shown = hiTempGrain ? f::plenumLoSetpoint.plenum(1) : shown;
                colour = hiTempGrain ? kBlue : kRed;
            }
            painter.text(degrees(s, "", value), e.rect, e.font, colour, align);
            markIfSending(painter, s, shown, e.rect);
            break;
        }
        case Show::setpointPair:
            // Both setpoints share one rectangle, HI-TEMP aligned left in red and LO-TEMP aligned
            // right in blue. Each is shrunk separately by alignFit.
            if (!batchDualPlenum(s)) break;
            painter.text(degrees(s, " ", plenumSetpoint(s, p)), e.rect, e.font, kRed,
                         alignLeft | alignFit);
            painter.text(degrees(s, " ", plenumLoSetpoint(s)), e.rect, e.font, kBlue,
                         alignRight | alignFit);
            // Both fields are marked against the same rectangle.
            markIfSending(painter, s, f::plenumSetpoint.plenum(p), e.rect);
            markIfSending(painter, s, f::plenumLoSetpoint.plenum(1), e.rect);
            break;
        case Show::bigTemperature:
            // Uses degrees rather than TempText, so the big value always carries its unit and
            // trailing space.
            painter.text(degrees(s, "", plenumTemp(s, p)), e.rect, e.font, e.colour, align);
            break;
    }
}

void paint(Painter& painter) {
    // Clearing the whole image first removes everything from a previous layout or value. For an
    // unknown layout the image is left black.
    painter.fillRect({0, 0, painter.width(), painter.height()}, kBlack);
    const DryerState& s = theDryer();
    const Layout* layout = currentLayout(s);
    if (!layout) return;
    for (const Element& e : layout->elements)
        drawElement(painter, s, *layout, e);
    // Lines come after the elements, so they lie over any text that reaches them.
    for (const Line& l : layout->lines) {
        painter.setPen(l.width, kGrey);
        painter.line(l.from, l.to);
    }
}

}  // namespace

// Only paint is handled, returning 1; every other message returns 0.
intptr_t plenumPanelProc(Window, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::paint:
            paint(*arg.painter);
            return 1;
        default:
            return 0;
    }
}
