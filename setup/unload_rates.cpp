#include "setup/unload_rates.h"

#include <iterator>

#include "setup/dryer_models.h"
#include "setup/setup_text.h"

namespace {

// Dryer length in feet by length code; the last length holds for every code above the table,
// as the last capacity row does for the model indexes above it.
constexpr int kLengthFeet[] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 34, 36, 38, 40};
constexpr int kLengthCodes = static_cast<int>(std::size(kLengthFeet));

// Bushels per hour per foot of dryer length at full rate, by meter-roll size.
constexpr float kPerFootFourInchRolls = 129.6f;
constexpr float kPerFoot = 140.6202f;
constexpr int kFourInchRollsBit = 1;  // of dryerConfigFlags

}  // namespace

int dryerLengthFeet(int lengthCode) {
    if (lengthCode < 0) return kLengthFeet[0];
    return kLengthFeet[lengthCode < kLengthCodes ? lengthCode : kLengthCodes - 1];
}

float unloadBushelsPerHour(const SharedByte* status, int percent) {
    const float f = static_cast<float>(percent) * 0.01f;
    const int code = fieldByte(status, field::dryerLengthCode);
    if (fieldBit(status, field::dryerModelCode, kModelCapacityBit))
        return f * static_cast<float>(modelCapacityBph(code));
    const float perFoot = fieldBit(status, field::dryerConfigFlags, kFourInchRollsBit)
                              ? kPerFootFourInchRolls
                              : kPerFoot;
    return static_cast<float>(dryerLengthFeet(code)) * f * perFoot;
}

std::string unloadRateNote(const SharedByte* status) {
    const int code = fieldByte(status, field::dryerLengthCode);
    if (fieldBit(status, field::dryerModelCode, kModelLengthNoteBit))
        return textf("*Based upon %dft dryer @ 17.5 RPM.", dryerLengthFeet(code));
    if (fieldBit(status, field::dryerModelCode, kModelCapacityBit))
        return textf("*Based upon %d BPH capacity.", modelCapacityBph(code));
    return "";
}
