// The value texts: Celsius conversion, temperature text and the status-line formatters.

#include "status/value_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string deg = kDegreeSign;

using Bytes = std::vector<std::pair<int, uint8_t>>;

struct State {
    DryerState s;
    State(const Bytes& bytes, bool celsius = false) {
        for (auto [offset, value] : bytes)
            s.status[offset] = value;
        s.useCelsius = celsius ? 1 : 0;
    }
};

TEST(ToCelsius, TruncatesTowardZero) {
    const std::pair<int, int> cases[] = {
        {105, 40},  {31, 0},  {32, 0}, {212, 100}, {0, -17},
        {-40, -40}, {50, 10}, {33, 0}, {23, -5},   {22, -5},
    };
    for (auto [f, c] : cases)
        EXPECT_EQ(ToCelsius(f), c) << f << " F";
}

TEST(TempText, DegreesWithUnitLetter) {
    EXPECT_EQ(TempText(105, false), "105" + deg + "F");
    EXPECT_EQ(TempText(105, true), "40" + deg + "C");
    EXPECT_EQ(TempText(31, true), "0" + deg + "C");
    EXPECT_EQ(TempText(-4, false), "-4" + deg + "F");
    EXPECT_EQ(TempText(0, true), "-17" + deg + "C");
    State c({}, true);
    EXPECT_EQ(TempText(c.s, 212), "100" + deg + "C");
    State f({});
    EXPECT_EQ(TempText(f.s, 212), "212" + deg + "F");
}

struct Case {
    const char* what;
    Bytes bytes;
    bool celsius;
    std::function<std::string(const DryerState&)> formatter;
    std::string text;
};

