// A real car prefab driven into the wall of a scene file.
#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "CarAtTheWall.h"
#include "damage/CarControllerV3.h"
#include "damage/CarHealth.h"
#include "damage/DisassembleManager.h"
#include "damage/DisassemblePart.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Object;
using State = DisassemblePart::State;

// Notes what the car looks like when its own collision callbacks reach a
// component placed after the hook.
class CrashRecorder : public engine::Component {
public:
    // Latches at the first wall hit, so the fields below keep the state of that moment even if the
    // car touches the wall again.
    bool hit = false;
    State bumperAtHit = State::assembled;
    size_t publishedAtHit = 0;
    bool dentedAtHit = false;
    // The test supplies these three before the car moves. They are called without a check, and
    // calling an empty std::function throws.
    std::function<State()> bumper;
    std::function<size_t()> publications;
    std::function<bool()> dented;

    void OnCollisionEnter(const engine::Collision& collision) override {
        // Goes by the object's name, so contacts with the ground or with thrown parts do not take
        // the snapshot.
        if (hit || collision.gameObject->name != "Wall") return;
        hit = true;
        bumperAtHit = bumper();
        publishedAtHit = publications();
        dentedAtHit = dented();
    }
};

// Each case begins with an intact sedan settled on its wheels, and measures dents against the body
// shape noted at that moment.
class WallCrashTest : public CarAtTheWall {
protected:
    void SetUp() override {
        CarAtTheWall::SetUp();
        LoadCar("wall", "sedan");
    }

    // The furthest any body vertex moved, among those beyond z metres to the front (or behind -z).
    float Moved(bool front, float z = 1.0f) const {
        // Vertices are compared index by index with the undamaged shape, so the mesh must keep its
        // vertex count and order through the damage.
        const std::vector<glm::vec3> now = BodyVertices();
        float most = 0.0f;
        for (size_t i = 0; i < now.size(); ++i) {
            // The middle of the car, within z metres of its origin, belongs to neither end and is
            // left out.
            if (front ? undamaged[i].z > z : undamaged[i].z < -z) most = std::max(most, glm::distance(now[i], undamaged[i]));
        }
        return most;
    }

    // Sets the speed at once instead of accelerating: 110 km/h becomes about 30.6 m/s along z,
    // towards the wall.
    void DriveIntoTheWall(float kmh) { car->body()->SetVelocity({0.0f, 0.0f, kmh / 3.6f}); }
};

TEST_F(WallCrashTest, InOneStepTheHitLoosensThePartsAndTheDentFollowsAtTheEndOfTheStep) {
    size_t published = 0;
    const engine::Subscription counting = car->onImpact.Subscribe([&] { ++published; });
    // Added last, so its callback comes after the hook's and sees what the hook has already done
    // to the parts.
    auto* recorder = carObject->AddComponent<CrashRecorder>();
    recorder->bumper = [&] { return parts->parts.frontBamper->currState; };
    recorder->publications = [&] { return published; };
    recorder->dented = [&] { return Moved(true) > 0.0f; };
    DriveIntoTheWall(110.0f);
    // The loop ends after the whole step in which the hit came. The checks below can thus set the
    // state inside the callback against the state at the end of that same step.
    for (int step = 0; step < 100 && !recorder->hit; ++step) Simulate(0.02f);
    ASSERT_TRUE(recorder->hit);
    EXPECT_EQ(recorder->bumperAtHit, State::sway) << "the hook, first on the car, loosened it in the callback";
    EXPECT_EQ(recorder->publishedAtHit, 0u) << "the impact waits for the end of the step";
    EXPECT_FALSE(recorder->dentedAtHit);
    EXPECT_EQ(published, 1u) << "published at the end of that same step";
    EXPECT_GT(Moved(true), 0.2f);
}

