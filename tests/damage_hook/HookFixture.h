#pragma once

#include <vector>

#include "../damage_dummy/DummyFixture.h"
#include "damage/CarControllerV3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

// A box car with the collision hook and no wheels before a static wall, fed
// collisions by hand; the publications of its impacts are recorded.
class HookTest : public DummyTest {
protected:
    struct Published {
        double time;          // game seconds
        glm::vec3 position;   // car space
        glm::vec3 velocity;   // car axes
    };

    void SetUp() override {
        DummyTest::SetUp();
        wall = engine::Object::Create("Wall");
        wall->isStatic = true;
        wall->transform().SetPosition({0.0f, 1.0f, 30.0f});
        wallCollider = wall->AddComponent<engine::BoxCollider>();
        wallCollider->size = {10.0f, 2.0f, 1.0f};
        engine::Object* o = engine::Object::Create("Car");
        o->transform().SetPosition({0.0f, 0.7f, 0.0f});
        carCollider = o->AddComponent<engine::BoxCollider>();
        carCollider->size = {1.8f, 1.2f, 4.2f};
        o->AddComponent<engine::Rigidbody>()->mass = 1200.0f;
        car = o->AddComponent<CarControllerV3>();
        car->body()->useGravity = false;
        publishing = car->onImpact.Subscribe([this] {
            published.push_back({engine::Time::time(), car->localImpactPosition(), car->localImpactVelocity()});
        });
        Simulate(0.04f);
    }

    // A collision of the car's front with the wall, seen from the car.
    engine::Collision WallHit(const glm::vec3& relativeVelocity, const glm::vec3& localPoint = {0.0f, 0.0f, 2.1f},
                              const glm::vec3& normal = {0.0f, 0.0f, -1.0f}) const {
        engine::Collision c;
        c.gameObject = wall;
        c.collider = wallCollider;
        c.relativeVelocity = relativeVelocity;
        c.contacts.push_back({car->transform().TransformPoint(localPoint), normal, 0.0f, carCollider, wallCollider});
        return c;
    }

    engine::Object* wall = nullptr;
    engine::BoxCollider* wallCollider = nullptr;
    engine::BoxCollider* carCollider = nullptr;
    CarControllerV3* car = nullptr;
    std::vector<Published> published;
    engine::Subscription publishing;
};
