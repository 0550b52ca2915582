// The numbered driving levels of the real build, played to their end through
// the automation script: the computer drives each car model along a level's
// /Route from START to the finish, and the popup must say passed before the
// 150-second timer runs out, with the pass saved under the level's name. A
// level that joins the build is played here without being listed.
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRunTest.h"

namespace {

const std::vector<std::string> kCars = {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"};

bool IsNumber(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The scenes of the game's build whose names are numbers: its driving levels.
std::vector<std::string> BuiltLevels() {
    std::ifstream file(std::string(CRASHTEST_ASSETS_DIR) + "/build.json");
    const nlohmann::json build = nlohmann::json::parse(file, nullptr, true, true);
    std::vector<std::string> levels;
    for (const auto& scene : build.at("scenes")) {
        if (IsNumber(scene.get<std::string>())) levels.push_back(scene.get<std::string>());
    }
    return levels;
}

class LevelRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }

    Result Play(const std::string& level, const std::string& car, const std::string& script) {
        return Run(script, "--scene " + level + " --car " + car);
    }

    static std::string Started() {
        return R"(frames 2
expect active /Canvas/StartPanel
click /Canvas/StartPanel/Panel/StartButton
)";
    }
};

TEST_F(LevelRunTest, TheBuildHoldsItsLevelsInOrderFromOne) {
    const auto levels = BuiltLevels();
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], std::to_string(i + 1));
}

// The timer starts 3 s after START; at 0 it wrecks the car, and the wreck
// brings the failed popup 5 s later.
TEST_F(LevelRunTest, TheTimeRunningOutFailsTheLevelAndRecordsNothing) {
    const auto r = Play("1", "sedan", Started() + R"(wait 152.5
expect inactive /Canvas/GameOverPopup
wait 4.9
expect text /Canvas/LevelTimer/Time "0.00"
expect inactive /Canvas/GameOverPopup
until active /Canvas/GameOverPopup 1
expect active /Canvas/GameOverPopup/Panel/Failed
expect inactive /Canvas/GameOverPopup/Panel/Passed
expect pref IsLevelPassed1 unset
expect pref LevelPassedCount unset
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

struct LevelAndCar {
    std::string level, car;
};

std::vector<LevelAndCar> EveryLevelWithEveryCar() {
    std::vector<LevelAndCar> runs;
    for (const auto& level : BuiltLevels()) {
        for (const auto& car : kCars) runs.push_back({level, car});
    }
    return runs;
}

class LevelDrivenToTheFinish : public LevelRunTest, public ::testing::WithParamInterface<LevelAndCar> {};

TEST_P(LevelDrivenToTheFinish, IsPassedWithinTheTimeLimit) {
    const auto& [level, car] = GetParam();
    const auto r = Play(level, car, Started() + R"(drive along /Route
until active /Canvas/GameOverPopup 150
expect active /Canvas/GameOverPopup/Panel/Passed
expect inactive /Canvas/GameOverPopup/Panel/Failed
expect pref IsLevelPassed)" + level + R"( == 1
expect pref LevelPassedCount == 1
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDrivenToTheFinish, ::testing::ValuesIn(EveryLevelWithEveryCar()),
                         [](const auto& info) { return "Level" + info.param.level + "_" + info.param.car; });

}  // namespace
