#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fracture/PrefracturedGeometry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestReset.h"

// A fresh world per case on a static ground, driven in whole frames of one
// physics step each.
class FractureTest : public ::testing::Test {
protected:
    // Tables re-run SetUp for each row, so it starts the row afresh.
    void SetUp() override {
        TestReset::StartFresh();
        engine::Random::Seed(3);
        engine::Audio::ClearPlayed();
        engine::Object* ground = Box("Ground", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}, 0.0f);
        ground->isStatic = true;
    }
    void TearDown() override { engine::World::Get().Reset(); }

    static void Simulate(float seconds) {
        const int steps = static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f);
        for (int i = 0; i < steps; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    }

    static engine::Object* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, float mass) {
        engine::Object* o = engine::Object::Create(name);
        o->transform().SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->size = size;
        if (mass > 0.0f) o->AddComponent<engine::Rigidbody>()->mass = mass;
        return o;
    }

    // A static breakable wall across z = 10, standing on the ground, that
    // sounds "BrickBreak" when it breaks. The object is built inactive and
    // switched on once its fields are set, as a scene does.
    static engine::PrefracturedGeometry* Wall(int pieces, engine::FracturePattern pattern = engine::FracturePattern::Chunks,
                                              engine::Object* piecesParent = nullptr) {
        engine::Object* wall = engine::Object::Create("Wall");
        wall->SetActive(false);
        wall->isStatic = true;
        wall->transform().SetPosition({0.0f, 1.25f, 10.0f});
        wall->AddComponent<engine::BoxCollider>()->size = {4.0f, 2.5f, 0.3f};
        wall->AddComponent<engine::MeshRenderer>();
        auto* sound = wall->AddComponent<engine::AudioSource>();
        sound->clip = "BrickBreak";
        sound->playOnAwake = false;
        auto* fracture = wall->AddComponent<engine::PrefracturedGeometry>();
        fracture->pieceCount = pieces;
        fracture->pattern = pattern;
        fracture->breakSpeed = 8.0f;
        fracture->piecesParent = piecesParent;
        wall->SetActive(true);
        return fracture;
    }

    // A heavy block sliding along z into the wall at speed m/s.
    static engine::Rigidbody* Ram(float speed) {
        engine::Object* ram = Box("Ram", {0.0f, 0.8f, 7.0f}, {1.6f, 1.2f, 1.6f}, 1200.0f);
        auto* body = ram->GetComponent<engine::Rigidbody>();
        body->SetVelocity({0.0f, 0.0f, speed});
        return body;
    }
};
