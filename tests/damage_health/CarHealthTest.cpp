/*
 * Checks how a car loses hit points and what happens when they run out. The tests build a car,
 * mostly through Health(), let a step of simulation start its components, then damage it and read
 * back the hit points, smoke, fire, explosion effect and wreck flag. DamageCar has two forms with
 * different rules, one taking a collision vector with a static flag and one taking a plain number
 * of points. Health() stores the effect objects in the fixture, so a loop that resets the world
 * has to call it again before looking at them.
 */
#include <string>

#include <glm/vec3.hpp>

#include "HealthFixture.h"
#include "damage/CarExplosion.h"
#include "damage/CarHealth.h"
#include "damage/CarHealthUI.h"
#include "damage/Character.h"
#include "damage/EjectableManeken.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Object;

class CarHealthTest : public HealthTest {
protected:
    // A bare car object with its hit points, smoke, fire and an explosion whose
    // effect shows when it goes off; started.
    CarHealth* Health() {
        Object* car = Object::Create("Car");
        smoke = Object::Create("Smoke", &car->transform());
        fire = Object::Create("Fire", &car->transform());
        Object* blast = Object::Create("Explosion", &car->transform());
        fx = Object::Create("FX", &blast->transform());
        fx->SetActive(false);
        blast->AddComponent<CarExplosion>()->explosionFX = fx;
        auto* health = car->AddComponent<CarHealth>();
        health->DeadSmoke = smoke;
        health->DeadFire = fire;
        // This step runs the start of the components, which hides smoke and fire, so both
        // references have to be set before it.
        Simulate(0.02f);
        return health;
    }

    // A head-on hit into a wall that costs that many hit points.
    static glm::vec3 HitCosting(int hitPoints) { return {0.0f, 0.0f, -0.1f * static_cast<float>(hitPoints) - 0.001f}; }

    Object* smoke = nullptr;
    Object* fire = nullptr;
    Object* fx = nullptr;
};

