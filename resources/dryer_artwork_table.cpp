// The pictures of the dryer picture window by bitmap id: size and drawing code.

#include "resources/artwork.h"
#include "resources/dryer_pictures.h"

namespace {

using enum FanState;

constexpr Artwork kArtwork[] = {
    // Fan/heaters, large, medium and small: each state in three frames of turning blades.
    {292, 83, 85, fanHeater<off, 0>},
    {293, 83, 85, fanHeater<off, 1>},
    {294, 83, 85, fanHeater<off, 2>},
    {295, 83, 85, fanHeater<run, 0>},
    {296, 83, 85, fanHeater<run, 1>},
    {297, 83, 85, fanHeater<run, 2>},
    {304, 83, 85, fanHeater<heat, 0>},
    {305, 83, 85, fanHeater<heat, 1>},
    {306, 83, 85, fanHeater<heat, 2>},
    {301, 83, 85, fanHeater<flame, 0>},
    {302, 83, 85, fanHeater<flame, 1>},
    {303, 83, 85, fanHeater<flame, 2>},
    {341, 56, 57, fanHeater<off, 0>},
    {342, 56, 57, fanHeater<off, 1>},
    {343, 56, 57, fanHeater<off, 2>},
    {344, 56, 57, fanHeater<run, 0>},
    {345, 56, 57, fanHeater<run, 1>},
    {346, 56, 57, fanHeater<run, 2>},
    {350, 56, 57, fanHeater<heat, 0>},
    {351, 56, 57, fanHeater<heat, 1>},
    {352, 56, 57, fanHeater<heat, 2>},
    {347, 56, 57, fanHeater<flame, 0>},
    {348, 56, 57, fanHeater<flame, 1>},
    {349, 56, 57, fanHeater<flame, 2>},
    {325, 44, 45, fanHeater<off, 0>},
    {326, 44, 45, fanHeater<off, 1>},
    {327, 44, 45, fanHeater<off, 2>},
    {328, 44, 45, fanHeater<run, 0>},
    {329, 44, 45, fanHeater<run, 1>},
    {330, 44, 45, fanHeater<run, 2>},
    {331, 44, 45, fanHeater<heat, 0>},
    {332, 44, 45, fanHeater<heat, 1>},
    {333, 44, 45, fanHeater<heat, 2>},
    {334, 44, 45, fanHeater<flame, 0>},
    {335, 44, 45, fanHeater<flame, 1>},
    {336, 44, 45, fanHeater<flame, 2>},
    // Load and unload augers, large, medium and small, in three frames of turning flight.
    {310, 29, 29, animated<drawAuger, 0>},
    {311, 29, 29, animated<drawAuger, 1>},
    {316, 29, 29, animated<drawAuger, 2>},
    {360, 19, 19, animated<drawAuger, 0>},
    {361, 19, 19, animated<drawAuger, 1>},
    {362, 19, 19, animated<drawAuger, 2>},
    {354, 15, 15, animated<drawAuger, 0>},
    {355, 15, 15, animated<drawAuger, 1>},
    {356, 15, 15, animated<drawAuger, 2>},
    // Meter rolls, large, medium and small, in three frames of turning flutes.
    {317, 17, 17, animated<drawMeterRoll, 0>},
    {318, 17, 17, animated<drawMeterRoll, 1>},
    {319, 17, 17, animated<drawMeterRoll, 2>},
    {363, 12, 12, animated<drawMeterRoll, 0>},
    {364, 12, 12, animated<drawMeterRoll, 1>},
    {365, 12, 12, animated<drawMeterRoll, 2>},
    {357, 9, 9, animated<drawMeterRoll, 0>},
    {358, 9, 9, animated<drawMeterRoll, 1>},
    {359, 9, 9, animated<drawMeterRoll, 2>},
    // Dryer bodies.
    {291, 180, 315, dryerBody<DryerBody::oneModule>},
    {340, 122, 420, dryerBody<DryerBody::twoModules>},
    {324, 86, 420, dryerBody<DryerBody::threeModules>},
    {407, 150, 360, dryerBody<DryerBody::tower>},
    // The tower's parts: burner housing and flame by the fan frame, load spout, unload
    // conveyor and metering wheel by their auger frames, and the two status lamps.
    {418, 46, 28, animated<drawBurnerHousing, 0>},
    {419, 46, 28, animated<drawBurnerHousing, 1>},
    {420, 46, 28, animated<drawBurnerHousing, 2>},
    {408, 42, 42, animated<drawTowerFlame, 0>},
    {409, 42, 42, animated<drawTowerFlame, 1>},
    {410, 42, 42, animated<drawTowerFlame, 2>},
    {422, 43, 40, animated<drawLoadSpout, 0>},
    {423, 43, 40, animated<drawLoadSpout, 1>},
    {424, 43, 40, animated<drawLoadSpout, 2>},
    {430, 71, 16, animated<drawUnloadConveyor, 0>},
    {431, 71, 16, animated<drawUnloadConveyor, 1>},
    {432, 71, 16, animated<drawUnloadConveyor, 2>},
    {425, 38, 38, animated<drawMeteringWheel, 0>},
    {426, 38, 38, animated<drawMeteringWheel, 1>},
    {427, 38, 38, animated<drawMeteringWheel, 2>},
    {428, 7, 9, statusLamp<false>},
    {429, 7, 9, statusLamp<true>},
    {433, 11, 9, statusLamp<false>},
    {434, 11, 9, statusLamp<true>},
    // Brand badges: on a plate on the body, or bare beside it; and the service indicator.
    {487, 32, 18, badge<BadgeShape::flat, true>},
    {489, 32, 18, badge<BadgeShape::flat, false>},
    {485, 32, 29, badge<BadgeShape::tall, true>},
    {490, 32, 29, badge<BadgeShape::tall, false>},
    {462, 25, 25, drawServiceIndicator},
};

}  // namespace

std::span<const Artwork> dryerPictureArtwork() {
    return kArtwork;
}
