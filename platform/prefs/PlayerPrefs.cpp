#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

// Journal settings: WAL with synchronous=NORMAL. A commit appends to the -wal
// file and returns without fsync, so the write is in the operating system's
// hands before the call returns and survives the process being killed. The
// -wal is synced when it is folded into the file (a checkpoint: every 1000
// pages of commits, and at the last close), so a power cut can take the
// commits since the last checkpoint, never an earlier value, and the file
// stays consistent. On an ext4 disk this measured a median of 16 us per
// committed write (p99 31 us, bench/prefs_bench.cpp) against 230 us for
// WAL+FULL and 1 ms for the rollback journal with FULL; on a phone's flash an
// fsync at every write would cost a frame.

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as this game's preferences (header field "application_id").
constexpr int kApplicationId = 0x43545072;  // "CTPr"
constexpr int kSchemaVersion = 1;
// Opening waits this long for a lock held by another program, or by another
// copy of the game starting at the same moment, and tries kOpenAttempts times.
constexpr int kOpenBusyTimeoutMs = 1000;
constexpr int kOpenAttempts = 5;
// A read waits at most this long: a WAL reader is held up only by a recovery.
constexpr int kReadBusyTimeoutMs = 20;
// A write never waits for a lock in the caller's frame: one another program's
// lock holds back is kept, in order, with those after it, and tried again
// this often until it lands.
constexpr auto kRetryInterval = std::chrono::milliseconds(50);
// Closing gives the writes still waiting this long for the lock.
constexpr int kCloseBusyTimeoutMs = 1000;

// The table and the header fields that mark a file as ours, made in one
// transaction that takes the write lock first. Another copy of the game may
// have made them since this one found the file empty: that is fine.
std::string CreateSchemaSql() {
    return "BEGIN IMMEDIATE;"
           "CREATE TABLE IF NOT EXISTS prefs("
           "key TEXT PRIMARY KEY NOT NULL,"
           "type TEXT NOT NULL CHECK(type IN ('int','float','string')),"
           "value) WITHOUT ROWID;"
           "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
           "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
           "COMMIT;";
}

// A write that has not reached the file yet.
struct PendingWrite {
    enum class Kind { Set, Delete, DeleteAll } kind = Kind::Set;
    std::string key;   // empty for DeleteAll
    std::string type;  // Set: "int", "float" or "string"
    int number = 0;    // an int's value
    double real = 0;   // a float's value
    std::string text;  // a string's value
};

struct Store {
    ~Store();

