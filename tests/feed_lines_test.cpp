// The feed's JSON lines: strings escaped for any text, and the snapshot and warning lines
// built from known status bytes, in degrees F and C.
#include "feed/feed_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/phases.h"
#include "feed/json_text.h"
#include "warnings/history_format.h"

namespace {

namespace f = field;

TEST(FeedJson, StringsAreEscapedAndAlwaysValidUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"DRYER STARTED", R"("DRYER STARTED")"},
        {"", R"("")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {R"(C:\dir)", R"("C:\\dir")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f)"
                                         "\x7f\""},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"105\xC2\xB0"
         "F",
         "\"105\xC2\xB0"
         "F\""},  // UTF-8 kept
        {"\xE2\x82\xAC \xF0\x9F\x94\xA5", "\"\xE2\x82\xAC \xF0\x9F\x94\xA5\""},
        {"\xB0"
         "F",
         R"("\ufffdF")"},                                       // a Latin-1 byte
        {"\xC0\x80", R"("\ufffd\ufffd")"},                      // overlong
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
        {"\xE2\x82", R"("\ufffd\ufffd")"},                      // cut short
        {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        // Appends rather than returns, so the caller builds a whole line in one buffer; each case
        // starts from an empty string so only this call's output is compared.
        appendJsonString(out, text);
        EXPECT_EQ(out, json) << text;
    }
}

// The value is tenths of a unit, printed with exactly one decimal: 7 gives 0.7 and -5 gives -0.5,
// keeping the sign even though the whole part is zero.
TEST(FeedJson, TenthsHaveOneDecimal) {
    const std::pair<int, std::string> cases[] = {{155, "15.5"}, {0, "0.0"},      {7, "0.7"},
                                                 {-5, "-0.5"},  {-400, "-40.0"}, {65535, "6553.5"}};
    for (const auto& [tenths, json] : cases) {
        std::string out;
        appendJsonTenths(out, tenths);
        EXPECT_EQ(out, json) << tenths;
    }
}

// A running staged-batch dryer with two plenums and warning 0E05.
std::unique_ptr<DryerState> runningDryer() {
    // Each test gets its own fresh state, so the fields one test overwrites never reach another.
    auto s = std::make_unique<DryerState>();
    // Any nonzero count reads as "link":"up"; the Celsius test sets 0 to get "lost".
    s->linkAliveSeconds = 5;
    // Written in this order into the status bytes; plenum 2 deliberately has a setpoint different
    // from its temperature so the two members cannot be swapped unnoticed.
    const std::pair<StatusField, int> bytes[] = {
        {f::shutdownFlags, 0x40},
        {f::dryingMode, 1},
        {f::moistureOut, 155},
        {f::moistureIn, 213},
        {f::grainTempSelect, 0},
        {f::dryerGrainTemp.fromLast(0), 112},
        {f::dryerGrainTemp.fromLast(1), 99},
        {f::grainTempIn, 570},
        {f::grainTempOut, 1116},
        {f::fanHeaterCountCode, 1},
        {f::plenumTemp.plenum(1), 180},
        {f::plenumSetpoint.plenum(1), 180},
        {f::plenumTemp.plenum(2), 175},
        {f::plenumSetpoint.plenum(2), 190},
        {f::speedValue, 42},
        {f::warningNode, 0x0E},
        {f::warningId, 0x05},
    };
    for (const auto& [field, value] : bytes)
        writeField(s->status, field, value);
    return s;
}

// The text the shutdown history shows for a warning.
std::string historyText(int node, int warning) {
    // A zero LocalTime is enough because only the text of the row is used; expected lines take the
    // text from the history itself so the feed must match whatever the history shows.
    return historyRow(shutdownRecord(node, warning, LocalTime{})).text;
}

TEST(FeedLines, SnapshotInDegreesF) {
    const auto s = runningDryer();
    const std::string text = historyText(0x0E, 0x05);
    // Guards the assumption that the history text starts with the code, so the snapshot comparison
    // below is not built on an empty or unrelated string.
    ASSERT_EQ(text.rfind("0E05 - ", 0), 0u) << text;
    EXPECT_EQ(snapshotLine("2026-12-16T09:20:05", snapshotBody(*s)),
              R"({"type":"snapshot","time":"2026-12-16T09:20:05","link":"up","started":true,)"
              R"("drying_mode":"staged batch","status":"DRYER STARTED",)"
              R"("units":{"temperature":"F"},"moisture_out_pct":15.5,"moisture_in_pct":21.3,)"
              R"("grain_temp":{"dryer":112,"in":57.0,"out":111.6},)"
              R"("plenums":[{"n":1,"temp":180,"setpoint":180},{"n":2,"temp":175,"setpoint":190}],)"
              R"("meter_roll_pct":42,"warning":{"code":"0E05","text":")" +
                  text + "\"}}\n");
}

