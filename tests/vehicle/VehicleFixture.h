#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "tests/support/GameWorldTest.h"

// A fresh world per case on the game's own car prefabs, the cars the game
// loads with its damage wired in, driven in whole physics steps of 0.02 s.
class VehicleTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        engine::Random::Seed(11);
    }

    // Steps until done() holds or the time runs out; the seconds it took, or -1.
    template <typename F>
    static float SimulateUntil(float maxSeconds, F done) {
        const int steps = static_cast<int>(maxSeconds / engine::Time::kFixedStep + 0.5f);
        for (int i = 1; i <= steps; ++i) {
            engine::World::Get().Frame(engine::Time::kFixedStep);
            if (done()) return static_cast<float>(i) * engine::Time::kFixedStep;
        }
        return -1.0f;
    }

    // A flat static road at y = 0 from z = -length/2 to length/2: a mesh
    // (Bullet's rays miss boxes this large) of squares no larger than 50 m.
    static engine::Object* Ground(float length = 8000.0f, float width = 200.0f) {
        engine::Object* g = engine::Object::Create("Ground");
        g->isStatic = true;
        const int across = static_cast<int>(std::ceil(width / 50.0f)), along = static_cast<int>(std::ceil(length / 50.0f));
        engine::ColliderMesh mesh;
        for (int i = 0; i <= along; ++i) {
            for (int k = 0; k <= across; ++k) {
                mesh.vertices.emplace_back(width * (static_cast<float>(k) / across - 0.5f), 0.0f,
                                           length * (static_cast<float>(i) / along - 0.5f));
            }
        }
        for (int i = 0; i < along; ++i) {
            for (int k = 0; k < across; ++k) {
                const uint32_t a = static_cast<uint32_t>(i * (across + 1) + k), b = a + 1, c = a + across + 1, d = c + 1;
                mesh.triangles.insert(mesh.triangles.end(), {a, c, b, b, c, d});
            }
        }
        g->AddComponent<engine::MeshCollider>()->SetMesh(std::move(mesh));
        return g;
    }

    // A car model assembled as its prefab, standing at position facing along yaw degrees.
    static engine::CarController* Car(const std::string& model, const glm::vec3& position = glm::vec3(0.0f),
                                      float yaw = 0.0f) {
        engine::Object* car = engine::SceneBuilder::Instantiate(
            "cars/" + model, position, engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}));
        if (!car) {
            ADD_FAILURE() << "no car " << model << ": " << engine::Log::Captured().back();
            return nullptr;
        }
        return car->GetComponent<engine::CarController>();
    }

    // Holds the player's virtual controls (as the on-screen buttons and the automation do).
    static void Hold(const std::string& control, float value) { engine::Input::SetControl(control, value); }
    static void Release(const std::string& control) { engine::Input::ReleaseControl(control); }
};
