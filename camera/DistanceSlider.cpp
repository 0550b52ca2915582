/*
 * Takes the car from the driving camera, spans the slider from the car's z at that moment to
 * FinishPos, then feeds it the drawn z each frame. While there is no car, LateUpdate repeats the
 * search.
 */
#include "camera/DistanceSlider.h"

#include "camera/DrawnPosition.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/camera/DrivingCamera.h"

REGISTER_COMPONENT(DistanceSlider) {
    type.Field("car", &DistanceSlider::car)
        .Field("FinishPos", &DistanceSlider::FinishPos)
        .Field("slider", &DistanceSlider::slider)
        .Field("WrongWayText", &DistanceSlider::WrongWayText);
}

void DistanceSlider::Start() {
    // Discards a car set through the registered field, so the range is taken from the camera's
    // car.
    car = nullptr;
    FetchCar();
}

void DistanceSlider::FetchCar() {
    auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>();
    if (!camera) return;
    car = camera->playerCar;
    if (!car || !slider) return;
    slider->minValue = car->transform().position().z;
    slider->maxValue = FinishPos;
}

void DistanceSlider::LateUpdate() {
    if (!car) {
        FetchCar();
        return;
    }
    if (!slider) return;
    // Where the car is drawn: a car driving on must never seem to come back.
    const float z = DrawnPosition(*car).z;
    const auto* controller = car->GetComponent<engine::CarController>();
    const float speedKmh = controller ? controller->speed : 0.0f;
    // Must run before SetValue, while the slider still has its earlier value: at 20 km/h, z 99.8
    // against 100 shows the warning.
    if (WrongWayText) WrongWayText->SetActive(z < slider->value && speedKmh > kWrongWayKmh);
    slider->SetValue(z);
}
