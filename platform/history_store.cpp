// The shutdown history on SQLite: prepared statements with bound parameters, WAL journal
// with synchronous=FULL so that a committed record survives a power cut.

#include "platform/history_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Marks the file as this program's history ("SDHi"); a database without it is foreign.
constexpr int kApplicationId = 0x53444869;
// Stored as user_version when the schema is created; a file stamped with any other version is
// treated like a foreign one and set aside.
constexpr int kSchemaVersion = 1;

// Three indexes each hold all three columns, each in the order of one of the list queries below.
constexpr const char* kSchema =
    "CREATE TABLE shutdowns(id INTEGER PRIMARY KEY, text TEXT NOT NULL, node TEXT NOT NULL,"
    " time INTEGER NOT NULL);"
    "CREATE INDEX by_warning ON shutdowns(text, node, time);"
    "CREATE INDEX by_node ON shutdowns(node, text, time);"
    "CREATE INDEX by_time ON shutdowns(time, text, node);";

// One query per order; the index of the order serves it without a sort step, and the row
// id keeps records equal in all three fields in the order written.
constexpr const char* kListQueries[3] = {
    "SELECT text, node, time FROM shutdowns ORDER BY text, node, time, id",
    "SELECT text, node, time FROM shutdowns ORDER BY node, text, time, id",
    "SELECT text, node, time FROM shutdowns ORDER BY time, text, node, id",
};

// How a file turned out when opened: sound and ready to use, damaged and to be set aside, or
// failed for any other reason, which renaming the file would not cure.
enum class Check : uint8_t { sound, damaged, failed };

}  // namespace

// One open history: the connection, the statements prepared once in openChecked and reused by
// every call, and the code of the last call that failed. finalizeAll releases all of it and nulls
// the pointers, so the same object can be opened again.
struct HistoryStore {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* list[3] = {};
    int lastError = 0;
};

namespace {

// The primary code sits in the low byte of an extended code, since extended codes are turned on.
// The short read is matched as a whole extended code because its primary code, SQLITE_IOERR, also
// covers failures that say nothing about the file's content.
bool damageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ ||
           primary == SQLITE_FORMAT;
}

Check classify(int rc) {
    return damageCode(rc) ? Check::damaged : Check::failed;
}

// Finalizing or closing a null handle does nothing in SQLite, so this also works on a store that
// was opened only in part.
void finalizeAll(HistoryStore& s) {
    sqlite3_finalize(s.insert);
    sqlite3_finalize(s.count);
    for (sqlite3_stmt*& q : s.list)
        sqlite3_finalize(q);
    s.insert = s.count = nullptr;
    for (sqlite3_stmt*& q : s.list)
        q = nullptr;
    sqlite3_close(s.db);
    s.db = nullptr;
}

// Runs a statement that returns one integer.
int singleInt(sqlite3* db, const char* sql, int& value) {
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(q);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int(q, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            // A statement that returns no row counts as an error, so a success code always comes
            // with `value` set.
            rc = SQLITE_ERROR;
        }
    }
    sqlite3_finalize(q);
    return rc;
}

