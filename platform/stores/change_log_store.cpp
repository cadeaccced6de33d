// The change log on SQLite: prepared statements with bound parameters, one table with an
// index on the time for the newest-first listing.

#include "platform/stores/change_log_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

// The change log's schema; its application id "DCLg" marks the file as this program's.
constexpr SchemaObject kSchemaObjects[] = {
    // by name
    {"index", "by_time", "CREATE INDEX by_time ON changes(time, id)"},
    {"table", "changes",
     "CREATE TABLE changes(id INTEGER PRIMARY KEY, time INTEGER NOT NULL, what TEXT NOT NULL,"
     " old TEXT NOT NULL, new TEXT NOT NULL, source INTEGER NOT NULL, outcome INTEGER NOT NULL,"
     " settled INTEGER NOT NULL)"},
};
constexpr FileSchema kSchema{0x44434C67, 1, "changes", kSchemaObjects};

// The column order here is the one readRows reads by index (0 id through 7 settled), so both
// listing queries must keep it.
constexpr const char* kColumns = "SELECT id, time, what, old, new, source, outcome, settled";

}  // namespace

// The prepared statements, by what they do.
enum Query { insertQuery, settleQuery, countQuery, newestQuery, allQuery, queryCount };

// One prepared statement per Query, indexed by that enum; lastError starts at 0 and keeps the
// result code of the last failed call, which changeLogError reports.
struct ChangeLogStore {
    sqlite3* db = nullptr;
    sqlite3_stmt* q[queryCount] = {};
    int lastError = 0;
};

