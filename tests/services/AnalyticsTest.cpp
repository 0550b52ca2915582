/*
 * Checks that each named event becomes one JSON line in a file and one entry in memory, and that
 * the two agree. The fixture points XDG_STATE_HOME at a temporary folder before any event is sent,
 * so the file starts out absent. World::Get().Reset() plays the part of a new run: it empties the
 * memory and leaves the file alone. The later cases press on the limits: a file that cannot be
 * written, too many events for memory, a full file that must rotate, and names that are malformed
 * or empty.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A line that is not valid JSON makes parse throw, which fails the test; a file that cannot be
// opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Each case gets its own state folder.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied at once, because the pointer from getenv may not survive the setenv
        // below.
        const char* previous = std::getenv("XDG_STATE_HOME");
        previousStateHome_ = previous ? previous : "";
        // The process id keeps test processes running side by side apart; the removal after it
        // clears what an earlier process with the same id may have left.
        home_ = fs::temp_directory_path() / ("analytics-test-" + std::to_string(::getpid()));
        fs::remove_all(home_);
        setenv("XDG_STATE_HOME", home_.c_str(), 1);
        // Must come after setenv, so that the path lies inside home_.
        file_ = AppPaths::stateDir() + "/analytics.jsonl";
    }
    void TearDown() override {
        World::Get().Reset();
        fs::remove_all(home_);
        // A variable that was unset or empty before is removed again, not left as an empty string.
        if (previousStateHome_.empty()) unsetenv("XDG_STATE_HOME");
        else setenv("XDG_STATE_HOME", previousStateHome_.c_str(), 1);
    }

    fs::path home_;
    std::string file_;
    std::string previousStateHome_;
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesAndKeptInMemory) {
    // Names that could break the format: braces that look like a placeholder, characters JSON must
    // escape, a line break that would split the record in two, and text beyond ASCII.
    const std::vector<std::string> names = {
        "HeadOnWallCrashTest started",
        "{0} level loading",
        "quote \" backslash \\ tab \t line\nbreak",
        "Grüße 🚗",
    };
    for (const std::string& name : names) Analytics::CustomEvent(name);

    const std::vector<nlohmann::json> lines = ReadLines(file_);
    ASSERT_EQ(lines.size(), names.size());
    ASSERT_EQ(Analytics::events().size(), names.size());
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Exactly two fields, name and time, so a field added to the record has to be added here
        // too.
        EXPECT_EQ(lines[i].size(), 2u);
        EXPECT_EQ(lines[i]["name"], names[i]);
        EXPECT_EQ(lines[i]["time"], Analytics::events()[i].time);
        EXPECT_EQ(Analytics::events()[i].name, names[i]);
        EXPECT_TRUE(std::regex_match(Analytics::events()[i].time, utc)) << Analytics::events()[i].time;
    }
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(AnalyticsTest, LaterRunsAppendToTheSameFile) {
    Analytics::CustomEvent("first run");
    World::Get().Reset();
    Analytics::CustomEvent("second run");
    const std::vector<nlohmann::json> lines = ReadLines(file_);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first run");
    EXPECT_EQ(lines[1]["name"], "second run");
    // Memory holds this world's events only.
    EXPECT_EQ(Analytics::events().size(), 1u);
}

TEST_F(AnalyticsTest, DiskErrorIsLoggedOnceAndEventsStayInMemory) {
    // A folder where the file should be: every write fails, even for root.
    fs::create_directories(file_);
    // The failure may cost neither the events nor a log line for each one: three events, one
    // message.
    for (int i = 0; i < 3; ++i) Analytics::CustomEvent("event " + std::to_string(i));
    ASSERT_EQ(Analytics::events().size(), 3u);
    EXPECT_EQ(Analytics::events()[2].name, "event 2");
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0], "[Analytics] cannot write " + file_ + "; events are kept in memory only");
}

TEST_F(AnalyticsTest, MemoryKeepsTheNewestEventsAndCountsTheOnesLetGoWhileTheFileKeepsThemAll) {
    const size_t count = Analytics::kEventLimit + 5;
    for (size_t i = 0; i < count; ++i) Analytics::CustomEvent("event " + std::to_string(i));
    const std::vector<Analytics::Event>& events = Analytics::events();
    // How many old events are let go at a time is left open. If n remain, they must be the newest
    // n, so the first is number count - n and the dropped ones are count - n.
    ASSERT_LE(events.size(), Analytics::kEventLimit);
    EXPECT_EQ(events.back().name, "event " + std::to_string(count - 1));
    EXPECT_EQ(events.front().name, "event " + std::to_string(count - events.size()));
    EXPECT_EQ(Analytics::droppedEvents(), count - events.size());
    EXPECT_EQ(ReadLines(file_).size(), count);
    // A new world starts counting afresh.
    World::Get().Reset();
    EXPECT_EQ(Analytics::droppedEvents(), 0u);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces any existing content. The temporary stream closes at the end of the statement, so the
// text is in the file on return; the folder must already exist.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST_F(AnalyticsTest, FullFileFromAnEarlierRunIsMovedAsideAndTheOldestOldFileGoes) {
    fs::create_directories(fs::path(file_).parent_path());
    // Exactly at the limit already counts as full. The filler is not JSON, so ReadLines would
    // throw if any of it stayed in the file.
    const std::string full(Analytics::kFileLimitBytes, 'x');
    Write(file_, full);
    // Every old slot is taken, so the rotation has to move each file up by one number and drop the
    // last.
    for (int n = 1; n <= Analytics::kOldFiles; ++n) Write(file_ + "." + std::to_string(n), "old " + std::to_string(n));

    Analytics::CustomEvent("after the rotation");

    const std::vector<nlohmann::json> lines = ReadLines(file_);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "after the rotation");
    EXPECT_EQ(ReadAll(file_ + ".1"), full);
    // What was in .1 is now in .2 and so on, hence n - 1 in the expected text.
    for (int n = 2; n <= Analytics::kOldFiles; ++n) {
        EXPECT_EQ(ReadAll(file_ + "." + std::to_string(n)), "old " + std::to_string(n - 1));
    }
    EXPECT_FALSE(fs::exists(file_ + "." + std::to_string(Analytics::kOldFiles + 1)));
}

TEST_F(AnalyticsTest, FileFilledDuringARunRotatesAtTheNextEvent) {
    // Just under the limit: the first event still goes into it and fills it.
    fs::create_directories(fs::path(file_).parent_path());
    // With its newline this leaves 9 bytes, fewer than any event line needs, so the first event
    // crosses the limit. The size is judged before a write, not after it, so only the second event
    // rotates.
    const std::string nearlyFull(Analytics::kFileLimitBytes - 10, 'x');
    Write(file_, nearlyFull + "\n");

    Analytics::CustomEvent("fills the file");
    EXPECT_FALSE(fs::exists(file_ + ".1"));
    // rfind from position 0 tests for a prefix: the old text is untouched and the event begins on
    // its own line.
    EXPECT_EQ(ReadAll(file_).rfind(nearlyFull + "\n{", 0), 0u);

    Analytics::CustomEvent("starts a new file");
    const std::vector<nlohmann::json> lines = ReadLines(file_);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "starts a new file");
    EXPECT_NE(ReadAll(file_ + ".1").find("fills the file"), std::string::npos);
}

TEST_F(AnalyticsTest, NameThatIsNotUtf8StillGivesAJsonLine) {
    // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on such text by default, so
    // it has to be replaced for the line to be written.
    Analytics::CustomEvent("bad \xff byte");
    const std::vector<nlohmann::json> lines = ReadLines(file_);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "bad \xEF\xBF\xBD byte");  // U+FFFD in place of the byte
}

TEST_F(AnalyticsTest, EventWithoutANameIsRefused) {
    Analytics::CustomEvent("");
    EXPECT_TRUE(Analytics::events().empty());
    // The refusal comes before any file work: not even an empty file is created.
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(Log::Contains("[Analytics] an event without a name is not recorded"));
}

}  // namespace
}  // namespace engine
