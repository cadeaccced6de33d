/*
 * Drives one libmosquitto client whose network thread runs the callbacks. The constructor sets the
 * callbacks, the retained last will and the login. start() applies TLS, makes the first connect on
 * the caller's thread, launches the thread and, for TLS, waits briefly for the handshake's
 * outcome. The callbacks share connected_, unacknowledged_, lastAcknowledged_ and firstOutcome_
 * with the caller's publish, flush and stop, and kept_ is guarded by mutex_. publish keeps the
 * latest message per topic, and sendWaitingLocked sends the unsent ones while connected and below
 * the unacknowledged cap. The intended order is construct, start, publish and flush, then stop.
 */
#include "mqtt/broker_client.h"

#include <mosquitto.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// QoS 1 messages the broker has not yet acknowledged; beyond these the latest ones wait.
constexpr int maxUnacknowledged = 20;
// The keep-alive interval passed to the broker on connect.
constexpr int keepAliveSeconds = 30;

// Being a function-local static in the constructor, the library is initialised once, by the first
// BrokerClient, and cleaned up at program exit.
struct LibraryInit {
    LibraryInit() { mosquitto_lib_init(); }
    ~LibraryInit() { mosquitto_lib_cleanup(); }
};

}  // namespace

BrokerClient::BrokerClient(const BridgeOptions& options, const std::string& password,
                           const Publication& will)
    : options_(options) {
    static LibraryInit library;
    const std::string clientId = "dryer-mqtt-" + options.name;
    // The session is clean. `this` is the user data that lets the static callbacks find the
    // object, so the object must stay in place while the client exists.
    mosq_ = mosquitto_new(clientId.c_str(), true, this);
    // A failed allocation leaves mosq_ null; start() then reports it.
    if (!mosq_) return;
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(mosq_, &BrokerClient::onConnect);
    mosquitto_disconnect_callback_set(mosq_, &BrokerClient::onDisconnect);
    mosquitto_log_callback_set(mosq_, &BrokerClient::onLog);
    mosquitto_publish_callback_set(mosq_, &BrokerClient::onPublish);
    // Reconnects wait from 1 s, growing exponentially up to 30 s.
    mosquitto_reconnect_delay_set(mosq_, 1, 30, true);
    mosquitto_will_set(mosq_, will.topic.c_str(), int(will.payload.size()), will.payload.data(),
                       will.qos, true);
    // A username may be sent alone; the password is passed only when it is non-empty.
    if (!options.username.empty())
        mosquitto_username_pw_set(mosq_, options.username.c_str(),
                                  password.empty() ? nullptr : password.c_str());
}

// Disconnecting before loop_stop(false) lets the thread end on its own. After stop(), started_ is
// false, so only the destroy runs.
BrokerClient::~BrokerClient() {
    if (!mosq_) return;
    if (started_) {
        mosquitto_disconnect(mosq_);
        mosquitto_loop_stop(mosq_, false);
    }
    mosquitto_destroy(mosq_);
}

