// The crash-test dummy thrown out of a car: by a wall hit, by the wreck, by the
// crash modes and by the space key in the generic crash test.
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include "DummyFixture.h"
#include "camera/CamSlide.h"
#include "camera/CameraFollow.h"
#include "damage/CarManeken.h"
#include "damage/Character.h"
#include "damage/EjectableManeken.h"
#include "damage/FallDetection.h"
#include "damage/ejectManeken.h"
#include "damage/impactBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/input/InputSystem.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace {

// Cases that use the car must call LoadWall or FreshThrower first, since the two pointers stay
// null until then. A world reset destroys what they point at, so each round of a loop loads the
// scene again and looks its objects up afresh.
class DummyThrowTest : public DummyTest {
protected:
    // The wall scene with the car turned to yaw degrees, after its first frame.
    void LoadWall(float yaw = 0.0f) {
        // The ASSERT macros need a void function, so the car is handed over through the members
        // instead of being returned.
        ASSERT_TRUE(Load("DummyWall"));
        carObject = Find("/Car");
        ASSERT_NE(carObject, nullptr);
        // The turn comes before the first frame, so whatever that frame sets up already sees the
        // final heading. At yaw 0 the car faces along +z, towards the wall.
        carObject->transform().SetRotation(engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}));
        Simulate(0.02f);
        car = carObject->GetComponent<engine::CarController>();
        ASSERT_NE(car, nullptr);
    }

    // The wall scene afresh with a crash mode's thrower on the car, after its first step.
    ejectManeken* FreshThrower() {
        // Starting from an empty world gives each round a seated dummy and a thrower that has not
        // fired. The returned pointer holds until the next reset.
        engine::World::Get().Reset();
        LoadWall();
        auto* eject = carObject->AddComponent<ejectManeken>();
        Simulate(0.02f);
        return eject;
    }

    // The car's dummy: its seat and its ragdoll as the car's CarManeken has them.
    Character* Ragdoll() const {
        // Gives null when the car has no seat component, so callers assert on the result before
        // using it.
        CarManeken* seat = CarManeken::Of(*carObject);
        return seat ? seat->EjectManeken.get() : nullptr;
    }

    // Fills in just the object that was struck. Collider, contacts and relative velocity keep
    // their defaults, so a throw set off by this hit can depend on nothing but the wall object and
    // the car's own state.
    static engine::Collision WallHit() {
        engine::Collision hit;
        hit.gameObject = engine::Object::Find("/Wall");
        return hit;
    }

    engine::Object* carObject = nullptr;
    engine::CarController* car = nullptr;
};

