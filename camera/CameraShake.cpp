#include "camera/CameraShake.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"

REGISTER_COMPONENT(CameraShake) {
    type.Field("jolt", &CameraShake::jolt)
        .Field("amplitude", &CameraShake::amplitude)
        .Field("duration", &CameraShake::duration)
        .Field("frequency", &CameraShake::frequency);
}

namespace {

// What every camera's shake shares: the followed car as the last physics
// step left it, and the last hard hit. Shared, so that the camera that takes
// over at an impact still knows the car's speed before it.
struct HitWatch {
    engine::Ref<engine::Rigidbody> body;
    glm::vec3 lastVelocity{0.0f};
    double hitAt = -1e9;  // real seconds since startup
    float strength = 0.0f;
};

HitWatch& Watch() {
    static HitWatch watch;
    return watch;
}

}  // namespace

engine::Rigidbody* CameraShake::FollowedBody() {
    if (!drive_) drive_ = engine::Object::FindObjectOfType<engine::DrivingCamera>(true);
    return drive_ && drive_->playerCar ? drive_->playerCar->GetComponent<engine::Rigidbody>() : nullptr;
}

glm::vec3 CameraShake::WobbleAt(float sinceHit, float strength) const {
    if (!(sinceHit >= 0.0f) || sinceHit >= duration || duration <= 0.0f) return glm::vec3(0.0f);
    const float fade = 1.0f - sinceHit / duration;
    const float reach = amplitude * std::clamp(strength, 0.0f, 1.0f) * fade * fade;
    // Two frequencies apart, so the wobble wanders instead of swinging on a line.
    const float phase = 6.2831853f * frequency * sinceHit;
    return {reach * std::sin(phase), reach * 0.7f * std::sin(1.37f * phase + 1.0f), 0.0f};
}

void CameraShake::FixedUpdate() {
    HitWatch& watch = Watch();
    engine::Rigidbody* body = FollowedBody();
    if (!body) return;
    const glm::vec3 velocity = body->velocity();
    if (watch.body.get() != body) {
        watch = {body, velocity};  // another car, another scene: no hit yet
        return;
    }
    // Another camera's shake may have looked at this step already: it sees no change.
    const float change = glm::length(velocity - watch.lastVelocity);
    watch.lastVelocity = velocity;
    if (change > jolt) {
        watch.hitAt = engine::Time::realtimeSinceStartup();
        watch.strength = std::min(change / (4.0f * jolt), 1.0f);
    }
}

void CameraShake::TakeOff() {
    if (!shaken_) return;
    shaken_ = false;
    glm::vec3 p = transform().position();
    // Only while nothing else moved the camera sideways or up since; a camera
    // placed afresh carries no wobble to take off.
    if (p.x == shakenAt_.x && p.y == shakenAt_.y) {
        p.x = base_.x;
        p.y = base_.y;
        transform().SetPosition(p);
    }
}

void CameraShake::Update() { TakeOff(); }

void CameraShake::LateUpdate() {
    TakeOff();
    const HitWatch& watch = Watch();
    const float since = static_cast<float>(engine::Time::realtimeSinceStartup() - watch.hitAt);
    const glm::vec3 wobble = WobbleAt(since, watch.strength);
    if (wobble == glm::vec3(0.0f)) return;
    glm::vec3 p = transform().position();
    base_ = p;
    p.x += wobble.x;
    p.y += wobble.y;
    transform().SetPosition(p);
    shakenAt_ = p;
    shaken_ = true;
}

void CameraShake::OnDisable() { TakeOff(); }
