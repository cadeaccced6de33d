// The shutdown history on SQLite: prepared statements with bound parameters, WAL journal
// with synchronous=FULL so that a committed record survives a power cut.

#include "platform/stores/history_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Marks the file as this program's history ("SDHi"); a database without it is foreign.
constexpr int kApplicationId = 0x53444869;
constexpr int kSchemaVersion = 1;

// Every object of the schema as sqlite_schema keeps it; a history holds exactly these and
// nothing else (no trigger, no view, no other table or index), so that a crafted file cannot
// run statements of its own when records are written or listed.
struct SchemaObject {
    const char* type;
    const char* name;
    const char* sql;
};
constexpr SchemaObject kSchema[] = {
    // by name
    {"index", "by_node", "CREATE INDEX by_node ON shutdowns(node, text, time)"},
    {"index", "by_time", "CREATE INDEX by_time ON shutdowns(time, text, node)"},
    {"index", "by_warning", "CREATE INDEX by_warning ON shutdowns(text, node, time)"},
    {"table", "shutdowns",
     "CREATE TABLE shutdowns(id INTEGER PRIMARY KEY, text TEXT NOT NULL, node TEXT NOT NULL,"
     " time INTEGER NOT NULL)"},
};

// One query per order, ascending and descending; the index of the order serves both
// without a sort step, and the row id keeps records equal in all three fields in the order
// written.
constexpr const char* kListQueries[3] = {
    "SELECT text, node, time FROM shutdowns ORDER BY text, node, time, id",
    "SELECT text, node, time FROM shutdowns ORDER BY node, text, time, id",
    "SELECT text, node, time FROM shutdowns ORDER BY time, text, node, id",
};
constexpr const char* kReversedQueries[3] = {
    "SELECT text, node, time FROM shutdowns ORDER BY text DESC, node DESC, time DESC, id DESC"
    " LIMIT ?1",
    "SELECT text, node, time FROM shutdowns ORDER BY node DESC, text DESC, time DESC, id DESC"
    " LIMIT ?1",
    "SELECT text, node, time FROM shutdowns ORDER BY time DESC, text DESC, node DESC, id DESC"
    " LIMIT ?1",
};

enum class Check : uint8_t { sound, damaged, failed };

}  // namespace

struct HistoryStore {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_stmt* list[3] = {};
    sqlite3_stmt* reversed[3] = {};
    int lastError = 0;
};

namespace {

bool damageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ ||
           primary == SQLITE_FORMAT;
}

Check classify(int rc) {
    return damageCode(rc) ? Check::damaged : Check::failed;
}

void finalizeAll(HistoryStore& s) {
    sqlite3_finalize(s.insert);
    sqlite3_finalize(s.count);
    for (sqlite3_stmt*& q : s.list)
        sqlite3_finalize(std::exchange(q, nullptr));
    for (sqlite3_stmt*& q : s.reversed)
        sqlite3_finalize(std::exchange(q, nullptr));
    s.insert = s.count = nullptr;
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

// The history's folder without symbolic links, and "" when it cannot be resolved. The disk
// folder itself may be reached through a link; nothing below it is followed.
std::string realFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char* real = realpath(folder.c_str(), nullptr);
    if (!real) return {};
    std::string resolved = real;
    std::free(real);
    return resolved + (resolved.ends_with('/') ? "" : "/");
}

// The file and its journals are regular files or missing: a link, a FIFO, a folder or a
// device in their place is never opened (SQLite would follow a link or wait on a FIFO).
int entriesProblem(const std::string& path) {
    for (const char* journal : {"", "-wal", "-shm", "-journal"}) {
        struct stat st;
        if (lstat((path + journal).c_str(), &st) != 0) {
            if (errno == ENOENT) continue;
            return SQLITE_CANTOPEN;
        }
        if (S_ISLNK(st.st_mode)) return SQLITE_CANTOPEN_SYMLINK;
        if (S_ISDIR(st.st_mode)) return SQLITE_CANTOPEN_ISDIR;
        if (!S_ISREG(st.st_mode)) return SQLITE_CANTOPEN;
    }
    return SQLITE_OK;
}

// Nothing in the file is trusted: no functions called from its schema, no writes to the
// schema tables, no extensions, and neither triggers nor views run even if one got past the
// schema check.
int openDefensively(const std::string& path, sqlite3*& db) {
    int rc = sqlite3_open_v2(
        path.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_extended_result_codes(db, 1);
    const struct {
        int option;
        int value;
    } settings[] = {
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}, {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
    };
    for (const auto& setting : settings)
        if ((rc = sqlite3_db_config(db, setting.option, setting.value, nullptr)) != SQLITE_OK)
            return rc;
    return SQLITE_OK;
}

std::string_view columnView(sqlite3_stmt* q, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(q, column)))
                : std::string_view();
}

// Whether the schema is exactly ours (`empty` when there is none yet).
Check schemaCheck(sqlite3* db, bool& empty, int& rc) {
    sqlite3_stmt* q = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name",
                            -1, &q, nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    size_t n = 0;
    bool same = true;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        if (n < std::size(kSchema)) {
            const SchemaObject& o = kSchema[n];
            same = same && columnView(q, 0) == o.type && columnView(q, 1) == o.name &&
                   columnView(q, 2) == "shutdowns" && columnView(q, 3) == o.sql;
        }
        ++n;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) return classify(rc);
    rc = SQLITE_OK;
    empty = n == 0;
    if (empty || (same && n == std::size(kSchema))) return Check::sound;
    rc = SQLITE_NOTADB;
    return Check::damaged;
}

