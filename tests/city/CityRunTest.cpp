// The free ride "city" of the real game, headless through the automation
// script: reached from the garage's mode choice and left by its GARAGE
// button, its HUD as a free ride's, at least 30 traffic cars driving whatever
// the player drives, and the traffic left alone for minutes: no car leaves
// the streets, falls through the world or stands still for 20 s.
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRunTest.h"
#include "tests/support/ScriptDump.h"

namespace {

struct Place {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The top-level cars under /Bots in one "dump objects" of them, with whether
// each is active; the parked cars (under /Bots/Parked) are not traffic. The
// dump names same-named cars alike, so each is keyed by its path and its
// place among them ("/Bots/sedan#2").
struct Traffic {
    std::map<std::string, Place> places;
    std::map<std::string, bool> active;
    std::map<std::string, int> seen;  // how many of each path so far
};

// Every dump of /Bots in the output, in order.
std::vector<Traffic> TrafficDumps(const std::string& out) {
    static const std::regex car(R"(^(/Bots/[a-z]+)\t([01])\t(\S+) (\S+) (\S+)$)");
    std::vector<Traffic> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("/Bots\t", 0) == 0) dumps.emplace_back();
        std::smatch m;
        if (dumps.empty() || !std::regex_match(line, m, car)) continue;
        Traffic& dump = dumps.back();
        const std::string key = m[1].str() + "#" + std::to_string(dump.seen[m[1]]++);
        dump.active[key] = m[2] == "1";
        dump.places[key] = {std::stof(m[3]), std::stof(m[4]), std::stof(m[5])};
    }
    return dumps;
}

class CityRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
    Result Ride(const std::string& script, const std::string& car = "sedan") {
        return Run(script, "--scene city --car " + car);
    }
};

TEST_F(CityRunTest, TheModeChoiceOfTheGarageOpensTheCityAndItsGarageButtonDrivesBack) {
    const auto r = Run(R"(set pref carName string sedan
ads offline
load "angar 1"
)" + std::string(kDriveOutToTheModeChoice) + R"(click /Canvas/ChooseMode/City
until scene city 20
frames 2
expect text /Canvas/StartPanel/Panel/Title "CITY"
click /Canvas/ExitToGarage
until scene "angar 1" 20
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(CityRunTest, TheHudIsAFreeRidesWithHealthAdsAndPauseButNoTimer) {
    const auto r = Ride(R"(frames 2
expect active /Canvas/StartPanel
expect active /Canvas/ExitToGarage
expect inactive /Canvas/Dashboard
click /Canvas/StartPanel/Panel/StartButton
expect active /Canvas/Dashboard
expect active /Canvas/CarHealth
wait 3.1
expect active /Canvas/PauseButton
expect active /Canvas/ResetCar
expect inactive /Canvas/LevelTimer
expect active /Canvas/AdsTimer
click /Canvas/PauseButton
expect active /Canvas/PausePanel
click /Canvas/PausePanel/Panel/Resume
expect inactive /Canvas/PausePanel
)");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Whichever model the player drives, its traffic cars are hidden and at
// least 30 others drive.
TEST_F(CityRunTest, ThirtyTrafficCarsDriveWhateverThePlayerDrives) {
    for (const char* model : {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}) {
        SCOPED_TRACE(model);
        const auto r = Ride("frames 2\ndump objects /Bots\n", model);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        const auto dumps = TrafficDumps(r.out);
        ASSERT_EQ(dumps.size(), 1u);
        int driving = 0;
        for (const auto& [path, active] : dumps[0].active) {
            if (path.rfind(std::string("/Bots/") + model + "#", 0) == 0) {
                EXPECT_FALSE(active) << path << " is of the player's model";
            }
            driving += active ? 1 : 0;
        }
        EXPECT_GE(driving, 30);
    }
}

TEST_F(CityRunTest, LeftAloneForFourMinutesTheTrafficKeepsToTheStreetsAndKeepsMoving) {
    constexpr int kSeconds = 240;
    std::string script = "frames 2\ndump objects /Town/Junctions\nclick /Canvas/StartPanel/Panel/StartButton\n";
    for (int s = 0; s < kSeconds; ++s) script += "wait 1\ndump objects /Bots\n";
    const auto r = Ride(script);
    ASSERT_EQ(r.exitCode, 0) << r.out.substr(0, 2000);

    // The streets run along the junctions' x and z, 10 m wide, from the first junction to the last.
    std::set<float> lines;
    for (const auto& [path, value] : ScriptDump(r.out, "/Town/Junctions/")) {
        if (path.find('/', 16) != std::string::npos) continue;
        std::istringstream in(value.substr(2));
        float x = 0, y = 0, z = 0;
        in >> x >> y >> z;
        lines.insert(x);
        lines.insert(z);
    }
    ASSERT_GE(lines.size(), 3u);
    const float first = *lines.begin() - 5.0f, last = *lines.rbegin() + 5.0f;
    const auto onStreet = [&](const Place& p) {
        for (float line : lines) {
            if (std::abs(p.x - line) < 5.5f && p.z > first - 0.5f && p.z < last + 0.5f) return true;
            if (std::abs(p.z - line) < 5.5f && p.x > first - 0.5f && p.x < last + 0.5f) return true;
        }
        return false;
    };

    const auto dumps = TrafficDumps(r.out);
    ASSERT_EQ(dumps.size(), static_cast<size_t>(kSeconds));
    int cars = 0;
    for (const auto& [path, active] : dumps.front().active) {
        if (!active) continue;
        ++cars;
        SCOPED_TRACE(path);
        for (int s = 0; s < kSeconds; ++s) {
            const Place p = dumps[s].places.at(path);
            EXPECT_GT(p.y, -1.0f) << "fell through the world at " << s << " s";
            EXPECT_TRUE(onStreet(p)) << "off the streets at " << s << " s: " << p.x << " " << p.z;
            if (s + 20 < kSeconds) {
                const Place q = dumps[s + 20].places.at(path);
                EXPECT_GT(std::hypot(q.x - p.x, q.z - p.z), 2.0f) << "stood still from " << s << " s to " << s + 20 << " s";
            }
        }
    }
    EXPECT_GE(cars, 30);
}

}  // namespace
