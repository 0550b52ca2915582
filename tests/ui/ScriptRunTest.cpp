#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the real program headless on the menu of tests/ui/data/assets with a script.
class UiScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("crashtest-ui-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The exit code, and stdout and stderr together.
    std::pair<int, std::string> Run(const std::string& script) {
        const fs::path scriptPath = dir / "script.txt";
        std::ofstream(scriptPath) << script;
        const std::string command = std::string(CRASHTEST_BINARY) + " --headless --assets " + CRASHTEST_TEST_DATA +
                                    "/assets --prefs " + (dir / "prefs.db").string() + " --seed 7 --script " +
                                    scriptPath.string() + " 2>&1";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        const int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }

    fs::path dir;
};

TEST_F(UiScriptRunTest, TheInterfaceCommandsWorkInTheProgram) {
    const auto [code, out] = Run(R"(frames 2
dump ui
until text "laboratory" 1
expect text /Canvas/Drive/Label "drive"
click /Canvas/Drive
click @SetTrigger
frames 1
)");
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("/Canvas/Title\tCar Crash Test\\nlaboratory\n/Canvas/Drive/Label\tdrive\n"), std::string::npos)
        << out;
}

TEST_F(UiScriptRunTest, AFailedClickOrTextNamesTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nclick /Canvas/Garage\n", "script.txt:2: /Canvas/Garage is not interactable"},
        {"click /Canvas/Nothing\n", "script.txt:1: no object at /Canvas/Nothing"},
        {"frames 1\nexpect text /Canvas/Drive/Label \"park\"\n",
         "script.txt:2: expectation failed: text /Canvas/Drive/Label park"},
        {"until text \"never shown\" 0.2\n", "script.txt:1: timed out after 0.2 s waiting for text never shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto [code, out] = Run(c.script);
        EXPECT_NE(code, 0);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

}  // namespace
