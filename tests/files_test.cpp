/*
 * Tests the layer that maps panel paths such as "\Hard Disk\..." and "\Hard Disk2\..." onto the
 * disk and stick folders named by setDiskRoots, and the file operations built on it. Each test
 * runs in a fresh temporary folder holding a disk, a stick and an "outside" folder that must stay
 * unreachable; SetUp points the roots there and treats the stick as a plain folder, and TearDown
 * resets both. The tests cover case-insensitive name resolution, rejection of escaping paths and
 * links, wildcard search, copies that never overwrite, and appends of fixed-size records that stay
 * whole when a write stops short.
 */
#include "platform/stores/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Reads the host file directly, bypassing the panel layer, so a test checks what really landed on
// disk.
std::string readHost(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates any missing parent folders and then truncates, so the file holds exactly `text`
// afterwards.
void writeHost(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Reads through the panel layer's readFile with a byte cap. A failure yields a marker that cannot
// equal expected contents, so an unreadable file never passes as empty.
std::string readPanel(const std::string& panelPath, size_t maxBytes = 1 << 20) {
    std::vector<uint8_t> bytes;
    if (!readFile(panelPath, bytes, maxBytes)) return "<unreadable>";
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> names(const std::vector<FoundFile>& found) {
    std::vector<std::string> out;
    for (const FoundFile& f : found)
        out.push_back(f.name);
    return out;
}

// Every entry below `dir` with its contents, to see that nothing there changed.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    // Keyed by full path so two snapshots compare equal only if the same entries exist with the
    // same contents; folders get a fixed marker because only their presence matters.
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        entries[e.path().string()] = e.is_regular_file() ? readHost(e.path()) : "<folder>";
    }
    return entries;
}

// A panel disk, a USB stick and, beside them, a folder that no panel path may reach.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, giving each test its own folder.
        std::string pattern = (fs::temp_directory_path() / "files_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        disk = base / "disk";
        usb = base / "usb";
        outside = base / "outside";
        // DataLog and Manuals exist beforehand so that paths spelled in other letter case can
        // resolve to these existing names.
        fs::create_directories(disk / "DataLog");
        fs::create_directories(disk / "Manuals");
        fs::create_directories(usb);
        // The one file that escaping paths and links aim at; the tests check that it is never
        // read, changed or removed.
        writeHost(outside / "secret", "keep");
        setDiskRoots(disk.string(), usb.string());
        // With a plain folder the empty usb directory counts as a present stick, which most tests
        // need.
        setStickFolder(StickFolder::plainFolder);
    }
    void TearDown() override {
        // Clearing the roots and restoring mountPoint keeps later tests in the same process from
        // inheriting this fixture's folders.
        setDiskRoots("", "");
        setStickFolder(StickFolder::mountPoint);
        fs::remove_all(base);
    }
    bool hasTempLeft(const fs::path& dir) {
        for (const auto& e : fs::directory_iterator(dir)) {
            // A name starting with ".~" is treated here as a leftover temporary file of a write or
            // copy; rfind at position 0 is a prefix test.
            if (e.path().filename().string().rfind(".~", 0) == 0) return true;
        }
        return false;
    }
    fs::path base, disk, usb, outside;
};

