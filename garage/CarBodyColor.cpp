/*
 * Start takes the body material of the garage's current car and puts its colour on the picker;
 * from then on Update copies the picker's colour to the material every frame.
 */
#include "garage/CarBodyColor.h"

#include "garage/CarBodyMaterials.h"
#include "garage/GarageControllerCustom.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CarBodyColor) {
    type.Field("ColorPicker", &CarBodyColor::ColorPicker).Method("SetCarColor", &CarBodyColor::SetCarColor);
}

void CarBodyColor::Start() {
    // The car is looked up only here. If there is none yet, CarBodyMaterial stays empty and the
    // other methods do nothing.
    GarageControllerCustom* garage = GarageControllerCustom::Instance;
    engine::Object* car = garage ? garage->currCar.get() : nullptr;
    const CarBodyMaterials* body = car ? car->GetComponent<CarBodyMaterials>() : nullptr;
    if (!body || !body->BodyMaterial) return;
    // The pointer is shared with the car, so writing to its colour repaints the car itself.
    CarBodyMaterial = body->BodyMaterial;
    originalCarColor = CarBodyMaterial->color;
    if (ColorPicker) {
        ColorPicker->SetSliderColors(originalCarColor.r, originalCarColor.g, originalCarColor.b, originalCarColor.a);
    }
}

void CarBodyColor::Update() {
    if (CarBodyMaterial && ColorPicker) CarBodyMaterial->color = ColorPicker->color;
}

void CarBodyColor::SetCarColor() {
    if (CarBodyMaterial && ColorPicker) CarBodyMaterial->color = glm::vec4(glm::vec3(ColorPicker->color), 1.0f);
}
