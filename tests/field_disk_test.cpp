// The display in the field: its data folder fills up or turns read-only, and the USB stick is
// pulled while the shutdown history is being exported. The display runs in process on a
// small tmpfs or a read-only bind mount where the machine lets the test mount one (as root),
// otherwise with the file layer failing through a file size limit or folder permissions.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/stores/history_store.h"
#include "platform/system/clock.h"
#include "shell/main_window.h"
#include "shell/view_selection.h"
#include "tests/file_size_limit.h"
#include "tests/shell_fixture.h"
#include "tests/stderr_lines.h"
#include "warnings/history_dialog.h"
#include "warnings/shutdown_history.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

LocalTime clockNow;
LocalTime testClock() {
    return clockNow;
}

Bytes fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Record sizes of the log folders on the panel's disk.
const std::map<std::string, size_t> kLogRecordBytes = {
    {"DataLog", 16}, {"GraphDataLog", 18}, {"ShortTermDataLog", 18}};

// Every log file of the disk, by its path below the disk.
std::map<std::string, Bytes> logFiles(const fs::path& disk) {
    std::map<std::string, Bytes> out;
    for (const auto& [folder, bytes] : kLogRecordBytes) {
        if (!fs::is_directory(disk / folder)) continue;
        for (const auto& f : fs::directory_iterator(disk / folder))
            out[folder + "/" + f.path().filename().string()] = fileBytes(f.path());
    }
    return out;
}

// Every log file still begins with what it held before and holds whole records; returns
// how many bytes were added.
size_t expectLogsKept(const fs::path& disk, const std::map<std::string, Bytes>& before) {
    size_t added = 0;
    const auto now = logFiles(disk);
    for (const auto& [name, bytes] : now) {
        const size_t record = kLogRecordBytes.at(name.substr(0, name.find('/')));
        EXPECT_EQ(bytes.size() % record, 0u) << name;
        const auto old = before.find(name);
        if (old == before.end()) {
            added += bytes.size();
            continue;
        }
        EXPECT_GE(bytes.size(), old->second.size()) << name;
        EXPECT_TRUE(std::equal(old->second.begin(), old->second.end(), bytes.begin())) << name;
        added += bytes.size() - old->second.size();
    }
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(now.count(name)) << name << " is gone";
    return added;
}

// The history as the dialog lists it, by warning code, oldest first; empty when it cannot be
// read.
std::vector<std::string> historyTexts() {
    std::vector<StoredShutdown> records;
    listShutdownHistory(HistoryOrder::dateTime, records);
    std::vector<std::string> texts;
    for (const StoredShutdown& r : records)
        texts.push_back(r.text.substr(0, 4));
    return texts;
}

bool runningAsRoot() {
    return geteuid() == 0;
}

class DiskFaultTest : public ShellTest {
public:
    void SetUp() override {
        clockNow = LocalTime{2026, 12, 15, 13, 0, 0};
        setClockSource(testClock);
        ShellTest::SetUp();
    }
    void TearDown() override {
        stopDisplay();
        for (const fs::path& m : mounts)
            umount2(m.c_str(), MNT_DETACH);
        mounts.clear();
        std::error_code ignored;
        for (const auto& e : fs::recursive_directory_iterator(dir, ignored))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        ShellTest::TearDown();
        setClockSource(nullptr);
    }

    fs::path disk() const { return dir / "disk"; }
    fs::path stick() const { return dir / "usb"; }

