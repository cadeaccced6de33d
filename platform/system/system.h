#pragma once
// Processes, memory and the single running copy.

#include <cstdint>
#include <string>

// Opens a folder of the panel's disk with the desktop's file opener. False when the path
// names no existing folder or no opener could be started.
bool openFolder(const std::string& panelPath);
// Starts a program with arguments; false when it could not be started. The arguments are
// split like a command line (double quotes group) and passed without a shell.
bool startProgram(const std::string& program, const std::string& arguments);

struct MemoryStatus {
    uint64_t totalBytes = 0;
    uint64_t freeBytes = 0;
};
// Total and available physical memory, in bytes (64 bits: panels have more than 2 GB).
MemoryStatus memoryStatus();
// Tests replace the figures; nullptr restores the machine's.
void setMemoryStatusSource(MemoryStatus (*source)());

// Claims the single running copy under `name` (per user). When another copy of the same
// user holds it, asks that copy to bring its panel to the front and returns false. Needs a
// QCoreApplication; call it on the user-interface thread, whose event loop serves later
// copies. A copy that cannot publish its claim still gets true and runs (said on stderr).
// The claim is a local socket with a lock beside it in the user's private runtime folder:
// XDG_RUNTIME_DIR when it is a folder of this user that no one else may enter, otherwise
// "dryer-display-UID" in the temporary folder, made with mode 0700 and used only when it
// is still this user's and closed to others. A socket whose other end is not this user
// is never trusted and is replaced; a socket left by a killed copy is removed.
bool claimSingleInstance(const std::string& name);
// The socket path of the claim under `name`; "" when there is no private folder for it.
std::string singleInstanceSocket(const std::string& name);
// Called in the running copy, on the thread that claimed, when a second copy asked to be
// brought forward.
void setRaiseRequestHandler(void (*fn)());
