/*
 * Feeds made-up mouse, finger, gamepad and tilt input to the input system and checks what the game
 * can read of it. Injected input is read back only after a frame has run, so each step injects,
 * runs a frame and then looks. The results are seen in two ways: by asking Input for the current
 * state, and through a listener that collects the pointer steps in the order they are sent. That
 * collection is not emptied within a test, so its indices and counts run on from the test's start.
 * Pointer 0 is the mouse, and the tests use 1 and up for fingers.
 */
#include <vector>

#include "tests/input/InputFixture.h"

using engine::Input;
using engine::PointerEvent;
using engine::PointerPhase;
using engine::TouchPhase;

namespace {

class PointerTest : public InputFixture {
protected:
    void SetUp() override {
        // The input system is installed first, so the listener joins the one the test will use.
        InputFixture::SetUp();
        listening = Input::pointerSteps().Subscribe([this](const PointerEvent& e) { events.push_back(e); });
    }
    // Declared before the subscription, so it is destroyed after it: the listener writes into this
    // list.
    std::vector<PointerEvent> events;
    engine::Subscription listening;
};

// Compares exactly, without a tolerance, because injected positions are to come through unscaled
// and the whole numbers used here are exact as floats.
void ExpectEvent(const PointerEvent& e, int id, float x, float y, PointerPhase phase) {
    EXPECT_EQ(e.id, id);
    EXPECT_EQ(e.x, x);
    EXPECT_EQ(e.y, y);
    EXPECT_EQ(e.phase, phase);
}

TEST_F(PointerTest, MouseClickIsAPointerAndATouch) {
    Input::InjectPointer({0, 100, 200, PointerPhase::Down});
    Frame();
    ASSERT_EQ(events.size(), 1u);
    ExpectEvent(events[0], 0, 100, 200, PointerPhase::Down);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::InjectPointer({0, 150, 200, PointerPhase::Move});
    Frame();
    ASSERT_EQ(events.size(), 2u);
    ExpectEvent(events[1], 0, 150, 200, PointerPhase::Move);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The change since the frame before: x went from 100 to 150 and y stayed, which gives (50, 0).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(50, 0));

    // A frame with nothing injected turns the held touch stationary and keeps the button down. It
    // sends no pointer step either, or the count of 4 after the release would be 5.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::InjectPointer({0, 150, 210, PointerPhase::Up});
    Frame();
    ASSERT_EQ(events.size(), 4u) << "the move to the release point, then the release";
    ExpectEvent(events[2], 0, 150, 210, PointerPhase::Move);
    ExpectEvent(events[3], 0, 150, 210, PointerPhase::Up);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is still listed during the frame of its release, so that code asking once a
    // frame can see the end. It is gone a frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerTest, MouseMovingWithoutAButtonIsNoPointer) {
    Input::InjectPointer({0, 10, 10, PointerPhase::Move});
    Input::InjectPointer({0, 40, 30, PointerPhase::Move});
    Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Input::touchCount(), 0);
    // Both moves fall in one frame and the last one decides the position.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(40, 30));
}

TEST_F(PointerTest, OtherMouseButtonsAreNoTouch) {
    Input::InjectMouseButton(1, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(events.empty());
    // Asking for a button that nothing has pressed gives false.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(PointerTest, TwoFingersAreSeparateTouches) {
    Input::InjectPointer({1, 10, 10, PointerPhase::Down});
    Input::InjectPointer({2, 500, 300, PointerPhase::Down});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(500, 300));

    Input::InjectPointer({1, 10, 10, PointerPhase::Up});
    Input::InjectPointer({2, 520, 300, PointerPhase::Move});
    Frame();
    // The ended finger keeps index 0 for this frame, so finger 2 is still at index 1. In the next
    // frame finger 2 moves up to index 0. An index therefore does not follow a finger from frame
    // to frame, but fingerId does.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "fingers are not the mouse";
    // Two presses, one release and one move. Finger 1 is released where it was pressed, so no
    // extra move comes before its release, unlike the mouse release above that ended at a new
    // place.
    EXPECT_EQ(events.size(), 4u);
}

// A finger starts with a press; without one, neither its move nor its release reaches the
// listeners or makes a touch.
TEST_F(PointerTest, MoveOrReleaseOfAFingerNeverDownIsIgnored) {
    Input::InjectPointer({3, 10, 10, PointerPhase::Move});
    Input::InjectPointer({3, 10, 10, PointerPhase::Up});
    Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerTest, BadTouchIndexGivesADefaultTouch) {
    const engine::Touch t = Input::GetTouch(4);
    // The default touch has the same id as the mouse, so the id alone does not tell a real touch
    // from a missing one; touchCount does.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(engine::Log::Contains("GetTouch: index 4"));
}

TEST_F(PointerTest, RemovedListenerHearsNothing) {
    std::vector<PointerEvent> second;
    engine::Subscription hearing = Input::pointerSteps().Subscribe([&](const PointerEvent& e) { second.push_back(e); });
    hearing.Reset();
    Input::InjectPointer({1, 5, 5, PointerPhase::Down});
    Frame();
    EXPECT_TRUE(second.empty());
    // The fixture's own listener did hear the press, which shows that it was sent and that only
    // the removed listener missed it.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PointerTest, ListenerMayRemoveItselfWhileCalled) {
    // Declared ahead of the Subscribe call because the listener has to reach its own subscription
    // to drop it.
    engine::Subscription hearing;
    int calls = 0;
    hearing = Input::pointerSteps().Subscribe([&](const PointerEvent&) {
        ++calls;
        hearing.Reset();
    });
    // Both steps go out in the same frame, so the removal must count from the very next step. The
    // other listener must still get both.
    Input::InjectPointer({1, 5, 5, PointerPhase::Down});
    Input::InjectPointer({1, 6, 5, PointerPhase::Move});
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(PointerTest, GamepadButtonsFollowFrames) {
    Input::InjectGamepadButton(1, engine::GamepadButton::Start, true);
    Frame();
    EXPECT_EQ(Input::gamepadCount(), 2) << "injecting into pad 1 connects pads 0 and 1";
    EXPECT_TRUE(Input::GetGamepadButtonDown(1, engine::GamepadButton::Start));
    EXPECT_FALSE(Input::GetGamepadButton(0, engine::GamepadButton::Start));
    // With no new input the button stays held, but its "down" answer is true only in the frame of
    // the press.
    Frame();
    EXPECT_TRUE(Input::GetGamepadButton(1, engine::GamepadButton::Start));
    EXPECT_FALSE(Input::GetGamepadButtonDown(1, engine::GamepadButton::Start));
    EXPECT_FALSE(Input::GetGamepadButton(5, engine::GamepadButton::Start)) << "a pad that is not there";
    Input::InjectGamepadAxis(0, engine::GamepadAxis::TriggerRight, 1.7f);
    Frame();
    EXPECT_EQ(Input::GetGamepadAxis(0, engine::GamepadAxis::TriggerRight), 1.0f) << "clamped to its range";
}

TEST_F(PointerTest, AccelerationIsZeroUntilInjected) {
    Frame();
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.0f));
    Input::InjectAcceleration({0.1f, -0.98f, 0.0f});
    Frame();
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.1f, -0.98f, 0.0f));
}

}  // namespace
