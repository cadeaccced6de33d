/*
 * Builds the feed's JSON lines from a DryerState. snapshotBody copies the status bytes once into a
 * StatusCopy, so every field of one snapshot comes from the same decoded frame. It converts
 * temperatures into the display's unit and writes its members in a fixed order, without enclosing
 * braces. snapshotLine then wraps a body with its type and time. warningEventLine and the
 * snapshot's warning member share appendWarning, so both give a warning the same code and text.
 */
#include "feed/feed_lines.h"

#include <cstdio>

#include "feed/json_text.h"
#include "setup/hardware_rules.h"
#include "status/status_bar.h"
#include "status/value_text.h"
#include "warnings/warning_catalogue.h"

namespace {

namespace f = field;

// The status bytes as one decoded frame left them.
struct StatusCopy {
    uint8_t bytes[kStatusBytes];
    // The bytes are copied once here; every later read through operator() sees this frame, not the
    // live state.
    explicit StatusCopy(const DryerState& s) { readStatus(s, 0, kStatusBytes, bytes); }
    int32_t operator()(StatusField field) const { return readField(bytes, field); }
};

// Whole degrees F in the display's unit.
int wholeDegrees(int fahrenheit, bool celsius) {
    return celsius ? ToCelsius(fahrenheit) : fahrenheit;
}

// Tenths of a degree F in the display's unit, rounded to the nearest tenth.
int tenthDegrees(int fahrenheitTenths, bool celsius) {
    if (!celsius) return fahrenheitTenths;
    // Tenths of °C are (F tenths - 320) * 5 / 9. For 98.5 F: (985 - 320) * 5 = 3325, and (3325 +
    // 4) / 9 = 369, which gives 36.9. Adding 4 before the truncating division rounds remainders of
    // 5 to 8 up.
    const int scaled = (fahrenheitTenths - 320) * 5;
    // Negative values subtract 4 instead, because division truncates toward zero. For 0 F: -1600
    // becomes -1604 / 9 = -178, which gives -17.8.
    return scaled >= 0 ? (scaled + 4) / 9 : (scaled - 4) / 9;
}

int plenumCount(const StatusCopy& at) {
    if (at(f::dryerModelCode) & 0x20) return 1;  // a tower dryer has one plenum
    const int code = at(f::fanHeaterCountCode);
    // A code past the table gives no plenums, so the snapshot's plenums array comes out empty.
    return code < fanCodeCount ? kPlenumsOfFanCode[code] : 0;
}

// The quotes are part of the returned text, so the caller appends it as is; an unknown mode
// becomes a bare JSON null.
const char* dryingModeName(int mode) {
    switch (mode) {
        case 0:
            return "\"continuous flow\"";
        case 1:
            return "\"staged batch\"";
        default:
            return "null";
    }
}

std::string warningCode(const FeedWarning& w) {
    char code[8];
    // Two hex bytes, node first: node 3, warning 0x1A gives "031A". Masking keeps each to two
    // digits, so the text fits the buffer.
    std::snprintf(code, sizeof code, "%02X%02X", w.node & 0xFF, w.warning & 0xFF);
    return code;
}

void appendWarning(std::string& out, const FeedWarning& w) {
    out += "\"code\":";
    appendJsonString(out, warningCode(w));
    out += ",\"text\":";
    appendJsonString(out, shownWarningText(w.node, w.warning));
}

}  // namespace

FeedWarning reportedWarning(const DryerState& s) {
    return {readStatusField(s, f::warningNode), readStatusField(s, f::warningId)};
}

std::string feedTime(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::string snapshotBody(const DryerState& s) {
    const StatusCopy at(s);
    const bool celsius = s.useCelsius != 0;
    std::string out;
    out += "\"link\":";
    // A zero alive count is the only case reported as lost.
    out += s.linkAliveSeconds == 0 ? "\"lost\"" : "\"up\"";
    out += ",\"started\":";
    out += fieldBit(at.bytes, f::shutdownFlags, f::kDryerStartedBit) ? "true" : "false";
    out += ",\"drying_mode\":";
    out += dryingModeName(at(f::dryingMode));
    out += ",\"status\":";
    appendJsonString(out, statusBarText(s));
    out += ",\"units\":{\"temperature\":";
    out += celsius ? "\"C\"}" : "\"F\"}";
    out += ",\"moisture_out_pct\":";
    appendJsonTenths(out, at(f::moistureOut));
    out += ",\"moisture_in_pct\":";
    appendJsonTenths(out, at(f::moistureIn));

    out += ",\"grain_temp\":{\"dryer\":";
    const int select = at(f::grainTempSelect);
    // fromLast counts sensors back from the last one; a select at or past the count names no
    // sensor.
    if (select < f::dryerGrainTemp.count)
        out += std::to_string(wholeDegrees(at(f::dryerGrainTemp.fromLast(select)), celsius));
    else
        out += "null";  // the dryer names no sensor
    out += ",\"in\":";
    // Converted first, then written with one decimal: 985 tenths F gives 36.9 in Celsius.
    appendJsonTenths(out, tenthDegrees(at(f::grainTempIn), celsius));
    out += ",\"out\":";
    appendJsonTenths(out, tenthDegrees(at(f::grainTempOut), celsius));
    out += '}';

    out += ",\"plenums\":[";
    // Plenums are numbered from 1, and n is evaluated once, before the first member is written.
    for (int p = 1, n = plenumCount(at); p <= n; ++p) {
        if (p > 1) out += ',';
        out += "{\"n\":" + std::to_string(p);
        out += ",\"temp\":" + std::to_string(wholeDegrees(at(f::plenumTemp.plenum(p)), celsius));
        out += ",\"setpoint\":" +
               std::to_string(wholeDegrees(at(f::plenumSetpoint.plenum(p)), celsius));
        out += '}';
    }
    out += ']';
    out += ",\"meter_roll_pct\":" + std::to_string(at(f::speedValue));

    out += ",\"warning\":";
    // Built from the copied bytes, like the rest of the body, rather than through reportedWarning,
    // which reads the state itself.
    const FeedWarning w{at(f::warningNode), at(f::warningId)};
    if (w.active()) {
        out += '{';
        appendWarning(out, w);
        out += '}';
    } else {
        out += "null";
    }
    return out;
}

std::string snapshotLine(const std::string& time, const std::string& body) {
    // The body is joined after the time with a comma, so it must begin with a member, as
    // snapshotBody's does.
    std::string out = "{\"type\":\"snapshot\",\"time\":";
    appendJsonString(out, time);
    out += ',';
    out += body;
    out += "}\n";
    return out;
}

std::string warningEventLine(const std::string& time, const FeedWarning& w, bool started) {
    std::string out = "{\"type\":\"warning\",\"time\":";
    appendJsonString(out, time);
    // The trailing comma is there because appendWarning writes the code and text members next.
    out += started ? ",\"state\":\"start\"," : ",\"state\":\"clear\",";
    appendWarning(out, w);
    out += "}\n";
    return out;
}
