/*
 * Turns a copy of the player's chosen car into a heavy obstacle. Start wakes the matching car and
 * starts Park, which a frame later disables the car controllers, tags the active objects as walls
 * and sets the masses.
 */
#include "driving/finishCarContainer.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "state/ChosenCar.h"

REGISTER_COMPONENT(finishCarContainer) { type.Field("cars", &finishCarContainer::cars); }

namespace {
void TagActiveAsWall(engine::Object& object) {
    // An inactive object ends the descent, so its whole branch keeps its tags.
    if (!object.activeInHierarchy()) return;
    object.tag = "wall";
    for (engine::Transform* child : object.transform().children()) TagActiveAsWall(child->object());
}
}  // namespace

void finishCarContainer::Start() {
    engine::Object* parked = ChosenCar::Among(cars);
    if (!parked) return;
    parked->SetActive(true);
    StartSequence(Park(parked));
}

engine::Sequence finishCarContainer::Park(engine::Ref<engine::Object> parked) {
    // A frame later: the woken car's parts first take their own masses and tags as they start.
    co_await engine::NextFrame();
    // Tested again because a frame has passed since Start.
    if (!parked) co_return;
    for (engine::CarController* controller : gameObject().GetComponentsInChildren<engine::CarController>()) {
        controller->SetEnabled(false);
    }
    // Begins at the children, so the container keeps its own tag.
    for (engine::Transform* child : transform().children()) TagActiveAsWall(child->object());
    for (engine::Rigidbody* body : parked->GetComponentsInChildren<engine::Rigidbody>()) body->SetMass(kParkedCarMass);
}
