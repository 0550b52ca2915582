#pragma once

#include <array>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/vehicle/BehaviourType.h"
#include "platform/vehicle/HandlingPreset.h"

namespace engine {

// The vehicle package's settings: the handling presets and the one in use,
// the steering scheme of the on-screen controls, the enter/exit key and the
// jointed chassis switch. Defaults are the field initialisers and the presets
// below; assets/settings.json may override them under "/vehicle" (for example
// "/vehicle/presets/drift/rearGrip", "/vehicle/useJointedChassis"). The preset
// in use is kept in the player's preferences under "VehicleBehaviour". Lives
// in the world as a system, so World::Reset starts it afresh.
class VehicleSettings : public EngineSystem {
public:
    static constexpr const char* kBehaviourKey = "VehicleBehaviour";

    // The settings of the world; read and added to it on first use.
    static VehicleSettings& Get();

    bool useAccelerometer = false;    // steer by tilting the device
    bool useSteeringWheel = false;    // steer with the on-screen wheel; both false: arrow buttons
    bool useJointedChassis = true;    // cars build a chassis joint body at scene start
    std::string enterExitKey = "E";   // key name (KeyCodeFromName) that gets in and out of a car

    BehaviourType behaviourType() const { return behaviour_; }
    // Saves the choice and copies the preset's aids onto every car in the scene.
    void SetBehaviourType(BehaviourType type);
    const HandlingPreset& preset(BehaviourType type) const { return presets_[static_cast<size_t>(type)]; }
    const HandlingPreset& currentPreset() const { return preset(behaviour_); }

    // The preset's values before settings.json is applied.
    static HandlingPreset DefaultPreset(BehaviourType type);
    // The prefs and JSON name of a preset: "simulator", "drift", "semi-arcade", "fun".
    static const char* Name(BehaviourType type);

    SystemOrder order() const override { return SystemOrder::VehicleSettings; }

private:
    void Load();

    std::array<HandlingPreset, 4> presets_{};
    BehaviourType behaviour_ = BehaviourType::SemiArcade;
};

}  // namespace engine
