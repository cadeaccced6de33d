#pragma once
// A panel disk and USB stick in a fresh temporary folder, a fixed local clock, and log files
// written there directly, as an earlier run or another program left them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "logging/log_records.h"
#include "platform/system/clock.h"

// A sample whose every value field and time field come from its number, so that a read
// shows which samples it returned.
GraphSample numberedSample(int n);

using FolderListing = std::vector<std::pair<std::string, uintmax_t>>;  // name, size

// One append to a rotating log: the folder before (name, samples) and after.
struct RotationCase {
    const char* name;
    std::vector<std::pair<std::string, int>> before;
    FolderListing after;
    bool written = true;
};

class LogDiskTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The clock the logs see: 15 Dec 2026, 13:00:00 unless a test sets another.
    static LocalTime now;

    // Writes numbered samples first..first+count-1 into `name` in the disk folder `folder`
    // (created), followed by `cutBytes` bytes of a cut sample.
    void writeSamples(const std::string& folder, const std::string& name, int first, int count,
                      int cutBytes = 0);
    // The files of a disk folder with their sizes, by name.
    FolderListing listing(const std::string& folder) const;
    // Runs each case with `append` on the log in the disk folder `folder`.
    void checkRotation(const std::string& folder, const std::vector<RotationCase>& cases,
                       bool (*append)(const GraphSample&, const LocalTime&));

    std::filesystem::path base, disk, usb;
};
