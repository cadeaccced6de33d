#pragma once
// A database file of this program on the panel's disk, on SQLite: opened without trusting
// anything in it, checked (our id and version, exactly our schema, integrity check), written in
// WAL mode with every commit synced, and set aside with its journals when it is not sound. The
// shutdown history and the change log are each one such file.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One object of a schema as sqlite_schema keeps it.
struct SchemaObject {
    const char* type;
    const char* name;
    const char* sql;
};

// What a file of ours holds: exactly these objects (sorted by name, every one on `table`) and
// nothing else (no trigger, no view, no other table or index), so that a crafted file cannot
// run statements of its own when records are written or listed.
struct FileSchema {
    int applicationId;  // marks the file as ours; a database without it is foreign
    int version;
    const char* table;
    std::span<const SchemaObject> objects;
};

enum class StoreOpenOutcome : uint8_t {
    opened,    // an existing file passed the check
    created,   // there was no file: a new empty one
    setAside,  // the file was not sound: renamed to setAsidePath, a new one started
    failed,    // the file could not be opened or created (nothing was renamed): among others a
               // link, FIFO, folder or device in place of the file or of its journals
};

struct StoreOpenResult {
    StoreOpenOutcome outcome = StoreOpenOutcome::failed;
    std::string setAsidePath;  // host path of the renamed file
    int errorCode = 0;         // SQLite's result code or errno when failed
};

// What a store does with a file that passed the check: prepares its statements (SQLite's
// result code; the schema of a sound file always prepares, so a failure counts as damage),
// and finalizes them again before the file is closed.
struct StoreStatements {
    std::function<int(sqlite3*)> prepare;
    std::function<void()> finalize;
};

// Opens or creates the file at `hostFile` and checks it. A file that fails is renamed to
// hostFile + setAsideSuffix (or the first free ".n" after it) together with its journal files,
// never deleted, and a new empty one takes its place. Returns nullptr only with the outcome
// failed; the caller closes the database with closeStoreFile after finalizing its statements.
sqlite3* openStoreFile(const std::string& hostFile, const std::string& setAsideSuffix,
                       const FileSchema& schema, const StoreStatements& statements,
                       StoreOpenResult& result);
void closeStoreFile(sqlite3* db);  // nullptr is ignored

// openStoreFile for a store object that holds the database as `db` with its statements, which
// `prepare(db, store)` makes and `finalize(store)` ends. nullptr with the outcome failed.
template <class Store>
Store* openStoreObject(const std::string& hostFile, const std::string& setAsideSuffix,
                       const FileSchema& schema, int (*prepare)(sqlite3*, Store&),
                       void (*finalize)(Store&), StoreOpenResult& result) {
    auto* store = new Store;
    const StoreStatements statements{[store, prepare](sqlite3* db) { return prepare(db, *store); },
                                     [store, finalize] { finalize(*store); }};
    store->db = openStoreFile(hostFile, setAsideSuffix, schema, statements, result);
    if (store->db) return store;
    delete store;
    return nullptr;
}

// Runs statements without results; SQLite's result code.
int execSql(sqlite3* db, const char* sql);
// A text column without copying it; valid until the statement steps again.
std::string_view columnView(sqlite3_stmt* q, int column);
// SQLite's text for a result code, for a line in the journal.
std::string storeErrorText(int code);
// True when the file was opened read-only (it could not be opened for writing).
bool storeFileReadOnly(sqlite3* db);
