// Street props that break when a body enters them fast enough.
#include "SceneryFixture.h"

#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"

namespace {

// Places prefab props in a fresh world, sends a block or a car through them and reads what the
// entry left behind: kinematic flags, sounds, log lines, objects spawned or destroyed. The static
// CollisionDestroy::playNow links one entry to the next: it starts false, the first break sets it,
// and from then on an entry knocks instead of breaking. SetUp clears it together with the sound
// records, so each table row calls SetUp again before building its prop. The last case runs no
// physics and checks how bad effect entries are reported.
CollisionDestroy* PropOf(engine::Object* o) { return o->GetComponent<CollisionDestroy>(); }

TEST_F(SceneryTest, PropBreaksOnlyWhenEnteredFasterThanItsMinimum) {
    struct Case {
        const char* what;
        float speed;  // m/s; the cone's minimum is 2
        bool breaks;
    };
    // The comparison is strict: at exactly 2 m/s the cone holds, at 2.5 m/s it breaks. Without
    // gravity, falling adds nothing to the speeds given here.
    const Case cases[] = {
        {"a nudge", 1.0f, false},
        {"exactly the minimum", 2.0f, false},
        {"a little faster", 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        engine::Object* cone = Prop("TrafficCone", {0.0f, 0.0f, 0.0f});
        engine::Object* sign = engine::Object::Create("Sign");
        PropOf(cone)->destroyObjects = {sign};
        Flyer(c.speed);
        Simulate(1.5f);

        auto* body = cone->GetComponent<engine::Rigidbody>();
        EXPECT_EQ(body->isKinematic, !c.breaks);
        EXPECT_EQ(PropOf(cone)->triggerComponent->enabled(), !c.breaks);
        EXPECT_EQ(CollisionDestroy::playNow, c.breaks);
        EXPECT_EQ(engine::Object::Find("/Sign") == nullptr, c.breaks);
        EXPECT_TRUE(cone->activeSelf());
        // At 2.5 m/s the block needs at most 1.2 s for the 3 m to the cone, so the five seconds
        // after the hit end by 6.2 s, within the 6.5 s simulated in all.
        Simulate(5.0f);
        EXPECT_EQ(cone->activeSelf(), !c.breaks) << "a broken prop goes five seconds after the hit";
        EXPECT_EQ(Played("HitMetal3"), 0) << "no prop had broken before: no knock";
    }
}

TEST_F(SceneryTest, APropHitAt200KmhBreaksUnderTheCarInsteadOfStoppingIt) {
    // At 1.1 m a step the car reaches the parts in the step in which it enters the volume.
    for (const char* prefab : {"TrafficCone", "Crate", "WoodenFence", "Barrel", "StreetLamp"}) {
        SCOPED_TRACE(prefab);
        SetUp();
        engine::Object* prop = Prop(prefab, {0.0f, 0.0f, 0.0f});
        engine::Object* car = engine::Object::Create("Car");
        // The nose starts at -12.4 + 2.2 = -10.2 m. In 0.4 s at 55.6 m/s an unhindered car covers
        // about 22 m, which leaves its tail well past the prop.
        car->transform().SetPosition({0.0f, 0.8f, -12.4f});
        car->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 4.4f};
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->mass = 1400.0f;
        body->useGravity = false;
        // At over a metre a step, a check of end positions alone could miss a thin part;
        // continuous detection covers the path between them.
        body->continuous = true;
        body->SetVelocity({0.0f, 0.0f, 55.6f});
        Simulate(0.4f);
        for (engine::Rigidbody* part : prop->GetComponentsInChildren<engine::Rigidbody>()) {
            EXPECT_FALSE(part->isKinematic) << part->gameObject().name << ": it broke";
        }
        EXPECT_GT(body->velocity().z, 50.0f) << "the car drives on";
        // A loose lamp post knocked aside off-centre turns it a little.
        EXPECT_LT(glm::length(body->angularVelocity()), 0.5f) << "rad/s: the prop turned the car";
    }
}

TEST_F(SceneryTest, AfterOnePropBrokeEveryTouchOfAnyPropKnocksWithoutBreakingIt) {
    engine::Object* first = Prop("TrafficCone", {0.0f, 0.0f, 0.0f});
    engine::Object* second = Prop("TrafficCone", {6.0f, 0.0f, 0.0f});
    Flyer(8.0f);
    Simulate(1.0f);
    ASSERT_FALSE(first->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(Played("HitMetal3"), 0) << "the first break of the program is silent";

    engine::Rigidbody* slow = Flyer(1.0f);
    // Flyer puts its block at x = 0. Moved before the next step, it starts 2 m short of the second
    // cone, a distance it covers at 1 m/s in the 2 s below.
    slow->transform().SetPosition({6.0f, 0.5f, -2.0f});
    Simulate(2.0f);

    EXPECT_EQ(Played("HitMetal3"), 1);
    EXPECT_TRUE(engine::Log::Contains("TrafficCone [CollisionDestroy].playAudio()"));
    EXPECT_TRUE(second->GetComponent<engine::Rigidbody>()->isKinematic) << "a touch does not break it";
}

TEST_F(SceneryTest, BrokenCrateFallsApartWithItsOneTimeDustAndSound) {
    engine::Object* crate = Prop("Crate", {0.0f, 0.0f, 0.0f});
    const glm::vec3 topBefore = Find("/Crate/Top")->transform().position();
    Flyer(9.0f, -3.0f, 0.6f);
    Simulate(0.5f);

    EXPECT_EQ(Played("WoodBreak"), 1) << "the break sound, no knock";
    EXPECT_FLOAT_EQ(engine::Audio::played().back().volume, 0.5f);
    engine::Object* dust = engine::Object::Find("/DustBurst");
    ASSERT_NE(dust, nullptr);
    EXPECT_NEAR(glm::distance(dust->transform().position(), crate->transform().position()), 0.0f, 1e-4f);
    EXPECT_TRUE(PropOf(crate)->effects.front().getPlayedStatus());
    Simulate(1.0f);
    EXPECT_GT(glm::distance(Find("/Crate/Top")->transform().position(), topBefore), 0.2f) << "the lid falls off";
    // The burst was still there 0.5 s after the start and has to be gone by 3 s.
    Simulate(1.5f);
    EXPECT_EQ(engine::Object::Find("/DustBurst"), nullptr) << "the dust clears itself";
}

TEST_F(SceneryTest, KnockWithoutASoundToPlayIsAnErrorAndTheEntryGoesNoFurther) {
    struct Case {
        const char* what;
        std::vector<engine::Ref<engine::AudioSource>> sounds;
        const char* error;
    };
    // An empty list and a list whose one entry is null give different messages; the second names
    // the index, here 0.
    const Case cases[] = {
        {"no sounds at all", {}, "Please add Audio Source: defaultAudioToPlay of TrafficCone is empty"},
        {"a sound that is missing", {nullptr}, "Please add Audio Source: defaultAudioToPlay[0] of TrafficCone is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Stands in for an earlier break, and has to follow SetUp, which clears the flag. At 8 m/s
        // the cone would otherwise break, so a cone still kinematic shows that the failed knock
        // ended the entry.
        CollisionDestroy::playNow = true;
        engine::Object* cone = Prop("TrafficCone", {0.0f, 0.0f, 0.0f});
        PropOf(cone)->defaultAudioToPlay = c.sounds;
        Flyer(8.0f);
        Simulate(1.0f);
        EXPECT_TRUE(engine::Log::Contains(c.error));
        EXPECT_TRUE(cone->GetComponent<engine::Rigidbody>()->isKinematic) << "the entry was abandoned";
    }
}

TEST_F(SceneryTest, EffectsOfAPropReadFromTheSceneWithTheirErrors) {
    std::vector<std::string> errors;
    engine::BuiltObjects built;
    // Prop carries no audio source, so the path "/Prop" is accepted for effectTransform but not
    // for playSound, which leaves exactly one error.
    const std::string scene = R"({"objects": [{"name": "Prop", "components": [
        {"type": "CollisionDestroy", "effects": [{"hasPlayed": true, "effectTransform": "/Prop", "playEffect": "props/DustBurst", "playSound": "/Prop"}]}]}]})";
    EXPECT_FALSE(engine::SceneBuilder::BuildJson(scene, "prop.json", built, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("effects/0/playSound"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no component of the expected type"), std::string::npos) << errors[0];

    errors.clear();
    const std::string typo = R"({"objects": [{"name": "Prop", "components": [
        {"type": "CollisionDestroy", "effects": [{"played": true}]}]}]})";
    EXPECT_FALSE(engine::SceneBuilder::BuildJson(typo, "prop.json", built, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown effect field; expected hasPlayed, effectTransform, playEffect or playSound"),
              std::string::npos)
        << errors[0];
}

}  // namespace
