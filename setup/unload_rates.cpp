#include "setup/unload_rates.h"

#include <iterator>

#include "setup/setup_text.h"

namespace {

constexpr int kLengthFeet[] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 34, 36, 38, 40};

// Rated capacity of a model-number dryer: the length code holds the model index.
int capacityBph(int modelIndex) {
    if (modelIndex < 7) return 3000;
    if (modelIndex < 10) return 4000;
    if (modelIndex == 10) return 6400;
    return 8000;
}

// Bushels per hour per foot of dryer length at full rate, by meter-roll size.
constexpr float kPerFootFourInchRolls = 129.6f;
constexpr float kPerFoot = 140.6202f;
constexpr int kFourInchRollsBit = 1;  // of dryerConfigFlags

}  // namespace

int dryerLengthFeet(int lengthCode) {
    if (lengthCode < 0 || lengthCode >= static_cast<int>(std::size(kLengthFeet))) return 0;
    return kLengthFeet[lengthCode];
}

float unloadBushelsPerHour(const SharedByte* status, int percent) {
    const float f = static_cast<float>(percent) * 0.01f;
    const int code = fieldByte(status, field::dryerLengthCode);
    if (fieldBit(status, field::dryerModelCode, kModelCapacityBit))
        return f * static_cast<float>(capacityBph(code));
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
        return textf("*Based upon %d BPH capacity.", capacityBph(code));
    return "";
}
