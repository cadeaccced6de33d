#pragma once
// The bridge's end of the display's feed: a Unix stream socket that it only reads, split
// into lines. When the feed is not there (the display restarting, or gone for hours) it is
// tried again with a back-off from 0.2 s up to 10 s.

#include <chrono>
#include <string>
#include <vector>

class FeedConnection {
public:
    using Clock = std::chrono::steady_clock;

    explicit FeedConnection(std::string path);
    ~FeedConnection();
    FeedConnection(const FeedConnection&) = delete;
    FeedConnection& operator=(const FeedConnection&) = delete;

    // The socket to wait on for reading; -1 while not connected.
    int fd() const { return fd_; }
    // Connects when a try is due; true when it is connected now. `error` holds why the
    // last try failed.
    bool connectIfDue(Clock::time_point now, std::string& error);
    // How long until the next try (zero while connected).
    std::chrono::milliseconds untilNextTry(Clock::time_point now) const;
    // Reads what has arrived and appends the complete lines (without '\n'); false when the
    // feed has ended (the connection is then closed and tried again later). A line longer
    // than 1 MiB is dropped whole.
    bool readLines(std::vector<std::string>& lines);

private:
    void close();

    std::string path_;
    int fd_ = -1;
    std::string pending_;
    bool discarding_ = false;
    Clock::time_point nextTry_{};
    std::chrono::milliseconds backoff_{200};
};
