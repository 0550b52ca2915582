// The terminal stays quiet while the game plays: its log lines go to the log
// file in the user's state folder, and on the terminal too only with --verbose.
// What stops the program is said on the terminal either way.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

class QuietLogRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        if (const char* home = std::getenv("XDG_STATE_HOME")) previousStateHome_ = home;
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    }
    void TearDown() override {
        if (previousStateHome_.empty()) unsetenv("XDG_STATE_HOME");
        else setenv("XDG_STATE_HOME", previousStateHome_.c_str(), 1);
        ProgramRunTest::TearDown();
    }
    // The log file of the test assets' company and product.
    std::string LogFile() const {
        std::ifstream in(dir / "state" / "Crash Test Lab" / "Script Test" / "crashtest.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string previousStateHome_;
};

TEST_F(QuietLogRunTest, TheLogGoesToItsFileAndToTheTerminalOnlyWhenAsked) {
    const std::string logged = "scene 'NoSuch' is not in the build";
    const std::string stopped = "the first scene 'NoSuch' could not be loaded";
    struct Case {
        const char* what;
        const char* arguments;
        bool onTheTerminal;
    };
    const Case cases[] = {
        {"as a player starts it", "", false},
        {"asked to be verbose", "--verbose ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "state");
        const auto r = RunQuietProgram(std::string(c.arguments) + "--headless --prefs " + (dir / "prefs.db").string() +
                                       " --scene NoSuch");
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_EQ(r.out.find(logged) != std::string::npos, c.onTheTerminal) << r.out;
        EXPECT_NE(r.out.find(stopped), std::string::npos) << "what ends the program is always said\n" << r.out;
        EXPECT_NE(LogFile().find(logged), std::string::npos) << LogFile();
    }
}

}  // namespace
