// The animated picture of the dryer with its values: the dryer body, a fan/heater per
// plenum coloured by fan and burner state, turning blades, moving augers and meter rolls,
// the brand badge and the service indicator, then the value overlay of the variant. The
// 100 ms tick steps the animation frames and repaints; this window only draws.

#include <array>
#include <cstdint>

#include "animation/phases.h"
#include "link/dryer_state.h"
#include "platform/panel/colours.h"
#include "platform/panel/dialog.h"
#include "platform/panel/painter.h"
#include "status/picture_overlay.h"
#include "status/status_procs.h"

namespace {

namespace f = field;

// --- Variants and fan/heater states ---------------------------------------------------------

enum class DryerPictureVariant : uint8_t { OneModule, TwoModule, ThreeModule, Tower };

// Chosen afresh at every paint: the module count first, then the model code.
DryerPictureVariant chooseVariant(const DryerState& s) {
    const uint8_t modules = readField(s.status, f::moduleCountCode);
    if (modules == 1) return DryerPictureVariant::TwoModule;
    if (modules == 2) return DryerPictureVariant::ThreeModule;
    const uint8_t model = readField(s.status, f::dryerModelCode);
    if (model & 0x80) return DryerPictureVariant::OneModule;
    if (model & 0x20) return DryerPictureVariant::Tower;
    return DryerPictureVariant::OneModule;
}

enum class FanPictureState : uint8_t { OFF, RUN, HEAT, FLAME };

// Ignition bit 1 means the burner is lit (HEAT, or FLAME while burner bit 2 shows the
// flame); ignition bit 0 alone means the fan runs.
FanPictureState fanPictureState(const DryerState& s, int plenum) {
    const int ignition = readField(s.status, f::ignitionState.plenum(plenum));
    const int burner = readField(s.status, f::burnerState.plenum(plenum));
    if (ignition & 0x02) return (burner & 0x04) ? FanPictureState::FLAME : FanPictureState::HEAT;
    if (ignition & 0x01) return FanPictureState::RUN;
    return FanPictureState::OFF;
}

// Three animation frames of a picture.
using Frames = std::array<int, 3>;

// --- Fan/heater pictures --------------------------------------------------------------------

enum class FanSize : uint8_t { large, medium, small };

// By size, then OFF, RUN, HEAT, FLAME, then frame.
constexpr std::array<std::array<Frames, 4>, 3> kFanPictures{{
    {{{292, 293, 294}, {295, 296, 297}, {304, 305, 306}, {301, 302, 303}}},  // large 83 x 85
    {{{341, 342, 343}, {344, 345, 346}, {350, 351, 352}, {347, 348, 349}}},  // medium 56 x 57
    {{{325, 326, 327}, {328, 329, 330}, {331, 332, 333}, {334, 335, 336}}},  // small 44 x 45
}};

struct FanPlacement {
    int plenum;
    FanSize size;
    Point at;
};

// The fan/heaters drawn for one fan/heater count code, in drawing order.
struct FanRow {
    int count;
    std::array<FanPlacement, 6> fans;
};

constexpr int kFanCountCodes = 5;

// Per variant: rows for count codes 0..4, then the row of unknown codes (only the
// fan/heaters that every count code draws).
using FanTable = std::array<FanRow, kFanCountCodes + 1>;

constexpr FanPlacement large(int plenum, int x, int y) {
    return {plenum, FanSize::large, {x, y}};
}
constexpr FanPlacement medium(int plenum, int x, int y) {
    return {plenum, FanSize::medium, {x, y}};
}
constexpr FanPlacement small(int plenum, int x, int y) {
    return {plenum, FanSize::small, {x, y}};
}

constexpr FanTable kOneModuleFans{{
    {1, {large(1, 48, 145)}},
    {2, {large(2, 48, 100), large(1, 48, 190)}},
    {3, {medium(3, 63, 95), medium(2, 63, 155), medium(1, 63, 215)}},
    {0, {}},
    {0, {}},
    {0, {}},
}};

constexpr FanTable kTwoModuleFans{{
    {2, {medium(2, 48, 245), medium(1, 48, 310)}},
    {2, {medium(2, 48, 92), medium(1, 48, 277)}},
    {3, {medium(3, 48, 92), medium(2, 48, 245), medium(1, 48, 310)}},
    {4, {medium(4, 48, 60), medium(3, 48, 125), medium(2, 48, 245), medium(1, 48, 310)}},
    {3, {medium(3, 48, 125), medium(2, 48, 245), medium(1, 48, 310)}},
    {2, {medium(2, 48, 245), medium(1, 48, 310)}},
}};

constexpr FanTable kThreeModuleFans{{
    {2, {small(2, 46, 295), small(1, 46, 343)}},
    {2, {small(2, 46, 295), small(1, 46, 343)}},
    {3, {small(3, 46, 63), small(2, 46, 191), small(1, 46, 319)}},
    {4, {small(4, 46, 63), small(3, 46, 191), small(2, 46, 295), small(1, 46, 343)}},
    {6,
     {small(6, 46, 39), small(5, 46, 87), small(4, 46, 167), small(3, 46, 215), small(2, 46, 295),
      small(1, 46, 343)}},
    {2, {small(2, 46, 295), small(1, 46, 343)}},
}};

// --- The module variants --------------------------------------------------------------------

// The brand badge: bit 1 of dryerConfigFlags picks the brand; the variant's fan count code
// picks the picture that fits beside the fans.
constexpr int kBadgeBrandA = 487, kBadgeBrandAOther = 489;  // 32 x 18
constexpr int kBadgeBrandB = 485, kBadgeBrandBOther = 490;  // 32 x 29

constexpr int kServiceIndicator = 462;  // 25 x 25
constexpr Point kServiceIndicatorAt{0, 0};

// The dryer bodies have no ids of their own in the fan/heater and auger ranges; each sits
// just below the first fan/heater picture of its size.
constexpr int kOneModuleBody = 291;    // 180 x 315
constexpr int kTwoModuleBody = 340;    // 122 x 420
constexpr int kThreeModuleBody = 324;  // 86 x 420
constexpr int kTowerBody = 407;        // 150 x 360

struct ModuleLayout {
    int body;
    Point bodyAt;
    int badgeCountCode;  // the fan count code at which the badge sits beside the fans
    Point badgeAt, badgeOtherwiseAt;
    const FanTable* fans;
    Frames auger;  // load and unload augers share the pictures
    Point loadAugerAt, unloadAugerAt;
    Frames meterRoll;
    Point leftRollAt, rightRollAt;
};

constexpr ModuleLayout kOneModule{
    kOneModuleBody,  {0, 25},  0,         {75, 100},       {185, 100}, &kOneModuleFans,
    {310, 311, 316}, {75, 35}, {75, 292}, {317, 318, 319}, {55, 282},  {107, 282},
};
constexpr ModuleLayout kTwoModule{
    kTwoModuleBody,  {15, 0},  2,         {60, 65},        {175, 65}, &kTwoModuleFans,
    {360, 361, 362}, {63, 12}, {67, 380}, {363, 364, 365}, {49, 368}, {91, 368},
};
constexpr ModuleLayout kThreeModule{
    kThreeModuleBody, {25, 0}, 3,         {52, 165},       {152, 165}, &kThreeModuleFans,
    {354, 355, 356},  {60, 5}, {62, 395}, {357, 358, 359}, {52, 388},  {77, 388},
};

// --- The tower ------------------------------------------------------------------------------

constexpr Point kTowerBodyAt{0, 0};
constexpr Frames kTowerBurnerHousing{418, 419, 420};  // 46 x 28, by fan frame of plenum 1
constexpr Point kTowerBurnerHousingAt{51, 232};
constexpr Frames kTowerFlame{408, 409, 410};  // 42 x 42, while plenum 1's burner is lit
constexpr Point kTowerFlameAt{52, 175};
constexpr Frames kTowerLoadSpout{422, 423, 424};  // 43 x 40
constexpr Point kTowerLoadSpoutAt{43, 10};
constexpr Frames kTowerUnloadConveyor{430, 431, 432};  // 71 x 16
constexpr Point kTowerUnloadConveyorAt{66, 326};
constexpr Frames kTowerMeteringWheel{425, 426, 427};  // 38 x 38, by the slow unload frame
constexpr Point kTowerMeteringWheelAt{55, 308};
// Lamps by bit 3 of pictureDetail: {clear, set}.
constexpr std::array<int, 2> kTowerLampA{428, 429};  // 7 x 9
constexpr Point kTowerLampAAt{118, 80};
constexpr std::array<int, 2> kTowerLampB{433, 434};  // 11 x 9
constexpr Point kTowerLampBAt{93, 53};

// --- The staged batch caution ---------------------------------------------------------------

constexpr char kCautionText[] =
    "BATCH OPERATION REQUIRES THE UNLOAD TO BE IN AUTO! UNLOAD WILL NOT STOP IN MANUAL!";
constexpr char kCautionCaption[] = "CONTINUE?";

// Set while the caution has been shown for the present condition; cleared when the
// condition goes away.
uint8_t cautionShown = 0;

void showCaution() {
    messageBox(nullptr, kCautionText, kCautionCaption, MbButtons::ok, MbIcon::none);
}

// The box is modal and runs its own loop; opened from inside a paint it would hold the
// paint pass, so it is posted to run right after this paint. The mark is set now, so the
// paints while the box is open do not open it again.
void checkBatchCaution(const DryerState& s) {
    const bool condition =
        readField(s.status, f::dryingMode) == 1 && (readField(s.status, f::controlFlags) & 0x02);
    if (!condition) {
        cautionShown = 0;
        return;
    }
    if (cautionShown) return;
    cautionShown = 1;
    postToUiThread(showCaution);
}

// --- Drawing --------------------------------------------------------------------------------

// Copies the picture 1:1. A picture that does not load draws nothing.
void drawPicture(Painter& painter, int bitmapId, Point at) {
    if (Picture picture = artworkPicture(bitmapId)) painter.picture(picture, at);
}

int frameIndex(int frame) {
    return frame >= 0 && frame < 3 ? frame : 0;
}

void drawFrame(Painter& painter, const Frames& frames, int frame, Point at) {
    drawPicture(painter, frames[frameIndex(frame)], at);
}

void drawFan(Painter& painter, const DryerState& s, const FanPlacement& fan) {
    const auto& states = kFanPictures[static_cast<int>(fan.size)];
    const Frames& frames = states[static_cast<int>(fanPictureState(s, fan.plenum))];
    drawFrame(painter, frames, phases.fanFrame[fan.plenum], fan.at);
}

void drawServiceIndicator(Painter& painter, const DryerState& s) {
    if (readField(s.status, f::shutdownFlags) & 0x80)
        drawPicture(painter, kServiceIndicator, kServiceIndicatorAt);
}

void drawModules(Painter& painter, const DryerState& s, const ModuleLayout& m) {
    drawPicture(painter, m.body, m.bodyAt);

    const uint8_t countCode = readField(s.status, f::fanHeaterCountCode);
    const bool beside = countCode == m.badgeCountCode;
    const bool brandA = (readField(s.status, f::dryerConfigFlags) & 0x02) != 0;
    const int badge = brandA ? (beside ? kBadgeBrandA : kBadgeBrandAOther)
                             : (beside ? kBadgeBrandB : kBadgeBrandBOther);
    drawPicture(painter, badge, beside ? m.badgeAt : m.badgeOtherwiseAt);

    const FanRow& row = (*m.fans)[countCode < kFanCountCodes ? countCode : kFanCountCodes];
    for (int i = 0; i < row.count; ++i)
        drawFan(painter, s, row.fans[i]);

    drawFrame(painter, m.auger, phases.loadAugerFrame, m.loadAugerAt);
    drawFrame(painter, m.auger, phases.unloadAugerFrame, m.unloadAugerAt);
    drawFrame(painter, m.meterRoll, phases.meterRollFrame[0], m.leftRollAt);
    drawFrame(painter, m.meterRoll, phases.meterRollFrame[1], m.rightRollAt);
    drawServiceIndicator(painter, s);
}

void drawTower(Painter& painter, const DryerState& s) {
    drawPicture(painter, kTowerBody, kTowerBodyAt);
    drawFrame(painter, kTowerBurnerHousing, phases.fanFrame[1], kTowerBurnerHousingAt);
    if (readField(s.status, f::ignitionState.plenum(1)) & 0x02)
        drawFrame(painter, kTowerFlame, phases.fanFrame[1], kTowerFlameAt);
    drawFrame(painter, kTowerLoadSpout, phases.loadAugerFrame, kTowerLoadSpoutAt);
    drawFrame(painter, kTowerUnloadConveyor, phases.unloadAugerFrame, kTowerUnloadConveyorAt);
    drawFrame(painter, kTowerMeteringWheel, phases.unloadSlowFrame, kTowerMeteringWheelAt);
    const int lit = (readField(s.status, f::pictureDetail) & 0x08) ? 1 : 0;
    drawPicture(painter, kTowerLampA[lit], kTowerLampAAt);
    drawPicture(painter, kTowerLampB[lit], kTowerLampBAt);
    drawServiceIndicator(painter, s);
}

void paintPicture(Painter& painter) {
    const DryerState& s = theDryer();
    painter.fillRect({0, 0, painter.width(), painter.height()}, kBlack);
    switch (chooseVariant(s)) {
        case DryerPictureVariant::OneModule:
            checkBatchCaution(s);
            drawModules(painter, s, kOneModule);
            DrawOneModuleValues(painter, s);
            break;
        case DryerPictureVariant::TwoModule:
            drawModules(painter, s, kTwoModule);
            DrawTwoModuleValues(painter, s);
            break;
        case DryerPictureVariant::ThreeModule:
            drawModules(painter, s, kThreeModule);
            DrawThreeModuleValues(painter, s);
            break;
        case DryerPictureVariant::Tower:
            drawTower(painter, s);
            DrawTowerValues(painter, s);
            break;
    }
}

}  // namespace

intptr_t dryerPictureProc(Window, Msg msg, const MsgArg& arg) {
    switch (msg) {
        case Msg::create:
        case Msg::destroy:
            return 0;
        case Msg::paint:
            if (arg.painter) paintPicture(*arg.painter);
            return 1;
        default:
            return 0;
    }
}
