#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/VehicleSettings.h"

// The choice of steering scheme: 0 the on-screen arrow buttons, 1 tilting
// the device, 2 the on-screen wheel. The chosen button shows green, the
// others white; the choice lives in the vehicle settings for the run.
class ControlButtons : public engine::Component {
public:
    static constexpr int kArrows = 0, kAccelerometer = 1, kSteeringWheel = 2;

    engine::Ref<engine::UIImage> Arrows;
    engine::Ref<engine::UIImage> Acelerometr;
    engine::Ref<engine::UIImage> SteeringWheel;
    engine::VehicleSettings* ControllerSettingsInstance = nullptr;  // the vehicle settings once fetched

    // The vehicle settings, fetched and kept on first use.
    engine::VehicleSettings& ControllerSettings();

    // Chooses the scheme and shows it chosen; any other index changes no setting and shows all white.
    void ChangeControl(int index);
    // Chooses the scheme in the vehicle settings only; any other index changes nothing.
    void ChangeController(int index);

    void Start() override;

private:
    void SetButtonColor(int index);
    void ResetButtonsColor();
};
