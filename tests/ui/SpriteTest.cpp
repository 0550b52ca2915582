#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/UITree.h"
#include "tests/ui/UiTestScene.h"

namespace {

using engine::Sprite;

TEST(SpriteTest, EveryNamedSpriteIsDrawnWithInkAndClearSpace) {
    for (const std::string& name : Sprite::Names()) {
        SCOPED_TRACE(name);
        const auto sprite = Sprite::Named(name);
        ASSERT_NE(sprite, nullptr);
        ASSERT_GT(sprite->width(), 0);
        ASSERT_EQ(sprite->pixels().size(), static_cast<size_t>(sprite->width() * sprite->height() * 4));
        int opaque = 0;
        int clear = 0;
        for (size_t i = 3; i < sprite->pixels().size(); i += 4) {
            opaque += sprite->pixels()[i] > 200;
            clear += sprite->pixels()[i] == 0;
        }
        EXPECT_GT(opaque, 0);
        // Only the plain white sprite fills its square; every shape leaves space around it.
        if (name != "white") {
            EXPECT_GT(clear, 0);
        }
        // Sliced borders leave a middle to stretch.
        EXPECT_LT(sprite->border.x + sprite->border.z, static_cast<float>(sprite->width()));
        EXPECT_LT(sprite->border.y + sprite->border.w, static_cast<float>(sprite->height()));
        // Drawn once: every use shares it.
        EXPECT_EQ(Sprite::Named(name), sprite);
    }
    for (const char* wanted : {"star_full", "star_empty", "button", "panel", "circle", "arrow", "icon_pause",
                               "digit_1", "digit_2", "digit_3"}) {
        EXPECT_NE(Sprite::Named(wanted), nullptr) << wanted;
    }
}

TEST(SpriteTest, UnknownNamesAndBadPixelsAreReportedOnceAndGiveNoSprite) {
    engine::Log::Clear();
    EXPECT_EQ(Sprite::Named("unicorn"), nullptr);
    EXPECT_EQ(Sprite::Named("unicorn"), nullptr);
    const auto& lines = engine::Log::Captured();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "sprite 'unicorn' does not exist; the image stays plain"), 1);

    const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Sprite::FromRGBA(0, 10, pixels), nullptr);
    EXPECT_EQ(Sprite::FromRGBA(2, 1, nullptr), nullptr);
    EXPECT_TRUE(engine::Log::Contains("image of 0x10 pixels refused"));
    const auto made = Sprite::FromRGBA(2, 1, pixels);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->pixels(), std::vector<uint8_t>(pixels, pixels + 8));
}

// An image of 800x200 in the middle of the screen (x 560..1360, y 440..640).
class ImageTest : public UiTest {
protected:
    engine::UIImage* MakeImage(const std::string& imageFields) {
        Build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Image", "components": [{"type": "RectTransform", "sizeDelta": [800, 200]},
              {"type": "UIImage")" + imageFields + "}]}]}]}");
        return Find("/Canvas/Image")->GetComponent<engine::UIImage>();
    }
    void Draw() { engine::UIRenderer::BuildMesh(engine::UITree::ScreenSize(), mesh); }
    // The pixel x of every quad's left and right edges, in drawing order.
    std::vector<std::pair<float, float>> QuadSpans() const {
        std::vector<std::pair<float, float>> spans;
        const auto& v = mesh.vertices();
        for (size_t i = 0; i + 5 < v.size(); i += 6) {
            float lo = 1e9f;
            float hi = -1e9f;
            for (size_t k = i; k < i + 6; ++k) {
                lo = std::min(lo, v[k].position.x);
                hi = std::max(hi, v[k].position.x);
            }
            spans.emplace_back(lo, hi);
        }
        return spans;
    }
    engine::UIMesh mesh;
};

TEST_F(ImageTest, AFilledImageShowsItsShareFromTheLeftEdge) {
    auto* image = MakeImage(R"(, "sprite": "bar", "imageType": "Filled", "fillAmount": 0.25)");
    Draw();
    ASSERT_EQ(mesh.quadCount(), 1u);
    EXPECT_NEAR(QuadSpans()[0].first, 560, 0.01f);
    EXPECT_NEAR(QuadSpans()[0].second, 760, 0.01f);
    // The texture is cut, not squeezed: the right edge samples a quarter of the way across.
    float rightU = 0;
    for (const auto& v : mesh.vertices()) rightU = std::max(rightU, v.uv.x);
    EXPECT_NEAR(rightU, 0.25f, 1e-6f);

    for (const auto& [fill, quads] : {std::pair{0.0f, 0u}, std::pair{-3.0f, 0u}, std::pair{7.0f, 1u}}) {
        SCOPED_TRACE(fill);
        image->fillAmount = fill;
        Draw();
        EXPECT_EQ(mesh.quadCount(), quads);
        if (quads) {
            EXPECT_NEAR(QuadSpans()[0].second, 1360, 0.01f);
        }
    }
}

TEST_F(ImageTest, ASlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    MakeImage(R"(, "sprite": "button", "imageType": "Sliced")");
    Draw();
    ASSERT_EQ(mesh.quadCount(), 9u);
    const float border = Sprite::Named("button")->border.x;  // pixels, at scale 1
    const auto spans = QuadSpans();
    EXPECT_NEAR(spans[0].second - spans[0].first, border, 0.01f);  // bottom-left corner
    EXPECT_NEAR(spans[1].second - spans[1].first, 800 - 2 * border, 0.01f);  // bottom edge
    EXPECT_NEAR(spans[2].second - spans[2].first, border, 0.01f);

    // Smaller than its two borders, the borders shrink together to fit: only
    // the four corners are left, each half the size.
    Find("/Canvas/Image")->GetComponent<engine::RectTransform>()->sizeDelta = {40, 40};
    Draw();
    ASSERT_EQ(mesh.quadCount(), 4u);
    for (const auto& [lo, hi] : QuadSpans()) {
        EXPECT_NEAR(hi - lo, 20, 0.01f);
        EXPECT_GE(lo, 940 - 0.01f);
        EXPECT_LE(hi, 980 + 0.01f);
    }
}

TEST_F(ImageTest, AnImageWithoutASpriteIsAPlainRectangleOfItsColour) {
    auto* image = MakeImage(R"(, "color": [0.2, 0.4, 0.6, 0.5])");
    Draw();
    ASSERT_EQ(mesh.batches().size(), 1u);
    EXPECT_EQ(mesh.batches()[0].texture, Sprite::White().get());
    EXPECT_EQ(mesh.vertices()[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    // A picture that failed to decode leaves the image plain, not broken.
    image->sprite = Sprite::FromRGBA(0, 0, nullptr);
    Draw();
    EXPECT_EQ(mesh.quadCount(), 1u);

    // A canvas group halves the alpha of everything below it; fully transparent draws nothing.
    auto* group = Find("/Canvas")->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    Draw();
    EXPECT_NEAR(mesh.vertices()[0].color.a, 0.25f, 1e-6f);
    group->alpha = 0.0f;
    Draw();
    EXPECT_EQ(mesh.quadCount(), 0u);
}

TEST_F(UiTest, SceneFilesNameSpritesAndAWrongNameIsRefused) {
    const auto errors = BuildErrors(R"({"objects": [{"name": "I", "components": [{"type": "UIImage", "sprite": "star_ful"}]}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/objects/0/components/0/sprite: unknown sprite 'star_ful' (sprites: arrow, bar,"),
              std::string::npos)
        << errors[0];
}

}  // namespace
