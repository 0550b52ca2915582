/*
 * Start collects the lamp meshes with the emission they were made with, and Update derives two
 * states, night and braking, from the day cycle and the car. The materials and beams are written
 * only when one of these states differs from the last one applied. Later brightness is always
 * worked out from the stored emission, so repeated switching does not drift.
 */
#include "scenery/CarLamps.h"

#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "scenery/DayNightCycle.h"

REGISTER_COMPONENT(CarLamps) { type.Field("brakeGlow", &CarLamps::brakeGlow).Field("tailGlow", &CarLamps::tailGlow); }

namespace {
constexpr float kBrakingInput = 0.1f;  // brake pedal share that lights the brake lamps
constexpr float kRollingKmh = 1.0f;    // below it, brake held means reversing, not braking
}  // namespace

void CarLamps::Start() {
    car_ = GetComponent<engine::CarController>();
    engine::Transform* lights = transform().Find("Lights");
    if (!lights) return;
    for (engine::Transform* child : lights->children()) {
        auto* mesh = child->object().GetComponent<engine::MeshRenderer>();
        if (!mesh) continue;
        const std::string_view name = child->object().name;
        // The glow has to be read here, before Update overwrites the emission.
        const Lamp lamp{mesh, mesh->material()->emission};
        if (name.starts_with("Headlight")) head_.push_back(lamp);
        if (name.starts_with("Taillight")) tail_.push_back(lamp);
    }
}

void CarLamps::Update() {
    const bool night = DayNightCycle::Instance && DayNightCycle::Instance->lampsOn();
    // Half pedal at 30 km/h counts as braking; the same pedal at 0.5 km/h does not.
    const bool braking = car_ && car_->input.brake > kBrakingInput && car_->forwardSpeed > kRollingKmh;
    if (night == headlampsOn_ && braking == braking_) return;
    headlampsOn_ = night;
    braking_ = braking;
    for (const Lamp& lamp : head_) {
        if (lamp.mesh) lamp.mesh->instanceMaterial()->emission = night ? lamp.glow : glm::vec3(0.0f);
    }
    if (car_) {
        for (const engine::Ref<engine::Light>& beam : car_->headlights) {
            if (beam) beam->SetEnabled(night);
        }
    }
    // Braking wins over night: 2.2 times the stored glow by default, else 0.5 at night, else dark.
    const float tail = braking ? brakeGlow : night ? tailGlow : 0.0f;
    for (const Lamp& lamp : tail_) {
        if (lamp.mesh) lamp.mesh->instanceMaterial()->emission = lamp.glow * tail;
    }
}
