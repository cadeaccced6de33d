// The picture buttons of the timer selection screen: one normal and one pressed face per
// timer, on the screen's silver panels.

#include "resources/artwork.h"
#include "resources/button_faces.h"
#include "resources/timer_pictures.h"

namespace {

using enum FaceState;

// Dark green body with a white label, standing on the silver of the timer panels.
constexpr FaceStyle kTimerFace{{192, 192, 192}, {74, 150, 96},   {24, 84, 44},
                               {10, 46, 22},    {255, 255, 255}, 20};

constexpr Artwork kArtwork[] = {
    {kLoadDelayFace, 200, 50, face<kTimerFace, normal, "Load Delay">},
    {kLoadDelayFace + 1, 200, 50, face<kTimerFace, pressed, "Load Delay">},
    {kOogTimerFace, 200, 50, face<kTimerFace, normal, "OOG Timer">},
    {kOogTimerFace + 1, 200, 50, face<kTimerFace, pressed, "OOG Timer">},
    {kFanDelayFace, 200, 50, face<kTimerFace, normal, "Fan Delay">},
    {kFanDelayFace + 1, 200, 50, face<kTimerFace, pressed, "Fan Delay">},
    {kCoolDownFace, 200, 50, face<kTimerFace, normal, "Cool Down Timer">},
    {kCoolDownFace + 1, 200, 50, face<kTimerFace, pressed, "Cool Down Timer">},
    {kUnloadDelayFace, 200, 50, face<kTimerFace, normal, "Unload Delay">},
    {kUnloadDelayFace + 1, 200, 50, face<kTimerFace, pressed, "Unload Delay">},
};

}  // namespace

std::span<const Artwork> timerArtwork() {
    return kArtwork;
}
