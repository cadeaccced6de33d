#pragma once
// The bridge's MQTT connection, on libmosquitto's own network thread: it connects (TLS with
// the broker's certificate and host name checked, when asked), leaves "offline" as its
// last will, reconnects with a back-off from 1 s up to 30 s whenever the broker goes, and
// then publishes again the latest message of every topic. It subscribes to nothing.
//
// Every message is retained, so only the latest one of each topic matters: the client keeps
// that one, sends it while connected and not too far behind, and otherwise sends it when it
// can. Its memory does not grow with how long the broker is away.

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "mqtt/bridge_options.h"
#include "mqtt/publication.h"

struct mosquitto;

class BrokerClient {
public:
    BrokerClient(const BridgeOptions& options, const std::string& password,
                 const Publication& will);
    ~BrokerClient();
    BrokerClient(const BrokerClient&) = delete;
    BrokerClient& operator=(const BrokerClient&) = delete;

    // Starts the connection; a broker that is not up yet is tried again in the background.
    // False, with one line in `error`, when it can never succeed: TLS settings refused, or
    // a broker whose certificate is not trusted.
    bool start(std::string& error);
    // Keeps `p` as the latest message of its topic and sends it when it can.
    void publish(const Publication& p);
    // Sends what is waiting, when connected.
    void flush();
    // Publishes `last` and disconnects cleanly (no last will then).
    void stop(const Publication& last);

private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onDisconnect(mosquitto*, void* self, int rc);
    static void onPublish(mosquitto*, void* self, int mid);
    static void onLog(mosquitto*, void* self, int level, const char* text);
    void sendWaitingLocked();

    struct Kept {
        Publication message;
        bool sent = false;
    };

    mosquitto* mosq_ = nullptr;
    BridgeOptions options_;
    std::mutex mutex_;
    std::vector<Kept> kept_;
    std::atomic<bool> connected_{false};
    std::atomic<int> unacknowledged_{0};
    std::atomic<int> lastAcknowledged_{0};
    bool started_ = false;
    // How the first connection ended: 0 not yet, 1 the broker answered, 2 the TLS handshake
    // failed (the broker's certificate is not trusted, or not for this host name).
    std::atomic<int> firstOutcome_{0};
    bool reported_ = false;  // the broker's absence has been said
    int refusedReported_ = -1;
};
