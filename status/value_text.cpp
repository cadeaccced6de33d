/*
 * Turns the raw status bytes of a DryerState into the short texts and colours shown in the live
 * status windows. Each formatter reads its fields with readField, fieldBit or readRaw, picks a
 * wording from the drying mode and the moisture-control type, and formats the result with textf.
 * Temperatures are converted to Celsius, and counts to metric, only when the dryer's useCelsius
 * flag is set. The functions share no state; MoistOutText and MoistSetpointText build on
 * MoistAvgText, which builds on TenthsText.
 */
#include "status/value_text.h"

#include "platform/panel/colours.h"
#include "setup/setup_text.h"

namespace {

namespace f = field;

// The moisture-control type is the low three bits of mcControl, so it ranges from 0 to 7; callers
// read bits 6 and 7 of the same byte separately.
int mcType(const DryerState& s) {
    return readField(s.status, f::mcControl) & 0x07;
}
// While bit 5 of meterRollOptions is set, the rate, RPM and total texts show "DISABLED" instead of
// a number.
bool meterRollDisabled(const DryerState& s) {
    return fieldBit(s.status, f::meterRollOptions, 5);
}

}  // namespace

std::string TempText(int fahrenheit, bool celsius) {
    return celsius ? textf("%d%sC", ToCelsius(fahrenheit), kDegreeSign)
                   : textf("%d%sF", fahrenheit, kDegreeSign);
}

std::string TempText(const DryerState& s, int fahrenheit) {
    return TempText(fahrenheit, s.useCelsius != 0);
}

// Integer division splits off the last digit, so 155 gives "15.5" and 7 gives "0.7".
std::string TenthsText(uint16_t tenths) {
    return textf("%d.%d", tenths / 10, tenths % 10);
}

// The type is consulted only in mode 0, where types 0, 6 and 7 fall to "MC: NONE"; mode 1 reads
// "BATCH" whatever the type.
std::string ModeText(const DryerState& s) {
    switch (readField(s.status, f::dryingMode)) {
        case 0:
            switch (mcType(s)) {
                case 1:
                    return "TEMP";
                case 2:
                    return "3 SPEED";
                case 3:
                    return "VARIABLE";
                case 4:
                    return "5 SPEED";
                case 5:
                    return "TEMP-5SP";
                default:
                    return "MC: NONE";
            }
        case 1:
            return "BATCH";
        default:
            return "TYPE:NONE";
    }
}

// The order of the checks decides the result: batch mode is tested first and ignores the type.
// Manual states are red and every other state is green, so a batch dryer with no criterion bits
// still shows a green "NONE".
ColouredText ControlText(const DryerState& s) {
    const uint8_t mode = readField(s.status, f::dryingMode);
    const int type = mcType(s);
    const bool autoOn = fieldBit(s.status, f::mcControl, 7);
    const uint8_t step = readField(s.status, f::mcSpeedStep);
    if (mode == 1) {
        const bool time = fieldBit(s.status, f::dryingControl, 4);
        const bool temp = fieldBit(s.status, f::dryingControl, 5);
        if (time && temp) return {"TIME:TEMP", kGreen};
        if (temp) return {"TEMP", kGreen};
        if (time) return {"TIME", kGreen};
        // The moisture criterion is shown only when neither the time bit nor the temperature bit
        // is set.
        if (fieldBit(s.status, f::dryingControl, 6)) return {"MOIST", kGreen};
        return {"NONE", kGreen};
    }
    if (type == 1) {
        if (!autoOn) return {"MANUAL", kRed};
        return {fieldBit(s.status, f::mcControl, 6) ? "ON/OFF" : "AUTO 2SP", kGreen};
    }
    if (type == 4 || type == 5) {
        if (!autoOn) return {"MANUAL", kRed};
        if (fieldBit(s.status, f::controlOptions, 7) && type == 4) return {"AUTO CENTER", kGreen};
        return {"AUTO", kGreen};
    }
    if (type == 2) {
        // Steps 5 to 7 are the HI, LO and MED steps that SpeedText names for this type; any other
        // step counts as manual.
        if (step >= 5 && step <= 7) return {"AUTO", kGreen};
        return {"MANUAL", kRed};
    }
    // Mode 1 has already returned above, so this branch is reached only for other odd modes, such
    // as 3, with a type of 0, 3, 6 or 7.
    if (mode % 2 == 1) {
        if (fieldBit(s.status, f::controlFlags, 1)) return {"MANUAL", kRed};
        return {"AUTO", kGreen};
    }
    if (step == 3) return {"AUTO", kGreen};
    return {"MANUAL", kRed};
}

