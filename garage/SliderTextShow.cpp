/*
 * Writes a slider's value into a text, except for the drivetrain method, which passes the value on
 * to the garage's car. Awake fetches the text, and ShowValue defers itself when called earlier.
 */
#include "garage/SliderTextShow.h"

#include <cstdio>

#include "garage/CarDriveTrainSlider.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(SliderTextShow) {
    type.Field("add", &SliderTextShow::add)
        .Method("ShowValue", &SliderTextShow::ShowValue)
        .Method("ShowValueMultipliedBy100", &SliderTextShow::ShowValueMultipliedBy100)
        .Method("ShowValueWheelDrive", &SliderTextShow::ShowValueWheelDrive);
}

void SliderTextShow::Awake() { txt = GetComponent<engine::Text>(); }

void SliderTextShow::ShowValue(float value) {
    if (!txt) {
        StartSequence(ShowLater(value));
        return;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%g", value);
    txt->text = number + add;
}

engine::Sequence SliderTextShow::ShowLater(float value) {
    co_await engine::NextPhysicsStep();
    // Tested again so that an object without a text gives up here; otherwise ShowValue and
    // ShowLater would restart each other forever.
    if (txt) ShowValue(value);
}

void SliderTextShow::ShowValueMultipliedBy100(float value) {
    // The cast drops the fraction: 0.756 becomes 75, not 76.
    if (txt) txt->text = std::to_string(static_cast<int>(value * 100.0f)) + add;
}

void SliderTextShow::ShowValueWheelDrive(float value) { CarDriveTrainSlider::SetDriveTrainOfGarageCar(value); }
