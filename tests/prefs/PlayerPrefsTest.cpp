/*
 * Exercises the static PlayerPrefs store against real SQLite files, each test in a temporary
 * folder of its own. The fixture opens the store before a test and closes it after, and tests
 * close and open it again to tell what reached the file from what was only held in memory.
 * Crashes, permissions and several games at once are played out in forked children, which report
 * to the parent through pipes. The store and the captured log are shared by the whole process, so
 * a test closes the store before forking and clears the log just before the step whose messages it
 * checks.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entry = PlayerPrefs::Entry;

// A file that is missing or cannot be opened yields "", the same as an empty one, so a test that
// must tell the two apart checks existence separately. Binary mode keeps every byte, including
// nul, as it is on disk.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content, or creates the file if its folder exists. The stream is closed when
// the function returns, so the bytes can be opened by the store on the next line of a test.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// True when one captured log line holds every fragment.
bool LoggedLineWith(const std::vector<std::string>& fragments) {
    // Fragments may stand in any order within the line, but they must share one line: two messages
    // holding one fragment each do not count. An empty fragment list would match the first line
    // there is.
    for (const std::string& line : Log::Captured()) {
        bool all = true;
        for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// Runs `body` in a forked child and returns what it reported: "" when every
// check there passed, else the first failure. The store must be closed first:
// an SQLite connection must not cross a fork.
std::string RunInChild(const std::function<std::string()>& body) {
    // Checks made in the child have to come back as text, because a gtest failure recorded in the
    // child's copy of memory never reaches the parent. That is why bodies return strings instead
    // of using EXPECT.
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string report = body();
        (void)!write(fds[1], report.data(), report.size());
        // _exit skips exit handlers and static destructors, so the child neither runs the rest of
        // the test program nor closes a store that the body left open on purpose.
        _exit(report.empty() ? 0 : 1);
    }
    // The parent must drop its own copy of the write end. While it is held the read loop below
    // would never see end of file, even after the child is gone.
    close(fds[1]);
    std::string report;
    char buf[256];
    // Drain the pipe before waiting. A child whose report is larger than the pipe can hold blocks
    // in write, and waiting for it first would hang both sides.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal ends up here, since it did not exit by itself. The read-only
    // folder test looks for the start of this text to confirm that its child really was killed, so
    // the wording is relied on.
    if (!WIFEXITED(status)) return "child did not exit normally; it reported: " + report;
    if (WEXITSTATUS(status) != 0 && report.empty()) return "child failed without a report";
    return report;
}

// Gives each test an open store on a new file and the paths to reach it from outside. Tests that
// need the file in a special state call Close first, change it on disk and open it again.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters in place, so it needs a modifiable
        // buffer, and the same string then holds the folder's real path.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ + "/prefs.db";
        PlayerPrefs::Open(file_);
    }

    void TearDown() override {
        // The store is closed first so that no connection still uses the files being deleted. The
        // error code overload keeps a failed cleanup from throwing out of the teardown.
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Stands in for a restart of the game: what a getter returns afterwards has to come from the
    // file at file_, whatever path was open before.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(file_);
    }

    // The copies of the preferences file that were moved aside (not their -wal/-shm).
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> found;
        const std::string prefix = fs::path(file_).filename().string() + ".corrupt-";
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            // For file_ ending in prefs.db, a name such as prefs.db.corrupt-1000 is kept while
            // prefs.db.corrupt-1000-wal is skipped, so one moved database counts once however many
            // companions moved with it.
            if (name.rfind(prefix, 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(e.path().string());
            }
        }
        // Directory iteration has no defined order, so sorting gives callers a stable list to
        // index.
        std::sort(found.begin(), found.end());
        return found;
    }

    // A real preferences file with enough values to span many pages.
    std::string HealthyDatabaseBytes() {
        // Uses the same process-wide store as the tests, so it switches that store to another path
        // and leaves it closed. Callers close their own file beforehand and open what they need
        // afterwards. The 400 values of 200 bytes come to 80,000 bytes before overhead, about
        // twenty pages of 4096 bytes.
        const std::string other = dir_ + "/healthy.db";
        PlayerPrefs::Open(other);
        for (int i = 0; i < 400; ++i) {
            PlayerPrefs::SetString("garage/car" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        }
        PlayerPrefs::Close();  // the last close folds the -wal into the file
        std::string bytes = ReadBytes(other);
        fs::remove(other);
        return bytes;
    }

    std::string dir_;
    std::string file_;
};

enum class Kind { Int, Float, String };

// These words are also the type names the store reports in All(), so a test can compare an entry's
// type with Name(k) directly, and changing them here would break that comparison.
const char* Name(Kind k) {
    switch (k) {
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::String: return "string";
    }
    return "?";
}

// Sentinel defaults that no stored value equals, so "returned the default" is visible.
constexpr int kIntFallback = -7;
// A half is exact in binary, so the fallback can be compared with plain equality without rounding.
constexpr float kFloatFallback = -7.5f;
const std::string kStringFallback = "fallback";

// One value for each kind. Store writes the member that fits the kind and ExpectOnlyReadableAs
// later compares against the same member, so a single Sample serves whichever type a test picks.
struct Sample {
    int i;
    float f;
    std::string s;
};

void Store(Kind k, const std::string& key, const Sample& v) {
    switch (k) {
        case Kind::Int: PlayerPrefs::SetInt(key, v.i); break;
        case Kind::Float: PlayerPrefs::SetFloat(key, v.f); break;
        case Kind::String: PlayerPrefs::SetString(key, v.s); break;
    }
}

// Reading `key` with every getter gives the value only for `holds`, the default for the others.
void ExpectOnlyReadableAs(const std::string& key, Kind holds, const Sample& v) {
    // With the sample {42, 2.5, "forty-two"} stored as a float, GetInt must give -7, GetFloat 2.5
    // and GetString "fallback". A conversion such as 2.5 to 2 would show up as a wrong int. HasKey
    // is true whatever the type, because it asks about the key alone.
    EXPECT_EQ(PlayerPrefs::GetInt(key, kIntFallback), holds == Kind::Int ? v.i : kIntFallback);
    EXPECT_EQ(PlayerPrefs::GetFloat(key, kFloatFallback), holds == Kind::Float ? v.f : kFloatFallback);
    EXPECT_EQ(PlayerPrefs::GetString(key, kStringFallback), holds == Kind::String ? v.s : kStringFallback);
    EXPECT_TRUE(PlayerPrefs::HasKey(key));
}

TEST_F(PlayerPrefsTest, AKeyIsReadableOnlyWithTheTypeItHolds) {
    const Sample v{42, 2.5f, "forty-two"};
    for (Kind k : {Kind::Int, Kind::Float, Kind::String}) {
        SCOPED_TRACE(Name(k));
        const std::string key = std::string("holds/") + Name(k);
        Store(k, key, v);
        ExpectOnlyReadableAs(key, k, v);
    }
}

TEST_F(PlayerPrefsTest, WritingAnotherTypeReplacesTheValueAndItsType) {
    const Sample first{11, 1.25f, "first"};
    const Sample second{99, 9.75f, "second"};
    for (Kind a : {Kind::Int, Kind::Float, Kind::String}) {
        // Covers all nine ordered pairs, including a type followed by itself. For int then string,
        // GetInt must return -7 and not the older 11, which proves that the first value is gone
        // and not merely hidden.
        for (Kind b : {Kind::Int, Kind::Float, Kind::String}) {
            SCOPED_TRACE(std::string(Name(a)) + " then " + Name(b));
            // Empties the store for each pair, otherwise a value left from the pair before could
            // pass for the result of this one.
            PlayerPrefs::DeleteAll();
            Store(a, "volume", first);
            Store(b, "volume", second);
            ExpectOnlyReadableAs("volume", b, second);
            const std::vector<Entry> all = PlayerPrefs::All();
            // One entry shows that a key has a single value. A store keeping one row per type
            // would pass the getters for some pairs but list two entries here.
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0].type, Name(b));
            Reopen();
            ExpectOnlyReadableAs("volume", b, second);
        }
    }
}

TEST_F(PlayerPrefsTest, AbsentKeysGetTheCallersDefault) {
    PlayerPrefs::SetInt("present", 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("absent", kIntFallback), kIntFallback);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent", kFloatFallback), kFloatFallback);
    EXPECT_EQ(PlayerPrefs::GetString("absent", kStringFallback), kStringFallback);
    // A key differing only in case or a trailing byte is another key.
    EXPECT_FALSE(PlayerPrefs::HasKey("Present"));
    // The explicit length makes this an eight-byte key ending in nul. A lookup that stopped at the
    // first nul would see "present" and wrongly find it.
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string("present\0", 8)));
}

TEST_F(PlayerPrefsTest, DeletesRemoveExactlyTheirKeysAndLast) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "3");
    PlayerPrefs::DeleteKey("b");
    // Deleting a key that does not exist must be a quiet no-op: the listing stays the same and the
    // empty log at the end of the test shows that no message was written.
    PlayerPrefs::DeleteKey("never-written");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    const std::vector<Entry> kept = {{"a", "int", "1"}, {"c", "string", "3"}};
    EXPECT_EQ(PlayerPrefs::All(), kept);
    Reopen();
    EXPECT_EQ(PlayerPrefs::All(), kept);
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();
    EXPECT_TRUE(PlayerPrefs::All().empty());
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front();
}

TEST_F(PlayerPrefsTest, AllListsEveryValueSortedByKeyWithTypeNames) {
    // Keys are written out of order on purpose. The expected order is by bytes, which puts "B"
    // (66) ahead of "a" (97); a case-blind sort would place it beside "b".
    PlayerPrefs::SetInt("b", 42);
    PlayerPrefs::SetFloat("a", 0.1f);
    PlayerPrefs::SetString("c", "hi there");
    PlayerPrefs::SetInt("B", -3);
    PlayerPrefs::SetFloat("d", 1e-45f);
    // Floats are listed with nine significant digits, enough for a float to read back unchanged:
    // 0.1f becomes 0.100000001. The literal 1e-45f rounds to the smallest denormal, which prints
    // as 1.40129846e-45.
    const std::vector<Entry> expected = {
        {"B", "int", "-3"},
        {"a", "float", "0.100000001"},
        {"b", "int", "42"},
        {"c", "string", "hi there"},
        {"d", "float", "1.40129846e-45"},
    };
    EXPECT_EQ(PlayerPrefs::All(), expected);
}

TEST_F(PlayerPrefsTest, EdgeValuesComeBackExactlyAfterARestart) {
    const std::vector<int> ints = {INT_MIN, INT_MAX, 0, -1, 1 << 30};
    // The list goes for values that a detour through text or a wider type could disturb: both
    // zeros, the smallest denormal, the limits and the infinities. 16777217 is one more than 2 to
    // the 24th and has no exact float, so the literal itself becomes 16777216 and that is what
    // must return.
    const std::vector<float> floats = {-0.0f,
                                       0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       0.1f,
                                       16777217.0f,
                                       3.14159274f};
    // The second string is given with its length, 3 + 1 + 6 = 10 bytes, because building it from
    // the bare literal would stop at the nul and test nothing. The 100,000 character string is far
    // larger than one database page.
    const std::vector<std::string> strings = {"",
                                              std::string("nul\0inside", 10),
                                              "ünïcødé 🚗 машина",
                                              "line\nbreak\ttab",
                                              std::string(100000, 'x'),
                                              "'; DROP TABLE prefs; --"};
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);
    // NaN is kept out of the list because only its being NaN is required, not its exact bits, and
    // it compares unequal even to itself.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();

    for (size_t i = 0; i < ints.size(); ++i) {
        SCOPED_TRACE("int " + std::to_string(ints[i]));
        EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), kIntFallback), ints[i]);
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE("float " + std::to_string(i));
        const float got = PlayerPrefs::GetFloat("float" + std::to_string(i), kFloatFallback);
        // Bits are compared because -0.0f == 0.0f is true, so a lost sign would slip past an
        // ordinary comparison.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i]));
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        SCOPED_TRACE("string " + std::to_string(i));
        EXPECT_EQ(PlayerPrefs::GetString("string" + std::to_string(i), kStringFallback), strings[i]);
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", kFloatFallback)));

    // The dump text of every float reads back to the same bits.
    for (const Entry& e : PlayerPrefs::All()) {
        if (e.type != "float") continue;
        SCOPED_TRACE(e.key + " = " + e.value);
        const float stored = PlayerPrefs::GetFloat(e.key);
        // strtof also accepts the texts for infinity and NaN, so the special values go through the
        // same round trip as ordinary numbers.
        const float parsed = std::strtof(e.value.c_str(), nullptr);
        if (std::isnan(stored)) {
            EXPECT_TRUE(std::isnan(parsed));
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(parsed), std::bit_cast<uint32_t>(stored));
        }
    }
}

TEST_F(PlayerPrefsTest, KeysThatLookLikeSqlOrAreOddAreStoredVerbatim) {
    // Besides quoting, the list tries texts that look like SQL parameters and printf formats, the
    // empty key and a very long one. "a" and the three bytes a, nul, b stand together because a
    // key cut at its nul would collide with "a" and leave the listing one short.
    const std::vector<std::string> keys = {
        "x'); DROP TABLE prefs;--",
        "'",
        "\"",
        "; DELETE FROM prefs; --",
        "' OR '1'='1",
        "?1",
        ":key",
        "@key",
        "$key",
        "%s%n",
        "\\",
        "",
        " ",
        "ключ",
        "🚗 crash/test",
        std::string("a\0b", 3),
        "a",
        std::string(5000, 'k'),
    };
    // Each value contains its own key, so a value filed under the wrong key is noticed, and the
    // odd bytes are tried in values as well.
    for (const std::string& key : keys) PlayerPrefs::SetString(key, "value of " + key);
    Reopen();

    std::set<std::string> listed;
    for (const Entry& e : PlayerPrefs::All()) listed.insert(e.key);
    EXPECT_EQ(listed, std::set<std::string>(keys.begin(), keys.end()));
    for (const std::string& key : keys) {
        SCOPED_TRACE("key '" + key.substr(0, 40) + "'");
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetString(key, kStringFallback), "value of " + key);
    }
    PlayerPrefs::Close();

    // The table itself is intact, looked at from outside the store.
    sqlite3* db = nullptr;
    // Opened read-only after the store has closed, so this check sees the finished file and cannot
    // alter it. The query itself would fail to prepare if one of the keys had managed to drop the
    // table.
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), static_cast<int>(keys.size()));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, ValuesWrittenByAnotherProcessAreReadAfterIt) {
    // The second round reuses the file of the first. The car changes from "sedan" to "pickup" so
    // that the second read cannot be satisfied by what the first child left behind.
    for (bool closesFirst : {true, false}) {
        SCOPED_TRACE(closesFirst ? "child closes the store" : "child exits with the store open");
        PlayerPrefs::Close();
        const std::string report = RunInChild([&] {
            PlayerPrefs::Open(file_);
            PlayerPrefs::SetInt("career/money", 1234);
            PlayerPrefs::SetFloat("audio/volume", 0.35f);
            PlayerPrefs::SetString("garage/car", closesFirst ? "sedan" : "pickup");
            if (closesFirst) PlayerPrefs::Close();
            // When the store is left open, RunInChild's _exit ends the process without running
            // destructors, so the values have to be in the files already when the setters return.
            return std::string();
        });
        ASSERT_EQ(report, "");
        PlayerPrefs::Open(file_);
        EXPECT_EQ(PlayerPrefs::GetInt("career/money"), 1234);
        EXPECT_EQ(PlayerPrefs::GetFloat("audio/volume"), 0.35f);
        EXPECT_EQ(PlayerPrefs::GetString("garage/car"), closesFirst ? "sedan" : "pickup");
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
    }
    EXPECT_TRUE(AsideFiles().empty());
}

enum class LastWrite { Int, Float, String, Delete };
// A child that raises the signal dies straight after the write call returns. With ParentOnSignal
// the child sends a byte once the write has returned and then sleeps until the parent kills it.
enum class Killer { ChildItself, ParentOnSignal };

TEST_F(PlayerPrefsTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    struct Case {
        Killer killer;
        LastWrite last;
        const char* name;
    };
    const Case cases[] = {
        {Killer::ChildItself, LastWrite::Int, "SetInt then raise(SIGKILL)"},
        {Killer::ChildItself, LastWrite::String, "SetString then raise(SIGKILL)"},
        {Killer::ParentOnSignal, LastWrite::Float, "SetFloat then killed by the parent"},
        {Killer::ParentOnSignal, LastWrite::Delete, "DeleteKey then killed by the parent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        // Each case starts from a new file. The store was closed just above, so no open connection
        // is using the one being removed.
        fs::remove(file_);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            PlayerPrefs::Open(file_);
            // Earlier writes fill the -wal with many frames before the last one.
            for (int i = 0; i < 300; ++i) PlayerPrefs::SetInt("round/count", i);
            PlayerPrefs::SetString("victim", "present");
            switch (c.last) {
                case LastWrite::Int: PlayerPrefs::SetInt("round/count", 777); break;
                case LastWrite::Float: PlayerPrefs::SetFloat("round/count", 7.75f); break;
                case LastWrite::String: PlayerPrefs::SetString("round/count", "seven"); break;
                case LastWrite::Delete: PlayerPrefs::DeleteKey("victim"); break;
            }
            // SIGKILL cannot be caught, so neither Close nor a destructor gets a chance to save
            // anything late. What is read back was written by the setter call itself.
            if (c.killer == Killer::ChildItself) raise(SIGKILL);
            (void)!write(fds[1], "w", 1);
            for (;;) pause();
        }
        // With the parent's write end closed, a child that dies before reporting gives end of
        // file, so the read below returns 0 and fails the assertion instead of blocking for ever.
        close(fds[1]);
        if (c.killer == Killer::ParentOnSignal) {
            char byte = 0;
            ASSERT_EQ(read(fds[0], &byte, 1), 1);
            kill(pid, SIGKILL);
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The child never closed: its last commits live only in the -wal.
        EXPECT_TRUE(fs::exists(file_ + "-wal"));

        PlayerPrefs::Open(file_);
        switch (c.last) {
            case LastWrite::Int: EXPECT_EQ(PlayerPrefs::GetInt("round/count", kIntFallback), 777); break;
            case LastWrite::Float: EXPECT_EQ(PlayerPrefs::GetFloat("round/count", kFloatFallback), 7.75f); break;
            case LastWrite::String: EXPECT_EQ(PlayerPrefs::GetString("round/count"), "seven"); break;
            case LastWrite::Delete:
                // The loop counted from 0 to 299, so 299 is the last value written before the
                // delete. Finding it shows that the earlier commits came back too, and not just
                // the final one.
                EXPECT_EQ(PlayerPrefs::GetInt("round/count", kIntFallback), 299);
                EXPECT_FALSE(PlayerPrefs::HasKey("victim"));
                break;
        }
        // In the other cases the write just before the last one must have survived as well.
        if (c.last != LastWrite::Delete) {
            EXPECT_EQ(PlayerPrefs::GetString("victim"), "present");
        }
        EXPECT_TRUE(AsideFiles().empty());
    }
}

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideKeptAndTheStoreStartsEmpty) {
    PlayerPrefs::Close();
    const std::string healthy = HealthyDatabaseBytes();
    constexpr size_t kPage = 4096;
    // The damage below needs room: the overwritten page covers bytes 20480 to 24575, the sixth
    // page, and has to lie well inside the file.
    ASSERT_GT(healthy.size(), 10 * kPage);

    std::string garbage(8192, '\0');
    // The fixed seed makes the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (char& c : garbage) c = static_cast<char>(rng());
    std::string schemaScribbled = healthy;
    for (size_t i = 100; i < kPage; ++i) schemaScribbled[i] = 'Z';  // page 1 past the file header
    // A page of values in the middle: the schema reads fine, only a check of the pages finds it.
    std::string dataScribbled = healthy;
    for (size_t i = 5 * kPage; i < 6 * kPage; ++i) dataScribbled[i] = static_cast<char>(rng());

    // The -wal of the healthy store opened again and written to, as a killed game leaves it.
    std::string liveWal;
    {
        const std::string other = dir_ + "/live.db";
        WriteBytes(other, healthy);
        PlayerPrefs::Open(other);
        PlayerPrefs::SetString("audio/music", "off");
        // Read while the store is still open, because the last close folds the -wal into the
        // database and removes it.
        liveWal = ReadBytes(other + "-wal");
        PlayerPrefs::Close();
        fs::remove(other);
    }
    ASSERT_FALSE(liveWal.empty());

    std::string foreign;
    {
        const std::string other = dir_ + "/foreign.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        // This is a perfectly valid database with a prefs table whose columns are also named key,
        // type and value, so neither readable SQLite nor a matching name is enough to accept a
        // file. If it were accepted, "theme" would appear in the listing that must be empty.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs(key TEXT, type TEXT, value);"
                               "INSERT INTO prefs VALUES('theme', 'string', 'dark'); PRAGMA user_version=1;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        foreign = ReadBytes(other);
        fs::remove(other);
    }

    const struct {
        const char* name;
        std::string bytes;
        std::string wal;  // "" = no -wal beside the file
    } cases[] = {
        {"random bytes", garbage, ""},
        {"a text file", "volume=0.8\nname=player\n", ""},
        {"a database cut to 40%", healthy.substr(0, healthy.size() * 2 / 5), ""},
        {"a database cut inside its first page", healthy.substr(0, 1000), ""},
        {"a database with its schema page overwritten", schemaScribbled, ""},
        {"a database with a page of values overwritten", dataScribbled, ""},
        {"a page of values overwritten, with a -wal left beside", dataScribbled, liveWal},
        {"another program's database with a table named like ours", foreign, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        // Clears what the previous case moved aside so that exactly one copy can be expected each
        // time. It matches any name containing the marker and not AsideFiles(), because the -wal
        // and -shm copies have to go too.
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove(e.path());
        }
        WriteBytes(file_, c.bytes);
        if (!c.wal.empty()) WriteBytes(file_ + "-wal", c.wal);
        Log::Clear();

        PlayerPrefs::Open(file_);
        const std::vector<std::string> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not pages of
        // binary data.
        EXPECT_TRUE(ReadBytes(aside[0]) == c.bytes) << "moved-aside copy differs from the original";
        if (!c.wal.empty()) {
            // SQLite finds a -wal by adding the suffix to the database's name. The commits in it
            // belong to the moved file, so it has to travel along and take the matching new name.
            EXPECT_TRUE(ReadBytes(aside[0] + "-wal") == c.wal) << "the -wal did not move with its file";
        }
        // The space after file_ matters: the moved copy's name starts with the same path, so
        // without it that name alone would satisfy both fragments.
        EXPECT_TRUE(LoggedLineWith({file_ + " ", aside[0]})) << (Log::Captured().empty() ? "" : Log::Captured()[0]);
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        EXPECT_TRUE(PlayerPrefs::All().empty());

        // The replacement must be an ordinary store from then on. The second opening finds just
        // this one value, moves nothing more aside and logs nothing.
        PlayerPrefs::SetInt("after", 5);
        Log::Clear();
        Reopen();
        EXPECT_EQ(PlayerPrefs::All(), std::vector<Entry>({{"after", "int", "5"}}));
        EXPECT_EQ(AsideFiles().size(), 1u);
        EXPECT_TRUE(Log::Captured().empty());
    }
}

TEST_F(PlayerPrefsTest, UsableFilesAreNotMovedAside) {
    PlayerPrefs::Close();
    const std::string healthy = HealthyDatabaseBytes();
    // The counterpart of the damaged files: these must be opened without a move or a message.
    // SQLite takes a file of zero length as a new, empty database, so it is not damage.
    const struct {
        const char* name;
        std::string bytes;
        size_t values;
    } cases[] = {
        {"an empty file", "", 0},
        {"a file the store wrote", healthy, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        WriteBytes(file_, c.bytes);
        Log::Clear();
        PlayerPrefs::Open(file_);
        EXPECT_EQ(PlayerPrefs::All().size(), c.values);
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        EXPECT_TRUE(AsideFiles().empty());
        EXPECT_TRUE(Log::Captured().empty());
    }
}

TEST_F(PlayerPrefsTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    PlayerPrefs::Close();
    // Earlier copies under every name the clock could give this second and the next minute.
    const long long now = static_cast<long long>(std::time(nullptr));
    std::vector<std::string> earlier;
    // If now were 1000, the names ending in 995 to 1060 would all be taken, 66 in total. The
    // margin on both sides allows for the time that passes until the store reads the clock, so it
    // is bound to meet a name in use.
    for (long long t = now - 5; t <= now + 60; ++t) {
        earlier.push_back(file_ + ".corrupt-" + std::to_string(t));
        WriteBytes(earlier.back(), "earlier copy " + std::to_string(t));
    }
    WriteBytes(file_, "not a database at all");
    PlayerPrefs::Open(file_);

    for (const std::string& e : earlier) {
        // Each copy holds its own number, recovered here from the text after the last dash. The
        // search runs from the end because the temporary folder's name contains dashes too. A copy
        // that was overwritten or swapped with another would not match.
        EXPECT_EQ(ReadBytes(e), "earlier copy " + e.substr(e.rfind('-') + 1));
    }
    std::vector<std::string> fresh;
    for (const std::string& f : AsideFiles()) {
        // The new copy may have any name that still starts with the .corrupt- prefix, so it is
        // found by leaving out the ones planted above.
        if (std::find(earlier.begin(), earlier.end(), f) == earlier.end()) fresh.push_back(f);
    }
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(ReadBytes(fresh[0]), "not a database at all");
    EXPECT_TRUE(LoggedLineWith({file_ + " ", fresh[0]}));
}

TEST_F(PlayerPrefsTest, UnusablePathsFallBackToMemoryAndTheGameGoesOn) {
    PlayerPrefs::Close();
    // Removes the file made by the fixture so that the check at the end can demand that the folder
    // holds just the two obstacles.
    fs::remove(file_);
    const std::string plainFile = dir_ + "/plain";
    WriteBytes(plainFile, "a file where a folder should be");
    const std::string folder = dir_ + "/folder";
    fs::create_directory(folder);
    // Both paths fail because of what stands there and not because of permissions, so the test
    // works the same when run as root. A folder cannot be created beneath a plain file, and a
    // folder cannot be opened as a database.
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"its folder cannot be created", plainFile + "/sub/prefs.db"},
        {"the path is a folder", folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        PlayerPrefs::Open(c.path);
        EXPECT_FALSE(PlayerPrefs::IsPersistent());
        EXPECT_TRUE(LoggedLineWith({c.path, "memory"}));
        // The store keeps reporting the path it was asked for, even though nothing is saved there.
        EXPECT_EQ(PlayerPrefs::path(), c.path);
        PlayerPrefs::SetInt("score", 12);
        PlayerPrefs::SetString("name", "driver");
        EXPECT_EQ(PlayerPrefs::GetInt("score"), 12);
        EXPECT_EQ(PlayerPrefs::All().size(), 2u);
        PlayerPrefs::Close();
    }
    // Nothing in the way was touched.
    EXPECT_EQ(ReadBytes(plainFile), "a file where a folder should be");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    // A half-made database, a -wal or a moved copy left by the failed openings would be caught
    // here.
    for (const auto& e : fs::directory_iterator(dir_)) {
        EXPECT_TRUE(e.path() == plainFile || e.path() == folder) << "unexpected " << e.path();
    }
}

// Runs `body` in a child that cannot bypass file permissions (root drops to nobody).
std::string RunWithoutPrivileges(const std::string& dir, const std::function<std::string()>& body) {
    // Root ignores the mode bits, which would make the permission tests meaningless. mkdtemp
    // creates the folder for its owner alone, so it is opened up before the switch. The group
    // changes first, since after setuid the process has no right to change it. A report starting
    // with "skip:" tells the caller that the environment cannot run the test.
    return RunInChild([&]() -> std::string {
        if (geteuid() == 0) {
            chmod(dir.c_str(), 0777);
            if (setgid(65534) != 0 || setuid(65534) != 0) return "skip: cannot drop privileges";
        }
        return body();
    });
}

TEST_F(PlayerPrefsTest, FilesThePlayerCannotReadOrWriteAreHandled) {
    PlayerPrefs::SetInt("career/money", 500);
    PlayerPrefs::Close();
    // Taken after Close, when the value has been folded into the main file, and before the
    // permissions go, because the parent may not be root and could not read it later.
    const std::string original = ReadBytes(file_);

    // Unreadable: left where it is, untouched, and the game runs on defaults in
    // memory; once its permissions are fixed the values are back.
    chmod(file_.c_str(), 0);
    std::string report = RunWithoutPrivileges(dir_, [&]() -> std::string {
        Log::Clear();
        PlayerPrefs::Open(file_);
        if (PlayerPrefs::IsPersistent()) return "an unreadable file counted as persistent";
        if (PlayerPrefs::HasKey("career/money")) return "old value visible";
        if (!AsideFiles().empty()) return "an unreadable file was moved aside";
        if (!LoggedLineWith({file_ + " ", "cannot be read", "left as it is", "memory"})) return "no log line saying so";
        PlayerPrefs::SetInt("after", 1);
        if (PlayerPrefs::GetInt("after") != 1) return "change not kept for the session";
        PlayerPrefs::Close();
        return "";
    });
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
    ASSERT_EQ(report, "");
    EXPECT_TRUE(AsideFiles().empty());
    // Everyone gets read and write access because the child may run as a different user from the
    // file's owner. This also has to come before the comparison below, as the parent may be unable
    // to read the file until then.
    chmod(file_.c_str(), 0666);
    EXPECT_TRUE(ReadBytes(file_) == original) << "unreadable file was changed";
    report = RunWithoutPrivileges(dir_, [&]() -> std::string {
        PlayerPrefs::Open(file_);
        if (!PlayerPrefs::IsPersistent()) return "the file with its permissions fixed is not used";
        if (PlayerPrefs::GetInt("career/money") != 500) return "the value is not back";
        PlayerPrefs::Close();
        return "";
    });
    EXPECT_EQ(report, "");

    // Read-only: its values are used, changes stay in memory, the file is untouched.
    fs::remove(file_);
    WriteBytes(file_, original);
    chmod(file_.c_str(), 0444);
    report = RunWithoutPrivileges(dir_, [&]() -> std::string {
        Log::Clear();
        PlayerPrefs::Open(file_);
        if (PlayerPrefs::IsPersistent()) return "a read-only file counted as persistent";
        if (PlayerPrefs::GetInt("career/money") != 500) return "stored value not read";
        // The session must read 600 while the file keeps 500. The first is checked here and the
        // second by comparing bytes once the child has ended.
        PlayerPrefs::SetInt("career/money", 600);
        if (PlayerPrefs::GetInt("career/money") != 600) return "change not kept for the session";
        if (!LoggedLineWith({file_, "read-only"})) return "no log line about the read-only file";
        if (!AsideFiles().empty()) return "read-only file was moved aside";
        PlayerPrefs::Close();
        return "";
    });
    ASSERT_EQ(report, "");
    EXPECT_TRUE(ReadBytes(file_) == original) << "read-only file was changed";
}

TEST_F(PlayerPrefsTest, AWalFileInAFolderThePlayerCannotWriteIsReadAndNeverMoved) {
    // The store in a folder of its own, which the case then makes read-only.
    const std::string folder = dir_ + "/readonly";
    const std::string file = folder + "/prefs.db";
    fs::create_directory(folder);
    struct Case {
        const char* what;
        bool killed;  // the last game was killed: its -wal and -shm are still beside the file
    };
    const Case cases[] = {
        {"a file closed cleanly (the header says WAL, no -wal beside it)", false},
        {"a file with the -wal and -shm of a killed game", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::Close();
        // The previous round left the folder read-only, so it has to be made writable before the
        // old files can be removed and new ones created.
        chmod(folder.c_str(), 0755);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
        // A killed child makes RunInChild's report begin with the searched text, so find returns
        // 0. A child that closes cleanly reports "", so find returns npos. One assertion thus
        // confirms that each case ended the way it was meant to.
        ASSERT_EQ(RunInChild([&] {
                      PlayerPrefs::Open(file);
                      for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("level/" + std::to_string(i), i);
                      if (c.killed) raise(SIGKILL);
                      PlayerPrefs::Close();
                      return std::string();
                  }).find("child did not exit normally"),
                  c.killed ? 0u : std::string::npos);
        ASSERT_EQ(fs::exists(file + "-wal"), c.killed);
        // Maps each suffix to the bytes present before the read-only opening. Its size is also the
        // number of entries the folder must still hold afterwards.
        std::map<std::string, std::string> before;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (fs::exists(file + suffix)) before[suffix] = ReadBytes(file + suffix);
        }
        chmod(folder.c_str(), 0555);
        const std::string report = RunWithoutPrivileges(dir_, [&]() -> std::string {
            // The mode bits may not bind the process in every environment. If the folder can still
            // be written, the case would prove nothing, so it is skipped.
            if (access(folder.c_str(), W_OK) == 0) return "skip: the folder stays writable";
            Log::Clear();
            PlayerPrefs::Open(file);
            if (PlayerPrefs::IsPersistent()) return "a file in a read-only folder counted as persistent";
            const size_t count = PlayerPrefs::All().size();
            // For the killed game some of the 200 values may be only in the -wal, so reading the
            // main file alone could come up short.
            if (count != 200) return "read " + std::to_string(count) + " of the 200 values";
            if (PlayerPrefs::GetInt("level/199", -1) != 199) return "the last value written is not read";
            PlayerPrefs::SetInt("level/0", 50);
            if (PlayerPrefs::GetInt("level/0") != 50) return "change not kept for the session";
            if (!LoggedLineWith({file, "read-only", "memory"})) return "no log line about the read-only file";
            PlayerPrefs::Close();
            return "";
        });
        if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << report;
        EXPECT_EQ(report, "");
        for (const auto& [suffix, bytes] : before) {
            EXPECT_TRUE(ReadBytes(file + suffix) == bytes) << "prefs.db" << suffix << " was changed";
        }
        // Counting the entries catches a new or missing file, which the byte comparison above
        // cannot see on the side of additions.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
                  static_cast<long>(before.size()))
            << "a file was added to or moved in the folder";
    }
    // Lets the teardown delete the files inside, which needs write access to this folder.
    chmod(folder.c_str(), 0755);
}

TEST_F(PlayerPrefsTest, SeveralGamesStartingTogetherOnANewFileAllKeepTheirWrites) {
    constexpr int kGames = 6;
    constexpr int kKeys = 20;
    // The outcome depends on timing, so the race is run several times, each on a file that does
    // not exist yet.
    constexpr int kTrials = 8;
    PlayerPrefs::Close();
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file_ + suffix);
        // Every game waits at the gate until all are forked, then opens the new file at once.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> games;
        std::vector<int> reports;
        for (int g = 0; g < kGames; ++g) {
            int report[2];
            ASSERT_EQ(pipe(report), 0);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Each child must drop its copy of the gate's write end. The gate opens through
                // end of file, which arrives only when the last copy is closed, so a child holding
                // one would keep itself and the others waiting.
                close(gate[1]);
                close(report[0]);
                char byte;
                (void)!read(gate[0], &byte, 1);
                Log::Clear();
                PlayerPrefs::Open(file_);
                std::string problem = PlayerPrefs::IsPersistent() ? "" : "game " + std::to_string(g) + " fell back to memory: ";
                for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("game" + std::to_string(g) + "/" + std::to_string(k), k);
                PlayerPrefs::Close();
                // The log is added only when the store fell back to memory, to say why. Otherwise
                // the report stays empty, which the parent takes as success.
                if (!problem.empty()) {
                    for (const std::string& line : Log::Captured()) problem += line + "; ";
                }
                (void)!write(report[1], problem.data(), problem.size());
                _exit(0);
            }
            // Closed before the next fork so that later children do not inherit it. Otherwise the
            // end of this game's report would be held up until they had ended as well.
            close(report[1]);
            games.push_back(pid);
            reports.push_back(report[0]);
        }
        close(gate[0]);
        close(gate[1]);  // opens the gate: every read returns at once
        for (int g = 0; g < kGames; ++g) {
            std::string problem;
            char buf[256];
            for (ssize_t n; (n = read(reports[g], buf, sizeof buf)) > 0;) problem.append(buf, static_cast<size_t>(n));
            close(reports[g]);
            int status = 0;
            waitpid(games[g], &status, 0);
            EXPECT_EQ(problem, "");
        }
        PlayerPrefs::Open(file_);
        // Six games with 20 keys each make 120 values. The keys carry the game's number and do not
        // overlap, so a smaller count means that a write was lost.
        EXPECT_EQ(PlayerPrefs::All().size(), static_cast<size_t>(kGames * kKeys));
        for (int g = 0; g < kGames; ++g) {
            EXPECT_EQ(PlayerPrefs::GetInt("game" + std::to_string(g) + "/" + std::to_string(kKeys - 1), -1), kKeys - 1);
        }
        EXPECT_TRUE(AsideFiles().empty());
        PlayerPrefs::Close();
    }
}

// The value of `key` as another connection reads it from the file, "" when absent.
std::string ValueInFile(sqlite3* db, const std::string& key) {
    // Joins type and value into one text such as "int 1", so one comparison checks both. Because
    // it goes through the caller's own connection, it shows what is committed in the file and not
    // what the store still holds back.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT type || ' ' || value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string value;
    if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return value;
}

TEST_F(PlayerPrefsTest, AWriteHeldBackByAnotherProgramsLockWaitsIsSeenAndLandsWhenTheLockGoes) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::SetInt("other", 9);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once without changing anything. Another
    // connection can then still read but cannot commit until this one ends its transaction.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::Clear();

    EXPECT_NO_THROW(PlayerPrefs::SetInt("k", 2));
    EXPECT_TRUE(LoggedLineWith({"'k'", file_, "waits"}));
    // The game reads what it wrote, and the rest of the file as before.
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 9);
    // Later writes keep their order behind it.
    PlayerPrefs::DeleteKey("other");
    PlayerPrefs::SetString("name", "driver");
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    EXPECT_EQ(PlayerPrefs::All(), std::vector<Entry>({{"k", "int", "2"}, {"name", "string", "driver"}}));
    // Reads through the connection that holds the lock. The store already answers 2 while the file
    // still says 1, so the new value is coming from the waiting writes.
    EXPECT_EQ(ValueInFile(other, "k"), "int 1") << "the file has the write before the lock goes";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // The store's own thread makes them with no call from the game, and says so once they are all made.
    for (int i = 0; i < 500 && !Log::Contains("free again"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ValueInFile(other, "k"), "int 2");
    EXPECT_EQ(ValueInFile(other, "other"), "");
    EXPECT_EQ(ValueInFile(other, "name"), "string driver");
    EXPECT_TRUE(LoggedLineWith({file_, "free again"}));
    sqlite3_close(other);
    // With the lock gone, a new write must land after the ones that waited. If an older one were
    // applied later, the reopened file would show 2.
    PlayerPrefs::SetInt("k", 3);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
}

TEST_F(PlayerPrefsTest, ALockHeldPastCloseLosesOnlyTheWaitingWritesAndSaysSo) {
    PlayerPrefs::SetInt("kept", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("late", 2);
    // Clearing here drops whatever was logged when the write began to wait, so the line checked
    // below can only come from Close.
    Log::Clear();
    PlayerPrefs::Close();
    EXPECT_TRUE(LoggedLineWith({file_, "stayed locked", "1 write(s)", "'late'"}));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Open(file_);
    // "kept" was committed before the lock was taken and survives. "late" was still waiting when
    // the store closed, so it is gone, as the log line announced.
    EXPECT_EQ(PlayerPrefs::All(), std::vector<Entry>({{"kept", "int", "1"}}));
}

TEST_F(PlayerPrefsTest, AnEmptyPathMeansTheDefaultFileAndCloseKeepsThePath) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);
    PlayerPrefs::Open("");
    const std::string expected = AppPaths::dataDir() + "/prefs.db";
    EXPECT_EQ(PlayerPrefs::path(), expected);
    // An rfind limited to position 0 is a prefix test: it confirms that the default path lies
    // under the test's own folder and not in the user's real data folder.
    EXPECT_EQ(expected.rfind(dir_ + "/data/", 0), 0u);
    PlayerPrefs::SetInt("first-run", 1);
    EXPECT_TRUE(fs::exists(expected));
    // The variable belongs to the whole process, so it is put back for the tests that follow. The
    // checks above use EXPECT and not ASSERT, so a failed one does not return before this point.
    if (saved) {
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }

    // A call after Close reopens the file last opened, not some other one.
    PlayerPrefs::Open(file_);
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("after-close", 2);
    EXPECT_EQ(PlayerPrefs::path(), file_);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("after-close"), 2);
    // "first-run" was written only to the default file, so its absence confirms that the call
    // after Close went to file_.
    EXPECT_FALSE(PlayerPrefs::HasKey("first-run"));
}

TEST_F(PlayerPrefsTest, WritesFromSeveralThreadsAreAllKept) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) {
                const std::string key = "t" + std::to_string(t) + "/" + std::to_string(i);
                // The thread's number is in both key and value: thread 2 at step 7 writes 2007
                // under "t2/7". As the step stays below 1000, no two threads write the same value,
                // so a mix-up between them would show.
                PlayerPrefs::SetInt(key, t * 1000 + i);
                // The result is not needed; the call is there to mix reads with the other threads'
                // writes.
                PlayerPrefs::GetInt(key);
            }
        });
    }
    // All writers must have finished before the store is closed and reopened. The 4 times 150 =
    // 600 values are then counted from the file.
    for (std::thread& th : threads) th.join();
    Reopen();
    ASSERT_EQ(PlayerPrefs::All().size(), static_cast<size_t>(kThreads * kPerThread));
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kPerThread; ++i) {
            EXPECT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "/" + std::to_string(i), -1), t * 1000 + i);
        }
    }
}

}  // namespace
}  // namespace engine
