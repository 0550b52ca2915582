/*
 * Runs the built program on short scripts and judges each run by its exit code and by text found
 * in its output. Most tests pass a script to Run; the folder and listing tests call RunProgram
 * with their own arguments, and the tokenizer test calls ScriptRunner directly without starting a
 * program. Runs within one test share their preferences, which lets a later run check what an
 * earlier one stored or refused to store.
 */
#include <string>
#include <vector>

#include "app/runner/ScriptRunner.h"
#include "tests/support/ProgramRunTest.h"

namespace {

using ScriptRunTest = ProgramRunTest;

TEST_F(ScriptRunTest, WholeRunWithWaitsConditionsPrefsAndSceneChange) {
    // The raw string opens with a comment line, so the run also shows that such a line is skipped.
    // After load, the until line waits for the scene to be the current one; only then can /Garage
    // be expected.
    const auto r = Run(R"(# a tour of the built-in commands
wait 0.5
frames 3
expect active /Cars/sedan
expect inactive /Cars/hidden
set pref HeadOnCrashSpeed int 147
set pref carName string "sports car"
expect pref HeadOnCrashSpeed > 100
expect pref HeadOnCrashSpeed == 147
expect pref carName == "sports car"
expect pref Missing unset
dump objects /Cars
load second
until scene second 5
expect active /Garage
dump prefs
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // A dumped object is its path, 1 or 0 for active, and its position to three decimals, with
    // tabs between the fields.
    EXPECT_NE(r.out.find("/Cars/sedan\t1\t1.000 2.000 3.000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("/Cars/hidden\t0\t0.000 0.000 0.000"), std::string::npos) << r.out;
    // Both prefs are matched as one string, so they must stand on neighbouring lines in this
    // order, and the string value is dumped without its quotes.
    EXPECT_NE(r.out.find("HeadOnCrashSpeed\tint\t147\ncarName\tstring\tsports car\n"), std::string::npos) << r.out;
}

TEST_F(ScriptRunTest, DumpingTheRootListsEveryObjectOfTheScene) {
    const auto r = Run("frames 1\ndump objects /\nload second\nuntil scene second 5\ndump objects /\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // One unbroken string: an extra object between these lines, or a child before its parent,
    // makes the search fail.
    const std::string first = "/Cars\t1\t0.000 0.000 0.000\n/Cars/sedan\t1\t1.000 2.000 3.000\n/Cars/hidden\t0\t0.000 0.000 0.000\n";
    const size_t at = r.out.find(first);
    ASSERT_NE(at, std::string::npos) << "the first scene's objects, parents first\n" << r.out;
    const size_t garage = r.out.find("/Garage\t1\t0.000 0.000 0.000\n");
    ASSERT_NE(garage, std::string::npos) << r.out;
    EXPECT_GT(garage, at) << r.out;
    // The search starts just past the first dump, so a car left over after the change of scene
    // would be found here.
    EXPECT_EQ(r.out.find("/Cars", at + first.size()), std::string::npos) << "the second scene's dump holds only its own\n" << r.out;
}

TEST_F(ScriptRunTest, FailuresNameTheLineAndExitNonZero) {
    struct Case {
        const char* what;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"a failed expectation", "wait 0.1\nexpect active /Cars/hidden\n", "script.txt:2: expectation failed: active /Cars/hidden"},
        {"an unknown command", "frames 1\n\njump /Cars\n", "script.txt:3: unknown command 'jump'"},
        {"a condition that never holds", "until active /Cars/hidden 0.5\n",
         "script.txt:1: timed out after 0.5 s waiting for active /Cars/hidden"},
        {"a bad pref type", "set pref x double 1\n", "script.txt:1: unknown pref type 'double'"},
        {"an unquoted end", "expect pref carName == \"open\n", "script.txt:1: unterminated quote"},
        {"a scene not in the build", "load nowhere\n", "script.txt:1: scene 'nowhere' could not be loaded"},
        // Waits that would never end, or end at once through a cast out of range.
        {"an endless wait", "wait inf\n", "script.txt:1: wait takes seconds from 0 to 3600, not inf"},
        {"a wait of thirty billion years", "wait 1e18\n", "script.txt:1: wait takes seconds from 0 to 3600, not 1e18"},
        {"an endless timeout", "until active /Cars/hidden inf\n",
         "script.txt:1: until takes a timeout in seconds from 0 to 3600, not inf"},
        {"frames past any whole number", "frames 1e300\n", "script.txt:1: frames takes frames from 0 to 216000, not 1e300"},
        {"a negative wait", "wait -1\n", "script.txt:1: wait takes seconds from 0 to 3600, not -1"},
        {"a control held at nan", "hold throttle nan\n", "script.txt:1: usage: hold throttle|brake|steer|handbrake|nitro VALUE"},
        {"a float beyond a float", "set pref a float 1e39\n", "script.txt:1: '1e39' is not a finite float"},
        {"a float that is not a number", "set pref a float nan\n", "script.txt:1: 'nan' is not a finite float"},
        {"an empty key", "set pref \"\" int 1\n", "script.txt:1: a pref key may not be empty"},
        {"an empty key asked for", "expect pref \"\" unset\n", "script.txt:1: a pref key may not be empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a run of its own, since a script ends at its first failure.
        const auto r = Run(c.script);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST_F(ScriptRunTest, NumbersWithTrailingBytesAreRefusedAndNothingIsStored) {
    struct Case {
        const char* what;
        std::string value;
        const char* message;
    };
    // The length 6 is given because a plain literal would end at the NUL and leave just 12, a
    // valid number. The third value has 20 digits, while the largest long long has 19.
    const Case cases[] = {
        {"a NUL byte inside the number", std::string("12\0abc", 6), "is not a 32-bit whole number"},
        {"letters after the number", "12abc", "'12abc' is not a 32-bit whole number"},
        {"a number past a long long", "99999999999999999999", "'99999999999999999999' is not a 32-bit whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The value is a std::string, so joining it into the script keeps the NUL byte.
        const auto r = Run("set pref a int " + c.value + "\n");
        EXPECT_NE(r.exitCode, 0);
        // The place and the message are checked apart because the NUL case names only the end of
        // its message, without the quoted value.
        EXPECT_NE(r.out.find("script.txt:1: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    // One run after all the cases: had any of them stored the digits it could read, such as 12,
    // the pref would be set here.
    const auto r = Run("expect pref a unset\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ScriptRunTest, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
    // These three bytes are the UTF-8 byte order mark. A hex escape takes in every hex digit after
    // it, and the s of set ends the last one; a command starting with a to f would need the
    // literal split.
    const auto r = Run("\xEF\xBB\xBFset pref LevelsPassed int 3\nexpect pref LevelsPassed == 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ScriptRunTest, AFolderGivenAsTheScriptIsAnError) {
    // RunProgram is used because Run takes the text of a script, and here the path itself is what
    // is wrong.
    const auto r = RunProgram("--headless --prefs " + (dir / "prefs.db").string() + " --script " + dir.string());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(dir.string() + ": is a folder, not a script"), std::string::npos) << r.out;
}

TEST_F(ScriptRunTest, PrefsWrittenInOneRunAreThereInTheNext) {
    ASSERT_EQ(Run("set pref LevelsPassed int 3\n").exitCode, 0);
    // The car comes from the command line and the level count from the run before, so giving a car
    // must not lose the prefs already stored.
    const auto r = Run("expect pref LevelsPassed == 3\nexpect pref carName == sedan\n", "--car sedan");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ScriptRunTest, WaitCountsSimulatedTimeNotWallTime) {
    // Two minutes of game play must run in far less than two minutes headless.
    const auto r = Run("wait 120\nexpect active /Cars/sedan\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ScriptRunTest, ListsTheBuildAndTheCarModels) {
    const auto scenes = RunProgram("--list-scenes");
    EXPECT_EQ(scenes.exitCode, 0) << scenes.out;
    // Each scene is listed with its index from 0, a tab and its name.
    EXPECT_NE(scenes.out.find("0\tfirst\n1\tsecond\n"), std::string::npos) << scenes.out;
    const auto cars = RunProgram("--list-cars");
    EXPECT_EQ(cars.exitCode, 0) << cars.out;
    EXPECT_NE(cars.out.find("coupe\nhidden\n"), std::string::npos) << cars.out;
}

TEST(ScriptTokenizer, QuotesCommentsAndEscapes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A # starts a comment only outside quotes, and a backslash keeps a quote inside its word. A
    // pair of quotes with nothing between them is still a word, so an empty string can be stored;
    // a blank line gives no words and is no error.
    const Case cases[] = {
        {R"(expect text /Canvas/End/Result "result: 147/210km/h")", {"expect", "text", "/Canvas/End/Result", "result: 147/210km/h"}},
        {"wait 2.5   # seconds", {"wait", "2.5"}},
        {R"(until text "say \"hi\" # not a comment" 3)", {"until", "text", "say \"hi\" # not a comment", "3"}},
        {"   ", {}},
        {R"(set pref carName string "")", {"set", "pref", "carName", "string", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(crashtest::ScriptRunner::Tokenize(c.line, words, error)) << error;
        EXPECT_EQ(words, c.words);
    }
}

}  // namespace
