// The game's head-on wall test, headless, for every car model: at full
// throttle and nitro each one hits the wall at full speed (its part
// detachment gets the blow), stops in front of the wall and stays on the
// ground, instead of sinking under the wall and the ground.
#include <sstream>
#include <string>
#include <vector>

#include "platform/vehicle/CarHandling.h"
#include "tests/support/ProgramRunTest.h"

namespace {

class WallStopTest : public ProgramRunTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }
};

// The wall's face is at z 600 and the ground at y 0.
constexpr float kFrontOfWall = 599.5f;
constexpr float kBelowGround = -0.2f;

struct Position {
    bool found = false;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// The position of the object at path in the last `dump objects` of the output.
Position LastDumped(const std::string& out, const std::string& path) {
    Position p;
    std::istringstream lines(out);
    std::string line;
    const std::string prefix = path + "\t";
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream fields(line.substr(prefix.size()));
        int active = 0;
        p.found = static_cast<bool>(fields >> active >> p.x >> p.y >> p.z);
    }
    return p;
}

// The forward part of the first collision vector the part detachment got.
float FirstBlow(const std::string& out) {
    const std::string key = "[DisassembleManager] Disassemble((";
    const size_t at = out.find(key);
    if (at == std::string::npos) return 0.0f;
    std::istringstream fields(out.substr(at + key.size()));
    float x = 0.0f, y = 0.0f, z = 0.0f;
    char comma = 0;
    fields >> x >> comma >> y >> comma >> z;
    return z;
}

TEST_P(WallStopTest, StopsInFrontOfTheWallOnTheGround) {
    const std::string car = "/Cars/" + GetParam();
    const auto r = Run(R"(until active /Canvas/Briefing 5
click /Canvas/Briefing/Panel/StartButton
wait 3.7
hold throttle 1
hold nitro 1
until inactive /Canvas/Dashboard 60
# Three game seconds and more after the hit, the dummy's slow motion included.
wait 8
dump objects )" + car + "\n",
                       "--scene HeadOnCrashTest --car " + GetParam());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Over 150 km/h at the wall: the blow is a big one (the hook scales m/s by a fiftieth).
    EXPECT_LT(FirstBlow(r.out), -0.8f) << r.out;
    const Position end = LastDumped(r.out, car);
    ASSERT_TRUE(end.found) << r.out;
    EXPECT_LT(end.z, kFrontOfWall) << r.out;
    EXPECT_GT(end.y, kBelowGround) << r.out;
}

std::vector<std::string> Models() {
    std::vector<std::string> models;
    for (const engine::CarHandling& h : engine::CarHandling::All()) models.push_back(h.model);
    return models;
}

INSTANTIATE_TEST_SUITE_P(EveryCar, WallStopTest, ::testing::ValuesIn(Models()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
