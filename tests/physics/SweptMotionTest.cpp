// A continuous body that moves further in one step than a wall is thick stops
// at the wall and reports the hit at the speed it came with; a plain one goes
// through. Only static scenery stops a sweep, and sliding along the ground
// never does.
#include <algorithm>

#include <glm/geometric.hpp>

#include "ContactRecorder.h"
#include "PhysicsFixture.h"

namespace {

class SweptMotionTest : public PhysicsTest {};

TEST_F(SweptMotionTest, AFastContinuousBoxStopsAtAThinWall) {
    struct Case {
        const char* what;
        bool continuous;
        bool wallStatic;
        bool stops;
    };
    const Case cases[] = {
        {"continuous, static wall", true, true, true},
        {"plain body: 3 m a step jumps the 0.4 m wall", false, true, false},
        {"a moving wall is left to the contacts", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Object* wall = Box("Wall", {0.0f, 0.0f, 10.0f}, {10.0f, 10.0f, 0.4f}, c.wallStatic ? 0.0f : 1e6f);
        wall->isStatic = c.wallStatic;
        if (!c.wallStatic) wall->GetComponent<engine::Rigidbody>()->useGravity = false;
        engine::Object* box = Box("Box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 100.0f);
        auto* body = box->GetComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->continuous = c.continuous;
        auto* log = box->AddComponent<ContactRecorder>();
        Simulate(0.02f);
        body->SetVelocity({0.0f, 0.0f, 150.0f});
        Simulate(0.2f);

        const float z = box->transform().position().z;
        if (!c.stops) {
            EXPECT_GT(z, 10.7f);
            continue;
        }
        EXPECT_LT(z, 9.3f) << "in front of the wall";
        EXPECT_GT(z, 9.2f) << "at the wall";
        const auto hit = std::find_if(log->calls.begin(), log->calls.end(),
                                      [](const ContactRecorder::Call& call) { return call.kind == "enter"; });
        ASSERT_NE(hit, log->calls.end());
        EXPECT_EQ(hit->other, "Wall");
        EXPECT_NEAR(glm::length(hit->collision.relativeVelocity), 150.0f, 1.0f) << "the hit comes at full speed";
    }
}

TEST_F(SweptMotionTest, SlidingFastOnTheGroundKeepsItsSpeed) {
    Ground(400.0f);
    engine::Object* box = Box("Box", {0.0f, 0.5f, -150.0f}, {1.0f, 1.0f, 1.0f}, 100.0f);
    auto* body = box->GetComponent<engine::Rigidbody>();
    body->continuous = true;
    Simulate(0.5f);
    body->SetVelocity({0.0f, 0.0f, 60.0f});
    Simulate(0.1f);
    EXPECT_GT(box->transform().position().z, -150.0f + 60.0f * 0.1f * 0.8f) << "the ground under it stops nothing";
}

}  // namespace