TEST_F(WallCrashTest, AHeadOnHitDentsTheFrontOnlyAndTheBumperSwingsOrBreaksOff) {
    DriveIntoTheWall(110.0f);
    Simulate(1.5f);
    EXPECT_LT(car->localVector.z, -0.5f) << "a forward hit reads negative z";
    EXPECT_LT(std::abs(car->localVector.x), 0.2f);
    EXPECT_GT(Moved(true), 0.2f) << "the nose is pushed in";
    EXPECT_LE(Moved(true), carObject->GetComponent<VehicleBodyDamage>()->maxDisplacement + 1e-4f)
        << "never more than maxDisplacement";
    // Exactly zero, with no tolerance: vertices the damage does not reach must keep their very
    // values.
    EXPECT_EQ(Moved(false), 0.0f) << "the tail is untouched";
    DisassemblePart* bumper = parts->parts.frontBamper;
    ASSERT_NE(bumper->currState, State::assembled);
    // The hinge may be gone once the bumper has broken off, so it is tested before its angle is
    // read.
    const bool swinging = bumper->hj && std::abs(bumper->hj->angle()) > 1.0f;
    const bool off = bumper->transform().parent() == nullptr;
    EXPECT_TRUE(swinging || off) << "it hangs from its hinge at an angle or lies loose";
    EXPECT_EQ(parts->parts.frontHood->currState, State::assembled) << "z above -1 leaves the hood";
    EXPECT_EQ(parts->parts.backBamper->currState, State::assembled);
}

TEST_F(WallCrashTest, TheCarsOwnThrownDummyAndFallenPartsAreNotAnotherCar) {
    DriveIntoTheWall(110.0f);
    Simulate(3.0f);
    // This and the next check prove that the dummy and the bumper really came loose. Otherwise the
    // missing car-collision message would show nothing.
    ASSERT_TRUE(engine::Log::Contains("EJECT COLLISION")) << "the dummy was thrown out over the bonnet";
    EXPECT_EQ(parts->parts.frontBamper->transform().parent(), nullptr) << "the bumper lies in front of the car";
    EXPECT_FALSE(engine::Log::Contains("COLLISION WITH TAG <CAR>"));
    EXPECT_TRUE(car->canControl);
    EXPECT_TRUE(car->engineRunning);
}

TEST_F(WallCrashTest, TheSameCrashTwiceWithTheSameSeedEndsTheSame) {
    DriveIntoTheWall(110.0f);
    Simulate(1.5f);
    const std::vector<glm::vec3> first = BodyVertices();
    const glm::vec3 where = carObject->transform().position();
    // The shape and position noted above are copies and outlive the reset. Running SetUp again
    // reloads the scene and refills the car, part and undamaged-shape members, which would
    // otherwise point into the old world.
    engine::World::Get().Reset();
    engine::Random::Seed(5);
    SetUp();
    DriveIntoTheWall(110.0f);
    Simulate(1.5f);
    // Compared exactly, so the smallest difference between the two runs fails the case.
    EXPECT_EQ(BodyVertices(), first);
    EXPECT_EQ(carObject->transform().position(), where);
}

}  // namespace

namespace {

// Built on the plain dummy fixture because it needs a scene with two cars and none of the wall
// helpers.
TEST_F(DummyTest, RunningIntoAnotherCarCutsTheEngineAndCostsTwoHitPoints) {
    ASSERT_TRUE(Load("cars"));
    Simulate(0.5f);
    auto* car = Find("/sedan")->GetComponent<CarControllerV3>();
    // A precondition: with the engine already off, the checks after the crash would pass without
    // any collision.
    ASSERT_TRUE(car->engineRunning);
    car->body()->SetVelocity({0.0f, 0.0f, 40.0f / 3.6f});
    Simulate(1.5f);
    EXPECT_TRUE(engine::Log::Contains("COLLISION WITH TAG <CAR> obj: ")) << "the parked car's colliders carry the tag";
    EXPECT_FALSE(car->canControl);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_FALSE(car->repaired);
    const auto* health = car->GetComponent<CarHealth>();
    ASSERT_NE(health, nullptr);
    // The sedan starts with 100 points, and this hit may take just 2 of them.
    EXPECT_EQ(health->CarHp(), 98) << "a car is not static scenery";
}

}  // namespace
