/*
 * Tests the long-term data log. It checks the used percentage against a 5242880-byte limit,
 * appends of 16-byte records until the log is full, and how every append or refresh opens the file
 * and updates the percentage. It also covers recovery from a torn write and copying the log to the
 * stick under a time-stamped name. The fixture sets the log's size directly and reads the file
 * back as decoded records.
 */
#include "logging/long_term_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/stores/files.h"
#include "tests/file_size_limit.h"
#include "tests/log_disk_fixture.h"

namespace {

namespace fs = std::filesystem;

class LongTermLogTest : public LogDiskTest {
protected:
    fs::path logFile() const { return disk / "DataLog" / "LongTermDataLog.dat"; }
    // The folder and an empty file are created first because resize_file needs an existing file;
    // opening in append mode leaves any current content in place before the size is set.
    void resizeLog(uintmax_t size) {
        fs::create_directories(logFile().parent_path());
        std::ofstream(logFile(), std::ios::app).close();
        fs::resize_file(logFile(), size);
    }
    // Each field depends on n so decoded records can be told apart; second wraps at 60, so
    // record(61) has second 1.
    static LongTermRecord record(int n) {
        LongTermRecord r;
        r.values.dryerGrainTemp = static_cast<uint16_t>(n);
        r.meterRollRpm = static_cast<uint16_t>(1000 + n);
        r.second = static_cast<uint8_t>(n % 60);
        return r;
    }
    std::vector<LongTermRecord> records() const {
        std::vector<uint8_t> bytes;
        readFile(kLongTermLogPath, bytes, 1 << 20);
        std::vector<LongTermRecord> out;
        // Only whole records are decoded and a trailing partial record is dropped, e.g. 25 bytes
        // give one record.
        for (size_t at = 0; at + kLongTermRecordBytes <= bytes.size(); at += kLongTermRecordBytes)
            out.push_back(decodeLongTermRecord(bytes.data() + at));
        return out;
    }
};

// The share is truncated and capped: 3722444 is 70.99998% and gives 70, 3722445 gives 71, and
// 6000000 gives 100.
TEST(LongTermPercent, TruncatedShareOfFiveMegabytes) {
    const struct {
        int64_t size;
        int percent;
    } cases[] = {
        {0, 0},        {16, 0},       {3670016, 70},  {3722444, 70},  {3722445, 71},
        {5242864, 99}, {5242879, 99}, {5242880, 100}, {6000000, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(longTermUsedPercent(c.size), c.percent) << c.size;
}

// 5242864 is exactly one record below the limit. The percentage reported with written is that of
// the size before the append (99), although the file then holds 5242880 bytes.
TEST_F(LongTermLogTest, OneMoreRecordFitsBelowTheLimitAndNoneAtIt) {
    resizeLog(5242864);
    int percent = -1;
    EXPECT_EQ(appendLongTermRecord(record(1), true, percent), LongTermAppend::written);
    EXPECT_EQ(percent, 99);
    EXPECT_EQ(fs::file_size(logFile()), 5242880u);
    EXPECT_EQ(appendLongTermRecord(record(2), true, percent), LongTermAppend::full);
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(fs::file_size(logFile()), 5242880u);
    std::vector<uint8_t> last;
    ASSERT_TRUE(readFileRange(kLongTermLogPath, 5242864, 16, last));
    EXPECT_EQ(decodeLongTermRecord(last.data()), record(1));
}

TEST_F(LongTermLogTest, EveryStepOpensTheFileAndRefreshesThePercentage) {
    // No folder yet: both steps create an empty file.
    int percent = 42;
    EXPECT_TRUE(refreshLongTermPercent(percent));
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(fs::file_size(logFile()), 0u);

    resizeLog(3722445);
    // Without unloading nothing is written, but the file is still opened and the percentage
    // refreshed.
    EXPECT_EQ(appendLongTermRecord(record(1), false, percent), LongTermAppend::notUnloading);
    EXPECT_EQ(percent, 71);
    EXPECT_EQ(fs::file_size(logFile()), 3722445u);

    EXPECT_TRUE(deleteLongTermLog());
    EXPECT_EQ(appendLongTermRecord(record(1), true, percent), LongTermAppend::written);
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(records(), std::vector<LongTermRecord>{record(1)});

    // A file where the folder belongs: nothing opens and the percentage keeps its value.
    fs::remove_all(disk / "DataLog");
    // A plain file named DataLog stops the folder from being created, so opening fails.
    std::ofstream(disk / "DataLog") << "x";
    percent = 42;
    EXPECT_EQ(appendLongTermRecord(record(2), true, percent), LongTermAppend::openFailed);
    EXPECT_FALSE(refreshLongTermPercent(percent));
    EXPECT_EQ(percent, 42);
}

TEST_F(LongTermLogTest, AShortWriteLeavesWholeRecordsAndTheNextAppendAligned) {
    int percent = 0;
    ASSERT_EQ(appendLongTermRecord(record(1), true, percent), LongTermAppend::written);
    {
        // A limit of 25 bytes lets 9 bytes of the second record land, and the log must end at 16
        // bytes again.
        FileSizeLimit limit(16 + 9);  // the stick is pulled in the middle of the record
        EXPECT_EQ(appendLongTermRecord(record(2), true, percent), LongTermAppend::writeFailed);
    }
    EXPECT_EQ(fs::file_size(logFile()), 16u);
    EXPECT_EQ(appendLongTermRecord(record(3), true, percent), LongTermAppend::written);
    EXPECT_EQ(records(), (std::vector<LongTermRecord>{record(1), record(3)}));
}

TEST_F(LongTermLogTest, CopyToTheStickReadsBackAndNeverOverwrites) {
    int percent = 0;
    for (int n = 1; n <= 3; ++n)
        appendLongTermRecord(record(n), true, percent);
    now = LocalTime{2007, 3, 5, 14, 22, 9, 1};
    EXPECT_EQ(longTermCopyName(now), "LongTermDataLog07_03_05_14_22_09.DAT");

    std::string name;
    ASSERT_TRUE(copyLongTermLogToStick(now, name));
    EXPECT_EQ(name, "LongTermDataLog07_03_05_14_22_09.DAT");
    std::vector<uint8_t> copy, original;
    ASSERT_TRUE(readFile("\\Hard Disk2\\" + name, copy, 1 << 20));
    ASSERT_TRUE(readFile(kLongTermLogPath, original, 1 << 20));
    EXPECT_EQ(copy, original);

    // Twice within the same second: the first copy stays as it was.
    appendLongTermRecord(record(4), true, percent);
    // A copy made in the same second gets the same name and is refused, so the stick still holds a
    // single unchanged file.
    EXPECT_FALSE(copyLongTermLogToStick(now, name));
    ASSERT_TRUE(readFile("\\Hard Disk2\\" + name, copy, 1 << 20));
    EXPECT_EQ(copy, original);
    EXPECT_EQ(std::distance(fs::directory_iterator(usb), fs::directory_iterator()), 1);
}

}  // namespace
