#pragma once
// Processes, memory and the single running copy.

#include <cstdint>
#include <string>

// Opens a folder of the panel's disk with the desktop's file opener. False when no opener
// could be started.
bool openFolder(const std::string& panelPath);
// Starts a program with arguments; false when it could not be started.
bool startProgram(const std::string& program, const std::string& arguments);

struct MemoryStatus {
    uint64_t totalBytes = 0;
    uint64_t freeBytes = 0;
};
MemoryStatus memoryStatus();

// Claims the single running copy under `name`. When another copy holds it, asks that copy
// to bring its panel to the front and returns false.
bool claimSingleInstance(const std::string& name);
// Called in the running copy when a second copy asked to be brought forward.
void setRaiseRequestHandler(void (*fn)());
