#include <filesystem>
#include <string>

#include "platform/render/Image.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ProgramRunTest.h"

namespace {

// Whole views of the game as a player sees them, compared with committed
// pictures (UPDATE_GOLDEN=1 writes them, after a deliberate change of look).
class LooksRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = CRASHTEST_ASSETS_DIR;
    }

    // A screenshot of the scene after the script, at a small screen size.
    engine::Image Shot(const std::string& scene, const std::string& script) {
        const std::string file = (dir / "shot.png").string();
        const Result r = Run(script + "screenshot " + file + "\n", "--scene " + scene + " --screen 480x270");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        engine::Image image;
        std::string error;
        EXPECT_TRUE(engine::Image::ReadPng(file, image, error)) << error;
        return image;
    }
};

// The wall crash test's briefing over the facility: interface, sky, textured ground.
TEST_F(LooksRunTest, TheBriefingMatchesTheGoldenPicture) {
    const engine::Image shot = Shot("WallCrashTest", "until active /Canvas/Briefing 10\nwait 1\n");
    ExpectMatchesGolden(shot, "golden_briefing", 0.03);
}

// Cars in the hall's studio light: clear-coated paint mirroring the light, glass, tyres.
TEST_F(LooksRunTest, ACarInTheStudioLightMatchesTheGoldenPicture) {
    const engine::Image shot = Shot("angar", "wait 2\n");
    ExpectMatchesGolden(shot, "golden_studio_car", 0.03);
}

}  // namespace
