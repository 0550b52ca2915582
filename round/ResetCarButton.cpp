#include "round/ResetCarButton.h"

#include "platform/scene/TypeRegistry.h"
#include "round/CarContainer.h"

REGISTER_COMPONENT(ResetCarButton) { type.Method("ResetCar", &ResetCarButton::ResetCar); }

void ResetCarButton::ResetCar() {
    CarContainer* container = CarContainer::Instance;
    // The test drive has no car container: its cars take turns through the
    // package's car switcher, and the button resets the one being driven.
    engine::CarController* car = !container                ? engine::CarController::Current()
                                 : container->currCar ? container->GetCurrCarControllerV3()
                                                      : nullptr;
    if (car) car->ResetCar();
}
