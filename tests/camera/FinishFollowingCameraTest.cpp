// The finish camera that follows a thrown dummy: level with it at the start,
// then travelling toward smaller x at up to its speed while closing in on the
// dummy's z, looking at it; stopped, it stays where it is.
#include <glm/geometric.hpp>

#include "CameraFixture.h"
#include "camera/FinishFollowingCamera.h"

namespace {

using engine::Object;

class FinishFollowingCameraTest : public CameraTest {
protected:
    void SetUp() override {
        engine::Log::Clear();
        dummy = Place("Dummy", {-20.0f, 1.0f, 4.0f});
        camera = Place("SlidingCamera", {0.0f, 6.0f, -3.0f})->AddComponent<FinishFollowingCamera>();
    }

    Object* dummy = nullptr;
    FinishFollowingCamera* camera = nullptr;
};

TEST_F(FinishFollowingCameraTest, StartsLevelWithTheDummyKeepingItsOwnHeightAndSide) {
    camera->StartFollow(dummy);
    const glm::vec3 at = camera->transform().position();
    EXPECT_EQ(at, glm::vec3(-20.0f, 6.0f, -3.0f));
    EXPECT_TRUE(camera->sliding);
    EXPECT_EQ(Lines("[FinishFollowingCamera] StartFollow()"), 1);
    // Level with the dummy and it standing still: nothing to follow yet.
    Frames(10);
    EXPECT_EQ(camera->transform().position(), at);
}

TEST_F(FinishFollowingCameraTest, TravelsTowardSmallerXAtItsSpeedClosingInOnTheDummysSideAndLooksAtIt) {
    camera->StartFollow(dummy);
    dummy->transform().SetPosition({-30.0f, 1.0f, 4.0f});  // thrown on ahead
    glm::vec3 before = camera->transform().position();
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const glm::vec3 at = camera->transform().position();
        // Its goal stays distance2target ahead, never within one frame's reach: full speed every frame.
        EXPECT_NEAR(glm::length(at - before), camera->SlideSpeed * kFrame, 1e-4f) << "frame " << frame;
        EXPECT_LT(at.x, before.x) << "frame " << frame;
        EXPECT_GT(at.z, before.z) << "toward the dummy's side, frame " << frame;
        EXPECT_EQ(at.y, 6.0f);
        before = at;
    }
    const glm::vec3 toDummy = glm::normalize(dummy->transform().position() - before);
    EXPECT_GT(glm::dot(camera->transform().forward(), toDummy), 0.99f) << "it looks at the dummy";
}

TEST_F(FinishFollowingCameraTest, StoppedItStaysWhereItIs) {
    camera->StartFollow(dummy);
    dummy->transform().SetPosition({-30.0f, 1.0f, 4.0f});
    Frames(5);
    camera->StopFollow();
    const glm::vec3 at = camera->transform().position();
    Frames(30);
    EXPECT_EQ(camera->transform().position(), at);
    EXPECT_FALSE(camera->sliding);
    EXPECT_EQ(Lines("[FinishFollowingCamera] StopFollow()"), 1);
}

}  // namespace
