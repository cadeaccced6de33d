#pragma once
// The dryer link's port on a real serial device (or a pseudo-terminal).

#include <string>

#include "link/link_session.h"
#include "platform/serial/serial_port.h"

struct SerialLinkDevice {
    std::string device;  // path of the serial device, a setting of the program
    SerialPort port;
    SerialWriteStop writeStop;  // stopping the link ends a write that waits for the line
    // Told (on the thread that opens) when an open fails after none had failed, with errno,
    // and when one succeeds after a failure.
    void (*openChanged)(const std::string& device, bool opened, int error) = nullptr;
    bool lastOpenOk = true;
};

// A LinkPort that opens, reads, writes and purges `device`. The device must outlive the
// link session.
LinkPort serialLinkPort(SerialLinkDevice& device);
