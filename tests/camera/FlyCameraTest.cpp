// The free-fly camera: the mouse turns it, the movement axes fly it.
#include <glm/geometric.hpp>

#include "CameraFixture.h"
#include "camera/FlyCamera.h"

namespace {

using engine::Input;

class FlyCameraTest : public CameraTest {};

TEST_F(FlyCameraTest, MouseTurnsTheCameraAndThePitchStopsStraightUpOrDown) {
    struct Case {
        const char* what;
        float mouseX, mouseY;  // axis values held for every frame
        int frames;
        float heading, pitch;  // degrees
        glm::vec3 forward;
    };
    // The turn is 15 degrees per axis unit and frame: 3 held for 2 frames gives 90, 1 held for 2
    // gives 30. Held at 4 for 5 frames the pitch would reach 300, and -10 for one frame would give
    // -150, so both must stop at the limit. A pitch of 30 looks along (0, sin 30, cos 30).
    const Case cases[] = {
        {"still", 0.0f, 0.0f, 3, 0.0f, 0.0f, {0, 0, 1}},
        {"a quarter turn to the right", 3.0f, 0.0f, 2, 90.0f, 0.0f, {1, 0, 0}},
        {"looking straight up stops at 90", 0.0f, 4.0f, 5, 0.0f, 90.0f, {0, 1, 0}},
        {"looking straight down stops at -90", 0.0f, -10.0f, 1, 0.0f, -90.0f, {0, -1, 0}},
        {"up a little", 0.0f, 1.0f, 2, 0.0f, 30.0f, {0, 0.5f, 0.8660254f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case clears the previous camera and its held
        // axes itself.
        engine::World::Get().Reset();
        Input::Reset();
        auto* fly = Place("FlyCamera", glm::vec3(0.0f))->AddComponent<FlyCamera>();
        Input::SetControl("Mouse X", c.mouseX);
        Input::SetControl("Mouse Y", c.mouseY);
        Frames(c.frames);
        EXPECT_FLOAT_EQ(fly->rotationX, c.heading);
        EXPECT_FLOAT_EQ(fly->rotationY, c.pitch);
        const glm::vec3 forward = fly->transform().forward();
        EXPECT_NEAR(glm::distance(forward, c.forward), 0.0f, 1e-5f) << forward.x << " " << forward.y << " " << forward.z;
    }
}

TEST_F(FlyCameraTest, MovementIsPerFrameAlongTheView) {
    // The two frame times differ by a factor of three and must give the same path. A speed scaled
    // by time would move 0.1 and 0.3 in three frames instead of 6.
    for (float frameSeconds : {1.0f / 60.0f, 1.0f / 20.0f}) {
        SCOPED_TRACE(frameSeconds);
        engine::World::Get().Reset();
        Input::Reset();
        auto* fly = Place("FlyCamera", glm::vec3(0.0f))->AddComponent<FlyCamera>();
        fly->moveSpeed = 2.0f;
        // Set before the first frame. The full 6 along x below needs the heading applied before
        // the first move.
        fly->rotationX = 90.0f;  // facing +x, so right is -z
        Input::SetControl("Vertical", 1.0f);
        Input::SetControl("Horizontal", 0.5f);
        Frames(3, frameSeconds);
        const glm::vec3 at = fly->transform().position();
        EXPECT_NEAR(at.x, 6.0f, 1e-4f) << "2 a frame forward, whatever the frame time";
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        EXPECT_NEAR(at.z, -3.0f, 1e-4f) << "1 a frame to the right";
    }
}

}  // namespace
