/*
 * Checks the blast of a car: its push on bodies nearby, its effect and sound, and the wheels it
 * tears off. The push is first measured on floating balls, where one physics step turns the force
 * into a speed that can be worked out by hand, and then on a whole car with a crate beside it. In
 * the tests that measure motion, the world takes at least one step before Detonation and again
 * after it, because the push shows in a body's velocity only once physics has run.
 */
#include <array>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "HealthFixture.h"
#include "damage/CarExplosion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using engine::Object;
using engine::Rigidbody;

class CarExplosionTest : public HealthTest {
protected:
    // An explosion standing on its own at a place, with its effect hidden.
    CarExplosion* Blast(const glm::vec3& at = glm::vec3(0.0f)) {
        Object* o = Object::Create("Explosion");
        o->transform().SetPosition(at);
        fx = Object::Create("FX", &o->transform());
        fx->SetActive(false);
        auto* blast = o->AddComponent<CarExplosion>();
        blast->explosionFX = fx;
        return blast;
    }

    // A small floating ball; its speed after one step shows the push it got.
    static Rigidbody* Ball(const glm::vec3& at, float mass) {
        Object* o = Object::Create("Ball");
        o->transform().SetPosition(at);
        o->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        auto* body = o->AddComponent<Rigidbody>();
        body->mass = mass;
        // Without gravity the whole velocity after the step comes from the blast, so it can be
        // compared with exact numbers.
        body->useGravity = false;
        return body;
    }

    // A car model with an explosion on a child a little above its floor.
    CarExplosion* ExplodingCar(const std::string& model, const glm::vec3& at) {
        engine::CarController* car = Car(model, at);
        // A car that could not be made is passed on as null, and the tests stop at their own
        // ASSERT_NE.
        if (!car) return nullptr;
        // A model that brings its own explosion keeps it; a second one on the same car would
        // double the push.
        auto* blast = car->gameObject().GetComponentInChildren<CarExplosion>();
        if (!blast) {
            Object* o = Object::Create("Explosion", &car->transform());
            o->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
            blast = o->AddComponent<CarExplosion>();
        }
        return blast;
    }

    // The effect object of the latest explosion built by hand; it stays null in the tests that use
    // a whole car.
    Object* fx = nullptr;
};