TEST_F(CarHealthTest, ACollisionVectorCostsItsSizeTimesTen) {
    struct Case {
        const char* what;
        glm::vec3 vector;
        int hitPoints;
    };
    // The sizes are added, multiplied by ten and cut to a whole number: 0.3 + 0.2 + 0.55 = 1.05
    // gives 10.5, so 10 points, and 0.199 gives 1.99, so 1.
    const Case cases[] = {
        {"front and right", {-0.5f, 0.0f, -1.0f}, 15},
        {"every axis counts, by its size", {0.3f, -0.2f, 0.55f}, 10},
        {"a touch: 0.9 truncated", {0.03f, 0.03f, -0.03f}, 0},
        {"just under a whole point", {0.0f, 0.0f, 0.199f}, 1},
        {"nothing", {0.0f, 0.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CarHealth::CalculateDamageFromVector(c.vector), c.hitPoints);
    }
}

TEST_F(CarHealthTest, StaticScenerySizesTheDamageAndEverythingElseCostsTwo) {
    struct Case {
        const char* what;
        glm::vec3 vector;
        bool staticObject;
        int left;
    };
    // Against scenery the second case adds 0.6 + 0.7 = 1.3 and costs 13, leaving 87. Anything not
    // static costs a flat 2, whether its vector would have come to 40 points or to 0.
    const Case cases[] = {
        {"a wall, head-on", {0.0f, 0.0f, -1.5f}, true, 85},
        {"a wall, from behind and the left", {0.6f, 0.0f, 0.7f}, true, 87},
        {"another car, however hard", {0.0f, 0.0f, -4.0f}, false, 98},
        {"a loose body, softly", {0.0f, 0.0f, -0.01f}, false, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // Hit points carry over from one DamageCar call to the next, so each case needs an
        // undamaged car.
        CarHealth* health = Health();
        health->DamageCar(c.vector, c.staticObject);
        EXPECT_EQ(health->CarHp(), c.left);
    }
}

TEST_F(CarHealthTest, SmokeFromHalfFireFromAQuarterWreckAtZero) {
    struct Case {
        const char* what;
        int lost;
        bool smoking, burning, wrecked;
    };
    // The cases sit on both sides of each limit. Smoke shows from 50 down to 26 and goes out when
    // fire takes over at 25; the fire then stays lit through the wreck at 0.
    const Case cases[] = {
        {"51 left: healthy", 49, false, false, false},
        {"exactly 50: smoke", 50, true, false, false},
        {"26: still smoke", 74, true, false, false},
        {"exactly 25: the smoke turns to fire", 75, false, true, false},
        {"1: burning", 99, false, true, false},
        {"0: wrecked and burning", 100, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        CarHealth* health = Health();
        EXPECT_FALSE(smoke->activeSelf()) << "hidden at the start";
        EXPECT_FALSE(fire->activeSelf()) << "hidden at the start";
        // HitCosting adds 0.001 to the size so that float rounding cannot lose a point when the
        // result is truncated: 49 becomes 4.901, then 49.01, then 49.
        health->DamageCar(HitCosting(c.lost), true);
        EXPECT_EQ(health->CarHp(), 100 - c.lost);
        EXPECT_EQ(smoke->activeSelf(), c.smoking);
        EXPECT_EQ(fire->activeSelf(), c.burning);
        EXPECT_EQ(health->isWrecked(), c.wrecked);
        EXPECT_EQ(fx->activeSelf(), c.wrecked) << "the explosion goes off with the wreck";
    }
}

TEST_F(CarHealthTest, HitPointsStopAtZeroAndTheCarIsWreckedOnce) {
    CarHealth* health = Health();
    health->DamageCar(HitCosting(97), true);
    EXPECT_EQ(health->CarHp(), 3);
    health->DamageCar(HitCosting(15), true);
    EXPECT_EQ(health->CarHp(), 0) << "not -12";
    EXPECT_TRUE(health->isWrecked());
    EXPECT_TRUE(fx->activeSelf());

    // The effect is switched off by hand so that another explosion would turn it on again and be
    // noticed. Both kinds of collision are then tried, static and not.
    fx->SetActive(false);
    health->DamageCar(HitCosting(15), true);
    health->DamageCar({0.0f, 0.0f, -3.0f}, false);
    EXPECT_EQ(health->CarHp(), 0);
    EXPECT_FALSE(fx->activeSelf()) << "no second explosion";
}

TEST_F(CarHealthTest, ASceneEventsDamageBurnsFromTwentyAndWrecksAtEveryZero) {
    CarHealth* health = Health();
    // The form that takes a plain number lights the fire at 20, not at 25, so 22 points left would
    // burn after a collision but only smoke here.
    health->DamageCar(78);
    EXPECT_TRUE(smoke->activeSelf()) << "22 left: smoke only";
    EXPECT_FALSE(fire->activeSelf());
    health->DamageCar(2);
    EXPECT_FALSE(smoke->activeSelf()) << "20 left: fire";
    EXPECT_TRUE(fire->activeSelf());
    health->DamageCar(50);
    EXPECT_EQ(health->CarHp(), 0);
    EXPECT_TRUE(health->isWrecked());
    fx->SetActive(false);
    // Unlike a further collision, a further call with a number runs the wreck again although there
    // are no points left to lose.
    health->DamageCar(1);
    EXPECT_TRUE(fx->activeSelf()) << "a scene event wrecks the car again at zero";
}

TEST_F(CarHealthTest, NoHitPointsAreLostWhileWreckingIsOff) {
    // The scene's setting gives way to the start of the round; clearing it
    // later (a finish zone) keeps the car as it is, display included.
    Object* display = Object::Create("Display");
    auto* ui = display->AddComponent<CarHealthUI>();
    ui->CarHealthText = Object::Create("Text", &display->transform())->AddComponent<engine::Text>();
    Object* car = Object::Create("Car");
    auto* health = car->AddComponent<CarHealth>();
    health->EnableWreck = false;
    Simulate(0.02f);
    EXPECT_TRUE(health->EnableWreck);
    health->DamageCar(HitCosting(30), true);
    EXPECT_EQ(health->CarHp(), 70);

    // From here both forms of DamageCar must leave the car alone; either call below would
    // otherwise take 80 from the 70 left and wreck it.
    health->EnableWreck = false;
    health->DamageCar(HitCosting(80), true);
    health->DamageCar(80);
    EXPECT_EQ(health->CarHp(), 70);
    EXPECT_FALSE(health->isWrecked());
    EXPECT_EQ(ui->CarHealthText->text, "70%");
}

TEST_F(CarHealthTest, WreckingTakesTheCarsControlAndEngineAndBlowsItUp) {
    Ground();
    engine::CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    auto* health = car->GetComponent<CarHealth>();
    // The prefab may already carry hit points and an explosion, so each is added only when absent.
    if (!health) health = car->gameObject().AddComponent<CarHealth>();
    if (!car->gameObject().GetComponentInChildren<CarExplosion>()) {
        Object::Create("Explosion", &car->transform())->AddComponent<CarExplosion>();
    }
    // The car needs this time to get its engine running; otherwise the engine being off after the
    // wreck would prove nothing.
    Simulate(0.5f);
    ASSERT_TRUE(car->engineRunning);
    ASSERT_TRUE(car->canControl);

    health->WreckCar();
    EXPECT_TRUE(health->isWrecked());
    EXPECT_FALSE(car->canControl);
    EXPECT_FALSE(car->engineRunning);
    // A wheel that has come off is recognised by having a rigid body of its own.
    for (engine::Object* wheel : car->wheelModels()) {
        ASSERT_NE(wheel, nullptr);
        EXPECT_NE(wheel->GetComponent<engine::Rigidbody>(), nullptr) << wheel->name << " thrown off";
    }
}

TEST_F(CarHealthTest, TheWreckThrowsTheDummyOut) {
    CarHealth* health = Health();
    Object& car = health->gameObject();
    Object* seated = Object::Create("Dummy", &car.transform());
    Object* ragdoll = Object::Create("Ragdoll", &car.transform());
    ragdoll->SetActive(false);
    auto* eject = car.AddComponent<EjectableManeken>();
    eject->driver = seated;
    eject->ejectedDriver = ragdoll->AddComponent<Character>();
    // Health() ran its step before the ejecting component was added, so another one is needed to
    // start it ahead of the hit.
    Simulate(0.02f);

    health->DamageCar({0.0f, 0.0f, -10.0f}, true);
    EXPECT_TRUE(health->isWrecked());
    EXPECT_FALSE(seated->activeSelf());
    EXPECT_TRUE(ragdoll->activeSelf());
    EXPECT_EQ(ragdoll->transform().parent(), nullptr) << "out of the car";
}

TEST_F(CarHealthTest, DamageWorksWithoutADisplayInTheScene) {
    CarHealth* health = Health();
    // UIManager is static and outlives a single test, so this makes sure no display is registered
    // before the hit.
    ASSERT_EQ(CarHealthUI::UIManager.get(), nullptr);
    health->DamageCar({0.0f, 0.0f, -2.7f}, true);
    EXPECT_EQ(health->CarHp(), 73);
}

}  // namespace
