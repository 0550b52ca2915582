/*
 * Drives the on-screen driving controls with made-up pointer events and reads the result back as
 * named controls such as "throttle" and "steer" from Input. The HUD is built anew for each test,
 * and positions are looked up from the laid-out widgets, so a press lands where a finger would.
 * Changes to the settings flags are followed by a frame before anything is checked, because the
 * HUD picks its steering scheme up from them as frames run. The wheel tests build on the same
 * fixture and add finger drags round the rim.
 */
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/controls/SteeringWheel.h"
#include "tests/vehicle_ui/HudFixture.h"

namespace {

using engine::Input;

class DrivingControlsTest : public HudTest {
protected:
    // The base set-up comes first: building the HUD runs a frame, and the tests need the event
    // system it installs. That frame also lays the widgets out before Centre() asks for their
    // pixels.
    void SetUp() override {
        HudTest::SetUp();
        BuildHud();
    }
};

TEST_F(DrivingControlsTest, AButtonHoldsItsControlUntilThePointerRisesWherever) {
    struct Case {
        const char* path;
        const char* control;
        float value;
    };
    const Case cases[] = {
        {"/HUD/Controls/Gas", "throttle", 1.0f},       {"/HUD/Controls/Brake", "brake", 1.0f},
        {"/HUD/Controls/Handbrake", "handbrake", 1.0f}, {"/HUD/Controls/Nitro", "nitro", 1.0f},
        {"/HUD/Controls/Arrows/Left", "steer", -1.0f},  {"/HUD/Controls/Arrows/Right", "steer", 1.0f},
    };
    // Both arrows drive "steer", so a case that failed to let go would show up in the next one's
    // check that the control is free.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const glm::vec2 at = Centre(c.path);
        EXPECT_FALSE(Input::IsControlHeld(c.control));
        // The pointer id must be the same in the press, the move and the release, since the id
        // ties them to one finger.
        events->PointerDown(at, 3);
        EXPECT_TRUE(Input::IsControlHeld(c.control));
        EXPECT_FLOAT_EQ(Input::GetControl(c.control), c.value);
        // No pointer event is sent during these frames, so the value has to last on the press
        // alone.
        Frames(5);
        EXPECT_FLOAT_EQ(Input::GetControl(c.control), c.value) << "held across frames";
        // The finger slides off the button before it rises: still a release.
        events->PointerMove({960.0f, 200.0f}, 3);
        events->PointerUp({960.0f, 200.0f}, 3);
        EXPECT_FALSE(Input::IsControlHeld(c.control));
    }
}

TEST_F(DrivingControlsTest, GasAndSteeringAreHeldByTwoFingersAtOnce) {
    events->PointerDown(Centre("/HUD/Controls/Gas"), 1);
    events->PointerDown(Centre("/HUD/Controls/Arrows/Left"), 2);
    EXPECT_FLOAT_EQ(Input::GetControl("throttle"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetControl("steer"), -1.0f);
    // Lifting finger 2 must free the steering and leave the throttle of finger 1 alone.
    events->PointerUp(Centre("/HUD/Controls/Arrows/Left"), 2);
    EXPECT_FALSE(Input::IsControlHeld("steer"));
    EXPECT_TRUE(Input::IsControlHeld("throttle"));
}

TEST_F(DrivingControlsTest, LettingGoOfOneArrowHandsTheSteeringToTheOtherStillHeld) {
    events->PointerDown(Centre("/HUD/Controls/Arrows/Left"), 1);
    events->PointerDown(Centre("/HUD/Controls/Arrows/Right"), 2);
    // The later press wins: with both arrows down the value is 1, neither the sum 0 nor the
    // earlier -1.
    EXPECT_FLOAT_EQ(Input::GetControl("steer"), 1.0f);
    events->PointerUp(Centre("/HUD/Controls/Arrows/Right"), 2);
    EXPECT_FLOAT_EQ(Input::GetControl("steer"), -1.0f);
    events->PointerUp(Centre("/HUD/Controls/Arrows/Left"), 1);
    EXPECT_FALSE(Input::IsControlHeld("steer"));
}

TEST_F(DrivingControlsTest, HidingTheControlsWhileHeldLetsGo) {
    events->PointerDown(Centre("/HUD/Controls/Gas"), 1);
    Find("/HUD/Controls")->SetActive(false);
    // No pointer rises and no frame runs before this check, so the release has to happen inside
    // SetActive itself.
    EXPECT_FALSE(Input::IsControlHeld("throttle"));
}

TEST_F(DrivingControlsTest, TheSteeringSchemeFollowsTheTwoSettingsFlags) {
    struct Case {
        bool wheelFlag;
        bool accelerometerFlag;
        bool arrows, wheel, tilt;
    };
    const Case cases[] = {
        {false, false, true, false, false},
        {false, true, false, false, true},
        {true, false, false, true, false},
        {true, true, false, true, false},  // the wheel wins when both are set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("wheel ") + (c.wheelFlag ? "on" : "off") + ", tilt " +
                     (c.accelerometerFlag ? "on" : "off"));
        engine::VehicleSettings::Get().useSteeringWheel = c.wheelFlag;
        engine::VehicleSettings::Get().useAccelerometer = c.accelerometerFlag;
        // The flags are plain values; the HUD swaps its widgets in the frame that follows.
        Frames(1);
        EXPECT_EQ(Find("/HUD/Controls/Arrows")->activeSelf(), c.arrows);
        EXPECT_EQ(Find("/HUD/Controls/Wheel")->activeSelf(), c.wheel);
        EXPECT_EQ(Find("/HUD/Controls/Tilt")->activeSelf(), c.tilt);
        // The pedals stay whichever way of steering is chosen.
        EXPECT_TRUE(Find("/HUD/Controls/Gas")->activeSelf());
    }
}