// Any letter case resolves to the existing entry ("\hard disk\manuals" gives disk/Manuals),
// forward and doubled separators are accepted, a trailing separator is dropped, and names that do
// not exist yet keep their own spelling.
TEST_F(FilesTest, PanelPathsMapIntoTheirRootWithoutRegardToCase) {
    const struct {
        std::string panel;
        std::string host;  // below the test folder
    } cases[] = {
        {"\\Hard Disk\\DataLog\\LongTermDataLog.dat", "disk/DataLog/LongTermDataLog.dat"},
        {"\\hard disk\\manuals", "disk/Manuals"},
        {"\\HARD DISK\\datalog\\", "disk/DataLog"},
        {"\\Hard Disk/DataLog//x.DAT", "disk/DataLog/x.DAT"},
        {"\\Hard Disk", "disk"},
        {"\\Hard Disk2", "usb"},
        {"\\hard disk2\\DryerShutdownHistory.txt", "usb/DryerShutdownHistory.txt"},
        {"\\Hard Disk\\New Folder\\a b.txt", "disk/New Folder/a b.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hostPath(c.panel), (base / c.host).string()) << c.panel;
    }
}

// Paths that name nothing on the panel, most of them aimed at outside/secret.
std::vector<std::string> hostilePaths(const fs::path& outside) {
    // The path carries an embedded NUL. Taking sizeof minus one keeps the bytes after it, so code
    // that stops at the NUL would see a harmless path while the full string climbs out of the
    // disk.
    static const char withNul[] = "\\Hard Disk\\secret\0/../../outside/secret";
    // Covers an empty path, a bare separator, a missing leading separator, a drive letter, an
    // unknown root, ".." in several spellings and positions, a "..." name, host absolute paths and
    // a wildcard in a folder name.
    return {
        "",
        "\\",
        "Hard Disk\\DataLog\\x",
        "C:\\Hard Disk\\secret",
        "\\Hard Disk3\\secret",
        "\\Hard Disk\\..\\outside\\secret",
        "\\Hard Disk\\DataLog\\..\\..\\outside\\secret",
        "\\Hard Disk2\\..\\outside\\secret",
        "\\Hard Disk\\.\\..\\outside\\secret",
        "\\Hard Disk\\...\\outside\\secret",
        "\\Hard Disk\\..",
        "\\Hard Disk/../outside/secret",
        (outside / "secret").string(),
        "\\" + (outside / "secret").string(),
        std::string(withNul, sizeof withNul - 1),
        "\\Hard Disk\\*\\secret",
    };
}

// Each operation must refuse each path, and copies are tried in both directions. Comparing
// snapshots of the whole base folder afterwards shows that no refusal still left a trace.
TEST_F(FilesTest, HostilePathsMapToNothingAndEveryOperationFails) {
    writeHost(disk / "DataLog" / "good.dat", "good");
    const auto before = snapshot(base);
    for (const std::string& p : hostilePaths(outside)) {
        SCOPED_TRACE(p);
        EXPECT_EQ(hostPath(p), "");
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(readFile(p, bytes, 100));
        EXPECT_FALSE(writeFile(p, "x", 1));
        EXPECT_FALSE(appendToFile(p, "x", 1));
        EXPECT_EQ(appendRecords(p, "xy", 1, 2), 0u);
        EXPECT_FALSE(readFileRange(p, 0, 1, bytes));
        EXPECT_FALSE(createDirectory(p));
        EXPECT_FALSE(deleteFile(p));
        EXPECT_FALSE(fileExists(p));
        EXPECT_EQ(fileSize(p), -1);
        EXPECT_TRUE(findFiles(p).empty());
        EXPECT_FALSE(copyFileNoOverwrite(p, "\\Hard Disk\\DataLog\\copy.dat"));
        EXPECT_FALSE(copyFileNoOverwrite("\\Hard Disk\\DataLog\\good.dat", p));
    }
    EXPECT_EQ(snapshot(base), before);
}

// Links placed inside the disk point outside it; no operation may follow them, whether reading,
// writing, appending, copying, listing or deleting.
TEST_F(FilesTest, LinksInsideARootDoNotLeadOut) {
    fs::create_directory_symlink(outside, disk / "escape");
    fs::create_symlink(outside / "secret", disk / "secret-link");
    writeHost(disk / "good.dat", "good");
    const auto before = snapshot(outside);

    std::vector<uint8_t> bytes;
    EXPECT_FALSE(readFile("\\Hard Disk\\escape\\secret", bytes, 100));
    EXPECT_FALSE(readFile("\\Hard Disk\\secret-link", bytes, 100));
    EXPECT_FALSE(writeFile("\\Hard Disk\\escape\\secret", "x", 1));
    EXPECT_FALSE(appendToFile("\\Hard Disk\\escape\\secret", "x", 1));
    EXPECT_FALSE(appendToFile("\\Hard Disk\\secret-link", "x", 1));
    EXPECT_EQ(appendRecords("\\Hard Disk\\secret-link", "xy", 1, 2), 0u);
    EXPECT_FALSE(readFileRange("\\Hard Disk\\secret-link", 0, 1, bytes));
    EXPECT_FALSE(createDirectory("\\Hard Disk\\escape\\new"));
    EXPECT_FALSE(deleteFile("\\Hard Disk\\escape\\secret"));
    EXPECT_FALSE(copyFileNoOverwrite("\\Hard Disk\\good.dat", "\\Hard Disk\\escape\\copy"));
    EXPECT_FALSE(copyFileNoOverwrite("\\Hard Disk\\secret-link", "\\Hard Disk\\copy"));
    EXPECT_TRUE(findFiles("\\Hard Disk\\escape\\*").empty());
    EXPECT_TRUE(findFiles("\\Hard Disk\\secret-link").empty());
    // Replacing the link itself stays inside the disk.
    EXPECT_TRUE(writeFile("\\Hard Disk\\secret-link", "new", 3));
    EXPECT_EQ(snapshot(outside), before);
}

// Expected lists are in byte order, capitals before lowercase. "?" matches exactly one character,
// so the name with only five number pairs fails the first pattern. "*.*" also matches names
// without a dot and the folder "Old", and the lowercase folder name "graphdatalog" still finds
// GraphDataLog.
TEST_F(FilesTest, WildcardsInTheLastNameMatchWithoutRegardToCase) {
    const fs::path dir = disk / "GraphDataLog";
    for (const char* name :
         {"GRAPH_DATA_LOG_24HR07_03_05_14_22_09.DAT", "graph_data_log_24hr26_12_05_14_05_09.dat",
          "GRAPH_DATA_LOG_24HR26_12_05_14_05.DAT", "README", "notes.txt"}) {
        writeHost(dir / name, name);
    }
    fs::create_directory(dir / "Old");
    const struct {
        std::string pattern;
        std::vector<std::string> found;
    } cases[] = {
        {"GRAPH_DATA_LOG_24HR??_??_??_??_??_??.DAT",
         {"GRAPH_DATA_LOG_24HR07_03_05_14_22_09.DAT", "graph_data_log_24hr26_12_05_14_05_09.dat"}},
        {"*.dat",
         {"GRAPH_DATA_LOG_24HR07_03_05_14_22_09.DAT", "GRAPH_DATA_LOG_24HR26_12_05_14_05.DAT",
          "graph_data_log_24hr26_12_05_14_05_09.dat"}},
        {"*log*09.DAT",
         {"GRAPH_DATA_LOG_24HR07_03_05_14_22_09.DAT", "graph_data_log_24hr26_12_05_14_05_09.dat"}},
        {"n?tes.TXT", {"notes.txt"}},
        {"*.*",
         {"GRAPH_DATA_LOG_24HR07_03_05_14_22_09.DAT", "GRAPH_DATA_LOG_24HR26_12_05_14_05.DAT",
          "Old", "README", "graph_data_log_24hr26_12_05_14_05_09.dat", "notes.txt"}},
        {"readme", {"README"}},
        {"?", {}},
        {"*.DAT?", {}},
        {"missing*", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(findFiles("\\Hard Disk\\graphdatalog\\" + c.pattern)), c.found)
            << c.pattern;
    }
}

TEST_F(FilesTest, FoundFilesCarryTheirSizeAndCreationTime) {
    // Times are in whole seconds, so the creation time must fall between the clock readings taken
    // before and after the write.
    const int64_t before = time(nullptr);
    ASSERT_TRUE(writeFile("\\Hard Disk\\DataLog\\a.dat", "12345", 5));
    const int64_t after = time(nullptr);
    const std::vector<FoundFile> found = findFiles("\\Hard Disk\\DataLog\\*.dat");
    ASSERT_EQ(names(found), std::vector<std::string>{"a.dat"});
    EXPECT_EQ(found[0].size, 5u);
    EXPECT_GE(found[0].created, before);
    EXPECT_LE(found[0].created, after);
}

TEST_F(FilesTest, TheStickIsFoundOnlyWhileItsFolderExists) {
    // The root is listed under its own spelling "Hard Disk2" even when asked for in lowercase.
    EXPECT_EQ(names(findFiles("\\hard disk2")), std::vector<std::string>{"Hard Disk2"});
    EXPECT_TRUE(usbStickPresent());
    // Removing the folder simulates a pulled stick.
    fs::remove_all(usb);
    EXPECT_TRUE(findFiles("\\Hard Disk2").empty());
    EXPECT_FALSE(usbStickPresent());
    // Writing to an absent stick must not create it.
    EXPECT_FALSE(createDirectory("\\Hard Disk2\\Export"));
    EXPECT_FALSE(writeFile("\\Hard Disk2\\DryerShutdownHistory.txt", "x", 1));
    // Writes and folder creation must fail rather than recreate the missing stick folder.
    EXPECT_FALSE(fs::exists(usb));
}

// On a panel the stick's folder stays behind, empty, when the stick is pulled: only a file
// system mounted on it is a stick. A development run names a plain folder as the stick.
TEST_F(FilesTest, OnAPanelOnlyAMountedFileSystemIsTheStick) {
    const struct {
        const char* name;
        StickFolder kind;
        fs::path folder;
        bool present;
    } cases[] = {
        {"empty mount folder", StickFolder::mountPoint, usb, false},
        {"file system mounted on it", StickFolder::mountPoint, "/proc", true},
        {"development folder", StickFolder::plainFolder, usb, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDiskRoots(disk.string(), c.folder.string());
        setStickFolder(c.kind);
        EXPECT_EQ(usbStickPresent(), c.present);
        EXPECT_EQ(names(findFiles("\\Hard Disk2")).size(), c.present ? 1u : 0u);
    }
    // Nothing lands on the panel's own disk under an empty mount folder.
    setDiskRoots(disk.string(), usb.string());
    setStickFolder(StickFolder::mountPoint);
    writeHost(disk / "DataLog" / "LongTermDataLog.dat", "log records");
    EXPECT_FALSE(writeFile("\\Hard Disk2\\DryerShutdownHistory.txt", "x", 1));
    EXPECT_FALSE(copyFileNoOverwrite("\\Hard Disk\\DataLog\\LongTermDataLog.dat",
                                     "\\Hard Disk2\\LongTermDataLog.DAT"));
    EXPECT_FALSE(createDirectory("\\Hard Disk2\\Export"));
    EXPECT_TRUE(fs::is_empty(usb));
}

// Cases: a new target is copied; a target that already exists under other case is refused and
// keeps its older contents; copying onto itself is refused; a missing source, a folder source and
// a missing target folder all fail without creating anything.
TEST_F(FilesTest, CopyNeverOverwritesNorLeavesAPartialTarget) {
    writeHost(disk / "DataLog" / "LongTermDataLog.dat", "log records");
    writeHost(usb / "Taken.DAT", "older export");
    const struct {
        std::string from, to;
        bool copied;
        std::string targetAfter;  // "" when the target must not exist
    } cases[] = {
        {"\\Hard Disk\\DataLog\\LongTermDataLog.dat", "\\Hard Disk2\\New.DAT", true, "log records"},
        {"\\Hard Disk\\DataLog\\LongTermDataLog.dat", "\\Hard Disk2\\taken.dat", false,
         "older export"},
        {"\\Hard Disk\\DataLog\\LongTermDataLog.dat", "\\Hard Disk\\DataLog\\LongTermDataLog.dat",
         false, "log records"},
        {"\\Hard Disk\\DataLog\\Missing.dat", "\\Hard Disk2\\Other.DAT", false, ""},
        {"\\Hard Disk\\DataLog", "\\Hard Disk2\\Folder.DAT", false, ""},
        {"\\Hard Disk\\DataLog\\LongTermDataLog.dat", "\\Hard Disk2\\NoSuchFolder\\x.DAT", false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + " -> " + c.to);
        EXPECT_EQ(copyFileNoOverwrite(c.from, c.to), c.copied);
        // An absent target reads as the empty string, matching "" in targetAfter.
        EXPECT_EQ(fileExists(c.to) ? readPanel(c.to) : std::string(), c.targetAfter);
    }
    // Failed and successful copies alike must leave no ".~" temporary file behind.
    EXPECT_FALSE(hasTempLeft(usb));
    EXPECT_FALSE(hasTempLeft(disk / "DataLog"));
}

TEST_F(FilesTest, WriteReplacesAppendExtendsReadStopsAtTheLimit) {
    const std::string log = "\\Hard Disk\\DataLog\\LongTermDataLog.dat";
    ASSERT_TRUE(writeFile(log, "abc", 3));
    // The same file, named in other letter case, is extended rather than doubled.
    ASSERT_TRUE(appendToFile("\\hard disk\\DATALOG\\longtermdatalog.DAT", "de", 2));
    EXPECT_EQ(readHost(disk / "DataLog" / "LongTermDataLog.dat"), "abcde");
    // A cap smaller than the file returns the first bytes rather than failing: a cap of 2 gives
    // "ab".
    EXPECT_EQ(readPanel(log, 2), "ab");
    EXPECT_EQ(fileSize(log), 5);
    ASSERT_TRUE(writeFile(log, "x", 1));
    EXPECT_EQ(readPanel(log), "x");
    // Appending to a missing file creates it.
    EXPECT_TRUE(appendToFile("\\Hard Disk\\DataLog\\New.dat", "n", 1));
    EXPECT_EQ(readPanel("\\Hard Disk\\DataLog\\New.dat"), "n");
    EXPECT_FALSE(hasTempLeft(disk / "DataLog"));

    EXPECT_TRUE(deleteFile(log));
    EXPECT_FALSE(fileExists(log));
    EXPECT_EQ(fileSize(log), -1);
    // A second delete of the same file fails because it is already gone.
    EXPECT_FALSE(deleteFile(log));
    EXPECT_FALSE(writeFile("\\Hard Disk\\DataLog", "x", 1));  // a folder is not replaced
    EXPECT_FALSE(deleteFile("\\Hard Disk\\DataLog"));
}

// The range is cut at the file's end: offset 8 with count 5 on ten bytes gives "89". An offset at
// or past the end, or a count of 0, succeeds with no bytes.
TEST_F(FilesTest, ARangeReadGivesTheBytesThatLieInTheFile) {
    const std::string log = "\\Hard Disk\\DataLog\\range.dat";
    writeHost(disk / "DataLog" / "range.dat", "0123456789");
    const struct {
        uint64_t offset;
        size_t count;
        std::string want;
    } cases[] = {
        {0, 4, "0123"}, {3, 4, "3456"}, {8, 5, "89"}, {10, 1, ""}, {1u << 31, 4, ""}, {2, 0, ""},
    };
    for (const auto& c : cases) {
        // The vector starts with a '?' so the test sees that the result replaces its contents
        // rather than adding to them.
        std::vector<uint8_t> bytes{'?'};
        EXPECT_TRUE(readFileRange(log, c.offset, c.count, bytes)) << c.offset;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.want) << c.offset << "+" << c.count;
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(readFileRange("\\Hard Disk\\DataLog\\missing.dat", 0, 4, bytes));
    EXPECT_FALSE(readFileRange("\\Hard Disk\\DataLog", 0, 4, bytes));
}

// appendRecords takes three four-byte records and returns how many it wrote. A cut record already
// at the end is dropped first: "000011" becomes "0000". Under a size limit of 14 after "0000"
// there is room for 10 bytes, so two whole records (8 bytes) go in and the third is not started.
// After a cut record with limit 10 the file is cut back to 4 bytes, leaving room for one record.
TEST_F(FilesTest, AnAppendOfRecordsNeverLeavesPartOfARecord) {
    const std::string log = "\\Hard Disk\\DataLog\\records.dat";
    const fs::path host = disk / "DataLog" / "records.dat";
    const std::string records = "AAAABBBBCCCC";  // three records of four bytes
    const struct {
        const char* name;
        std::string before;  // the file before the append
        rlim_t sizeLimit;    // 0: none
        size_t appended;
        std::string after;
    } cases[] = {
        {"to a new file", "", 0, 3, "AAAABBBBCCCC"},
        {"after whole records", "0000", 0, 3, "0000AAAABBBBCCCC"},
        {"after a cut record", "000011", 0, 3, "0000AAAABBBBCCCC"},
        {"short write", "0000", 14, 2, "0000AAAABBBB"},
        {"short write after a cut record", "000011", 10, 1, "0000AAAA"},
        {"no room at all", "0000", 4, 0, "0000"},
    };
    for (const auto& c : cases) {
        fs::remove(host);
        if (!c.before.empty()) writeHost(host, c.before);
        size_t appended = 0;
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            appended = appendRecords(log, records.data(), 3, 4);
        }
        EXPECT_EQ(appended, c.appended) << c.name;
        EXPECT_EQ(readHost(host), c.after) << c.name;
    }
}

TEST_F(FilesTest, CreateDirectoryMakesOneLevelAndAcceptsAnExistingFolder) {
    const struct {
        std::string path;
        bool ok;
    } cases[] = {
        {"\\Hard Disk\\GraphDataLog", true},
        {"\\Hard Disk\\graphdatalog", true},  // exists already, in other case
        {"\\Hard Disk\\DataLog", true},
        {"\\Hard Disk", true},
        {"\\Hard Disk\\A\\B", false},  // parent missing
        {"\\Hard Disk\\DataLog\\f.dat\\sub", false},
        {"\\Hard Disk\\DataLog\\f.dat", false},  // a file is in the way
    };
    writeHost(disk / "DataLog" / "f.dat", "f");
    for (const auto& c : cases)
        EXPECT_EQ(createDirectory(c.path), c.ok) << c.path;
    EXPECT_TRUE(fs::is_directory(disk / "GraphDataLog"));
    EXPECT_FALSE(fs::exists(disk / "graphdatalog"));
}

}  // namespace
