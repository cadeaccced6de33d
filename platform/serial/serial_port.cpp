#include "platform/serial/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr speed_t kLineSpeed = B38400;

// The input, output and local modes that must be off for bytes to pass untouched.
constexpr tcflag_t kCookedInput =
    IGNBRK | BRKINT | IGNPAR | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY;
constexpr tcflag_t kCookedLocal = ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN;

// Raw 8E1 with parity checking. A byte that fails the parity check reads as 0x00 (neither
// IGNPAR nor PARMRK): the frame keeps its length and its frame check fails, instead of the
// line dropping the byte or inserting marker bytes. No flow control of either kind: the
// board drives no handshake lines and 0x11/0x13 are ordinary data bytes.
void makeRaw(termios& t) {
    t.c_iflag &= ~kCookedInput;
    t.c_iflag |= INPCK;
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~kCookedLocal;
    t.c_cflag &= ~(CSIZE | CSTOPB | PARODD | CRTSCTS);
#ifdef CMSPAR
    t.c_cflag &= ~CMSPAR;
#endif
    t.c_cflag |= CS8 | PARENB | CREAD | CLOCAL;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

// Unix98 pseudo-terminals on Linux: the controller (/dev/ptmx, 5:2) and the device ends
// (majors 136 to 143).
bool isPseudoTerminal(int fd) {
#ifdef __linux__
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned int devMajor = major(st.st_rdev);
    return (devMajor >= 136 && devMajor <= 143) || (devMajor == 5 && minor(st.st_rdev) == 2);
#else
    (void)fd;
    return false;
#endif
}

// What must have taken effect. A pseudo-terminal accepts parity but reads back without it,
// so parity is only required of a real port.
bool rawSettingsHold(const termios& t, bool parityRequired) {
    const bool parityHolds = (t.c_cflag & (PARENB | PARODD)) == PARENB && (t.c_iflag & INPCK);
    return cfgetispeed(&t) == kLineSpeed && cfgetospeed(&t) == kLineSpeed &&
           (t.c_cflag & CSIZE) == CS8 && (t.c_cflag & CSTOPB) == 0 &&
           (t.c_iflag & kCookedInput) == 0 && (t.c_oflag & OPOST) == 0 &&
           (t.c_lflag & kCookedLocal) == 0 && t.c_cc[VMIN] == 0 && t.c_cc[VTIME] == 0 &&
           (parityHolds || !parityRequired);
}

bool applyLineSettings(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    makeRaw(t);
    if (cfsetispeed(&t, kLineSpeed) != 0 || cfsetospeed(&t, kLineSpeed) != 0) return false;
    const bool pty = isPseudoTerminal(fd);
    // glibc reads the line back after setting it and reports EINVAL when a pseudo-terminal
    // dropped the parity bits, although everything else took; the read-back below decides.
    if (tcsetattr(fd, TCSANOW, &t) != 0 && !(pty && errno == EINVAL)) return false;
    // tcsetattr also reports success when only part of the change took, so read back.
    termios actual{};
    if (tcgetattr(fd, &actual) != 0) return false;
    if (!rawSettingsHold(actual, !pty)) {
        errno = EINVAL;
        return false;
    }
    return true;
}

bool addDescriptorFlags(int fd, int getCmd, int setCmd, int flags) {
    const int current = fcntl(fd, getCmd);
    return current >= 0 && fcntl(fd, setCmd, current | flags) == 0;
}

void closeKeepingErrno(int fd) {
    const int saved = errno;
    close(fd);
    errno = saved;
}

// A tty that has been hung up (USB adapter unplugged, pseudo-terminal whose other end
// closed) reads as 0 bytes like an idle line; poll tells the two apart.
bool hungUp(int fd) {
    pollfd p{fd, POLLIN, 0};
    int ready;
    do {
        ready = poll(&p, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

// Waits until the device takes more output; false when it failed instead, or when the
// writes were stopped (a negative wake descriptor is ignored by poll).
bool waitWritable(int fd, int wakeFd) {
    pollfd p[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
    int ready;
    do {
        ready = poll(p, 2, -1);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return false;
    if (p[1].revents != 0) {
        errno = ECANCELED;
        return false;
    }
    if ((p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        errno = EIO;
        return false;
    }
    return true;
}

}  // namespace

bool serialOpen(SerialPort& port, const std::string& device) {
    serialClose(port);
    // O_NONBLOCK: the open does not wait for carrier, and no read ever waits.
    const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // TIOCEXCL refuses further opens of the tty except to privileged processes; the lock
    // refuses them to those too. The lock comes first so that a refused open leaves the
    // holder's line untouched.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) errno = EBUSY;
        closeKeepingErrno(fd);
        return false;
    }
    if (ioctl(fd, TIOCEXCL) != 0 || !applyLineSettings(fd)) {
        closeKeepingErrno(fd);
        return false;
    }
    port.fd = fd;
    port.device = device;
    return true;
}

int serialRead(SerialPort& port, uint8_t* buffer, int max) {
    if (port.fd < 0) {
        errno = EBADF;
        return -1;
    }
    if (max <= 0) return 0;
    for (;;) {
        const ssize_t n = read(port.fd, buffer, static_cast<size_t>(max));
        if (n > 0) return static_cast<int>(n);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (hungUp(port.fd)) {
            errno = EIO;
            return -1;
        }
        return 0;
    }
}

SerialWriteStop::SerialWriteStop() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = fds[0];
        wakeWrite = fds[1];
    }
}

SerialWriteStop::~SerialWriteStop() {
    if (wakeRead >= 0) close(wakeRead);
    if (wakeWrite >= 0) close(wakeWrite);
}

void serialStopWrites(SerialWriteStop& stop) {
    // The byte is never read: the pipe stays readable, so later waits end at once too.
    const uint8_t wake = 1;
    if (stop.wakeWrite >= 0 && write(stop.wakeWrite, &wake, 1) < 0) {
        // Full (stopped before) or closed: nothing more to do.
    }
}

int serialWrite(SerialPort& port, const uint8_t* bytes, int count, const SerialWriteStop* stop) {
    if (port.fd < 0) {
        errno = EBADF;
        return -1;
    }
    int written = 0;
    while (written < count) {
        const ssize_t n = write(port.fd, bytes + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (!waitWritable(port.fd, stop ? stop->wakeRead : -1)) return -1;
    }
    return written;
}

bool serialPurge(SerialPort& port) {
    if (port.fd < 0) {
        errno = EBADF;
        return false;
    }
    return tcflush(port.fd, TCIOFLUSH) == 0;
}

void serialClose(SerialPort& port) {
    if (port.fd < 0) return;
    // Let the next opener in; the lock goes with the descriptor.
    ioctl(port.fd, TIOCNXCL);
    close(port.fd);
    port.fd = -1;
    port.device.clear();
}

bool serialIsOpen(const SerialPort& port) {
    return port.fd >= 0;
}

bool openPseudoTerminal(SerialPort& controller, std::string& devicePath) {
    serialClose(controller);
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    // Termios calls on the controller act on the line the other end sees, so this also puts
    // that end in raw mode until a display opens it and sets the same again.
    char name[128];
    if (!addDescriptorFlags(fd, F_GETFD, F_SETFD, FD_CLOEXEC) ||
        !addDescriptorFlags(fd, F_GETFL, F_SETFL, O_NONBLOCK) || grantpt(fd) != 0 ||
        unlockpt(fd) != 0 || !applyLineSettings(fd)) {
        closeKeepingErrno(fd);
        return false;
    }
    if (const int error = ptsname_r(fd, name, sizeof name); error != 0) {
        close(fd);
        errno = error;
        return false;
    }
    controller.fd = fd;
    controller.device = "/dev/ptmx";
    devicePath = name;
    return true;
}
