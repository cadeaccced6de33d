#pragma once
// The read-only feed: a local stream socket that hands JSON lines to consumers on the same
// machine, served by a thread of its own so that a slow or dead consumer never holds up
// the caller. What a consumer writes is read and thrown away; a consumer that does not
// read is dropped once the lines waiting for it would pass its buffer.
//
// The socket lives in a folder that only this user and one group (the feed group, the
// folder's group) may enter; it is made with mode 0660 and given to that group, and only
// peers of this user or of that group (primary or supplementary) are served.

#include <cstddef>
#include <memory>
#include <string>

struct FeedSocketLimits {
    size_t bufferBytes = 64 * 1024;  // lines waiting for one consumer beyond the kernel's
    size_t kernelBytes = 32 * 1024;  // send buffer of each consumer's socket in the kernel
    size_t consumers = 64;           // more connections are closed at once
};

class FeedSocket {
public:
    // `say` gets one line for each event worth a log line (a consumer dropped or refused).
    explicit FeedSocket(void (*say)(const std::string& line), FeedSocketLimits limits = {});
    ~FeedSocket();
    FeedSocket(const FeedSocket&) = delete;
    FeedSocket& operator=(const FeedSocket&) = delete;

    // Makes the socket at `path` and starts serving it. False with one line in `error` when
    // the folder is missing and cannot be made, or is not closed to others; when the path
    // is taken by anything but a socket (left alone) or by a socket someone listens on. A
    // socket nobody listens on is replaced.
    bool open(const std::string& path, std::string& error);

    // The current snapshot: sent to every consumer, and to each new one when it connects.
    void sendSnapshot(std::string line);
    // A line for the consumers connected now.
    void sendEvent(std::string line);

    // Consumers being served (tests).
    size_t consumerCount() const;

    // Stops serving and removes the socket.
    void close();

private:
    struct Server;
    std::unique_ptr<Server> server_;
    void (*say_)(const std::string&);
    FeedSocketLimits limits_;
};
