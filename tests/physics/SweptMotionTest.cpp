// A continuous body that moves further in one step than a wall is thick stops
// at the wall and reports the hit at the speed it came with; a plain one goes
// through. Static scenery and other continuous bodies stop a sweep, and
// sliding along the ground never does.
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
    // At 150 m/s the plain box stands at z = 0, 3, 6, 9, 12 after successive steps. At 9 its front
    // is at 9.5, short of the wall's face at 9.8, and at 12 its back is at 11.5, past the far face
    // at 10.2, so no step ends with the two touching.
    const Case cases[] = {
        {"continuous, static wall", true, true, true},
        {"plain body: 3 m a step jumps the 0.4 m wall", false, true, false},
        {"a moving wall is left to the contacts", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // Box adds a Rigidbody only for a mass above 0, so the moving wall gets a huge mass, which
        // also keeps it practically in place.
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
            // 10.7 is the wall's far face at 10.2 plus half the box: the box is wholly past it.
            EXPECT_GT(z, 10.7f);
            continue;
        }
        // Touching the near face puts the box's centre at 9.8 - 0.5 = 9.3; the next check allows
        // 10 cm short of that.
        EXPECT_LT(z, 9.3f) << "in front of the wall";
        EXPECT_GT(z, 9.2f) << "at the wall";
        const auto hit = std::find_if(log->calls.begin(), log->calls.end(),
                                      [](const ContactRecorder::Call& call) { return call.kind == "enter"; });
        ASSERT_NE(hit, log->calls.end());
        EXPECT_EQ(hit->other, "Wall");
        EXPECT_NEAR(glm::length(hit->collision.relativeVelocity), 150.0f, 1.0f) << "the hit comes at full speed";
    }
}

TEST_F(SweptMotionTest, TwoFastContinuousBodiesMeetFrontToFront) {
    struct Case {
        const char* what;
        float speedA, speedB;  // m/s of each along z, towards the other
        // The boxes are 1.8 m wide, so an offset of 0.9 still leaves half of each front facing the
        // other.
        float offset;          // m of b to the side
        bool continuous;
        bool frontToFront;
    };
    // The fronts start 30 - 4.4 = 25.6 m apart. Closing at 2.4 m a step, they are 1.6 m apart
    // after ten steps, and unswept bodies are 0.8 m into each other after eleven, which is the
    // depth the last row looks for.
    const Case cases[] = {
        {"closing at 120 m/s: 2.4 m a step", 60.0f, 60.0f, 0.0f, true, true},
        {"at 100 m/s into one that stands", 100.0f, 0.0f, 0.0f, true, true},
        {"closing at 90 m/s, half a width apart", 45.0f, 45.0f, 0.9f, true, true},
        {"plain bodies are first seen half a metre and more into each other", 60.0f, 60.0f, 0.0f, false, false},
    };
    const glm::vec3 size{1.8f, 1.4f, 4.4f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Object* a = Box("A", {0.0f, 0.0f, 0.0f}, size, 1400.0f);
        engine::Object* b = Box("B", {c.offset, 0.0f, 30.0f}, size, 1400.0f);
        for (engine::Object* o : {a, b}) {
            auto* body = o->GetComponent<engine::Rigidbody>();
            body->useGravity = false;
            body->continuous = c.continuous;
        }
        auto* log = a->AddComponent<ContactRecorder>();
        Simulate(0.02f);
        a->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, c.speedA});
        b->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, -c.speedB});
        // The gap between the fronts after the step before the one that reports the touch.
        float gapBefore = 0.0f;
        // The gap is taken before each step, so when the loop ends it belongs to the state just
        // before the step that reported the touch. The limit of 25 steps is ample: even the
        // slowest pair, at 1.8 m a step, could cover 45 m.
        for (int i = 0; i < 25 && log->Count("enter") == 0; ++i) {
            gapBefore = b->transform().position().z - a->transform().position().z - size.z;
            Simulate(0.02f);
        }
        const ContactRecorder::Call* hit = log->First("enter");
        // Null if the loop ran out of steps without a touch; the lines below dereference it.
        ASSERT_NE(hit, nullptr);
        ASSERT_FALSE(hit->collision.contacts.empty());
        const glm::vec3 normal = hit->collision.contacts.front().normal;
        EXPECT_NEAR(glm::length(hit->collision.relativeVelocity), c.speedA + c.speedB, 0.5f) << "at the closing speed";
        if (!c.frontToFront) {
            EXPECT_LT(gapBefore, -0.5f) << "what a sweep prevents";
            continue;
        }
        EXPECT_LT(normal.z, -0.9f) << "B's front pushes A's back along the road";
        EXPECT_GT(gapBefore, -0.1f) << "the fronts only just touch";
        // Gravity is off, so height gained or lost in these 15 steps can only come from the
        // contact itself.
        Simulate(0.3f);
        for (engine::Object* o : {a, b}) {
            EXPECT_NEAR(o->transform().position().y, 0.0f, 0.3f) << o->name << " rode over the other";
        }
    }
}

TEST_F(SweptMotionTest, SlidingFastOnTheGroundKeepsItsSpeed) {
    // Reaches from z = -200 to 200, so the box, starting at -150, stays far from the edges. The
    // slab is static, the kind of thing that stops a sweep, and the box touches it throughout.
    Ground(400.0f);
    engine::Object* box = Box("Box", {0.0f, 0.5f, -150.0f}, {1.0f, 1.0f, 1.0f}, 100.0f);
    auto* body = box->GetComponent<engine::Rigidbody>();
    body->continuous = true;
    Simulate(0.5f);
    body->SetVelocity({0.0f, 0.0f, 60.0f});
    Simulate(0.1f);
    // Unhindered, the box would cover 60 * 0.1 = 6 m. Asking for 80 % of that, 4.8 m, leaves room
    // for friction but not for a sweep that stops at the ground.
    EXPECT_GT(box->transform().position().z, -150.0f + 60.0f * 0.1f * 0.8f) << "the ground under it stops nothing";
}

}  // namespace
