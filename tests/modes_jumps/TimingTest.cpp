// The timings and camera switches of the ramp, glass-wall and many-walls
// rounds, driven flat out on the game's scenes.
#include "modes/GlassWall/glassWallGameController.h"
#include "modes/ManyWalls/ManyWallsCTGameController.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "camera/CameraFollow.h"
#include "tests/modes_jumps/JumpsFixture.h"

namespace {

// Drives the car by the same controls a player uses and waits on what the scene shows, so a change
// in the car's acceleration moves the moment of a wait but not its outcome, as long as the limit
// is not exceeded.
class DriveTest : public JumpsTest {
protected:
    // Presses start and holds full throttle once the car is released.
    void StartFlatOut() {
        // The order matters: the click starts the round, 3.4 seconds let the start sequence pass,
        // and only then are the controls pressed. No test here sets them back, so the car stays at
        // full throttle after this returns.
        Click("/Canvas/Briefing/Panel/StartButton");
        Seconds(3.4f);
        engine::Input::SetControl("throttle", 1.0f);
        engine::Input::SetControl("nitro", 1.0f);
    }
    // Runs frames until the condition holds, at most limit seconds of real time.
    template <typename F>
    static bool RunUntil(F done, float limit) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // call after the loop counts a condition that came true in the very last frame. It also
        // means done() runs more than once for the same state and must have no side effects.
        for (int i = 0; i < limit / kFrame && !done(); ++i) Frames(1);
        return done();
    }
    static engine::CarController* Car() { return engine::CarController::Current(); }
};

