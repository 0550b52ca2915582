#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "damage/CollisionDestroy.h"
#include "platform/audio/Audio.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameWorldTest.h"

// A fresh world per case on the game's assets (its props and cars), driven
// in whole frames of one physics step each. No prop has broken yet.
class SceneryTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Random::Seed(5);
        engine::Audio::ClearPlayed();
        CollisionDestroy::playNow = false;
    }

    // Loads a scene of the test data (data/scenes/NAME.json) as the only scene of the build.
    static bool Load(const std::string& name) {
        return LoadFile(name, std::string(CRASHTEST_TEST_DATA) + "/scenes/" + name + ".json");
    }

    // A prop of the game's prefabs standing on the ground at position.
    static engine::Object* Prop(const std::string& prefab, const glm::vec3& position) {
        engine::Object* o = engine::SceneBuilder::Instantiate("props/" + prefab, position, glm::quat(1, 0, 0, 0));
        if (!o) ADD_FAILURE() << "no prop " << prefab << ": " << engine::Log::Captured().back();
        return o;
    }

    // A weightless block flying along z at speed m/s from z = start.
    static engine::Rigidbody* Flyer(float speed, float start = -3.0f, float height = 0.5f) {
        engine::Object* o = engine::Object::Create("Flyer");
        o->transform().SetPosition({0.0f, height, start});
        o->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.4f);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->SetVelocity({0.0f, 0.0f, speed});
        return body;
    }

    static int Played(const std::string& name) {
        int n = 0;
        for (const engine::PlayRecord& r : engine::Audio::played()) n += r.name == name ? 1 : 0;
        return n;
    }
};
