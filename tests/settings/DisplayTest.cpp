// The graphics quality slider, the safe-area inset of very wide screens and
// the interface's scale steps by aspect ratio.
#include <string>

#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "settings/CanvasSafeArea.h"
#include "settings/GraphicSlider.h"
#include "settings/SavedSettings.h"
#include "settings/ScaleController.h"
#include "tests/support/GameWorldTest.h"

namespace {

class DisplayTest : public GameWorldTest {
protected:
    void TearDown() override {
        engine::Screen::Override(0, 0);
        engine::Screen::OverrideSafeArea(std::nullopt);
        engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
        engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLevelCount - 1);
        GameWorldTest::TearDown();
    }

    struct Quality {
        GraphicSlider* graphics;
        engine::Slider* slider;
        engine::Text* name;
    };
    static Quality MakeQuality() {
        engine::Object* o = engine::Object::Create("Graphics");
        engine::Slider* slider = o->AddComponent<engine::Slider>();
        slider->minValue = 0.0f;
        slider->maxValue = 2.0f;
        slider->wholeNumbers = true;
        engine::Text* name = o->AddComponent<engine::Text>();
        name->text = "before";
        GraphicSlider* graphics = o->AddComponent<GraphicSlider>();
        graphics->qualitySlider = slider;
        graphics->qualityName = name;
        slider->onValueChanged.Add(graphics, engine::TypeRegistry::Find("GraphicSlider")->FindMethod("ChangeQualityLevel"));
        return {graphics, slider, name};
    }
};

TEST_F(DisplayTest, AFirstLaunchStartsAtLowWhateverTheRendererWasAt) {
    engine::QualitySettings::SetQualityLevel(2);
    const int highShadows = engine::QualitySettings::shadowMapSize();
    const Quality q = MakeQuality();
    Frames(1);
    EXPECT_FLOAT_EQ(q.slider->value, 0.0f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(q.name->text, "low");
    EXPECT_LT(engine::QualitySettings::shadowMapSize(), highShadows);
    EXPECT_FALSE(engine::QualitySettings::bloom());
}

TEST_F(DisplayTest, LaterLaunchesShowTheRenderersLevelAndAMoveChangesItAndIsBroughtBackNextRun) {
    engine::PlayerPrefs::SetInt("FirstLaunch", 0);
    engine::QualitySettings::SetQualityLevel(1);
    Quality q = MakeQuality();
    Frames(1);
    EXPECT_FLOAT_EQ(q.slider->value, 1.0f);
    EXPECT_EQ(q.name->text, "medium");

    const float lowScale = (engine::QualitySettings::SetQualityLevel(0), engine::QualitySettings::resolutionScale());
    engine::QualitySettings::SetQualityLevel(1);
    q.slider->SetValue(2.0f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(q.name->text, "high");
    EXPECT_TRUE(engine::QualitySettings::bloom());
    EXPECT_GT(engine::QualitySettings::resolutionScale(), lowScale);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("QualityLevel", -1), 2);

    // The next run's start scene brings the choice back before any slider shows.
    engine::World::Get().Reset();
    engine::QualitySettings::SetQualityLevel(0);
    engine::Object::Create("Settings")->AddComponent<SavedSettings>();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
}

TEST_F(DisplayTest, APositionPastTheLevelsLeavesTheName) {
    const Quality q = MakeQuality();
    Frames(1);
    q.slider->maxValue = 5.0f;
    q.slider->SetValueWithoutNotify(4.0f);
    q.graphics->DisplayQualityName();
    EXPECT_EQ(q.name->text, "low");
}

TEST_F(DisplayTest, AScreenTwiceAsWideAsTallKeepsTheCanvasClearOfTheNotchSide) {
    using O = engine::ScreenOrientation;
    struct Case {
        int width, height;
        O orientation;
        float left, right;  // offsets of the lower-left x and upper-right x
    };
    const Case cases[] = {
        {2340, 1080, O::LandscapeRight, 0.0f, -65.0f},
        {2340, 1080, O::LandscapeLeft, 65.0f, 0.0f},
        {2160, 1080, O::LandscapeRight, 0.0f, -65.0f},  // exactly 2:1
        {2160, 1080, O::LandscapeLeft, 65.0f, 0.0f},
        {2800, 1080, O::LandscapeRight, 0.0f, -65.0f},
        {2800, 1080, O::Portrait, 65.0f, 0.0f},       // any other way round: the left
        {1920, 1080, O::LandscapeRight, 10.0f, -10.0f},  // 16:9 keeps its own offsets
        {2159, 1080, O::LandscapeLeft, 10.0f, -10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                     std::to_string(static_cast<int>(c.orientation)));
        engine::World::Get().Reset();
        engine::Screen::Override(c.width, c.height);
        engine::Screen::SetOrientation(c.orientation);
        engine::Object* o = engine::Object::Create("Canvas");
        engine::RectTransform* rect = o->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->SetOffsetMin({10.0f, 0.0f});
        rect->SetOffsetMax({-10.0f, 0.0f});
        o->AddComponent<CanvasSafeArea>();
        Frames(1);
        EXPECT_FLOAT_EQ(rect->offsetMin().x, c.left);
        EXPECT_FLOAT_EQ(rect->offsetMax().x, c.right);
        EXPECT_FLOAT_EQ(rect->offsetMin().y, 0.0f);
        EXPECT_FLOAT_EQ(rect->offsetMax().y, 0.0f);
    }
}

TEST_F(DisplayTest, TurningTheDeviceMovesTheInsetToTheOtherSide) {
    engine::Screen::Override(2340, 1080);
    engine::Object* o = engine::Object::Create("Canvas");
    engine::RectTransform* rect = o->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    o->AddComponent<CanvasSafeArea>();
    Frames(1);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 65.0f);
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
    Frames(1);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, -65.0f);
}

