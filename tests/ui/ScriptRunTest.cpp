/*
 * Runs the program on short scripts and checks its exit code and output: one script has to
 * succeed, the others have to fail with a message that names the script line.
 */
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

// Runs the real program headless on the menu of tests/ui/data/assets with a script.
class UiScriptRunTest : public ProgramRunTest {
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
    // The dump gives path, tab and text for each label, and writes the line break inside the title
    // as a backslash and an n, so an entry stays on one line.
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
