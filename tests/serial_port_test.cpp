/*
 * Tests the serial port functions against a pseudo-terminal pair: openPseudoTerminal opens the
 * controller end and reports the device end's path, and serialOpen opens that path as a display
 * would. The fixture deliberately leaves the device line in cooked, echoing, 9600-baud mode before
 * serialOpen, so each test shows that serialOpen sets the line raw itself rather than relying on
 * earlier settings. The tests then check raw 8-bit transfer in both directions, non-blocking
 * reads, purging, exclusive opening, failed opens, and what each end does once the other closes.
 * receive and send wrap the read and write calls for whole-buffer checks.
 */
#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Leaves the line as a login terminal would: cooked, echoing, translating, slow.
void cookLine(const std::string& path) {
    // O_NOCTTY keeps the line from becoming this process's controlling terminal, and O_NONBLOCK
    // keeps the open from waiting on modem lines.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    // Every flag set here is one that expectRawLine requires to be clear, so serialOpen has to
    // reset each of them.
    t.c_iflag |= BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF;
    t.c_oflag |= OPOST | ONLCR;
    t.c_lflag |= ECHO | ECHONL | ICANON | ISIG | IEXTEN;
    t.c_cflag |= CSTOPB | PARODD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 5;
    // 9600 differs from the 38400 that expectRawLine demands, so the speed also has to come from
    // serialOpen.
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
    close(fd);
}

