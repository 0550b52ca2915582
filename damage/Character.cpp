#include "damage/Character.h"

#include <glm/geometric.hpp>

#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

REGISTER_COMPONENT(Character) { type.Field("hips", &Character::hips); }

void Character::GetOut(engine::Object* seated, engine::Object* driver) {
    if (seated) seated->SetActive(false);
    if (driver) driver->SetActive(false);
    const engine::Transform* folder = transform().parent();
    if (engine::Rigidbody* car = folder ? folder->object().GetComponentInParent<engine::Rigidbody>() : nullptr) {
        car->gameObject().SetLayer(kThrowingCarLayer);
    }
    gameObject().SetActive(true);
    transform().SetParent(nullptr);
}

void Character::Launch(const engine::CarController& car, float lift, float factor) {
    if (!hips) return;
    const glm::vec3 forward = glm::normalize(car.transform().forward());
    // The limbs rode in the car, so they leave with its speed; bodies made on
    // showing the ragdoll would start at rest and hold the hips back.
    for (engine::Rigidbody* part : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        part->SetVelocity(forward * (car.speed / 3.6f));
    }
    hips->SetVelocity((forward + glm::vec3(0.0f, lift, 0.0f)) * car.speed * factor);
}
