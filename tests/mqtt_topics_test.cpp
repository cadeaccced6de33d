// What each line of the feed publishes for one dryer.

#include <gtest/gtest.h>

#include <string>

#include "mqtt/dryer_topics.h"
#include "mqtt/json_fields.h"

namespace {

const std::string running =
    R"({"type":"snapshot","time":"2026-12-16T09:20:05","link":"up","started":true,"units":{"temperature":"F"},"moisture_out_pct":15.5,"warning":null})";
const std::string shutDown =
    R"({"type":"snapshot","time":"2026-12-16T09:20:06","link":"up","started":false,"units":{"temperature":"F"},"warning":{"code":"0E05","text":"0E05 - REAR \"DOOR\" OPENED"},"future":[1]})";
const std::string warningStart =
    R"({"type":"warning","time":"2026-12-16T09:20:06","state":"start","code":"0E05","text":"0E05 - REAR \"DOOR\" OPENED"})";
const std::string warningClear =
    R"({"type":"warning","time":"2026-12-16T09:21:00","state":"clear","code":"0E05","text":"0E05 - REAR \"DOOR\" OPENED"})";
const std::string doorWarning = R"({"code":"0E05","text":"0E05 - REAR \"DOOR\" OPENED"})";

// Joins the topics with single spaces, giving "" when there are none, so each step's expected
// topics compare as one string.
std::string topicsOf(const std::vector<Publication>& ps) {
    std::string s;
    for (const Publication& p : ps)
        s += (s.empty() ? "" : " ") + p.topic;
    return s;
}

}  // namespace

// The warning topic follows snapshots and events alike, once per change, and is emptied
// (retained deletion) when the warning clears.
TEST(MqttTopics, StateAndWarningFromSnapshotsAndEvents) {
    // The second argument is false, and the last line of the discovery test shows that such an
    // instance publishes no homeassistant/ configurations.
    DryerTopics t("north", false);
    // Step by step: the first snapshot sends state plus an empty warning because warning is null,
    // and a repeat sends state only. The start event sends the door warning. A shut-down snapshot
    // carrying that same warning adds nothing. The clear event empties the warning once, and a
    // repeated clear publishes nothing. Later snapshots set the warning and clear it again.
    const struct {
        const std::string& line;
        const char* topics;
        const char* warningPayload;  // of the warning message, when one is published
    } steps[] = {
        {running, "dryer/north/state dryer/north/warning", ""},
        {running, "dryer/north/state", nullptr},
        {warningStart, "dryer/north/warning", doorWarning.c_str()},
        {shutDown, "dryer/north/state", nullptr},  // the event said it already
        {warningClear, "dryer/north/warning", ""},
        {warningClear, "", nullptr},
        {shutDown, "dryer/north/state dryer/north/warning", doorWarning.c_str()},
        {running, "dryer/north/state dryer/north/warning", ""},
    };
    // n only labels the step in failure messages.
    int n = 0;
    for (const auto& s : steps) {
        // The trailing \r\n must be stripped, because the state payload is compared with the bare
        // line.
        const auto ps = t.feedLine(s.line + "\r\n");
        EXPECT_EQ(topicsOf(ps), s.topics) << "step " << n;
        for (const Publication& p : ps) {
            EXPECT_EQ(p.qos, 1);
            if (p.topic == "dryer/north/state") {
                EXPECT_EQ(p.payload, s.line) << "step " << n;
            } else {
                EXPECT_EQ(p.payload, s.warningPayload) << "step " << n;
            }
        }
        ++n;
    }
}

TEST(MqttTopics, LinesThatAreNotFeedMessagesPublishNothing) {
    // Invalid JSON, an unknown type, a cut-off object and a warning event carrying only a state
    // all publish nothing. skipped is passed but its value is not checked.
    DryerTopics t("north", true);
    for (const std::string& line :
         {std::string(""), std::string("garbage"), std::string(R"({"type":"command","x":1})"),
          std::string(R"({"type":"snapshot","warning":null)"),
          std::string(R"({"type":"warning","state":"start"})")}) {
        bool skipped = false;
        EXPECT_TRUE(t.feedLine(line, &skipped).empty()) << line;
    }
    // Availability goes to dryer/north/online, the same topic the discovery configurations name as
    // availability_topic.
    EXPECT_EQ(t.feedConnected(true).payload, "online");
    EXPECT_EQ(t.feedConnected(false).payload, "offline");
    EXPECT_EQ(t.feedConnected(false).topic, "dryer/north/online");
}

// Discovery configurations come with the first snapshot and again when the temperature
// unit changes; each is valid JSON naming the dryer's topics.
TEST(MqttTopics, DiscoveryFollowsTheTemperatureUnit) {
    DryerTopics t("north", true);
    // rfind at position 0 is a prefix test, so only publications under homeassistant/ are kept.
    auto configs = [](const std::vector<Publication>& ps) {
        std::vector<Publication> out;
        for (const Publication& p : ps)
            if (p.topic.rfind("homeassistant/", 0) == 0) out.push_back(p);
        return out;
    };
    const auto first = configs(t.feedLine(running));
    // At least eight configurations arrive with the first snapshot. Each must parse as JSON, name
    // the state and availability topics, and carry unique_id, device and value_template.
    ASSERT_GE(first.size(), 8u);
    bool problem = false, plenum = false;
    for (const Publication& p : first) {
        const auto m = readJsonObject(p.payload);
        ASSERT_TRUE(m) << p.payload;
        EXPECT_EQ(jsonString(m->at("state_topic")), "dryer/north/state");
        EXPECT_EQ(jsonString(m->at("availability_topic")), "dryer/north/online");
        EXPECT_TRUE(m->count("unique_id") && m->count("device") && m->count("value_template"));
        if (p.topic == "homeassistant/binary_sensor/dryer_north/problem/config") {
            problem = true;
            EXPECT_EQ(jsonString(m->at("device_class")), "problem");
        }
        if (p.topic == "homeassistant/sensor/dryer_north/plenum1_temp/config") {
            plenum = true;
            // The expected unit is the degree sign in UTF-8 (C2 B0) followed by the feed's
            // temperature letter.
            EXPECT_EQ(jsonString(m->at("unit_of_measurement")),
                      "\xC2\xB0"
                      "F");
        }
    }
    EXPECT_TRUE(problem && plenum);
    // An identical snapshot sends no configurations. Changing the unit from F to C resends all of
    // them, with the same count.
    EXPECT_TRUE(configs(t.feedLine(running)).empty());
    std::string celsius = running;
    celsius.replace(celsius.find("\"F\""), 3, "\"C\"");
    const auto again = configs(t.feedLine(celsius));
    ASSERT_EQ(again.size(), first.size());
    for (const Publication& p : again)
        if (p.topic == "homeassistant/sensor/dryer_north/plenum1_temp/config") {
            EXPECT_EQ(jsonString(readJsonObject(p.payload)->at("unit_of_measurement")),
                      "\xC2\xB0"
                      "C");
        }
    // With the flag false, a snapshot publishes no discovery configurations at all.
    EXPECT_TRUE(configs(DryerTopics("north", false).feedLine(running)).empty());
}
