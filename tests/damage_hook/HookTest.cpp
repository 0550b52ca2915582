// The collision hook: which collisions count, the collision vector, the car
// reaction and the impacts it publishes.
#include <cmath>

#include <glm/geometric.hpp>

#include "HookFixture.h"
#include "platform/core/Transform.h"

namespace {

TEST_F(HookTest, TheCollisionVectorIsTheHitInCarAxesScaledByTheDamageMultiplier) {
    struct Case {
        const char* what;
        float yaw;                  // degrees the car is turned
        glm::vec3 relativeVelocity;  // world, m/s
        glm::vec3 normal;            // world, from the wall to the car
        glm::vec3 expected;          // car axes
    };
    const Case cases[] = {
        {"driving forwards into the wall at 25 m/s", 0.0f, {0, 0, -25}, {0, 0, -1}, {0, 0, -0.5f}},
        {"reversing into it", 180.0f, {0, 0, -25}, {0, 0, -1}, {0, 0, 0.5f}},
        {"sliding into it with the left side", 90.0f, {0, 0, -25}, {0, 0, -1}, {0.5f, 0, 0}},
        {"sliding into it with the right side", -90.0f, {0, 0, -25}, {0, 0, -1}, {-0.5f, 0, 0}},
        {"landing flat: the vertical part is discounted", 0.0f, {0, -25, 0}, {0, 1, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from zero, so a collision that is ignored cannot pass on the vector the
        // previous case left behind.
        car->localVector = glm::vec3(0.0f);
        // Only the car is turned; the relative velocity stays in world axes. At a yaw of 90
        // degrees the car's nose points along world +x, so a velocity along world -z lies along
        // the car's own +x, and 25 m/s reads as x = 0.5.
        car->transform().SetRotation(engine::Transform::EulerToQuat({0.0f, c.yaw, 0.0f}));
        car->OnCollisionEnter(WallHit(c.relativeVelocity, {0, 0, 2.1f}, c.normal));
        EXPECT_NEAR(car->localVector.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(car->localVector.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(car->localVector.z, c.expected.z, 1e-4f);
    }
    car->damageMultiplier = 2.0f;
    // glm::quat takes w first, so this is the unturned car. The same 25 m/s hit that read -0.5 in
    // the first case must now read -1.0, in proportion to the multiplier of 2.
    car->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    car->OnCollisionEnter(WallHit({0, 0, -25}));
    EXPECT_NEAR(car->localVector.z, -1.0f, 1e-4f);
}

TEST_F(HookTest, ACollisionSlowerThanTheMinimumForceIsIgnoredWhileOneAtItCounts) {
    struct Case {
        float speed;  // m/s against the wall
        bool counts;
    };
    // The limit is inclusive: 5.0 m/s counts and 4.99 does not.
    for (const Case c : {Case{5.0f, true}, Case{4.99f, false}}) {
        SCOPED_TRACE(c.speed);
        // A hit that counts clears repaired and adds to the impact count, so both are put back
        // before each case. No step is simulated in this loop, so the count is read before a
        // publication could empty it.
        car->repaired = true;
        car->localVector = glm::vec3(0.0f);
        car->m_sumImpactCount = 0;
        car->OnCollisionEnter(WallHit({0, 0, -c.speed}));
        EXPECT_EQ(!car->repaired, c.counts) << "damaged";
        EXPECT_EQ(car->m_sumImpactCount, c.counts ? 1 : 0) << "contacts collected";
    }
}

TEST_F(HookTest, HittingACarCutsEngineAndControlEvenWithoutDamage) {
    // With damage off the tag alone decides: the engine and control are cut, while repaired and
    // the impact sums stay as they were.
    car->useDamage = false;
    wall->name = "parked";
    wall->tag = "car";
    ASSERT_TRUE(car->engineRunning);
    car->OnCollisionEnter(WallHit({0, 0, -10}));
    EXPECT_TRUE(engine::Log::Contains("COLLISION WITH TAG <CAR> obj: parked"));
    EXPECT_FALSE(car->canControl);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_TRUE(car->repaired) << "no damage in the garage";
    EXPECT_EQ(car->m_sumImpactCount, 0) << "nor impacts from the hit itself";
    car->OnCollisionStay(WallHit({0, 0, -10}));
    EXPECT_EQ(car->m_sumImpactCount, 0) << "a resting contact approaches too slowly to be an impact";
}

TEST_F(HookTest, ImpactsArePublishedAtTheEndOfTheStepAtMostOncePerRandomisedInterval) {
    // A collision every physics step for four seconds.
    for (int step = 0; step < 200; ++step) {
        // A hit in each step keeps an impact waiting at all times, so the gaps measured below come
        // from the interval and not from a lack of collisions.
        car->OnCollisionEnter(WallHit({0, 0, -10}));
        const size_t before = published.size();
        Simulate(0.02f);
        if (published.size() == before) continue;
        EXPECT_EQ(car->m_sumImpactCount, 0) << "emptied at each publication";
    }
    // Even at the longest interval of 0.28 s, four seconds hold about 14 publications. Stopping
    // here also keeps the gap loop from running on an empty list.
    ASSERT_GT(published.size(), 10u);
    int shortest = 1000, longest = 0;
    for (size_t i = 1; i < published.size(); ++i) {
        // Times are floating point, so the quotient is rounded to whole steps: 0.2 s apart gives
        // 10.
        const int gap = static_cast<int>(std::lround((published[i].time - published[i - 1].time) / 0.02));
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    // 0.2 s give or take 40 %, in whole steps of 0.02 s.
    EXPECT_GE(shortest, 6);
    // 0.2 s less 40 % is 0.12 s or 6 steps, and 0.2 s plus 40 % is 0.28 s or 14 steps. The
    // fifteenth allows for an interval that is noticed one step late.
    EXPECT_LE(longest, 15);
    EXPECT_LT(shortest, longest) << "the interval is drawn afresh each time";
}

TEST_F(HookTest, CollisionsWithinOneIntervalArePublishedAsTheirMean) {
    // Longer than the longest interval of 0.28 s, so the next step that has impacts publishes them
    // at once.
    Simulate(0.3f);  // the first publication is due
    car->OnCollisionEnter(WallHit({0, 0, -10}, {-0.5f, 0.0f, 2.1f}));
    car->OnCollisionEnter(WallHit({0, 0, -20}, {0.5f, 0.4f, 2.1f}));
    Simulate(0.02f);
    ASSERT_EQ(published.size(), 1u);
    // The mean of x is (-0.5 + 0.5) / 2 = 0, of y (0 + 0.4) / 2 = 0.2, and z is 2.1 in both hits.
    // The velocity is (-10 - 20) / 2 = -15 m/s, without the scaling that localVector gets.
    EXPECT_NEAR(glm::distance(published[0].position, glm::vec3(0.0f, 0.2f, 2.1f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(published[0].velocity, glm::vec3(0.0f, 0.0f, -15.0f)), 0.0f, 1e-3f);
    EXPECT_EQ(car->m_sumImpactHardness, 0);
}

}  // namespace
