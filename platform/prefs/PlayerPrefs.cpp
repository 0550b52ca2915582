#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

// Journal settings: WAL with synchronous=NORMAL. A commit appends to the -wal
// file and returns without fsync, so the write is in the operating system's
// hands before the call returns and survives the process being killed; only a
// power loss can take the last few commits (the file stays consistent). On an
// ext4 disk this measured a median of 16 us per committed write (p99 31 us,
// bench/prefs_bench.cpp) against 230 us for WAL+FULL and 1 ms for the
// rollback journal with FULL.

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as this game's preferences (header field "application_id").
constexpr int kApplicationId = 0x43545072;  // "CTPr"
constexpr int kSchemaVersion = 1;
// A write waits this long for another program holding the file's write lock:
// enough to outlast its single write or checkpoint, short enough that a stuck
// holder costs the game a hitch rather than a freeze.
constexpr int kBusyTimeoutMs = 200;

// The table and the header fields that mark a file as ours, made in one transaction.
std::string CreateSchemaSql() {
    return "BEGIN;"
           "CREATE TABLE prefs("
           "key TEXT PRIMARY KEY NOT NULL,"
           "type TEXT NOT NULL CHECK(type IN ('int','float','string')),"
           "value) WITHOUT ROWID;"
           "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
           "COMMIT;";
}

struct Store {
    std::mutex mutex;
    std::string path;  // empty until first opened
    bool attempted = false;  // an open ran since the last Close (do not retry on every call)
    bool persistent = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* all = nullptr;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Resets a kept statement when a call leaves, so no read transaction stays open
// (an open one would stop checkpoints and grow the -wal file).
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// `fold` = false leaves the -wal as it is (see Abandon).
void CloseDatabase(Store& s, bool fold = true) {
    for (sqlite3_stmt** stmt : {&s.get, &s.has, &s.set, &s.del, &s.clear, &s.all}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (s.db && !fold) sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
    s.persistent = false;
}

std::string DefaultPath() { return AppPaths::dataDir() + "/prefs.db"; }

// A key as it appears in a log line: quoted, control bytes escaped, shortened.
std::string Printable(std::string_view key) {
    constexpr size_t kMax = 80;
    std::string out = "'";
    for (size_t i = 0; i < key.size() && i < kMax; ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > kMax) out += "...";
    return out + "'";
}

std::string ErrorText(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : nullptr;
    return msg && *msg ? msg : sqlite3_errstr(rc);
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // The caller's string outlives the statement use, so no copy is needed.
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int bytes = sqlite3_column_bytes(stmt, column);  // after column_text: length of that text
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// What went wrong opening a file, which decides whether it is moved aside.
enum class Outcome {
    Ready,
    Damaged,     // not a database, corrupt, or not laid out as preferences: move aside
    Unreadable,  // exists but cannot be opened or read: move aside when a regular file
    Failed,      // anything else (locked, no folder rights): keep the file, use memory
};

struct Attempt {
    Outcome outcome;
    std::string why;
};

Outcome Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Outcome::Damaged;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return Outcome::Unreadable;
        case SQLITE_IOERR:
            return rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ ? Outcome::Unreadable
                                                                            : Outcome::Failed;
        default:
            return Outcome::Failed;
    }
}

// Runs one statement and returns the first column of its first row ("" when none).
int QueryText(sqlite3* db, const char* sql, std::string& first) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    first.clear();
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            first = ColumnText(stmt, 0);
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Checks, without writing, that the database is empty or one of ours; sets
// `fresh` for an empty one.
Attempt CheckLayout(sqlite3* db, bool& fresh) {
    std::string tables;
    int rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc != SQLITE_OK) return {Classify(rc), ErrorText(db, rc)};
    fresh = tables == "0";
    if (fresh) return {Outcome::Ready, ""};
    std::string id;
    rc = QueryText(db, "PRAGMA application_id", id);
    if (rc != SQLITE_OK) return {Classify(rc), ErrorText(db, rc)};
    // Another program's database at our path is not ours to write into.
    if (id != std::to_string(kApplicationId)) return {Outcome::Damaged, "not a preferences file"};
    std::string version;
    rc = QueryText(db, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return {Classify(rc), ErrorText(db, rc)};
    if (version != std::to_string(kSchemaVersion)) return {Outcome::Damaged, "unknown preferences layout " + version};
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        // Our marks on a table without the expected columns is as good as damaged.
        return {(rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : Classify(rc), ErrorText(db, rc)};
    }
    return {Outcome::Ready, ""};
}

// Closes a file that will be moved aside or left alone. The last connection
// to close normally folds the -wal into the file, which would change the very
// bytes that are kept for the player.
void Abandon(sqlite3* db) {
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
}

// Creates the table in a fresh database and prepares the kept statements.
Attempt PrepareStore(Store& s) {
    bool fresh = false;
    Attempt layout = CheckLayout(s.db, fresh);
    if (layout.outcome != Outcome::Ready) return layout;
    int rc = SQLITE_OK;
    if (fresh) {
        rc = sqlite3_exec(s.db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Attempt failed{Classify(rc), ErrorText(s.db, rc)};
            sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
    }
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&s.get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&s.has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&s.set, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&s.del, "DELETE FROM prefs WHERE key = ?1"},
        {&s.clear, "DELETE FROM prefs"},
        {&s.all, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (const auto& st : statements) {
        rc = sqlite3_prepare_v3(s.db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
        if (rc != SQLITE_OK) return {Classify(rc), ErrorText(s.db, rc)};
    }
    return {Outcome::Ready, ""};
}

// Copies a file that can be read but not written into memory, so the player's
// values are there this session and changes live until the game quits.
Attempt OpenReadOnlyCopy(Store& s, sqlite3* file) {
    sqlite3* memory = nullptr;
    int rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(memory, "main", file, "main");
        if (copy) {
            sqlite3_backup_step(copy, -1);
            rc = sqlite3_backup_finish(copy);
        } else {
            rc = sqlite3_errcode(memory);
        }
    }
    if (rc != SQLITE_OK) {
        Attempt failed{Classify(rc), ErrorText(memory, rc)};
        sqlite3_close_v2(memory);
        Abandon(file);
        return failed;
    }
    Abandon(file);
    s.db = memory;
    s.persistent = false;
    return PrepareStore(s);
}

Attempt OpenFile(Store& s, const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        Attempt failed{Classify(rc), ErrorText(db, rc)};
        Abandon(db);
        return failed;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // The first read of the file: garbage shows here as "not a database", and a
    // damaged page tree as a quick_check message.
    std::string verdict;
    rc = QueryText(db, "PRAGMA quick_check", verdict);
    if (rc != SQLITE_OK || verdict != "ok") {
        Attempt failed = rc != SQLITE_OK ? Attempt{Classify(rc), ErrorText(db, rc)}
                                         : Attempt{Outcome::Damaged, verdict};
        Abandon(db);
        return failed;
    }
    // Before anything changes the file: a damaged one is moved aside byte for byte.
    bool fresh = false;
    if (Attempt layout = CheckLayout(db, fresh); layout.outcome != Outcome::Ready) {
        Abandon(db);
        return layout;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        Attempt a = OpenReadOnlyCopy(s, db);
        if (a.outcome == Outcome::Ready) {
            Log::Line("prefs file " + path + " is read-only; its values are used and changes are kept in memory");
        }
        return a;
    }

    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) {
        Attempt failed{Classify(rc), ErrorText(db, rc)};
        Abandon(db);
        return failed;
    }
    if (mode != "wal") {
        // Still safe against a killed process, only slower per write.
        Log::Line("prefs file " + path + " cannot use write-ahead logging; journal mode is " + mode);
    }
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);

