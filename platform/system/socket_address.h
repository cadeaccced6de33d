#pragma once
// The address of a local socket at a path.

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <string>

// False when the path is too long for a local socket address.
inline bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}
