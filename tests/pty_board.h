#pragma once
// A scripted board on the controller end of a pseudo-terminal: sends status frames to the
// display end and takes the frames the display wrote. Waits are bounded polls.

#include <poll.h>
#include <sys/ioctl.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/serial/serial_port.h"

// Waits until at least `count` bytes can be read from `fd` (at most about a second).
inline bool waitReadable(int fd, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < deadline) {
        int available = 0;
        if (ioctl(fd, FIONREAD, &available) == 0 && available >= count) return true;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 5);
        if (available > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

struct PtyBoard {
    SerialPort controller;
    std::string devicePath;

    PtyBoard() { openPseudoTerminal(controller, devicePath); }
    ~PtyBoard() { serialClose(controller); }

    void send(const std::vector<uint8_t>& bytes) {
        serialWrite(controller, bytes.data(), static_cast<int>(bytes.size()));
    }

    // The next whole frame the display wrote: 4 bytes for a reconnect frame (06 00),
    // otherwise as many as its first byte says. Empty when none arrived.
    std::vector<uint8_t> takeFrame() {
        std::vector<uint8_t> frame;
        if (!waitReadable(controller.fd, 1)) return frame;
        uint8_t first = 0;
        if (serialRead(controller, &first, 1) != 1) return frame;
        frame.push_back(first);
        const int length = first == 0x06 ? 4 : first;
        if (length > 1 && waitReadable(controller.fd, length - 1)) {
            frame.resize(length);
            serialRead(controller, frame.data() + 1, length - 1);
        }
        return frame;
    }
};
