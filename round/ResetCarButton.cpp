/*
 * Passes the button's press to the current car's controller, doing nothing when the container, the
 * car or its controller is missing.
 */
#include "round/ResetCarButton.h"

#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"

REGISTER_COMPONENT(ResetCarButton) { type.Method("ResetCar", &ResetCarButton::ResetCar); }

void ResetCarButton::ResetCar() {
    CarContainer* container = CarContainer::Instance;
    if (!container || !container->currCar) return;
    if (engine::CarController* car = container->GetCurrCarControllerV3()) car->ResetCar();
}
