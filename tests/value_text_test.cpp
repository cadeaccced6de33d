// The value texts: Celsius conversion, temperature text and the status-line formatters.

#include "status/value_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/field_values.h"

namespace {

// The degree sign as a std::string, so expected texts can be built with +.
const std::string deg = kDegreeSign;

using Bytes = FieldValues;

// Wraps a DryerState whose status bytes hold the given field values and whose unit flag follows
// `celsius`.
struct State {
    DryerState s;
    State(const Bytes& bytes, bool celsius = false) {
        writeValues(s.status, bytes);
        // useCelsius is stored as a number: 1 selects Celsius, 0 Fahrenheit.
        s.useCelsius = celsius ? 1 : 0;
    }
};

// Each pair is Fahrenheit, then the expected Celsius. Fractions are cut toward zero, not floored:
// 0 F is -17.8 and reads -17, 22 F is -5.6 and reads -5, and 31 F is -0.56 and reads 0.
TEST(ToCelsius, TruncatesTowardZero) {
    const std::pair<int, int> cases[] = {
        {105, 40},  {31, 0},  {32, 0}, {212, 100}, {0, -17},
        {-40, -40}, {50, 10}, {33, 0}, {23, -5},   {22, -5},
    };
    for (auto [f, c] : cases)
        EXPECT_EQ(ToCelsius(f), c) << f << " F";
}

// The bool overload takes the unit directly, while the DryerState overload reads it from
// useCelsius. Here no space separates the number from the degree sign, unlike GrainOutText.
TEST(TempText, DegreesWithUnitLetter) {
    EXPECT_EQ(TempText(105, false), "105" + deg + "F");
    EXPECT_EQ(TempText(105, true), "40" + deg + "C");
    EXPECT_EQ(TempText(31, true), "0" + deg + "C");
    EXPECT_EQ(TempText(-4, false), "-4" + deg + "F");
    EXPECT_EQ(TempText(0, true), "-17" + deg + "C");
    // An empty field list: the two states differ only in their unit flag.
    State c({}, true);
    EXPECT_EQ(TempText(c.s, 212), "100" + deg + "C");
    State f({});
    EXPECT_EQ(TempText(f.s, 212), "212" + deg + "F");
}

// One formatter check: the field values to set, the unit, the formatter applied to the built state
// and its expected text.
struct Case {
    const char* what;
    Bytes bytes;
    bool celsius;
    // std::function lets plain formatters, the control adapter and lambdas share one table.
    std::function<std::string(const DryerState&)> formatter;
    std::string text;
};

// ControlText returns a text and a colour. This adapter keeps only the text so it fits the table;
// the colours are checked in ControlTextColours.
std::string control(const DryerState& s) {
    return ControlText(s).text;
}

// The table is built on the first call and kept for the process. By these cases, mcType is bits
// 0-2 of mcControl, and types 0 and 6 read "MC: NONE". For type 1, bits 7 and 6 of mcControl
// choose between AUTO 2SP, MANUAL and ON/OFF. Bit 5 of meterRollOptions turns the rate, RPM and
// total texts into "DISABLED".
const std::vector<Case>& cases() {
    static const std::vector<Case> list = {
        // ModeText: the drying mode and mcType, bits 0-2 of mcControl.
        {"mode TEMP", {{field::dryingMode, 0}, {field::mcControl, 0x81}}, false, ModeText, "TEMP"},
        {"mode 3 SPEED", {{field::mcControl, 2}}, false, ModeText, "3 SPEED"},
        {"mode VARIABLE", {{field::mcControl, 3}}, false, ModeText, "VARIABLE"},
        {"mode 5 SPEED", {{field::mcControl, 4}}, false, ModeText, "5 SPEED"},
        {"mode TEMP-5SP", {{field::mcControl, 5}}, false, ModeText, "TEMP-5SP"},
        {"mode type 0", {{field::mcControl, 0}}, false, ModeText, "MC: NONE"},
        {"mode type 6", {{field::mcControl, 6}}, false, ModeText, "MC: NONE"},
        {"mode batch", {{field::dryingMode, 1}, {field::mcControl, 1}}, false, ModeText, "BATCH"},
        {"mode other",
         {{field::dryingMode, 3}, {field::mcControl, 1}},
         false,
         ModeText,
         "TYPE:NONE"},

        // ControlText in staged batch drying: dryingControl bits 4, 5, 6.
        {"batch time:temp",
         {{field::dryingMode, 1}, {field::dryingControl, 0x30}},
         false,
         control,
         "TIME:TEMP"},
        {"batch temp",
         {{field::dryingMode, 1}, {field::dryingControl, 0x20}},
         false,
         control,
         "TEMP"},
        {"batch time",
         {{field::dryingMode, 1}, {field::dryingControl, 0x10}},
         false,
         control,
         "TIME"},
        {"batch moist",
         {{field::dryingMode, 1}, {field::dryingControl, 0x40}},
         false,
         control,
         "MOIST"},
        {"batch none",
         {{field::dryingMode, 1}, {field::dryingControl, 0x02}},
         false,
         control,
         "NONE"},
        // mcType 1: AUTO bit 7, ON/OFF bit 6.
        {"type 1 on/off", {{field::mcControl, 0xC1}}, false, control, "ON/OFF"},
        {"type 1 auto", {{field::mcControl, 0x81}}, false, control, "AUTO 2SP"},
        {"type 1 manual", {{field::mcControl, 0x41}}, false, control, "MANUAL"},
        // mcType 4 and 5; AUTO CENTER by bit 7 of controlOptions with type 4 only.
        {"type 4 manual", {{field::mcControl, 0x04}}, false, control, "MANUAL"},
        {"type 4 center",
         {{field::mcControl, 0x84}, {field::controlOptions, 0x80}},
         false,
         control,
         "AUTO CENTER"},
        {"type 5 centre bit",
         {{field::mcControl, 0x85}, {field::controlOptions, 0x80}},
         false,
         control,
         "AUTO"},
        {"type 4 auto", {{field::mcControl, 0x84}}, false, control, "AUTO"},
        // mcType 2 by mcSpeedStep.
        {"type 2 step 5", {{field::mcControl, 2}, {field::mcSpeedStep, 5}}, false, control, "AUTO"},
        {"type 2 step 7", {{field::mcControl, 2}, {field::mcSpeedStep, 7}}, false, control, "AUTO"},
        {"type 2 step 4",
         {{field::mcControl, 2}, {field::mcSpeedStep, 4}},
         false,
         control,
         "MANUAL"},
        // Other types: odd mode by bit 1 of controlFlags, even mode by step 3.
        {"odd mode manual",
         {{field::dryingMode, 3}, {field::mcControl, 3}, {field::controlFlags, 0x02}},
         false,
         control,
         "MANUAL"},
        {"odd mode auto", {{field::dryingMode, 3}, {field::mcControl, 3}}, false, control, "AUTO"},
        {"even mode step 3",
         {{field::mcControl, 3}, {field::mcSpeedStep, 3}},
         false,
         control,
         "AUTO"},
        {"even mode step 2",
         {{field::mcControl, 3}, {field::mcSpeedStep, 2}},
         false,
         control,
         "MANUAL"},

        // SpeedText: speedValue.
        {"speed type 2 HI",
         {{field::mcControl, 2}, {field::mcSpeedStep, 5}, {field::speedValue, 7}},
         false,
         SpeedText,
         "HI 7"},
        {"speed type 2 LO",
         {{field::mcControl, 2}, {field::mcSpeedStep, 6}, {field::speedValue, 7}},
         false,
         SpeedText,
         "LO 7"},
        {"speed type 2 MED",
         {{field::mcControl, 2}, {field::mcSpeedStep, 7}, {field::speedValue, 7}},
         false,
         SpeedText,
         "MED 7"},
        {"speed type 2 other",
         {{field::mcControl, 2}, {field::mcSpeedStep, 1}, {field::speedValue, 7}},
         false,
         SpeedText,
         "MED 7"},
        {"speed type 4 manual",
         {{field::mcControl, 0x04}, {field::speedLevelSelect, 4}, {field::speedValue, 3}},
         false,
         SpeedText,
         "MED 3"},
        {"speed type 4 HI",
         {{field::mcControl, 0x84}, {field::speedLevelSelect, 0xF4}, {field::speedValue, 3}},
         false,
         SpeedText,
         "HI 3"},
        {"speed type 5 M-HI",
         {{field::mcControl, 0x85}, {field::speedLevelSelect, 3}, {field::speedValue, 3}},
         false,
         SpeedText,
         "M-HI 3"},
        {"speed type 4 M-LO",
         {{field::mcControl, 0x84}, {field::speedLevelSelect, 1}, {field::speedValue, 3}},
         false,
         SpeedText,
         "M-LO 3"},
        {"speed type 4 LO",
         {{field::mcControl, 0x84}, {field::speedLevelSelect, 0}, {field::speedValue, 3}},
         false,
         SpeedText,
         "LO 3"},
        {"speed type 4 level 2",
         {{field::mcControl, 0x84}, {field::speedLevelSelect, 2}, {field::speedValue, 3}},
         false,
         SpeedText,
         "MED 3"},
        {"speed HI",
         {{field::mcControl, 3}, {field::unloadSpeedSelect, 2}, {field::speedValue, 9}},
         false,
         SpeedText,
         "HI 9"},
        {"speed OFF",
         {{field::mcControl, 0x43}, {field::unloadSpeedSelect, 0}, {field::speedValue, 9}},
         false,
         SpeedText,
         "OFF"},
        {"speed LOW",
         {{field::mcControl, 3}, {field::unloadSpeedSelect, 0}, {field::speedValue, 9}},
         false,
         SpeedText,
         "LOW 9"},
        {"speed MED decimal",
         {{field::mcControl, 3},
          {field::unloadSpeedSelect, 1},
          {field::speedValue, 5},
          {field::speedDecimal, 2}},
         false,
         SpeedText,
         "MED 5.2"},

        // RateText: bushelsPerHour; meter roll disabled by bit 5 of meterRollOptions.
        {"rate BPH", {{field::bushelsPerHour, 1000}}, false, RateText, "BPH 1000"},
        {"rate MTH", {{field::bushelsPerHour, 1000}}, true, RateText, "MTH 25"},
        {"rate disabled",
         {{field::bushelsPerHour, 1000}, {field::meterRollOptions, 0x20}},
         false,
         RateText,
         "DISABLED"},

        // RpmText: meterRollRpm; tower by bit 5 of dryerModelCode.
        {"rpm tower",
         {{field::meterRollRpm, 1234}, {field::dryerModelCode, 0x20}},
         false,
         RpmText,
         "RPM 12.34"},
        {"rpm tenths", {{field::meterRollRpm, 1234}}, false, RpmText, "RPM 123.4"},
        {"rpm tower pads",
         {{field::meterRollRpm, 5}, {field::dryerModelCode, 0x20}},
         false,
         RpmText,
         "RPM 0.05"},
        {"rpm disabled",
         {{field::meterRollRpm, 1024}, {field::meterRollOptions, 0x20}},
         false,
         RpmText,
         "DISABLED"},

        // TotalText: totalBushels in 1/3600 bushel.
        {"total 3599", {{field::totalBushels, 3599}}, false, TotalText, "TB 0"},
        {"total 7200", {{field::totalBushels, 7200}}, false, TotalText, "TB 2"},
        // 36 000 000 counts = 10 000 bushels = 254 tonnes.
        {"total metric", {{field::totalBushels, 36000000}}, true, TotalText, "MT 254"},
        {"total disabled",
         {{field::totalBushels, 7200}, {field::meterRollOptions, 0x20}},
         false,
         TotalText,
         "DISABLED"},

        // GrainOutText: grainTempOut in signed tenths.
        {"grain out F", {{field::grainTempOut, 1050}}, false, GrainOutText, "105 " + deg + "F"},
        {"grain out C", {{field::grainTempOut, 1050}}, true, GrainOutText, "40 " + deg + "C"},
        {"grain out truncated",
         {{field::grainTempOut, 1057}},
         false,
         GrainOutText,
         "105 " + deg + "F"},  // 105.7
        {"grain out negative",
         {{field::grainTempOut, -100}},
         false,
         GrainOutText,
         "-10 " + deg + "F"},  // -10.0
        {"grain out -0.5", {{field::grainTempOut, -5}}, false, GrainOutText, "0 " + deg + "F"},

        // Moistures: tenths, big-endian.
        {"moist out", {{field::moistureOut, 155}}, false, MoistOutText, "15.5%"},
        {"moist out whole", {{field::moistureOut, 150}}, false, MoistOutText, "15.0%"},
        {"moist setpoint", {{field::moistureSetpoint, 152}}, false, MoistSetpointText, "SP: 15.2%"},
        {"moist avg A",
         {{field::moistureAvgA, 260}},
         false,
         [](const DryerState& s) { return MoistAvgText(readField(s.status, field::moistureAvgA)); },
         "26.0%"},
    };
    // Worked values from the table. 1000 BPH in metric reads "MTH 25", since 1000 bushels are 25.4
    // tonnes, cut to 25. 3599 counts of a 1/3600 bushel still read "TB 0". meterRollRpm 1234
    // counts hundredths on a tower (bit 5 of dryerModelCode) and tenths otherwise.
    return list;
}

// Each case builds its own state, so no case sees another's bytes. `what` names the failing case,
// since the loop sets no SCOPED_TRACE.
TEST(ValueText, Formatters) {
    for (const Case& c : cases()) {
        State st(c.bytes, c.celsius);
        // A std::string result compared with a std::string, so texts such as "105 °F" are checked
        // byte for byte, degree sign included.
        EXPECT_EQ(c.formatter(st.s), c.text) << c.what;
    }
}

// In these cases MANUAL is red and AUTO is green, and a batch-mode state is green. Type 2 with
// speed step 1 reads MANUAL, since only steps 5 and 7 give AUTO, and so it is red.
TEST(ValueText, ControlTextColours) {
    const Rgb green{0, 255, 0}, red{255, 0, 0};
    EXPECT_EQ(ControlText(State({{field::mcControl, 0x41}}).s).colour, red);
    EXPECT_EQ(ControlText(State({{field::mcControl, 0x81}}).s).colour, green);
    EXPECT_EQ(ControlText(State({{field::dryingMode, 1}}).s).colour, green);
    EXPECT_EQ(ControlText(State({{field::mcControl, 2}, {field::mcSpeedStep, 1}}).s).colour, red);
}

// TenthsText places the last digit after a point: 65535, the largest 16-bit value, reads "6553.5",
// and 0 keeps its "0.0". MoistAvgText(99) shows a value under ten without padding, as "9.9%".
TEST(ValueText, TenthsAndAverages) {
    EXPECT_EQ(TenthsText(0), "0.0");
    EXPECT_EQ(TenthsText(65535), "6553.5");
    EXPECT_EQ(MoistAvgText(99), "9.9%");
}

}  // namespace
