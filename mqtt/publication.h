#pragma once
// One MQTT message the bridge publishes. Every message of the bridge is retained, so that a
// watcher who subscribes later sees the dryer as it is.

#include <string>

struct Publication {
    std::string topic;
    std::string payload;  // empty: deletes the retained message of the topic
    int qos = 1;
};
