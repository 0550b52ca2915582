// Every crash round with every car, three ways of driving it and two seeds:
// each reaches its end panel, no loose dummy's limb ever goes below the
// ground or has its centre inside a wall, and the panel's best agrees with
// the best the round stored.
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "CrashRoundPlay.h"

namespace {

// Every car model of the garage, by the name of its prefab.
std::vector<std::string> CarModels() {
    std::vector<std::string> cars;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CRASHTEST_ASSETS_DIR) + "/prefabs/cars")) {
        if (entry.path().extension() == ".json") cars.push_back(entry.path().stem().string());
    }
    std::sort(cars.begin(), cars.end());
    return cars;
}

const char* StyleName(DrivingStyle style) {
    switch (style) {
        case DrivingStyle::FromTheStart: return "FromTheStart";
        case DrivingStyle::AfterTheCountdown: return "AfterTheCountdown";
        case DrivingStyle::WithNitro: return "WithNitro";
    }
    return "";
}

using Round = std::tuple<CrashScene, std::string, DrivingStyle, uint32_t>;

class CrashRoundMatrixTest : public CrashRoundPlay, public ::testing::WithParamInterface<Round> {};

TEST_P(CrashRoundMatrixTest, EndsWithTheDummyAboveTheGroundAndTheStoredBestOnThePanel) {
    const auto& [scene, car, style, seed] = GetParam();
    // Each dummy model rides in turn, so that every one of them is thrown somewhere in the matrix.
    const int dummy = static_cast<int>((seed + static_cast<uint32_t>(car.size()) + static_cast<uint32_t>(style)) % 3);
    SCOPED_TRACE("dummy model " + std::to_string(dummy));
    const Outcome outcome = Play(scene.name, car, dummy, style, seed);
    ASSERT_TRUE(outcome.ended) << "no end panel after " << outcome.seconds << " s";
    EXPECT_GT(outcome.lowestLimb, -0.001f) << outcome.lowestLimbName << " went under the ground";
    EXPECT_EQ(outcome.limbInScenery, "") << "a limb's centre in a wall";

    // "result: R/M<unit>\nbest: B/M<unit>", B the stored best and R no more than it.
    const std::string panel = TextAt("/Canvas/EndPanel/Panel/Result");
    const size_t best = panel.find("\nbest: ");
    ASSERT_EQ(panel.rfind("result: ", 0), 0u) << panel;
    ASSERT_NE(best, std::string::npos) << panel;
    const std::string result = panel.substr(8, best - 8), bestText = panel.substr(best + 7);
    const int stored = scene.wholeBest ? engine::PlayerPrefs::GetInt(scene.bestKey, 0)
                                       : static_cast<int>(engine::PlayerPrefs::GetFloat(scene.bestKey, 0.0f));
    EXPECT_EQ(std::stoi(bestText), stored) << panel;
    EXPECT_LE(std::stoi(result), stored) << panel;
    EXPECT_EQ(result.substr(result.find('/')), bestText.substr(bestText.find('/'))) << "one mark on both lines";
}

std::string RoundName(const ::testing::TestParamInfo<Round>& info) {
    const auto& [scene, car, style, seed] = info.param;
    return std::string(scene.name) + "_" + car + "_" + StyleName(style) + "_seed" + std::to_string(seed);
}

INSTANTIATE_TEST_SUITE_P(Rounds, CrashRoundMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(kCrashScenes), ::testing::ValuesIn(CarModels()),
                                            ::testing::Values(DrivingStyle::FromTheStart,
                                                              DrivingStyle::AfterTheCountdown,
                                                              DrivingStyle::WithNitro),
                                            ::testing::Values(7u, 23u)),
                         RoundName);

}  // namespace