// Without --ca, the system certificate directory is used instead of a file.
bool BrokerClient::start(std::string& error) {
    if (!mosq_) {
        error = "dryer-mqtt: cannot set up the MQTT client";
        return false;
    }
    if (options_.broker.tls) {
        const char* ca = options_.ca.empty() ? nullptr : options_.ca.c_str();
        const char* caPath = ca ? nullptr : "/etc/ssl/certs";
        const char* cert = options_.cert.empty() ? nullptr : options_.cert.c_str();
        const char* key = options_.key.empty() ? nullptr : options_.key.c_str();
        int rc = mosquitto_tls_set(mosq_, ca, caPath, cert, key, nullptr);
        // Requires the peer certificate to be verified and TLS 1.2; insecure set to false also
        // keeps the host name check.
        if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_tls_opts_set(mosq_, 1, "tlsv1.2", nullptr);
        if (rc == MOSQ_ERR_SUCCESS) rc = mosquitto_tls_insecure_set(mosq_, false);
        if (rc != MOSQ_ERR_SUCCESS) {
            error = std::string("dryer-mqtt: the TLS files are refused (") +
                    (ca ? options_.ca : std::string(caPath)) + (cert ? ", " + options_.cert : "") +
                    "): " + mosquitto_strerror(rc);
            return false;
        }
    }
    // The first connection is made here, so that a certificate that is not trusted ends the
    // bridge with a clear line; a broker that is merely down is tried again by the thread.
    const int rc = mosquitto_connect(mosq_, options_.broker.host.c_str(), options_.broker.port,
                                     keepAliveSeconds);
    const std::string untrusted =
        "dryer-mqtt: the TLS connection to " + options_.broker.host +
        " failed: its certificate is not trusted by the CA, or not for this host name";
    // A TLS error from this synchronous connect means the handshake failed, which retrying will
    // not cure.
    if (rc == MOSQ_ERR_TLS) {
        error = untrusted;
        return false;
    }
    // Any other failure is left to the thread's reconnects. reported_ makes the later success
    // print a "connected" line.
    if (rc != MOSQ_ERR_SUCCESS) {
        std::fprintf(stderr, "dryer-mqtt: the broker %s:%d cannot be reached (%s); trying again\n",
                     options_.broker.host.c_str(), options_.broker.port,
                     rc == MOSQ_ERR_ERRNO ? std::strerror(errno) : mosquitto_strerror(rc));
        reported_ = true;
    }
    if (mosquitto_loop_start(mosq_) != MOSQ_ERR_SUCCESS) {
        error = "dryer-mqtt: cannot start the MQTT client's thread";
        return false;
    }
    started_ = true;
    // The TLS handshake may finish on the client's thread after the connect returned: the
    // first answer of a broker that is up is waited for (a few seconds at most), so that an
    // untrusted certificate ends the bridge with its line here too.
    if (options_.broker.tls && rc == MOSQ_ERR_SUCCESS) {
        // Polls every 10 ms, up to 500 times (about 5 s), for onConnect (1) or onDisconnect/onLog
        // (2). If nothing arrives in that time, start still succeeds.
        for (int i = 0; i < 500 && firstOutcome_ == 0; ++i) {
            const timespec pause{0, 10'000'000};
            nanosleep(&pause, nullptr);
        }
        // loop_stop(true) forces the thread down, since this connection will never succeed.
        if (firstOutcome_ == 2) {
            mosquitto_disconnect(mosq_);
            mosquitto_loop_stop(mosq_, true);
            started_ = false;
            error = untrusted;
            return false;
        }
    }
    return true;
}

// A non-zero rc is the broker refusing the connection, which still counts as an answer, so not as
// a TLS failure. Each refusal code is printed once until it changes or a connection succeeds. On
// success, every kept topic is marked unsent so its latest message is published again on the new
// connection.
void BrokerClient::onConnect(mosquitto*, void* self, int rc) {
    auto* client = static_cast<BrokerClient*>(self);
    std::lock_guard lock(client->mutex_);
    if (rc != 0) {
        client->firstOutcome_ = 1;
        if (client->refusedReported_ != rc)
            std::fprintf(stderr, "dryer-mqtt: the broker refused the connection: %s\n",
                         mosquitto_connack_string(rc));
        client->refusedReported_ = rc;
        return;
    }
    // Reset to -1 so that the same refusal after a later drop is reported again.
    client->refusedReported_ = -1;
    client->firstOutcome_ = 1;
    if (client->reported_)
        std::fprintf(stderr, "dryer-mqtt: connected to the broker %s:%d\n",
                     client->options_.broker.host.c_str(), client->options_.broker.port);
    client->reported_ = false;
    client->unacknowledged_ = 0;
    client->connected_ = true;
    for (Kept& k : client->kept_)
        k.sent = false;
    client->sendWaitingLocked();
}

