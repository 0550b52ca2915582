/*
 * Drives the input axes with injected keys, sticks, pointer moves and controls, and checks the
 * smoothed and raw values. Injected devices take effect in the next Frame, which also moves a
 * key-driven axis one step, so the frame counts in these tests are part of the expected values.
 * Raw values skip the ramp, sticks are not ramped either, and controls apply at once without a
 * frame.
 */
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "tests/input/InputFixture.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

namespace {

using AxisTest = InputFixture;

// At 60 frames a second an axis moves 3/60 = 0.05 a frame: 20 frames from rest to full.
constexpr float kStep = 0.05f;
// Absorbs the rounding of repeated float steps; the end values 0 and 1 are compared exactly, since
// the ramp must stop right on them.
constexpr float kTolerance = 1e-4f;

TEST_F(AxisTest, HeldKeyRampsToOneAndReleaseRampsBackToZero) {
    Input::InjectKey(KeyCode::RightArrow, true);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), kStep, kTolerance);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Frames(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 10 * kStep, kTolerance);
    // 1 + 9 + 9 = 19 frames make 0.95, one step short of full.
    Frames(9);
    EXPECT_LT(Input::GetAxis("Horizontal"), 1.0f);
    Frames(5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "held long enough it reaches 1 and stays there";

    Input::InjectKey(KeyCode::RightArrow, false);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - kStep, kTolerance);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // 26 frames since the release, more than the 20 needed, so the value must stop at zero and not
    // run on below it.
    Frames(25);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(AxisTest, ValueDoesNotDependOnHowOftenItIsRead) {
    // Nobody reads the axis while W is held for 8 frames and released for 3.
    Input::InjectKey(KeyCode::W, true);
    Frames(8);
    Input::InjectKey(KeyCode::W, false);
    Frames(3);
    // 8 steps up and 3 down leave 5, or 0.25. The ramp advances with the frame and not with the
    // read, so reading twice changes nothing.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 5 * kStep, kTolerance);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 5 * kStep, kTolerance) << "a second read in the same frame";
}

TEST_F(AxisTest, ReversingSnapsThroughZero) {
    Input::InjectKey(KeyCode::D, true);
    Frames(30);
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::InjectKey(KeyCode::D, false);
    Input::InjectKey(KeyCode::A, true);
    Frame();
    // From 1, the opposite key drops the value to 0 and takes its first step within the same
    // frame; without the snap it would read 0.95.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -kStep, kTolerance);
}

TEST_F(AxisTest, AxesRunOnRealTimeSoSlowMotionKeepsSteering) {
    // With game time stopped the axis must still cover ten full steps, to -0.5.
    engine::Time::SetTimeScale(0.0f);
    Input::InjectKey(KeyCode::LeftArrow, true);
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -10 * kStep, kTolerance);
}

TEST_F(AxisTest, KeysPerAxis) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {{KeyCode::A}, -1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::UpArrow}, 0, 1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::W, KeyCode::RightArrow}, 1, 1},
        {{KeyCode::Q, KeyCode::E}, 0, 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        for (KeyCode k : cases[i].held) Input::InjectKey(k, true);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), cases[i].horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), cases[i].vertical);
        // Keys stay held until released, so the next case would otherwise start with these still
        // down. One frame is enough because raw values do not ramp.
        for (KeyCode k : cases[i].held) Input::InjectKey(k, false);
        Frame();
    }
}

TEST_F(AxisTest, GamepadStickAndDPadDriveTheAxes) {
    struct Case {
        const char* name;
        GamepadAxis stick;
        float value;
        const char* axis;
        float expected;
    };
    // The rescaled case fits a dead zone of 0.19 stretched linearly to the full range: (0.595 -
    // 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5. Up on the stick is negative, so Vertical flips the
    // sign.
    const std::vector<Case> cases = {
        {"inside the dead zone", GamepadAxis::LeftX, 0.15f, "Horizontal", 0.0f},
        {"past the dead zone, rescaled", GamepadAxis::LeftX, 0.595f, "Horizontal", 0.5f},
        {"full left", GamepadAxis::LeftX, -1.0f, "Horizontal", -1.0f},
        {"stick up is Vertical +", GamepadAxis::LeftY, -1.0f, "Vertical", 1.0f},
        {"right stick is not an axis", GamepadAxis::RightX, 1.0f, "Horizontal", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::InjectGamepadAxis(0, c.stick, c.value);
        Frame();
        EXPECT_NEAR(Input::GetAxis(c.axis), c.expected, kTolerance);
        EXPECT_NEAR(Input::GetAxisRaw(c.axis), c.expected, kTolerance);
        Input::InjectGamepadAxis(0, c.stick, 0.0f);
        Frame();
    }
    Input::InjectGamepadButton(0, GamepadButton::DPadRight, true);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

// The value further from zero is taken, not the sum, which would give -0.95.
TEST_F(AxisTest, StickPushedFurtherThanTheKeysWins) {
    Input::InjectKey(KeyCode::D, true);
    Input::InjectGamepadAxis(0, GamepadAxis::LeftX, -1.0f);
    Frame();
    // Keys have ramped to 0.05 only; the stick is at full left.
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(AxisTest, HeldControlOverridesTheDevicesUntilReleased) {
    Input::InjectKey(KeyCode::RightArrow, true);
    Frames(30);
    Input::SetControl("Horizontal", -0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.3f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.3f);
    // The key has been held throughout, so the ramped 1 is back at once, with no new ramp and no
    // frame in between.
    Input::ReleaseControl("Horizontal");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    Input::SetControl("steer", 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("steer"), 0.5f) << "a control is an axis of its own name";
    Input::SetControl("steer", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Input::GetControl("steer"), 0.5f) << "a value that is no number is refused";
}

TEST_F(AxisTest, MouseAxesAreThisFramesMovement) {
    // The first move gives the starting point for the next one. From there 50 units right read as
    // 5 and 20 up as 2, a tenth of the distance, and a frame without movement returns to 0.
    Input::InjectPointer({0, 100, 100, engine::PointerPhase::Move});
    Frame();
    Input::InjectPointer({0, 150, 80, engine::PointerPhase::Move});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f) << "moving up the screen is positive";
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(AxisTest, UnknownAxisReadsZeroAndIsLoggedOnce) {
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
    int lines = 0;
    // The comparison adds 1 per matching line; the two reads, smoothed and raw, must share a
    // single message.
    for (const std::string& line : engine::Log::Captured()) lines += line.find("'Jump'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
