// The two slide cameras along world z: CameraSlide, the end camera, and
// CamSlide, the scene's slide camera that stops short of its target.
#include "CameraFixture.h"
#include "camera/CamSlide.h"
#include "camera/CameraSlide.h"

namespace {

using engine::Object;
using engine::Time;

// Two cameras that slide along z toward a target are run frame by frame, and the tests read back
// where they stand and how many times "gameEnd" is in the log. The end camera checks for arrival
// whether or not a slide was started, raising its event on each frame it stands on the target's z
// but logging only the first frame of a stay. The slide camera reports only after a start, once
// per start, and moves the target itself when started. Cases that share a test reset the world
// first, so no earlier camera goes on running.
class SlideCameraTest : public CameraTest {};

TEST_F(SlideCameraTest, EndCameraSlidesAlongZAndReportsEveryFrameItStandsOnTheTargetLoggingItOnce) {
    struct Case {
        const char* what;
        float cameraZ, targetZ;
        bool startSlide;
        float speed;  // units per second; 6 is 0.1 a frame
        int frames;
        float endZ;
        long arrivals;  // frames that raise arrived; the log says "gameEnd" once for all of them
    };
    // At speed 6 the third case covers 1.0 in ten frames and the 0.05 left in the eleventh. The
    // arrival check comes before the move, so only frames 12 and 13 report, giving 2. The fourth
    // moves 0.5 a frame, lands on frame 5 and reports on the remaining 3 of 8.
    const Case cases[] = {
        {"on the target's z from the start: arrival on the first frame, before any slide", 3.0f, 3.0f, false, 6.0f, 3,
         3.0f, 3},
        {"away from the target and never started: it stays and reports nothing", 0.0f, 4.0f, false, 6.0f, 30, 0.0f, 0},
        {"the last step is cut to what is left, so it lands exactly and then reports each frame", 0.0f, 1.05f, true,
         6.0f, 13, 1.05f, 2},
        {"toward smaller z as well", 10.0f, 7.5f, true, 30.0f, 8, 7.5f, 3},
        {"too slow to get there in time", 0.0f, 5.0f, true, 6.0f, 20, 2.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Log::Clear();
        Object* target = Place("Target", {-5.0f, 9.0f, c.targetZ});
        auto* slide = Place("EndCamera", {2.0f, 3.0f, c.cameraZ})->AddComponent<CameraSlide>();
        slide->SlideSpeed = c.speed;
        long arrivals = 0;
        // The subscription must be held in a variable: dropped at once it would end and count
        // nothing. It is declared after arrivals, so it ends before the counter it refers to.
        const engine::Subscription counting = slide->arrived.Subscribe([&] { ++arrivals; });
        // Without a start the target is still set through endPos, which is what lets the first
        // case arrive though nothing slides.
        if (c.startSlide) slide->StartSlide(target);
        else slide->endPos = target;
        Frames(c.frames);
        const glm::vec3 at = slide->transform().position();
        // A finished slide must land on the target's very z, since its last step is cut to fit.
        // One still under way holds a sum of float steps, so it gets a tolerance.
        if (c.endZ == c.targetZ) EXPECT_EQ(at.z, c.endZ);
        else EXPECT_NEAR(at.z, c.endZ, 1e-4f);
        EXPECT_EQ(at.x, 2.0f) << "x and y stay the camera's own";
        EXPECT_EQ(at.y, 3.0f);
        EXPECT_EQ(arrivals, c.arrivals);
        EXPECT_EQ(Lines("gameEnd"), c.arrivals > 0 ? 1 : 0) << "the log says it once, not every frame";
    }
}

TEST_F(SlideCameraTest, EitherStartOfTheEndCameraPutsTheGameBackToNormalSpeed) {
    for (bool withTarget : {true, false}) {
        SCOPED_TRACE(withTarget ? "StartSlide(target)" : "StartSlide() to the scene's end");
        engine::World::Get().Reset();
        Object* end = Place("End", {0.0f, 0.0f, 1.0f});
        auto* slide = Place("EndCamera", {0.0f, 0.0f, 0.0f})->AddComponent<CameraSlide>();
        slide->SlideSpeed = 6.0f;
        // StartSlide() takes no target and goes to endPos, so this has to be set before it.
        slide->endPos = end;
        Time::SetTimeScale(0.4f);
        if (withTarget) slide->StartSlide(end);
        else slide->StartSlide();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(slide->sliding);
        Frames(1);
        // 0.1 is a full-speed frame; had the scale stayed at 0.4 the camera would be at 0.04.
        EXPECT_NEAR(slide->transform().position().z, 0.1f, 1e-5f);
    }
}

TEST_F(SlideCameraTest, EndCameraSlowsWithTheGameAndFollowsATargetThatMovesOn) {
    Object* target = Place("Target", {0.0f, 0.0f, 10.0f});
    auto* slide = Place("EndCamera", {0.0f, 0.0f, 0.0f})->AddComponent<CameraSlide>();
    slide->SlideSpeed = 6.0f;
    slide->StartSlide(target);
    // Set after StartSlide, which puts the scale back to 1 and would undo it.
    Time::SetTimeScale(0.5f);
    Frames(1);
    EXPECT_NEAR(slide->transform().position().z, 0.05f, 1e-5f) << "the slide runs on game time";
    Time::SetTimeScale(1.0f);
    // The 9.95 left takes 100 frames at 0.1 each, so the camera then stands on the target for a
    // while.
    Frames(120);
    ASSERT_EQ(slide->transform().position().z, 10.0f);
    // Later checks compare with this count, so they hold whatever was logged before.
    const long arrived = Lines("gameEnd");
    EXPECT_GT(arrived, 0);

    target->transform().SetPosition({0.0f, 0.0f, 12.0f});
    Frames(1);
    EXPECT_NEAR(slide->transform().position().z, 10.1f, 1e-4f) << "sliding is never cleared";
    EXPECT_EQ(Lines("gameEnd"), arrived) << "no report while it is off the target";
    // The remaining 1.9 takes 19 frames. Having left the target armed the log line again, and the
    // frames spent standing at 12 add just one.
    Frames(60);
    ASSERT_EQ(slide->transform().position().z, 12.0f);
    EXPECT_EQ(Lines("gameEnd"), arrived + 1) << "arriving again is reported again";
}

TEST_F(SlideCameraTest, SlideCameraStartMovesTheTargetBackAndArrivesOncePerStart) {
    struct Case {
        const char* what;
        float distance;  // DistanceToManeken
        float cameraZ, targetZ;
        float movedTargetZ;  // where StartSlide puts the target
        float endZ;          // where the camera ends
        long gameEnds;
    };
    // With distance 5 a target at 20 goes to 15 and the camera heads for 15 - 5 = 10, from either
    // side. Arrival means sharing the target's z, so a camera resting at 10 does not report, while
    // one that already stands at 15 does and stays there.
    const Case cases[] = {
        {"distance 0: onto the target, reported once", 0.0f, 0.0f, 2.0f, 2.0f, 2.0f, 1},
        {"distance 5: the target goes 5 back at once and the camera stops 5 short of it, never arriving", 5.0f, 0.0f,
         20.0f, 15.0f, 10.0f, 0},
        {"distance 5 with the camera already on the moved target's z: arrival on the first frame", 5.0f, 15.0f, 20.0f,
         15.0f, 15.0f, 1},
        {"distance 5 toward smaller z", 5.0f, 12.0f, 20.0f, 15.0f, 10.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Log::Clear();
        Object* target = Place("Dummy", {1.0f, 0.5f, c.targetZ});
        auto* slide = Place("SlideCamera", {4.0f, 6.0f, c.cameraZ})->AddComponent<CamSlide>();
        // Instance has to name the camera just added, not the one the reset removed with the
        // previous case.
        EXPECT_EQ(CamSlide::Instance.get(), slide);
        slide->SlideSpeed = 60.0f;  // 1 a frame
        slide->DistanceToManeken = c.distance;
        slide->StartSlide(target);
        // Checked before any frame runs: the start itself moves the target, and only along z.
        EXPECT_EQ(target->transform().position(), glm::vec3(1.0f, 0.5f, c.movedTargetZ));
        Frames(60);
        const glm::vec3 at = slide->transform().position();
        EXPECT_EQ(at, glm::vec3(4.0f, 6.0f, c.endZ));
        EXPECT_EQ(Lines("gameEnd"), c.gameEnds);
    }
}

TEST_F(SlideCameraTest, SlideCameraReportsOnlyAfterAStartAndOnceForEach) {
    Object* target = Place("Dummy", {0.0f, 0.0f, 5.0f});
    auto* slide = Place("SlideCamera", {0.0f, 0.0f, 5.0f})->AddComponent<CamSlide>();
    slide->SlideSpeed = 6.0f;
    slide->endPos = target;  // as a scene sets it
    Frames(10);
    EXPECT_EQ(Lines("gameEnd"), 0) << "standing on the target before any start is no arrival";

    // With the default distance of 5 the start would push the target from z 5 to 0, away from the
    // camera. At 0 both stay at 5 and the arrival comes without a slide.
    slide->DistanceToManeken = 0.0f;
    Time::SetTimeScale(0.4f);
    slide->StartSlide(target);
    EXPECT_EQ(Time::timeScale(), 0.4f) << "the slide camera leaves the time scale alone";
    Frames(10);
    EXPECT_EQ(Lines("gameEnd"), 1);
    // The camera has not moved since the first report; the new start alone allows a second one.
    slide->StartSlide(target);
    Frames(10);
    EXPECT_EQ(Lines("gameEnd"), 2);
}

TEST_F(SlideCameraTest, SlideCameraArrivesWhenTheTargetComesOntoIt) {
    Object* target = Place("Dummy", {0.0f, 0.0f, 20.0f});
    auto* slide = Place("SlideCamera", {0.0f, 0.0f, 0.0f})->AddComponent<CamSlide>();
    slide->SlideSpeed = 60.0f;
    slide->StartSlide(target);  // distance 5 by default: target to 15, camera to 10
    Frames(30);
    ASSERT_EQ(slide->transform().position().z, 10.0f);
    EXPECT_EQ(Lines("gameEnd"), 0);
    // Moved by hand, with no new start: the report owed for the first start is still open, and
    // arrival is judged by where the target is now, not where it was at the start.
    target->transform().SetPosition({0.0f, 0.0f, 10.0f});
    Frames(30);
    EXPECT_EQ(Lines("gameEnd"), 1);
}

}  // namespace