    bool mountTmpfs(const fs::path& at, const char* size) {
        fs::create_directories(at);
        if (!runningAsRoot() || mount("tmpfs", at.c_str(), "tmpfs", 0, size) != 0) return false;
        mounts.push_back(at);
        return true;
    }
    // `at` shows `from` read-only.
    bool bindReadOnly(const fs::path& from, const fs::path& at) {
        if (!fs::exists(at)) fs::create_directories(at);
        if (!runningAsRoot() || mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return false;
        mounts.push_back(at);
        return mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    bool remountWritable(const fs::path& at) {
        return mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
    }

    // Seconds of an unloading dryer with logging on: every log is written.
    void unloadingSeconds(int seconds) {
        frame({{field::operationFlags2, 0x01}, {field::dataLoggerSetting, 0x01}});
        for (int i = 0; i < seconds; ++i) {
            clockNow = fromEpochSeconds(toEpochSeconds(clockNow) + 1);
            fire(timerSeconds);
        }
    }
    void shutdown(int node, int warning) {
        clockNow = fromEpochSeconds(toEpochSeconds(clockNow) + 1);
        recordShutdownWarning(static_cast<uint8_t>(node), static_cast<uint8_t>(warning));
        flushShutdownHistory();
    }

    // The history file passes the check a restart makes and keeps `texts` in date order.
    void expectHistoryOnRestart(const std::vector<std::string>& texts) {
        stopDisplay();
        HistoryOpenResult opened;
        HistoryStore* store =
            openHistoryStore((disk() / "ShutdownHistoryDB").string(), ".unsound", opened);
        EXPECT_EQ(opened.outcome, HistoryOpenOutcome::opened) << opened.setAsidePath;
        std::vector<StoredShutdown> records;
        EXPECT_TRUE(listShutdowns(store, HistoryOrder::dateTime, records));
        std::vector<std::string> got;
        for (const StoredShutdown& r : records)
            got.push_back(r.text.substr(0, 4));
        EXPECT_EQ(got, texts);
        closeHistoryStore(store);
    }

    std::vector<fs::path> mounts;
};

// --- Disk full ---------------------------------------------------------------------------------

// Fills the file system of `folder` to its last byte with a filler file.
void fillUp(const fs::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
        filler.flush();
    filler.close();
    std::ofstream last(folder / "filler-tail", std::ios::binary);
    while (last.put('x') && last.flush()) {
    }
}

class DiskFullTest : public DiskFaultTest, public ::testing::WithParamInterface<bool> {
protected:
    bool onTmpfs() const { return GetParam(); }
    // A history that the full disk keeps from opening after the restart (the file size
    // limit does, the tmpfs does not) is told once; nothing else is shown.
    void expectAtMostTheUnopenableHistoryTold() {
        EXPECT_LE(shownMessageBoxes().size(), 1u);
        for (const ShownMessageBox& box : shownMessageBoxes())
            EXPECT_NE(box.text.find("cannot be opened"), std::string::npos) << box.text;
    }
    void beforeStart() override {
        if (onTmpfs() && !mountTmpfs(disk(), "size=512k"))
            GTEST_SKIP() << "a tmpfs cannot be mounted here";
    }
};

// The journal's lines about a store: how often it was said to fail and to be written again.
struct StoreLines {
    size_t failed = 0;
    size_t again = 0;
};
StoreLines storeLines(StderrLines& journal, const std::string& store) {
    StoreLines lines;
    for (const std::string& line : journal.containing(store)) {
        if (line.find(" cannot be written") != std::string::npos) ++lines.failed;
        if (line.find(" is written again") != std::string::npos) ++lines.again;
    }
    return lines;
}

// The disk fills up while the dryer unloads with logging on and reports shutdowns, and the
// display is restarted on the full disk: it keeps running and shows nothing (a record that
// cannot be written is lost, a log step is skipped) except, once, that the history cannot be
// opened where the full disk keeps it from opening; what was stored stays whole, and writing
// resumes once space is back. The journal says once per store that it cannot be written and
// once that it is written again.
TEST_P(DiskFullTest, KeepsRunningLosesOnlyNewRecordsAndResumesWhenSpaceIsBack) {
    if (IsSkipped()) return;
    StderrLines journal;
    shutdown(14, 5);
    shutdown(3, 5);
    unloadingSeconds(130);
    const auto logged = logFiles(disk());
    ASSERT_FALSE(logged.empty());
    ASSERT_EQ(historyTexts(), (std::vector<std::string>{"0E05", "0305"}));

    {
        std::optional<FileSizeLimit> noSpace;
        if (onTmpfs())
            fillUp(disk());
        else
            noSpace.emplace(0);
        shutdown(2, 7);
        shutdown(4, 8);
        unloadingSeconds(130);
        EXPECT_TRUE(isWindowVisible(mainWindow()));
        EXPECT_EQ(historyTexts(), (std::vector<std::string>{"0E05", "0305"}));
        // A full tmpfs still takes a few records into the last pages of the files.
        expectLogsKept(disk(), logged);

        // Power comes back with the disk still full: the history is not taken for damaged.
        restartDisplay();
        shutdown(6, 1);
        unloadingSeconds(30);
        EXPECT_TRUE(isWindowVisible(mainWindow()));
        expectLogsKept(disk(), logged);
    }
    expectAtMostTheUnopenableHistoryTold();

    fs::remove(disk() / "filler");
    fs::remove(disk() / "filler-tail");
    const auto full = logFiles(disk());
    shutdown(5, 9);
    unloadingSeconds(130);
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{"0E05", "0305", "0509"}));
    EXPECT_GT(expectLogsKept(disk(), full), 0u) << "logging did not resume";
    expectAtMostTheUnopenableHistoryTold();
    expectHistoryOnRestart({"0E05", "0305", "0509"});

