#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Subscription.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "platform/vehicle/player/CarEnterExit.h"
#include "platform/vehicle/player/WalkingPlayer.h"
#include "tests/support/TestReset.h"

namespace {

using engine::Input;
using engine::Object;

constexpr float kFrame = 1.0f / 50.0f;  // one physics step a frame

// A garage floor with its top at y = 0 and a walking player at the origin facing +z.
class WalkingPlayerTest : public ::testing::Test {
protected:
    // Tables re-run SetUp for each row, so it starts the row afresh.
    void SetUp() override {
        TestReset::StartFresh();
        engine::Random::Seed(5);
        engine::InputSystem::Install();
        Box("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
        player = Object::Create("Player")->AddComponent<engine::WalkingPlayer>();
        Frames(1);
    }
    void TearDown() override { engine::World::Get().Reset(); }

    static Object* Box(const char* name, const glm::vec3& centre, const glm::vec3& size) {
        Object* o = Object::Create(name);
        o->transform().SetPosition(centre);
        o->AddComponent<engine::BoxCollider>()->size = size;
        o->isStatic = true;
        return o;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::World::Get().Frame(kFrame);
    }

    // Presses and releases a key over two frames.
    static void Tap(const char* key) {
        // The press and the release get a frame each; both within one frame could leave the key
        // looking untouched when the frame reads it.
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }

    // A car drawn and solid as a 1.8 x 1.4 x 4.2 m box standing on the floor at
    // (x, z) and turned yaw degrees, that the player can get into.
    static engine::CarEnterExit* ParkedCar(float x, float z, float yaw = 0.0f) {
        const glm::vec3 size{1.8f, 1.4f, 4.2f};
        Object* car = Object::Create("Car");
        // A centre at 0.8 with a half height of 0.7 puts the body between 0.1 and 1.5 m up.
        car->transform().SetPositionAndRotation({x, 0.8f, z}, engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}));
        car->AddComponent<engine::BoxCollider>()->size = size;
        car->AddComponent<engine::MeshRenderer>()->sharedMesh = engine::MeshBuilder::Box(size);
        return car->AddComponent<engine::CarEnterExit>();
    }

    glm::vec3 position() const { return player->transform().position(); }

    // Owned by the world, and set afresh by each SetUp().
    engine::WalkingPlayer* player = nullptr;
};