int createSchema(sqlite3* db) {
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "PRAGMA application_id=%d; PRAGMA user_version=%d;",
                  kApplicationId, kSchemaVersion);
    int rc = exec(db, "BEGIN IMMEDIATE");
    for (const bool table : {true, false})  // the table before its indexes
        for (const SchemaObject& o : kSchema)
            if (rc == SQLITE_OK && table == (std::strcmp(o.type, "table") == 0))
                rc = exec(db, o.sql);
    if (rc == SQLITE_OK) rc = exec(db, stamp);
    if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
    if (rc != SQLITE_OK) exec(db, "ROLLBACK");
    return rc;
}

// Opens the file and decides whether it is a sound history: our id and version and exactly
// our schema, checked before anything is written to the file, then the integrity check.
// Creates the schema in an empty database. On `sound` the store is ready to use.
Check openChecked(const std::string& path, HistoryStore& s, int& rc) {
    if ((rc = entriesProblem(path)) != SQLITE_OK) return Check::failed;
    if ((rc = openDefensively(path, s.db)) != SQLITE_OK) return Check::failed;
    sqlite3_busy_timeout(s.db, 5000);
    int appId = 0, version = 0;
    if ((rc = singleInt(s.db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = singleInt(s.db, "PRAGMA user_version", version)) != SQLITE_OK)
        return classify(rc);
    bool empty = false;
    const Check schema = schemaCheck(s.db, empty, rc);
    if (schema != Check::sound) return schema;
    const bool fresh = empty && appId == 0 && version == 0;
    if (!fresh && (appId != kApplicationId || version != kSchemaVersion)) {
        rc = SQLITE_NOTADB;
        return Check::damaged;  // another program's database
    }
    if ((rc = exec(s.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return classify(rc);
    if ((rc = exec(s.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return classify(rc);
    const Check check = integrity(s.db, rc);
    if (check != Check::sound) return check;
    if (fresh && (rc = createSchema(s.db)) != SQLITE_OK) return classify(rc);

    rc = sqlite3_prepare_v2(s.db, "INSERT INTO shutdowns(text, node, time) VALUES(?1, ?2, ?3)", -1,
                            &s.insert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(s.db, "SELECT count(*) FROM shutdowns", -1, &s.count, nullptr);
    for (int i = 0; i < 3 && rc == SQLITE_OK; ++i) {
        rc = sqlite3_prepare_v2(s.db, kListQueries[i], -1, &s.list[i], nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(s.db, kReversedQueries[i], -1, &s.reversed[i], nullptr);
    }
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
    for (int n = 1; exists(aside) || exists(aside + "-wal"); ++n)
        aside = path + suffix + "." + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const std::string from = path + journal;
        if (exists(from)) std::rename(from.c_str(), (aside + journal).c_str());
    }
    return true;
}

std::string columnText(sqlite3_stmt* q, int column) {
    return std::string(columnView(q, column));
}

}  // namespace

HistoryStore* openHistoryStore(const std::string& hostFile, const std::string& setAsideSuffix,
                               HistoryOpenResult& result) {
    result = HistoryOpenResult{};
    // Opened by its real folder, so that only a link at the file itself could be followed,
    // and SQLite refuses that.
    const std::string folder = realFolderOf(hostFile);
    if (folder.empty()) {
        result.errorCode = SQLITE_CANTOPEN;
        return nullptr;
    }
    const std::string file = folder + hostFile.substr(hostFile.find_last_of('/') + 1);
    const bool existed = exists(file);
    auto* store = new HistoryStore;
    int rc = SQLITE_OK;
    Check check = openChecked(file, *store, rc);
    if (check == Check::damaged) {
        finalizeAll(*store);
        if (!setAside(file, setAsideSuffix, result.setAsidePath)) {
            result.errorCode = errno;
            delete store;
            return nullptr;
        }
        check = openChecked(file, *store, rc);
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

int64_t shutdownCount(HistoryStore* s) {
    if (!s) return -1;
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
    return s && readRows(s, s->list[static_cast<int>(order) % 3], out);
}

bool listShutdownsReversed(HistoryStore* s, HistoryOrder order, size_t limit,
                           std::vector<StoredShutdown>& out) {
    out.clear();
    if (!s) return false;
    sqlite3_stmt* q = s->reversed[static_cast<int>(order) % 3];
    sqlite3_bind_int64(q, 1, static_cast<sqlite3_int64>(std::min<size_t>(limit, INT64_MAX)));
    return readRows(s, q, out);
}

bool clearShutdowns(HistoryStore* s) {
    if (!s) return false;
    const int rc = exec(s->db, "DELETE FROM shutdowns");
    if (rc != SQLITE_OK) {
        s->lastError = rc;
        return false;
    }
    // Shrinks the file as well; a failure here leaves a larger file, not a wrong history.
    exec(s->db, "VACUUM");
    return true;
}

int historyStoreError(HistoryStore* store) {
    return store ? store->lastError : 0;
}

std::string historyErrorText(int code) {
    return sqlite3_errstr(code);
}

bool historyStoreReadOnly(HistoryStore* store) {
    return store && sqlite3_db_readonly(store->db, "main") == 1;
}
