// The manual reset: upright where the car stands, only when slow and not held.
#include <cmath>

#include "VehicleFixture.h"

namespace {

// Each case lays the car down, lets it settle, sets its speed and asks for a reset. An accepted
// reset must change only height and tilt, and a refused one must change nothing.
TEST_F(VehicleTest, ManualResetStandsTheCarUprightOnlyWhenSlowAndFree) {
    struct Case {
        const char* what;
        float rollDegrees;  // how the car lies before the reset
        float kmh;          // its speed when the reset is asked for
        bool kinematic;
        bool resets;
    };
    const Case cases[] = {
        {"at rest on its wheels", 0.0f, 0.0f, false, true},
        {"at rest on its side", 90.0f, 0.0f, false, true},
        {"at rest on its roof", 180.0f, 0.0f, false, true},
        {"creeping just under the limit", 90.0f, 4.9f, false, true},
        {"at the limit of 5 km/h", 90.0f, 5.0f, false, false},
        {"driving", 90.0f, 30.0f, false, false},
        {"held kinematic", 90.0f, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        Ground();
        const float heading = 30.0f;
        engine::CarController* car = Car("sedan", {0.0f, 1.0f, 0.0f}, heading);
        ASSERT_NE(car, nullptr);
        // Replaces the upright pose with the same heading plus the roll of the case, then the
        // steps below let the car drop and come to rest.
        car->transform().SetRotation(engine::Transform::EulerToQuat({0.0f, heading, c.rollDegrees}));
        Simulate(3.0f);
        // Only after settling, because a kinematic body would not have fallen.
        car->body()->SetKinematic(c.kinematic);
        // Pushed along its heading at the case's speed this very moment.
        car->body()->SetVelocity(glm::vec3(std::sin(glm::radians(heading)), 0.0f, std::cos(glm::radians(heading))) *
                                 (c.kmh / 3.6f));
        const glm::vec3 before = car->transform().position();
        // Position, rotation and nose are recorded after the push with no step before the reset,
        // so any difference comes from the reset itself.
        const glm::quat lying = car->transform().rotation();
        const glm::vec3 nose = car->transform().forward();

        EXPECT_EQ(car->ResetCar(), c.resets);
        if (c.resets) {
            EXPECT_GT(car->transform().up().y, 0.999f) << "upright";
            const glm::vec3 after = car->transform().forward();
            // The angle of the nose seen from above, which can be compared even though the car lay
            // tilted before.
            EXPECT_NEAR(std::atan2(after.x, after.z), std::atan2(nose.x, nose.z), 1e-3f) << "heading kept";
            EXPECT_NEAR(car->transform().position().x, before.x, 1e-3f) << "where it stood";
            EXPECT_NEAR(car->transform().position().z, before.z, 1e-3f);
            EXPECT_GT(car->transform().position().y, before.y + 0.5f) << "lifted clear of the ground";
            // The reset leaves the car in the air, so it needs time to drop and settle before it
            // is judged.
            Simulate(4.0f);
            EXPECT_GT(car->transform().up().y, 0.99f) << "and lands on its wheels";
            EXPECT_LT(car->speed, 1.0f);
        } else {
            // Compared exactly, as a refused reset must not touch the car and no step has run
            // since.
            EXPECT_EQ(car->transform().position(), before);
            EXPECT_EQ(car->transform().rotation(), lying);
        }
    }
}

}  // namespace
