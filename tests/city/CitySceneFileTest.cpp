// The city's scene file is written by tools/city-scene from its layout; the
// committed file must be what the tool writes, or an edit of one was lost.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

TEST(CitySceneFileTest, TheCommittedSceneIsWhatTheToolWrites) {
    const std::filesystem::path tool = std::filesystem::path(CRASHTEST_ASSETS_DIR).parent_path() / "tools" / "city-scene";
    FILE* pipe = popen(("python3 \"" + tool.string() + "\" --check 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
}

}  // namespace
