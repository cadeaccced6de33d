// dryer-mqtt against a real mosquitto on loopback, fed by dryer-feed-replay: what it
// publishes, its last will, broker and feed restarts, TLS with a checked certificate, and
// a password that stays out of sight.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "mosquitto_broker.h"

namespace fs = std::filesystem;

namespace {

const std::string snapshotA =
    R"({"type":"snapshot","time":"2026-12-16T09:20:05","link":"up","started":true,"status":"DRYER STARTED","units":{"temperature":"F"},"moisture_out_pct":15.5,"warning":null})";
const std::string snapshotB =
    R"({"type":"snapshot","time":"2026-12-16T09:20:06","link":"up","started":false,"status":"DRYER SHUTDOWN","units":{"temperature":"F"},"moisture_out_pct":15.6,"warning":{"code":"0E05","text":"0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED"}})";
const std::string warningClear =
    R"({"type":"warning","time":"2026-12-16T09:21:00","state":"clear","code":"0E05","text":"0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED"})";

// Reads lines of `p` until one equals `line`; false when none did within `seconds`.
bool waitForLine(ChildProcess& p, const std::string& line, double seconds = 10) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    while (std::chrono::steady_clock::now() < deadline) {
        const double left =
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (p.nextLine(left) == line) return true;
    }
    return false;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MqttBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mqtt-bridge-test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        bridge.reset();
        feed.reset();
        fs::remove_all(dir);
    }
    fs::path feedSocket() const { return dir / "feed.sock"; }
    void startFeed() {
        feed = std::make_unique<ChildProcess>(
            std::vector<std::string>{DRYER_FEED_REPLAY, "--socket", feedSocket().string()});
        ASSERT_EQ(feed->nextLine(10), "ready");
    }
    void startBridge(const std::string& broker, std::vector<std::string> extra = {},
                     const std::string& name = "north") {
        std::vector<std::string> args = {
            DRYER_MQTT, "--feed", feedSocket().string(), "--broker", broker, "--name", name};
        args.insert(args.end(), extra.begin(), extra.end());
        bridge = std::make_unique<ChildProcess>(args, std::vector<std::string>{}, true);
    }
    std::unique_ptr<ChildProcess> subscribe(const MosquittoBroker& broker,
                                            const std::string& topic) {
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{"/usr/bin/mosquitto_sub", "-h", "127.0.0.1", "-p",
                                     std::to_string(broker.port()), "-v", "-t", topic});
    }

    fs::path dir;
    std::unique_ptr<ChildProcess> feed, bridge;
};

}  // namespace

// The state as received, the warning and its clearing, online, discovery, and "offline"
// from the broker when the bridge dies without a word.
TEST_F(MqttBridgeTest, PublishesStateWarningOnlineAndItsLastWill) {
    MosquittoBroker broker(dir / "broker");
    ASSERT_TRUE(broker.start());
    startFeed();
    startBridge(broker.url(), {"--discovery"});
    auto watcher = subscribe(broker, "dryer/north/#");
    ASSERT_TRUE(waitForLine(*watcher, "dryer/north/online online"));
    feed->send(snapshotA);
    EXPECT_TRUE(waitForLine(*watcher, "dryer/north/state " + snapshotA));
    feed->send(snapshotB);
    EXPECT_TRUE(waitForLine(*watcher, "dryer/north/state " + snapshotB));
    EXPECT_TRUE(waitForLine(
        *watcher,
        R"(dryer/north/warning {"code":"0E05","text":"0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED"})"));
    feed->send(warningClear);
    EXPECT_TRUE(waitForLine(*watcher, "dryer/north/warning (null)"));
    EXPECT_EQ(broker.retained("dryer/north/warning", 1), "");
    EXPECT_EQ(broker.retained("dryer/north/state"), "dryer/north/state " + snapshotB);
    EXPECT_NE(broker.retained("homeassistant/binary_sensor/dryer_north/problem/config")
                  .find("\"device_class\":\"problem\""),
              std::string::npos);

    kill(bridge->pid(), SIGKILL);
    EXPECT_TRUE(waitForLine(*watcher, "dryer/north/online offline"));
}

