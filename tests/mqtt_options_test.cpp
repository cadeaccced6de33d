// dryer-mqtt's command line: names, brokers and the password file it accepts or refuses.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "mqtt/bridge_options.h"

namespace fs = std::filesystem;

namespace {

// Prepends the required --feed and --name, so each case supplies only the flags under test; error
// receives the message from parseBridgeOptions.
std::optional<BridgeOptions> parse(std::vector<std::string> extra, std::string& error) {
    std::vector<std::string> args = {"--feed", "/run/dryer-feed/feed.sock", "--name", "north"};
    args.insert(args.end(), extra.begin(), extra.end());
    return parseBridgeOptions(args, error);
}

}  // namespace

TEST(MqttOptions, BrokersAndTheirSecurity) {
    const struct {
        std::vector<std::string> args;
        bool accepted;
        const char* errorHas;
    } cases[] = {
        {{"--broker", "mqtt://127.0.0.1:1883"}, true, ""},
        {{"--broker", "mqtt://127.8.9.1:1883"}, true, ""},
        {{"--broker", "mqtt://localhost:1883"}, true, ""},
        {{"--broker", "mqtt://[::1]:1883"}, true, ""},
        {{"--broker", "mqtt://192.168.1.10:1883"}, false, "use mqtts://"},
        {{"--broker", "mqtt://broker.farm:1883"}, false, "use mqtts://"},
        {{"--broker", "mqtt://localhost.evil.example:1883"}, false, "use mqtts://"},
        {{"--broker", "mqtt://[::ffff:127.0.0.1]:1883"}, false, "use mqtts://"},
        {{"--broker", "mqtts://broker.farm:8883", "--ca", "ca.crt"}, true, ""},
        {{"--broker", "mqtts://broker.farm:8883", "--cert", "c.crt"}, false, "go together"},
        {{"--broker", "mqtt://127.0.0.1:1883", "--ca", "ca.crt"}, false, "mqtts://"},
        {{"--broker", "http://127.0.0.1:1883"}, false, "--broker must be"},
        {{"--broker", "mqtt://127.0.0.1"}, false, "--broker must be"},
        {{"--broker", "mqtt://127.0.0.1:99999"}, false, "--broker must be"},
        {{"--broker", "mqtt://user@127.0.0.1:1883"}, false, "--broker must be"},
        {{"--broker", "mqtt://127.0.0.1:1883", "--password-file", "pw"}, false, "needs --username"},
        {{"--broker", "mqtt://127.0.0.1:1883", "--password", "secret"}, false, "--password-file"},
        {{"--broker", "mqtt://127.0.0.1:1883", "--verbose"}, false, "unknown option --verbose"},
        {{}, false, "are needed"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto o = parse(c.args, error);
        EXPECT_EQ(o.has_value(), c.accepted) << c.args.back() << ": " << error;
        // An empty errorHas matches any text because find("") returns 0, so accepted cases also
        // pass this check.
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        // An error must never echo a password given on the command line, and it must stay on one
        // line.
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    std::string error;
    const auto v6 = parse({"--broker", "mqtts://[fe80::1]:8883"}, error);
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->broker.host, "fe80::1");
    EXPECT_EQ(v6->broker.port, 8883);
    EXPECT_TRUE(v6->broker.tls);
}

TEST(MqttOptions, NameIsOneSafeTopicSegment) {
    for (const char* good : {"north", "Bin_3", "dryer-2", "A"})
        EXPECT_TRUE(isSafeTopicName(good)) << good;
    // The name becomes one topic segment, so "/" and the MQTT wildcards are refused, along with
    // spaces, a path like ../x, non-ASCII bytes and newlines; 65 characters is also too long.
    for (const char* bad : {"", "a/b", "#", "+", "dryer 1", "../x", "caf\xC3\xA9", "a\nb"})
        EXPECT_FALSE(isSafeTopicName(bad)) << bad;
    EXPECT_FALSE(isSafeTopicName(std::string(65, 'a')));
    std::string error;
    // parseBridgeOptions applies the same check, and its error names the --name option.
    EXPECT_FALSE(parseBridgeOptions(
        {"--feed", "f", "--name", "a/#", "--broker", "mqtt://127.0.0.1:1883"}, error));
    EXPECT_NE(error.find("--name"), std::string::npos);
}

TEST(MqttOptions, PasswordFileFirstLineAndNotReadableByOthers) {
    // The pid in the directory name keeps test runs that happen at the same time apart.
    const fs::path dir = fs::temp_directory_path() / ("mqtt-pw-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "pw";
    // Only the first line is used, and its trailing \r is dropped, so this CRLF file yields
    // "s3cret".
    std::ofstream(file) << "s3cret\r\nsecond line\n";
    chmod(file.c_str(), 0640);
    std::string error;
    EXPECT_EQ(readPasswordFile(file, error), "s3cret");
    // Mode 0644 lets others read the file, so it is refused with the same contents, and the error
    // must not quote the password.
    chmod(file.c_str(), 0644);
    EXPECT_FALSE(readPasswordFile(file, error));
    EXPECT_NE(error.find("read by anyone"), std::string::npos);
    EXPECT_EQ(error.find("s3cret"), std::string::npos);
    // A file whose first line is empty, a missing path and a directory are each refused.
    std::ofstream(file, std::ios::trunc) << "\n";
    chmod(file.c_str(), 0600);
    EXPECT_FALSE(readPasswordFile(file, error));
    EXPECT_FALSE(readPasswordFile(dir / "missing", error));
    EXPECT_FALSE(readPasswordFile(dir, error));
    fs::remove_all(dir);
}
