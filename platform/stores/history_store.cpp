// The shutdown history on SQLite (a checked file of sqlite_file.h): prepared statements with bound
// parameters, WAL journal with synchronous=FULL so that a committed record survives a power cut.

#include "platform/stores/history_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The history's schema; its application id "SDHi" marks the file as this program's history.
constexpr SchemaObject kSchemaObjects[] = {
    // by name
    {"index", "by_node", "CREATE INDEX by_node ON shutdowns(node, text, time)"},
    {"index", "by_time", "CREATE INDEX by_time ON shutdowns(time, text, node)"},
    {"index", "by_warning", "CREATE INDEX by_warning ON shutdowns(text, node, time)"},
    {"table", "shutdowns",
     "CREATE TABLE shutdowns(id INTEGER PRIMARY KEY, text TEXT NOT NULL, node TEXT NOT NULL,"
     " time INTEGER NOT NULL)"},
};
// The file's application_id and user_version must equal this id and version 1. The file's schema
// rows, sorted by name, are compared position by position with kSchemaObjects, so that array must
// stay in name order, and any change to its SQL text makes existing files fail the check.
constexpr FileSchema kSchema{0x53444869, 1, "shutdowns", kSchemaObjects};

// One query per order, ascending and descending; the index of the order serves both
// without a sort step, and the row id keeps records equal in all three fields in the order
// written.
constexpr const char* kListQueries[3] = {
    "SELECT text, node, time FROM shutdowns ORDER BY text, node, time, id",
    "SELECT text, node, time FROM shutdowns ORDER BY node, text, time, id",
    "SELECT text, node, time FROM shutdowns ORDER BY time, text, node, id",
};
// These are the same orders reversed, with the row count bound to ?1 by listShutdownsReversed. The
// descending ORDER BY walks the same index backwards, so by date/time the newest come first.
constexpr const char* kReversedQueries[3] = {
    "SELECT text, node, time FROM shutdowns ORDER BY text DESC, node DESC, time DESC, id DESC"
    " LIMIT ?1",
    "SELECT text, node, time FROM shutdowns ORDER BY node DESC, text DESC, time DESC, id DESC"
    " LIMIT ?1",
    "SELECT text, node, time FROM shutdowns ORDER BY time DESC, text DESC, node DESC, id DESC"
    " LIMIT ?1",
};

}  // namespace

// Statements are prepared once at open; list[i] and reversed[i] serve the HistoryOrder with value
// i. lastError keeps the code of the latest failure and is not cleared by later successes.
struct HistoryStore {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* list[3] = {};
    sqlite3_stmt* reversed[3] = {};
    int lastError = 0;
};