// For example, type 2 at step 6 with a speed value of 4 reads "LO 4".
std::string SpeedText(const DryerState& s) {
    const int v = readField(s.status, f::speedValue);
    const int type = mcType(s);
    if (type == 2) {
        switch (readField(s.status, f::mcSpeedStep)) {
            case 5:
                return textf("HI %d", v);
            case 6:
                return textf("LO %d", v);
            default:
                return textf("MED %d", v);  // 7 and any other step
        }
    }
    if (type == 4 || type == 5) {
        // While the auto bit (mcControl bit 7) is clear, these types always read MED, whatever
        // level is selected.
        if (!fieldBit(s.status, f::mcControl, 7)) return textf("MED %d", v);
        switch (readField(s.status, f::speedLevelSelect) & 0x07) {
            case 4:
                return textf("HI %d", v);
            case 3:
                return textf("M-HI %d", v);
            case 1:
                return textf("M-LO %d", v);
            case 0:
                return textf("LO %d", v);
            default:
                return textf("MED %d", v);
        }
    }
    // Any other type goes by unloadSpeedSelect. For example, a select of 1 with v = 5 and
    // speedDecimal = 2 gives "MED 5.2".
    switch (readField(s.status, f::unloadSpeedSelect)) {
        case 2:
            return textf("HI %d", v);
        case 0:
            return fieldBit(s.status, f::mcControl, 6) ? std::string("OFF") : textf("LOW %d", v);
        default:
            return textf("MED %d.%d", v, readField(s.status, f::speedDecimal));
    }
}

std::string RateText(const DryerState& s) {
    if (meterRollDisabled(s)) return "DISABLED";
    const uint16_t bph = readField(s.status, f::bushelsPerHour);
    // The product is truncated by the cast, so 1000 BPH gives 25.4 and is shown as "MTH 25".
    if (s.useCelsius) return textf("MTH %d", static_cast<int>(bph * kMetricFactor));
    return textf("BPH %d", bph);
}

std::string RpmText(const DryerState& s) {
    if (meterRollDisabled(s)) return "DISABLED";
    const uint16_t rpm = readField(s.status, f::meterRollRpm);
    // Bit 5 of dryerModelCode selects hundredths: 1234 reads "RPM 12.34" with the bit set and "RPM
    // 123.4" without it.
    if (fieldBit(s.status, f::dryerModelCode, 5)) return textf("RPM %d.%02d", rpm / 100, rpm % 100);
    return textf("RPM %d.%01d", rpm / 10, rpm % 10);
}

std::string TotalText(const DryerState& s) {
    if (meterRollDisabled(s)) return "DISABLED";
    const uint32_t total = readRaw(s.status, f::totalBushels);
    // The counter is divided by 3600 only after the metric product is truncated. A counter of
    // 360000 gives "TB 100", or 9144 / 3600 and so "MT 2".
    if (s.useCelsius) return textf("MT %u", static_cast<uint32_t>(total * kMetricFactor) / 3600u);
    return textf("TB %u", total / 3600u);
}

std::string GrainOutText(const DryerState& s) {
    // The field is in tenths and is truncated to whole degrees before any conversion, so 1055
    // shows as "105 °F". This text has a space before the degree sign, unlike TempText.
    const int whole = readField(s.status, f::grainTempOut) / 10;
    if (s.useCelsius) return textf("%d %sC", ToCelsius(whole), kDegreeSign);
    return textf("%d %sF", whole, kDegreeSign);
}

std::string MoistOutText(const DryerState& s) {
    return MoistAvgText(readField(s.status, f::moistureOut));
}

std::string MoistAvgText(uint16_t tenths) {
    return TenthsText(tenths) + "%";
}

std::string MoistSetpointText(const DryerState& s) {
    return "SP: " + MoistAvgText(readField(s.status, f::moistureSetpoint));
}