class SteeringWheelTest : public DrivingControlsTest {
protected:
    // The flag and the frame come before the lookup, so that the wheel is showing and laid out
    // when its centre is measured. Every point from OnRim() depends on that centre.
    void SetUp() override {
        DrivingControlsTest::SetUp();
        engine::VehicleSettings::Get().useSteeringWheel = true;
        Frames(1);
        centre = Centre("/HUD/Controls/Wheel");
        wheel = Find("/HUD/Controls/Wheel")->GetComponent<engine::SteeringWheel>();
    }

    // A point on a circle round the wheel's centre, degrees clockwise from the right on the screen.
    glm::vec2 OnRim(float degrees) const {
        // Screen y grows downwards, so a growing angle runs clockwise: 0 is the right, 90 the
        // bottom and -90 the top, at centre + (0, -150).
        const float a = glm::radians(degrees);
        return centre + 150.0f * glm::vec2(std::cos(a), std::sin(a));
    }

    // Drags from one angle to another in small steps, as a finger moves.
    void Turn(float from, float to, int pointer = 1) {
        // One step more than the whole tens keeps each step under 10 degrees, far from the half
        // turn at which its direction would be ambiguous: 90 degrees gives 10 steps of 9, 1080
        // gives 109 of about 9.9. Equal angles still give one step, so nothing is divided by zero.
        // The caller presses the pointer first; this just moves it.
        const int steps = static_cast<int>(std::abs(to - from) / 10.0f) + 1;
        for (int i = 1; i <= steps; ++i) events->PointerMove(OnRim(from + (to - from) * i / steps), pointer);
    }

    glm::vec2 centre{0.0f};
    engine::SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringWheelTest, TurningTheWheelSteersByItsShareOfFullLock) {
    struct Case {
        const char* what;
        float from, to;
        float steer;
    };
    // Full lock is 270 degrees, so a quarter turn gives 90 / 270 = 0.333. The second drag passes
    // 180 degrees, where atan2 jumps between 180 and -180; a plain difference of angles there
    // would add nearly a whole turn.
    const Case cases[] = {
        {"a quarter turn clockwise from the top", -90.0f, 0.0f, 90.0f / 270.0f},
        {"a quarter turn anticlockwise across the left, where the angle wraps", 225.0f, 135.0f, -90.0f / 270.0f},
        {"three whole turns clockwise stop at full lock", 0.0f, 1080.0f, 1.0f},
        {"three whole turns anticlockwise stop at full lock the other way", 0.0f, -1080.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events->PointerDown(OnRim(c.from), 1);
        Turn(c.from, c.to);
        EXPECT_NEAR(Input::GetControl("steer"), c.steer, 0.01f);
        EXPECT_NEAR(wheel->angle(), c.steer * wheel->maxAngle, 0.5f);
        events->PointerUp(OnRim(c.to), 1);
        // Two seconds at 60 frames a second, so that the next case starts from a centred wheel.
        Frames(120);  // springs back
    }
}

TEST_F(SteeringWheelTest, LetGoItSpringsBackToTheCentreAndReleasesTheSteering) {
    events->PointerDown(OnRim(0.0f), 1);
    Turn(0.0f, 180.0f);
    events->PointerUp(OnRim(180.0f), 1);
    // After 0.05 s the wheel must have left 180 / 270 = 0.667 but not yet reached zero; it goes on
    // steering as it returns.
    Frames(3);
    const float early = Input::GetControl("steer");
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 180.0f / 270.0f) << "on its way back";
    Frames(60);
    EXPECT_FLOAT_EQ(wheel->angle(), 0.0f);
    EXPECT_FALSE(Input::IsControlHeld("steer"));
    // The wheel's picture turned back too.
    EXPECT_NEAR(wheel->transform().localRotation().w, 1.0f, 1e-4f);
}

TEST_F(DrivingControlsTest, TiltSteeringFollowsTheSidewaysPullOfGravity) {
    engine::VehicleSettings::Get().useAccelerometer = true;
    Frames(1);
    struct Case {
        float g;
        float steer;
    };
    // Full steering comes at 0.45 g: 0.225 / 0.45 = 0.5, and -0.9 is held at -1. The 0.01 g case
    // would give 0.022 by proportion, so its zero shows a dead zone round level.
    const Case cases[] = {{0.225f, 0.5f}, {-0.45f, -1.0f}, {-0.9f, -1.0f}, {0.01f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        Input::InjectAcceleration({c.g, -0.9f, 0.0f});
        Frames(2);
        EXPECT_NEAR(Input::GetControl("steer"), c.steer, 1e-4f);
    }
    engine::VehicleSettings::Get().useAccelerometer = false;
    Frames(1);
    EXPECT_FALSE(Input::IsControlHeld("steer")) << "the arrows took over";
}

}  // namespace
