// Skid marks: a sliding car leaves strips on the road under its wheels, a car
// that only drives leaves none, and the marks change nothing of the drive.
#include <cmath>

#include "VehicleFixture.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/SkidMarks.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace {

using engine::CarController;
using engine::SkidMarks;

class SkidMarksTest : public VehicleTest {
protected:
    struct Drive {
        glm::vec3 carAt;
        glm::quat carTurned;
        const SkidMarks* marks = nullptr;
    };
    // 50 km/h straight on, then, for a slide, the handbrake pulled with the
    // wheel turned; with marks, the driving camera follows the car and lays them.
    Drive Run(bool slide, bool withMarks) {
        engine::World::Get().Reset();
        engine::Input::Reset();
        Ground();
        CarController* car = Car("sedan", {0.0f, 0.0f, -3900.0f});
        engine::Object* eye = engine::Object::Create("DriveCamera");
        eye->AddComponent<engine::DrivingCamera>()->playerCar = &car->gameObject();
        const SkidMarks* marks = withMarks ? eye->AddComponent<SkidMarks>() : nullptr;
        Simulate(0.5f);
        Hold("throttle", 1.0f);
        SimulateUntil(20.0f, [&] { return car->speed > 50.0f; });
        if (slide) {
            Release("throttle");
            Hold("handbrake", 1.0f);
            Hold("steer", 0.4f);
        }
        Simulate(1.5f);
        return {car->transform().position(), car->transform().rotation(), marks};
    }
};

TEST_F(SkidMarksTest, ASlidingCarLeavesStripsOnTheRoadAndADrivenOneNone) {
    const Drive driven = Run(false, true);
    EXPECT_TRUE(driven.marks->strips().empty()) << "driving straight on leaves no marks";

    const Drive slid = Run(true, true);
    ASSERT_FALSE(slid.marks->strips().empty()) << "the handbrake slide leaves marks";
    for (const SkidMarks::Strip& s : slid.marks->strips()) {
        EXPECT_NEAR(s.from.y, slid.marks->lift, 0.01f) << "on the road, just over it";
        EXPECT_LT(glm::distance(s.from, s.to), 1.0f) << "a strip spans one physics step of a wheel";
        EXPECT_LT(glm::distance(glm::vec2(s.to.x, s.to.z), glm::vec2(slid.carAt.x, slid.carAt.z)), 40.0f)
            << "along the car's way";
    }
}

TEST_F(SkidMarksTest, TheMarksChangeNothingOfTheDrive) {
    const Drive plain = Run(true, false);
    const Drive marked = Run(true, true);
    EXPECT_EQ(plain.carAt, marked.carAt);
    EXPECT_EQ(plain.carTurned, marked.carTurned);
}

}  // namespace
