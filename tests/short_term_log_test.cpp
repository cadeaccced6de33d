/*
 * Tests the short-term sample log, a folder of files that are appended to, rotated into new files,
 * read back as chart rows counted from the newest sample, counted, and removed. The LogDiskTest
 * fixture supplies the folder, the clock `now`, `writeSamples` and `listing`, and this file drives
 * the log's own calls against them. Each sample number is written into a sample and read back from
 * `moistureIn`, so rows compare as plain integers. The listings show one sample taking 18 bytes:
 * one sample makes an 18-byte file, and six make 108.
 */
#include "logging/short_term_log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/log_disk_fixture.h"

namespace {

// A full file holds this many samples. Written out, such a file lists at kShortTermFileBytes.
constexpr int kFullFile = 144;
const std::string kFolder = "ShortTermDataLog";
const std::string kDay1 = "DATA_LOG_24HR26_12_13_08_00_00.DAT";
const std::string kDay2 = "DATA_LOG_24HR26_12_14_08_00_00.DAT";
const std::string kDay3 = "DATA_LOG_24HR26_12_14_20_00_00.DAT";
const std::string kNew = "DATA_LOG_24HR26_12_15_13_00_00.DAT";  // named by the clock

using Listing = FolderListing;

class ShortTermLogTest : public LogDiskTest {
protected:
    // The numbers of the rows read `distance` samples before the newest.
    static std::vector<int> rows(int distance) {
        // Reads at most eight rows. `count` may be smaller, down to zero, when fewer rows lie
        // before the requested point.
        GraphSample buffer[8];
        const int count = readShortTermRows(distance, buffer, 8);
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(buffer[i].values.moistureIn);
        return out;
    }
};

TEST_F(ShortTermLogTest, SampleRotatesAtTheFileEdges) {
    const uintmax_t full = kShortTermFileBytes;
    // Each case gives a name, the files before (in samples), the files after (in bytes) and, in
    // the last case, false for an append that must fail. For example, "two full files" drops kDay1
    // and starts kNew with one 18-byte sample, while "older not full" puts the sample into kDay1
    // (5 samples, so 6 × 18 = 108 bytes) and leaves the full kDay2 alone.
    checkRotation(
        kFolder,
        {
            {"no folder", {}, {{kNew, 18}}},
            {"one sample short of full", {{kDay1, kFullFile - 1}}, {{kDay1, full}}},
            {"full file alone", {{kDay1, kFullFile}}, {{kDay1, full}, {kNew, 18}}},
            {"full and growing", {{kDay1, kFullFile}, {kDay2, 5}}, {{kDay1, full}, {kDay2, 108}}},
            {"two full files",
             {{kDay1, kFullFile}, {kDay2, kFullFile}},
             {{kDay2, full}, {kNew, 18}}},
            {"older not full", {{kDay1, 5}, {kDay2, kFullFile}}, {{kDay1, 108}, {kDay2, full}}},
            {"three files: nothing written",
             {{kDay1, 1}, {kDay2, 1}, {kDay3, 1}},
             {{kDay1, 18}, {kDay2, 18}, {kDay3, 18}},
             false},
        },
        appendShortTermSample);
}

// The clock set back when both files are full: the chart's newest rows are the samples
// taken after it, and the next new file still follows them.
TEST_F(ShortTermLogTest, AClockSetBackKeepsTheNewSamplesNewest) {
    // Samples 1..288 fill both files. The clock is then set earlier than either file name.
    writeSamples(kFolder, kDay1, 1, kFullFile);
    writeSamples(kFolder, kDay2, 1 + kFullFile, kFullFile);
    now = LocalTime{2026, 12, 1, 9, 0, 0, 2};
    for (int n : {1001, 1002})
        ASSERT_TRUE(appendShortTermSample(numberedSample(n), now));
    // The new file is named one second after kDay2 and not by the set-back clock. It holds two
    // samples, 2 × 18 = 36 bytes, and kDay1 is gone.
    const std::string started = "DATA_LOG_24HR26_12_14_08_00_01.DAT";
    EXPECT_EQ(listing(kFolder), (Listing{{kDay2, kShortTermFileBytes}, {started, 36}}));
    // The last eight rows are 283..288 from kDay2, then the two samples written after the clock
    // went back.
    EXPECT_EQ(rows(0), (std::vector<int>{283, 284, 285, 286, 287, 288, 1001, 1002}));

    // Filled up at the set-back clock, the next file is named after the one before it.
    writeSamples(kFolder, started, 1003, kFullFile - 2);
    ASSERT_TRUE(appendShortTermSample(numberedSample(2001), now));
    EXPECT_EQ(listing(kFolder), (Listing{{started, kShortTermFileBytes},
                                         {"DATA_LOG_24HR26_12_14_08_00_02.DAT", 18}}));
    EXPECT_EQ(rows(0).back(), 2001);
}

TEST_F(ShortTermLogTest, RowsEndTheDistanceBeforeTheNewestSample) {
    writeSamples(kFolder, kDay1, 1, 5);
    EXPECT_EQ(shortTermRecordsAvailable(), 5);
    EXPECT_EQ(rows(0), (std::vector<int>{1, 2, 3, 4, 5}));

    // A full file and ten more: 154 samples, of which the chart reaches 144.
    writeSamples(kFolder, kDay1, 6, kFullFile - 5);
    writeSamples(kFolder, kDay2, kFullFile + 1, 10);
    EXPECT_EQ(shortTermRecordsAvailable(), 144);
    // For distance 8 the last row is 154 − 8 = 146, so rows 139..146 are read: 139..144 from kDay1
    // and 145..146 from kDay2. Distance 150 leaves only rows 1..4 before its end, and distance 154
    // leaves none.
    const struct {
        int distance;
        std::vector<int> want;
    } cases[] = {
        {0, {147, 148, 149, 150, 151, 152, 153, 154}},
        {8, {139, 140, 141, 142, 143, 144, 145, 146}},  // across both files
        {150, {1, 2, 3, 4}},
        {154, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(c.distance), c.want) << c.distance;
}

TEST_F(ShortTermLogTest, ACutSampleAtTheEndIsNotARow) {
    // Three whole samples followed by a cut one. It is not counted as a row.
    writeSamples(kFolder, kDay1, 1, 3, 7);
    EXPECT_EQ(shortTermRecordsAvailable(), 3);
    EXPECT_EQ(rows(0), (std::vector<int>{1, 2, 3}));
    // The appended sample reads back right after sample 3, so the cut bytes never become part of a
    // row.
    EXPECT_TRUE(appendShortTermSample(numberedSample(4), now));
    EXPECT_EQ(rows(0), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ShortTermLogTest, ThreeFilesAreRemovedByTheNextReadAndClearRemovesTwo) {
    writeSamples(kFolder, kDay1, 1, 2);
    writeSamples(kFolder, kDay2, 3, 2);
    writeSamples(kFolder, kDay3, 5, 2);
    // With three files present, the read returns no rows and empties the folder.
    EXPECT_EQ(rows(0), std::vector<int>{});
    EXPECT_EQ(listing(kFolder), Listing{});
    EXPECT_TRUE(appendShortTermSample(numberedSample(7), now));

    writeSamples(kFolder, kDay1, 1, 2);
    // kDay1 is written again next to the file made by the append above. Clearing removes both
    // files.
    clearShortTermLog();  // the two oldest: kDay1 and the new file
    EXPECT_EQ(listing(kFolder), Listing{});
    EXPECT_EQ(shortTermRecordsAvailable(), 0);
}

TEST(SampleMinutes, OnlyTheOfferedTimesAreKept) {
    const struct {
        int stored, used;
    } cases[] = {{1, 1}, {5, 5}, {10, 10}, {15, 15}, {0, 5}, {3, 5}, {16, 5}, {255, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(mendSampleMinutes(c.stored), c.used) << c.stored;
}

}  // namespace
