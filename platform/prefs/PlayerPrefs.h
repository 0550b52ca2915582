#pragma once

#include <string>
#include <vector>

namespace engine {

// The player's saved preferences: int, float and string values by key, kept in
// one SQLite file. Every write is committed before the call returns, so a value
// survives the process being killed right after; the one exception is a write
// that another program's lock holds back: it never waits in the caller's
// frame but is kept, seen by every read, and tried again on a thread of the
// store's own until it lands (Close gives it a last second). A key holds one
// value of one type; writing another type replaces it, reading another type
// gets the default. Several copies of the game may share one file, even when
// they create it at the same moment. Only a damaged file is moved aside (and
// the game starts empty); a file the game may read but not write (a read-only
// file, folder or medium) gives its values and keeps changes in memory; one it
// may not read is left as it is. When no file can be used the store lives in
// memory for the session. Nothing here throws. Calls may come from any thread.
class PlayerPrefs {
public:
    // One stored value as text, for `dump prefs`.
    struct Entry {
        std::string key;
        std::string type;   // "int", "float" or "string"
        std::string value;  // decimal int, float with 9 significant digits, or the string itself
        bool operator==(const Entry&) const = default;
    };

    // Closes any open file and opens `path` ("" = AppPaths::dataDir()/prefs.db),
    // creating its folder. Failures are logged and end in an in-memory store.
    static void Open(const std::string& path);
    // Makes or gives up the waiting writes, then closes the file; the next call
    // reopens the same path (the default one if never opened).
    static void Close();
    // The file in use or the one the next call opens; set even when the store fell back to memory.
    static std::string path();
    // True when values go to the file; false after a fallback to memory.
    static bool IsPersistent();

    // The value under `key`, or `fallback` when it is absent or holds another type.
    static int GetInt(const std::string& key, int fallback = 0);
    // NaN is stored as a plain quiet NaN (no sign or payload).
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");

    // Store and commit; a failed write is logged and leaves the previous value,
    // one a lock holds back waits (see above).
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // True when `key` holds a value of any type.
    static bool HasKey(const std::string& key);
    // Removes `key` (absent is fine); committed like a write.
    static void DeleteKey(const std::string& key);
    // Removes every key; committed like a write.
    static void DeleteAll();
    // Every value, sorted by the bytes of the key; empty when the store cannot be read.
    static std::vector<Entry> All();
};

}  // namespace engine
