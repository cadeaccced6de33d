// The process values over the dryer picture: incoming moisture, the grain temperature
// beside the body, the block of status lines, the setpoint and, in large digits, the
// discharge moisture or the grain temperature, tied to the picture by thin leader lines.

#include "status/picture_overlay.h"

#include <array>
#include <string>

#include "platform/colours.h"
#include "status/value_text.h"

namespace {

// --- Status bytes read ----------------------------------------------------------------------

constexpr int kDryingMode = 8;           // 1: staged batch
constexpr int kDryerGrainTemp0 = 93;     // u16le signed whole degrees F; index 1 at 91, 2 at 89
constexpr int kGrainTempSetpoint = 149;  // u16le whole degrees F
constexpr int kGrainHiSetpoint = 151;
constexpr int kGrainLoSetpoint = 153;
constexpr int kBushelsPerHour = 173;   // u16be
constexpr int kMeterRollOptions = 49;  // bit 5: meter roll disabled
constexpr int kTotalBushels = 164;     // u32le, 1/3600 bushel
constexpr int kGrainTempSelect = 184;
constexpr int kMcControl = 187;    // bits 0-2 mcType
constexpr int kMoistureOut = 189;  // u16be tenths of a percent
constexpr int kMoistureIn = 191;
constexpr int kGrainTempOut = 193;  // u16be signed tenths of a degree F
constexpr int kMoistureSetpoint = 199;
constexpr int kBatchCount = 221;      // u16be
constexpr int kDryerModelCode = 225;  // bit 2: rice
constexpr int kMoistureAvgA = 247;
constexpr int kMoistureAvgB = 249;
constexpr int kDryingControl = 257;  // bit 1 dualPlenumMode; bits 4 TIME, 5 TEMP

// --- Colours and fonts ----------------------------------------------------------------------

constexpr Rgb kDarkGreen{0, 200, 0};
constexpr Rgb kBrightGreen{0, 250, 0};
constexpr Rgb kOlive{200, 200, 0};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kDarkBlue{0, 0, 150};
constexpr Rgb kGrey{175, 175, 175};

constexpr Font kSmall{12, 500};
constexpr Font kLabel{18, 500};
constexpr Font kNormal{16, 500};
constexpr Font kNormalBold{16, 800};
constexpr Font kTwoModuleLarge{30, 700};
constexpr Font kThreeModuleLarge{30, 800};

// --- Dryer values ---------------------------------------------------------------------------

int mcType(const DryerState& s) {
    return s.status[kMcControl] & 0x07;
}
bool stagedBatch(const DryerState& s) {
    return s.status[kDryingMode] == 1;
}
bool dualPlenumMode(const DryerState& s) {
    return (s.status[kDryingControl] & 0x02) != 0;
}
// Staged batch drying that ends on time or on temperature.
bool batchOnTimeOrTemp(const DryerState& s) {
    return stagedBatch(s) && (s.status[kDryingControl] & 0x30) != 0;
}
// Moisture control set to temperature alone: bits 0-5 of mcControl are exactly 1.
bool temperatureControl(const DryerState& s) {
    return (s.status[kMcControl] & 0x3F) == 1;
}
bool meterRollDisabled(const DryerState& s) {
    return (s.status[kMeterRollOptions] & 0x20) != 0;
}

int dryerGrainTemp(const DryerState& s, int index) {
    return le16s(s.status, kDryerGrainTemp0 - 2 * index);
}
// The grain temperature that grainTempSelect designates; any other selector shows index 2.
int selectedGrainTemp(const DryerState& s) {
    const uint8_t select = s.status[kGrainTempSelect];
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
    return "BAT " + std::to_string(be16(s.status, kBatchCount));
}

// --- Drawing --------------------------------------------------------------------------------

// Every value keeps its rectangle; a text too wide for it is drawn in a lower font, so that
// no digit or letter is cut off.
void text(Painter& p, const std::string& str, Rect r, Font font, Rgb colour,
          uint32_t align = alignLeft) {
    p.text(str, r, font, colour, align | alignFit);
}

// One line of a status block: `left`..`right`, 20 pixels high from `top`.
Rect statusLine(int left, int right, int top) {
    return {left, top, right, top + 20};
}

void controlLine(Painter& p, Rect r, Font font, const DryerState& s) {
    const ColouredText control = ControlText(s);
    text(p, control.text, r, font, control.colour);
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
    text(p, "SP " + percentText(be16(s.status, kMoistureSetpoint)), {165, 395, 250, 415}, kNormal,
         kOlive);
    text(p, TenthsText(be16(s.status, kMoistureOut)), at.digits, at.digitFont, kGreen, alignRight);
    text(p, "%", at.unit, at.percentFont, kGreen);
}

}  // namespace

