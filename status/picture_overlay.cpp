// The process values over the dryer picture: incoming moisture, the grain temperature
// beside the body, the block of status lines, the setpoint and, in large digits, the
// discharge moisture or the grain temperature, tied to the picture by thin leader lines.

#include "status/picture_overlay.h"

#include <array>
#include <span>
#include <string>

#include "platform/panel/colours.h"
#include "setup/sending_mark.h"
#include "status/value_text.h"

namespace {

namespace f = field;

// --- Colours and fonts ----------------------------------------------------------------------

constexpr Rgb kDarkGreen{0, 200, 0};
constexpr Rgb kBrightGreen{0, 250, 0};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kGrey{175, 175, 175};

constexpr Font kSmall{12, 500};
constexpr Font kLabel{18, 500};
constexpr Font kNormal{16, 500};
constexpr Font kNormalBold{16, 800};
constexpr Font kTwoModuleLarge{30, 700};
constexpr Font kThreeModuleLarge{30, 800};

// --- Dryer values ---------------------------------------------------------------------------

int mcType(const DryerState& s) {
    return readField(s.status, f::mcControl) & 0x07;
}
bool stagedBatch(const DryerState& s) {
    return readField(s.status, f::dryingMode) == 1;
}
bool dualPlenumMode(const DryerState& s) {
    return (readField(s.status, f::dryingControl) & 0x02) != 0;
}
// Staged batch drying that ends on time or on temperature.
bool batchOnTimeOrTemp(const DryerState& s) {
    return stagedBatch(s) && (readField(s.status, f::dryingControl) & 0x30) != 0;
}
// Moisture control set to temperature alone: bits 0-5 of mcControl are exactly 1.
bool temperatureControl(const DryerState& s) {
    return (readField(s.status, f::mcControl) & 0x3F) == 1;
}
bool meterRollDisabled(const DryerState& s) {
    return (readField(s.status, f::meterRollOptions) & 0x20) != 0;
}

int dryerGrainTemp(const DryerState& s, int index) {
    return readField(s.status, f::dryerGrainTemp.fromLast(index));
}
// The grain temperature that grainTempSelect designates; any other selector shows index 2.
int selectedGrainTemp(const DryerState& s) {
    const uint8_t select = readField(s.status, f::grainTempSelect);
    return dryerGrainTemp(s, select <= 1 ? select : 2);
}
int displayDegrees(const DryerState& s, int fahrenheit) {
    return s.useCelsius ? ToCelsius(fahrenheit) : fahrenheit;
}
std::string unitText(const DryerState& s) {
    return std::string(kDegreeSign) + (s.useCelsius ? "C" : "F");
}
std::string percentText(uint16_t tenths) {
    return TenthsText(tenths) + "%";
}
std::string batchCountText(const DryerState& s) {
    return "BAT " + std::to_string(readField(s.status, f::batchCount));
}

// --- Drawing --------------------------------------------------------------------------------

// Every value keeps its rectangle; a text too wide for it is drawn in a lower font, so that
// no digit or letter is cut off.
void text(Painter& p, const std::string& str, Rect r, Font font, Rgb colour,
          uint32_t align = alignLeft) {
    p.text(str, r, font, colour, align | alignFit);
}

// A setpoint's text, framed while the operator's change of it is on its way.
void setpoint(Painter& p, const DryerState& s, StatusField f, const std::string& str, Rect r,
              Font font, Rgb colour) {
    text(p, str, r, font, colour);
    markIfSending(p, s, f, r);
}

void line(Painter& p, int x1, int y1, int x2, int y2) {
    p.line({x1, y1}, {x2, y2});
}

// The bracket beside the status lines of the one-module and tower pictures: a spine at
// x 170 with ticks every 10 pixels to x 178; the tick at y 305 reaches in to `tick305From`.
void statusBracket(Painter& p, int top, int bottom, int tick305From) {
    line(p, 170, top, 170, bottom);
    for (int y = top; y <= bottom; y += 10)
        line(p, y == 305 ? tick305From : 170, y, 178, y);
}

// The value in large digits at the bottom of the one-module and tower pictures, with its
// unit beside it.
struct LargeValue {
    Rect digits;
    Font digitFont;
    Rect unit;
    Font degreeFont, percentFont;
};
constexpr LargeValue kOneModuleLarge{
    {0, 335, 140, 415}, {75, 900}, {140, 345, 230, 385}, {30, 900}, {30, 900}};
constexpr LargeValue kTowerLarge{
    {0, 355, 120, 420}, {60, 800}, {125, 365, 215, 405}, {30, 900}, {25, 900}};

void largeGrainTemp(Painter& p, const DryerState& s, const LargeValue& at) {
    text(p, std::to_string(displayDegrees(s, dryerGrainTemp(s, 0))), at.digits, at.digitFont,
         kGreen, alignRight);
    text(p, unitText(s), at.unit, at.degreeFont, kGreen);
}

// The discharge moisture with its setpoint below the status lines.
void largeMoisture(Painter& p, const DryerState& s, const LargeValue& at) {
    setpoint(p, s, f::moistureSetpoint,
             "SP " + percentText(readField(s.status, f::moistureSetpoint)), {165, 395, 250, 415},
             kNormal, kOlive);
    text(p, TenthsText(readField(s.status, f::moistureOut)), at.digits, at.digitFont, kGreen,
         alignRight);
    text(p, "%", at.unit, at.percentFont, kGreen);
}

// --- The column of status lines beside the body ----------------------------------------------

enum class StatusLine : uint8_t {
    mode,
    control,  // in the colour ControlText gives
    speed,
    batchOrRpm,  // the batch count in staged batch drying, else the meter-roll speed
    rpm,
    rate,
    total,
    ratePerHour,   // "BPH n", or "DISABLED" with the meter-roll sensor disabled
    totalBushels,  // "TB n", or "DISABLED" likewise
    grainOut,
    grainOutF,      // the discharge temperature, always in degrees F
    grainSetpoint,  // "SP: n °F" with moisture control by temperature, else the moisture setpoint
    moistOutWithControl,  // the discharge moisture, only with moisture control by temperature
    moistOutOneModule,    // the same, also with batch control by TIME
};

struct StatusRow {
    StatusLine line;
    int top;
    Rgb colour;  // not used by the control line
};

// One column: every line `left`..`right`, 20 pixels high from its top, in one font.
struct StatusColumn {
    int left, right;
    Font font;
    std::span<const StatusRow> rows;
};

bool tempControlType(const DryerState& s) {
    const int type = mcType(s);
    return type == 1 || type == 5;
}

// The conditional lines are left out unless their condition holds.
bool statusShown(const DryerState& s, StatusLine line) {
    switch (line) {
        case StatusLine::moistOutWithControl:
            return tempControlType(s);
        case StatusLine::moistOutOneModule:
            return tempControlType(s) || (readField(s.status, f::dryingControl) & 0x10);
        default:
            return true;
    }
}

std::string statusText(const DryerState& s, StatusLine line) {
    const bool disabled = meterRollDisabled(s);
    switch (line) {
        case StatusLine::mode:
            return ModeText(s);
        case StatusLine::control:
            return ControlText(s).text;
        case StatusLine::speed:
            return SpeedText(s);
        case StatusLine::batchOrRpm:
            return stagedBatch(s) ? batchCountText(s) : RpmText(s);
        case StatusLine::rpm:
            return RpmText(s);
        case StatusLine::rate:
            return RateText(s);
        case StatusLine::total:
            return TotalText(s);
        case StatusLine::ratePerHour:
            return disabled ? "DISABLED"
                            : "BPH " + std::to_string(readField(s.status, f::bushelsPerHour));
        case StatusLine::totalBushels:
            return disabled ? "DISABLED"
                            : "TB " + std::to_string(readRaw(s.status, f::totalBushels) / 3600);
        case StatusLine::grainOut:
            return GrainOutText(s);
        case StatusLine::grainOutF:
            return std::to_string(readField(s.status, f::grainTempOut) / 10) + " " + kDegreeSign +
                   "F";
        case StatusLine::grainSetpoint:
            if (tempControlType(s) || batchOnTimeOrTemp(s))
                return "SP: " +
                       std::to_string(
                           displayDegrees(s, readField(s.status, f::grainTempSetpoint))) +
                       " " + unitText(s);
            return MoistSetpointText(s);
        case StatusLine::moistOutWithControl:
        case StatusLine::moistOutOneModule:
            return MoistOutText(s);
    }
    return "";
}

void drawStatusColumn(Painter& p, const DryerState& s, const StatusColumn& column) {
    for (const StatusRow& row : column.rows) {
        if (!statusShown(s, row.line)) continue;
        const Rgb colour = row.line == StatusLine::control ? ControlText(s).colour : row.colour;
        const Rect box{column.left, row.top, column.right, row.top + 20};
        text(p, statusText(s, row.line), box, column.font, colour);
        if (row.line == StatusLine::grainSetpoint) {
            const bool degrees = tempControlType(s) || batchOnTimeOrTemp(s);
            markIfSending(p, s, degrees ? f::grainTempSetpoint : f::moistureSetpoint, box);
        }
    }
}

using L = StatusLine;
constexpr StatusRow kOneModuleRows[] = {
    {L::mode, 280, kGreen},      {L::control, 290, {}},
    {L::speed, 300, kRed},       {L::batchOrRpm, 310, kWhite},
    {L::rate, 320, kWhite},      {L::total, 330, kWhite},
    {L::grainOut, 340, kYellow}, {L::moistOutOneModule, 350, kGreen},
};
constexpr StatusRow kTwoModuleRows[] = {
    {L::mode, 272, kGreen},       {L::control, 284, {}},           {L::speed, 296, kRed},
    {L::batchOrRpm, 308, kWhite}, {L::rate, 320, kWhite},          {L::total, 332, kWhite},
    {L::grainOutF, 344, kOlive},  {L::grainSetpoint, 356, kOlive},
};
constexpr StatusRow kThreeModuleRows[] = {
    {L::mode, 260, kGreen},      {L::control, 275, {}},        {L::speed, 290, kRed},
    {L::rate, 305, kWhite},      {L::batchOrRpm, 320, kWhite}, {L::total, 335, kWhite},
    {L::grainOut, 350, kYellow},
};
constexpr StatusRow kTowerRows[] = {
    {L::control, 290, {}},
    {L::speed, 300, kRed},
    {L::rpm, 310, kWhite},
    {L::ratePerHour, 320, kWhite},
    {L::totalBushels, 330, kWhite},
    {L::grainOut, 340, kYellow},
    {L::moistOutWithControl, 350, kGreen},
};
constexpr StatusColumn kOneModuleColumn{180, 250, kSmall, kOneModuleRows};
constexpr StatusColumn kTwoModuleColumn{155, 255, kNormal, kTwoModuleRows};
constexpr StatusColumn kThreeModuleColumn{145, 245, kNormal, kThreeModuleRows};
constexpr StatusColumn kTowerColumn{180, 250, kSmall, kTowerRows};

}  // namespace

