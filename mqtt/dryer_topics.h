#pragma once
// What the bridge publishes for one dryer, from the feed's JSON lines: the snapshot as
// received on dryer/NAME/state, the active warning on dryer/NAME/warning (empty when it
// clears), "online"/"offline" on dryer/NAME/online, and with discovery the Home Assistant
// configurations. Pure: no sockets, no broker.

#include <string>
#include <string_view>
#include <vector>

#include "mqtt/publication.h"

class DryerTopics {
public:
    DryerTopics(std::string name, bool discovery);

    std::string stateTopic() const { return "dryer/" + name_ + "/state"; }
    std::string warningTopic() const { return "dryer/" + name_ + "/warning"; }
    std::string onlineTopic() const { return "dryer/" + name_ + "/online"; }

    // "online" while the feed is connected, "offline" while it is not.
    Publication feedConnected(bool connected) const;

    // What one line of the feed publishes: nothing for a line that is not a snapshot or a
    // warning event (malformed lines included; `skipped` is then set).
    std::vector<Publication> feedLine(std::string_view line, bool* skipped = nullptr);

private:
    std::vector<Publication> warningChanged(std::string code, std::string text);

    std::string name_;
    bool discovery_;
    bool warningKnown_ = false;  // a warning (or none) has been published
    std::string warningCode_, warningText_;
    bool discoveryPublished_ = false;
    std::string temperatureUnit_;  // as last published in the discovery configurations
};
