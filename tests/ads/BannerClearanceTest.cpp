/*
 * Checks that a canvas with BannerClearance moves its content down by the banner's height once the
 * strip is on screen, and leaves it in place in a scene without ads. Both tests load a scene, add
 * the same caption and read its top pixel after the banner's load time has passed.
 */
#include "ads/BannerClearance.h"

#include "platform/services/ads/BannerView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITree.h"
#include "tests/ads/AdsTestScene.h"

namespace {

using engine::Object;

class BannerClearanceTest : public AdsTest {
protected:
    // A canvas keeping clear of the banner, with a caption near its top edge.
    static Object& CaptionUnderTheTop() {
        Object* canvas = Object::Create("GameCanvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<BannerClearance>();
        Object* caption = Object::Create("Caption", &canvas->transform());
        auto* rect = caption->AddComponent<engine::RectTransform>();
        // With anchors and pivot at the top centre, the position runs from the canvas's top edge
        // to the caption's own, so -30 puts that edge 30 pixels down.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
        rect->anchoredPosition = {0, -30};
        rect->sizeDelta = {760, 90};
        return *caption;
    }
    static float TopPixel(const Object& o) {
        engine::UINode node;
        EXPECT_TRUE(engine::UITree::Locate(o, node));
        return node.ScreenBounds().y;
    }
};

TEST_F(BannerClearanceTest, TheInterfaceMovesBelowTheBannerOnceItIsOnScreen) {
    Load("menu");  // the scene's banner script requests the banner
    const Object& caption = CaptionUnderTheTop();
    Run(0.1);
    EXPECT_FLOAT_EQ(TopPixel(caption), 30.0f) << "no banner yet: the caption keeps its place";
    // Together with the 0.1 seconds before, this passes the one second a banner takes to load.
    Run(kLoad);
    ASSERT_NE(Object::Find("/AdBanner/Strip"), nullptr);
    EXPECT_FLOAT_EQ(TopPixel(caption), 30.0f + engine::BannerView::kHeight) << "clear of the banner";
}

TEST_F(BannerClearanceTest, WithoutABannerScriptTheInterfaceKeepsTheWholeScreen) {
    Load("level");  // no ads here
    const Object& caption = CaptionUnderTheTop();
    Run(kLoad + 0.5);
    EXPECT_FLOAT_EQ(TopPixel(caption), 30.0f);
}

}  // namespace