// connected_ is cleared before taking the lock, so senders stop at once. rc 0 is a disconnect this
// client asked for and is not reported. A loss is reported once until the next connect.
void BrokerClient::onDisconnect(mosquitto*, void* self, int rc) {
    auto* client = static_cast<BrokerClient*>(self);
    client->connected_ = false;
    if (rc == MOSQ_ERR_TLS && client->firstOutcome_ == 0) client->firstOutcome_ = 2;
    if (rc == 0) return;  // asked for
    std::lock_guard lock(client->mutex_);
    if (!client->reported_)
        std::fprintf(stderr, "dryer-mqtt: the connection to the broker was lost; trying again\n");
    client->reported_ = true;
}

// A handshake that fails on the client's thread is told only through its log: an OpenSSL
// error before the broker ever answered is the first connection's TLS failure.
void BrokerClient::onLog(mosquitto*, void* self, int level, const char* text) {
    // firstOutcome_ is atomic, so it is read and set here without the mutex.
    auto* client = static_cast<BrokerClient*>(self);
    if (level == MOSQ_LOG_ERR && client->firstOutcome_ == 0 && text &&
        std::strstr(text, "OpenSSL Error"))
        client->firstOutcome_ = 2;
}

// Records the acknowledged message id that stop() waits for. The counter never goes below zero.
void BrokerClient::onPublish(mosquitto*, void* self, int mid) {
    auto* client = static_cast<BrokerClient*>(self);
    client->lastAcknowledged_ = mid;
    if (client->unacknowledged_ > 0) --client->unacknowledged_;
}

// The caller must hold mutex_. Topics go in the order they were first kept. Sending halts at the
// cap or at the first publish error, and the rest wait for the next publish, flush or reconnect.
// For example, with 20 messages in flight a new state stays unsent until flush is called after
// acknowledgements.
void BrokerClient::sendWaitingLocked() {
    for (Kept& k : kept_) {
        if (k.sent) continue;
        if (!connected_ || unacknowledged_ >= maxUnacknowledged) return;
        const Publication& p = k.message;
        const int rc = mosquitto_publish(mosq_, nullptr, p.topic.c_str(), int(p.payload.size()),
                                         p.payload.data(), p.qos, true);
        if (rc != MOSQ_ERR_SUCCESS) return;
        k.sent = true;
        if (p.qos > 0) ++unacknowledged_;
    }
}

// A known topic is replaced in place, so kept_ holds one entry per distinct topic. The entry is
// marked unsent even if an older version was already sent.
void BrokerClient::publish(const Publication& p) {
    std::lock_guard lock(mutex_);
    Kept* slot = nullptr;
    for (Kept& k : kept_)
        if (k.message.topic == p.topic) slot = &k;
    if (!slot) slot = &kept_.emplace_back();
    slot->message = p;
    slot->sent = false;
    sendWaitingLocked();
}

void BrokerClient::flush() {
    std::lock_guard lock(mutex_);
    sendWaitingLocked();
}

// `last` bypasses kept_ and is published directly. The wait ends after about 100 × 10 ms, when its
// id is acknowledged, or when the connection drops. After a clean disconnect the broker does not
// send the will. Clearing started_ keeps the destructor from disconnecting again.
void BrokerClient::stop(const Publication& last) {
    if (!started_) return;
    int mid = 0;
    if (connected_ && mosquitto_publish(mosq_, &mid, last.topic.c_str(), int(last.payload.size()),
                                        last.payload.data(), last.qos, true) == MOSQ_ERR_SUCCESS) {
        // Up to a second for the broker to take it before the connection closes.
        for (int i = 0; i < 100 && lastAcknowledged_ != mid && connected_; ++i) {
            const timespec pause{0, 10'000'000};
            nanosleep(&pause, nullptr);
        }
    }
    mosquitto_disconnect(mosq_);
    mosquitto_loop_stop(mosq_, false);
    started_ = false;
}