// Up to and including 1000 kg the force is 400 per kg, above that 200. So 1000 kg gets 400000
// while 1001 kg gets 1001 * 200 = 200200, about half.
TEST_F(CarExplosionTest, HeavyBodiesGetHalfThePushPerKilogram) {
    struct Case {
        float mass, force;
    };
    const Case cases[] = {{50.0f, 20000.0f}, {1000.0f, 400000.0f}, {1001.0f, 200200.0f}, {7000.0f, 1400000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        EXPECT_FLOAT_EQ(CarExplosion::ForceFor(c.mass), c.force);
    }
}

TEST_F(CarExplosionTest, ThePushFadesToTheRadiusAndLiftsWhatItThrows) {
    struct Case {
        const char* what;
        glm::vec3 at;
        float mass;
        // Traced for 50 kg at 7.5 m: 20000 * 0.5 = 10000 over 0.02 s gives 4 m/s. The direction
        // (7.5, 3) has length 8.08, which splits this into 3.714 sideways and 1.486 up.
        glm::vec3 speed;  // m/s after the one physics step the push lasts
    };
    // A body of m kg at distance d gets ForceFor(m) * (1 - d / 15) for 0.02 s,
    // pointing from 3 m below the blast to the body.
    const Case cases[] = {
        {"at the centre: straight up, full", {0.0f, 0.0f, 0.0f}, 1000.0f, {0.0f, 8.0f, 0.0f}},
        {"halfway, light", {7.5f, 0.0f, 0.0f}, 50.0f, {3.714f, 1.486f, 0.0f}},
        {"halfway, heavy: half as fast", {0.0f, 0.0f, -7.5f}, 2000.0f, {0.0f, 0.743f, -1.857f}},
        {"near the edge: little", {0.0f, 0.0f, 13.5f}, 50.0f, {0.0f, 0.1735f, 0.781f}},
        {"beyond the radius: nothing", {0.0f, 0.0f, 16.0f}, 50.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        CarExplosion* blast = Blast();
        Rigidbody* ball = Ball(c.at, c.mass);
        Simulate(0.02f);
        blast->Detonation();
        // Exactly one step: it applies the push once, and a ball without gravity keeps that speed.
        Simulate(0.02f);
        const glm::vec3 v = ball->velocity();
        EXPECT_NEAR(v.x, c.speed.x, 2e-3f);
        EXPECT_NEAR(v.y, c.speed.y, 2e-3f);
        EXPECT_NEAR(v.z, c.speed.z, 2e-3f);
    }
}

// Three balls sit at the same distance of 6 m, so their pushes can be compared directly; one
// collider gives 50 kg about 4.8 m/s.
TEST_F(CarExplosionTest, EachColliderInReachPushesTheBodyOfItsOwnObject) {
    CarExplosion* blast = Blast();
    Rigidbody* single = Ball({6.0f, 0.0f, 0.0f}, 50.0f);
    Rigidbody* twice = Ball({-6.0f, 0.0f, 0.0f}, 50.0f);
    twice->gameObject().AddComponent<engine::BoxCollider>()->size = glm::vec3(0.1f);
    Rigidbody* parent = Ball({0.0f, 0.0f, 6.0f}, 50.0f);
    // With its own collider off, the body can be reached just through the child's, which must not
    // count for it.
    parent->gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(false);
    Object::Create("Child", &parent->transform())->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    // Placed so that even the near side of the ball, at 15.4 m, is outside the radius of 15 m.
    Rigidbody* far = Ball({0.0f, 0.0f, -15.5f}, 50.0f);
    Simulate(0.02f);

    blast->Detonation();
    Simulate(0.02f);
    const float once = glm::length(single->velocity());
    EXPECT_GT(once, 1.0f);
    EXPECT_NEAR(glm::length(twice->velocity()), 2.0f * once, 1e-3f) << "two colliders, two pushes";
    EXPECT_EQ(parent->velocity(), glm::vec3(0.0f)) << "a child's collider does not push the body";
    EXPECT_EQ(far->velocity(), glm::vec3(0.0f)) << "out of reach";
}

TEST_F(CarExplosionTest, TheBlastShowsItsEffectSwitchesItsColliderOnAndBooms) {
    // Wired as a scene wires it, before the explosion is created.
    Object* o = Object::Create("Explosion");
    // Kept inactive while the fields are filled in, so the component starts with its references
    // set. Activating the object then has to switch the shell off, which is on by default.
    o->SetActive(false);
    fx = Object::Create("FX", &o->transform());
    fx->SetActive(false);
    auto* shell = Object::Create("Shell", &o->transform())->AddComponent<engine::BoxCollider>();
    auto* blast = o->AddComponent<CarExplosion>();
    blast->explosionFX = fx;
    blast->collider2enable = shell;
    o->SetActive(true);
    EXPECT_FALSE(shell->enabled());
    EXPECT_FALSE(fx->activeSelf());
    // Drops sounds played so far, so that the count of one below belongs to the blast.
    engine::Audio::ClearPlayed();

    blast->Detonation();
    EXPECT_TRUE(shell->enabled());
    EXPECT_TRUE(fx->activeSelf());
    const auto& played = engine::Audio::played();
    ASSERT_EQ(played.size(), 1u);
    // Either of the two sounds is accepted, so the test does not depend on which one gets picked.
    EXPECT_TRUE(played[0].name == "Explosion1" || played[0].name == "Explosion2") << played[0].name;
}

TEST_F(CarExplosionTest, ACarThrowsItsWheelsAndPushesTheCrateNextToIt) {
    Ground();
    CarExplosion* blast = ExplodingCar("sedan", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(blast, nullptr);
    Object* crate = Object::Create("Crate");
    crate->transform().SetPosition({4.0f, 0.5f, 0.0f});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<Rigidbody>()->mass = 20.0f;
    // Lets the car settle on its wheels and the crate on the ground, so later movement comes from
    // the blast.
    Simulate(1.0f);
    auto* car = blast->gameObject().GetComponentInParent<engine::CarController>();
    // Fetched before the blast, so the same four objects can be followed after they come loose.
    const std::array<Object*, 4> wheels = car->wheelModels();
    const glm::vec3 crateBefore = crate->transform().position();

    blast->Detonation();
    // The wheel colliders that carried the car are switched off, while the visible wheels become
    // bodies of their own.
    for (engine::WheelCollider* w : car->wheels()) EXPECT_FALSE(w->gameObject().activeSelf());
    for (Object* wheel : wheels) {
        SCOPED_TRACE(wheel->name);
        EXPECT_EQ(wheel->layer(), CarExplosion::kLooseLayer);
        auto* body = wheel->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass, 50.0f);
        auto* box = wheel->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_LT(box->size.y, 1.0f) << "the box wraps the tyre";
        EXPECT_GT(box->size.y, 0.3f) << "the box wraps the tyre";
    }
    std::vector<glm::vec3> before;
    // Detonation runs no physics step itself, so these are still the places from which the wheels
    // start.
    for (Object* wheel : wheels) before.push_back(wheel->transform().position());
    Simulate(0.5f);
    for (size_t i = 0; i < wheels.size(); ++i) {
        SCOPED_TRACE(wheels[i]->name);
        EXPECT_GT(glm::distance(wheels[i]->transform().position(), before[i]), 1.0f) << "flies off";
    }
    // The crate stands on the +x side of the car, so being pushed away means a growing x.
    EXPECT_GT(crate->transform().position().x - crateBefore.x, 1.0f) << "pushed away";
}

// The first blast has already given the wheels their bodies; a second has to reuse them and still
// push whatever is near.
TEST_F(CarExplosionTest, ASecondBlastPushesAgainWithoutNewWheelBodies) {
    Ground();
    CarExplosion* blast = ExplodingCar("sedan", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(blast, nullptr);
    Simulate(1.0f);
    blast->Detonation();
    Simulate(3.0f);
    // Placed relative to where the explosion is now, since the first blast and the 3 s after it
    // may have moved the car.
    Rigidbody* ball = Ball(blast->transform().position() + glm::vec3(0.0f, 0.0f, 5.0f), 50.0f);
    Simulate(0.02f);
    blast->Detonation();
    Simulate(0.02f);
    EXPECT_GT(glm::length(ball->velocity()), 1.0f);
    auto* car = blast->gameObject().GetComponentInParent<engine::CarController>();
    for (Object* wheel : car->wheelModels()) EXPECT_EQ(wheel->GetComponents<Rigidbody>().size(), 1u) << wheel->name;
}

}  // namespace
