// The shutdown history's database file: the three sort orders, damaged files set aside
// with a new history started, and records that survive the writer being killed mid-write.
#include "platform/stores/history_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "tests/child_process.h"
#include "tests/hostile_files.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

class HistoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshTestFolder("history-store");
        file = (dir / "ShutdownHistoryDB").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    HistoryStore* open(HistoryOpenOutcome expected) {
        HistoryStore* store = openAny();
        EXPECT_EQ(lastOpen.outcome, expected);
        return store;
    }
    HistoryStore* openAny() {
        HistoryOpenResult result;
        HistoryStore* store = openHistoryStore(file, ".aside", result);
        lastOpen = result;
        return store;
    }
    // Every entry below the test's folder, sorted.
    std::vector<fs::path> entries() {
        std::vector<fs::path> found;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            found.push_back(e.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string bytesOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    std::string file;
    HistoryOpenResult lastOpen;
};

std::string joined(const std::vector<StoredShutdown>& records) {
    std::string s;
    for (const StoredShutdown& r : records)
        s += r.text.substr(0, 4) + "/" + r.node + "/" + std::to_string(r.fileTime) + " ";
    return s;
}

TEST_F(HistoryStoreTest, EachOrderSortsOnItsThreeFieldsAndKeepsTheWrittenOrderOfEqualRecords) {
    HistoryStore* store = open(HistoryOpenOutcome::created);
    ASSERT_NE(store, nullptr);
    const StoredShutdown records[] = {
        {"0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED", "MAIN I/O", 300},
        {"0305 - BURNER #2 GRAIN OVERHEAT", "FAN/HEATER #2", 100},
        {"0E05 - MAIN I/O - REAR DISCHARGE DOOR OPENED", "MAIN I/O", 200},
        {"0F02 - MAX DRYING TIME EXCEEDED", "MOISTURE CONT", 200},
        {"0305 - BURNER #2 GRAIN OVERHEAT", "FAN/HEATER #2", 100},  // equal to the second
        {"0101 - DISPLAY", "", 400},
    };
    ASSERT_TRUE(appendShutdowns(store, records));
    EXPECT_EQ(shutdownCount(store), 6);
    const struct {
        HistoryOrder order;
        const char* expected;
    } cases[] = {
        {HistoryOrder::warning,
         "0101//400 0305/FAN/HEATER #2/100 0305/FAN/HEATER #2/100 0E05/MAIN I/O/200 "
         "0E05/MAIN I/O/300 0F02/MOISTURE CONT/200 "},
        {HistoryOrder::node,
         "0101//400 0305/FAN/HEATER #2/100 0305/FAN/HEATER #2/100 0E05/MAIN I/O/200 "
         "0E05/MAIN I/O/300 0F02/MOISTURE CONT/200 "},
        {HistoryOrder::dateTime,
         "0305/FAN/HEATER #2/100 0305/FAN/HEATER #2/100 0E05/MAIN I/O/200 "
         "0F02/MOISTURE CONT/200 0E05/MAIN I/O/300 0101//400 "},
    };
    std::vector<StoredShutdown> listed;
    for (const auto& c : cases) {
        ASSERT_TRUE(listShutdowns(store, c.order, listed));
        EXPECT_EQ(joined(listed), c.expected) << static_cast<int>(c.order);
    }
    closeHistoryStore(store);

    // Reopened, the records are all there; cleared, none are, and the next is the first.
    store = open(HistoryOpenOutcome::opened);
    EXPECT_EQ(shutdownCount(store), 6);
    ASSERT_TRUE(clearShutdowns(store));
    ASSERT_TRUE(listShutdowns(store, HistoryOrder::dateTime, listed));
    EXPECT_TRUE(listed.empty());
    ASSERT_TRUE(appendShutdown(store, records[3]));
    ASSERT_TRUE(listShutdowns(store, HistoryOrder::dateTime, listed));
    EXPECT_EQ(joined(listed), "0F02/MOISTURE CONT/200 ");
    closeHistoryStore(store);
}

TEST_F(HistoryStoreTest, NodeOrderComesBeforeTheText) {
    HistoryStore* store = open(HistoryOpenOutcome::created);
    const StoredShutdown records[] = {{"0201 - A", "Z BOARD", 1}, {"0F01 - B", "A BOARD", 2}};
    ASSERT_TRUE(appendShutdowns(store, records));
    std::vector<StoredShutdown> listed;
    ASSERT_TRUE(listShutdowns(store, HistoryOrder::node, listed));
    EXPECT_EQ(joined(listed), "0F01/A BOARD/2 0201/Z BOARD/1 ");
    ASSERT_TRUE(listShutdowns(store, HistoryOrder::warning, listed));
    EXPECT_EQ(joined(listed), "0201/Z BOARD/1 0F01/A BOARD/2 ");
    closeHistoryStore(store);
}

TEST_F(HistoryStoreTest, MoreRecordsThanASixteenBitCountAreAllListedInOrder) {
    HistoryStore* store = open(HistoryOpenOutcome::created);
    std::vector<StoredShutdown> records;
    for (int i = 0; i < 65540; ++i)
        records.push_back({"0E05 - DOOR", "MAIN I/O", 65540 - i});
    ASSERT_TRUE(appendShutdowns(store, records));
    EXPECT_EQ(shutdownCount(store), 65540);
    std::vector<StoredShutdown> listed;
    ASSERT_TRUE(listShutdowns(store, HistoryOrder::dateTime, listed));
    ASSERT_EQ(listed.size(), 65540u);
    for (size_t i = 0; i < listed.size(); ++i)
        ASSERT_EQ(listed[i].fileTime, static_cast<int64_t>(i + 1));
    closeHistoryStore(store);
}

// A damaged or foreign file is renamed aside untouched and an empty history works.
TEST_F(HistoryStoreTest, AFileThatIsNotASoundHistoryIsSetAsideAndANewOneStarts) {
    // A real history of many pages, to cut short.
    {
        HistoryStore* store = open(HistoryOpenOutcome::created);
        std::vector<StoredShutdown> records(3000, {std::string(90, 'X'), "MAIN I/O", 7});
        ASSERT_TRUE(appendShutdowns(store, records));
        closeHistoryStore(store);
    }
    const std::string sound = bytesOf(file);
    ASSERT_GT(sound.size(), 100000u);

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(5000, '\x5A')},
        {"truncated", sound.substr(0, sound.size() / 2)},
        {"header only", sound.substr(0, 100)},
        {"page torn", sound.substr(0, 4096) + std::string(sound.size() - 4096, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file, std::ios::binary) << c.bytes;
        HistoryStore* store = open(HistoryOpenOutcome::setAside);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(lastOpen.setAsidePath, file + ".aside");
        EXPECT_EQ(bytesOf(lastOpen.setAsidePath), c.bytes);  // kept as it was
        EXPECT_EQ(shutdownCount(store), 0);
        EXPECT_TRUE(appendShutdown(store, {"0E05 - DOOR", "MAIN I/O", 1}));
        closeHistoryStore(store);
        store = open(HistoryOpenOutcome::opened);
        EXPECT_EQ(shutdownCount(store), 1);
        closeHistoryStore(store);
    }
}

