/*
 * Checks how a particle system emits, ages, freezes, scales with quality and takes on a preset's
 * look, by stepping a real world frame by frame. Make builds a system with known settings, Run
 * advances the world in fixed 1/60 s frames, and the tests then read the live particles back. The
 * quality level and the world are global state, so the fixture sets the level before a test and
 * afterwards empties the world and puts the level back.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Level 2 keeps the full authored counts, so rates and bursts below come out unscaled unless a
    // test picks another level.
    void SetUp() override {
        engine::QualitySettings::SetQualityLevel(2);
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::QualitySettings::SetQualityLevel(2);
    }

    // The long default lifetime keeps particles from dying during the short runs below: 10 s less
    // 20 % is still 8 s.
    static ParticleSystem* Make(float rate, float lifetime = 10.0f) {
        auto* ps = engine::Object::Create("Smoke")->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        ps->lifetime = lifetime;
        ps->maxParticles = 1000;
        return ps;
    }

    static void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so float error cannot drop one: 0.7 s gives
        // int(42.5) = 42 frames, and 1/60 s gives one.
        for (int i = 0; i < int(seconds * 60.0f + 0.5f); ++i) engine::World::Get().Frame(1.0f / 60);
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLives) {
    auto* ps = Make(20.0f, 0.5f);
    Run(1.0f);
    // Lifetimes vary by 20 % either way: about half a second's worth is alive.
    EXPECT_GE(ps->particles().size(), 6u);
    EXPECT_LE(ps->particles().size(), 13u);
    ps->Stop();
    // The longest life is 0.5 s plus 20 %, or 0.6 s, so 0.7 s outlasts a particle emitted just
    // before Stop.
    Run(0.7f);
    EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
    auto* ps = Make(30.0f);
    ps->startSpeed = 2.0f;
    Run(0.5f);
    // A copy, so the later comparison is with the state before the freeze and not with the live
    // list.
    const auto before = ps->particles();
    ASSERT_FALSE(before.empty());
    engine::Time::SetTimeScale(0.0f);
    Run(1.0f);
    ASSERT_EQ(ps->particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps->particles()[i].position, before[i].position);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDuration) {
    auto* ps = Make(10.0f);
    ps->loop = false;
    // 10 particles a second for 0.5 s make 5, give or take one at the edges. None dies within the
    // 1.6 s of this test, so a constant count afterwards means that emission has ended.
    ps->duration = 0.5f;
    ps->Play();
    Run(0.6f);
    EXPECT_FALSE(ps->isPlaying());
    const size_t emitted = ps->particles().size();
    EXPECT_NEAR(double(emitted), 5.0, 1.0);
    Run(1.0f);
    EXPECT_EQ(ps->particles().size(), emitted);
}

TEST_F(ParticleSystemTest, QualityScalesBurstsRatesAndTheCap) {
    struct Case {
        int level;
        int burst;
        size_t expected;
    };
    // 0.35, 0.65 and all of the authored count; a burst of one is never lost.
    const Case cases[] = {{2, 100, 100}, {1, 100, 65}, {0, 100, 35}, {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", burst " + std::to_string(c.burst));
        engine::QualitySettings::SetQualityLevel(c.level);
        // With a rate of 0 the count comes from Emit alone. The cap of 1000 stays out of the way
        // even at level 0, where 35 % of it is 350.
        auto* ps = Make(0.0f);
        ps->Emit(c.burst);
        EXPECT_EQ(ps->particles().size(), c.expected);
        engine::Object::Destroy(&ps->gameObject());
        Run(1.0f / 60);
    }
    engine::QualitySettings::SetQualityLevel(0);
    auto* capped = Make(0.0f);
    // The cap is scaled like the burst: 1000 becomes 350 particles, but the cap of 100 becomes 35
    // and wins.
    capped->maxParticles = 100;
    capped->Emit(1000);
    EXPECT_EQ(capped->particles().size(), 35u);
}

TEST_F(ParticleSystemTest, LocalParticlesTravelWithTheirObjectAndWorldParticlesStay) {
    auto* world = Make(0.0f);
    auto* local = Make(0.0f);
    local->simulationSpace = engine::ParticleSpace::Local;
    for (ParticleSystem* ps : {world, local}) {
        ps->startSpeed = 0.0f;
        ps->emitterRadius = 0.0f;
        // Emitting must come before the move, or the world particle would start at x = 10. Both
        // positions then read zero but mean different places: the world's origin, and the moved
        // object's own origin.
        ps->Emit(1);
        ps->transform().SetPosition({10, 0, 0});
    }
    Run(0.1f);
    EXPECT_EQ(world->particles()[0].position, glm::vec3(0.0f)) << "stays where it was emitted";
    EXPECT_EQ(local->particles()[0].position, glm::vec3(0.0f)) << "in the object's own space";
}

TEST_F(ParticleSystemTest, PresetsGiveEachEffectItsLook) {
    struct Case {
        engine::ParticlePreset preset;
        engine::ParticleBlend blend;
        bool rises;
    };
    const Case cases[] = {{engine::ParticlePreset::Smoke, engine::ParticleBlend::Alpha, true},
                          {engine::ParticlePreset::Fire, engine::ParticleBlend::Additive, true},
                          {engine::ParticlePreset::Sparks, engine::ParticleBlend::Additive, false},
                          {engine::ParticlePreset::TyreSmoke, engine::ParticleBlend::Alpha, true},
                          {engine::ParticlePreset::Explosion, engine::ParticleBlend::Additive, true},
                          {engine::ParticlePreset::Dust, engine::ParticleBlend::Alpha, false},
                          {engine::ParticlePreset::Debris, engine::ParticleBlend::Alpha, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.preset));
        auto* o = engine::Object::Create("Effect");
        // The object is inactive while the component is added, so the preset is already chosen
        // when activation applies it.
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->preset = c.preset;
        o->SetActive(true);
        EXPECT_EQ(ps->blend, c.blend);
        EXPECT_EQ(ps->gravity < 0.0f, c.rises);
        EXPECT_LT(ps->ColorAt(1.0f).a, ps->ColorAt(0.0f).a) << "fades out";
        EXPECT_TRUE(ps->isPlaying());
    }
}

TEST_F(ParticleSystemTest, ASystemMadeAtRunTimeTakesAPresetsLookAfterItsAwake) {
    auto* ps = engine::Object::Create("ImpactDust")->AddComponent<ParticleSystem>();
    ASSERT_EQ(ps->preset, engine::ParticlePreset::Custom);
    // The second SetPreset has to replace the values of the first on the same system: gravity
    // drops from above 0.5 to below 0.1.
    ps->SetPreset(engine::ParticlePreset::Debris);
    EXPECT_GT(ps->gravity, 0.5f) << "grit falls back to the ground";
    ps->SetPreset(engine::ParticlePreset::Dust);
    EXPECT_EQ(ps->preset, engine::ParticlePreset::Dust);
    EXPECT_LT(ps->gravity, 0.1f) << "dust hangs in the air";
    EXPECT_GT(ps->SizeAt(1.0f), ps->SizeAt(0.0f)) << "and billows out";
}

}  // namespace