// A broker that is not up yet, and one restarted while the feed goes on: the latest state
// arrives once it is back, retained, although the broker keeps nothing on disk.
TEST_F(MqttBridgeTest, LatestStateRetainedAfterBrokerRestarts) {
    MosquittoBroker broker(dir / "broker");
    startFeed();
    startBridge(broker.url());
    EXPECT_NE(bridge->nextLine(10).find("cannot be reached"), std::string::npos);
    feed->send(snapshotA);
    ASSERT_TRUE(broker.start());
    EXPECT_TRUE(waitForLine(
        *bridge, "dryer-mqtt: connected to the broker 127.0.0.1:" + std::to_string(broker.port())));
    EXPECT_EQ(broker.retained("dryer/north/state"), "dryer/north/state " + snapshotA);

    broker.stop();
    EXPECT_NE(bridge->nextLine(10).find("lost"), std::string::npos);
    feed->send(snapshotB);
    ASSERT_TRUE(broker.start());
    auto watcher = subscribe(broker, "dryer/north/state");
    EXPECT_TRUE(waitForLine(*watcher, "dryer/north/state " + snapshotB));
    EXPECT_EQ(broker.retained("dryer/north/online"), "dryer/north/online online");
}

// The display restarting: "offline" while its feed is gone, said once however long it
// takes, and "online" with the state again when it is back.
TEST_F(MqttBridgeTest, FeedGoneAndBack) {
    MosquittoBroker broker(dir / "broker");
    ASSERT_TRUE(broker.start());
    startBridge(broker.url());
    auto watcher = subscribe(broker, "dryer/north/online");
    EXPECT_NE(bridge->nextLine(10).find("cannot be read"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::seconds(2));  // several tries
    startFeed();
    EXPECT_EQ(bridge->nextLine(10), "dryer-mqtt: the feed " + feedSocket().string() + " is back");
    EXPECT_TRUE(waitForLine(*watcher, "dryer/north/online online"));
    auto states = subscribe(broker, "dryer/north/state");
    feed->send(snapshotA);
    // The feed goes only once the bridge has passed its line on.
    EXPECT_TRUE(waitForLine(*states, "dryer/north/state " + snapshotA));
    feed.reset();
    EXPECT_TRUE(waitForLine(*watcher, "dryer/north/online offline"));
    startFeed();
    EXPECT_TRUE(waitForLine(*watcher, "dryer/north/online online"));
    EXPECT_EQ(broker.retained("dryer/north/state"), "dryer/north/state " + snapshotA);
}

// Plain MQTT to another machine and unsafe names never start.
TEST_F(MqttBridgeTest, RefusesPlainMqttOffThisMachine) {
    startBridge("mqtt://192.0.2.1:1883");
    EXPECT_EQ(bridge->nextLine(5),
              "dryer-mqtt: plain mqtt:// only to this machine; use mqtts:// for 192.0.2.1");
    EXPECT_EQ(bridge->waitExit(5), 2);
    startBridge("mqtt://127.0.0.1:1883", {}, "north/#");
    EXPECT_NE(bridge->nextLine(5).find("--name"), std::string::npos);
    EXPECT_EQ(bridge->waitExit(5), 2);
}

namespace {

// Runs a shell command in `dir`; true when it succeeded.
bool shell(const fs::path& dir, const std::string& command) {
    return std::system(("cd '" + dir.string() + "' && " + command + " >/dev/null 2>&1").c_str()) ==
           0;
}

// A CA, a second CA that signed nothing of the broker's, and the broker's certificate for
// "localhost" only (no IP address in it), all on P-256 keys.
bool makeCertificates(const fs::path& d) {
    fs::create_directories(d);
    const std::string key = "openssl ecparam -name prime256v1 -genkey -noout -out ";
    return shell(d, key + "ca.key && " + key + "other.key && " + key + "server.key") &&
           shell(d, "openssl req -x509 -new -key ca.key -days 2 -subj /CN=TestCA -out ca.crt") &&
           shell(
               d,
               "openssl req -x509 -new -key other.key -days 2 -subj /CN=OtherCA -out other.crt") &&
           shell(d, "openssl req -new -key server.key -subj /CN=localhost -out server.csr") &&
           shell(d,
                 "printf 'subjectAltName=DNS:localhost\\n' > san.ext && "
                 "openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial "
                 "-days 2 -extfile san.ext -out server.crt");
}

}  // namespace

// TLS: the right CA connects; a wrong CA, or a host name the certificate is not for, ends
// the bridge with one line.
TEST_F(MqttBridgeTest, TlsChecksTheBrokersCertificate) {
    const fs::path certs = dir / "certs";
    ASSERT_TRUE(makeCertificates(certs));
    const int tlsPort = freeLoopbackPort();
    MosquittoBroker broker(dir / "broker", "listener " + std::to_string(tlsPort) + " 127.0.0.1\n" +
                                               "allow_anonymous true\ncafile " +
                                               (certs / "ca.crt").string() + "\ncertfile " +
                                               (certs / "server.crt").string() + "\nkeyfile " +
                                               (certs / "server.key").string() + "\n");
    ASSERT_TRUE(broker.start());
    startFeed();
    const std::string tlsUrl = "mqtts://localhost:" + std::to_string(tlsPort);
    const struct {
        std::string url, ca;
        bool trusted;
    } cases[] = {
        {tlsUrl, (certs / "other.crt").string(), false},
        {"mqtts://127.0.0.1:" + std::to_string(tlsPort), (certs / "ca.crt").string(), false},
        {tlsUrl, (certs / "ca.crt").string(), true},
    };
    for (const auto& c : cases) {
        startBridge(c.url, {"--ca", c.ca});
        if (!c.trusted) {
            EXPECT_NE(bridge->nextLine(10).find("certificate is not trusted"), std::string::npos)
                << c.url << " " << c.ca;
            EXPECT_EQ(bridge->waitExit(5), 1);
            continue;
        }
        feed->send(snapshotA);
        auto watcher = subscribe(broker, "dryer/north/state");
        EXPECT_TRUE(waitForLine(*watcher, "dryer/north/state " + snapshotA));
    }
    EXPECT_TRUE(bridge->running());
}

// A user per panel with a password file, and the ACL of the README: the password is in
// neither the bridge's command line nor its environment nor anything it says, and the
// panel may write only its own topics.
TEST_F(MqttBridgeTest, PasswordFromFileOnlyAndOwnTopicsOnly) {
    const fs::path b = dir / "broker";
    fs::create_directories(b);
    const std::string password = "Wheat-7-Corn-9-secret";
    ASSERT_TRUE(shell(b, "touch passwd && chmod 600 passwd && mosquitto_passwd -b passwd north '" +
                             password + "'"));
    std::ofstream(b / "acl")
        << "pattern write dryer/%u/#\npattern write homeassistant/+/dryer_%u/#\n";
    const int userPort = freeLoopbackPort();
    MosquittoBroker broker(b, "listener " + std::to_string(userPort) +
                                  " 127.0.0.1\nallow_anonymous false\npassword_file " +
                                  (b / "passwd").string() + "\nacl_file " + (b / "acl").string() +
                                  "\n");
    ASSERT_TRUE(broker.start());
    startFeed();
    const fs::path passwordFile = dir / "north.password";
    std::ofstream(passwordFile) << password << "\n";
    fs::permissions(passwordFile, fs::perms::owner_read | fs::perms::owner_write);
    const std::string url = "mqtt://localhost:" + std::to_string(userPort);

    // Another panel's name under this user: the broker drops what it may not write.
    startBridge(url, {"--username", "north", "--password-file", passwordFile.string()}, "south");
    feed->send(snapshotA);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(broker.retained("dryer/south/state", 1), "");

    startBridge(url,
                {"--username", "north", "--password-file", passwordFile.string(), "--discovery"});
    feed->send(snapshotA);
    EXPECT_EQ(broker.retained("dryer/north/state"), "dryer/north/state " + snapshotA);
    EXPECT_NE(broker.retained("homeassistant/sensor/dryer_north/moisture_out/config"), "");
    const std::string proc = "/proc/" + std::to_string(bridge->pid());
    EXPECT_EQ(readAll(proc + "/cmdline").find(password), std::string::npos);
    EXPECT_EQ(readAll(proc + "/environ").find(password), std::string::npos);

    std::ofstream(passwordFile, std::ios::trunc) << "wrong\n";
    startBridge(url, {"--username", "north", "--password-file", passwordFile.string()});
    const std::string said = bridge->nextLine(10);
    EXPECT_NE(said.find("refused the connection"), std::string::npos) << said;
    bridge.reset();
    EXPECT_EQ(said.find("wrong"), std::string::npos);
}
