// The car crash tests played as a player plays them, headless on the game's
// own scenes: briefing, start, full throttle and nitro, the crash, the end panel.
#include <string>

#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

class CarModesRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }

    // Full throttle (and nitro) from the start to the end panel.
    static std::string RunScript(bool nitro) {
        return std::string(R"(until active /Canvas/Briefing 5
expect inactive /Canvas/EndPanel
click /Canvas/Briefing/Panel/StartButton
wait 3.4
hold throttle 1
)") + (nitro ? "hold nitro 1\n" : "") +
               R"(until inactive /Canvas/Dashboard 60
until active /Canvas/EndPanel 20
dump ui
dump prefs
)";
    }

    // The end panel agrees with the speed the run stored, against the mode's three-star mark.
    static void ExpectPanel(const std::string& out, int speed, int stars, int mark) {
        auto ui = ScriptDump(out, "/Canvas/EndPanel/");
        const char* verdicts[] = {"not successfull", "poor", "good", "excellent"};
        const std::string line = std::to_string(speed) + "/" + std::to_string(mark) + "km/h";
        EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Verdict"], verdicts[stars]);
        EXPECT_EQ(ui["/Canvas/EndPanel/Panel/Result"], "result: " + line + "\\nbest: " + line);
        EXPECT_EQ(ui["/Canvas/EndPanel/Panel/CrashSpeed"], "Crash speed: " + std::to_string(speed) + "km/h");
        for (const char* path : {"/Canvas/EndPanel/Panel/Deformation", "/Canvas/EndPanel/Panel/Survival"}) {
            const std::string text = ui[path];
            ASSERT_FALSE(text.empty()) << path;
            ASSERT_EQ(text.back(), '%') << text;
            const float percent = std::stof(text.substr(text.find(": ") + 2));
            EXPECT_GE(percent, 0.0f);
            EXPECT_LE(percent, 100.0f);
        }
    }
};

TEST_F(CarModesRunTest, HeadOnIntoTheOncomingCar) {
    // With nitro the player closes in faster than the oncoming car; it still meets the player nose to nose.
    const auto r = Run(std::string("expect text /Canvas/Briefing/Panel/Record \"0/150 km/h\"\n") + RunScript(true),
                       "--scene HeadOnCarCrashTest --car sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    const float best = ScriptPref(r.out, "HeadOnCarCrashSpeed");
    const int s = static_cast<int>(best);
    ASSERT_GT(s, 100) << "both cars at speed when they met";
    ExpectPanel(r.out, s, s >= 200 ? 3 : s / 50, 150);
    EXPECT_NE(r.out.find("COLLISION WITH TAG <CAR>"), std::string::npos) << "the two cars hit each other";
}

TEST_F(CarModesRunTest, IntoTheSideOfTheLorry) {
    const auto r = Run(RunScript(true), "--scene SideImpactCrashTest --car sports");
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    const float best = ScriptPref(r.out, "SideImpactSpeed");
    const int s = static_cast<int>(best);
    ASSERT_GT(s, 150) << "the sports car should be fast at the lorry";
    ExpectPanel(r.out, s, s < 280 ? s / 70 : 3, 210);
    EXPECT_NE(r.out.find("EJECT COLLISION"), std::string::npos) << "the dummy went through the windscreen";
}

TEST_F(CarModesRunTest, IntoTheSidesOfTwoParkedCars) {
    const auto r = Run(std::string("set pref SideImpactSpeed float 333\nload SideImpact2CarsCrashTest\n") + RunScript(true) +
                           "expect pref SideImpactSpeed == 333\n",
                       "--scene SideImpact2CarsCrashTest --car hatchback");
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
    const float best = ScriptPref(r.out, "SideImpact2CarsCrashSpeed");
    const int s = static_cast<int>(best);
    ASSERT_GT(s, 120);
    ExpectPanel(r.out, s, s < 280 ? s / 70 : 3, 210);
}

}  // namespace
