#include <algorithm>
#include <cstdlib>

#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneBuilder.h"
#include "tests/ui/UiTestScene.h"

namespace {

// The end panel of a crash test as the player sees it, drawn off screen and
// compared with the committed picture, so that a broken shader, sprite, text
// or layout shows. Run with UPDATE_GOLDEN=1 to write a new picture after a
// deliberate change of look.
TEST_F(UiTest, TheEndPanelMatchesTheGoldenPicture) {
    std::string error;
    if (!engine::Display::EnsureContext(error)) GTEST_SKIP() << "no GL context here: " << error;
    engine::Renderer& renderer = engine::Renderer::Install();
    const int width = 640;
    const int height = 360;
    engine::Screen::Override(width, height);
    engine::BuiltObjects built;
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::SceneBuilder::BuildFile(std::string(CRASHTEST_TEST_DATA) + "/ui_panel_scene.json", built, errors))
        << (errors.empty() ? "" : errors[0]);
    engine::SceneBuilder::Activate(std::move(built), engine::World::Get().activeSceneId());
    Frames(2);  // the locked button takes its grey look

    engine::Image shot;
    ASSERT_TRUE(renderer.Capture(width, height, shot, error)) << error;
    const std::string golden = std::string(CRASHTEST_TEST_DATA) + "/golden_end_panel.png";
    if (std::getenv("UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.WritePng(golden, error)) << error;
        GTEST_SKIP() << "wrote " << golden;
    }
    engine::Image expected;
    ASSERT_TRUE(engine::Image::ReadPng(golden, expected, error)) << error;
    ASSERT_EQ(expected.width, shot.width);
    ASSERT_EQ(expected.height, shot.height);
    // Drivers round and filter a little differently: a pixel may stray a little, few may stray far.
    int stray = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const auto a = shot.At(x, y);
            const auto b = expected.At(x, y);
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24) ++stray;
        }
    }
    const std::string actual = testing::TempDir() + "/golden_end_panel_actual.png";
    if (stray > shot.width * shot.height / 200) shot.WritePng(actual, error);
    EXPECT_LE(stray, shot.width * shot.height / 200) << "differing picture written to " << actual;
}

}  // namespace
