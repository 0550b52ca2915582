// A traffic car on a straight street: it stops short of what stands in its
// lane, waits at a red light and goes on at green, backs off when held up,
// and gets back on its wheels when knocked over.
#include <algorithm>
#include <limits>

#include "VehicleFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/TrafficLight.h"
#include "platform/vehicle/TrafficRules.h"

namespace {

using engine::AIDriver;
using engine::CarController;
using engine::Object;
using engine::TrafficRules;

class TrafficRulesTest : public VehicleTest {
protected:
    // A fresh world with a straight street up +z, its route a waypoint every 10 m.
    void LayStreet() {
        engine::World::Get().Reset();
        Ground(1000.0f, 100.0f);
        street_ = Object::Create("Street")->AddComponent<engine::Route>();
        street_->loop = false;
        for (float z = 0.0f; z <= 400.0f; z += 10.0f) {
            Object::Create("Point", &street_->transform())->transform().SetPosition({0.0f, 0.0f, z});
        }
    }

    // A traffic car of the street at z, heading along it at kmh.
    CarController* TrafficCar(float z, float kmh = 50.0f) const {
        CarController* car = Car("sedan", {0.0f, 0.0f, z});
        if (!car) return nullptr;
        car->gameObject().AddComponent<TrafficRules>();
        AIDriver* driver = car->gameObject().AddComponent<AIDriver>();
        driver->route = street_;
        driver->targetSpeed = kmh;
        car->StartEngineInstant();
        return car;
    }

    static float Z(const CarController& car) { return car.transform().position().z; }

    engine::Route* street_ = nullptr;
};

TEST_F(TrafficRulesTest, ItStopsShortOfWhatStandsInItsLaneWithoutTouchingIt) {
    struct Case {
        const char* what;
        bool trafficAhead;  // a traffic car (seen by its place), or a thing its ray meets
        bool isCar;
        float touching;  // m between the centres when its front touches it
    };
    const Case cases[] = {
        {"a traffic car standing in the lane", true, true, 4.6f},
        {"the player's car standing in the lane", false, true, 4.6f},
        {"a skip dropped in the lane", false, false, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayStreet();
        CarController* follower = TrafficCar(0.0f);
        ASSERT_NE(follower, nullptr);
        follower->GetComponent<TrafficRules>()->patience = 60.0f;  // it waits, and never backs off here
        Object* ahead = nullptr;
        if (c.isCar) {
            CarController* standing = Car("hatchback", {0.0f, 0.0f, 90.0f});
            ASSERT_NE(standing, nullptr);
            if (c.trafficAhead) standing->gameObject().AddComponent<TrafficRules>();
            ahead = &standing->gameObject();
        } else {
            ahead = Object::Create("Skip");
            ahead->transform().SetPosition({0.0f, 0.8f, 90.0f});
            ahead->AddComponent<engine::BoxCollider>()->size = {2.0f, 1.6f, 2.0f};
        }
        float closest = std::numeric_limits<float>::infinity();
        SimulateUntil(20.0f, [&] {
            closest = std::min(closest, ahead->transform().position().z - Z(*follower));
            return false;
        });
        EXPECT_LT(follower->speed, 1.0f) << "it waits behind it";
        EXPECT_GT(closest, c.touching + 1.0f) << "centre to centre: it never touched it";
        EXPECT_LT(ahead->transform().position().z - Z(*follower), 14.0f) << "it drew up close";
        EXPECT_NEAR(ahead->transform().position().z, 90.0f, 0.05f) << "nothing pushed it";
    }
}

TEST_F(TrafficRulesTest, ItWaitsAtARedLightBeforeTheLineAndGoesAtGreen) {
    LayStreet();
    // A light at z = 80 holding back the cars coming up the street (its
    // forward axis toward them); red for the first 12 s, then green.
    Object* post = Object::Create("Light");
    post->transform().SetPosition({0.0f, 0.0f, 80.0f});
    post->transform().SetRotation(engine::Transform::EulerToQuat({0.0f, 180.0f, 0.0f}));
    post->SetActive(false);
    engine::TrafficLight* light = post->AddComponent<engine::TrafficLight>();
    light->offset = light->greenTime + light->yellowTime;
    post->SetActive(true);
    CarController* car = TrafficCar(0.0f);
    ASSERT_NE(car, nullptr);
    float furthestOnRed = 0.0f;
    SimulateUntil(11.5f, [&] {
        furthestOnRed = std::max(furthestOnRed, Z(*car));
        return false;
    });
    ASSERT_EQ(light->state(), engine::TrafficLightState::Red);
    EXPECT_LT(car->speed, 1.0f);
    EXPECT_LT(furthestOnRed, 80.0f - 2.0f) << "its centre stays well short of the line";
    EXPECT_GT(furthestOnRed, 80.0f - 6.0f) << "it drew up to the line";
    SimulateUntil(10.0f, [] { return false; });
    EXPECT_EQ(light->state(), engine::TrafficLightState::Green);
    EXPECT_GT(Z(*car), 100.0f) << "through at green";
}

TEST_F(TrafficRulesTest, HeldUpForLongerThanItsPatienceItBacksOffAndTriesAgain) {
    LayStreet();
    Object* skip = Object::Create("Skip");
    skip->transform().SetPosition({0.0f, 0.8f, 60.0f});
    skip->AddComponent<engine::BoxCollider>()->size = {3.0f, 1.6f, 2.0f};
    CarController* car = TrafficCar(0.0f);
    ASSERT_NE(car, nullptr);
    TrafficRules* rules = car->GetComponent<TrafficRules>();
    SimulateUntil(12.0f, [] { return false; });
    const float waited = Z(*car);
    ASSERT_LT(car->speed, 1.0f);
    float backedTo = waited;
    SimulateUntil(rules->patience + 3.0f, [&] {
        backedTo = std::min(backedTo, Z(*car));
        return false;
    });
    EXPECT_LT(backedTo, waited - 1.0f) << "it reversed away from the skip";
    float closest = std::numeric_limits<float>::infinity();
    SimulateUntil(6.0f, [&] {
        closest = std::min(closest, 60.0f - Z(*car));
        return false;
    });
    EXPECT_LT(60.0f - Z(*car), 60.0f - backedTo) << "then came back up to it";
    EXPECT_GT(closest, 3.0f) << "without hitting it";
}

TEST_F(TrafficRulesTest, KnockedOntoItsRoofItIsSetBackOnItsWheelsAndDrivesOn) {
    LayStreet();
    CarController* car = TrafficCar(0.0f);
    ASSERT_NE(car, nullptr);
    car->transform().SetPosition({0.0f, 1.2f, 20.0f});
    car->transform().SetRotation(engine::Transform::EulerToQuat({0.0f, 0.0f, 180.0f}));
    SimulateUntil(1.0f, [] { return false; });
    ASSERT_LT(car->transform().up().y, 0.0f) << "it lies on its roof";
    const float back = SimulateUntil(car->GetComponent<engine::AIDriver>()->stuckTime + 3.0f,
                                     [&] { return car->transform().up().y > 0.9f; });
    EXPECT_GT(back, 0.0f) << "set back on its wheels";
    SimulateUntil(8.0f, [] { return false; });
    EXPECT_GT(Z(*car), 40.0f) << "and on its way along the street";
}

}  // namespace
