// The computer's driver: chasing, following a route, backing out.
#include <algorithm>
#include <cmath>

#include "VehicleFixture.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/Route.h"

namespace {

using engine::AIDriver;
using engine::AIMode;
using engine::CarController;
using engine::Object;

class AIDriverTest : public VehicleTest {
protected:
    // The driver goes on the car's own object. Callers still have to give it a target or a route
    // before they simulate.
    static AIDriver* Driver(CarController& car, AIMode mode) {
        AIDriver* ai = car.gameObject().AddComponent<AIDriver>();
        ai->mode = mode;
        return ai;
    }

    // A bare object with nothing but a position, which is enough for a car to chase.
    static Object* Marker(const glm::vec3& at) {
        Object* o = Object::Create("Target");
        o->transform().SetPosition(at);
        return o;
    }

    // A flat oval, anticlockwise seen from above: straights of `straight` metres
    // along z at x = 0 and x = 2 * radius, half circles of `radius` at each end,
    // a waypoint every `spacing` metres or so.
    static engine::Route* Oval(float straight, float radius, float spacing) {
        Object* o = Object::Create("Route");
        engine::Route* route = o->AddComponent<engine::Route>();
        // Points become children of the route in the order they are added, so the four loops below
        // must run in driving order.
        const auto add = [&](float x, float z) {
            Object* p = Object::Create("Point", &o->transform());
            p->transform().SetPosition({x, 0.0f, z});
        };
        const float half = 0.5f * straight;
        // Stops short of z = half, because the first arc adds that corner itself. Oval(300, 30,
        // 15) has half = 150 and gets 20 points here, from z = -150 to 135.
        for (float z = -half; z < half; z += spacing) add(2.0f * radius, z);
        // The arc is cut into steps of about one spacing: 3.14159 * 30 / 15 = 6.28 gives 6. The
        // minimum of 4 keeps a small radius or a wide spacing from flattening the curve.
        const int arc = std::max(4, static_cast<int>(3.14159f * radius / spacing));
        // Both ends are included, so 6 steps give 7 points, from (2 * radius, half) round to (0,
        // half).
        for (int i = 0; i <= arc; ++i) {
            const float a = 3.14159f * i / arc;
            add(radius + radius * std::cos(a), half + radius * std::sin(a));
        }
        // Starts one spacing in and ends before -half, since the arcs on either side supply both
        // corners: 19 points in the example.
        for (float z = half - spacing; z > -half; z -= spacing) add(0.0f, z);
        // The last step is left out because it would land on the first waypoint again. The example
        // ends with 52 points, none of them doubled.
        for (int i = 0; i < arc; ++i) {
            const float a = 3.14159f + 3.14159f * i / arc;
            add(radius + radius * std::cos(a), -half + radius * std::sin(a));
        }
        return route;
    }
};

TEST_F(AIDriverTest, ChasingCarReachesItsTarget) {
    struct Case {
        const char* what;
        glm::vec3 target;
        float heading;  // the car's at the start, degrees
    };
    const Case cases[] = {
        {"ahead and to the right", {60.0f, 0.0f, 150.0f}, 0.0f},
        {"ahead and to the left", {-80.0f, 0.0f, 120.0f}, 0.0f},
        {"behind it: it must turn round", {0.0f, 0.0f, -80.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world, so the ground, car and marker of the case before are gone
        // and cannot disturb it.
        engine::World::Get().Reset();
        Ground(1000.0f, 1000.0f);
        CarController* car = Car("sedan", glm::vec3(0.0f), c.heading);
        ASSERT_NE(car, nullptr);
        AIDriver* ai = Driver(*car, AIMode::ChaseTarget);
        ai->target = Marker(c.target);
        // Only the distance along the ground counts, so the height of the car's origin does not
        // matter. A positive result means the condition was met within the limit.
        const float took = SimulateUntil(40.0f, [&] {
            const glm::vec3 d = car->transform().position() - c.target;
            return std::hypot(d.x, d.z) < 4.0f;
        });
        EXPECT_GT(took, 0.0f) << "never got there";
        // The y of the up vector is the cosine of the tilt, so 0.9 allows about 25 degrees.
        EXPECT_GT(car->transform().up().y, 0.9f) << "on its wheels";
    }
}

TEST_F(AIDriverTest, OncomingCarMeetsTheCarItChases) {
    Ground(3000.0f, 200.0f);
    CarController* player = Car("sedan", {0.0f, 0.0f, -400.0f});
    // Turned by 180 degrees to face the player from 800 m away, and set 3 m to the side.
    CarController* oncoming = Car("sedan", {3.0f, 0.0f, 400.0f}, 180.0f);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(oncoming, nullptr);
    AIDriver* ai = Driver(*oncoming, AIMode::ChaseTarget);
    ai->target = &player->gameObject();
    Hold("throttle", 1.0f);
    const float took = SimulateUntil(40.0f, [&] {
        return glm::distance(player->transform().position(), oncoming->transform().position()) < 6.0f;
    });
    EXPECT_GT(took, 0.0f) << "they never met";
    EXPECT_GT(oncoming->speed, 60.0f) << "it drove at the player, fast";
    EXPECT_GT(player->speed, 60.0f) << "the player's own keys still drive the player's car";
}

TEST_F(AIDriverTest, TrafficCarLapsItsRouteOnTheRoadAndSlowsForTheCorners) {
    Ground(1000.0f, 1000.0f);
    engine::Route* route = Oval(300.0f, 30.0f, 15.0f);
    CarController* car = Car("hatchback", route->Point(0));
    ASSERT_NE(car, nullptr);
    AIDriver* ai = Driver(*car, AIMode::FollowWaypoints);
    ai->route = route;
    ai->targetSpeed = 90.0f;

    float worstOffRoad = 0.0f;
    float straightSpeed = 0.0f;
    float cornerSpeed = 1000.0f;
    float travelled = 0.0f;
    glm::vec3 last = car->transform().position();
    float lap = 0.0f;
    for (size_t i = 0; i < route->count(); ++i) lap += route->SegmentLength(i);
    size_t visited = 0;
    size_t previous = ai->currentWaypoint();
    // The step limit ends the loop for a car that stalls, and the travelled check then fails. The
    // extra 20 m carry the car past its starting point.
    for (int step = 0; step < 6000 && travelled < lap + 20.0f; ++step) {
        Simulate(engine::Time::kFixedStep);
        const glm::vec3 p = car->transform().position();
        travelled += glm::distance(glm::vec2(p.x, p.z), glm::vec2(last.x, last.z));
        last = p;
        worstOffRoad = std::max(worstOffRoad, route->DistanceTo(p));
        // Counts changes of waypoint rather than comparing indices, so the wrap from the last back
        // to the first counts as well.
        if (ai->currentWaypoint() != previous) ++visited;
        previous = ai->currentWaypoint();
        // The straights are 300 m long and centred on z = 0, so anything beyond 150 m lies on a
        // half circle.
        const bool inCorner = std::abs(p.z) > 150.0f;
        // Corners keep the lowest speed seen and straights the highest, the latter only after the
        // first 100 m.
        if (inCorner) cornerSpeed = std::min(cornerSpeed, car->speed);
        else if (travelled > 100.0f) straightSpeed = std::max(straightSpeed, car->speed);
    }
    EXPECT_GE(travelled, lap) << "a whole lap";
    EXPECT_GE(visited, route->count()) << "past every waypoint";
    // Measured from the car's position, not its sides: half the road is 6 m, which leaves 2.5 m
    // for half the car's width.
    EXPECT_LT(worstOffRoad, 3.5f) << "stayed on a road 12 m wide";
    EXPECT_GT(straightSpeed, 80.0f) << "cruised near its speed on the straights";
    EXPECT_LT(cornerSpeed, 65.0f) << "braked for the 30 m corners";
}

TEST_F(AIDriverTest, CarStuckAgainstAWallBacksOutAndDrivesRound) {
    Ground(1000.0f, 1000.0f);
    Object* wall = Object::Create("Wall");
    wall->isStatic = true;
    wall->transform().SetPosition({0.0f, 1.0f, 6.0f});
    // The box covers x from -4 to 4 and z from 5.5 to 6.5 and stands on the ground, across the
    // straight line to the target at z = 60.
    wall->AddComponent<engine::BoxCollider>()->size = {8.0f, 2.0f, 1.0f};
    CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    AIDriver* ai = Driver(*car, AIMode::ChaseTarget);
    ai->target = Marker({0.0f, 0.0f, 60.0f});
    bool backedOut = false;
    const float took = SimulateUntil(40.0f, [&] {
        // Latched, because backing out is over long before the target is reached. The speed
        // condition asks for real movement backwards, not just the driver's state.
        backedOut = backedOut || (ai->backingOut() && car->forwardSpeed < -2.0f);
        // The target takes the car's own height, so this distance is horizontal too.
        return glm::distance(car->transform().position(), glm::vec3(0.0f, car->transform().position().y, 60.0f)) < 4.0f;
    });
    EXPECT_TRUE(backedOut) << "it reversed away from the wall";
    EXPECT_GT(took, 0.0f) << "and found its way round";
}

// A car that landed on its roof: the driver that may press reset sets it on
// its wheels once it lies still for stuckTime; the other leaves it there.
TEST_F(AIDriverTest, CarOnItsRoofIsResetOnlyByADriverAllowedTo) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "reset allowed" : "reset not allowed");
        engine::World::Get().Reset();
        Ground(1000.0f, 1000.0f);
        CarController* car = Car("sedan");
        ASSERT_NE(car, nullptr);
        // Half a turn about the z axis points the car's up vector straight down, and from 2 m up
        // it drops onto its roof.
        car->transform().SetPositionAndRotation({0.0f, 2.0f, 0.0f},
                                                glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
        AIDriver* ai = Driver(*car, AIMode::ChaseTarget);
        ai->target = Marker({0.0f, 0.0f, 200.0f});
        ai->resetWhenOverturned = allowed;
        // The 2 s on top of stuckTime leave room for the fall, the settling and the reset.
        Simulate(ai->stuckTime + 2.0f);
        if (allowed) {
            EXPECT_GT(car->transform().up().y, 0.9f);
            Simulate(4.0f);
            EXPECT_GT(car->transform().position().z, 5.0f) << "and drives on";
        } else {
            EXPECT_LT(car->transform().up().y, 0.0f);
        }
    }
}

TEST_F(AIDriverTest, ComputerCarWithItsDriverOffTakesNoInputAndRolls) {
    Ground();
    CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    AIDriver* ai = Driver(*car, AIMode::ChaseTarget);
    ai->target = Marker({0.0f, 0.0f, 100.0f});
    Simulate(2.0f);
    // The car must be moving well, or the comparisons of speed below would show nothing.
    ASSERT_GT(car->speed, 20.0f);
    ai->SetEnabled(false);
    Hold("throttle", 1.0f);
    // Taken after the driver is switched off and before any further step, so it is the speed at
    // which rolling begins.
    const float speed = car->speed;
    Simulate(1.0f);
    EXPECT_TRUE(car->externalController);
    EXPECT_LT(car->speed, speed) << "neither the driver nor the player's keys drive it";
    // From a speed of 40, for example, the car must end between 28 and 40: slower, but not braked
    // hard.
    EXPECT_GT(car->speed, 0.7f * speed) << "it rolls on";
}

}  // namespace
