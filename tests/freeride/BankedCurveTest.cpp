// The banked half ring of FREEMODE carries a car round it on its wheels.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Route.h"
#include "tests/support/GameWorldTest.h"

namespace {

using BankedCurveTest = GameWorldTest;

TEST_F(BankedCurveTest, ATrafficCarDrivesRoundItOnItsWheelsHighOnTheBank) {
    engine::PlayerPrefs::SetString("carName", "sports");
    ASSERT_TRUE(LoadFile("FREEMODE", std::string(CRASHTEST_ASSETS_DIR) + "/scenes/FREEMODE.json"));
    Frames(5);
    engine::Object* car = Find("/Bots/suv");
    ASSERT_NE(car, nullptr);
    auto* ai = car->GetComponent<engine::AIDriver>();
    // Off while the route is laid and the car is moved, so the driver does not act on its old
    // route meanwhile.
    ai->SetEnabled(false);

    // Round the middle of the slabs (34 m from the ring's centre at z = 90),
    // from its east end anticlockwise seen from above to its west end and out.
    const glm::vec3 centre(0.0f, 0.0f, 90.0f);
    engine::Object* line = engine::Object::Create("BankLine");
    auto* route = line->AddComponent<engine::Route>();
    route->loop = false;
    const auto point = [&](const glm::vec3& at) { engine::Object::Create("P", &line->transform())->transform().SetPosition(at); };
    point(centre + glm::vec3(34.0f, 0.0f, -20.0f));
    // Seventeen points about 6.7 m apart, created in driving order: i = 0 gives (34, 0, 90), i = 8
    // the far end (0, 0, 124) and i = 16 (-34, 0, 90).
    for (int i = 0; i <= 16; ++i) {
        const float a = 3.14159265f * float(i) / 16.0f;
        point(centre + glm::vec3(34.0f * std::cos(a), 0.0f, 34.0f * std::sin(a)));
    }
    point(centre + glm::vec3(-34.0f, 0.0f, -25.0f));
    // At rest 10 m before the first point, facing +z along the way in.
    car->transform().SetPositionAndRotation(centre + glm::vec3(34.0f, 0.1f, -30.0f), engine::Transform::EulerToQuat({0, 0, 0}));
    car->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
    ai->route = route;
    ai->targetSpeed = 55.0f;
    ai->SetEnabled(true);

    float lowestUp = 1.0f, highest = 0.0f;
    bool out = false;
    for (int step = 0; step < 40 * 50 && !out; ++step) {
        Simulate(engine::Time::kFixedStep);
        const glm::vec3 p = car->transform().position();
        lowestUp = std::min(lowestUp, car->transform().up().y);
        // Height counts on the half ring alone, past z = 90 and over 28 m from the centre, so a
        // bounce elsewhere cannot pass for climbing the bank.
        if (glm::length(glm::vec2(p.x - centre.x, p.z - centre.z)) > 28.0f && p.z > centre.z) highest = std::max(highest, p.y);
        // Means x < -25 and z < 75, which the start at x = 34 cannot meet. A shortcut across the
        // grass could, and the check on highest is there to catch it.
        out = p.x < -25.0f && p.z < centre.z - 15.0f;
    }
    EXPECT_TRUE(out) << "round and out at the west end, at " << car->transform().position().x << " "
                     << car->transform().position().z;
    // up().y is the cosine of the car's lean, so 0.75 allows about 41 degrees.
    EXPECT_GT(lowestUp, 0.75f) << "on its wheels all the way";
    EXPECT_GT(highest, 0.6f) << "up on the banking (the grass is at 0), not round its foot";
}

}  // namespace