std::string control(const DryerState& s) {
    return ControlText(s).text;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> list = {
        // ModeText: drying mode 8, mcType bits 0-2 of 187.
        {"mode TEMP", {{8, 0}, {187, 0x81}}, false, ModeText, "TEMP"},
        {"mode 3 SPEED", {{187, 2}}, false, ModeText, "3 SPEED"},
        {"mode VARIABLE", {{187, 3}}, false, ModeText, "VARIABLE"},
        {"mode 5 SPEED", {{187, 4}}, false, ModeText, "5 SPEED"},
        {"mode TEMP-5SP", {{187, 5}}, false, ModeText, "TEMP-5SP"},
        {"mode type 0", {{187, 0}}, false, ModeText, "MC: NONE"},
        {"mode type 6", {{187, 6}}, false, ModeText, "MC: NONE"},
        {"mode batch", {{8, 1}, {187, 1}}, false, ModeText, "BATCH"},
        {"mode other", {{8, 3}, {187, 1}}, false, ModeText, "TYPE:NONE"},

        // ControlText in staged batch drying: dryingControl 257 bits 4, 5, 6.
        {"batch time:temp", {{8, 1}, {257, 0x30}}, false, control, "TIME:TEMP"},
        {"batch temp", {{8, 1}, {257, 0x20}}, false, control, "TEMP"},
        {"batch time", {{8, 1}, {257, 0x10}}, false, control, "TIME"},
        {"batch moist", {{8, 1}, {257, 0x40}}, false, control, "MOIST"},
        {"batch none", {{8, 1}, {257, 0x02}}, false, control, "NONE"},
        // mcType 1: AUTO bit 7, ON/OFF bit 6.
        {"type 1 on/off", {{187, 0xC1}}, false, control, "ON/OFF"},
        {"type 1 auto", {{187, 0x81}}, false, control, "AUTO 2SP"},
        {"type 1 manual", {{187, 0x41}}, false, control, "MANUAL"},
        // mcType 4 and 5; AUTO CENTER by bit 7 of 224 with type 4 only.
        {"type 4 manual", {{187, 0x04}}, false, control, "MANUAL"},
        {"type 4 center", {{187, 0x84}, {224, 0x80}}, false, control, "AUTO CENTER"},
        {"type 5 centre bit", {{187, 0x85}, {224, 0x80}}, false, control, "AUTO"},
        {"type 4 auto", {{187, 0x84}}, false, control, "AUTO"},
        // mcType 2 by mcSpeedStep 201.
        {"type 2 step 5", {{187, 2}, {201, 5}}, false, control, "AUTO"},
        {"type 2 step 7", {{187, 2}, {201, 7}}, false, control, "AUTO"},
        {"type 2 step 4", {{187, 2}, {201, 4}}, false, control, "MANUAL"},
        // Other types: odd mode by bit 1 of 179, even mode by step 3.
        {"odd mode manual", {{8, 3}, {187, 3}, {179, 0x02}}, false, control, "MANUAL"},
        {"odd mode auto", {{8, 3}, {187, 3}}, false, control, "AUTO"},
        {"even mode step 3", {{187, 3}, {201, 3}}, false, control, "AUTO"},
        {"even mode step 2", {{187, 3}, {201, 2}}, false, control, "MANUAL"},

        // SpeedText: speedValue 245.
        {"speed type 2 HI", {{187, 2}, {201, 5}, {245, 7}}, false, SpeedText, "HI 7"},
        {"speed type 2 LO", {{187, 2}, {201, 6}, {245, 7}}, false, SpeedText, "LO 7"},
        {"speed type 2 MED", {{187, 2}, {201, 7}, {245, 7}}, false, SpeedText, "MED 7"},
        {"speed type 2 other", {{187, 2}, {201, 1}, {245, 7}}, false, SpeedText, "MED 7"},
        {"speed type 4 manual", {{187, 0x04}, {220, 4}, {245, 3}}, false, SpeedText, "MED 3"},
        {"speed type 4 HI", {{187, 0x84}, {220, 0xF4}, {245, 3}}, false, SpeedText, "HI 3"},
        {"speed type 5 M-HI", {{187, 0x85}, {220, 3}, {245, 3}}, false, SpeedText, "M-HI 3"},
        {"speed type 4 M-LO", {{187, 0x84}, {220, 1}, {245, 3}}, false, SpeedText, "M-LO 3"},
        {"speed type 4 LO", {{187, 0x84}, {220, 0}, {245, 3}}, false, SpeedText, "LO 3"},
        {"speed type 4 level 2", {{187, 0x84}, {220, 2}, {245, 3}}, false, SpeedText, "MED 3"},
        {"speed HI", {{187, 3}, {155, 2}, {245, 9}}, false, SpeedText, "HI 9"},
        {"speed OFF", {{187, 0x43}, {155, 0}, {245, 9}}, false, SpeedText, "OFF"},
        {"speed LOW", {{187, 3}, {155, 0}, {245, 9}}, false, SpeedText, "LOW 9"},
        {"speed MED decimal",
         {{187, 3}, {155, 1}, {245, 5}, {223, 2}},
         false,
         SpeedText,
         "MED 5.2"},

        // RateText: bushelsPerHour 173-174 big-endian; meter roll disabled bit 5 of 49.
        {"rate BPH", {{173, 0x03}, {174, 0xE8}}, false, RateText, "BPH 1000"},
        {"rate MTH", {{173, 0x03}, {174, 0xE8}}, true, RateText, "MTH 25"},
        {"rate disabled", {{173, 0x03}, {174, 0xE8}, {49, 0x20}}, false, RateText, "DISABLED"},

        // RpmText: meterRollRpm 197-198 big-endian; tower bit 5 of 225.
        {"rpm tower", {{197, 0x04}, {198, 0xD2}, {225, 0x20}}, false, RpmText, "RPM 12.34"},
        {"rpm tenths", {{197, 0x04}, {198, 0xD2}}, false, RpmText, "RPM 123.4"},
        {"rpm tower pads", {{197, 0}, {198, 5}, {225, 0x20}}, false, RpmText, "RPM 0.05"},
        {"rpm disabled", {{197, 0x04}, {49, 0x20}}, false, RpmText, "DISABLED"},

        // TotalText: totalBushels 164-167 little-endian, 1/3600 bushel.
        {"total 3599", {{164, 0x0F}, {165, 0x0E}}, false, TotalText, "TB 0"},
        {"total 7200", {{164, 0x20}, {165, 0x1C}}, false, TotalText, "TB 2"},
        // 36 000 000 counts = 10 000 bushels = 254 tonnes.
        {"total metric",
         {{164, 0x00}, {165, 0x51}, {166, 0x25}, {167, 0x02}},
         true,
         TotalText,
         "MT 254"},
        {"total disabled", {{164, 0x20}, {165, 0x1C}, {49, 0x20}}, false, TotalText, "DISABLED"},

        // GrainOutText: grainTempOut 193-194 big-endian signed tenths.
        {"grain out F", {{193, 0x04}, {194, 0x1A}}, false, GrainOutText, "105 " + deg + "F"},
        {"grain out C", {{193, 0x04}, {194, 0x1A}}, true, GrainOutText, "40 " + deg + "C"},
        {"grain out truncated",
         {{193, 0x04}, {194, 0x21}},
         false,
         GrainOutText,
         "105 " + deg + "F"},  // 105.7
        {"grain out negative",
         {{193, 0xFF}, {194, 0x9C}},
         false,
         GrainOutText,
         "-10 " + deg + "F"},  // -10.0
        {"grain out -0.5", {{193, 0xFF}, {194, 0xFB}}, false, GrainOutText, "0 " + deg + "F"},

        // Moistures: tenths, big-endian.
        {"moist out", {{189, 0}, {190, 155}}, false, MoistOutText, "15.5%"},
        {"moist out whole", {{189, 0}, {190, 150}}, false, MoistOutText, "15.0%"},
        {"moist setpoint", {{199, 0}, {200, 152}}, false, MoistSetpointText, "SP: 15.2%"},
        {"moist avg A",
         {{247, 0x01}, {248, 0x04}},
         false,
         [](const DryerState& s) { return MoistAvgText(be16(s.status, 247)); },
         "26.0%"},
    };
    return list;
}

TEST(ValueText, Formatters) {
    for (const Case& c : cases()) {
        State st(c.bytes, c.celsius);
        EXPECT_EQ(c.formatter(st.s), c.text) << c.what;
    }
}

TEST(ValueText, ControlTextColours) {
    const Rgb green{0, 255, 0}, red{255, 0, 0};
    EXPECT_EQ(ControlText(State({{187, 0x41}}).s).colour, red);
    EXPECT_EQ(ControlText(State({{187, 0x81}}).s).colour, green);
    EXPECT_EQ(ControlText(State({{8, 1}}).s).colour, green);
    EXPECT_EQ(ControlText(State({{187, 2}, {201, 1}}).s).colour, red);
}

TEST(ValueText, TenthsAndAverages) {
    EXPECT_EQ(TenthsText(0), "0.0");
    EXPECT_EQ(TenthsText(65535), "6553.5");
    EXPECT_EQ(MoistAvgText(99), "9.9%");
}

}  // namespace
