// The paint panel of the real "angar 1" scene, in-process: its tabs, and the
// mirror slider the panels may carry.
#include "garage/GetSliderValue.h"
#include "platform/core/Settings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIImage.h"
#include "tests/support/GameWorldTest.h"

namespace {

class PaintPanelTest : public GameWorldTest {};

TEST_F(PaintPanelTest, TheTabBeingEditedIsGreenAndTheOtherWhite) {
    ASSERT_TRUE(LoadFile("angar 1", engine::AppPaths::Asset("scenes/angar 1.json")));
    // The scene runs for a second before the first click, so the panel is opened in a garage that
    // is already going.
    Seconds(1.0f);
    Click("/Canvas/CustomTypes/Paint");
    const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f}, white{1.0f};
    // The images are looked up once and read again after each click, so the test relies on the
    // panel recolouring its tabs in place rather than replacing them.
    auto* body = Find("/Canvas/PaintPanel/BodyTab")->GetComponent<engine::UIImage>();
    auto* smoke = Find("/Canvas/PaintPanel/SmokeTab")->GetComponent<engine::UIImage>();
    EXPECT_EQ(body->color, green) << "the body is edited first";
    EXPECT_EQ(smoke->color, white);
    Click("/Canvas/PaintPanel/SmokeTab");
    EXPECT_EQ(smoke->color, green);
    EXPECT_EQ(body->color, white);
    Click("/Canvas/PaintPanel/BodyTab");
    EXPECT_EQ(body->color, green);
    EXPECT_EQ(smoke->color, white);
    auto* lights = Find("/Canvas/PaintPanel/HeadlightsTab")->GetComponent<engine::UIImage>();
    EXPECT_EQ(lights->color, white);
    // Headlights are reached from smoke, not from body, so the tab just left has to turn white
    // while the body tab, left earlier, has to stay white.
    Click("/Canvas/PaintPanel/SmokeTab");
    Click("/Canvas/PaintPanel/HeadlightsTab");
    EXPECT_EQ(lights->color, green);
    EXPECT_EQ(smoke->color, white);
    EXPECT_EQ(body->color, white);
}

TEST_F(PaintPanelTest, AMirrorSliderFollowsItsTargetAtAHundredTimesTheScale) {
    auto* target = engine::Object::Create("Target")->AddComponent<engine::Slider>();
    engine::Object* mirrorObject = engine::Object::Create("Mirror");
    auto* mirror = mirrorObject->AddComponent<engine::Slider>();
    // The mirror needs a range that holds a hundred times the target's value: 0.37 is to read 37
    // and 1 is to read 100.
    mirror->maxValue = 100.0f;
    mirrorObject->AddComponent<GetSliderValue>()->targetSlider = target;
    target->SetValue(0.37f);
    // Nothing here writes the mirror's value, so frames must pass for the component to carry it
    // over. The first change gets two frames, as the component has only just been added; the later
    // one must arrive within one.
    Frames(2);
    EXPECT_FLOAT_EQ(mirror->value, 37.0f);
    target->SetValue(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(mirror->value, 100.0f);
}

}  // namespace