namespace {

// Each pointer is nulled after finalizing, so this works after a prepare that stopped part way,
// since sqlite3_finalize ignores null.
void finalizeStatements(HistoryStore& s) {
    sqlite3_finalize(std::exchange(s.insert, nullptr));
    sqlite3_finalize(std::exchange(s.count, nullptr));
    for (sqlite3_stmt*& q : s.list)
        sqlite3_finalize(std::exchange(q, nullptr));
    for (sqlite3_stmt*& q : s.reversed)
        sqlite3_finalize(std::exchange(q, nullptr));
}

// Prepares in a fixed order and returns the first failing code; the statements after it stay null.
int prepareStatements(sqlite3* db, HistoryStore& s) {
    int rc = sqlite3_prepare_v2(db, "INSERT INTO shutdowns(text, node, time) VALUES(?1, ?2, ?3)",
                                -1, &s.insert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM shutdowns", -1, &s.count, nullptr);
    for (int i = 0; i < 3 && rc == SQLITE_OK; ++i) {
        rc = sqlite3_prepare_v2(db, kListQueries[i], -1, &s.list[i], nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, kReversedQueries[i], -1, &s.reversed[i], nullptr);
    }
    return rc;
}

std::string columnText(sqlite3_stmt* q, int column) {
    return std::string(columnView(q, column));
}

}  // namespace

HistoryStore* openHistoryStore(const std::string& hostFile, const std::string& setAsideSuffix,
                               HistoryOpenResult& result) {
    return openStoreObject(hostFile, setAsideSuffix, kSchema, prepareStatements, finalizeStatements,
                           result);
}

// Statements are finalized first, because sqlite3_close does not release a connection that still
// has unfinalized statements.
void closeHistoryStore(HistoryStore* store) {
    if (!store) return;
    finalizeStatements(*store);
    closeStoreFile(store->db);
    delete store;
}

bool appendShutdowns(HistoryStore* s, std::span<const StoredShutdown> records) {
    if (!s) return false;
    // BEGIN IMMEDIATE takes the write lock before any insert, so the whole batch commits or none
    // of it does; an empty span commits nothing and returns true.
    int rc = execSql(s->db, "BEGIN IMMEDIATE");
    for (size_t i = 0; i < records.size() && rc == SQLITE_OK; ++i) {
        const StoredShutdown& r = records[i];
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding outlives nothing of the
        // record.
        sqlite3_bind_text(s->insert, 1, r.text.data(), static_cast<int>(r.text.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(s->insert, 2, r.node.data(), static_cast<int>(r.node.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(s->insert, 3, r.fileTime);
        // The reset lets the insert run again for the next record; SQLITE_DONE means the row went
        // in and is mapped to SQLITE_OK to continue the loop.
        rc = sqlite3_step(s->insert);
        sqlite3_reset(s->insert);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_clear_bindings(s->insert);
    if (rc == SQLITE_OK) rc = execSql(s->db, "COMMIT");
    // Any failure, including that of COMMIT, rolls back the batch; a failed BEGIN also reaches
    // this ROLLBACK, whose result is ignored.
    if (rc != SQLITE_OK) {
        s->lastError = rc;
        execSql(s->db, "ROLLBACK");
        return false;
    }
    return true;
}

bool appendShutdown(HistoryStore* store, const StoredShutdown& record) {
    return appendShutdowns(store, std::span<const StoredShutdown>(&record, 1));
}

int64_t shutdownCount(HistoryStore* s) {
    if (!s) return -1;
    // count(*) always yields one row, so any other result is a failure: -1 is returned and its
    // code is kept.
    const int rc = sqlite3_step(s->count);
    const int64_t n = rc == SQLITE_ROW ? sqlite3_column_int64(s->count, 0) : -1;
    sqlite3_reset(s->count);
    if (n < 0) s->lastError = rc;
    return n;
}

namespace {

// Reads every row of a list query; false (and `out` empty) on failure.
bool readRows(HistoryStore* s, sqlite3_stmt* q, std::vector<StoredShutdown>& out) {
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW)
        out.push_back({columnText(q, 0), columnText(q, 1), sqlite3_column_int64(q, 2)});
    // The reset runs whether stepping ended in SQLITE_DONE or an error, so the shared statement
    // can run on the next call.
    sqlite3_reset(q);
    if (rc != SQLITE_DONE) {
        s->lastError = rc;
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

bool listShutdowns(HistoryStore* s, HistoryOrder order, std::vector<StoredShutdown>& out) {
    out.clear();
    // The % 3 keeps any order value inside the arrays; a null store gives false with out already
    // cleared.
    return s && readRows(s, s->list[static_cast<int>(order) % 3], out);
}

bool listShutdownsReversed(HistoryStore* s, HistoryOrder order, size_t limit,
                           std::vector<StoredShutdown>& out) {
    out.clear();
    if (!s) return false;
    sqlite3_stmt* q = s->reversed[static_cast<int>(order) % 3];
    // size_t can exceed SQLite's signed 64-bit range, so the limit is clamped to INT64_MAX; a
    // limit of 0 yields no rows.
    sqlite3_bind_int64(q, 1, static_cast<sqlite3_int64>(std::min<size_t>(limit, INT64_MAX)));
    return readRows(s, q, out);
}

bool clearShutdowns(HistoryStore* s) {
    if (!s) return false;
    // Outside an explicit transaction the DELETE autocommits on its own, so the history is either
    // emptied or left unchanged.
    const int rc = execSql(s->db, "DELETE FROM shutdowns");
    if (rc != SQLITE_OK) {
        s->lastError = rc;
        return false;
    }
    // Shrinks the file as well; a failure here leaves a larger file, not a wrong history.
    execSql(s->db, "VACUUM");
    return true;
}

int historyStoreError(HistoryStore* store) {
    // Returns 0 for a null store, and also before any call on the store has failed.
    return store ? store->lastError : 0;
}

std::string historyErrorText(int code) {
    return storeErrorText(code);
}

bool historyStoreReadOnly(HistoryStore* store) {
    return store && storeFileReadOnly(store->db);
}
