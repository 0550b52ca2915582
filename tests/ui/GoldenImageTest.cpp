#include <algorithm>
#include <cstdlib>

#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneBuilder.h"
#include "tests/support/GoldenImage.h"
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
    ExpectMatchesGolden(shot, "golden_end_panel", 0.005);
}

}  // namespace