void DrawOneModuleValues(Painter& p, const DryerState& s) {
    const int type = mcType(s);
    const bool moistOutLine = tempControlType(s);
    p.setPen(1, kGrey);
    line(p, 135, 48, 190, 48);
    line(p, 175, 208, 190, 208);
    statusBracket(p, 285, moistOutLine ? 355 : 345, 157);

    if (stagedBatch(s)) {
        text(p, "Ave In:", {1, 30, 80, 50}, kSmall, kDarkBlue);
        text(p, "Ave Out:", {1, 55, 80, 75}, kSmall, kDarkBlue);
        text(p, MoistAvgText(readField(s.status, f::moistureAvgA)), {1, 40, 80, 70}, kLabel,
             kBrightGreen);
        text(p, MoistAvgText(readField(s.status, f::moistureAvgB)), {1, 65, 80, 95}, kLabel,
             kBrightGreen);
    }

    text(p, percentText(readField(s.status, f::moistureIn)), {192, 40, 250, 60}, kNormal,
         kDarkGreen);
    const bool rice = (readField(s.status, f::dryerModelCode) & 0x04) != 0;
    text(p, rice ? std::string("RICE") : TempText(s, dryerGrainTemp(s, 0)), {195, 200, 250, 220},
         kNormal, kYellow);

    drawStatusColumn(p, s, kOneModuleColumn);

    if (temperatureControl(s) || type == 5 || batchOnTimeOrTemp(s)) {
        const bool dual = dualPlenumMode(s);
        const StatusField shown = readField(s.status, f::dryingMode) != 0 && dual
                                      ? f::grainLoSetpoint
                                      : f::grainTempSetpoint;
        setpoint(p, s, shown, (dual ? "L-SP " : "SP ") + TempText(s, readField(s.status, shown)),
                 {160, 395, 250, 415}, kNormal, kOlive);
        if (dual)
            setpoint(p, s, f::grainHiSetpoint,
                     "U-SP " + TempText(s, readField(s.status, f::grainHiSetpoint)),
                     {160, 380, 250, 400}, kNormal, kOlive);
        largeGrainTemp(p, s, kOneModuleLarge);
    } else {
        largeMoisture(p, s, kOneModuleLarge);
    }
}

