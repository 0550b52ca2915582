/*
 * Drags the knob of an on-screen stick with made-up pointer events and checks the "Horizontal" and
 * "Vertical" axes it holds, then uses it to walk a player. The scene is a small canvas built from
 * JSON text rather than the driving HUD. Offsets are given in screen pixels with y down, while the
 * axes and the knob's position have y up, so a push up the screen has to come out as a positive
 * "Vertical".
 */
#include <glm/geometric.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/player/OnScreenStick.h"
#include "platform/vehicle/player/WalkingPlayer.h"
#include "tests/vehicle_ui/HudFixture.h"

namespace {

using engine::Input;

// A stick of 300x300 canvas units whose centre is at (300, 300) from the
// bottom-left corner: screen pixel (300, 780) on the 1920x1080 screen.
const char* const kStick = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [300, 300], "sizeDelta": [300, 300]},
      {"type": "UIImage", "sprite": "circle"},
      {"type": "OnScreenStick", "knob": "/Canvas/Stick/Knob"}],
     "children": [
      {"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [120, 120]},
        {"type": "UIImage", "sprite": "knob", "raycastTarget": false}]}]}]}
]})";

class OnScreenStickTest : public HudTest {
protected:
    // Build() activates the scene and runs a frame, so the stick and its knob are in place before
    // they are looked up.
    void SetUp() override {
        HudTest::SetUp();
        Build(kStick);
        stick = Find("/Canvas/Stick")->GetComponent<engine::OnScreenStick>();
        knob = Find("/Canvas/Stick/Knob")->GetComponent<engine::RectTransform>();
    }

    const glm::vec2 centre{300.0f, 780.0f};
    engine::OnScreenStick* stick = nullptr;
    engine::RectTransform* knob = nullptr;
};

TEST_F(OnScreenStickTest, TheKnobFollowsTheThumbWithinTheCircleAndHoldsTheAxes) {
    struct Case {
        const char* what;
        glm::vec2 offset;  // screen pixels from the centre, y down
        glm::vec2 axes;
    };
    // The stick's half width of 150 is a full axis: 75 / 150 = 0.5. The last offset is about 849
    // long and is shortened to length 1 with its direction kept, which gives 0.7071 on both axes.
    const Case cases[] = {
        {"halfway right", {75.0f, 0.0f}, {0.5f, 0.0f}},
        {"fully up: the screen's up is forward", {0.0f, -150.0f}, {0.0f, 1.0f}},
        {"far beyond the rim, down-left: held on the rim", {-600.0f, 600.0f}, {-0.7071f, -0.7071f}},
    };
    // Pressed once for all the cases, which are moves of the same held thumb. The press is at the
    // centre, so it adds no offset of its own.
    events->PointerDown(centre, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events->PointerMove(centre + c.offset, 2);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axes.x, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.axes.y, 1e-3f);
        // One canvas unit is one pixel on this screen, so the knob should sit at the axes times
        // the radius of 150.
        EXPECT_LT(glm::length(knob->anchoredPosition - c.axes * 150.0f), 0.5f);
    }
    // The thumb rises far outside the stick, and that must still let go of both axes and centre
    // the knob.
    events->PointerUp(centre + glm::vec2(-600.0f, 600.0f), 2);
    EXPECT_FALSE(Input::IsControlHeld("Horizontal"));
    EXPECT_FALSE(Input::IsControlHeld("Vertical"));
    EXPECT_EQ(knob->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(OnScreenStickTest, PushingTheStickUpWalksThePlayerForward) {
    engine::Object* floor = engine::Object::Create("Floor");
    floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->size = {40.0f, 1.0f, 40.0f};
    floor->isStatic = true;
    auto* player = engine::Object::Create("Player")->AddComponent<engine::WalkingPlayer>();
    events->PointerDown(centre, 1);
    events->PointerMove(centre + glm::vec2(0.0f, -150.0f), 1);
    // Sixty frames of 1/60 s make one second, so the distance walked should equal the walking
    // speed.
    Frames(60);
    EXPECT_NEAR(player->transform().position().z, player->walkSpeed * 1.0f, 0.1f);
    events->PointerUp(centre, 1);
    // Taken after the release and before another frame runs, so the equality below shows that the
    // player stops at once, without coasting.
    const float stopped = player->transform().position().z;
    Frames(10);
    EXPECT_FLOAT_EQ(player->transform().position().z, stopped);
}

}  // namespace
