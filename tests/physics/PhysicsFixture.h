#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

// A fresh world per case, driven in whole physics steps of 0.02 s.
class PhysicsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::World::Get().Reset(); }

    // Runs whole frames of one physics step each.
    static void Simulate(float seconds) {
        // Adding 0.5 rounds to the nearest count, since 0.1 / 0.02 may come out just under 5 in
        // floats and would be cut to 4. Less than half a step runs nothing.
        const int steps = static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f);
        for (int i = 0; i < steps; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    }

    static engine::Object* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                               float mass) {
        engine::Object* o = engine::Object::Create(name);
        o->transform().SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->size = size;
        // A mass of 0 or less adds no Rigidbody, so callers must not expect GetComponent to find
        // one.
        if (mass > 0.0f) o->AddComponent<engine::Rigidbody>()->mass = mass;
        return o;
    }

    // A static slab whose top face is at y = 0.
    static engine::Object* Ground(float width = 20.0f) {
        engine::Object* g = Box("Ground", {0.0f, -0.5f, 0.0f}, {width, 1.0f, width}, 0.0f);
        g->isStatic = true;
        return g;
    }
};