TEST_F(WalkingPlayerTest, WalksAndTurnsWithTheAxes) {
    struct Case {
        const char* what;
        float horizontal, vertical;
        float seconds;
        glm::vec3 position;
        glm::vec3 forward;
    };
    // The figures mean 2.5 m/s at a full axis and 150 degrees a second of turning: half an axis
    // for 2 s is again 2.5 m, 0.6 s turns 90 degrees and 1.2 s turns 180.
    const Case cases[] = {
        {"forward at a full axis", 0.0f, 1.0f, 1.0f, {0.0f, 0.0f, 2.5f}, {0, 0, 1}},
        {"back at half an axis", 0.0f, -0.5f, 2.0f, {0.0f, 0.0f, -2.5f}, {0, 0, 1}},
        {"turning right on the spot", 1.0f, 0.0f, 0.6f, {0.0f, 0.0f, 0.0f}, {1, 0, 0}},
        {"turning left on the spot", -1.0f, 0.0f, 1.2f, {0.0f, 0.0f, 0.0f}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // An axis the case leaves at zero is not set at all, so it is not held by a control.
        if (c.horizontal != 0.0f) Input::SetControl("Horizontal", c.horizontal);
        if (c.vertical != 0.0f) Input::SetControl("Vertical", c.vertical);
        // Adding a half rounds to the nearest frame; without it 0.6 / 0.02 could come out just
        // below 30 and lose a frame.
        Frames(static_cast<int>(c.seconds / kFrame + 0.5f));
        EXPECT_LT(glm::length(position() - c.position), 0.05f)
            << position().x << ", " << position().y << ", " << position().z;
        // A dot product above 0.999 allows about 2.5 degrees of error.
        EXPECT_GT(glm::dot(player->transform().forward(), c.forward), 0.999f);
    }
}

TEST_F(WalkingPlayerTest, TheWKeyWalksItForward) {
    Input::InjectKey("W", true);
    Frames(50);
    // One second at full speed would be 2.5 m; the lower bound leaves room for how the key builds
    // up.
    EXPECT_GT(position().z, 2.0f);
    EXPECT_NEAR(position().x, 0.0f, 1e-4f);
}

TEST_F(WalkingPlayerTest, StopsAtAWallAndClimbsAStep) {
    Box("Wall", {0.0f, 1.5f, 3.0f}, {6.0f, 3.0f, 1.0f});  // near face at z = 2.5
    Input::SetControl("Vertical", 1.0f);
    // Two seconds would carry the player 5 m, well past the wall, if nothing stopped it. It must
    // end with its centre one radius short of the face.
    Frames(100);
    EXPECT_NEAR(position().z, 2.5f - player->radius, 0.05f);

    // A new world takes the wall away, which would otherwise stand in front of the step.
    SetUp();
    Box("Step", {0.0f, 0.1f, 5.0f}, {6.0f, 0.2f, 6.0f});  // 0.2 m up from z = 2
    Input::SetControl("Vertical", 1.0f);
    // 1.5 s is 3.75 m of walking, which ends on top of the step, as that runs from z = 2 to 8.
    Frames(75);
    EXPECT_GT(position().z, 3.0f);
    EXPECT_NEAR(position().y, 0.2f, 0.01f);
}

TEST_F(WalkingPlayerTest, TheLookRayMeetsWhatStandsInFrontWithinReach) {
    struct Case {
        const char* what;
        glm::vec3 centre, size;
        bool hit;
        float distance;
    };
    // The boxes are 1 m deep, so the near face is half a metre before the centre: 3.4 gives a hit
    // at 2.9, while 4.0 puts the face at 3.5, out of reach. The low box tops out at 0.8 m, below
    // the ray.
    const Case cases[] = {
        {"a box whose near face is 1.5 m ahead", {0.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 1.0f}, true, 1.5f},
        {"a box just inside the reach", {0.0f, 1.0f, 3.4f}, {1.0f, 2.0f, 1.0f}, true, 2.9f},
        {"a box beyond the reach", {0.0f, 1.0f, 4.0f}, {1.0f, 2.0f, 1.0f}, false, 0.0f},
        {"a low box under the ray", {0.0f, 0.4f, 2.0f}, {1.0f, 0.8f, 1.0f}, false, 0.0f},
        {"a box behind the player", {0.0f, 1.0f, -2.0f}, {1.0f, 2.0f, 1.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Object* box = Box("Target", c.centre, c.size);
        Frames(1);
        engine::RaycastHit hit;
        ASSERT_EQ(player->LookRay(hit), c.hit);
        // The hit's fields are read just when the ray met something.
        if (!c.hit) continue;
        EXPECT_EQ(&hit.collider->gameObject(), box);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray runs level, so it meets the box at the height it left the player.
        EXPECT_NEAR(hit.point.y, player->rayHeight, 1e-3f);
    }
}

TEST_F(WalkingPlayerTest, TheEnterKeyGetsIntoTheCarAheadAndOutAgain) {
    Object* rig = Object::Create("DrivingCamera");
    auto* camera = rig->AddComponent<engine::DrivingCamera>();
    // The camera starts on the player, so the checks below can see it handed to the car and back.
    camera->SetPlayerCar(&player->gameObject());
    auto* door = ParkedCar(0.0f, 2.5f);  // spans z 0.4 to 4.6
    Object* car = &door->gameObject();
    Frames(1);

    Tap("E");
    // The key starts a walk to the door; the car is occupied only once that walk ends.
    EXPECT_TRUE(door->entering());
    Frames(100);  // the walk round the corner to the door at (-1.4, 0.3) in the car's frame takes 1.7 s
    EXPECT_TRUE(door->occupied());
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_EQ(camera->playerCar.get(), car);

    // The same key gets out at once, without a walk: the two frames of the tap are enough.
    Tap("E");
    EXPECT_FALSE(door->occupied());
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_EQ(camera->playerCar.get(), &player->gameObject());
    const glm::vec3 doorPoint = car->transform().TransformPoint(door->doorOffset);
    // Height is left out, since the door point is measured from the car's raised origin and the
    // player stands on the floor.
    EXPECT_LT(glm::length(glm::vec2(position().x - doorPoint.x, position().z - doorPoint.z)), 0.05f);
}

// Every step of the walk to the door, in the car's frame, keeps the player's
// capsule off the car; from the door's side the player walks straight there.
TEST_F(WalkingPlayerTest, TheWalkToTheDoorGoesRoundTheCarNeverThroughIt) {
    struct Case {
        const char* what;
        glm::vec2 start;  // x, z in the car's frame; the door is at (-1.4, 0.3), the car spans x +-0.9, z +-2.1
        float yaw;        // of the car, degrees
        bool straight;
    };
    const Case cases[] = {
        {"from the far side, level with the door", {2.5f, 0.3f}, 0.0f, false},
        {"from behind the far side's rear corner", {2.0f, -3.5f}, 0.0f, false},
        {"from right ahead of the nose, the car turned", {0.0f, 4.0f}, 90.0f, false},
        {"from a step out of the door", {-3.5f, 0.3f}, 0.0f, true},
        {"from ahead on the door's side, the car turned", {-2.5f, 4.0f}, 90.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        auto* door = ParkedCar(5.0f, 3.0f, c.yaw);
        const engine::Transform& car = door->transform();
        glm::vec3 start = car.TransformPoint({c.start.x, 0.0f, c.start.y});
        // The car's origin is 0.8 m up, so a point at height 0 in its frame lies at 0.8 in the
        // world; the player has to start on the floor.
        start.y = 0.0f;
        player->transform().SetPosition(start);
        Frames(1);
        // Called directly, without the key or the look ray, so the player need not face the car
        // from the starting point.
        door->Enter(*player);
        const glm::vec2 from = c.start, to(door->doorOffset.x, door->doorOffset.z);
        float nearest = 1e9f, offLine = 0.0f;
        // The limit of 400 frames, 8 s, ends the loop if the player gets stuck; the check for
        // occupied then fails.
        for (int frame = 0; frame < 400 && door->entering(); ++frame) {
            Frames(1);
            // Measuring in the car's frame lets the same half sizes serve for both yaws.
            const glm::vec3 p = car.InverseTransformPoint(position());
            const glm::vec2 q(p.x, p.z);
            // Distance from the player's centre to the car's outline seen from above: abs folds
            // the four quarters into one, and an axis on which the point lies within the car
            // counts as zero. At the door (-1.4, 0.3) this is (0.5, -1.8), cut to (0.5, 0), so 0.5
            // m.
            nearest = std::min(nearest, glm::length(glm::max(glm::abs(q) - glm::vec2(0.9f, 2.1f), glm::vec2(0.0f))));
            const glm::vec2 along = glm::normalize(to - from);
            // The cross product with a unit vector gives the distance sideways from the straight
            // line between start and door; the largest one shows whether the walk made a detour.
            offLine = std::max(offLine, std::abs(along.x * (q.y - from.y) - along.y * (q.x - from.x)));
        }
        EXPECT_TRUE(door->occupied()) << "got in";
        EXPECT_GE(nearest, player->radius) << "the capsule touched the car";
        if (c.straight) EXPECT_LT(offLine, 1e-3f) << "straight to the door";
        else EXPECT_GT(offLine, 0.3f) << "round a corner";
    }
}

TEST_F(WalkingPlayerTest, TheEnterKeyWithNoCarInSightDoesNothing) {
    Object* car = Object::Create("Car");
    car->transform().SetPosition({0.0f, 0.8f, -3.0f});  // behind the player
    car->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.4f, 4.2f};
    auto* door = car->AddComponent<engine::CarEnterExit>();
    Frames(1);
    Tap("E");
    // More than a second of waiting, so that a walk begun late would be seen too.
    Frames(60);
    EXPECT_FALSE(door->entering());
    EXPECT_FALSE(door->occupied());
    EXPECT_TRUE(player->gameObject().activeSelf());
}

// The look test of every frame tells what the ray meets: a car (and the part
// of it met), or nothing; the get-in tells which car took the player in.
TEST_F(WalkingPlayerTest, TheLookTestAndTheGetInTellWhichCarIsInSight) {
    auto* door = ParkedCar(0.0f, 2.5f);
    Object* panel = Object::Create("Panel");  // a body panel of the car, nearer than its body
    panel->transform().SetParent(&door->transform(), false);
    panel->transform().SetLocalPosition({0.0f, 0.0f, -2.15f});
    panel->AddComponent<engine::BoxCollider>()->size = {1.6f, 1.0f, 0.1f};
    std::vector<std::string> heard;
    engine::Subscription looked = player->lookedAtCar.Subscribe([&](Object& o) { heard.push_back("car " + o.name); });
    engine::Subscription away = player->lookedAway.Subscribe([&] { heard.push_back("nothing"); });
    engine::Subscription in = player->gotIn.Subscribe([&](Object& car) { heard.push_back("in " + car.name); });
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"car Panel"});

    player->transform().Rotate({0.0f, 180.0f, 0.0f}, true);
    heard.clear();
    player->GetIn();
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"nothing"}) << "getting in with no car in sight";
    EXPECT_FALSE(door->entering());

    player->transform().Rotate({0.0f, 180.0f, 0.0f}, true);
    heard.clear();
    player->GetIn();
    EXPECT_EQ(heard, std::vector<std::string>{"in Car"});
    EXPECT_TRUE(door->entering());
    Frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"in Car"}) << "led to the door, the player looks at nothing";
}