void DrawOneModuleValues(Painter& p, const DryerState& s) {
    const int type = mcType(s);
    const bool moistOutLine = type == 1 || type == 5;
    p.setPen(1, kGrey);
    line(p, 135, 48, 190, 48);
    line(p, 175, 208, 190, 208);
    statusBracket(p, 285, moistOutLine ? 355 : 345, 157);

    if (stagedBatch(s)) {
        text(p, "Ave In:", {1, 30, 80, 50}, kSmall, kDarkBlue);
        text(p, "Ave Out:", {1, 55, 80, 75}, kSmall, kDarkBlue);
        text(p, MoistAvgText(be16(s.status, kMoistureAvgA)), {1, 40, 80, 70}, kLabel, kBrightGreen);
        text(p, MoistAvgText(be16(s.status, kMoistureAvgB)), {1, 65, 80, 95}, kLabel, kBrightGreen);
    }

    text(p, percentText(be16(s.status, kMoistureIn)), {192, 40, 250, 60}, kNormal, kDarkGreen);
    const bool rice = (s.status[kDryerModelCode] & 0x04) != 0;
    text(p, rice ? std::string("RICE") : TempText(s, dryerGrainTemp(s, 0)), {195, 200, 250, 220},
         kNormal, kYellow);

    text(p, ModeText(s), statusLine(180, 250, 280), kSmall, kGreen);
    controlLine(p, statusLine(180, 250, 290), kSmall, s);
    text(p, SpeedText(s), statusLine(180, 250, 300), kSmall, kRed);
    text(p, stagedBatch(s) ? batchCountText(s) : RpmText(s), statusLine(180, 250, 310), kSmall,
         kWhite);
    text(p, RateText(s), statusLine(180, 250, 320), kSmall, kWhite);
    text(p, TotalText(s), statusLine(180, 250, 330), kSmall, kWhite);
    text(p, GrainOutText(s), statusLine(180, 250, 340), kSmall, kYellow);
    if (moistOutLine || (s.status[kDryingControl] & 0x10))
        text(p, MoistOutText(s), statusLine(180, 250, 350), kSmall, kGreen);

    if (temperatureControl(s) || type == 5 || batchOnTimeOrTemp(s)) {
        const bool dual = dualPlenumMode(s);
        const int setpoint = le16(
            s.status, s.status[kDryingMode] != 0 && dual ? kGrainLoSetpoint : kGrainTempSetpoint);
        text(p, (dual ? "L-SP " : "SP ") + TempText(s, setpoint), {160, 395, 250, 415}, kNormal,
             kOlive);
        if (dual)
            text(p, "U-SP " + TempText(s, le16(s.status, kGrainHiSetpoint)), {160, 380, 250, 400},
                 kNormal, kOlive);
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

    text(p, percentText(be16(s.status, kMoistureIn)), {155, 12, 255, 32}, kNormal, kDarkGreen);
    text(p, TempText(s, selectedGrainTemp(s)), {155, 136, 255, 156}, kNormal, kDarkGreen);

    text(p, ModeText(s), statusLine(155, 255, 272), kNormal, kGreen);
    controlLine(p, statusLine(155, 255, 284), kNormal, s);
    text(p, SpeedText(s), statusLine(155, 255, 296), kNormal, kRed);
    text(p, stagedBatch(s) ? batchCountText(s) : RpmText(s), statusLine(155, 255, 308), kNormal,
         kWhite);
    text(p, RateText(s), statusLine(155, 255, 320), kNormal, kWhite);
    text(p, TotalText(s), statusLine(155, 255, 332), kNormal, kWhite);
    // This picture always shows the discharge temperature in degrees F.
    const int grainOut = be16s(s.status, kGrainTempOut) / 10;
    text(p, std::to_string(grainOut) + " " + kDegreeSign + "F", statusLine(155, 255, 344), kNormal,
         kOlive);
    const int type = mcType(s);
    if (type == 1 || type == 5 || batchOnTimeOrTemp(s)) {
        const int setpoint = displayDegrees(s, le16(s.status, kGrainTempSetpoint));
        text(p, "SP: " + std::to_string(setpoint) + " " + unitText(s), statusLine(155, 255, 356),
             kNormal, kOlive);
    } else {
        text(p, MoistSetpointText(s), statusLine(155, 255, 356), kNormal, kOlive);
    }

    text(p, percentText(be16(s.status, kMoistureOut)), {155, 376, 255, 406}, kTwoModuleLarge,
         kGreen);
}

void DrawThreeModuleValues(Painter& p, const DryerState& s) {
    p.setPen(2, kGrey);

    text(p, percentText(be16(s.status, kMoistureIn)), {142, 0, 242, 40}, kThreeModuleLarge,
         kDarkGreen);
    line(p, 100, 15, 138, 15);
    text(p, TempText(s, selectedGrainTemp(s)), {142, 200, 242, 240}, kThreeModuleLarge, kCyan);
    line(p, 115, 215, 138, 215);

    text(p, MoistOutText(s), {142, 380, 242, 420}, kThreeModuleLarge, kGreen);
    if (temperatureControl(s) || batchOnTimeOrTemp(s)) {
        const uint8_t mode = s.status[kDryingMode];
        if (mode == 0 || mode == 1) {
            const Point lower[] = {{125, 215}, {125, 240}, {138, 240}};
            p.polyline(lower, 3);
            text(p, "SP: " + TempText(s, le16(s.status, kGrainTempSetpoint)), {145, 230, 245, 250},
                 kNormalBold, kYellow);
        } else if (mode == 3) {
            const Point upper[] = {{125, 215}, {125, 190}, {138, 190}};
            const Point lower[] = {{125, 215}, {125, 240}, {138, 240}};
            p.polyline(upper, 3);
            p.polyline(lower, 3);
            text(p, "U-SP: " + TempText(s, le16(s.status, kGrainHiSetpoint)), {145, 180, 245, 200},
                 kNormalBold, kYellow);
            text(p, "L-SP: " + TempText(s, le16(s.status, kGrainLoSetpoint)), {145, 230, 245, 250},
                 kNormalBold, kYellow);
        }
    } else {
        line(p, 125, 374, 138, 374);
        text(p, MoistSetpointText(s), {145, 365, 245, 385}, kNormalBold, kYellow);
    }
    line(p, 105, 395, 138, 395);

    text(p, ModeText(s), statusLine(145, 245, 260), kNormal, kGreen);
    controlLine(p, statusLine(145, 245, 275), kNormal, s);
    text(p, SpeedText(s), statusLine(145, 245, 290), kNormal, kRed);
    text(p, RateText(s), statusLine(145, 245, 305), kNormal, kWhite);
    text(p, stagedBatch(s) ? batchCountText(s) : RpmText(s), statusLine(145, 245, 320), kNormal,
         kWhite);
    text(p, TotalText(s), statusLine(145, 245, 335), kNormal, kWhite);
    text(p, GrainOutText(s), statusLine(145, 245, 350), kNormal, kYellow);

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

    text(p, percentText(be16(s.status, kMoistureIn)), {192, 40, 250, 60}, kNormal, kDarkGreen);
    // The tower shows the grain temperature beside it in degrees F.
    text(p, TempText(dryerGrainTemp(s, 0), false), {195, 200, 250, 220}, kNormal, kYellow);

    controlLine(p, statusLine(180, 250, 290), kSmall, s);
    text(p, SpeedText(s), statusLine(180, 250, 300), kSmall, kRed);
    text(p, RpmText(s), statusLine(180, 250, 310), kSmall, kWhite);
    const bool disabled = meterRollDisabled(s);
    text(p, disabled ? "DISABLED" : "BPH " + std::to_string(be16(s.status, kBushelsPerHour)),
         statusLine(180, 250, 320), kSmall, kWhite);
    text(p, disabled ? "DISABLED" : "TB " + std::to_string(le32(s.status, kTotalBushels) / 3600),
         statusLine(180, 250, 330), kSmall, kWhite);
    text(p, GrainOutText(s), statusLine(180, 250, 340), kSmall, kYellow);
    if (type == 1 || type == 5) text(p, MoistOutText(s), statusLine(180, 250, 350), kSmall, kGreen);

    const int control = s.status[kMcControl] & 0x3F;
    if (control == 1 || control == 5) {
        text(p, "SP " + TempText(s, le16(s.status, kGrainTempSetpoint)), {165, 395, 250, 415},
             kNormal, kOlive);
        largeGrainTemp(p, s, kTowerLarge);
    } else {
        largeMoisture(p, s, kTowerLarge);
    }
}
