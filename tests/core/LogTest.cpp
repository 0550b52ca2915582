// The log's bounds: the file rotates into a few old files, the capture keeps the newest lines.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Log;

// The newline is stripped from each line, and a file that cannot be opened gives an empty list,
// not an error.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// `dir` must stay declared before `file`, because members are initialized in declaration order and
// `file` is built from it.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an interrupted run may have left behind, and does no harm when the folder
        // does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The log is static and outlives the fixture, so it has to let go of the file before the
        // folder is deleted, even if a test stopped before its own CloseFile.
        Log::CloseFile();
        fs::remove_all(dir);
    }
    const fs::path dir = fs::temp_directory_path() / "crashtest-log-test";
    const fs::path file = dir / "crashtest.log";
};

TEST_F(LogFileTest, RotatesAtItsLimitKeepingThreeOldFilesInOrder) {
    // Numbered lines of 100 bytes: five files' worth, so the oldest two are dropped.
    const std::string padding(92, '.');
    // Seven digits, 92 dots and the newline make the 100 bytes that this division counts on.
    const int count = static_cast<int>(5 * Log::kFileLimitBytes / 100);
    Log::OpenFile(file.string());
    for (int i = 0; i < count; ++i) {
        // Room for seven digits and the terminating zero. A number above 9,999,999 would be cut
        // short and break the order check below.
        char number[8];
        std::snprintf(number, sizeof number, "%07d", i);
        Log::Line(std::string(number) + padding);
    }
    Log::CloseFile();

    EXPECT_FALSE(fs::exists(dir / "crashtest.log.4"));
    // Newest last: the old files and the current one join without a gap.
    std::vector<std::string> all;
    for (const char* name : {"crashtest.log.3", "crashtest.log.2", "crashtest.log.1", "crashtest.log"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(dir / name));
        // The slack of one 100-byte line allows for the line that carries a file past its limit.
        EXPECT_LE(fs::file_size(dir / name), Log::kFileLimitBytes + 100);
        const std::vector<std::string> lines = Lines(dir / name);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    ASSERT_FALSE(all.empty());
    const int first = std::stoi(all.front().substr(0, 7));
    EXPECT_GT(first, 0) << "the oldest lines are dropped";
    // ASSERT stops at the first gap, where EXPECT would report every line after it too.
    for (size_t i = 0; i < all.size(); ++i) ASSERT_EQ(std::stoi(all[i].substr(0, 7)), first + static_cast<int>(i));
    EXPECT_EQ(std::stoi(all.back().substr(0, 7)), count - 1);
}

TEST_F(LogFileTest, AFileAlreadyAtItsLimitFromALastRunIsRotatedBeforeTheFirstNewLine) {
    // The temporary stream closes at the end of this statement, so all the bytes are on disk
    // before the log opens the file.
    std::ofstream(file) << std::string(Log::kFileLimitBytes, 'x');
    Log::OpenFile(file.string());
    Log::Line("the first line of this run");
    Log::CloseFile();
    EXPECT_EQ(fs::file_size(dir / "crashtest.log.1"), Log::kFileLimitBytes);
    EXPECT_EQ(Lines(file), std::vector<std::string>{"the first line of this run"});
}

TEST(LogCaptureTest, KeepsTheNewestLinesAndCountsTheOnesLetGo) {
    Log::Clear();
    const size_t count = Log::kCaptureLimit + 10;
    for (size_t i = 0; i < count; ++i) Log::Line("line " + std::to_string(i));
    const std::vector<std::string>& lines = Log::Captured();
    ASSERT_LE(lines.size(), Log::kCaptureLimit);
    EXPECT_EQ(lines.back(), "line " + std::to_string(count - 1));
    EXPECT_EQ(lines.front(), "line " + std::to_string(count - lines.size()));
    EXPECT_EQ(Log::droppedLines(), count - lines.size());
    Log::Clear();
    EXPECT_EQ(Log::droppedLines(), 0u);
}

}  // namespace
