// Oil drums painted from the palette, the seeded random source choosing.
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneBuilder.h"
#include "scenery/BarrelPaint.h"
#include "tests/support/GameWorldTest.h"

namespace {

class BarrelPaintTest : public GameWorldTest {
protected:
    // A row of count game drums painted as they appear, and the paint each
    // shows once all are painted (the drums share one material in the prefab:
    // painting one must not repaint the others).
    static std::vector<glm::vec4> PaintRow(int count) {
        std::vector<engine::MeshRenderer*> drums;
        for (int i = 0; i < count; ++i) {
            engine::Object* drum = engine::SceneBuilder::Instantiate("props/Barrel", {1.1f * i, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
            if (!drum) {
                ADD_FAILURE() << "no drum";
                return {};
            }
            drum->AddComponent<BarrelPaint>();
            drums.push_back(drum->transform().Find("Drum")->object().GetComponent<engine::MeshRenderer>());
        }
        std::vector<glm::vec4> paints;
        for (const engine::MeshRenderer* drum : drums) paints.push_back(drum->material()->color);
        return paints;
    }
};

TEST_F(BarrelPaintTest, ARowOfDrumsTakesSeveralColoursOfThePaletteAndTheSameSeedTheSameOnes) {
    const std::vector<glm::vec4> palette = BarrelPaint().palette;
    engine::Random::Seed(3);
    const std::vector<glm::vec4> first = PaintRow(24);
    std::set<std::tuple<float, float, float>> seen;
    for (const glm::vec4& paint : first) {
        EXPECT_NE(std::find(palette.begin(), palette.end(), paint), palette.end()) << "a colour of the palette";
        seen.insert({paint.r, paint.g, paint.b});
    }
    EXPECT_GE(seen.size(), 4u) << "not all one colour";

    engine::World::Get().Reset();
    engine::Random::Seed(3);
    EXPECT_EQ(PaintRow(24), first) << "a replay paints them alike";
}

}  // namespace
