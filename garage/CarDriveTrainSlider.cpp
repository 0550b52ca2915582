/*
 * Shows the garage car's drivetrain on a slider and passes the player's choice on to the car.
 * Start maps the drivetrain to a position, and the slider's handler hands its value to
 * SetDriveTrainOfGarageCar, which makes the change through the scene's CarCustomizer. The two
 * mappings must agree, or the slider would show one drivetrain and select another.
 */
#include "garage/CarDriveTrainSlider.h"

#include "garage/GarageControllerCustom.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarCustomizer.h"

REGISTER_COMPONENT(CarDriveTrainSlider) {
    type.Field("DriveTrainSlider", &CarDriveTrainSlider::DriveTrainSlider)
        .Method("SetDriveTrainModeBySlider", &CarDriveTrainSlider::SetDriveTrainModeBySlider);
}

void CarDriveTrainSlider::Start() {
    const engine::CarController* car = GarageControllerCustom::CurrentCarController();
    if (!DriveTrainSlider || !car) return;
    switch (car->drivetrain) {
        case engine::Drivetrain::FWD: DriveTrainSlider->SetValue(1.0f); break;
        case engine::Drivetrain::RWD: DriveTrainSlider->SetValue(2.0f); break;
        case engine::Drivetrain::AWD: DriveTrainSlider->SetValue(3.0f); break;
    }
}

void CarDriveTrainSlider::SetDriveTrainModeBySlider(engine::Object* slider) {
    // With no object passed, the component's own slider supplies the value.
    const engine::Slider* s = slider ? slider->GetComponent<engine::Slider>() : DriveTrainSlider.get();
    if (s) SetDriveTrainOfGarageCar(s->value);
}

void CarDriveTrainSlider::SetDriveTrainOfGarageCar(float value) {
    // The order must match the positions in Start, less one: position 1 is index 0, front-wheel
    // drive.
    static constexpr engine::Drivetrain kByPosition[] = {engine::Drivetrain::FWD, engine::Drivetrain::RWD,
                                                         engine::Drivetrain::AWD};
    const int position = static_cast<int>(value);
    engine::CarController* car = GarageControllerCustom::CurrentCarController();
    // The range is checked after truncation and before the table is indexed: 2.7 becomes 2 and
    // picks RWD at index 1, while 0.9 becomes 0 and is refused.
    if (position < 1 || position > 3 || !car) return;
    auto* customizer = engine::Object::FindObjectOfType<engine::CarCustomizer>(true);
    if (!customizer) {
        engine::Log::Line("[CarDriveTrainSlider] no customiser in the scene");
        return;
    }
    customizer->SetDrivetrain(*car, kByPosition[position - 1]);
}
