/*
 * Checks the container that turns one of several parked cars into an explosive target. The
 * player's chosen model is read from the "carName" preference, so each test sets it first, then
 * activates the container and runs the simulation. The matching copy comes out as a heavy target
 * without control or hit points, and the other copies stay inactive. The target blows up when the
 * car tagged as the player's reaches it, and not for other bodies.
 */
#include <string>

#include <glm/vec3.hpp>

#include "HealthFixture.h"
#include "damage/CarExplosion.h"
#include "damage/CarHealth.h"
#include "damage/ExplodeCarsContainer.h"
#include "damage/ExplosionTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Object;

class ExplodeCarsContainerTest : public HealthTest {
protected:
    // A container of parked, inactive copies of three car models at z = 10, each
    // with hit points and an explosion whose effect shows when it goes off.
    Object* Container() {
        Object* container = Object::Create("ExplodeCars");
        // Kept inactive while it is being filled, so that the choice is made when the test
        // activates it, with all the copies in place.
        container->SetActive(false);
        for (const char* model : {"hatchback", "sedan", "suv"}) {
            engine::CarController* car = Car(model, {0.0f, 0.0f, 10.0f});
            car->transform().SetParent(&container->transform());
            car->gameObject().SetActive(false);
            if (!car->GetComponent<CarHealth>()) car->gameObject().AddComponent<CarHealth>();
            // The copy is inactive by now, so the search has to be told to include inactive
            // objects, or an explosion the prefab already has would be missed and a second one
            // added.
            if (!car->gameObject().GetComponentInChildren<CarExplosion>(true)) {
                Object* blast = Object::Create("Explosion", &car->transform());
                blast->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
                Object* fx = Object::Create("FX", &blast->transform());
                fx->SetActive(false);
                blast->AddComponent<CarExplosion>()->explosionFX = fx;
            }
        }
        container->AddComponent<ExplodeCarsContainer>();
        return container;
    }

    // Relies on each car object being named after its model, and has to find inactive copies too.
    static Object* Copy(const std::string& model) { return Object::Find("/ExplodeCars/" + model); }
    // A target that lacks the explosion or its effect counts as not exploded.
    static bool Exploded(Object* target) {
        auto* blast = target->GetComponentInChildren<CarExplosion>(true);
        return blast && blast->explosionFX && blast->explosionFX->activeSelf();
    }
};

TEST_F(ExplodeCarsContainerTest, OnlyTheChosenModelComesOutHeavyUncontrollableAndWithoutHitPoints) {
    engine::PlayerPrefs::SetString("carName", "sedan");
    Ground();
    Container()->SetActive(true);
    Simulate(0.1f);

    Object* target = Copy("sedan");
    EXPECT_TRUE(target->activeSelf());
    EXPECT_FALSE(Copy("hatchback")->activeSelf());
    EXPECT_FALSE(Copy("suv")->activeSelf());
    EXPECT_FALSE(target->GetComponent<engine::CarController>()->canControl);
    EXPECT_FLOAT_EQ(target->GetComponent<engine::Rigidbody>()->mass, ExplodeCarsContainer::kTargetMass);
    EXPECT_EQ(target->GetComponent<CarHealth>(), nullptr) << "the target never wrecks by hit points";
    EXPECT_NE(target->GetComponent<ExplosionTrigger>(), nullptr);
    EXPECT_NE(Copy("suv")->GetComponent<CarHealth>(), nullptr) << "the others stay as they are";
}

TEST_F(ExplodeCarsContainerTest, WithNoCopyOfTheChosenModelNothingComesOut) {
    // No parked copy carries this name, so there is nothing to match.
    engine::PlayerPrefs::SetString("carName", "pickup");
    Container()->SetActive(true);
    Simulate(0.1f);
    for (const char* model : {"hatchback", "sedan", "suv"}) EXPECT_FALSE(Copy(model)->activeSelf()) << model;
}

TEST_F(ExplodeCarsContainerTest, ThePlayersCarBlowsTheTargetUpAndLosesControl) {
    engine::PlayerPrefs::SetString("carName", "sedan");
    Ground();
    Container()->SetActive(true);
    engine::CarController* player = Car("hatchback", {0.0f, 0.0f, 0.0f});
    // The tag is what makes this car the player's; the next test drives the same car without it
    // and nothing blows up.
    player->gameObject().tag = "Player";
    Simulate(0.5f);
    // Makes sure the target did not go off while the cars were settling, before the ram.
    ASSERT_FALSE(Exploded(Copy("sedan")));

    // At 8 units a second, 1.5 seconds would cover 12, more than the 10 between the two cars.
    player->body()->SetVelocity({0.0f, 0.0f, 8.0f});
    Simulate(1.5f);
    EXPECT_TRUE(Exploded(Copy("sedan")));
    EXPECT_FALSE(player->canControl);
}

TEST_F(ExplodeCarsContainerTest, ABodyThatIsNotThePlayersLeavesTheTargetWhole) {
    engine::PlayerPrefs::SetString("carName", "sedan");
    Ground();
    Container()->SetActive(true);
    engine::CarController* other = Car("hatchback", {0.0f, 0.0f, 0.0f});
    Object* crate = Object::Create("Crate");
    // Placed right above the target, so it drops onto it while the untagged car drives into it
    // from the side.
    crate->transform().SetPosition({0.0f, 3.0f, 10.0f});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>()->mass = 20.0f;
    Simulate(0.5f);

    other->body()->SetVelocity({0.0f, 0.0f, 8.0f});
    Simulate(1.5f);
    EXPECT_FALSE(Exploded(Copy("sedan")));
}

}  // namespace
