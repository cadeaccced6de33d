// The trace buttons of the graph window: per trace a face in the strong trace colour (the
// trace is shown) and a pale one (hidden), on the graph window's grey.

#include "resources/artwork.h"
#include "resources/button_faces.h"
#include "resources/colour.h"

namespace {

using enum FaceState;

constexpr Rgb kSurround{192, 192, 192};

// Strong: the trace colour itself with a dark label. Pale: a light tint of it with the
// label in a muted shade of the colour.
constexpr FaceStyle strong(Rgb colour) {
    return {kSurround, lighter(colour, 45), colour, darker(colour, 55), {0, 0, 0}, 16};
}
constexpr FaceStyle pale(Rgb colour) {
    return {kSurround,           lighter(colour, 88),
            lighter(colour, 72), mix(colour, kSurround, 50),
            darker(colour, 45),  16};
}

constexpr Rgb kMoistureIn{0, 255, 0};
constexpr Rgb kGrainTempIn{255, 128, 64};
constexpr Rgb kMoistureOut{0, 255, 255};
constexpr Rgb kGrainTempOut{255, 0, 255};
constexpr Rgb kDryerTemp{255, 255, 0};
constexpr Rgb kMeterRolls{255, 0, 0};

constexpr FaceStyle kMoistureInOn = strong(kMoistureIn), kMoistureInOff = pale(kMoistureIn);
constexpr FaceStyle kGrainTempInOn = strong(kGrainTempIn), kGrainTempInOff = pale(kGrainTempIn);
constexpr FaceStyle kMoistureOutOn = strong(kMoistureOut), kMoistureOutOff = pale(kMoistureOut);
constexpr FaceStyle kGrainTempOutOn = strong(kGrainTempOut), kGrainTempOutOff = pale(kGrainTempOut);
constexpr FaceStyle kDryerTempOn = strong(kDryerTemp), kDryerTempOff = pale(kDryerTemp);
// The red is dark enough for a white label.
constexpr FaceStyle kMeterRollsOn{
    kSurround, lighter(kMeterRolls, 35), kMeterRolls, darker(kMeterRolls, 55), {255, 255, 255}, 16};
constexpr FaceStyle kMeterRollsOff = pale(kMeterRolls);

// 112 x 35: the button (110 x 33) shows the face without its drop shadow.
constexpr Artwork kArtwork[] = {
    {229, 112, 35, face<kMoistureInOn, normal, "Moisture In">},
    {230, 112, 35, face<kMoistureInOff, normal, "Moisture In">},
    {231, 112, 35, face<kGrainTempInOn, normal, "Grain Temp In">},
    {232, 112, 35, face<kGrainTempInOff, normal, "Grain Temp In">},
    {233, 112, 35, face<kMoistureOutOn, normal, "Moisture Out">},
    {234, 112, 35, face<kMoistureOutOff, normal, "Moisture Out">},
    {235, 112, 35, face<kGrainTempOutOn, normal, "Grain Temp Out">},
    {236, 112, 35, face<kGrainTempOutOff, normal, "Grain Temp Out">},
    {237, 112, 35, face<kDryerTempOn, normal, "Dryer Temp">},
    {238, 112, 35, face<kDryerTempOff, normal, "Dryer Temp">},
    {239, 112, 35, face<kMeterRollsOn, normal, "Meter Rolls">},
    {240, 112, 35, face<kMeterRollsOff, normal, "Meter Rolls">},
};

}  // namespace

std::span<const Artwork> graphArtwork() {
    return kArtwork;
}