TEST_F(HistoryStoreTest, ASecondSetAsideKeepsTheFirstAndAForeignDatabaseIsSetAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    closeHistoryStore(open(HistoryOpenOutcome::setAside));
    EXPECT_EQ(lastOpen.setAsidePath, file + ".aside");

    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a database at all";
    closeHistoryStore(open(HistoryOpenOutcome::setAside));
    EXPECT_EQ(lastOpen.setAsidePath, file + ".aside.1");
    EXPECT_TRUE(fs::exists(file + ".aside"));
}

// A file with our id, version and table but statements of its own (a trigger, a view) or any
// other object is not our history: it is set aside untouched, the new history keeps every
// record, and nothing of the crafted file runs (an endless trigger would hang the writer).
TEST_F(HistoryStoreTest, AHistoryWithAnyObjectBeyondOurSchemaIsSetAsideAndNothingOfItRuns) {
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"endless trigger",
         "CREATE TRIGGER t AFTER INSERT ON shutdowns BEGIN WITH RECURSIVE c(x) AS (SELECT 1 UNION "
         "ALL SELECT x + 1 FROM c) SELECT count(*) FROM c; END"},
        {"ignoring trigger",
         "CREATE TRIGGER t BEFORE INSERT ON shutdowns BEGIN SELECT RAISE(IGNORE); END"},
        {"deleting trigger",
         "CREATE TRIGGER t AFTER INSERT ON shutdowns BEGIN DELETE FROM shutdowns WHERE id < "
         "new.id; END"},
        {"view", "CREATE VIEW v AS SELECT * FROM shutdowns"},
        {"other table", "CREATE TABLE extra(x)"},
        {"other index", "CREATE INDEX extra ON shutdowns(node)"},
        {"index changed", "DROP INDEX by_time; CREATE INDEX by_time ON shutdowns(time)"},
        {"planner statistics", "ANALYZE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            HistoryStore* store = open(HistoryOpenOutcome::created);
            const StoredShutdown kept[] = {{"0E05 - DOOR", "MAIN I/O", 1}, {"0305 - HOT", "F", 2}};
            ASSERT_TRUE(appendShutdowns(store, kept));
            closeHistoryStore(store);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
        const std::string crafted = bytesOf(file);

        HistoryStore* store = open(HistoryOpenOutcome::setAside);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(bytesOf(lastOpen.setAsidePath), crafted);
        ASSERT_EQ(lastOpen.outcome, HistoryOpenOutcome::setAside) << "the crafted file was used";
        std::vector<StoredShutdown> three(3, {"0E05 - DOOR", "MAIN I/O", 5});
        for (const StoredShutdown& r : three)
            ASSERT_TRUE(appendShutdown(store, r));
        EXPECT_EQ(shutdownCount(store), 3);
        closeHistoryStore(store);
    }
}

