// The bloom post-process: a glow round a bright lamp at the quality levels
// that have it, nothing at the lowest.
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::Object;

class BloomTest : public RenderFixture {
protected:
    // A small glowing white cube 5 m ahead of a camera on black, its bloom as asked.
    engine::Bloom* Lamp() {
        auto* camera = Object::Create("Camera")->AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClear::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        camera->LookAt({0, 0, 5});
        auto* lamp = Object::Create("Lamp")->AddComponent<engine::MeshRenderer>();
        lamp->sharedMesh = engine::MeshBuilder::Box({0.6f, 0.6f, 0.6f});
        lamp->sharedMaterial = engine::Material::Get("BloomLamp");
        lamp->sharedMaterial->color = {1, 1, 1, 1};
        lamp->sharedMaterial->emission = {1, 1, 1};
        lamp->castShadows = false;
        lamp->transform().SetPosition({0, 0, 5});
        engine::Bloom* bloom = camera->gameObject().AddComponent<engine::Bloom>();
        bloom->threshold = 0.7f;
        bloom->intensity = 1.0f;
        return bloom;
    }
    // Brightness just beside the cube (its picture is about 19 pixels across round the middle), in its middle
    // and in a far corner, with the bloom on or off.
    struct Look {
        float beside, middle, corner;
        bool bloomRan;
    };
    Look Shot(engine::Bloom& bloom, bool on) {
        bloom.SetEnabled(on);
        const engine::Image image = Capture();
        return {Brightness(image, 172, 86, 178, 94), Brightness(image, 157, 87, 163, 93), Brightness(image, 0, 0, 20, 20),
                renderer->lastFrame().bloom};
    }
};

TEST_F(BloomTest, ABrightLampGlowsIntoItsNeighbourhoodAtTheHigherLevelsOnly) {
    engine::Bloom* bloom = Lamp();
    struct Case {
        int level;
        bool glows;
    };
    const Case cases[] = {{2, true}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::QualitySettings::levelName(c.level));
        engine::QualitySettings::SetQualityLevel(c.level);
        const Look off = Shot(*bloom, false);
        const Look on = Shot(*bloom, true);
        EXPECT_FALSE(off.bloomRan);
        EXPECT_EQ(on.bloomRan, c.glows);
        EXPECT_GT(off.middle, 240.0f) << "the lamp itself is white";
        EXPECT_LT(off.beside, 5.0f) << "and black round it without the bloom";
        if (c.glows) {
            EXPECT_GT(on.beside, off.beside + 25.0f) << "a glow round the lamp";
        } else {
            EXPECT_FLOAT_EQ(on.beside, off.beside) << "no glow at the lowest level";
        }
        EXPECT_GT(on.middle, 240.0f);
        EXPECT_LT(on.corner, 2.0f) << "the glow stays near the lamp";
    }
}

TEST_F(BloomTest, NothingBelowTheThresholdGlows) {
    engine::Bloom* bloom = Lamp();
    engine::Material::Get("BloomLamp")->emission = {0.35f, 0.35f, 0.35f};
    engine::Material::Get("BloomLamp")->color = {0.3f, 0.3f, 0.3f, 1};
    const Look off = Shot(*bloom, false);
    const Look on = Shot(*bloom, true);
    EXPECT_TRUE(on.bloomRan);
    EXPECT_NEAR(on.beside, off.beside, 1.0f) << "a grey lamp under the threshold of 0.7 gets no glow";
}

}  // namespace
