/*
 * Finds the body once on waking, then pushes it in each physics step while the key is held.
 */
#include "scenery/BoostForce.h"

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(BoostForce) {
    type.Field("key", &BoostForce::key).Field("acceleration", &BoostForce::acceleration).Field("maxSpeed", &BoostForce::maxSpeed);
}

void BoostForce::Awake() { body_ = GetComponent<engine::Rigidbody>(); }

void BoostForce::FixedUpdate() {
    if (!body_ || !engine::Input::GetKey(key)) return;
    // Converts m/s to km/h, so 240 is about 66.7 m/s; speed in any direction counts, sideways or
    // falling too.
    if (glm::length(body_->velocity()) * 3.6f >= maxSpeed) return;
    body_->AddForce(transform().forward() * acceleration, engine::ForceMode::Acceleration);
}
