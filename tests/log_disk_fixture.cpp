/*
 * Gives each log test a fresh temporary root with a disk and a USB folder, and points the log
 * stores and the clock there in SetUp; TearDown restores the defaults. Tests plant files with
 * writeSamples and read folders back with listing, and checkRotation runs a table of appends, each
 * on a rebuilt folder.
 */
#include "tests/log_disk_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include "platform/stores/files.h"

namespace fs = std::filesystem;

// It is static and the clock lambda reads it on every call, so a test that assigns a new time
// moves the logs' clock at once.
LocalTime LogDiskTest::now;

// Example n = 7: values and speed 7, time 00:07:07, month 8, day 8. Days stay within 1..28, so
// every month and day pair is a real date.
GraphSample numberedSample(int n) {
    GraphSample s;
    const auto v = static_cast<uint16_t>(n);
    s.values = {v, v, v, v, v};
    s.speed = static_cast<uint16_t>(n % 101);
    s.hour = static_cast<uint8_t>(n / 60 % 24);
    s.minute = static_cast<uint8_t>(n % 60);
    s.second = static_cast<uint8_t>(n % 60);
    s.month = static_cast<uint8_t>(n % 12 + 1);
    s.day = static_cast<uint8_t>(n % 28 + 1);
    return s;
}

void LogDiskTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "log_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base = pattern;
    disk = base / "disk";
    usb = base / "usb";
    fs::create_directories(disk);
    fs::create_directories(usb);
    setDiskRoots(disk.string(), usb.string());
    setStickFolder(StickFolder::plainFolder);
    now = LocalTime{2026, 12, 15, 13, 0, 0, 2};
    setClockSource([] { return now; });
}

void LogDiskTest::TearDown() {
    setClockSource(nullptr);
    setDiskRoots("", "");
    setStickFolder(StickFolder::mountPoint);
    fs::remove_all(base);
}

void LogDiskTest::writeSamples(const std::string& folder, const std::string& name, int first,
                               int count, int cutBytes) {
    fs::create_directories(disk / folder);
    std::ofstream out(disk / folder / name, std::ios::binary | std::ios::app);
    for (int n = first; n < first + count; ++n) {
        const auto bytes = encodeGraphSample(numberedSample(n));
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // Takes the first cutBytes of a 17-byte filler, which is less than one 18-byte sample, so the
    // file ends in a cut record.
    out.write("\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55\x55", cutBytes);
}

FolderListing LogDiskTest::listing(const std::string& folder) const {
    FolderListing files;
    if (!fs::exists(disk / folder)) return files;
    for (const auto& e : fs::directory_iterator(disk / folder))
        files.emplace_back(e.path().filename().string(),
                           e.is_regular_file() ? e.file_size() : uintmax_t(0));
    // Sorting makes the result independent of directory order, so it can be compared with a
    // written-out list.
    std::sort(files.begin(), files.end());
    return files;
}

void LogDiskTest::checkRotation(const std::string& folder, const std::vector<RotationCase>& cases,
                                bool (*append)(const GraphSample&, const LocalTime&)) {
    for (const RotationCase& c : cases) {
        fs::remove_all(disk / folder);
        for (const auto& [name, samples] : c.before)
            writeSamples(folder, name, 0, samples);
        EXPECT_EQ(append(numberedSample(7), now), c.written) << c.name;
        EXPECT_EQ(listing(folder), c.after) << c.name;
    }
}
