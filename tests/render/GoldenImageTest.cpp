#include <cstdlib>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

// The box and its lamp as the player sees them, with a stand-in interface
// panel drawn by an overlay, compared with the committed picture. Run with
// UPDATE_GOLDEN=1 to write a new picture after a deliberate change of look.
class GoldenImageTest : public RenderFixture {};

TEST_F(GoldenImageTest, LitBoxOnPlaneMatchesTheGoldenPicture) {
    LoadScene("lit_box_scene.json");
    engine::Object::Find("/Camera")->transform().LookAt(glm::vec3(0.0f, 0.6f, 0.0f));
    engine::Subscription overlay = engine::Renderer::AddOverlay([](int w, int h) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(w / 20, h - h / 5, w / 3, h / 8);
        glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    const engine::Image shot = Capture(480, 270);
    overlay.Reset();

    ExpectMatchesGolden(shot, "golden_lit_box", 0.01);
}

// Texture, sunlight with soft shadow edges, the sky's clouds and the hills on
// the horizon: brick and mortar, concrete slabs, asphalt with its line, grass.
TEST_F(GoldenImageTest, ABrickWallInTheSunMatchesTheGoldenPicture) {
    LoadScene("textured_wall_scene.json");
    engine::Object::Find("/Camera")->transform().LookAt(glm::vec3(1.0f, 1.4f, 3.0f));
    ExpectMatchesGolden(Capture(480, 270), "golden_textured_wall", 0.02);
}

}  // namespace