TEST(FeedLines, SnapshotInDegreesCWithoutWarningOrLink) {
    const auto s = runningDryer();
    // The expected values follow (F - 32) × 5 / 9 with whole degrees losing their fraction:
    // setpoint 190 gives 87.8, shown as 87, and 111.6 out stays in tenths as 44.2.
    s->useCelsius = 1;
    s->linkAliveSeconds = 0;
    writeField(s->status, f::warningNode, 0);
    writeField(s->status, f::warningId, 0);
    writeField(s->status, f::shutdownFlags, 0);
    writeField(s->status, f::dryingMode, 0);
    // Switches the dryer reading to dryerGrainTemp.fromLast(1), the 99 written earlier, which
    // becomes 37 in Celsius.
    writeField(s->status, f::grainTempSelect, 1);
    // Tenths may be negative: -400 is -40.0, the same in both scales.
    writeField(s->status, f::grainTempIn, -400);
    EXPECT_EQ(snapshotLine("2026-01-02T03:04:05", snapshotBody(*s)),
              R"({"type":"snapshot","time":"2026-01-02T03:04:05","link":"lost","started":false,)"
              R"("drying_mode":"continuous flow","status":"DRYER STOPPED",)"
              R"("units":{"temperature":"C"},"moisture_out_pct":15.5,"moisture_in_pct":21.3,)"
              R"("grain_temp":{"dryer":37,"in":-40.0,"out":44.2},)"
              R"("plenums":[{"n":1,"temp":82,"setpoint":82},{"n":2,"temp":79,"setpoint":87}],)"
              R"("meter_roll_pct":42,"warning":null})"
              "\n");
}

TEST(FeedLines, MembersFollowTheDryer) {
    struct Case {
        const char* what;
        std::vector<std::pair<StatusField, int>> bytes;
        // Only a fragment is checked, so each case pins the member it changes and not the whole
        // body.
        std::string expected;  // a part of the body
    };
    const Case cases[] = {
        {"six fan/heaters", {{f::fanHeaterCountCode, 4}}, R"({"n":6,"temp":0,"setpoint":0}])"},
        {"a tower has one plenum",
         {{f::fanHeaterCountCode, 4}, {f::dryerModelCode, 0x20}},
         R"("plenums":[{"n":1,"temp":180,"setpoint":180}],)"},
        {"an unknown count shows none", {{f::fanHeaterCountCode, 9}}, R"("plenums":[],)"},
        {"no sensor selected", {{f::grainTempSelect, 3}}, R"("grain_temp":{"dryer":null,)"},
        {"an unknown drying mode", {{f::dryingMode, 7}}, R"("drying_mode":null,)"},
        {"a blinking status line, whatever its phase",
         {{f::airswitchFlags, 0x20}},
         R"("status":"** AIRSWITCH DISABLED **",)"},
    };
    // A global shared by every later test; with it at the dark phase, the expected text proves a
    // blinking status is reported in full rather than blanked.
    phases.blinkWord = 0;  // the dark phase of a blinking line
    for (const Case& c : cases) {
        const auto s = runningDryer();
        // Applied on top of runningDryer, so unlisted fields keep its values, such as plenum 1 at
        // 180.
        for (const auto& [field, value] : c.bytes)
            writeField(s->status, field, value);
        EXPECT_NE(snapshotBody(*s).find(c.expected), std::string::npos)
            << c.what << ": " << snapshotBody(*s);
    }
}

// The boolean picks "start" when true and "clear" when false.
TEST(FeedLines, WarningEventsCarryTheHistoryText) {
    const FeedWarning w{0x0E, 0x05};
    EXPECT_EQ(warningEventLine("2026-12-16T09:20:05", w, true),
              R"({"type":"warning","time":"2026-12-16T09:20:05","state":"start","code":"0E05",)"
              R"("text":")" +
                  historyText(0x0E, 0x05) + "\"}\n");
    // A pair the catalogue does not know keeps its code, as in the history.
    EXPECT_EQ(warningEventLine("2026-12-16T09:20:06", {0x0F, 0x1D}, false),
              R"({"type":"warning","time":"2026-12-16T09:20:06","state":"clear","code":"0F1D",)"
              R"("text":")" +
                  historyText(0x0F, 0x1D) + "\"}\n");
    // Month, day and time parts are zero-padded to two digits, with no zone suffix.
    EXPECT_EQ(feedTime(LocalTime{2026, 12, 16, 9, 20, 5}), "2026-12-16T09:20:05");
}

}  // namespace
