/*
 * Turns the feed's lines into MQTT publications for one dryer, keeping just enough state to avoid
 * repeats. It remembers the last warning it published and the temperature unit last used for
 * discovery. feedLine parses each line with readJsonObject, and both warning events and snapshots
 * go through warningChanged, which publishes only when the code or text differs. Discovery
 * configurations go out with the first snapshot and again whenever the snapshot's temperature unit
 * changes.
 */
#include "mqtt/dryer_topics.h"

#include <optional>

#include "mqtt/discovery.h"
#include "mqtt/json_fields.h"

namespace {

// Returns an empty string both for an absent member and for one whose value is not a JSON string,
// such as a number, so callers cannot tell missing from empty.
std::string member(const JsonMembers& members, const char* name) {
    const auto it = members.find(name);
    if (it == members.end()) return "";
    return jsonString(it->second).value_or("");
}

}  // namespace

DryerTopics::DryerTopics(std::string name, bool discovery)
    : name_(std::move(name)), discovery_(discovery) {}

Publication DryerTopics::feedConnected(bool connected) const {
    return {onlineTopic(), connected ? "online" : "offline"};
}

std::vector<Publication> DryerTopics::warningChanged(std::string code, std::string text) {
    // The first call always publishes, even for "no warning", so the warning topic starts in a
    // known state; after that, an identical code and text publish nothing.
    if (warningKnown_ && code == warningCode_ && text == warningText_) return {};
    warningKnown_ = true;
    warningCode_ = std::move(code);
    warningText_ = std::move(text);
    if (warningCode_.empty()) return {{warningTopic(), ""}};
    return {{warningTopic(), "{\"code\":" + jsonQuote(warningCode_) +
                                 ",\"text\":" + jsonQuote(warningText_) + "}"}};
}

std::vector<Publication> DryerTopics::feedLine(std::string_view line, bool* skipped) {
    if (skipped) *skipped = false;
    // Strips trailing CR and LF so lines from CRLF sources still parse, and the snapshot is
    // forwarded without them.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    const std::optional<JsonMembers> members = readJsonObject(line);
    // A malformed line yields no members and an empty type, so it falls through to the skipped
    // branch; members is only dereferenced inside the typed branches.
    const std::string type = members ? member(*members, "type") : "";
    std::vector<Publication> out;
    if (type == "warning") {
        const std::string state = member(*members, "state");
        const std::string code = member(*members, "code");
        // A start event with an empty code is ignored but is not counted as skipped.
        if (state == "start" && !code.empty())
            return warningChanged(code, member(*members, "text"));
        // A clear applies only when it names the active code or when nothing is known yet. For
        // example, with W2 active, a clear for W1 publishes nothing.
        if (state == "clear" && (!warningKnown_ || code == warningCode_))
            return warningChanged("", "");
    } else if (type == "snapshot") {
        // Forwards the line verbatim, after CR and LF removal.
        out.push_back({stateTopic(), std::string(line)});
        std::string code, text;
        const auto warning = members->find("warning");
        if (warning != members->end()) {
            if (const std::optional<JsonMembers> w = readJsonObject(warning->second)) {
                code = member(*w, "code");
                text = member(*w, "text");
            }
        }
        // The snapshot's own warning member wins: a snapshot with no warning object clears any
        // active warning.
        for (Publication& p : warningChanged(code, text))
            out.push_back(std::move(p));
        std::string unit;
        const auto units = members->find("units");
        if (units != members->end())
            if (const std::optional<JsonMembers> u = readJsonObject(units->second))
                unit = member(*u, "temperature");
        // The unit is empty when the snapshot has no units object. A change from "C" to "F"
        // republishes every configuration, and nothing is published while discovery is off.
        if (discovery_ && (!discoveryPublished_ || unit != temperatureUnit_)) {
            discoveryPublished_ = true;
            temperatureUnit_ = unit;
            for (Publication& p : discoveryConfigs(name_, unit))
                out.push_back(std::move(p));
        }
    } else if (skipped) {
        *skipped = true;
    }
    return out;
}