// Uses the far clip plane as the sign that the car has passed the ramp's volume: 160 before it,
// 250 after it. The hidden dashboard then marks the impact, and the camera checks must follow that
// wait.
TEST_F(DriveTest, RampOpensTheViewForTheJumpAndHandsOverToTheCrashCameraAtTheImpact) {
    ASSERT_TRUE(Load("RampCrashTest"));
    auto* drive = Find("/DriveCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(drive, nullptr);
    EXPECT_FLOAT_EQ(drive->farClipPlane, 160.0f);
    StartFlatOut();
    ASSERT_TRUE(RunUntil([&] { return drive->farClipPlane == 250.0f; }, 30.0f)) << "the ramp's volume is on the ramp";
    EXPECT_TRUE(Shown("/Canvas/Dashboard"));
    ASSERT_TRUE(RunUntil([] { return !Shown("/Canvas/Dashboard"); }, 30.0f)) << "the car reaches the impact volume";
    EXPECT_GT(Car()->gameObject().transform().position().z, 400.0f) << "past the jump";
    EXPECT_FALSE(Shown("/DriveCamera"));
    EXPECT_EQ(Find("/DriveCamera")->GetComponent<engine::DrivingCamera>()->cameraMode, engine::CameraMode::Top);
    EXPECT_TRUE(Shown("/CrashCameraRig/CrashCamera"));
    // Compares addresses, so the crash camera has to follow this very car object and not merely
    // one with the same name.
    EXPECT_EQ(Find("/CrashCameraRig/CrashCamera")->GetComponent<CameraFollow>()->target.get(), &Car()->gameObject());
    // The results come seven real seconds after the impact, whatever the slow motion.
    Seconds(6.9f);
    // The two waits bracket the delay: 6.9 s is just short of seven, and 0.2 s more makes 7.1 s.
    // The margin of 0.1 s on each side absorbs the frame in which the impact was noticed.
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("/Canvas/EndPanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Car()->canControl);
}

// Here the hidden dashboard marks the jump, and the car must still be controllable at that point.
// Control ends only with the results.
TEST_F(DriveTest, GlassJumpSlowsTheWorldAndRatesTheJumpFiveGameSecondsLater) {
    ASSERT_TRUE(Load("GlassWallCrashTest"));
    StartFlatOut();
    ASSERT_TRUE(RunUntil([] { return !Shown("/Canvas/Dashboard"); }, 40.0f)) << "the car reaches the jump";
    EXPECT_TRUE(engine::Log::Contains("glass1Destroyed"));
    EXPECT_TRUE(engine::Log::Contains("glass2Destroyed"));
    // Every hit on a pane asks for one group of debris to go.
    int hits = 0, clears = 0;
    for (const std::string& line : engine::Log::Captured()) {
        // The suffix "Destroyed" has 9 characters, so "glass1Destroyed" with 15 is compared from
        // position 6. The size check comes first because size() - 9 is unsigned and would wrap
        // around for a shorter line.
        if (line.size() > 9 && line.compare(line.size() - 9, 9, "Destroyed") == 0) ++hits;
        if (line == "Clear start") ++clears;
    }
    EXPECT_EQ(clears, hits);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    EXPECT_FALSE(Shown("/DriveCamera"));
    EXPECT_TRUE(Shown("/JumpCameraRig/JumpCamera"));
    EXPECT_GT(glassWallGameController::Instance->jumpSpeed, 50.0f);
    EXPECT_TRUE(Car()->canControl);
    // Five game seconds at 0.4 are 12.5 real seconds.
    Seconds(12.3f);
    // After 12.3 real seconds 12.3 x 0.4 = 4.92 game seconds have gone by, so the panel must still
    // be hidden. With 0.4 s more it is 12.7 x 0.4 = 5.08, just past the five.
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    Seconds(0.4f);
    EXPECT_TRUE(Shown("/Canvas/EndPanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Car()->canControl);
}

// Follows the time scale through its stages: 0.3 at the walls, 0.7 once the car is slower than 30,
// and 1 when the end camera takes over.
TEST_F(DriveTest, ManyWallsSlowTheWorldAtTheWallsAndBringTheEndCameraWhenTheCarStops) {
    ASSERT_TRUE(Load("ManyWallsCrashTest"));
    auto* controller = ManyWallsCTGameController::Instance.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    StartFlatOut();
    ASSERT_TRUE(RunUntil([&] { return controller->triggered; }, 30.0f));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    EXPECT_TRUE(Shown("/Canvas/SlowMoButton"));
    EXPECT_FALSE(Shown("/Canvas/Dashboard"));
    EXPECT_FALSE(Shown("/Canvas/RangeSlider"));
    auto* camera = Find("/DriveCamera")->GetComponent<engine::DrivingCamera>();
    EXPECT_FLOAT_EQ(camera->distance, 6.0f);
    EXPECT_FLOAT_EQ(camera->height, 3.0f);
    EXPECT_GT(controller->crashSpeed, 100.0f);
    ASSERT_TRUE(RunUntil([] { return Car()->speed < 30.0f; }, 60.0f));
    // RunUntil returns right after the frame in which the speed fell below 30. One more frame lets
    // the controller react even if it was updated before the car in that frame.
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.7f);
    ASSERT_TRUE(RunUntil([&] { return controller->gameEnd; }, 60.0f)) << "the car stops in the walls or at the bank";
    // 2.5 game seconds at 0.7 before the end camera takes over.
    Seconds(2.5f / 0.7f - 0.1f);
    // 2.5 / 0.7 is about 3.57 real seconds. The wait stops 0.1 s before that, at about 2.43 game
    // seconds, and the next 0.2 s carry it to about 2.57.
    EXPECT_FALSE(Shown("/GameEndCam"));
    EXPECT_TRUE(Shown("/Canvas/SlowMoButton"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("/GameEndCam"));
    EXPECT_FALSE(Shown("/DriveCamera"));
    EXPECT_FALSE(Shown("/Canvas/SlowMoButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(controller->CrashedWallsCount, 0) << "the walls count their hits as they go";
}

TEST_F(DriveTest, ManyWallsNeverEndWhileTheCarHasNotReachedTheWalls) {
    ASSERT_TRUE(Load("ManyWallsCrashTest"));
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(8.0f);  // the car stands still at the start
    // A car at a standstill is also slower than 30, so low speed alone must not end the round. The
    // throttle is never pressed here, and the pause button and slider must still be there after
    // eight seconds.
    EXPECT_FALSE(ManyWallsCTGameController::Instance->gameEnd);
    EXPECT_FALSE(Shown("/GameEndCam"));
    EXPECT_TRUE(Shown("/Canvas/PauseButton"));
    EXPECT_TRUE(Shown("/Canvas/RangeSlider"));
}

}  // namespace
