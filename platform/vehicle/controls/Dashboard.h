#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Object;
class RectTransform;
class Text;
class UIImage;
class VehicleGauges;

// The driving dashboard: the speed in whole km/h, an rpm needle that turns
// from minNeedleAngle at 0 rpm to maxNeedleAngle at maxRpm, the gear ("R",
// "N", "1"...) and the nitro gauge filled to the nitro amount. It reads the
// car's VehicleGauges: from `vehicle` when set, else from the first active
// car the player drives, else from the first active object that has them (a
// parked or computer-driven car). Any part left unset is simply not shown.
class Dashboard : public Component {
public:
    Ref<Object> vehicle;
    Ref<Text> speedText;
    Ref<Text> gearText;
    Ref<RectTransform> rpmNeedle;
    Ref<UIImage> nitroFill;        // a Filled image
    float maxRpm = 8000.0f;
    // Degrees about z (counter-clockwise) of a needle drawn pointing right.
    float minNeedleAngle = 210.0f;   // at 0 rpm: down to the left
    float maxNeedleAngle = -30.0f;   // at maxRpm: down to the right

    // The gear as the dashboard writes it.
    static std::string GearName(int gear);
    // The nitro left in the car it reads, 0 empty .. 1 full; 0 without a car.
    float nitroShare();

    void LateUpdate() override;

private:
    // The set vehicle's gauges, else the first active ones of the scene, those
    // of a car the player drives first; the found ones are kept while they stay
    // active and the player's, so the scene is not searched every frame.
    VehicleGauges* FindGauges();
    Ref<Component> found_;
};

}  // namespace engine