// Four routes to a throw go through one check: half the car's km/h figure, taken as m/s, times the
// heading plus a lift. They differ in the lift and in the component that is called.
TEST_F(DummyThrowTest, HipsLeaveWithTheCarsSpeedAlongItsHeadingAndALift) {
    struct Case {
        const char* what;
        float lift;  // the upward part of the direction
        std::function<void(engine::Object&)> eject;
    };
    const Case cases[] = {
        {"a wall hit of any car", 0.7f, [](engine::Object& c) { c.GetComponent<EjectableManeken>()->EjectDriver(); }},
        // The wreck's throw keeps its own factor 0.5 whatever force_mult says.
        {"the wreck", 0.2f,
         [](engine::Object& c) {
             auto* e = c.GetComponent<EjectableManeken>();
             // If this factor were applied, 100 km/h would launch the dummy at 200 m/s along the
             // heading, well clear of the 50 the check expects.
             e->force_mult = 2.0f;
             e->EjectDriverWOFallDetection();
         }},
        {"a crash mode", 0.7f, [](engine::Object& c) { c.GetComponent<ejectManeken>()->EjectDriver(); }},
        {"the generic crash test", 0.7f, [](engine::Object& c) { c.GetComponent<impactBehaviour>()->EjectDriver(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The dummy leaves the car for good in each round, so the next route needs a new car with
        // the dummy back in its seat.
        engine::World::Get().Reset();
        LoadWall(30.0f);
        // Both crash-mode components are added in every round, although a round calls just one
        // thrower. EjectableManeken is not added here: the car must already have it.
        carObject->AddComponent<ejectManeken>();
        carObject->AddComponent<impactBehaviour>();
        Simulate(0.02f);
        Character* ragdoll = Ragdoll();
        ASSERT_NE(ragdoll, nullptr);
        ASSERT_NE(carObject->GetComponent<EjectableManeken>(), nullptr) << "every car with a dummy gets one";

        // Set by hand after the last step. No step runs between this and the velocity check, so
        // neither the controller nor gravity can change the numbers.
        car->speed = 100.0f;  // km/h
        test.eject(*carObject);
        // The sum is not normalised again, so the lift adds to the forward speed instead of taking
        // from it. For a level car at yaw 30 and lift 0.7 this is 50 * (0.5, 0.7, 0.866), or about
        // (25, 35, 43.3). With the wreck's lift of 0.2 the upward part is 10.
        const glm::vec3 expected = 50.0f * (glm::normalize(carObject->transform().forward()) + glm::vec3(0.0f, test.lift, 0.0f));
        const glm::vec3 v = ragdoll->hips->velocity();
        EXPECT_NEAR(v.x, expected.x, 1e-3f);
        EXPECT_NEAR(v.y, expected.y, 1e-3f);
        EXPECT_NEAR(v.z, expected.z, 1e-3f);
        EXPECT_TRUE(ragdoll->gameObject().activeInHierarchy());
        EXPECT_EQ(ragdoll->transform().parent(), nullptr) << "loose in the scene";
        EXPECT_FALSE(Find("/Car/Dummy/classic")->activeSelf()) << "the seat is empty";
    }
}

TEST_F(DummyThrowTest, WreckAtRestDropsTheDummyBesideTheSeat) {
    LoadWall();
    Character* ragdoll = Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    auto* fall = Find("/Car/Dummy/classic")->GetComponent<FallDetection>();
    ASSERT_NE(fall, nullptr);
    // Noted while the dummy still sits in the car, as the reference for both the fall and the
    // sideways drift below.
    const glm::vec3 seat = ragdoll->hips->transform().position();

    carObject->GetComponent<EjectableManeken>()->EjectDriverWOFallDetection();
    EXPECT_FALSE(fall->enabled()) << "the wreck's dummy does not end a level by landing";
    // An exact comparison works here: the launch scales with a speed of 0 and no step has run
    // since the throw.
    EXPECT_EQ(glm::length(ragdoll->hips->velocity()), 0.0f) << "no launch at speed 0";
    Simulate(2.0f);
    const glm::vec3 hips = ragdoll->hips->transform().position();
    EXPECT_LT(hips.y, seat.y) << "it fell";
    EXPECT_GT(hips.y, 0.0f) << "onto something, not through the ground";
    // Measured in the ground plane, x and z, so the height it fell does not count towards the 3 m.
    EXPECT_LT(glm::length(glm::vec2(hips.x - seat.x, hips.z - seat.z)), 3.0f) << "where it sat";
}

// The shift follows the world's z axis and not the car's nose. At yaw 90 the car faces along x,
// yet the dummy must still start 5 further along z with x unchanged.
TEST_F(DummyThrowTest, CrashModeThrowStartsFiveUnitsFurtherAlongWorldZWhateverTheHeading) {
    for (float yaw : {0.0f, 90.0f, 180.0f, 250.0f}) {
        SCOPED_TRACE(yaw);
        engine::World::Get().Reset();
        LoadWall(yaw);
        auto* eject = carObject->AddComponent<ejectManeken>();
        // The thrower is added by the test and not by the scene, so its follow camera has to be
        // wired by hand. This is done before the step that follows.
        eject->CamFol = Find("/FollowCamera")->GetComponent<CameraFollow>();
        Simulate(0.02f);
        Character* ragdoll = Ragdoll();
        ASSERT_NE(ragdoll, nullptr);
        const glm::vec3 seated = ragdoll->transform().position();

        eject->EjectDriver();
        // Read with no step after the throw, so the difference from the seated position is the
        // throw's own shift and not flight.
        const glm::vec3 thrown = ragdoll->transform().position();
        EXPECT_NEAR(thrown.x, seated.x, 1e-4f);
        EXPECT_NEAR(thrown.y, seated.y, 1e-4f);
        EXPECT_NEAR(thrown.z, seated.z + 5.0f, 1e-4f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
        // The crash cameras take over from the driving camera.
        EXPECT_FALSE(Find("/DriveCamera")->activeSelf());
        EXPECT_EQ(Find("/DriveCamera")->GetComponent<engine::DrivingCamera>()->cameraMode, engine::CameraMode::Top);
        EXPECT_TRUE(Find("/FollowCamera")->activeSelf());
        // Both crash cameras must aim at the hips of the ragdoll, the body that flies, and not at
        // the car or the empty seat.
        EXPECT_EQ(eject->CamFol->target.get(), &ragdoll->hips->gameObject());
        EXPECT_EQ(CamSlide::Instance->endPos.get(), &ragdoll->hips->gameObject());
    }
}

TEST_F(DummyThrowTest, CrashModeThrowsAtTheFirstWallHitOnly) {
    LoadWall();
    auto* eject = carObject->AddComponent<ejectManeken>();
    Simulate(0.02f);
    Character* ragdoll = Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    // Into the wall 20 m ahead at about 40 km/h.
    carObject->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 11.0f});
    // Waits at most 150 frames, or 3 s. At 11 m/s the 20 m take about 1.8 s, so the limit is
    // reached only if the car fails to arrive. The loop stops in the frame of the hit.
    for (int i = 0; i < 150 && !eject->firstCollision; ++i) Simulate(0.02f);
    ASSERT_TRUE(eject->firstCollision) << "the car reached the wall";
    EXPECT_TRUE(ragdoll->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);

    // Back to normal speed, so that a second throw would give itself away by slowing the game to
    // 0.4 again.
    engine::Time::SetTimeScale(1.0f);
    const glm::vec3 position = ragdoll->hips->transform().position(), velocity = ragdoll->hips->velocity();
    // A second launch would use this speed and give 45 m/s along the heading, which the velocity
    // check below would notice.
    car->speed = 90.0f;
    eject->OnCollisionEnter(WallHit());
    // Exact equality is fair, as no step runs between noting the values and comparing them.
    EXPECT_EQ(ragdoll->hips->transform().position(), position) << "not moved again";
    EXPECT_EQ(ragdoll->hips->velocity(), velocity) << "not launched again";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// Unlike the crash mode's thrower, this one keeps no first-hit latch: each wall hit launches the
// dummy anew at the speed the car has at that moment.
TEST_F(DummyThrowTest, EveryWallHitThrowsTheDummyAgainWithTheCarsSpeedThen) {
    LoadWall();
    auto* thrower = carObject->GetComponent<EjectableManeken>();
    ASSERT_NE(thrower, nullptr);
    Character* ragdoll = Ragdoll();
    ASSERT_NE(ragdoll, nullptr);

    engine::Collision other;
    other.gameObject = Find("/Ground");
    thrower->OnCollisionEnter(other);
    // The ragdoll is inactive while the dummy is seated, so its active flag tells whether a throw
    // has happened.
    EXPECT_FALSE(ragdoll->gameObject().activeSelf()) << "only a wall throws the dummy out";

    // The car faces along z, so the whole forward part shows there: 40 km/h gives 20 m/s and 80
    // km/h gives 40 m/s.
    for (float kmh : {40.0f, 80.0f}) {
        car->speed = kmh;
        thrower->OnCollisionEnter(WallHit());
        EXPECT_NEAR(ragdoll->hips->velocity().z, kmh * 0.5f, 1e-3f);
        Simulate(0.1f);
    }
    // One line for each wall hit. A third would mean that the hit on the ground had counted as
    // well.
    EXPECT_EQ(Lines("EJECT COLLISION"), 2);
}

TEST_F(DummyThrowTest, SpaceKeyThrowsTheDummyOutBeforeAnyImpact) {
    // The input system is installed before the scene loads, so it is in place by the time the
    // car's components run.
    engine::InputSystem::Install();
    LoadWall();
    auto* impact = carObject->AddComponent<impactBehaviour>();
    Simulate(0.1f);
    Character* ragdoll = Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    // Without this check, a dummy that was already loose would pass for one thrown by the key.
    ASSERT_FALSE(ragdoll->gameObject().activeSelf());

    // The key is down for a single frame and then let go, so the press does not stay in the
    // injected input state.
    engine::Input::InjectKey(engine::KeyCode::Space, true);
    Simulate(0.02f);
    engine::Input::InjectKey(engine::KeyCode::Space, false);
    EXPECT_TRUE(ragdoll->gameObject().activeInHierarchy());
    EXPECT_EQ(ragdoll->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    // The key's throw leaves the collision flag alone; that flag stands for a wall hit.
    EXPECT_FALSE(impact->firstCollision) << "no wall was hit";
}

TEST_F(DummyThrowTest, TheCrashModesDummyFliesOnPastTheWallFartherTheFaster) {
    float previous = 0.0f;
    for (float metresPerSecond : {14.0f, 28.0f}) {
        SCOPED_TRACE(metresPerSecond);
        auto* eject = FreshThrower();
        Character* ragdoll = Ragdoll();
        ASSERT_NE(ragdoll, nullptr);
        // Velocity goes straight onto the body, so the car needs no run-up. The two rounds equal
        // about 50 and 101 km/h.
        carObject->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, metresPerSecond});
        for (int i = 0; i < 150 && !eject->firstCollision; ++i) Simulate(0.02f);
        ASSERT_TRUE(eject->firstCollision);

        // Three seconds of the slowed game.
        float lowest = 100.0f, behind = 100.0f, turned = 1.0f;
        const glm::vec3 up = ragdoll->hips->transform().up();
        // 375 frames of 0.02 s make 7.5 s, which the time scale of 0.4 turns into 3 s of game
        // time.
        for (int i = 0; i < 375; ++i) {
            Simulate(0.02f);
            const glm::vec3 hips = ragdoll->hips->transform().position();
            // The extremes are kept over every frame, so a brief dip through the ground or the
            // wall is caught even if the dummy comes back out.
            lowest = std::min(lowest, hips.y);
            behind = std::min(behind, hips.z);
            // The dot product of two unit vectors is the cosine of the angle between them. A
            // minimum under 0.7 means the hips leaned more than about 45 degrees from their first
            // pose at some point, even if they end upright.
            turned = std::min(turned, glm::dot(up, ragdoll->hips->transform().up()));
        }
        EXPECT_GT(lowest, 0.0f) << "never through the ground";
        EXPECT_GT(behind, 20.5f) << "never back through the wall";
        EXPECT_LT(turned, 0.7f) << "it tumbles";
        for (engine::HingeJoint* j : ragdoll->gameObject().GetComponentsInChildren<engine::HingeJoint>()) {
            // Compares the origins of the two jointed bodies; a limb that had torn away would
            // drift beyond the limit.
            const float apart = glm::distance(j->transform().position(), j->connectedBody->transform().position());
            EXPECT_LT(apart, 0.8f) << j->gameObject().name << " stays on";
        }
        const float flown = ragdoll->hips->transform().position().z;
        // In the first round the reference is 0. In the second the hips must end more than 5 m
        // beyond where the slower throw left them.
        EXPECT_GT(flown, previous + 5.0f) << "farther at the higher speed";
        previous = flown;
    }
}

// Either tag is enough on its own, and neither a car tag nor the ground's tag sets the throw off.
TEST_F(DummyThrowTest, AWallIsTheStruckColliderTaggedWallOrTheBodyTaggedWall) {
    struct Case {
        const char* what;
        const char* colliderTag;  // on the object of the collider that was struck
        const char* bodyTag;      // on the object of the other body
        bool throws;
    };
    const Case cases[] = {
        {"a wall object", "wall", "wall", true},
        {"a parked car whose colliders the scene tagged", "wall", "", true},
        {"a body tagged as a whole", "", "wall", true},
        {"another car", "car", "", false},
        {"the ground", "Plane", "Plane", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new thrower for each row, because its flag stays set after the first wall hit and the
        // tags below are overwritten.
        auto* eject = FreshThrower();
        Character* ragdoll = Ragdoll();
        ASSERT_NE(ragdoll, nullptr);
        // Two scene objects play the parts of struck collider and other body, so that their tags
        // can differ. No step follows the retagging, so the hit built by hand is the one being
        // judged.
        engine::Object* struck = Find("/Wall");
        engine::Object* body = Find("/Ground");
        struck->tag = test.colliderTag;
        body->tag = test.bodyTag;
        engine::Collision hit;
        hit.gameObject = body;
        hit.collider = struck->GetComponent<engine::BoxCollider>();
        eject->OnCollisionEnter(hit);
        EXPECT_EQ(eject->firstCollision, test.throws);
        EXPECT_EQ(ragdoll->gameObject().activeSelf(), test.throws);
    }
}

// Five units along z would clear the thin wall, whose far face is 1.5 + 1 = 2.5 m ahead. The thick
// wall ends at 1.5 + 4 = 5.5 m, so the full shift would end half a metre inside it and has to be
// cut short.
TEST_F(DummyThrowTest, TheCrashModesThrowNeverPutsTheDummyInsideAWall) {
    struct Case {
        const char* what;
        float wallDepth;  // m along z, the wall's near face 1.5 m ahead of the dummy
        bool pastIt;      // the five units take it out beyond the wall
    };
    const Case cases[] = {
        {"a thin wall: thrown on past it", 1.0f, true},
        {"a thick wall: stopped short of it", 4.0f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        auto* eject = FreshThrower();
        Character* ragdoll = Ragdoll();
        ASSERT_NE(ragdoll, nullptr);
        const float seat = ragdoll->transform().position().z;
        engine::Object* wall = Find("/Wall");
        const float nearFace = seat + 1.5f;
        // A box is placed by its centre, hence half the depth beyond the near face: 2 m ahead of
        // the seat for the thin wall and 3.5 m for the thick one.
        wall->transform().SetPosition({0.0f, 1.5f, nearFace + test.wallDepth / 2.0f});
        wall->GetComponent<engine::BoxCollider>()->SetSize({12.0f, 3.0f, test.wallDepth});
        Simulate(0.02f);

        eject->EjectDriver();
        // Each limb is checked and not just the root, since arms or legs can reach into a wall
        // that the root has cleared.
        for (engine::Rigidbody* limb : ragdoll->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
            const float z = limb->transform().position().z;
            SCOPED_TRACE(limb->gameObject().name);
            if (test.pastIt) {
                EXPECT_GT(z, nearFace + test.wallDepth);
            } else {
                EXPECT_LT(z, nearFace);
            }
        }
        // Matters for the thick wall: leaving the dummy in its seat would satisfy the limb checks
        // but would be no throw.
        EXPECT_GT(ragdoll->transform().position().z, seat) << "still thrown forward";
    }
}

TEST_F(DummyThrowTest, ALimbThatSlipsUnderTheGroundIsLiftedBackOntoIt) {
    LoadWall();
    auto* thrower = carObject->GetComponent<EjectableManeken>();
    ASSERT_NE(thrower, nullptr);
    Character* ragdoll = Ragdoll();
    ASSERT_NE(ragdoll, nullptr);
    thrower->EjectDriver();
    // One second lets the thrown dummy come down before a limb is pushed under.
    Simulate(1.0f);
    const auto limbs = ragdoll->gameObject().GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_GT(limbs.size(), 1u);
    // From a slight sinking to far below the surface, so the rescue cannot depend on the limb
    // still touching the ground.
    for (float depth : {0.05f, 0.4f, 3.0f}) {
        SCOPED_TRACE(depth);
        engine::Rigidbody* limb = limbs.back();
        glm::vec3 at = limb->transform().position();
        limb->transform().SetPosition({at.x, -depth, at.z});
        // The limb is also sent downwards. Putting back its position alone would let it sink
        // again, so the velocity is checked as well.
        limb->SetVelocity({0.0f, -5.0f, 0.0f});
        Simulate(0.02f);
        EXPECT_GT(limb->transform().position().y, -0.001f) << "back on the ground";
        EXPECT_GE(limb->velocity().y, 0.0f) << "no longer on its way down";
        Simulate(0.5f);
        // Half a second later the joints have had time to pull, and lifting one limb must not have
        // dragged another under.
        for (engine::Rigidbody* each : limbs) EXPECT_GT(each->transform().position().y, -0.001f) << each->gameObject().name;
    }
}

// At 120 m/s a limb covers 2.4 m in a 0.02 s step, less than the wall's 4 m. One that passed
// straight through would therefore be seen inside on at least one step.
TEST_F(DummyThrowTest, NoLimbOfADummyThrownAtAWallAtAHundredAndTwentyMetresASecondEndsInsideIt) {
    struct Case {
        const char* what;
        glm::vec3 velocity;  // m/s of every limb as it flies at the wall
        glm::vec3 spin;      // rad/s of the whole dummy
    };
    const Case cases[] = {
        {"head on", {0.0f, 0.0f, 120.0f}, {0.0f, 0.0f, 0.0f}},
        {"tumbling head over heels", {0.0f, 0.0f, 120.0f}, {40.0f, 0.0f, 0.0f}},
        {"rising at a slant, spinning", {30.0f, 25.0f, 115.0f}, {10.0f, 30.0f, 20.0f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        engine::World::Get().Reset();
        LoadWall();
        Character* ragdoll = Ragdoll();
        ASSERT_NE(ragdoll, nullptr);
        // A wall 4 m thick and 6 m high, its near face 3 m ahead of the dummy.
        const float nearFace = ragdoll->transform().position().z + 3.0f;
        // Opposite corners of the wall. Its centre, its size and the inside check all come from
        // these two, so they cannot disagree.
        const glm::vec3 low(-6.0f, 0.0f, nearFace), high(6.0f, 6.0f, nearFace + 4.0f);
        engine::Object* wall = Find("/Wall");
        wall->transform().SetPosition((low + high) / 2.0f);
        wall->GetComponent<engine::BoxCollider>()->SetSize(high - low);
        Simulate(0.02f);

        carObject->GetComponent<EjectableManeken>()->EjectDriver();
        const glm::vec3 centre = ragdoll->hips->transform().position();
        for (engine::Rigidbody* limb : ragdoll->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
            // Gives each limb the velocity it has as part of one turning body, replacing the
            // launch speed. With a spin of 40 rad/s about x, a limb 0.5 m above the hips gets 20
            // m/s more along z, 140 in all, and one as far below gets 100.
            limb->SetVelocity(test.velocity + glm::cross(test.spin, limb->transform().position() - centre));
            limb->SetAngularVelocity(test.spin);
        }
        for (int step = 0; step < 100; ++step) {
            Simulate(0.02f);
            for (engine::Rigidbody* limb : ragdoll->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
                const glm::vec3 at = limb->transform().position();
                // Inside means strictly between the corners on all three axes, so a limb resting
                // exactly on a face does not count.
                const bool inside = glm::all(glm::greaterThan(at, low)) && glm::all(glm::lessThan(at, high));
                ASSERT_FALSE(inside) << limb->gameObject().name << " inside the wall at step " << step << ", z "
                                     << at.z << " past the face at " << nearFace;
            }
        }
    }
}

TEST_F(DummyThrowTest, FallDetectorNoticesTheFirstLandingOnlyWhileSwitchedOn) {
    for (bool switchedOn : {true, false}) {
        SCOPED_TRACE(switchedOn ? "on" : "off");
        engine::World::Get().Reset();
        engine::Object* ground = engine::Object::Create("Ground");
        ground->tag = "Plane";
        ground->isStatic = true;
        ground->AddComponent<engine::BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        engine::Object* dummy = engine::Object::Create("Dummy");
        dummy->transform().SetPosition({0.0f, 2.0f, 0.0f});
        dummy->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        dummy->AddComponent<engine::Rigidbody>()->mass = 10.0f;
        auto* fall = dummy->AddComponent<FallDetection>();
        // In the first round the detector itself has to clear this while in the air. A disabled
        // one is not expected to change it, so the second round starts from false.
        fall->FirstCol = switchedOn;  // a scene's value: every round starts in the air
        fall->SetEnabled(switchedOn);
        // The box's underside starts 1.8 m above the ground's top at y 0 and needs about 0.6 s to
        // fall. After 0.04 s it is still in the air, and the 1.5 s below are ample for landing.
        Simulate(0.04f);
        EXPECT_FALSE(fall->FirstCol);
        Simulate(1.5f);
        EXPECT_EQ(fall->FirstCol, switchedOn);
    }
}

}  // namespace
