#include "logging/graph_log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "logging/graph_view.h"
#include "tests/file_size_limit.h"
#include "tests/log_disk_fixture.h"

namespace {

constexpr int kFullFile = 8640;  // samples in 24 hours
constexpr int kHour = 360;
const std::string kFolder = "GraphDataLog";
const std::string kDay1 = "GRAPH_DATA_LOG_24HR26_12_13_08_00_00.DAT";
const std::string kDay2 = "GRAPH_DATA_LOG_24HR26_12_14_08_00_00.DAT";
const std::string kDay3 = "GRAPH_DATA_LOG_24HR26_12_14_20_00_00.DAT";
const std::string kNew = "GRAPH_DATA_LOG_24HR26_12_15_13_00_00.DAT";  // named by the clock

using Listing = FolderListing;

class GraphLogTest : public LogDiskTest {
protected:
    // The sample numbers of a read window (0 for a zero sample).
    static std::vector<int> numbers(const GraphWindow& w) {
        std::vector<int> out;
        for (size_t at = 0; at + kGraphSampleBytes <= w.bytes.size(); at += kGraphSampleBytes)
            out.push_back(decodeGraphSample(w.bytes.data() + at).values.moistureIn);
        return out;
    }
    static std::vector<int> range(int first, int count) {
        std::vector<int> out;
        for (int n = first; n < first + count; ++n)
            out.push_back(n);
        return out;
    }
};

TEST(GraphLogRotation, PlanFollowsTheNewestFile) {
    const uint64_t full = kGraphFileBytes;
    const struct {
        const char* name;
        std::vector<uint64_t> sizes;  // oldest first
        RotationPlan want;
    } cases[] = {
        {"no file", {}, {0, -1, true}},
        {"one file with room", {full - 18}, {0, 0, true}},
        {"one full file", {full}, {0, -1, true}},
        {"full and growing", {full, 18}, {0, 1, true}},
        {"two full files", {full, full}, {1, -1, true}},
        // Only the newest full file decides: an older file that is short or overlong
        // must not make the newest grow past 24 hours.
        {"short older, full newer", {18, full}, {1, -1, true}},
        {"overlong newer", {full, full + 18}, {1, -1, true}},
        {"three files, newest growing", {full, full, 18}, {1, 2, true}},
        {"three files, newest full", {full, full, full}, {2, -1, true}},
    };
    for (const auto& c : cases) {
        std::vector<LogFile> files;
        for (uint64_t size : c.sizes)
            files.push_back({"f" + std::to_string(files.size()), size, 1000});
        const RotationPlan plan = planGraphAppend(files);
        EXPECT_EQ(plan.removeCount, c.want.removeCount) << c.name;
        EXPECT_EQ(plan.appendTo, c.want.appendTo) << c.name;
        EXPECT_TRUE(plan.write) << c.name;
    }
}

TEST_F(GraphLogTest, AppendRotatesAtTheFileEdges) {
    const uintmax_t full = kGraphFileBytes;
    checkRotation(
        kFolder,
        {
            {"no folder", {}, {{kNew, 18}}},
            {"one sample short of full", {{kDay1, kFullFile - 1}}, {{kDay1, full}}},
            {"full file alone", {{kDay1, kFullFile}}, {{kDay1, full}, {kNew, 18}}},
            {"full and growing", {{kDay1, kFullFile}, {kDay2, 10}}, {{kDay1, full}, {kDay2, 198}}},
            {"two full files",
             {{kDay1, kFullFile}, {kDay2, kFullFile}},
             {{kDay2, full}, {kNew, 18}}},
            {"three files",
             {{kDay1, kFullFile}, {kDay2, kFullFile}, {kDay3, 1}},
             {{kDay2, full}, {kDay3, 36}}},
        },
        appendGraphSample);
}

// The clock set back two weeks when both files are full: the new file must be the newest,
// kept and read last, though its time is earlier than the names before it.
TEST_F(GraphLogTest, AClockSetBackNeitherDeletesTheNewFileNorHidesItsSamples) {
    writeSamples(kFolder, kDay1, 1, kFullFile);
    writeSamples(kFolder, kDay2, 1 + kFullFile, kFullFile);
    now = LocalTime{2026, 12, 1, 9, 0, 0, 2};
    for (int n : {20001, 20002, 20003}) {
        ASSERT_TRUE(appendGraphSample(numberedSample(n), now));
        now.second += 10;
    }
    EXPECT_EQ(listing(kFolder), (Listing{{kDay2, kGraphFileBytes},
                                         {"GRAPH_DATA_LOG_24HR26_12_14_08_00_01.DAT", 54}}));
    const std::vector<int> read = numbers(readGraphWindow(0, 0));
    EXPECT_EQ(std::vector<int>(read.end() - 4, read.end()),
              (std::vector<int>{2 * kFullFile, 20001, 20002, 20003}));
}

TEST_F(GraphLogTest, ReadWindowTakesTheHoursBackAcrossBothFiles) {
    writeSamples(kFolder, kDay1, 1, kFullFile);
    writeSamples(kFolder, kDay2, 1 + kFullFile, kFullFile);
    const int last = 2 * kFullFile;  // number of the newest sample
    const struct {
        int scale, hoursBack;
        int firstNumber;
        int maxHoursBack;
    } cases[] = {
        {0, 0, last - kHour + 1, 47},
        {0, 24, last - 25 * kHour + 1, 47},  // the last hour of the older file
        {0, 47, 1, 47},
        {0, 100, 1, 47},                     // never before the oldest sample
        {1, 23, kFullFile - kHour + 1, 46},  // the older file's end, the newer's start
        {3, 0, last - 8 * kHour + 1, 40},
        {3, 40, 1, 40},
    };
    for (const auto& c : cases) {
        const GraphWindow w = readGraphWindow(c.scale, c.hoursBack);
        const int samples = kHour << c.scale;
        ASSERT_EQ(w.bytes.size(), kGraphHourBytes << c.scale);
        EXPECT_EQ(numbers(w), range(c.firstNumber, samples)) << c.scale << " " << c.hoursBack;
        EXPECT_EQ(w.maxHoursBack, c.maxHoursBack);
        EXPECT_EQ(w.hoursAvailable, 24);  // 48 hours are shown as at most 24
    }
}

TEST_F(GraphLogTest, ShortLogsFillTheWindowFromTheEnd) {
    const struct {
        const char* name;
        int samples;
        int cutBytes;  // a cut sample at the end, written by something else
        int scale;
        int hoursAvailable, maxHoursBack;
    } cases[] = {
        {"no file", 0, 0, 0, 0, 0},
        {"166 samples", 166, 0, 0, 0, 0},
        {"166 samples and 12 bytes", 166, 12, 0, 0, 0},
        {"a full file alone", kFullFile, 0, 0, 24, 23},
        {"a full file, 8-hour window", kFullFile, 0, 3, 24, 16},
        {"three hours, 4-hour window", 3 * kHour, 0, 2, 3, 0},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(disk / kFolder);
        if (c.samples) writeSamples(kFolder, kDay1, 1, c.samples, c.cutBytes);
        const GraphWindow w = readGraphWindow(c.scale, 0);
        const int window = kHour << c.scale;
        const int shown = std::min(c.samples, window);
        std::vector<int> want(window - shown, 0);
        for (int n = c.samples - shown + 1; n <= c.samples; ++n)
            want.push_back(n);
        // Whole samples only: the cut bytes are not shown and nothing is shifted by them.
        EXPECT_EQ(numbers(w), want) << c.name;
        EXPECT_EQ(w.hoursAvailable, c.hoursAvailable) << c.name;
        EXPECT_EQ(w.maxHoursBack, c.maxHoursBack) << c.name;
    }
}

TEST_F(GraphLogTest, AScaleOutsideZeroToThreeIsTheOneHourWindow) {
    writeSamples(kFolder, kDay1, 1, 3 * kHour);
    for (int scale : {-1, 4, 255}) {
        const GraphWindow w = readGraphWindow(scale, 0);
        EXPECT_EQ(numbers(w), range(2 * kHour + 1, kHour)) << scale;
        // The traces and labels stay inside the window read.
        EXPECT_EQ(reduceGraphWindow(w.bytes.data(), scale)[0][kGraphPoints - 1], 3 * kHour);
        EXPECT_EQ(graphTimeLabels(w.bytes.data(), scale).right, "6:00PM");
    }
}

TEST_F(GraphLogTest, AShortWriteLeavesWholeSamplesAndTheNextAppendAligned) {
    writeSamples(kFolder, kDay1, 1, 2);
    {
        FileSizeLimit limit(2 * 18 + 10);  // the disk fills in the middle of the sample
        EXPECT_FALSE(appendGraphSample(numberedSample(3), now));
    }
    EXPECT_EQ(listing(kFolder), (Listing{{kDay1, 36}}));
    EXPECT_TRUE(appendGraphSample(numberedSample(3), now));
    EXPECT_EQ(numbers(readGraphWindow(0, 0)).back(), 3);

    // A cut sample left by something else is dropped before the next one is written.
    writeSamples(kFolder, kDay1, 0, 0, 5);
    EXPECT_TRUE(appendGraphSample(numberedSample(4), now));
    EXPECT_EQ(listing(kFolder), (Listing{{kDay1, 72}}));
    const std::vector<int> got = numbers(readGraphWindow(0, 0));
    EXPECT_EQ(std::vector<int>(got.end() - 4, got.end()), range(1, 4));
}

TEST_F(GraphLogTest, AFolderNamedLikeALogFileIsNotALogFile) {
    std::filesystem::create_directories(disk / kFolder / kDay1);
    writeSamples(kFolder, kDay2, 1, 3);
    EXPECT_TRUE(appendGraphSample(numberedSample(4), now));
    EXPECT_EQ(listing(kFolder), (Listing{{kDay1, 0}, {kDay2, 72}}));
    EXPECT_EQ(readGraphWindow(0, 0).totalBytes, 72u);
}

}  // namespace
