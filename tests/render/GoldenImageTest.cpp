#include <cstdlib>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "tests/render/RenderFixture.h"

namespace {

// The box and its lamp as the player sees them, with a stand-in interface
// panel drawn by an overlay, compared with the committed picture. Run with
// UPDATE_GOLDEN=1 to write a new picture after a deliberate change of look.
class GoldenImageTest : public RenderFixture {};

TEST_F(GoldenImageTest, LitBoxOnPlaneMatchesTheGoldenPicture) {
    LoadScene("lit_box_scene.json");
    engine::Object::Find("/Camera")->transform().LookAt(glm::vec3(0.0f, 0.6f, 0.0f));
    const int overlay = engine::Renderer::AddOverlay([](int w, int h) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(w / 20, h - h / 5, w / 3, h / 8);
        glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const engine::Image shot = Capture(480, 270);
    engine::Renderer::RemoveOverlay(overlay);

    const std::string golden = std::string(CRASHTEST_TEST_DATA) + "/golden_lit_box.png";
    std::string error;
    if (std::getenv("UPDATE_GOLDEN")) {
        ASSERT_TRUE(shot.WritePng(golden, error)) << error;
        GTEST_SKIP() << "wrote " << golden;
    }
    engine::Image expected;
    ASSERT_TRUE(engine::Image::ReadPng(golden, expected, error)) << error;
    ASSERT_EQ(expected.width, shot.width);
    ASSERT_EQ(expected.height, shot.height);
    // Drivers round differently: a pixel may stray a little, few may stray far.
    int strayPixels = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const auto a = shot.At(x, y), b = expected.At(x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > 24) ++strayPixels;
        }
    }
    const std::string actual = testing::TempDir() + "/golden_lit_box_actual.png";
    if (strayPixels > shot.width * shot.height / 100) shot.WritePng(actual, error);
    EXPECT_LE(strayPixels, shot.width * shot.height / 100) << "differing picture written to " << actual;
}

}  // namespace
