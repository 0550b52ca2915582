#include "camera/DistanceSlider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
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
    // An interpolated car shows the pose of the last physics step until its
    // blend for the frame is written, and the previous frame's blend in a
    // frame without a step; read that way a car driving on would seem to come
    // back now and then. The blend written now is where the car is drawn.
    const auto* body = car->GetComponent<engine::Rigidbody>();
    if (body && body->interpolate) {
        if (auto* physics = engine::PhysicsWorld::Existing()) physics->Render();
    }
    const float z = car->transform().position().z;
    const auto* controller = car->GetComponent<engine::CarController>();
    const float speedKmh = controller ? controller->speed : 0.0f;
    if (WrongWayText) WrongWayText->SetActive(z < slider->value && speedKmh > kWrongWayKmh);
    slider->SetValue(z);
}
