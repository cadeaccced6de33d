#pragma once
// The command line of dryer-mqtt and the checks that keep it safe: a name that is one plain
// topic segment, plain MQTT only to this machine, TLS with a checked certificate anywhere
// else, and a password that comes from a file only.

#include <optional>
#include <string>
#include <vector>

struct BrokerAddress {
    bool tls = false;
    std::string host;  // without brackets for an IPv6 literal
    int port = 0;
};

struct BridgeOptions {
    std::string feed;
    BrokerAddress broker;
    std::string name;
    std::string ca, cert, key;
    std::string username, passwordFile;
    bool discovery = false;
    bool help = false;
};

// The options of `args` (without the program name), or nullopt with one line in `error`
// saying what is wrong. Never echoes what follows an unknown option.
std::optional<BridgeOptions> parseBridgeOptions(const std::vector<std::string>& args,
                                                std::string& error);

// mqtt://HOST:PORT or mqtts://HOST:PORT ([::1] for IPv6); nullopt when malformed.
std::optional<BrokerAddress> parseBrokerAddress(const std::string& url);

// localhost, 127.0.0.0/8 and ::1, as written: no name is looked up.
bool isLoopbackHost(const std::string& host);

// Letters, digits, '_' and '-', 1 to 64 of them.
bool isSafeTopicName(const std::string& name);

// The first line of the password file, or nullopt with one line in `error` (which never
// holds the password). A file that others (not owner or group) may read is refused.
std::optional<std::string> readPasswordFile(const std::string& path, std::string& error);

extern const char* const bridgeUsage;