// Checks 38400 in both directions, 8 data bits, receiver enabled with modem lines ignored, and one
// stop bit. It also checks no odd parity, no hardware or software flow control, no input or output
// translation, and no echo, line editing or signal keys.
void expectRawLine(int fd) {
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    EXPECT_EQ(cfgetispeed(&t), B38400);
    EXPECT_EQ(cfgetospeed(&t), B38400);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
    EXPECT_EQ(t.c_cflag & (CSTOPB | PARODD | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
    // With VMIN and VTIME both 0, a read returns at once with whatever is there, which the
    // zero-byte read test depends on.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

// Collects what arrives on `port` until `count` bytes are in, or nothing comes for a second.
std::vector<uint8_t> receive(SerialPort& port, size_t count) {
    std::vector<uint8_t> got;
    uint8_t buffer[512];
    while (got.size() < count) {
        pollfd p{port.fd, POLLIN, 0};
        // Stops on a one-second silence or a poll error and returns what arrived so far, so a
        // short result shows in the failed comparison.
        if (poll(&p, 1, 1000) <= 0) break;
        // A read may deliver only part of what was sent, so the loop keeps appending; the result
        // can exceed count if more is already waiting.
        const int n = serialRead(port, buffer, sizeof buffer);
        if (n <= 0) break;
        got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

// A short write counts as failure: only a byte count equal to the vector's size returns true.
bool send(SerialPort& port, const std::vector<uint8_t>& bytes) {
    return serialWrite(port, bytes.data(), static_cast<int>(bytes.size())) ==
           static_cast<int>(bytes.size());
}

// Each test starts with a pair whose device end was left cooked by someone else and then
// opened with serialOpen, as a display finds a port.
class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openPseudoTerminal(controller, devicePath)) << std::strerror(errno);
        // The order matters: the line is cooked after the pair exists and before serialOpen, just
        // as a display finds a port left by another program.
        cookLine(devicePath);
        ASSERT_TRUE(serialOpen(device, devicePath)) << std::strerror(errno);
    }
    void TearDown() override {
        serialClose(device);
        serialClose(controller);
    }

    SerialPort controller;
    SerialPort device;
    std::string devicePath;
};

TEST_F(SerialPortTest, BothEndsReadBackRaw8BitsAt38400) {
    EXPECT_EQ(device.device, devicePath);
    expectRawLine(device.fd);

    SerialPort fresh;
    std::string freshPath;
    ASSERT_TRUE(openPseudoTerminal(fresh, freshPath));
    EXPECT_NE(freshPath, devicePath);
    expectRawLine(fresh.fd);
    serialClose(fresh);
}

TEST_F(SerialPortTest, EveryByteValuePassesUnchangedBothWays) {
    // The leading bytes are ASCII control characters a cooked line would alter or act on (NUL, ^C,
    // LF, CR, XON, XOFF, DEL), followed by all 256 values, 266 bytes in all.
    std::vector<uint8_t> payload = {0x00, 0x03, 0x0A, 0x0D, 0x11, 0x13, 0x7F, 0xFF, 0x0D, 0x0A};
    for (int value = 0; value < 256; ++value)
        payload.push_back(static_cast<uint8_t>(value));

    struct Direction {
        const char* name;
        SerialPort& from;
        SerialPort& to;
    };
    const Direction directions[] = {
        {"controller to device", controller, device},
        {"device to controller", device, controller},
    };
    // Both directions are sent, so the controller end must be raw as well as the device end.
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(send(d.from, payload)) << std::strerror(errno);
        EXPECT_EQ(receive(d.to, payload.size()), payload);
    }
}

TEST_F(SerialPortTest, ReadWithNothingPendingReturnsZero) {
    uint8_t byte;
    EXPECT_EQ(serialRead(device, &byte, 1), 0);
    EXPECT_EQ(serialRead(controller, &byte, 1), 0);
}

TEST_F(SerialPortTest, PurgeDiscardsUnreadInputAndLineStillWorks) {
    ASSERT_TRUE(send(controller, {1, 2, 3, 4, 5, 6, 7, 8}));
    pollfd p{device.fd, POLLIN, 0};
    // Waiting until the bytes are readable makes the zero read after the purge prove they were
    // discarded rather than still in transit.
    ASSERT_EQ(poll(&p, 1, 1000), 1);

    ASSERT_TRUE(serialPurge(device)) << std::strerror(errno);
    uint8_t byte;
    EXPECT_EQ(serialRead(device, &byte, 1), 0);

    ASSERT_TRUE(send(controller, {0x42}));
    EXPECT_EQ(receive(device, 1), std::vector<uint8_t>{0x42});
}

TEST_F(SerialPortTest, SecondOpenIsRefusedUntilTheFirstCloses) {
    SerialPort second;
    // While the device is open, a second open of the same path must fail with EBUSY and leave the
    // second port closed.
    EXPECT_FALSE(serialOpen(second, devicePath));
    EXPECT_EQ(errno, EBUSY);
    EXPECT_FALSE(serialIsOpen(second));

    // The refused open must not disturb the first open's traffic.
    ASSERT_TRUE(send(controller, {0x5A}));
    EXPECT_EQ(receive(device, 1), std::vector<uint8_t>{0x5A});

    serialClose(device);
    EXPECT_FALSE(serialIsOpen(device));
    EXPECT_TRUE(serialOpen(second, devicePath)) << std::strerror(errno);
    serialClose(second);
}

TEST(SerialPort, OpenFailsAndLeavesPortClosedOnUnusablePath) {
    struct Case {
        const char* path;
        int error;
    };
    // A missing path must fail with ENOENT, and a device that is not a terminal with ENOTTY.
    const Case cases[] = {
        {"/nonexistent/ttyDRYER0", ENOENT},
        {"/dev/null", ENOTTY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SerialPort port;
        EXPECT_FALSE(serialOpen(port, c.path));
        EXPECT_EQ(errno, c.error);
        EXPECT_FALSE(serialIsOpen(port));
        EXPECT_EQ(port.fd, -1);
    }
}

TEST(SerialPort, EndFailsOnceTheOtherEndCloses) {
    struct Pair {
        SerialPort controller;
        SerialPort device;
    };
    struct Case {
        const char* name;
        // Member pointers pick which end of a fresh pair is closed, so one loop covers both
        // directions.
        SerialPort Pair::*closed;
        SerialPort Pair::*survivor;
        bool writeFails;  // the controller buffers writes for a device end that may reopen
    };
    const Case cases[] = {
        {"controller closed", &Pair::controller, &Pair::device, true},
        {"device closed", &Pair::device, &Pair::controller, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        std::string path;
        ASSERT_TRUE(openPseudoTerminal(pair.controller, path));
        ASSERT_TRUE(serialOpen(pair.device, path));
        serialClose(pair.*c.closed);

        uint8_t byte = 0;
        // The surviving end's read returns -1 rather than 0, which sets a closed peer apart from
        // nothing pending.
        EXPECT_EQ(serialRead(pair.*c.survivor, &byte, 1), -1);
        if (c.writeFails) {
            EXPECT_EQ(serialWrite(pair.*c.survivor, &byte, 1), -1);
        }
        serialClose(pair.*c.survivor);
    }
}

}  // namespace
