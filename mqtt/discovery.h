#pragma once
// Home Assistant MQTT discovery: one retained configuration per main value of the dryer's
// snapshot (homeassistant/sensor/dryer_NAME/VALUE/config) and a problem sensor for the
// shutdown warning (homeassistant/binary_sensor/dryer_NAME/problem/config), all reading
// dryer/NAME/state and available while dryer/NAME/online says "online". The dryer's own
// level dryer_NAME in every topic lets a broker's ACL give each panel only its own.

#include <string>
#include <vector>

#include "mqtt/publication.h"

// The configurations for the dryer `name` whose temperatures are in `temperatureUnit`
// ("F" or "C"; anything else leaves temperatures without a unit).
std::vector<Publication> discoveryConfigs(const std::string& name,
                                          const std::string& temperatureUnit);
