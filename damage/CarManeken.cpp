#include "damage/CarManeken.h"

#include "damage/EjectableManeken.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

REGISTER_COMPONENT(CarManeken) {
    type.Field("Maneken", &CarManeken::Maneken).Field("EjectManeken", &CarManeken::EjectManeken);
}

CarManeken* CarManeken::Of(const engine::Object& car) { return car.GetComponentInChildren<CarManeken>(); }

void CarManeken::Start() {
    // The car is the object with the car controller; a dummy of its own sits on or below it.
    auto* controller = gameObject().GetComponentInParent<engine::CarController>();
    engine::Object& car = controller ? controller->gameObject() : gameObject();
    if (!car.GetComponent<EjectableManeken>()) car.AddComponent<EjectableManeken>();
}
