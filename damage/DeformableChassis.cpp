/*
 * Swaps the solid mesh colliders of the car's body for copies that can be dented. The originals
 * are listed before the first copy is made, so no copy is itself copied. Each copy takes over
 * mesh, center, convex flag, layer and pose relative to the car, and the finished list goes to the
 * damage component in one call.
 */
#include "damage/DeformableChassis.h"

#include <vector>

#include "damage/VehicleBodyDamage.h"
#include "platform/core/Object.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(DeformableChassis) { type.Inherit("CarChassis"); }

void DeformableChassis::OnChassisJointBuilt(engine::Object& joint) {
    engine::Rigidbody* carBody = GetComponent<engine::Rigidbody>();
    std::vector<engine::MeshCollider*> bodyColliders;
    for (engine::MeshCollider* collider : gameObject().GetComponentsInChildren<engine::MeshCollider>()) {
        // A collider whose nearest rigid body upwards is not the car's, such as one on a hinged
        // part, moves with that other body and is left alone.
        const bool onCarBody = collider->gameObject().GetComponentInParent<engine::Rigidbody>() == carBody;
        if (onCarBody && collider->enabled() && !collider->isTrigger) bodyColliders.push_back(collider);
    }
    engine::Object* holder = engine::Object::Create("DentColliders", &transform());
    holder->SetLayer(gameObject().layer());
    std::vector<engine::MeshCollider*> copies;
    for (engine::MeshCollider* original : bodyColliders) {
        const engine::Transform& from = original->transform();
        engine::Object* copy = engine::Object::Create(original->gameObject().name, &holder->transform());
        copy->SetLayer(original->gameObject().layer());
        copy->transform().SetLocalPosition(transform().InverseTransformPoint(from.position()));
        copy->transform().SetLocalRotation(glm::inverse(transform().rotation()) * from.rotation());
        // World scales are divided axis by axis: an original at 3 under a car at 2 gets 1.5. The
        // car's scale must not be zero on any axis.
        copy->transform().SetLocalScale(from.lossyScale() / transform().lossyScale());
        auto* collider = copy->AddComponent<engine::MeshCollider>();
        collider->convex = original->convex;
        collider->SetCenter(original->center);
        collider->SetMesh(original->mesh());
        // One shape of the car's, not two: the copy is the one that dents.
        original->SetEnabled(false);
        copies.push_back(collider);
    }
    if (VehicleBodyDamage* damage = GetComponent<VehicleBodyDamage>()) damage->AddColliders(copies);
}