    const StoreLines history = storeLines(journal, "the shutdown history");
    EXPECT_EQ(history.failed, 1u);
    EXPECT_EQ(history.again, 1u);
    // A full tmpfs may still take the few log records into the last page of a file.
    for (const char* folder : {"DataLog", "GraphDataLog"}) {
        const StoreLines log = storeLines(journal, std::string("/") + folder + " ");
        EXPECT_EQ(log.failed, onTmpfs() ? log.failed : 1u) << folder;
        EXPECT_LE(log.failed, 1u) << folder;
        EXPECT_EQ(log.again, log.failed) << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(Disk, DiskFullTest, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? "SmallTmpfs" : "FileSizeLimit";
});

// --- Read-only disk ----------------------------------------------------------------------------

// The panel starts with its disk read-only (a file system remounted read-only after an
// error) holding a history and logs: the display runs, the history cannot be opened (its
// list stays empty, the operator is told once), what cannot be written is lost, what is
// stored stays as it was, and writing resumes once the disk is writable.
class ReadOnlyDiskTest : public DiskFaultTest {
protected:
    void beforeStart() override {
        // A first run on the writable disk stores a history and logs.
        clockNow = LocalTime{2026, 12, 15, 12, 0, 0};
        bool alreadyRunning = false;
        ASSERT_TRUE(startDisplay(options, alreadyRunning));
        processPending();
        shutdown(14, 5);
        unloadingSeconds(130);
        stopDisplay();
        stored = logFiles(disk());
        ASSERT_FALSE(stored.empty());

        if (runningAsRoot()) {
            fs::rename(disk(), dir / "disk-store");
            if (!bindReadOnly(dir / "disk-store", disk()))
                GTEST_SKIP() << "a read-only bind mount cannot be made here";
        } else {
            setWritable(false);
        }
    }
    void setWritable(bool writable) {
        if (runningAsRoot()) {
            ASSERT_TRUE(remountWritable(disk())) << std::strerror(errno);
            return;
        }
        const auto perms = writable ? fs::perms::owner_write : fs::perms::all & ~fs::perms::all;
        std::vector<fs::path> paths{disk()};
        for (const auto& e : fs::recursive_directory_iterator(disk()))
            paths.push_back(e.path());
        for (const fs::path& p : paths) {
            if (writable)
                fs::permissions(p, perms, fs::perm_options::add);
            else
                fs::permissions(
                    p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
        }
    }
    std::map<std::string, Bytes> stored;
};

TEST_F(ReadOnlyDiskTest, KeepsWhatIsStoredAndWritesAgainOnceWritable) {
    if (IsSkipped()) return;
    shutdown(3, 5);
    unloadingSeconds(130);
    EXPECT_TRUE(isWindowVisible(mainWindow()));
    EXPECT_EQ(expectLogsKept(disk(), stored), 0u);
    EXPECT_EQ(historyTexts(), std::vector<std::string>{}) << "a history that cannot be opened";
    // Shutdowns are lost while it stays so: the operator is told once.
    ASSERT_EQ(shownMessageBoxes().size(), 1u);
    EXPECT_NE(shownMessageBoxes()[0].text.find("cannot be opened"), std::string::npos);

    setWritable(true);
    shutdown(4, 8);
    unloadingSeconds(130);
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{"0E05", "0408"}));
    EXPECT_GT(expectLogsKept(disk(), stored), 0u) << "logging did not resume";
    EXPECT_EQ(shownMessageBoxes().size(), 1u);
    expectHistoryOnRestart({"0E05", "0408"});
}

// Only the history file cannot be written (left read-only, or owned by another user after a
// run by hand): it still lists, shutdowns are lost while it stays so, and they are written
// again once the file can be written, without a restart.
TEST_F(DiskFaultTest, AHistoryFileThatCannotBeWrittenIsWrittenAgainOnceItCan) {
    shutdown(14, 5);
    stopDisplay();
    const fs::path file = disk() / "ShutdownHistoryDB";
    if (runningAsRoot())
        ASSERT_TRUE(bindReadOnly(file, file)) << std::strerror(errno);
    else
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    restartDisplay();
    shutdown(3, 5);
    EXPECT_EQ(historyTexts(), std::vector<std::string>{"0E05"});

    if (runningAsRoot())
        ASSERT_EQ(umount2(file.c_str(), MNT_DETACH), 0) << std::strerror(errno);
    else  // the database and the journal files made while it was read-only
        for (const auto& e : fs::directory_iterator(disk()))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    shutdown(4, 8);
    EXPECT_EQ(historyTexts(), (std::vector<std::string>{"0E05", "0408"}));
    EXPECT_TRUE(shownMessageBoxes().empty());
    expectHistoryOnRestart({"0E05", "0408"});
}

