// A first scene that does not load ends the program cleanly: a clear error,
// a non-zero status, the systems shut down in order and the preferences kept.
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

using FirstSceneTest = ProgramRunTest;

TEST_F(FirstSceneTest, ASceneNotInTheBuildEndsWithAClearErrorAndKeepsTheCarChosen) {
    const std::string prefs = "--headless --prefs " + (dir / "prefs.db").string();
    const auto r = RunProgram(prefs + " --car coupe --scene NoSuch");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("scene 'NoSuch' is not in the build"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the first scene 'NoSuch' could not be loaded"), std::string::npos) << r.out;
    // Under the sanitizers the shutdown's order is checked too.
    EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;

    const auto next = Run("expect pref carName == coupe\n");
    EXPECT_EQ(next.exitCode, 0) << next.out;
}

}  // namespace
