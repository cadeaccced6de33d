// The change log's database file: rows round trip newest first, changes confirmed or given up
// once, changes left pending by a power cut, and files that are not a sound change log set
// aside with a new log started.
#include "platform/stores/change_log_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/stores/history_store.h"
#include "tests/test_folder.h"

namespace fs = std::filesystem;

namespace {

class ChangeLogStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshTestFolder("change-log-store");
        file = (dir / "ChangeLogDB").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    ChangeLogStore* open(StoreOpenOutcome expected) {
        ChangeLogStore* store = openChangeLogStore(file, ".aside", lastOpen);
        EXPECT_EQ(lastOpen.outcome, expected);
        return store;
    }
    std::vector<StoredChange> newest(ChangeLogStore* store, size_t limit = 100) {
        std::vector<StoredChange> listed;
        EXPECT_TRUE(listNewestChanges(store, limit, listed));
        return listed;
    }

    fs::path dir;
    std::string file;
    StoreOpenResult lastOpen;
};

StoredChange change(int64_t time, const char* what, const char* from, const char* to,
                    ChangeSource source = ChangeSource::panel) {
    StoredChange c;
    c.fileTime = time;
    c.what = what;
    c.oldValue = from;
    c.newValue = to;
    c.source = source;
    return c;
}

// "what:old>new outcome@settled" of each change, in the order given.
std::string joined(const std::vector<StoredChange>& changes) {
    std::string s;
    for (const StoredChange& c : changes)
        s += c.what + ":" + c.oldValue + ">" + c.newValue + " " +
             std::to_string(static_cast<int>(c.outcome)) + "@" + std::to_string(c.settledTime) +
             (c.source == ChangeSource::dryer ? " dryer" : "") + "; ";
    return s;
}

TEST_F(ChangeLogStoreTest, ChangesComeBackNewestFirstAndSettleOnceAcrossAReopen) {
    ChangeLogStore* store = open(StoreOpenOutcome::created);
    ASSERT_NE(store, nullptr);
    // Texts that a careless query or CSV would break.
    const int64_t a = appendChange(store, change(100, "Plenum, \"high\"",
                                                 "180 \xC2\xB0"
                                                 "F",
                                                 "185 \xC2\xB0"
                                                 "F"));
    const int64_t b = appendChange(store, change(300, "Drying time", "1:00", "1:30"));
    const int64_t c = appendChange(store, change(200, "Mode", "A", "B", ChangeSource::dryer));
    const int64_t d = appendChange(store, change(300, "Cool time", "10", "12"));
    ASSERT_TRUE(a && b && c && d);
    EXPECT_TRUE(settleChange(store, a, ChangeOutcome::confirmed, 101));
    EXPECT_TRUE(settleChange(store, b, ChangeOutcome::never, 305));
    // A change already settled stays as it was.
    EXPECT_TRUE(settleChange(store, a, ChangeOutcome::never, 999));
    EXPECT_EQ(joined(newest(store)),
              "Cool time:10>12 0@0; Drying time:1:00>1:30 2@305; Mode:A>B 0@0 dryer; "
              "Plenum, \"high\":180 \xC2\xB0"
              "F>185 \xC2\xB0"
              "F 1@101; ");
    EXPECT_EQ(joined(newest(store, 2)), "Cool time:10>12 0@0; Drying time:1:00>1:30 2@305; ");
    EXPECT_EQ(changeCount(store), 4);
    closeChangeLogStore(store);

    // Reopened as after a power cut: what was still pending was never confirmed, at a time
    // not known; oldest first for the export.
    store = open(StoreOpenOutcome::opened);
    std::vector<StoredChange> all;
    ASSERT_TRUE(listChanges(store, all));
    EXPECT_EQ(joined(all),
              "Plenum, \"high\":180 \xC2\xB0"
              "F>185 \xC2\xB0"
              "F 1@101; Mode:A>B 2@0 dryer; Drying time:1:00>1:30 2@305; Cool time:10>12 2@0; ");
    closeChangeLogStore(store);
}

TEST_F(ChangeLogStoreTest, AManyRowLogIsWrittenInOneGoAndListsOnlyTheNewest) {
    ChangeLogStore* store = open(StoreOpenOutcome::created);
    std::vector<StoredChange> rows;
    for (int i = 0; i < 20000; ++i)
        rows.push_back(change(i, "Drying time", "1:00", std::to_string(i).c_str()));
    ASSERT_TRUE(appendChanges(store, rows));
    const std::vector<StoredChange> listed = newest(store, 3);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].newValue, "19999");
    EXPECT_EQ(listed[2].newValue, "19997");
    closeChangeLogStore(store);
}

// A damaged file, another program's database or the shutdown history in its place is renamed
// aside untouched and a new change log works.
TEST_F(ChangeLogStoreTest, AFileThatIsNotASoundChangeLogIsSetAsideAndANewOneStarts) {
    {
        StoreOpenResult made;
        closeHistoryStore(openHistoryStore((dir / "history").string(), ".aside", made));
        ChangeLogStore* store = open(StoreOpenOutcome::created);
        std::vector<StoredChange> rows(2000, change(1, std::string(90, 'X').c_str(), "1", "2"));
        ASSERT_TRUE(appendChanges(store, rows));
        closeChangeLogStore(store);
    }
    auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string sound = bytesOf(file);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(5000, '\x5A')},
        {"truncated", sound.substr(0, sound.size() / 2)},
        {"a shutdown history", bytesOf(dir / "history")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* journal : {"", "-wal", "-shm", ".aside"})
            fs::remove(file + journal);
        std::ofstream(file, std::ios::binary) << c.bytes;
        ChangeLogStore* store = open(StoreOpenOutcome::setAside);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(lastOpen.setAsidePath, file + ".aside");
        EXPECT_EQ(bytesOf(lastOpen.setAsidePath), c.bytes);
        EXPECT_EQ(changeCount(store), 0);
        EXPECT_NE(appendChange(store, change(1, "Mode", "A", "B")), 0);
        closeChangeLogStore(store);
        store = open(StoreOpenOutcome::opened);
        EXPECT_EQ(changeCount(store), 1);
        closeChangeLogStore(store);
    }
}

}  // namespace
