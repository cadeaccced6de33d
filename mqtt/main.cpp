// dryer-mqtt: publishes the dryer display's read-only feed to an MQTT broker (see --help).

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "mqtt/bridge_options.h"
#include "mqtt/broker_client.h"
#include "mqtt/dryer_topics.h"
#include "mqtt/feed_connection.h"

namespace {

// Runs until SIGTERM or SIGINT: feed lines in, messages out.
int runBridge(const BridgeOptions& options, int signals) {
    DryerTopics topics(options.name, options.discovery);
    std::string password;
    if (!options.passwordFile.empty()) {
        std::string error;
        const std::optional<std::string> read = readPasswordFile(options.passwordFile, error);
        if (!read) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        password = *read;
    }
    BrokerClient broker(options, password, topics.feedConnected(false));
    // Overwrites the local copy of the password once the client has been constructed with it.
    std::fill(password.begin(), password.end(), '\0');
    std::string error;
    // Sets the online topic to offline first; it changes to online only after a feed connection
    // succeeds below.
    broker.publish(topics.feedConnected(false));
    if (!broker.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    FeedConnection feed(options.feed);
    // Limits messages to one per outage, and "is back" is printed only after a reported absence;
    // the end of a feed also sets it, so a reconnect after that is announced.
    bool feedReported = false;  // the feed's absence has been said
    bool skippedReported = false;
    bool stop = false;
    while (!stop) {
        const auto now = FeedConnection::Clock::now();
        if (feed.fd() < 0) {
            std::string why;
            if (feed.connectIfDue(now, why)) {
                if (feedReported)
                    std::fprintf(stderr, "dryer-mqtt: the feed %s is back\n", options.feed.c_str());
                feedReported = false;
                broker.publish(topics.feedConnected(true));
            } else if (!why.empty() && !feedReported) {
                std::fprintf(stderr, "dryer-mqtt: the feed %s cannot be read (%s); trying again\n",
                             options.feed.c_str(), why.c_str());
                feedReported = true;
            }
        }
        pollfd fds[2] = {{signals, POLLIN, 0}, {feed.fd(), POLLIN, 0}};
        // While connected, the loop wakes at least every second so broker.flush runs. While
        // disconnected, it sleeps until the next try but never more than 1 s; for example, 350 ms
        // left gives 350.
        const int wait =
            feed.fd() >= 0 ? 1000 : int(std::min<long long>(1000, feed.untilNextTry(now).count()));
        poll(fds, 2, wait);
        if (fds[0].revents & POLLIN) stop = true;
        // Any event, including hang-up or error, leads to readLines, which detects the end and
        // closes the connection.
        if (fds[1].revents) {
            std::vector<std::string> lines;
            const bool open = feed.readLines(lines);
            for (const std::string& line : lines) {
                bool skipped = false;
                for (const Publication& p : topics.feedLine(line, &skipped))
                    broker.publish(p);
                if (skipped && !skippedReported)
                    std::fprintf(stderr,
                                 "dryer-mqtt: a line of the feed that is neither a "
                                 "snapshot nor a warning was skipped\n");
                // Only the first skipped line of the whole run is reported.
                skippedReported = skippedReported || skipped;
            }
            if (!open) {
                std::fprintf(stderr, "dryer-mqtt: the feed %s has ended; trying again\n",
                             options.feed.c_str());
                feedReported = true;
                // Published after the lines already read, so their publications go out first.
                broker.publish(topics.feedConnected(false));
            }
        }
        broker.flush();
    }
    // The same offline publication is handed to stop, so a clean shutdown leaves the topic
    // offline.
    broker.stop(topics.feedConnected(false));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<BridgeOptions> options =
        parseBridgeOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(bridgeUsage, stdout);
        return 0;
    }
    // Signals arrive through a descriptor, in the main loop, whatever thread they hit.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    // Every signal in this set makes the descriptor readable, and the loop stops on any of them,
    // so SIGHUP ends the bridge just as SIGTERM does.
    sigaddset(&set, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Ignored so that a write to a closed socket returns an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
    const int signals = signalfd(-1, &set, SFD_CLOEXEC);
    if (signals < 0) {
        std::perror("dryer-mqtt: signalfd");
        return 1;
    }
    // Line buffering writes each diagnostic as one whole line.
    setvbuf(stderr, nullptr, _IOLBF, 0);
    return runBridge(*options, signals);
}
