// Database files of this program on SQLite: a defensive open, the check of the schema and the
// integrity, and a damaged file renamed aside with its journals.

#include "platform/stores/sqlite_file.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Check : uint8_t { sound, damaged, failed };

bool damageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ ||
           primary == SQLITE_FORMAT;
}

Check classify(int rc) {
    return damageCode(rc) ? Check::damaged : Check::failed;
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

// The file's folder without symbolic links, and "" when it cannot be resolved. The disk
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

// Whether the schema is exactly ours (`empty` when there is none yet).
Check schemaCheck(sqlite3* db, const FileSchema& schema, bool& empty, int& rc) {
    sqlite3_stmt* q = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name",
                            -1, &q, nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    size_t n = 0;
    bool same = true;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        if (n < schema.objects.size()) {
            const SchemaObject& o = schema.objects[n];
            same = same && columnView(q, 0) == o.type && columnView(q, 1) == o.name &&
                   columnView(q, 2) == schema.table && columnView(q, 3) == o.sql;
        }
        ++n;
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) return classify(rc);
    rc = SQLITE_OK;
    empty = n == 0;
    if (empty || (same && n == schema.objects.size())) return Check::sound;
    rc = SQLITE_NOTADB;
    return Check::damaged;
}

int createSchema(sqlite3* db, const FileSchema& schema) {
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "PRAGMA application_id=%d; PRAGMA user_version=%d;",
                  schema.applicationId, schema.version);
    int rc = execSql(db, "BEGIN IMMEDIATE");
    for (const bool table : {true, false})  // the table before its indexes
        for (const SchemaObject& o : schema.objects)
            if (rc == SQLITE_OK && table == (std::strcmp(o.type, "table") == 0))
                rc = execSql(db, o.sql);
    if (rc == SQLITE_OK) rc = execSql(db, stamp);
    if (rc == SQLITE_OK) rc = execSql(db, "COMMIT");
    if (rc != SQLITE_OK) execSql(db, "ROLLBACK");
    return rc;
}

// Opens the file and decides whether it is sound: our id and version and exactly our schema,
// checked before anything is written to the file, then the integrity check. Creates the
// schema in an empty database. On `sound` the statements are prepared and `db` is ready.
Check openChecked(const std::string& path, const FileSchema& schema,
                  const StoreStatements& statements, sqlite3*& db, int& rc) {
    if ((rc = entriesProblem(path)) != SQLITE_OK) return Check::failed;
    if ((rc = openDefensively(path, db)) != SQLITE_OK) return Check::failed;
    sqlite3_busy_timeout(db, 5000);
    int appId = 0, version = 0;
    if ((rc = singleInt(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = singleInt(db, "PRAGMA user_version", version)) != SQLITE_OK)
        return classify(rc);
    bool empty = false;
    const Check check = schemaCheck(db, schema, empty, rc);
    if (check != Check::sound) return check;
    const bool fresh = empty && appId == 0 && version == 0;
    if (!fresh && (appId != schema.applicationId || version != schema.version)) {
        rc = SQLITE_NOTADB;
        return Check::damaged;  // another program's database
    }
    if ((rc = execSql(db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return classify(rc);
    if ((rc = execSql(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return classify(rc);
    const Check sound = integrity(db, rc);
    if (sound != Check::sound) return sound;
    if (fresh && (rc = createSchema(db, schema)) != SQLITE_OK) return classify(rc);
    if ((rc = statements.prepare(db)) != SQLITE_OK) return Check::damaged;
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

void release(const StoreStatements& statements, sqlite3*& db) {
    statements.finalize();
    sqlite3_close(db);
    db = nullptr;
}

}  // namespace

sqlite3* openStoreFile(const std::string& hostFile, const std::string& setAsideSuffix,
                       const FileSchema& schema, const StoreStatements& statements,
                       StoreOpenResult& result) {
    result = StoreOpenResult{};
    // Opened by its real folder, so that only a link at the file itself could be followed,
    // and SQLite refuses that.
    const std::string folder = realFolderOf(hostFile);
    if (folder.empty()) {
        result.errorCode = SQLITE_CANTOPEN;
        return nullptr;
    }
    const std::string file = folder + hostFile.substr(hostFile.find_last_of('/') + 1);
    const bool existed = exists(file);
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    Check check = openChecked(file, schema, statements, db, rc);
    if (check == Check::damaged) {
        release(statements, db);
        if (!setAside(file, setAsideSuffix, result.setAsidePath)) {
            result.errorCode = errno;
            return nullptr;
        }
        check = openChecked(file, schema, statements, db, rc);
        if (check == Check::sound) result.outcome = StoreOpenOutcome::setAside;
    } else if (check == Check::sound) {
        result.outcome = existed ? StoreOpenOutcome::opened : StoreOpenOutcome::created;
    }
    if (check != Check::sound) {
        release(statements, db);
        result.outcome = StoreOpenOutcome::failed;
        result.errorCode = rc;
        return nullptr;
    }
    return db;
}

void closeStoreFile(sqlite3* db) {
    sqlite3_close(db);
}

int execSql(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string_view columnView(sqlite3_stmt* q, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(q, column)))
                : std::string_view();
}

std::string storeErrorText(int code) {
    return sqlite3_errstr(code);
}

bool storeFileReadOnly(sqlite3* db) {
    return db && sqlite3_db_readonly(db, "main") == 1;
}