    s.db = db;
    s.persistent = true;
    return PrepareStore(s);
}

// Renames the file (and its -wal/-shm companions) to <path>.corrupt-<unix time>,
// adding -N when that name is taken. Returns the new path, or "" with `error`.
std::string MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)) || fs::exists(fs::symlink_status(target + "-wal", ec));
         ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // A stale -wal left beside a fresh file would be replayed into it.
    for (const char* companion : {"-wal", "-shm"}) {
        if (fs::exists(fs::symlink_status(path + companion, ec))) {
            fs::rename(path + companion, target + companion, ec);
            if (ec) Log::Line("prefs file " + path + companion + " cannot be moved aside: " + ec.message());
        }
    }
    return target;
}

void OpenMemory(Store& s) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Log::Line(std::string("prefs cannot open even an in-memory store: ") + sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return;
    }
    s.db = db;
    s.persistent = false;
    const Attempt a = PrepareStore(s);
    if (a.outcome != Outcome::Ready) {
        Log::Line("prefs cannot set up an in-memory store: " + a.why);
        CloseDatabase(s);
    }
}

void OpenLocked(Store& s, const std::string& requested) {
    CloseDatabase(s);
    s.attempted = true;
    s.path = requested.empty() ? DefaultPath() : requested;
    const std::string& path = s.path;

    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Line("prefs file " + path + " cannot be used: its folder cannot be created (" + ec.message() +
                  "); preferences are kept in memory this session");
        OpenMemory(s);
        return;
    }

    Attempt a = OpenFile(s, path);
    if (a.outcome == Outcome::Ready) return;
    CloseDatabase(s, false);

    const bool regularFile = fs::is_regular_file(path, ec);
    if (a.outcome == Outcome::Damaged || (a.outcome == Outcome::Unreadable && regularFile)) {
        const std::string state = a.outcome == Outcome::Damaged ? " is damaged (" : " cannot be read (";
        std::string error;
        const std::string aside = MoveAside(path, error);
        if (aside.empty()) {
            Log::Line("prefs file " + path + state + a.why + ") and cannot be moved aside (" + error +
                      "); preferences are kept in memory this session");
            OpenMemory(s);
            return;
        }
        Log::Line("prefs file " + path + state + a.why + "); moved it to " + aside +
                  " and started with empty preferences");
        a = OpenFile(s, path);
        if (a.outcome == Outcome::Ready) return;
        CloseDatabase(s, false);
    }
    Log::Line("prefs file " + path + " cannot be opened (" + a.why + "); preferences are kept in memory this session");
    OpenMemory(s);
}

