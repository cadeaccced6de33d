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
};

}  // namespace

std::span<const Artwork> dryerPictureArtwork() {
    return kArtwork;
}
