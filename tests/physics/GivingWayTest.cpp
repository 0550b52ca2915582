// A collider that gives way (a pane that breaks) lets a body that first comes
// at it fast enough through in the very step it reaches it: the touch is
// reported at the speed of the blow, and neither the sweep nor the solver has
// taken any of the body's speed or turned it. Slower bodies, and bodies that
// already lean on it, meet it as a wall.
#include <glm/geometric.hpp>

#include "ContactRecorder.h"
#include "PhysicsFixture.h"

namespace {

// Takes its pane away at a first touch at 8 m/s or more, as a pane that breaks does.
class Shatter : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& c) override {
        if (glm::length(c.relativeVelocity) >= 8.0f) gameObject().SetActive(false);
    }
};

class GivingWayTest : public PhysicsTest {
protected:
    // A static pane 4 cm thick across z = 10 that gives way (and shatters) at
    // 8 m/s, and a box standing in front of it with its near face at z = zFace.
    void SetUpPane(float zFace, bool continuous, bool shatters = true) {
        engine::Object* pane = Box("Pane", {0.0f, 0.0f, 10.0f}, {6.0f, 4.0f, 0.04f}, 0.0f);
        pane->isStatic = true;
        pane->GetComponent<engine::BoxCollider>()->givesWayAt = 8.0f;
        paneLog_ = pane->AddComponent<ContactRecorder>();
        if (shatters) pane->AddComponent<Shatter>();
        engine::Object* box = Box("Box", {0.0f, 0.0f, zFace - 0.5f}, {1.0f, 1.0f, 1.0f}, 1200.0f);
        body_ = box->GetComponent<engine::Rigidbody>();
        body_->useGravity = false;
        body_->continuous = continuous;
        Simulate(0.02f);
    }

    ContactRecorder* paneLog_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
};

TEST_F(GivingWayTest, ABodyFastEnoughGoesThroughInTheStepItReachesThePane) {
    struct Case {
        const char* what;
        float speed;  // m/s towards the pane
        bool continuous;
        int reportedAfter;  // steps; 0: the pane stands as a wall
    };
    // The body's face reaches the pane halfway through the third step: a swept
    // body's sweep meets it there, a plain body's contacts one step later.
    const Case cases[] = {
        {"200 km/h, swept: 1.1 m a step", 55.6f, true, 3},
        {"54 km/h, plain: 30 cm a step, more than the pane is thick", 15.0f, false, 4},
        {"just at the speed it gives way at", 8.0f, false, 4},
        {"a push: the pane stands as a wall", 4.0f, false, 0},
        {"a push on a swept body", 4.0f, true, 0},
    };
    // Each row on its own: a failed assertion ends only its row.
    auto hitThePane = [this](const Case& c) {
        engine::World::Get().Reset();
        SetUpPane(9.98f - c.speed * 0.02f * 2.5f, c.continuous);
        body_->SetVelocity({0.0f, 0.0f, c.speed});
        if (c.reportedAfter == 0) {
            Simulate(0.3f);
            EXPECT_EQ(paneLog_->Count("enter"), 1);
            EXPECT_LT(body_->velocity().z, 0.5f) << "the pane stopped it";
            EXPECT_LT(body_->transform().position().z, 9.5f) << "and stands in its way";
            return;
        }
        Simulate(0.02f * static_cast<float>(c.reportedAfter - 1));
        ASSERT_EQ(paneLog_->Count("enter"), 0) << "not yet reached";
        Simulate(0.02f);
        const ContactRecorder::Call* hit = paneLog_->First("enter");
        ASSERT_NE(hit, nullptr) << "reported in the step the body reaches it";
        EXPECT_EQ(hit->other, "Box");
        EXPECT_NEAR(glm::length(hit->collision.relativeVelocity), c.speed, 0.01f) << "at the speed of the blow";
        ASSERT_FALSE(hit->collision.contacts.empty());
        EXPECT_GT(hit->collision.contacts.front().normal.z, 0.9f) << "on the pane's face, from the body";
        EXPECT_NEAR(body_->velocity().z, c.speed, 0.01f) << "nothing took its speed";
        EXPECT_LT(glm::length(body_->angularVelocity()), 1e-3f) << "nor turned it";
        Simulate(0.2f);
        EXPECT_GT(body_->transform().position().z, 10.6f) << "it went on through";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hitThePane(c);
    }
}

TEST_F(GivingWayTest, ABodyLeaningOnThePaneMeetsItAsAWallWhateverItsSpeed) {
    SetUpPane(9.98f, true);
    body_->SetVelocity({0.0f, 0.0f, 1.0f});
    Simulate(0.1f);
    ASSERT_EQ(paneLog_->Count("enter"), 1);
    body_->SetVelocity({0.0f, 0.0f, 30.0f});
    Simulate(0.1f);
    EXPECT_EQ(paneLog_->Count("enter"), 1) << "still the first touch";
    EXPECT_LT(body_->transform().position().z, 9.6f) << "the first touch was slow: it stands";
}

TEST_F(GivingWayTest, WhatCameThroughGoesOnThroughAPaneThatStaysWhole) {
    // 30 cm a step: the box is inside the pane for four steps.
    SetUpPane(9.98f - 15.0f * 0.02f * 2.5f, false, false);
    body_->SetVelocity({0.0f, 0.0f, 15.0f});
    Simulate(0.4f);
    EXPECT_EQ(paneLog_->Count("enter"), 1);
    EXPECT_NEAR(body_->velocity().z, 15.0f, 0.01f) << "nothing held it back inside";
    EXPECT_GT(body_->transform().position().z, 10.6f) << "past the pane";
}

}  // namespace