// --- The stick pulled during the history export --------------------------------------------

class StickPulledTest : public DiskFaultTest {
protected:
    void SetUp() override {
        DiskFaultTest::SetUp();
        screenOpeners.historyDialog = defaultScreenOpeners().historyDialog;
        for (int i = 0; i < 400; ++i)
            recordShutdownWarning(static_cast<uint8_t>(1 + i % 15), static_cast<uint8_t>(i % 30));
        flushShutdownHistory();
        unloadingSeconds(30);
        panelFiles = diskFiles();
    }
    Window openHistory() {
        showWindow(screenWindow(Screen::viewSelection), true);
        press(screenWindow(Screen::viewSelection), cmdHistory);
        return findDialog(kHistoryDialogId);
    }
    std::map<std::string, Bytes> diskFiles() const {
        std::map<std::string, Bytes> out;
        for (const auto& e : fs::recursive_directory_iterator(disk()))
            if (e.is_regular_file() && !e.path().filename().string().ends_with("-shm") &&
                !e.path().filename().string().ends_with("-wal"))
                out[fs::relative(e.path(), disk()).string()] = fileBytes(e.path());
        return out;
    }
    std::vector<std::string> stickFiles() const {
        std::vector<std::string> names;
        if (fs::is_directory(stick()))
            for (const auto& e : fs::directory_iterator(stick()))
                names.push_back(e.path().filename().string());
        return names;
    }
    // The export was refused with the error box and left the panel's files as they were.
    void expectFailedExport() {
        ASSERT_EQ(shownMessageBoxes().size(), 2u);
        EXPECT_EQ(shownMessageBoxes()[1].caption, "Error");
        EXPECT_EQ(shownMessageBoxes()[1].text,
                  "ERROR: \"DryerShutdownHistory.txt\" could not be written to the USB flash "
                  "card.");
        flushShutdownHistory();
        EXPECT_TRUE(diskFiles() == panelFiles) << "the panel's files changed";
        EXPECT_EQ(historyTexts().size(), 400u);
    }
    std::map<std::string, Bytes> panelFiles;
};

// The stick is pulled in the middle of writing the export (the write stops short): the
// error box, and neither a half export nor a temporary file stays on the stick; an export
// from before stays whole.
TEST_F(StickPulledTest, MidWriteLeavesNoHalfFileUnderAnyName) {
    fs::create_directories(stick());
    std::ofstream(stick() / "DryerShutdownHistory.txt") << "an older export\n";
    const Window dialog = openHistory();
    {
        const FileSizeLimit pulled(4096);  // the export is about 20 kB
        scriptMessageBoxAnswers({MbResult::yes, MbResult::ok});
        press(dialog, kHistoryCopyId);
    }
    expectFailedExport();
    EXPECT_EQ(stickFiles(), std::vector<std::string>{"DryerShutdownHistory.txt"});
    const Bytes old = fileBytes(stick() / "DryerShutdownHistory.txt");
    EXPECT_EQ(std::string(old.begin(), old.end()), "an older export\n");
}

// The stick's folder vanishes, or turns read-only, while the question is open.
TEST_F(StickPulledTest, StickGoneOrReadOnlyAfterTheQuestionSaysSoAndWritesNothing) {
    static DiskFaultTest* test;  // for the cases' plain functions
    test = this;
    struct Case {
        const char* name;
        void (*pull)();
    };
    const Case cases[] = {
        {"vanished", [] { fs::remove_all(test->stick()); }},
        {"read-only",
         [] {
             const fs::path at = test->stick();
             if (runningAsRoot()) {
                 fs::rename(at, test->stick().string() + "-media");
                 ASSERT_TRUE(test->bindReadOnly(test->stick().string() + "-media", at));
             } else {
                 fs::permissions(at, fs::perms::owner_read | fs::perms::owner_exec);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(stick());
        const Window dialog = openHistory();
        static void (*pull)();
        pull = c.pull;
        shownMessageBoxes().clear();
        postToUiThread([] {
            pull();
            answerMessageBox(MbResult::yes);
        });
        press(dialog, kHistoryCopyId);  // the error box closes with OK by itself
        expectFailedExport();
        EXPECT_EQ(stickFiles(), std::vector<std::string>{});
        EXPECT_EQ(fs::exists(stick()), c.pull != cases[0].pull);
        press(dialog, kHistoryExitId);
    }
}

}  // namespace
