#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/Drivetrain.h"

namespace engine {

class CarController;
class Mesh;
class MeshRenderer;

// The customisation of a car: its handling and equipment saved to and loaded
// from the player's preferences under the car's object name, the drivetrain,
// tyre smoke and its colour, the headlight colour, the wheel set, the
// customisation stand and the repair.
//
// Keys: the car's object name directly followed by a suffix, one per setting:
//   floats  _FrontCamber _RearCamber _FrontSuspensionsDistance _RearSuspensionsDistance
//           _FrontSuspensionsSpring _RearSuspensionsSpring _FrontSuspensionsDamper
//           _RearSuspensionsDamper _MaximumSpeed _MaximumBrake _MaximumTorque
//           _GearShiftingThreshold _ClutchingThreshold
//   string  _DrivetrainMode: "FWD", "RWD" or "AWD"
//   flags   _CounterSteering _ABS _ESP _TCS _SH NOS Turbo ExhaustFlame
//           SteeringSensitivity RevLimiter ClutchMargin, each an int 0 or 1
//   colours _HeadlightsColor _WheelsSmokeColor, each a string "r,g,b,a" of numbers 0..1
// and the wheel set's index as an int under "ChangableWheels", not prefixed.
// A key that is absent on load leaves the car's value as it is; a value that
// cannot be read is logged and left as well.
class CarCustomizer : public Component {
public:
    static constexpr const char* kWheelsKey = "ChangableWheels";
    static constexpr int kWheelSetCount = 4;  // 0 is the model's own wheels

    // Applies what is saved under the car's name.
    void Load(CarController& car);
    void Save(const CarController& car) const;

    void SetDrivetrain(CarController& car, Drivetrain drivetrain) const;
    // Tyre smoke pours out while on, whether the tyres slide or not (the garage's preview).
    void SetSmoke(CarController& car, bool on) const;
    void SetSmokeColor(CarController& car, const glm::vec4& color) const;
    void SetHeadlightsColor(CarController& car, const glm::vec4& color) const;
    // Wheel set 0..kWheelSetCount-1 on the four wheel models; another index is logged and ignored.
    void ChangeWheels(CarController& car, int index);
    // The wheel set chosen last, saved by Save.
    int wheelSet() const { return wheelSet_; }
    // On: the car stands still on its stand and turns; off: it drives again.
    void SetCustomizationMode(CarController& car, bool on) const;
    // Asks the car to repair itself (its repairNow request).
    void Repair(CarController& car) const;

    // The same on the current car (CarController::Current), for buttons; no car: logged.
    void LoadCurrent();
    void SaveCurrent();
    void ChangeWheelsOfCurrent(int index);
    void SetSmokeOfCurrent(bool on);
    void SetCustomizationModeOfCurrent(bool on);
    void RepairCurrent();

    // A float setting of the car by its key suffix ("_FrontSuspensionsSpring");
    // false, leaving value or the car as it is, for a suffix of no float setting.
    static bool GetSetting(const CarController& car, const std::string& suffix, float& value);
    static bool SetSetting(CarController& car, const std::string& suffix, float value);
    // The same for an on/off setting ("_ABS", "_TCS", "Turbo"...).
    static bool GetFlagSetting(const CarController& car, const std::string& suffix, bool& on);
    static bool SetFlagSetting(CarController& car, const std::string& suffix, bool on);
    // The same for a colour setting ("_WheelsSmokeColor", "_HeadlightsColor"); the getter is
    // also false when the car has no smoke or headlights to read it from.
    static bool GetColorSetting(const CarController& car, const std::string& suffix, glm::vec4& color);
    static bool SetColorSetting(CarController& car, const std::string& suffix, const glm::vec4& color);

    // "r,g,b,a" with three decimals; ReadColor is false for anything else.
    static std::string ColorText(const glm::vec4& color);
    static bool ReadColor(const std::string& text, glm::vec4& color);
    // The wheel set's tyre and rim for a wheel of that size, built once and shared.
    static std::shared_ptr<Mesh> WheelSetMesh(int index, float radius, float width);

    void Awake() override;

private:
    // The wheel meshes the models had before a wheel set replaced them.
    struct OriginalWheel {
        Ref<MeshRenderer> renderer;
        std::shared_ptr<Mesh> mesh;
    };
    std::vector<OriginalWheel> originals_;
    int wheelSet_ = 0;
};

}  // namespace engine
