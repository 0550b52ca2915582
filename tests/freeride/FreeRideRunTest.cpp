// The free ride "FREEMODE" of the real game, headless through the automation
// script: its HUD, its pause and restart, its way back to the garage, and its
// traffic left to drive on its own.
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRunTest.h"

namespace {

class FreeRideRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
    Result Ride(const std::string& script, const std::string& car = "sports") {
        return Run(script, "--scene FREEMODE --car " + car);
    }
};

TEST_F(FreeRideRunTest, TheHudShowsAsInAFreeRideWithNoTimerAndTheTimedAds) {
    const auto r = Ride(R"(frames 2
expect text /Canvas/StartPanel/Panel/Title "FREE RIDE"
expect active /Canvas/ExitToGarage
expect inactive /Canvas/Dashboard
click /Canvas/StartPanel/Panel/StartButton
expect active /Canvas/Dashboard
expect active /Canvas/Controls
expect active /Canvas/Controls/Nitro
expect active /Canvas/CarHealth
wait 3.1
expect active /Canvas/PauseButton
expect active /Canvas/ResetCar
expect active /Canvas/CameraSwitch
expect inactive /Canvas/LevelTimer
expect inactive /Canvas/WrongWay
expect active /Canvas/AdsTimer
expect active /Canvas/ExitToGarage
hold throttle 1
until speed >= 60 15
wait 60
expect inactive /Canvas/LevelTimer
expect inactive /Canvas/GameOverPopup
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(FreeRideRunTest, ThePauseHoldsTheRideRestartBeginsItAgainAndGarageLeavesForTheGarage) {
    const auto r = Ride(R"(frames 2
click /Canvas/StartPanel/Panel/StartButton
wait 3.1
hold throttle 1
until speed >= 40 15
click /Canvas/PauseButton
expect active /Canvas/PausePanel
expect inactive /Canvas/Controls
click /Canvas/PausePanel/Panel/Resume
expect inactive /Canvas/PausePanel
expect active /Canvas/Controls
click /Canvas/PauseButton
click /Canvas/PausePanel/Panel/Restart
until active /Canvas/StartPanel 10
frames 2
expect inactive /Canvas/Dashboard
expect text /Canvas/StartPanel/Panel/Title "FREE RIDE"
click /Canvas/ExitToGarage
until scene "angar 1" 20
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// One dump of the traffic: each car under /Bots (in sibling order, since two
// cars of one model share a name) with whether it is shown and where it is.
struct Car {
    std::string name;
    bool active;
    double x, y, z;
};
std::vector<std::vector<Car>> TrafficDumps(const std::string& out) {
    std::vector<std::vector<Car>> dumps;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("/Bots\t", 0) == 0) dumps.emplace_back();
        if (dumps.empty() || line.rfind("/Bots/", 0) != 0) continue;
        const size_t tab = line.find('\t');
        const std::string name = line.substr(6, tab - 6);
        if (name.find('/') != std::string::npos) continue;  // a part of a car
        Car car{name, line[tab + 1] == '1', 0, 0, 0};
        std::istringstream(line.substr(tab + 3)) >> car.x >> car.y >> car.z;
        dumps.back().push_back(car);
    }
    return dumps;
}

TEST_F(FreeRideRunTest, TheTrafficDrivesOnItsOwnForMinutesWithoutLeavingFallingOrStickingAnywhere) {
    constexpr int kSamples = 60;           // one every 5 s: five minutes
    constexpr double kSampleSeconds = 5.0;
    std::string script = "frames 2\ndump objects /Bots\n";
    for (int i = 0; i < kSamples; ++i) script += "wait 5\ndump objects /Bots\n";
    const auto r = Ride(script, "sedan");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto dumps = TrafficDumps(r.out);
    ASSERT_EQ(dumps.size(), size_t(kSamples + 1));
    ASSERT_GE(dumps.front().size(), 6u) << "several traffic cars";

    std::map<std::string, int> models;
    for (const Car& car : dumps.front()) {
        if (car.name == "sedan") {
            EXPECT_FALSE(car.active) << "the player's own model is hidden";
        } else {
            EXPECT_TRUE(car.active) << car.name;
            ++models[car.name];
        }
    }
    EXPECT_GE(models.size(), 3u) << "several models";

    constexpr double kGroundHalf = 280.0;  // the grass reaches 280 m from the middle each way
    constexpr int kStuckSamples = 4;       // 20 s
    for (size_t k = 0; k < dumps.front().size(); ++k) {
        if (!dumps.front()[k].active) continue;
        SCOPED_TRACE(dumps.front()[k].name + " #" + std::to_string(k));
        double longestStill = 0.0, driven = 0.0;
        int still = 0;
        for (size_t i = 1; i < dumps.size(); ++i) {
            ASSERT_EQ(dumps[i].size(), dumps.front().size());
            const Car& a = dumps[i - 1][k];
            const Car& b = dumps[i][k];
            EXPECT_LT(std::abs(b.x), kGroundHalf) << "left the ground at " << i * kSampleSeconds << " s";
            EXPECT_LT(std::abs(b.z), kGroundHalf) << "left the ground at " << i * kSampleSeconds << " s";
            EXPECT_GT(b.y, -1.0) << "fell through the world at " << i * kSampleSeconds << " s";
            const double moved = std::hypot(b.x - a.x, b.z - a.z);
            driven += moved;
            still = moved < 5.0 ? still + 1 : 0;
            longestStill = std::max(longestStill, still * kSampleSeconds);
        }
        EXPECT_LT(longestStill, kStuckSamples * kSampleSeconds) << "stuck";
        // At 60 km/h five minutes make 5 km; slowing for the corners, well over 3 km.
        EXPECT_GT(driven, 3000.0);
    }
    // A car's hit on another car is logged; the lanes keep the traffic apart.
    size_t crashes = 0;
    const std::string hit = "COLLISION WITH TAG <CAR>";
    for (size_t at = r.out.find(hit); at != std::string::npos; at = r.out.find(hit, at + 1)) ++crashes;
    EXPECT_EQ(crashes, 0u) << "traffic cars ran into each other";
}

}  // namespace
