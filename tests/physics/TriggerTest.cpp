/*
 * Builds small physics scenes and checks what bodies do when they cross a trigger volume, when a
 * solid collider stops being solid during the run, and when a body is kinematic. A scene is put
 * together with the fixture's helpers, gets a ContactRecorder where callbacks matter, and is run
 * by Simulate; positions, velocities and recorded calls are compared afterwards. A recorder has to
 * be attached before Simulate, or it misses the callbacks of that stretch.
 */
#include <gtest/gtest.h>

#include "ContactRecorder.h"
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace {

using engine::BoxCollider;
using engine::Object;
using engine::Rigidbody;

class TriggerTest : public PhysicsTest {
protected:
    // A trigger volume around z = 5 and a weightless box flying through it along z.
    Object* Gate() {
        // A 2 m cube centred on z = 5 fills z from 4 to 6, which leaves free space before and
        // after it on the flyer's path.
        Object* gate = Box("Gate", {0.0f, 0.0f, 5.0f}, glm::vec3(2.0f), 0.0f);
        gate->GetComponent<BoxCollider>()->isTrigger = true;
        return gate;
    }
    Object* Flyer(const glm::vec3& velocity) {
        Object* box = Box("Flyer", {0.0f, 0.0f, 0.0f}, glm::vec3(0.5f), 1.0f);
        auto* body = box->GetComponent<Rigidbody>();
        body->useGravity = false;
        body->SetVelocity(velocity);
        return box;
    }
};

TEST_F(TriggerTest, BoxCrossingATriggerEntersAndLeavesOnceWithoutBeingTouched) {
    auto* gateLog = Gate()->AddComponent<ContactRecorder>();
    Object* box = Flyer({0.0f, 0.0f, 10.0f});
    auto* boxLog = box->AddComponent<ContactRecorder>();

    // At 10 m/s the 0.5 m box touches the gate at z = 3.75 and is clear of it at 6.25, so one
    // second covers both events and ends at z = 10.
    Simulate(1.0f);

    EXPECT_EQ(gateLog->Story(), "trigger enter trigger exit");
    EXPECT_EQ(gateLog->First("trigger enter")->other, "Flyer");
    EXPECT_EQ(boxLog->Story(), "trigger enter trigger exit");
    EXPECT_EQ(boxLog->First("trigger enter")->other, "Gate");
    EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().z, 10.0f, 1e-4f) << "a trigger pushes nothing";
    EXPECT_NEAR(box->transform().position().z, 10.0f, 0.01f);
}

TEST_F(TriggerTest, EveryColliderOfABodyEntersOnItsOwn) {
    auto* gateLog = Gate()->AddComponent<ContactRecorder>();
    Object* box = Flyer({0.0f, 0.0f, 10.0f});
    Object* tail = Object::Create("Tail", &box->transform());
    // The tail spans z from -0.75 to -0.45 and the box from -0.25 to 0.25. The gap between them
    // makes the two colliders meet the gate at different moments.
    tail->transform().SetLocalPosition({0.0f, 0.0f, -0.6f});
    tail->AddComponent<BoxCollider>()->size = glm::vec3(0.3f);
    auto* boxLog = box->AddComponent<ContactRecorder>();

    Simulate(1.0f);

    EXPECT_EQ(gateLog->Count("trigger enter"), 2);
    EXPECT_EQ(gateLog->Count("trigger exit"), 2);
    EXPECT_EQ(boxLog->Count("trigger enter"), 2) << "the body's object hears of its child's collider too";
}

TEST_F(TriggerTest, ColliderDisabledOrMadeATriggerAtRunTimeLetsThingsThrough) {
    struct Case {
        const char* what;
        bool trigger;  // otherwise disabled
    };
    for (const Case& c : {Case{"disabled", false}, Case{"made a trigger", true}}) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        Object* ground = Ground();
        // A disabled collider leaves without exit callbacks, so only the trigger case is recorded.
        auto* groundLog = c.trigger ? ground->AddComponent<ContactRecorder>() : nullptr;
        Object* box = Box("Box", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 1.0f);
        Simulate(0.5f);
        ASSERT_NEAR(box->transform().position().y, 0.5f, 0.05f);

        auto* collider = ground->GetComponent<BoxCollider>();
        if (c.trigger) collider->SetTrigger(true);
        else collider->SetEnabled(false);
        Simulate(0.5f);
        EXPECT_LT(box->transform().position().y, -0.5f);
        if (groundLog) {
            // The change ends the solid contact with an exit before the same overlap is reported
            // as a trigger enter.
            EXPECT_EQ(groundLog->Story(), "enter stay exit trigger enter");
        }

        box->transform().SetPosition({0.0f, 3.0f, 0.0f});
        // The speed gained while falling is cleared, so the box starts its second landing from
        // rest.
        box->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        if (c.trigger) collider->SetTrigger(false);
        else collider->SetEnabled(true);
        Simulate(1.5f);
        EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f) << "solid again";
        if (groundLog) {
            EXPECT_EQ(groundLog->Story(), "enter stay exit trigger enter trigger exit enter stay");
        }
    }
}

TEST_F(TriggerTest, KinematicBoxStaysInTheAirAndCarriesWhatLandsOnIt) {
    Object* stand = Box("Stand", {0.0f, 3.0f, 0.0f}, {2.0f, 0.2f, 2.0f}, 5.0f);
    auto* body = stand->GetComponent<Rigidbody>();
    body->SetKinematic(true);
    Object* load = Box("Load", {0.0f, 4.0f, 0.0f}, glm::vec3(0.5f), 50.0f);

    Simulate(1.5f);

    EXPECT_EQ(stand->transform().position(), glm::vec3(0.0f, 3.0f, 0.0f)) << "neither gravity nor the load moves it";
    // The stand's top is at 3.0 + 0.1 and the load's half height is 0.25, which gives 3.35.
    EXPECT_NEAR(load->transform().position().y, 3.35f, 0.05f) << "the load rests on it";

    // Moving its transform moves it; a ray finds it where it was put.
    stand->transform().SetPosition({6.0f, 3.0f, 0.0f});
    Simulate(0.04f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({6.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, stand->GetComponent<BoxCollider>());

    // Released, it falls from where it stands.
    body->SetKinematic(false);
    // The 6 m jump of the transform must not turn into speed on release.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    Simulate(0.5f);
    EXPECT_NEAR(stand->transform().position().x, 6.0f, 1e-4f);
    EXPECT_LT(stand->transform().position().y, 2.0f);
}

}  // namespace