// "ok" from the integrity check, or the result code that stopped it.
Check integrity(sqlite3* db, int& rc) {
    sqlite3_stmt* q = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &q, nullptr);
    Check result = classify(rc);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(q);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            // Any text other than "ok" is a report of damage; it becomes SQLITE_CORRUPT, so the
            // caller's error code says the same.
            result = text && std::strcmp(text, "ok") == 0 ? Check::sound : Check::damaged;
            rc = result == Check::sound ? SQLITE_OK : SQLITE_CORRUPT;
        } else {
            result = classify(rc);
        }
    }
    sqlite3_finalize(q);
    return result;
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Opens the file and decides whether it is a sound history; creates the schema in an empty
// database. On `sound` the store is ready to use.
Check openChecked(const std::string& path, HistoryStore& s, int& rc) {
    // FULLMUTEX serialises the use of this one connection across threads.
    rc = sqlite3_open_v2(path.c_str(), &s.db,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                         nullptr);
    if (rc != SQLITE_OK) return Check::failed;
    // Extended codes let damageCode tell a short read apart from other I/O errors.
    sqlite3_extended_result_codes(s.db, 1);
    // Waits up to five seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(s.db, 5000);
    int unused = 0;
    // Reading the header first lets a file that is not a database show up here as damage, before
    // the journal mode is changed.
    if ((rc = singleInt(s.db, "PRAGMA application_id", unused)) != SQLITE_OK) return classify(rc);
    if ((rc = exec(s.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return classify(rc);
    if ((rc = exec(s.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return classify(rc);
    // The check comes before the stamps are read, so a damaged file is set aside rather than
    // judged by values read from it.
    const Check check = integrity(s.db, rc);
    if (check != Check::sound) return check;

    int appId = 0, version = 0, objects = 0;
    if ((rc = singleInt(s.db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = singleInt(s.db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = singleInt(s.db, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK)
        return classify(rc);
    // No stamps and no schema objects means a new, empty file. It gets the schema and both stamps
    // in one transaction, so a crash leaves either a complete history or an empty file that is set
    // up again on the next open.
    if (appId == 0 && version == 0 && objects == 0) {
        char stamp[96];
        std::snprintf(stamp, sizeof stamp, "PRAGMA application_id=%d; PRAGMA user_version=%d;",
                      kApplicationId, kSchemaVersion);
        // IMMEDIATE takes the write lock at once, so no other writer can start between the check
        // above and the creation.
        rc = exec(s.db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = exec(s.db, kSchema);
        if (rc == SQLITE_OK) rc = exec(s.db, stamp);
        if (rc == SQLITE_OK) rc = exec(s.db, "COMMIT");
        if (rc != SQLITE_OK) {
            // The rollback's own result is ignored; the code that stopped the creation is the one
            // reported.
            exec(s.db, "ROLLBACK");
            return classify(rc);
        }
    } else if (appId != kApplicationId || version != kSchemaVersion) {
        rc = SQLITE_NOTADB;
        return Check::damaged;  // another program's database
    }

    rc = sqlite3_prepare_v2(s.db, "INSERT INTO shutdowns(text, node, time) VALUES(?1, ?2, ?3)", -1,
                            &s.insert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(s.db, "SELECT count(*) FROM shutdowns", -1, &s.count, nullptr);
    // The loop stops at the first statement that fails to prepare, and rc keeps that code.
    for (int i = 0; i < 3 && rc == SQLITE_OK; ++i)
        rc = sqlite3_prepare_v2(s.db, kListQueries[i], -1, &s.list[i], nullptr);
    // The schema of a sound file of ours always prepares; anything else is damage.
    if (rc != SQLITE_OK) return Check::damaged;
    return Check::sound;
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Renames the file and its journals to the first free name path + suffix (+ ".n").
bool setAside(const std::string& path, const std::string& suffix, std::string& aside) {
    aside = path + suffix;
    // For example, with history.db, suffix .old and history.db.old taken, the file goes to
    // history.db.old.1, or to .2 if that is taken too. A name also counts as taken when a leftover
    // -wal of it exists, so an old journal is never joined to the file moved there.
    for (int n = 1; exists(aside) || exists(aside + "-wal"); ++n)
        aside = path + suffix + "." + std::to_string(n);
    // Only the rename of the main file decides the result. The journals follow it so that the
    // set-aside copy keeps the pages its write-ahead log still holds.
    if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + journal;
        if (exists(from)) std::rename(from.c_str(), (aside + journal).c_str());
    }
    return true;
}

// Takes the bytes together with their length, so a text with an embedded NUL comes back whole; a
// NULL column comes back empty.
std::string columnText(sqlite3_stmt* q, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(q, column)))
                : std::string();
}

}  // namespace

// A damaged or foreign file is closed, set aside and replaced by a new one, and is reported as
// setAside with the path it was moved to. A failed rename reports errno and any other failure
// reports the SQLite code; both return null. The caller owns a returned store and hands it to
// closeHistoryStore.
HistoryStore* openHistoryStore(const std::string& hostFile, const std::string& setAsideSuffix,
                               HistoryOpenResult& result) {
    result = HistoryOpenResult{};
    // Checked before opening, because opening creates the file; this is what tells opened from
    // created.
    const bool existed = exists(hostFile);
    auto* store = new HistoryStore;
    int rc = SQLITE_OK;
    Check check = openChecked(hostFile, *store, rc);
    if (check == Check::damaged) {
        // The connection must be closed before its file is renamed, and finalizeAll leaves the
        // object empty for the second open.
        finalizeAll(*store);
        if (!setAside(hostFile, setAsideSuffix, result.setAsidePath)) {
            result.errorCode = errno;
            delete store;
            return nullptr;
        }
        // A file that is still damaged now is not set aside a second time; it falls through below
        // as a failure.
        check = openChecked(hostFile, *store, rc);
        if (check == Check::sound) result.outcome = HistoryOpenOutcome::setAside;
    } else if (check == Check::sound) {
        result.outcome = existed ? HistoryOpenOutcome::opened : HistoryOpenOutcome::created;
    }
    if (check != Check::sound) {
        finalizeAll(*store);
        delete store;
        result.outcome = HistoryOpenOutcome::failed;
        result.errorCode = rc;
        return nullptr;
    }
    return store;
}

void closeHistoryStore(HistoryStore* store) {
    if (!store) return;
    finalizeAll(*store);
    delete store;
}

// All records go in one transaction: either every one is stored or, after any failed step or
// commit, none is. An empty span commits an empty transaction and returns true. SQLITE_TRANSIENT
// makes SQLite copy each text, so the records only need to live through the call. The insert is
// reset after each row so that it can run again, and lastError keeps the first failing code.
bool appendShutdowns(HistoryStore* s, std::span<const StoredShutdown> records) {
    if (!s) return false;
    int rc = exec(s->db, "BEGIN IMMEDIATE");
    for (size_t i = 0; i < records.size() && rc == SQLITE_OK; ++i) {
        const StoredShutdown& r = records[i];
        sqlite3_bind_text(s->insert, 1, r.text.data(), static_cast<int>(r.text.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(s->insert, 2, r.node.data(), static_cast<int>(r.node.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(s->insert, 3, r.fileTime);
        rc = sqlite3_step(s->insert);
        sqlite3_reset(s->insert);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_clear_bindings(s->insert);
    if (rc == SQLITE_OK) rc = exec(s->db, "COMMIT");
    if (rc != SQLITE_OK) {
        s->lastError = rc;
        exec(s->db, "ROLLBACK");
        return false;
    }
    return true;
}

bool appendShutdown(HistoryStore* store, const StoredShutdown& record) {
    return appendShutdowns(store, std::span<const StoredShutdown>(&record, 1));
}

// Steps the prepared count query once. Returns -1 for a null store or a failed step, and keeps the
// failing code in lastError.
int64_t shutdownCount(HistoryStore* s) {
    if (!s) return -1;
    const int rc = sqlite3_step(s->count);
    const int64_t n = rc == SQLITE_ROW ? sqlite3_column_int64(s->count, 0) : -1;
    sqlite3_reset(s->count);
    if (n < 0) s->lastError = rc;
    return n;
}

// A failed step empties `out` rather than leaving part of the history in it. The reset lets the
// same statement run again on the next call.
bool listShutdowns(HistoryStore* s, HistoryOrder order, std::vector<StoredShutdown>& out) {
    out.clear();
    if (!s) return false;
    sqlite3_stmt* q = s->list[static_cast<int>(order) % 3];
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW)
        out.push_back({columnText(q, 0), columnText(q, 1), sqlite3_column_int64(q, 2)});
    sqlite3_reset(q);
    if (rc != SQLITE_DONE) {
        s->lastError = rc;
        out.clear();
        return false;
    }
    return true;
}

bool clearShutdowns(HistoryStore* s) {
    if (!s) return false;
    // Every row is deleted in one statement; once this succeeds the history is empty, even if the
    // VACUUM below fails.
    const int rc = exec(s->db, "DELETE FROM shutdowns");
    if (rc != SQLITE_OK) {
        s->lastError = rc;
        return false;
    }
    // Shrinks the file as well; a failure here leaves a larger file, not a wrong history.
    exec(s->db, "VACUUM");
    return true;
}

// 0 for a null store or one in which no call has failed yet. Success never clears the code; only a
// later failure replaces it.
int historyStoreError(HistoryStore* store) {
    return store ? store->lastError : 0;
}

// sqlite3_errstr needs no connection, so it also serves codes from a store that is already closed.
std::string historyErrorText(int code) {
    return sqlite3_errstr(code);
}

// False for a null store. Otherwise true only when SQLite reports the main database of the
// connection as read-only.
bool historyStoreReadOnly(HistoryStore* store) {
    return store && sqlite3_db_readonly(store->db, "main") == 1;
}