    std::mutex mutex;
    std::string path;  // empty until first opened
    bool attempted = false;  // an open ran since the last Close (do not retry on every call)
    bool persistent = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* all = nullptr;
    // Writes another program's lock held back, oldest first; reads see them.
    std::deque<PendingWrite> pending;
    std::thread retrier;  // tries the pending writes again; started with the first
    std::condition_variable wake;
    bool stopping = false;
    bool blocked = false;  // the first waiting write was held back by a lock (logged once)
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

void FinishPending(Store& s);

// Gives the waiting writes their last chance first. `fold` = false leaves the
// -wal as it is (see Abandon).
void CloseDatabase(Store& s, bool fold = true) {
    FinishPending(s);
    for (sqlite3_stmt** stmt : {&s.get, &s.set, &s.del, &s.clear, &s.all}) {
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

// What went wrong opening a file. Only damage moves it aside: a file the
// game may not read or write now may be fine once its permissions or its
// medium are.
enum class Outcome {
    Ready,
    Damaged,  // not a database, corrupt, cut short, or not laid out as preferences: move aside
    Busy,     // another connection held its lock past the wait: try again
    Failed,   // anything else (permissions, read-only folder or medium, I/O error): keep the file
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
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::Busy;
        case SQLITE_IOERR:
            // The file is shorter than its own header says.
            return rc == SQLITE_IOERR_SHORT_READ ? Outcome::Damaged : Outcome::Failed;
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

// Opens `name` with `flags` and checks it without writing: the first read
// shows garbage as "not a database" and a damaged page tree as a quick_check
// message. On success `db` is the open connection; otherwise it is closed.
Attempt OpenChecked(const std::string& name, int flags, sqlite3*& db) {
    db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Attempt a{Outcome::Ready, ""};
    if (rc != SQLITE_OK) {
        a = {Classify(rc), ErrorText(db, rc)};
    } else {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
        std::string verdict;
        rc = QueryText(db, "PRAGMA quick_check", verdict);
        bool fresh = false;
        if (rc != SQLITE_OK) a = {Classify(rc), ErrorText(db, rc)};
        else if (verdict != "ok") a = {Outcome::Damaged, verdict};
        // Before anything changes the file: a damaged one is moved aside byte for byte.
        else a = CheckLayout(db, fresh);
    }
    if (a.outcome != Outcome::Ready) {
        Abandon(db);
        db = nullptr;
    }
    return a;
}

// A path as an SQLite file address: the characters that end or escape a path there are escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    return uri;
}

// A file the game may read but not change: its values are copied into memory.
Attempt UseReadOnly(Store& s, const std::string& path, sqlite3* db) {
    const Attempt a = OpenReadOnlyCopy(s, db);
    if (a.outcome == Outcome::Ready) {
        Log::Line("prefs file " + path + " is read-only; its values are used and changes are kept in memory");
    }
    return a;
}

Attempt OpenFile(Store& s, const std::string& path) {
    sqlite3* db = nullptr;
    Attempt a = OpenChecked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    if (a.outcome != Outcome::Ready) return a;
    if (sqlite3_db_readonly(db, "main") == 1) return UseReadOnly(s, path, db);

    std::string mode;
    const int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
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

// A file in a folder or on a medium the game may not write: a WAL file there
// cannot get the -shm that readers share, so when a plain read-only open
// fails it is read as a file nothing changes while the game runs.
Attempt OpenReadOnly(Store& s, const std::string& path) {
    sqlite3* db = nullptr;
    Attempt a = OpenChecked(path, SQLITE_OPEN_READONLY, db);
    if (a.outcome == Outcome::Failed) a = OpenChecked(FileUri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db);
    return a.outcome == Outcome::Ready ? UseReadOnly(s, path, db) : a;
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

// Opens the file, trying again while another connection holds its lock past
// the wait; the store is left closed unless Ready.
Attempt OpenOrRetry(Store& s, const std::string& path) {
    Attempt a = OpenFile(s, path);
    for (int attempt = 1; a.outcome == Outcome::Busy && attempt < kOpenAttempts; ++attempt) {
        CloseDatabase(s, false);
        // SQLite answers at once, without waiting, when two connections would
        // otherwise wait for each other (both reading, both wanting to write).
        std::this_thread::sleep_for(kRetryInterval * attempt);
        a = OpenFile(s, path);
    }
    if (a.outcome == Outcome::Ready) {
        sqlite3_busy_timeout(s.db, kReadBusyTimeoutMs);
    } else {
        CloseDatabase(s, false);
    }
    return a;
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

    Attempt a = OpenOrRetry(s, path);
    if (a.outcome == Outcome::Ready) return;

    if (a.outcome == Outcome::Damaged) {
        std::string error;
        const std::string aside = MoveAside(path, error);
        if (aside.empty()) {
            Log::Line("prefs file " + path + " is damaged (" + a.why + ") and cannot be moved aside (" + error +
                      "); preferences are kept in memory this session");
            OpenMemory(s);
            return;
        }
        Log::Line("prefs file " + path + " is damaged (" + a.why + "); moved it to " + aside +
                  " and started with empty preferences");
        a = OpenOrRetry(s, path);
        if (a.outcome == Outcome::Ready) return;
    } else if (fs::is_regular_file(path, ec)) {
        // A file that may be fine once its permissions or its medium are: left as it is.
        if (access(path.c_str(), R_OK) != 0) {
            Log::Line("prefs file " + path + " cannot be read (" + a.why +
                      "); it is left as it is and preferences are kept in memory this session");
            OpenMemory(s);
            return;
        }
        if (a.outcome == Outcome::Failed) {
            a = OpenReadOnly(s, path);
            if (a.outcome == Outcome::Ready) return;
            CloseDatabase(s, false);
        }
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

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

std::string FloatText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", value);  // 9 digits bring every float back exactly
    return buf;
}

// The value of a row whose type is in `typeColumn` and value in the next one.
PendingWrite RowValue(sqlite3_stmt* row, int typeColumn) {
    PendingWrite v;
    v.type = ColumnText(row, typeColumn);
    const int column = typeColumn + 1;
    if (v.type == "int") {
        v.number = sqlite3_column_int(row, column);
    } else if (v.type == "float") {
        // SQLite stores NaN as NULL.
        v.real = sqlite3_column_type(row, column) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                                  : sqlite3_column_double(row, column);
    } else {
        v.text = ColumnText(row, column);
    }
    return v;
}

PlayerPrefs::Entry EntryOf(const std::string& key, const PendingWrite& v) {
    PlayerPrefs::Entry e{key, v.type, v.text};
    if (v.type == "int") e.value = std::to_string(v.number);
    else if (v.type == "float") e.value = std::isnan(v.real) ? "nan" : FloatText(static_cast<float>(v.real));
    return e;
}

// The newest value of `key`: a waiting write first, then the file. False when
// absent or unreadable.
bool Lookup(Store& s, const std::string& key, PendingWrite& value) {
    for (auto it = s.pending.rbegin(); it != s.pending.rend(); ++it) {
        if (it->kind == PendingWrite::Kind::DeleteAll) return false;
        if (it->key != key) continue;
        if (it->kind == PendingWrite::Kind::Delete) return false;
        value = *it;
        return true;
    }
    StatementUse use{s.get};
    BindText(s.get, 1, key);
    const int rc = sqlite3_step(s.get);
    if (rc == SQLITE_ROW) {
        value = RowValue(s.get, 0);
        return true;
    }
    if (rc != SQLITE_DONE) {
        Log::Line("prefs cannot read " + Printable(key) + " from " + s.path + ": " + ErrorText(s.db, rc));
    }
    return false;
}

// Finds `key` holding `type` and hands its value to `take`; false when absent,
// of another type, or unreadable.
template <typename Take>
bool Read(const std::string& key, std::string_view type, Take take) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!Ready(s)) return false;
    PendingWrite value;
    if (!Lookup(s, key, value) || value.type != type) return false;
    take(value);
    return true;
}

// One write as one committed transaction.
int Run(Store& s, const PendingWrite& w) {
    using Kind = PendingWrite::Kind;
    sqlite3_stmt* stmt = w.kind == Kind::Set ? s.set : w.kind == Kind::Delete ? s.del : s.clear;
    StatementUse use{stmt};
    if (w.kind != Kind::DeleteAll) BindText(stmt, 1, w.key);
    if (w.kind == Kind::Set) {
        BindText(stmt, 2, w.type);
        if (w.type == "int") sqlite3_bind_int(stmt, 3, w.number);
        else if (w.type == "float") sqlite3_bind_double(stmt, 3, w.real);
        else BindText(stmt, 3, w.text);
    }
    return sqlite3_step(stmt);
}

std::string Described(const PendingWrite& w) {
    const char* verb = w.kind == PendingWrite::Kind::Set ? "write " : "delete ";
    return verb + (w.kind == PendingWrite::Kind::DeleteAll ? std::string("every key") : Printable(w.key));
}

// Makes the waiting writes in order, waiting at most `waitMs` for the lock.
// Stops at the first one a lock holds back; one that fails otherwise (a full
// disk) is logged and dropped, and the previous value stays.
void Flush(Store& s, int waitMs) {
    if (s.pending.empty() || !s.db) return;
    sqlite3_busy_timeout(s.db, waitMs);
    while (!s.pending.empty()) {
        const PendingWrite& w = s.pending.front();
        const int rc = Run(s, w);
        if (IsBusy(rc)) {
            if (!s.blocked) {
                Log::Line("prefs cannot " + Described(w) + " in " + s.path + " yet (" + ErrorText(s.db, rc) +
                          "): another program holds the file's lock; the write waits and is tried again");
            }
            s.blocked = true;
            break;
        }
        if (rc != SQLITE_DONE) Log::Line("prefs cannot " + Described(w) + " in " + s.path + ": " + ErrorText(s.db, rc));
        s.pending.pop_front();
    }
    if (s.blocked && s.pending.empty()) {
        s.blocked = false;
        Log::Line("prefs file " + s.path + " is free again; the writes that waited are made");
    }
    sqlite3_busy_timeout(s.db, kReadBusyTimeoutMs);
}

// Tries the waiting writes again every kRetryInterval until the store stops.
void RetryWaitingWrites(Store& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || !s.pending.empty(); });
        if (s.stopping) return;
        if (s.wake.wait_for(lock, kRetryInterval, [&] { return s.stopping; })) return;
        Flush(s, 0);
    }
}

// Makes a write now, or, behind writes a lock holds back, adds it after them.
void Queue(PendingWrite write) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!Ready(s)) return;
    const bool othersWait = !s.pending.empty();
    s.pending.push_back(std::move(write));
    if (!othersWait) Flush(s, 0);
    if (s.pending.empty()) return;
    if (!s.retrier.joinable()) s.retrier = std::thread([&s] { RetryWaitingWrites(s); });
    s.wake.notify_one();
}

