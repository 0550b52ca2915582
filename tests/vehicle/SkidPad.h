#pragma once

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Route.h"

// The steady sideways grip of a car, in g: the AI drives it round a 50 m
// circle that starts where the car stands and turns left, asking for more
// than any tyre gives so that the car finds its own limit; after 25 s the
// mean of speed times yaw rate over 5 s is taken. The car must stand settled
// on flat ground with 100 m of room to its left.
inline float SkidPadGrip(engine::CarController& car) {
    constexpr float kRadius = 50.0f;  // m
    constexpr int kWaypoints = 24;
    constexpr float kSettle = 25.0f;  // s to find the limit
    constexpr int kSamples = 250;     // physics steps measured
    const glm::vec3 start = car.transform().position();
    auto* circle = engine::Object::Create("SkidPad");
    auto* route = circle->AddComponent<engine::Route>();
    for (int i = 0; i < kWaypoints; ++i) {
        const float a = 6.2832f * static_cast<float>(i) / kWaypoints;
        engine::Object::Create("P", &circle->transform())
            ->transform()
            .SetPosition(start + glm::vec3(kRadius * (std::cos(a) - 1.0f), 0.0f, kRadius * std::sin(a)));
    }
    auto* ai = car.gameObject().AddComponent<engine::AIDriver>();
    ai->route = route;
    ai->cornerGrip = 1.5f;
    ai->targetSpeed = 200.0f;
    for (int i = 0; i * engine::Time::kFixedStep < kSettle; ++i) engine::World::Get().Frame(engine::Time::kFixedStep);
    float g = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
        engine::World::Get().Frame(engine::Time::kFixedStep);
        g += car.speed / 3.6f * std::abs(car.body()->angularVelocity().y) / 9.81f / kSamples;
    }
    return g;
}