namespace {

// The sql array must stay in Query enum order. Preparing stops at the first failure and returns
// its code; statements prepared before it stay in s.q, and finalizeStatements can still handle the
// set because sqlite3_finalize ignores null.
int prepareStatements(sqlite3* db, ChangeLogStore& s) {
    const std::string columns = kColumns;
    const std::string sql[queryCount] = {
        "INSERT INTO changes(time, what, old, new, source, outcome, settled)"
        " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        "UPDATE changes SET outcome = ?2, settled = ?3 WHERE id = ?1 AND outcome = 0",
        "SELECT count(*) FROM changes",
        columns + " FROM changes ORDER BY time DESC, id DESC LIMIT ?1",
        columns + " FROM changes ORDER BY time, id",
    };
    int rc = SQLITE_OK;
    for (int i = 0; i < queryCount && rc == SQLITE_OK; ++i)
        rc = sqlite3_prepare_v2(db, sql[i].c_str(), -1, &s.q[i], nullptr);
    return rc;
}

// Each slot is nulled as it is finalized, so running this twice finalizes nothing twice.
void finalizeStatements(ChangeLogStore& s) {
    for (sqlite3_stmt*& q : s.q)
        sqlite3_finalize(std::exchange(q, nullptr));
}

// Runs a statement that changes rows; false (with the error kept) when it fails.
bool step(ChangeLogStore& s, sqlite3_stmt* q) {
    // Reset and bindings are cleared before the result is checked, so the statement is ready for
    // its next use even after a failure; only SQLITE_DONE counts as success. A settle that matches
    // no pending row (unknown id, already settled) still ends in SQLITE_DONE and returns true.
    const int rc = sqlite3_step(q);
    sqlite3_reset(q);
    sqlite3_clear_bindings(q);
    if (rc == SQLITE_DONE) return true;
    s.lastError = rc;
    return false;
}

// The explicit length needs no terminator, and SQLITE_TRANSIENT makes SQLite copy the text, since
// the string may be gone before the statement runs.
void bindText(sqlite3_stmt* q, int index, const std::string& text) {
    sqlite3_bind_text(q, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Parameters follow the INSERT's order; the enums are stored as their numbers (panel 0, dryer 1;
// pending 0, confirmed 1, never 2).
bool insert(ChangeLogStore& s, const StoredChange& c) {
    sqlite3_stmt* q = s.q[insertQuery];
    sqlite3_bind_int64(q, 1, c.fileTime);
    bindText(q, 2, c.what);
    bindText(q, 3, c.oldValue);
    bindText(q, 4, c.newValue);
    sqlite3_bind_int(q, 5, static_cast<int>(c.source));
    sqlite3_bind_int(q, 6, static_cast<int>(c.outcome));
    sqlite3_bind_int64(q, 7, c.settledTime);
    return step(s, q);
}

// Reads every row of a listing query; false (and `out` empty) on failure.
bool readRows(ChangeLogStore& s, sqlite3_stmt* q, std::vector<StoredChange>& out) {
    // Rows are appended, so callers clear `out` first. On a failing step the rows already read are
    // dropped.
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        StoredChange& c = out.emplace_back();
        c.id = sqlite3_column_int64(q, 0);
        c.fileTime = sqlite3_column_int64(q, 1);
        c.what = columnView(q, 2);
        c.oldValue = columnView(q, 3);
        c.newValue = columnView(q, 4);
        // Any source but 1 reads as panel, and any outcome but 1 or 2 reads as pending.
        c.source = sqlite3_column_int(q, 5) == 1 ? ChangeSource::dryer : ChangeSource::panel;
        const int outcome = sqlite3_column_int(q, 6);
        c.outcome = outcome == 1   ? ChangeOutcome::confirmed
                    : outcome == 2 ? ChangeOutcome::never
                                   : ChangeOutcome::pending;
        c.settledTime = sqlite3_column_int64(q, 7);
    }
    sqlite3_reset(q);
    sqlite3_clear_bindings(q);
    if (rc == SQLITE_DONE) return true;
    s.lastError = rc;
    out.clear();
    return false;
}

}  // namespace

ChangeLogStore* openChangeLogStore(const std::string& hostFile, const std::string& setAsideSuffix,
                                   StoreOpenResult& result) {
    ChangeLogStore* store = openStoreObject(hostFile, setAsideSuffix, kSchema, prepareStatements,
                                            finalizeStatements, result);
    if (!store) return nullptr;
    // A read-only file keeps them pending until it can be written.
    execSql(store->db, "UPDATE changes SET outcome = 2 WHERE outcome = 0");
    return store;
}

void closeChangeLogStore(ChangeLogStore* store) {
    if (!store) return;
    finalizeStatements(*store);
    closeStoreFile(store->db);
    delete store;
}

// The insert's own failure gives 0; otherwise the id SQLite assigned to the row just written.
int64_t appendChange(ChangeLogStore* s, const StoredChange& change) {
    if (!s || !insert(*s, change)) return 0;
    return sqlite3_last_insert_rowid(s->db);
}

bool appendChanges(ChangeLogStore* s, std::span<const StoredChange> changes) {
    if (!s) return false;
    // IMMEDIATE takes the write lock before the first insert. If an insert fails, rc is still
    // SQLITE_OK and its own error stays in lastError; only a failed BEGIN or COMMIT overwrites it.
    // Example: three changes, the second fails, the loop stops and ROLLBACK removes the first. An
    // empty span just commits and returns true.
    int rc = execSql(s->db, "BEGIN IMMEDIATE");
    bool written = rc == SQLITE_OK;
    for (size_t i = 0; i < changes.size() && written; ++i)
        written = insert(*s, changes[i]);
    if (written && (rc = execSql(s->db, "COMMIT")) == SQLITE_OK) return true;
    if (rc != SQLITE_OK) s->lastError = rc;
    execSql(s->db, "ROLLBACK");
    return false;
}

bool settleChange(ChangeLogStore* s, int64_t id, ChangeOutcome outcome, int64_t fileTime) {
    if (!s) return false;
    sqlite3_bind_int64(s->q[settleQuery], 1, id);
    sqlite3_bind_int(s->q[settleQuery], 2, static_cast<int>(outcome));
    sqlite3_bind_int64(s->q[settleQuery], 3, fileTime);
    return step(*s, s->q[settleQuery]);
}

// This query has no parameters, so it is only reset. When no row comes back, -1 is returned and
// that step's code is kept.
int64_t changeCount(ChangeLogStore* s) {
    if (!s) return -1;
    const int rc = sqlite3_step(s->q[countQuery]);
    const int64_t n = rc == SQLITE_ROW ? sqlite3_column_int64(s->q[countQuery], 0) : -1;
    sqlite3_reset(s->q[countQuery]);
    if (n < 0) s->lastError = rc;
    return n;
}

bool listNewestChanges(ChangeLogStore* s, size_t limit, std::vector<StoredChange>& out) {
    out.clear();
    if (!s) return false;
    // The cap keeps a huge size_t from turning negative in the cast, which SQLite would read as no
    // limit: SIZE_MAX becomes INT64_MAX.
    sqlite3_bind_int64(s->q[newestQuery], 1,
                       static_cast<sqlite3_int64>(std::min<size_t>(limit, INT64_MAX)));
    return readRows(*s, s->q[newestQuery], out);
}

bool listChanges(ChangeLogStore* s, std::vector<StoredChange>& out) {
    out.clear();
    return s && readRows(*s, s->q[allQuery], out);
}

int changeLogError(ChangeLogStore* store) {
    return store ? store->lastError : 0;
}

bool changeLogReadOnly(ChangeLogStore* store) {
    return store && storeFileReadOnly(store->db);
}