PendingWrite SetOf(const std::string& key, const char* type) {
    PendingWrite w;
    w.key = key;
    w.type = type;
    return w;
}

// Ends the retrier; the caller does not hold the mutex.
void StopRetrier(Store& s) {
    {
        std::lock_guard lock(s.mutex);
        if (!s.retrier.joinable()) return;
        s.stopping = true;
    }
    s.wake.notify_all();
    s.retrier.join();
    std::lock_guard lock(s.mutex);
    s.stopping = false;
}

Store::~Store() {
    StopRetrier(*this);
    CloseDatabase(*this);
}

void FinishPending(Store& s) {
    Flush(s, kCloseBusyTimeoutMs);
    if (s.pending.empty()) return;
    Log::Line("prefs file " + s.path + " stayed locked by another program; " + std::to_string(s.pending.size()) +
              " write(s) could not be made, the first: " + Described(s.pending.front()));
    s.pending.clear();
    s.blocked = false;
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    OpenLocked(s, path);
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    StopRetrier(s);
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
    Read(key, "int", [&](const PendingWrite& v) { value = v.number; });
    return value;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    float value = fallback;
    Read(key, "float", [&](const PendingWrite& v) {
        value = std::isnan(v.real) ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(v.real);
    });
    return value;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    std::string value = fallback;
    Read(key, "string", [&](const PendingWrite& v) { value = v.text; });
    return value;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    PendingWrite w = SetOf(key, "int");
    w.number = value;
    Queue(std::move(w));
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    PendingWrite w = SetOf(key, "float");
    w.real = value;
    Queue(std::move(w));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    PendingWrite w = SetOf(key, "string");
    w.text = value;
    Queue(std::move(w));
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    PendingWrite value;
    return Ready(s) && Lookup(s, key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PendingWrite w;
    w.kind = PendingWrite::Kind::Delete;
    w.key = key;
    Queue(std::move(w));
}

void PlayerPrefs::DeleteAll() {
    PendingWrite w;
    w.kind = PendingWrite::Kind::DeleteAll;
    Queue(std::move(w));
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
    std::vector<Entry> entries;
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!Ready(s)) return entries;
    {
        StatementUse use{s.all};
        int rc;
        while ((rc = sqlite3_step(s.all)) == SQLITE_ROW) entries.push_back(EntryOf(ColumnText(s.all, 0), RowValue(s.all, 1)));
        if (rc != SQLITE_DONE) {
            Log::Line("prefs cannot list " + s.path + ": " + ErrorText(s.db, rc));
        }
    }
    if (s.pending.empty()) return entries;
    // The waiting writes over the file's values; a map keeps the keys sorted by their bytes, as the file does.
    std::map<std::string, Entry> byKey;
    for (Entry& e : entries) byKey.emplace(e.key, std::move(e));
    for (const PendingWrite& w : s.pending) {
        if (w.kind == PendingWrite::Kind::DeleteAll) byKey.clear();
        else if (w.kind == PendingWrite::Kind::Delete) byKey.erase(w.key);
        else byKey.insert_or_assign(w.key, EntryOf(w.key, w));
    }
    entries.clear();
    for (auto& [key, e] : byKey) entries.push_back(std::move(e));
    return entries;
}

}  // namespace engine
