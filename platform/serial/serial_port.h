#pragma once
// The serial line to the dryer's display I/O board: POSIX termios on a device path.
// No Qt here; the link thread and the board simulator both use it.

#include <cstdint>
#include <string>

struct SerialPort {
    int fd = -1;
    std::string device;
};

// Opens `device` read/write, exclusive (TIOCEXCL), without becoming its controlling
// terminal, and sets raw mode: 38400 baud, 8 data bits, even parity with parity checking,
// 1 stop bit, null bytes kept, no echo, no canonical input, no signals, no CR/LF
// translation, no output processing, reads returning at once (VMIN 0, VTIME 0).
// Returns false (and leaves the port closed) when the device cannot be opened or set up;
// errno tells why (EBUSY: already open). A port that is already open is closed first.
// Exclusive even against privileged processes: the device is also flock()ed. The line has
// no flow control (neither XON/XOFF nor RTS/CTS).
bool serialOpen(SerialPort& port, const std::string& device);

// Reads up to `max` bytes that have already arrived; never waits. Returns the count
// (0 when nothing arrived) or -1 when the device failed (unplugged adapter: EIO, ENXIO...).
// A hung-up tty reads as 0 bytes; it is reported as -1 with errno EIO.
int serialRead(SerialPort& port, uint8_t* buffer, int max);

// Ends the waits of writes from another thread (a line that never drains would otherwise
// hold its writer for ever). Once stopped it stays stopped.
struct SerialWriteStop {
    SerialWriteStop();
    ~SerialWriteStop();
    SerialWriteStop(const SerialWriteStop&) = delete;
    SerialWriteStop& operator=(const SerialWriteStop&) = delete;
    int wakeRead = -1;  // a pipe that becomes readable when stopped
    int wakeWrite = -1;
};
// Ends every wait of a write given `stop`, now and later. Safe from any thread.
void serialStopWrites(SerialWriteStop& stop);

// Writes all `count` bytes, waiting as long as the line needs. Returns the count written
// or -1 when the device failed, or when `stop` was stopped while the write had to wait
// (errno ECANCELED).
int serialWrite(SerialPort& port, const uint8_t* bytes, int count,
                const SerialWriteStop* stop = nullptr);

// Discards both the received bytes not yet read and the bytes not yet sent.
bool serialPurge(SerialPort& port);

void serialClose(SerialPort& port);
bool serialIsOpen(const SerialPort& port);

// A pseudo-terminal pair for the board simulator and the tests: `controller` is opened
// with the same raw settings; `devicePath` is the path of the other end, which a display
// opens with serialOpen. Reads on the controller return -1 while the other end, once
// opened, is closed again (the kernel reports the pair hung up) and work again when it is
// reopened; writes are buffered meanwhile.
bool openPseudoTerminal(SerialPort& controller, std::string& devicePath);