void DrawTwoModuleValues(Painter& p, const DryerState& s) {
    p.setPen(2, kGrey);
    line(p, 143, 280, 143, 392);
    line(p, 125, 392, 153, 392);
    line(p, 105, 20, 153, 20);
    line(p, 140, 145, 153, 145);
    for (int y = 280; y <= 364; y += 12)
        line(p, 143, y, 153, y);

    text(p, percentText(readField(s.status, f::moistureIn)), {155, 12, 255, 32}, kNormal,
         kDarkGreen);
    text(p, TempText(s, selectedGrainTemp(s)), {155, 136, 255, 156}, kNormal, kDarkGreen);

    drawStatusColumn(p, s, kTwoModuleColumn);

    text(p, percentText(readField(s.status, f::moistureOut)), {155, 376, 255, 406}, kTwoModuleLarge,
         kGreen);
}

void DrawThreeModuleValues(Painter& p, const DryerState& s) {
    p.setPen(2, kGrey);

    text(p, percentText(readField(s.status, f::moistureIn)), {142, 0, 242, 40}, kThreeModuleLarge,
         kDarkGreen);
    line(p, 100, 15, 138, 15);
    text(p, TempText(s, selectedGrainTemp(s)), {142, 200, 242, 240}, kThreeModuleLarge, kCyan);
    line(p, 115, 215, 138, 215);

    text(p, MoistOutText(s), {142, 380, 242, 420}, kThreeModuleLarge, kGreen);
    if (temperatureControl(s) || batchOnTimeOrTemp(s)) {
        const uint8_t mode = readField(s.status, f::dryingMode);
        if (mode == 0 || mode == 1) {
            const Point lower[] = {{125, 215}, {125, 240}, {138, 240}};
            p.polyline(lower, 3);
            setpoint(p, s, f::grainTempSetpoint,
                     "SP: " + TempText(s, readField(s.status, f::grainTempSetpoint)),
                     {145, 230, 245, 250}, kNormalBold, kYellow);
        } else if (mode == 3) {
            const Point upper[] = {{125, 215}, {125, 190}, {138, 190}};
            const Point lower[] = {{125, 215}, {125, 240}, {138, 240}};
            p.polyline(upper, 3);
            p.polyline(lower, 3);
            setpoint(p, s, f::grainHiSetpoint,
                     "U-SP: " + TempText(s, readField(s.status, f::grainHiSetpoint)),
                     {145, 180, 245, 200}, kNormalBold, kYellow);
            setpoint(p, s, f::grainLoSetpoint,
                     "L-SP: " + TempText(s, readField(s.status, f::grainLoSetpoint)),
                     {145, 230, 245, 250}, kNormalBold, kYellow);
        }
    } else {
        line(p, 125, 374, 138, 374);
        text(p, MoistSetpointText(s), {145, 365, 245, 385}, kNormalBold, kYellow);
    }
    line(p, 105, 395, 138, 395);

    drawStatusColumn(p, s, kThreeModuleColumn);

    constexpr std::array kTicks{268, 283, 298, 313, 327, 344, 358};
    for (int y : kTicks)
        line(p, 125, y, 138, y);
    line(p, 125, 268, 125, 375);
    line(p, 125, 347, 125, 395);
    line(p, 125, 365, 125, 395);
}

void DrawTowerValues(Painter& p, const DryerState& s) {
    const int type = mcType(s);
    p.setPen(1, kRed);
    line(p, 135, 48, 190, 48);
    line(p, 135, 208, 190, 208);
    statusBracket(p, 295, type == 1 ? 355 : 345, 135);

    text(p, percentText(readField(s.status, f::moistureIn)), {192, 40, 250, 60}, kNormal,
         kDarkGreen);
    // The tower shows the grain temperature beside it in degrees F.
    text(p, TempText(dryerGrainTemp(s, 0), false), {195, 200, 250, 220}, kNormal, kYellow);

    drawStatusColumn(p, s, kTowerColumn);

    const int control = readField(s.status, f::mcControl) & 0x3F;
    if (control == 1 || control == 5) {
        setpoint(p, s, f::grainTempSetpoint,
                 "SP " + TempText(s, readField(s.status, f::grainTempSetpoint)),
                 {165, 395, 250, 415}, kNormal, kOlive);
        largeGrainTemp(p, s, kTowerLarge);
    } else {
        largeMoisture(p, s, kTowerLarge);
    }
}