TEST_F(DisplayTest, ACanvasWithoutARectangleGetsAFullScreenOneOnlyWhereItIsInset) {
    engine::Screen::Override(1920, 1080);
    engine::Object* narrow = engine::Object::Create("Canvas");
    narrow->AddComponent<CanvasSafeArea>();
    EXPECT_EQ(narrow->GetComponent<engine::RectTransform>(), nullptr);
    engine::Screen::Override(2400, 1080);
    engine::Object* wide = engine::Object::Create("Canvas");
    wide->AddComponent<CanvasSafeArea>();
    Frames(1);
    const engine::RectTransform* rect = wide->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->offsetMin(), glm::vec2(65.0f, 0.0f));
    EXPECT_EQ(rect->offsetMax(), glm::vec2(0.0f, 0.0f));
}

TEST_F(DisplayTest, TheElementScalesInThreeStepsByTheSafeAreasRatio) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {2400, 1080, 1.3f},  // 2.22
        {1700, 1000, 1.3f},  // exactly 1.7
        {1920, 1080, 1.3f},  // 1.78
        {1920, 1200, 1.2f},  // 1.6
        {1500, 1000, 1.2f},  // exactly 1.5
        {1024, 768, 1.0f},   // 1.33
        {1080, 1920, 1.0f},  // portrait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::World::Get().Reset();
        engine::Screen::Override(c.width, c.height);
        engine::Object* o = engine::Object::Create("Element");
        ScaleController* scale = o->AddComponent<ScaleController>();
        Frames(1);
        EXPECT_FLOAT_EQ(o->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(o->transform().localScale().z, c.scale);
        EXPECT_FLOAT_EQ(scale->screenWidth, static_cast<float>(c.width));
    }
}

TEST_F(DisplayTest, TheScaleFollowsTheSafeAreaAndANewScreenWidth) {
    engine::Screen::Override(2400, 1080);
    // The safe area, not the whole screen, decides: 1600 x 1080 (1.48) is the normal step.
    engine::Screen::OverrideSafeArea(engine::PixelRect{400, 0, 1600, 1080});
    engine::Object* o = engine::Object::Create("Element");
    o->AddComponent<ScaleController>();
    Frames(1);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
    engine::Screen::OverrideSafeArea(std::nullopt);
    engine::Screen::Override(1920, 1200);
    Frames(1);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.2f);
}

}  // namespace
