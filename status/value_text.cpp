#include "status/value_text.h"

#include <cstdarg>
#include <cstdio>

#include "platform/colours.h"

namespace {

// Status bytes read by the formatters.
constexpr int kDryingMode = 8;
constexpr int kMeterRollOptions = 49;
constexpr int kUnloadSpeedSelect = 155;
constexpr int kTotalBushels = 164;  // u32le, 1/3600 bushel
constexpr int kBushelsPerHour = 173;
constexpr int kControlFlags = 179;
constexpr int kMcControl = 187;
constexpr int kMoistureOut = 189;
constexpr int kGrainTempOut = 193;  // signed tenths of a degree F
constexpr int kMeterRollRpm = 197;
constexpr int kMoistureSetpoint = 199;
constexpr int kMcSpeedStep = 201;
constexpr int kSpeedLevelSelect = 220;
constexpr int kSpeedDecimal = 223;
constexpr int kControlOptions = 224;
constexpr int kDryerModelCode = 225;
constexpr int kSpeedValue = 245;
constexpr int kDryingControl = 257;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char text[64];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    return text;
}

bool bit(const DryerState& s, int offset, int n) {
    return (s.status[offset] >> n) & 1;
}
int mcType(const DryerState& s) {
    return s.status[kMcControl] & 0x07;
}
bool meterRollDisabled(const DryerState& s) {
    return bit(s, kMeterRollOptions, 5);
}

}  // namespace

int ToCelsius(int fahrenheit) {
    return (fahrenheit - 32) * 5 / 9;
}

std::string TempText(int fahrenheit, bool celsius) {
    return celsius ? format("%d%sC", ToCelsius(fahrenheit), kDegreeSign)
                   : format("%d%sF", fahrenheit, kDegreeSign);
}

std::string TempText(const DryerState& s, int fahrenheit) {
    return TempText(fahrenheit, s.useCelsius != 0);
}

std::string TenthsText(uint16_t tenths) {
    return format("%d.%d", tenths / 10, tenths % 10);
}

std::string ModeText(const DryerState& s) {
    switch (s.status[kDryingMode]) {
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

ColouredText ControlText(const DryerState& s) {
    const uint8_t mode = s.status[kDryingMode];
    const int type = mcType(s);
    const bool autoOn = bit(s, kMcControl, 7);
    const uint8_t step = s.status[kMcSpeedStep];
    if (mode == 1) {
        const bool time = bit(s, kDryingControl, 4);
        const bool temp = bit(s, kDryingControl, 5);
        if (time && temp) return {"TIME:TEMP", kGreen};
        if (temp) return {"TEMP", kGreen};
        if (time) return {"TIME", kGreen};
        if (bit(s, kDryingControl, 6)) return {"MOIST", kGreen};
        return {"NONE", kGreen};
    }
    if (type == 1) {
        if (!autoOn) return {"MANUAL", kRed};
        return {bit(s, kMcControl, 6) ? "ON/OFF" : "AUTO 2SP", kGreen};
    }
    if (type == 4 || type == 5) {
        if (!autoOn) return {"MANUAL", kRed};
        if (bit(s, kControlOptions, 7) && type == 4) return {"AUTO CENTER", kGreen};
        return {"AUTO", kGreen};
    }
    if (type == 2) {
        if (step >= 5 && step <= 7) return {"AUTO", kGreen};
        return {"MANUAL", kRed};
    }
    if (mode % 2 == 1) {
        if (bit(s, kControlFlags, 1)) return {"MANUAL", kRed};
        return {"AUTO", kGreen};
    }
    if (step == 3) return {"AUTO", kGreen};
    return {"MANUAL", kRed};
}

std::string SpeedText(const DryerState& s) {
    const int v = s.status[kSpeedValue];
    const int type = mcType(s);
    if (type == 2) {
        switch (s.status[kMcSpeedStep]) {
            case 5:
                return format("HI %d", v);
            case 6:
                return format("LO %d", v);
            default:
                return format("MED %d", v);  // 7 and any other step
        }
    }
    if (type == 4 || type == 5) {
        if (!bit(s, kMcControl, 7)) return format("MED %d", v);
        switch (s.status[kSpeedLevelSelect] & 0x07) {
            case 4:
                return format("HI %d", v);
            case 3:
                return format("M-HI %d", v);
            case 1:
                return format("M-LO %d", v);
            case 0:
                return format("LO %d", v);
            default:
                return format("MED %d", v);
        }
    }
    switch (s.status[kUnloadSpeedSelect]) {
        case 2:
            return format("HI %d", v);
        case 0:
            return bit(s, kMcControl, 6) ? std::string("OFF") : format("LOW %d", v);
        default:
            return format("MED %d.%d", v, int{s.status[kSpeedDecimal]});
    }
}

std::string RateText(const DryerState& s) {
    if (meterRollDisabled(s)) return "DISABLED";
    const uint16_t bph = be16(s.status, kBushelsPerHour);
    if (s.useCelsius) return format("MTH %d", static_cast<int>(bph * kMetricFactor));
    return format("BPH %d", bph);
}

std::string RpmText(const DryerState& s) {
    if (meterRollDisabled(s)) return "DISABLED";
    const uint16_t rpm = be16(s.status, kMeterRollRpm);
    if (bit(s, kDryerModelCode, 5)) return format("RPM %d.%02d", rpm / 100, rpm % 100);
    return format("RPM %d.%01d", rpm / 10, rpm % 10);
}

std::string TotalText(const DryerState& s) {
    if (meterRollDisabled(s)) return "DISABLED";
    const uint32_t total = le32(s.status, kTotalBushels);
    if (s.useCelsius) return format("MT %u", static_cast<uint32_t>(total * kMetricFactor) / 3600u);
    return format("TB %u", total / 3600u);
}

std::string GrainOutText(const DryerState& s) {
    const int whole = be16s(s.status, kGrainTempOut) / 10;
    if (s.useCelsius) return format("%d %sC", ToCelsius(whole), kDegreeSign);
    return format("%d %sF", whole, kDegreeSign);
}

std::string MoistOutText(const DryerState& s) {
    return MoistAvgText(be16(s.status, kMoistureOut));
}

std::string MoistAvgText(uint16_t tenths) {
    return TenthsText(tenths) + "%";
}

std::string MoistSetpointText(const DryerState& s) {
    return "SP: " + MoistAvgText(be16(s.status, kMoistureSetpoint));
}
