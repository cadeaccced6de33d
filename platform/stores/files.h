#pragma once
// Files on the panel's disk and the USB stick. Program paths are written as on the panel
// ("\Hard Disk\DataLog\LongTermDataLog.dat"); they map onto two directories given on the
// command line. Nothing here follows a path outside those two roots.
//
// As on the panel, '\' and '/' both separate names, the root names and every other name
// match without regard to letter case (an existing entry that differs only in case is the
// one meant), and symbolic links inside the roots are never followed. Relative paths, other
// roots and names made only of dots map to "" and every operation on them fails.

#include <cstdint>
#include <string>
#include <vector>

// Sets the directories that stand for "\Hard Disk" and "\Hard Disk2" (the USB stick).
void setDiskRoots(const std::string& disk, const std::string& usb);

// What the stick's directory is. On a panel it is a mount folder that stays behind, empty,
// when no stick is in: the stick is there only while a file system is mounted on it, and
// without one every operation on "\Hard Disk2" fails as on a missing stick. A development
// run may use a plain folder instead, which is the stick whenever it exists.
enum class StickFolder { mountPoint, plainFolder };
void setStickFolder(StickFolder kind);  // mountPoint until set

// Why a host folder given for a root cannot hold the panel's files: "does not exist", "is
// not a folder" or "cannot be written"; nullptr when it can.
const char* hostFolderProblem(const std::string& hostFolder);

// Puts a complete new file at a host path in one step (a temporary file beside it, then a
// rename), as the panel's own files are written. An entry there that is not a regular file
// (a FIFO, a device, a link, a folder) is left as it is. nullptr when written, else why
// not: "is not a regular file" or "cannot be written".
const char* replaceHostFile(const std::string& hostFile, const void* bytes, size_t count);

// Reads a whole regular file at a host path (a file the user names, not one of the panel's)
// of at most `maxBytes` bytes. nullptr when read, else why not: "does not exist", "is not a
// regular file", "is too large" or "cannot be read".
const char* readHostFile(const std::string& hostFile, size_t maxBytes, std::vector<uint8_t>& bytes);

// The host path of a panel path, or "" when the path is outside the two roots or climbs
// out of them ("..").
std::string hostPath(const std::string& panelPath);

struct FoundFile {
    std::string name;  // file name without folder
    uint64_t size = 0;
    int64_t created = 0;  // seconds since 1970, UTC
};
// Wildcard search ("\Hard Disk\GraphDataLog\GRAPH_DATA_LOG_24HR*.DAT"); '*' and '?' in the
// last component. A search for a root itself ("\Hard Disk2") finds it when it exists (the
// stick: when it is there, see setStickFolder).
// Finds regular files and folders (size 0), sorted by name. `created` is the birth time
// where the file system keeps one, else the last write.
std::vector<FoundFile> findFiles(const std::string& panelPattern);
bool usbStickPresent();  // the stick root is found

bool createDirectory(const std::string& panelPath);  // true when it exists afterwards
bool fileExists(const std::string& panelPath);
// Copies without overwriting: fails when the target exists.
bool copyFileNoOverwrite(const std::string& from, const std::string& to);
bool deleteFile(const std::string& panelPath);

// Whole-file and append access used by the logs and help files. readFile reads the first
// `maxBytes` bytes (all of a smaller file). appendToFile creates a missing file and syncs
// each append; writeFile puts a complete new file in place atomically.
bool readFile(const std::string& panelPath, std::vector<uint8_t>& bytes, size_t maxBytes);
bool appendToFile(const std::string& panelPath, const void* bytes, size_t count);
bool writeFile(const std::string& panelPath, const void* bytes, size_t count);  // replaces
int64_t fileSize(const std::string& panelPath);                                 // -1 when missing

// Reads up to `count` bytes from `offset` (fewer at the end of the file, none past it).
bool readFileRange(const std::string& panelPath, uint64_t offset, size_t count,
                   std::vector<uint8_t>& bytes);

// Appends whole fixed-size records to a file of such records (created when missing) and
// syncs. A file never keeps part of a record: a tail left by an earlier cut is dropped
// before the append, and a write that stops short is cut back to the last whole record.
// Returns how many of the `count` records were appended. The journal is told when appends
// to the file's folder start failing and when they succeed again (write_reports.h).
size_t appendRecords(const std::string& panelPath, const void* records, size_t count,
                     size_t recordSize);
