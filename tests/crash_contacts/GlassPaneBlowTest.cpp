// The glass-wall test's first pane on the game's own scene, hit by every car
// model at 200 km/h: it shatters in the physics step in which the car's nose
// reaches it, at the speed of the blow, and the car drives on through it with
// most of its speed, straight, instead of being stopped at the glass first and
// knocked round by the contact.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarHandling.h"
#include "round/CarContainer.h"
#include "tests/round/HeadOnWallFixture.h"

namespace {

class GlassPaneBlowTest : public RoundTest {
protected:
    // One car's run at the pane, from a fresh load of the scene.
    void HitThePane(const std::string& model);
};

constexpr float kBlow = 200.0f / 3.6f;  // m/s

void GlassPaneBlowTest::HitThePane(const std::string& model) {
    engine::World::Get().Reset();
    ASSERT_TRUE(LoadGameScene("GlassWallCrashTest", model));
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(3.5f);
    engine::Object& car = *CarContainer::Instance->currCar;
    auto& body = *car.GetComponent<engine::Rigidbody>();
    engine::Object* pane = Find("/GlassPanes/Pane1/glass1");
    ASSERT_TRUE(pane->activeSelf());
    const float kPaneZ = Find("/GlassPanes/Pane1")->transform().position().z;  // the first pane's plane
    // 15 m before the pane, rolling straight at it at 200 km/h.
    glm::vec3 start = car.transform().position();
    start.z = kPaneZ - 15.0f;
    car.transform().SetPosition(start);
    Simulate(0.02f);
    body.SetVelocity({0.0f, 0.0f, kBlow});
    float before = kBlow;      // m/s in the step before the pane broke
    float shortest = 1000.0f;  // m, the shortest way the car went in a step, the step of the break included
    for (int step = 0; step < 40 && pane->activeSelf(); ++step) {
        before = glm::length(body.velocity());
        const float z = body.worldCenterOfMass().z;
        Simulate(0.02f);
        shortest = std::min(shortest, body.worldCenterOfMass().z - z);
    }
    ASSERT_FALSE(pane->activeSelf()) << "the pane shattered";
    EXPECT_GT(shortest, 0.9f * kBlow * 0.02f) << "nothing held the car at the glass before it broke";
    EXPECT_NEAR(glm::length(body.velocity()), 0.95f * before, 0.02f * kBlow) << "a pane takes a little of the speed";
    EXPECT_LT(glm::length(body.angularVelocity()), 0.3f) << "rad/s: the pane turned the car";
    Simulate(0.5f);
    EXPECT_GT(car.transform().forward().z, 0.99f) << "the car drives on along the road";
}

TEST_F(GlassPaneBlowTest, ShattersOnTheFirstTouchAndEveryCarDrivesOnStraight) {
    for (const engine::CarHandling& h : engine::CarHandling::All()) {
        SCOPED_TRACE(h.model);
        HitThePane(h.model);
    }
}

}  // namespace
