/*
 * Builds the vehicle settings in layers: values in code first, then the settings file, then the
 * player's saved choice of preset. Get creates and loads the object on first use and leaves it
 * with the world. Afterwards SetBehaviourType changes the preset in use, saves its name and passes
 * the preset to the cars, while the preset table itself stays as Load filled it.
 */
#include "platform/vehicle/VehicleSettings.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/CarController.h"

namespace engine {

VehicleSettings& VehicleSettings::Get() {
    if (auto* existing = World::Get().GetSystem<VehicleSettings>()) return *existing;
    auto settings = std::make_unique<VehicleSettings>();
    settings->Load();
    // The reference is taken before the pointer is moved away; the move hands over ownership but
    // leaves the object at the same address.
    VehicleSettings& ref = *settings;
    World::Get().AddSystem(std::move(settings));
    return ref;
}

const char* VehicleSettings::Name(BehaviourType type) {
    for (const auto& [name, value] : EnumNames<BehaviourType>::values) {
        if (value == type) return name;
    }
    return "semi-arcade";
}

// The cases set just what differs from the initialisers of HandlingPreset, so Simulator keeps ABS
// on and ESP off without saying so. Changing an initialiser changes the presets that do not assign
// that field.
HandlingPreset VehicleSettings::DefaultPreset(BehaviourType type) {
    HandlingPreset p;
    switch (type) {
        case BehaviourType::Simulator:  // honest tyres, only ABS
            p.frontGrip = 1.0f;
            p.rearGrip = 1.0f;
            p.steeringHelper = 0.05f;
            p.antiRoll = 5000.0f;
            p.highSpeedSteerAngle = 7.0f;
            p.tcs = false;
            p.useSteeringHelper = false;
            break;
        case BehaviourType::Drift:  // loose rear, wide lock, the car catches the slide itself
            p.frontGrip = 1.0f;
            // With a tyre friction of 1.05 the rear gets about 0.76 against 1.05 in front, so the
            // tail lets go first.
            p.rearGrip = 0.72f;
            p.antiRoll = 7000.0f;
            p.highSpeedSteerAngle = 14.0f;
            p.counterSteeringFactor = 0.6f;
            p.abs = false;
            p.tcs = false;
            p.useSteeringHelper = false;
            p.counterSteering = true;
            break;
        case BehaviourType::SemiArcade:  // forgiving, every aid on
            p.frontGrip = 1.1f;
            // Slightly above the front grip, so the front tyres reach their limit before the rear
            // ones.
            p.rearGrip = 1.12f;
            p.steeringHelper = 0.3f;
            p.tractionHelper = 0.3f;
            p.antiRoll = 9000.0f;
            p.downforce = 0.5f;
            p.counterSteeringFactor = 0.3f;
            p.esp = true;
            p.counterSteering = true;
            break;
        case BehaviourType::Fun:  // glued to the road, hard to roll
            p.frontGrip = 1.25f;
            p.rearGrip = 1.3f;
            p.steeringHelper = 0.6f;
            p.tractionHelper = 0.5f;
            p.antiRoll = 14000.0f;
            // Downforce grows with the square of speed: at 40 m/s this is 1.5 * 1600 = 2400 N,
            // three times the semi-arcade value.
            p.downforce = 1.5f;
            p.highSpeedSteerAngle = 11.0f;
            p.espStrength = 6.0f;
            p.esp = true;
            p.counterSteering = true;
            break;
    }
    return p;
}

void VehicleSettings::Load() {
    // The present value is passed as the fallback here and in the reads below, so an absent
    // setting leaves it unchanged.
    useAccelerometer = Settings::GetBool("/vehicle/useAccelerometer", useAccelerometer);
    useSteeringWheel = Settings::GetBool("/vehicle/useSteeringWheel", useSteeringWheel);
    useJointedChassis = Settings::GetBool("/vehicle/useJointedChassis", useJointedChassis);
    enterExitKey = Settings::GetString("/vehicle/enterExitKey", enterExitKey);
    if (!KeyCodeFromName(enterExitKey)) {
        Log::Line("[VehicleSettings] enterExitKey \"" + enterExitKey + "\" is no key; using E");
        enterExitKey = "E";
    }

    for (const auto& [name, type] : EnumNames<BehaviourType>::values) {
        // Starting from the defaults lets the settings override a single field:
        // "/vehicle/presets/drift/rearGrip" alone changes that grip and leaves the rest of the
        // preset.
        HandlingPreset p = DefaultPreset(type);
        const std::string at = std::string("/vehicle/presets/") + name + "/";
        const auto number = [&](const char* field, float& value) {
            value = static_cast<float>(Settings::GetNumber(at + field, value));
        };
        const auto flag = [&](const char* field, bool& value) { value = Settings::GetBool(at + field, value); };
        number("frontGrip", p.frontGrip);
        number("rearGrip", p.rearGrip);
        number("steeringHelper", p.steeringHelper);
        number("tractionHelper", p.tractionHelper);
        number("antiRoll", p.antiRoll);
        number("downforce", p.downforce);
        number("highSpeedSteerAngle", p.highSpeedSteerAngle);
        number("counterSteeringFactor", p.counterSteeringFactor);
        number("espStrength", p.espStrength);
        flag("abs", p.abs);
        flag("tcs", p.tcs);
        flag("esp", p.esp);
        flag("useSteeringHelper", p.useSteeringHelper);
        flag("counterSteering", p.counterSteering);
        // The enum value is the array index, so BehaviourType must stay within 0 to 3 unless
        // presets_ grows with it.
        presets_[static_cast<size_t>(type)] = p;
    }

    // The player's saved choice wins over the settings file, which wins over the initial
    // behaviour_. A name that matches no preset leaves behaviour_ as it was.
    const std::string fallback = Settings::GetString("/vehicle/behaviour", Name(behaviour_));
    const std::string chosen = PlayerPrefs::GetString(kBehaviourKey, fallback);
    bool known = false;
    for (const auto& [name, type] : EnumNames<BehaviourType>::values) {
        if (chosen == name) {
            behaviour_ = type;
            known = true;
        }
    }
    if (!known) Log::Line("[VehicleSettings] unknown behaviour preset \"" + chosen + "\"; using " + Name(behaviour_));
}

// behaviour_ is set first because currentPreset reads it in the loop. The choice is saved by name
// rather than by number, so reordering the enum does not change what a saved choice means.
void VehicleSettings::SetBehaviourType(BehaviourType type) {
    behaviour_ = type;
    PlayerPrefs::SetString(kBehaviourKey, Name(type));
    for (CarController* car : Object::FindObjectsOfType<CarController>(true)) car->ApplyPreset(currentPreset());
}

}  // namespace engine