// Sent to a car, the player turns the short way round to it and walks until
// its look ray meets the car, wherever the car stands.
TEST_F(WalkingPlayerTest, AWalkToACarTurnsTheShortWayAndStopsWhenTheCarIsInSight) {
    struct Case {
        const char* what;
        glm::vec2 car;  // x, z; the player starts at the origin facing +z
        float turnedRight;  // degrees the walk turns the player first; negative is to the left
    };
    const Case cases[] = {
        {"ahead", {0.0f, 8.0f}, 0.0f},
        {"to the right", {8.0f, 0.0f}, 90.0f},
        {"behind on the left", {-6.0f, -6.0f}, -135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        auto* door = ParkedCar(c.car.x, c.car.y, glm::degrees(std::atan2(c.car.x, c.car.y)));
        Frames(1);
        player->WalkTo(door->gameObject());
        float mostRight = 0.0f, mostLeft = 0.0f;
        for (int frame = 0; frame < 500 && player->walkingTo(); ++frame) {
            Frames(1);
            const glm::vec3 f = player->transform().forward();
            const float yaw = glm::degrees(std::atan2(f.x, f.z));
            mostRight = std::max(mostRight, yaw);
            mostLeft = std::min(mostLeft, yaw);
        }
        ASSERT_FALSE(player->walkingTo()) << "never arrived";
        engine::RaycastHit hit;
        ASSERT_TRUE(player->LookRay(hit));
        EXPECT_EQ(&hit.collider->gameObject(), &door->gameObject());
        EXPECT_NEAR(c.turnedRight >= 0.0f ? mostRight : mostLeft, c.turnedRight, 1.0f);
        EXPECT_LT(c.turnedRight >= 0.0f ? -mostLeft : mostRight, 1.0f) << "turned the long way";
        EXPECT_GT(hit.distance, player->maxDistance - 0.2f) << "walked on past the first sight of the car";
    }
}

}  // namespace