// Opens the default or last path on first use after start or Close. Returns
// false when not even a memory store exists.
bool Ready(Store& s) {
    if (!s.attempted) OpenLocked(s, s.path);
    return s.db != nullptr;
}

// Finds `key` holding `type` and hands the row to `take`; false when absent,
// of another type, or unreadable.
template <typename Take>
bool Read(const std::string& key, std::string_view type, Take take) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!Ready(s)) return false;
    StatementUse use{s.get};
    BindText(s.get, 1, key);
    const int rc = sqlite3_step(s.get);
    if (rc == SQLITE_ROW) {
        if (ColumnText(s.get, 0) != type) return false;
        take(s.get);
        return true;
    }
    if (rc != SQLITE_DONE) {
        Log::Line("prefs cannot read " + Printable(key) + " from " + s.path + ": " + ErrorText(s.db, rc));
    }
    return false;
}

// Runs a kept write statement after `bind`; one statement is one committed
// transaction. `verb` and `key` (null for every key) only go into the log line.
template <typename Bind>
void Write(sqlite3_stmt* Store::*which, const char* verb, const std::string* key, Bind bind) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!Ready(s)) return;
    sqlite3_stmt* stmt = s.*which;
    StatementUse use{stmt};
    bind(stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        Log::Line(std::string("prefs cannot ") + verb + " " + (key ? Printable(*key) : "every key") + " in " +
                  s.path + ": " + ErrorText(s.db, rc));
    }
}

std::string FloatText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", value);  // 9 digits bring every float back exactly
    return buf;
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    OpenLocked(s, path);
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    CloseDatabase(s);
    s.attempted = false;
}

std::string PlayerPrefs::path() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.path.empty() ? DefaultPath() : s.path;
}

bool PlayerPrefs::IsPersistent() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return Ready(s) && s.persistent;
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    int value = fallback;
    Read(key, "int", [&](sqlite3_stmt* row) { value = sqlite3_column_int(row, 1); });
    return value;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    float value = fallback;
    Read(key, "float", [&](sqlite3_stmt* row) {
        // SQLite stores NaN as NULL.
        value = sqlite3_column_type(row, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                            : static_cast<float>(sqlite3_column_double(row, 1));
    });
    return value;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    std::string value = fallback;
    Read(key, "string", [&](sqlite3_stmt* row) { value = ColumnText(row, 1); });
    return value;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write(&Store::set, "write", &key, [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, 3, value);
    });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(&Store::set, "write", &key, [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
        sqlite3_bind_double(stmt, 3, value);
    });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(&Store::set, "write", &key, [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, key);
        sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
        BindText(stmt, 3, value);
    });
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!Ready(s)) return false;
    StatementUse use{s.has};
    BindText(s.has, 1, key);
    const int rc = sqlite3_step(s.has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Line("prefs cannot read " + Printable(key) + " from " + s.path + ": " + ErrorText(s.db, rc));
    }
    return rc == SQLITE_ROW;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Write(&Store::del, "delete", &key, [&](sqlite3_stmt* stmt) { BindText(stmt, 1, key); });
}

void PlayerPrefs::DeleteAll() {
    Write(&Store::clear, "delete", nullptr, [](sqlite3_stmt*) {});
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
    std::vector<Entry> entries;
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!Ready(s)) return entries;
    StatementUse use{s.all};
    int rc;
    while ((rc = sqlite3_step(s.all)) == SQLITE_ROW) {
        Entry e{ColumnText(s.all, 0), ColumnText(s.all, 1), ""};
        if (e.type == "int") {
            e.value = std::to_string(sqlite3_column_int(s.all, 2));
        } else if (e.type == "float") {
            e.value = sqlite3_column_type(s.all, 2) == SQLITE_NULL ? "nan"
                                                                    : FloatText(static_cast<float>(sqlite3_column_double(s.all, 2)));
        } else {
            e.value = ColumnText(s.all, 2);
        }
        entries.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) {
        Log::Line("prefs cannot list " + s.path + ": " + ErrorText(s.db, rc));
    }
    return entries;
}

}  // namespace engine