// What stands at the history's name or at its journals' names and is not a regular file is
// neither opened nor followed nor renamed: a link out of the folder leaves its target as it
// was (no records, no journal files there), a FIFO does not block.
TEST_F(HistoryStoreTest, ALinkFifoOrFolderInPlaceOfTheFileOrAJournalIsNeitherOpenedNorFollowed) {
    const struct {
        const char* name;
        NotAFile kind;
        const char* at;      // appended to the history's name
        bool targetHistory;  // a link points at another history (else at nothing)
    } cases[] = {
        {"link to another history", NotAFile::link, "", true},
        {"link to a missing file", NotAFile::link, "", false},
        {"FIFO", NotAFile::fifo, "", false},
        {"folder", NotAFile::folder, "", false},
        {"journal linked out", NotAFile::link, "-wal", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir / "elsewhere");
        const fs::path target = dir / "elsewhere" / "db";
        if (c.targetHistory) {
            HistoryOpenResult made;
            HistoryStore* other = openHistoryStore(target.string(), ".aside", made);
            ASSERT_TRUE(appendShutdown(other, {"0101 - OTHER", "DISPLAY", 1}));
            closeHistoryStore(other);
        }
        if (*c.at) closeHistoryStore(open(HistoryOpenOutcome::created));
        ASSERT_TRUE(plantNotAFile(c.kind, file + c.at, target));
        const std::vector<fs::path> before = entries();
        const std::string targetBytes = bytesOf(target);

        HistoryStore* store = open(HistoryOpenOutcome::failed);
        EXPECT_EQ(store, nullptr);
        closeHistoryStore(store);
        EXPECT_NE(lastOpen.errorCode, 0);
        EXPECT_EQ(entries(), before) << "an entry was made or renamed";
        EXPECT_EQ(bytesOf(target), targetBytes);
    }
}

TEST_F(HistoryStoreTest, AFolderThatCannotHoldTheFileFailsWithoutRenamingAnything) {
    file = (dir / "missing" / "ShutdownHistoryDB").string();
    EXPECT_EQ(open(HistoryOpenOutcome::failed), nullptr);
    EXPECT_NE(lastOpen.errorCode, 0);
    EXPECT_FALSE(appendShutdown(nullptr, {"0E05", "MAIN I/O", 1}));
    EXPECT_EQ(shutdownCount(nullptr), -1);
}

// A writer killed at random moments: the file always passes the check, and every record the
// writer reported written is there and whole; records are numbered without a gap.
TEST_F(HistoryStoreTest, RecordsReportedWrittenSurviveTheWriterBeingKilled) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMs(0, 100);
    long reported = -1;
    int64_t first = 0;  // the number of the next record
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ChildProcess writer({DRYER_HISTORY_WRITER, file, std::to_string(first)});
        ASSERT_TRUE(writer.started());
        // Every other run is killed only after a record is in; the others may be killed
        // while the file is still being opened or made.
        if (run % 2) {
            const std::string line = writer.firstLine();
            ASSERT_FALSE(line.empty());
            reported = std::max(reported, std::stol(line));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(writer.pid(), SIGKILL);
        for (std::string line = writer.firstLine(); !line.empty(); line = writer.firstLine())
            reported = std::max(reported, std::stol(line));
        writer.waitExit(5);

        // The file passes the check (a writer killed before it made the file leaves none).
        HistoryStore* store = openAny();
        ASSERT_NE(store, nullptr);
        EXPECT_NE(lastOpen.outcome, HistoryOpenOutcome::setAside);
        std::vector<StoredShutdown> listed;
        ASSERT_TRUE(listShutdowns(store, HistoryOrder::dateTime, listed));
        closeHistoryStore(store);
        ASSERT_GT(static_cast<long>(listed.size()), reported);
        first = static_cast<int64_t>(listed.size());
        for (size_t n = 0; n < listed.size(); ++n) {
            ASSERT_EQ(listed[n].fileTime, static_cast<int64_t>(n));
            ASSERT_EQ(listed[n].text, "REC " + std::to_string(n));
            ASSERT_EQ(listed[n].node, "MAIN I/O");
        }
    }
    EXPECT_GE(reported, 11);  // at least one record in each of the twelve waiting runs
}

}  // namespace
