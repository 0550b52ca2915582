#include "damage/Character.h"

#include <glm/geometric.hpp>

#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

REGISTER_COMPONENT(Character) { type.Field("hips", &Character::hips); }

void Character::GetOut(engine::Object* seated, engine::Object* driver) {
    if (seated) seated->SetActive(false);
    if (driver) driver->SetActive(false);
    gameObject().SetActive(true);
    transform().SetParent(nullptr);
}

void Character::Launch(const engine::CarController& car, float lift, float factor) {
    if (!hips) return;
    const glm::vec3 direction = glm::normalize(car.transform().forward()) + glm::vec3(0.0f, lift, 0.0f);
    hips->SetVelocity(direction * car.speed * factor);
}
