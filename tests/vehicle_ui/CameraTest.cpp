/*
 * Checks where the driving camera ends up, and which way it looks, by comparing it with points
 * worked out from the car's own pose. The fixture builds a bare car and a camera rig; a test then
 * sets view options, hands the car over with SetPlayerCar, steps the world through Drive and
 * measures the rig's transform. Because the expected point is read from the car after driving, the
 * checks don't depend on exactly how far it went. Tolerances carry meaning: loose ones let a
 * smoothed view settle, tight ones demand a view with no lag. The last test leaves the car to the
 * physics body instead of Drive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/vehicle/camera/CarCameraConfig.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "tests/support/TestReset.h"

namespace {

using engine::CameraMode;
using engine::Input;
using engine::Object;

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    // The comparison is strict and false for NaN, so a camera position that has become NaN fails
    // here too.
    EXPECT_LT(glm::length(actual - expected), tolerance) << "at (" << actual.x << ", " << actual.y << ", "
                                                         << actual.z << ") instead of (" << expected.x << ", "
                                                         << expected.y << ", " << expected.z << ")";
}

// A car-sized target driven by hand and a camera rig following it.
class DrivingCameraTest : public ::testing::Test {
protected:
    // Tables re-run SetUp for each row, so it starts the row afresh.
    void SetUp() override {
        // A table row calls SetUp again with no TearDown in between, so the previous row's world
        // has to be cleared here before new objects are made. Pointers kept from an earlier row
        // must not be used after this.
        TestReset::StartFresh();
        engine::Random::Seed(3);
        car = Object::Create("Car");
        Object* rig = Object::Create("DrivingCamera");
        rig->AddComponent<engine::Camera>();
        camera = rig->AddComponent<engine::DrivingCamera>();
    }
    void TearDown() override { engine::World::Get().Reset(); }

    // Moves the car along its forward axis at a speed for a time, a frame at a time.
    void Drive(float metresPerSecond, float seconds) {
        // The cast drops the fraction, so a quotient that rounds to just under a whole number runs
        // one frame fewer. A duration of exactly kFrame divides to 1 and gives one frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            // The car moves before the world steps, so the camera's update in that frame sees the
            // new pose. A speed of 0 just lets frames pass.
            car->transform().Translate({0.0f, 0.0f, metresPerSecond * kFrame});
            engine::World::Get().Frame(kFrame);
        }
    }

    glm::vec3 cameraPosition() const { return camera->transform().position(); }
    glm::vec3 cameraForward() const { return camera->transform().forward(); }

    Object* car = nullptr;
    engine::DrivingCamera* camera = nullptr;
};

TEST_F(DrivingCameraTest, ThirdPersonKeepsItsDistanceAndHeightBehindAMovingCar) {
    struct Case {
        const char* what;
        float distance;
        float height;
        float yawDegrees;
        bool fromCarConfig;
    };
    const Case cases[] = {
        {"the rig's own settings, heading north", 6.0f, 2.0f, 0.0f, false},
        {"a long low view, heading east", 9.0f, 1.2f, 90.0f, false},
        {"the car's camera configuration, heading south-west", 4.5f, 3.0f, 225.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        car->transform().SetEulerAngles({0.0f, c.yawDegrees, 0.0f});
        if (c.fromCarConfig) {
            // The rig's own distance and height keep their defaults in this row, so the expected
            // point is reached only if the car's configuration takes precedence over them.
            auto* config = car->AddComponent<engine::CarCameraConfig>();
            config->distance = c.distance;
            config->height = c.height;
        } else {
            camera->distance = c.distance;
            camera->height = c.height;
        }
        camera->SetPlayerCar(car);
        Drive(30.0f, 2.0f);  // 108 km/h

        // For the second row, heading east makes forward +x, so a car at x = 60 expects the camera
        // at (60 - 9, 1.2, 0) = (51, 1.2, 0).
        const glm::vec3 expected =
            car->transform().position() - car->transform().forward() * c.distance + glm::vec3(0, c.height, 0);
        ExpectNear(cameraPosition(), expected, 0.05f);
        // Looking at the car: its direction from the camera lies along the view's forward axis.
        const glm::vec3 toCar = glm::normalize(car->transform().position() - cameraPosition());
        // A dot product of 0.95 allows about 18 degrees off the axis. In the last row the car lies
        // atan(3 / 4.5), about 34 degrees, below the level, so a camera that didn't pitch down
        // would fail.
        EXPECT_GT(glm::dot(toCar, cameraForward()), 0.95f);
    }
}

TEST_F(DrivingCameraTest, ThirdPersonSwingsBehindTheCarAfterATurnWithoutJumping) {
    camera->SetPlayerCar(car);
    Drive(10.0f, 0.5f);
    car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // Taken after the car has turned but before a frame has run, so it is still the place behind
    // the old heading. At a distance of 6 m, jumping straight to the new place would cover about
    // 8.5 m, far over the 1 m allowed.
    const glm::vec3 before = cameraPosition();
    Drive(10.0f, 1.0f / 60.0f);
    // One frame after the turn the view has only begun to swing round.
    EXPECT_LT(glm::length(cameraPosition() - before), 1.0f);
    Drive(10.0f, 2.0f);
    const glm::vec3 behind = car->transform().position() - car->transform().forward() * camera->distance;
    ExpectNear(cameraPosition(), behind + glm::vec3(0, camera->height, 0), 0.1f);
}

TEST_F(DrivingCameraTest, ResetPutsTheViewBehindTheCarAtOnce) {
    camera->SetPlayerCar(car);
    Drive(10.0f, 0.5f);
    car->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    camera->ResetCamera();
    // One frame with the car standing still: the reset view has no time to swing round, and the
    // 0.01 m tolerance would show it if it did.
    Drive(0.0f, kFrame);
    // Turned by 180 degrees the car faces -z, so behind it is +z.
    const glm::vec3 behind = car->transform().position() + glm::vec3(0.0f, 0.0f, camera->distance);
    ExpectNear(cameraPosition(), behind + glm::vec3(0, camera->height, 0), 0.01f);
}

TEST_F(DrivingCameraTest, TopViewLooksStraightDownWithTheCarDrivingUpThePicture) {
    car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    camera->SetPlayerCar(car);
    camera->cameraMode = CameraMode::Top;  // a plain field write, as the game does
    Drive(20.0f, 0.5f);
    ExpectNear(cameraPosition(), car->transform().position() + glm::vec3(0, camera->topHeight, 0), 0.01f);
    ExpectNear(cameraForward(), {0.0f, -1.0f, 0.0f}, 0.01f);
    // Looking straight down leaves the roll open, so the up axis is checked as well: it must
    // follow the car's heading, here +x.
    ExpectNear(camera->transform().up(), car->transform().forward(), 0.01f);
}

TEST_F(DrivingCameraTest, HoodViewRidesOnTheCarLookingAhead) {
    car->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    camera->SetPlayerCar(car);
    camera->SetMode(CameraMode::Hood);
    Drive(40.0f, 0.5f);
    // At 40 m/s the car covers about 0.67 m a frame, so a view trailing by even one frame would
    // miss the 0.01 m tolerance.
    ExpectNear(cameraPosition(), car->transform().TransformPoint(camera->hoodOffset), 0.01f);
    ExpectNear(cameraForward(), car->transform().forward(), 0.01f);
}

TEST_F(DrivingCameraTest, ChangeCameraCyclesTheDrivingViews) {
    struct Case {
        CameraMode from;
        CameraMode to;
    };
    // The first three rows close the cycle; the last two start from views outside it and must
    // enter at third person.
    const Case cases[] = {
        {CameraMode::ThirdPerson, CameraMode::Hood}, {CameraMode::Hood, CameraMode::Top},
        {CameraMode::Top, CameraMode::ThirdPerson},  {CameraMode::Cinematic, CameraMode::ThirdPerson},
        {CameraMode::Wheel, CameraMode::ThirdPerson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        camera->cameraMode = c.from;
        camera->ChangeCamera();
        EXPECT_EQ(camera->cameraMode, c.to);
    }
}

TEST_F(DrivingCameraTest, NeverSinksBelowTheGround) {
    Object* ground = Object::Create("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    // Centred at y = -0.5 and 1 m high, the box has its top at y = 0, so the camera's world height
    // can be compared with the clearance directly.
    ground->AddComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
    ground->isStatic = true;
    car->transform().SetPosition({0.0f, 0.5f, 0.0f});
    camera->height = -1.0f;  // would put the camera 0.5 m under the road
    camera->SetPlayerCar(car);
    Drive(10.0f, 0.5f);
    EXPECT_GE(cameraPosition().y, camera->groundClearance - 0.01f);
}

TEST_F(DrivingCameraTest, CinematicViewFollowsTheRigsAnimatedShotAroundTheCar) {
    // The test doesn't create this child: it must exist once the camera component has been added.
    // The assertion stops the test before a null result is dereferenced.
    engine::Transform* shot = camera->transform().Find(engine::DrivingCamera::kCinematicChild);
    ASSERT_NE(shot, nullptr);
    EXPECT_NE(shot->object().GetComponent<engine::Animator>(), nullptr);
    car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    camera->SetPlayerCar(car);
    camera->SetMode(CameraMode::Cinematic);
    // What the animation does: the shot moves in front of the car, looking back at it.
    shot->SetLocalPosition({0.0f, 1.0f, 5.0f});
    shot->SetLocalRotation(engine::Transform::EulerToQuat({0.0f, 180.0f, 0.0f}));
    Drive(10.0f, 0.5f);
    // The shot's local offset counts from the car, not the rig: 5 m ahead of a car facing east is
    // +x. The shot's 180 degrees on top of the car's 90 make it look along -x.
    ExpectNear(cameraPosition(), car->transform().position() + glm::vec3(5.0f, 1.0f, 0.0f), 0.01f);
    ExpectNear(cameraForward(), {-1.0f, 0.0f, 0.0f}, 0.01f);
}

TEST_F(DrivingCameraTest, ADragSwingsTheViewRoundTheCar) {
    struct Case {
        bool useOnlyWhenHeld;
        float degreesAfterRelease;
    };
    const Case cases[] = {{true, 0.0f}, {false, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useOnlyWhenHeld ? "only while held" : "stays where left");
        SetUp();
        engine::InputSystem::Install();
        camera->useOnlyWhenHeld = c.useOnlyWhenHeld;
        camera->SetPlayerCar(car);
        Drive(0.0f, 0.1f);
        Input::InjectPointer({0, 500.0f, 500.0f, engine::PointerPhase::Down});
        // A frame between the press and the move lets the press register at 500 pixels, so the
        // drag is measured from there.
        Drive(0.0f, kFrame);
        // 100 pixels at 0.3 degrees a pixel.
        Input::InjectPointer({0, 600.0f, 500.0f, engine::PointerPhase::Move});
        Drive(0.0f, 0.5f);
        // Gives the point on the orbit round a car at the origin facing +z. At 0 degrees that is
        // straight behind; at 30 degrees and a distance of 6 it is x = -3, z = -5.2.
        auto at = [&](float degrees) {
            const float a = glm::radians(degrees);
            return glm::vec3(-std::sin(a) * camera->distance, camera->height, -std::cos(a) * camera->distance);
        };
        ExpectNear(cameraPosition(), at(30.0f), 0.05f);
        Input::InjectPointer({0, 600.0f, 500.0f, engine::PointerPhase::Up});
        Drive(0.0f, 3.0f);
        ExpectNear(cameraPosition(), at(c.degreesAfterRelease), 0.05f);
    }
}

TEST_F(DrivingCameraTest, AFastCarGlidesAcrossThePictureWithoutJudder) {
    // 200 km/h on a body stepped at 50 Hz and drawn at 60 frames a second.
    auto* body = car->AddComponent<engine::Rigidbody>();
    car->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.4f, 4.2f};
    body->SetUseGravity(false);
    camera->SetPlayerCar(car);
    const float speed = 200.0f / 3.6f;
    body->SetVelocity({0.0f, 0.0f, speed});
    engine::World::Get().Frame(kFrame);
    body->SetVelocity({0.0f, 0.0f, speed});
    // Lets the camera settle at speed before the first position is taken, so the start-up doesn't
    // count as judder.
    for (int i = 0; i < 30; ++i) engine::World::Get().Frame(kFrame);  // no hand on the car's transform
    float previous = cameraPosition().z;
    for (int i = 0; i < 30; ++i) {
        engine::World::Get().Frame(kFrame);
        const float step = cameraPosition().z - previous;
        previous = cameraPosition().z;
        // Without the blended pose the steps alternate between nothing and a whole physics step.
        EXPECT_NEAR(step, speed * kFrame, 0.05f * speed * kFrame) << "frame " << i;
    }
}

}  // namespace
