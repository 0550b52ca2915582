// The ragdoll a car throws out is shown inside the car's body: the car lets
// it through from then on, while another car, the ground and walls still
// stop it, and a thrown dummy slides to a stop.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "damage/CarManeken.h"
#include "damage/Character.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/models/ModelMeshes.h"

namespace {

// Ragdolls shown loose from a car are simulated on a flat static slab, and the tests judge them by
// where the hips end up. Each test places its cars, lets them settle for a second, releases the
// dummy through the car's seat component, then moves or launches it if needed and simulates on.
// The collision layer pairs come from the game's settings, loaded once for the suite, while the
// ground is built anew for each test and the world is reset after it.
class DummyInCarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::AppPaths::SetAssetsDir(CRASHTEST_ASSETS_DIR);
        engine::SceneBuilder::ClearCache();
        ASSERT_TRUE(engine::Settings::Load(engine::AppPaths::Asset("settings.json"))) << "the game's layer pairs";
    }
    void SetUp() override {
        engine::Random::Seed(5);
        engine::ModelMeshes::RegisterAll();
        engine::Object* ground = engine::Object::Create("Ground");
        ground->isStatic = true;
        // The slab is 1 m thick, so its centre at -0.5 puts the top at y 0, the level the hip
        // heights are measured from.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
    }
    void TearDown() override { engine::World::Get().Reset(); }

    static void Simulate(float seconds) {
        // Adding a half rounds to the nearest step, so a quotient such as 74.99 does not lose one.
        const int steps = static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f);
        for (int i = 0; i < steps; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    }

    // A sedan standing at position, settled on its wheels.
    static engine::Object* Car(const glm::vec3& position) {
        // glm takes w first, so this is the identity rotation.
        engine::Object* car = engine::SceneBuilder::Instantiate("cars/sedan", position, glm::quat(1, 0, 0, 0));
        EXPECT_NE(car, nullptr);
        return car;
    }

    // The car's ragdoll, shown loose where it sits.
    static Character* ShowDummy(engine::Object& car) {
        CarManeken* seat = CarManeken::Of(car);
        Character* ragdoll = seat ? seat->EjectManeken.get() : nullptr;
        if (!ragdoll || !ragdoll->hips) {
            // ADD_FAILURE, as a fatal gtest assertion cannot be used in a function that returns a
            // value; callers assert on the null instead.
            ADD_FAILURE() << "no ragdoll in " << car.name;
            return nullptr;
        }
        ragdoll->GetOut(seat->Maneken.get(), nullptr);
        return ragdoll;
    }
};

TEST_F(DummyInCarTest, ItsOwnCarLetsTheShownDummyThroughToTheGround) {
    engine::Object* car = Car({0.0f, 0.0f, 0.0f});
    Simulate(1.0f);
    Character* ragdoll = ShowDummy(*car);
    ASSERT_NE(ragdoll, nullptr);
    const glm::vec3 shown = ragdoll->hips->transform().position();
    Simulate(1.5f);
    const glm::vec3 now = ragdoll->hips->transform().position();
    // Only x and z count, since the fall to the ground is expected.
    EXPECT_LT(glm::length(glm::vec2(now.x - shown.x, now.z - shown.z)), 0.5f) << "not shoved out of the car";
    EXPECT_LT(now.y, 0.35f) << "down through the car's floor";
    EXPECT_GT(now.y, 0.0f) << "on the ground";
}

TEST_F(DummyInCarTest, AnotherCarStopsTheDummy) {
    engine::Object* thrower = Car({0.0f, 0.0f, 0.0f});
    // The same 6 m along x by which the dummy is shifted below, so it comes down on this car.
    engine::Object* other = Car({6.0f, 0.0f, 0.0f});
    Simulate(1.0f);
    Character* ragdoll = ShowDummy(*thrower);
    ASSERT_NE(ragdoll, nullptr);
    // Dropped over the other car's roof.
    ragdoll->transform().SetPosition(ragdoll->transform().position() + glm::vec3(6.0f, 2.0f, 0.0f));
    Simulate(2.0f);
    // Hips on the ground would be under 0.35 m, as in the test above.
    EXPECT_GT(ragdoll->hips->transform().position().y, 1.0f) << "it lies on the other car";
    EXPECT_EQ(other->layer(), 0) << "the other car threw nothing";
}

TEST_F(DummyInCarTest, AThrownDummySlidesToAStop) {
    engine::Object* car = Car({0.0f, 0.0f, 0.0f});
    Simulate(1.0f);
    Character* ragdoll = ShowDummy(*car);
    ASSERT_NE(ragdoll, nullptr);
    // Out of the car, flat on the ground at 90 km/h.
    ragdoll->transform().SetPosition(ragdoll->transform().position() + glm::vec3(0.0f, 0.0f, 6.0f));
    // Every part gets the same velocity, so the ragdoll sets off as a whole instead of being
    // dragged along by one limb.
    for (engine::Rigidbody* part : ragdoll->gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        part->SetVelocity({0.0f, 0.0f, 25.0f});
    }
    const float start = ragdoll->hips->transform().position().z;
    Simulate(8.0f);
    // Stopping from 25 m/s within 40 m takes a mean deceleration of at least 25² / 80, about 7.8
    // m/s²; unbraked it would cover 200 m in the 8 s.
    EXPECT_LT(ragdoll->hips->transform().position().z - start, 40.0f);
    EXPECT_LT(glm::length(ragdoll->hips->velocity()), 0.5f) << "at rest";
}

}  // namespace
