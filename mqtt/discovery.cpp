/*
 * Builds the Home Assistant MQTT discovery payloads for one dryer: one sensor configuration per
 * entry of discoveredValues, then one binary_sensor for the shutdown warning. Each payload is
 * assembled by string concatenation, with every free-text part passed through jsonQuote. Each
 * payload ends with a shared tail that names the state and availability topics and the device, so
 * all entries group under one device "Dryer NAME". The returned list keeps table order, with the
 * problem sensor last.
 */
#include "mqtt/discovery.h"

#include "mqtt/json_fields.h"

namespace {

// Chooses the extra keys a sensor configuration gets: Percent adds "%" and a measurement state
// class, Temperature adds the temperature device class and possibly a unit, None adds nothing.
enum class Unit { None, Percent, Temperature };

// The values a watcher sees first: what comes out, what goes in, how hot, how fast.
const struct DiscoveredValue {
    // Serves as both the topic level and the unique_id suffix, so two entries with the same id
    // would produce the same topic and the same unique_id.
    const char* id;
    const char* label;
    const char* value;  // Jinja expression over the snapshot
    Unit unit;
} discoveredValues[] = {
    {"moisture_out", "Discharge moisture", "value_json.moisture_out_pct", Unit::Percent},
    {"moisture_in", "Incoming moisture", "value_json.moisture_in_pct", Unit::Percent},
    {"grain_temp_dryer", "Grain temperature in the dryer", "value_json.grain_temp.dryer",
     Unit::Temperature},
    {"grain_temp_in", "Incoming grain temperature", "value_json.grain_temp.in", Unit::Temperature},
    {"grain_temp_out", "Discharge grain temperature", "value_json.grain_temp.out",
     Unit::Temperature},
    {"plenum1_temp", "Plenum 1 temperature", "value_json.plenums[0].temp", Unit::Temperature},
    {"meter_roll", "Meter roll speed", "value_json.meter_roll_pct", Unit::Percent},
    {"status", "Status", "value_json.status", Unit::None},
    {"warning", "Shutdown warning",
     "value_json.warning.code ~ ' ' ~ value_json.warning.text if value_json.warning else 'none'",
     Unit::None},
};

}  // namespace

std::vector<Publication> discoveryConfigs(const std::string& name,
                                          const std::string& temperatureUnit) {
    // For example, name "north" gives "dryer_north", the topic
    // homeassistant/sensor/dryer_north/moisture_out/config and the unique_id
    // dryer_north_moisture_out.
    const std::string object = "dryer_" + name;
    // Starts with a comma and has no closing brace, so it can follow each payload's own members
    // and be closed by the final "}".
    const std::string common = ",\"state_topic\":" + jsonQuote("dryer/" + name + "/state") +
                               ",\"availability_topic\":" + jsonQuote("dryer/" + name + "/online") +
                               ",\"device\":{\"identifiers\":[" + jsonQuote(object) +
                               "],\"name\":" + jsonQuote("Dryer " + name) +
                               ",\"model\":\"Grain dryer\"}";
    std::vector<Publication> out;
    for (const DiscoveredValue& v : discoveredValues) {
        const std::string id = object + "_" + v.id;
        // The expression is wrapped in "{{ }}" before quoting, so jsonQuote escapes any quotes or
        // backslashes in the template, not the raw table text.
        std::string config = "{\"name\":" + jsonQuote(v.label) + ",\"unique_id\":" + jsonQuote(id) +
                             ",\"object_id\":" + jsonQuote(id) + ",\"value_template\":" +
                             jsonQuote(std::string("{{ ") + v.value + " }}");
        if (v.unit == Unit::Percent)
            config += ",\"unit_of_measurement\":\"%\",\"state_class\":\"measurement\"";
        if (v.unit == Unit::Temperature) {
            config += ",\"device_class\":\"temperature\",\"state_class\":\"measurement\"";
            // The two bytes before the unit are the UTF-8 degree sign, so "C" yields "°C".
            if (temperatureUnit == "F" || temperatureUnit == "C")
                config += ",\"unit_of_measurement\":\"\xC2\xB0" + temperatureUnit + "\"";
        }
        out.push_back(
            {"homeassistant/sensor/" + object + "/" + v.id + "/config", config + common + "}"});
    }
    const std::string problem = object + "_problem";
    // Reads the same state topic as the sensors; its template maps a truthy warning member to ON
    // and anything falsy or absent to OFF, matching payload_on and payload_off.
    out.push_back({"homeassistant/binary_sensor/" + object + "/problem/config",
                   "{\"name\":\"Shutdown\",\"unique_id\":" + jsonQuote(problem) +
                       ",\"object_id\":" + jsonQuote(problem) +
                       ",\"device_class\":\"problem\",\"value_template\":" +
                       jsonQuote("{{ 'ON' if value_json.warning else 'OFF' }}") +
                       ",\"payload_on\":\"ON\",\"payload_off\":\"OFF\"" + common + "}"});
    return out;
}
