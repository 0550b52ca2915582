/*
 * Reads, changes, saves and restores a car's setup: tuning numbers, equipment switches,
 * drivetrain, light and smoke colours and the wheel set. Tables pair a key suffix with a way to
 * reach the value, and the same tables serve the lookups by suffix as well as Save and Load.
 * Stored keys are the car's object name plus the suffix, so cars with the same object name share
 * their values, while the wheel choice has one key for all cars. Methods ending in Current find
 * the player's car and pass it to the matching method that takes a car.
 */
#include "platform/vehicle/CarCustomizer.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/CarController.h"

namespace engine {

// Only the variants that look up the car themselves are registered, so a caller by name needs no
// car reference.
REGISTER_COMPONENT(CarCustomizer) {
    type.Method("LoadCurrent", &CarCustomizer::LoadCurrent)
        .Method("SaveCurrent", &CarCustomizer::SaveCurrent)
        .Method("ChangeWheelsOfCurrent", &CarCustomizer::ChangeWheelsOfCurrent)
        .Method("SetSmokeOfCurrent", &CarCustomizer::SetSmokeOfCurrent)
        .Method("SetCustomizationModeOfCurrent", &CarCustomizer::SetCustomizationModeOfCurrent)
        .Method("RepairCurrent", &CarCustomizer::RepairCurrent);
}

namespace {

// A float setting: how to read it off a car and put it back.
struct FloatSetting {
    // The suffix is both the lookup name in GetSetting and SetSetting and the tail of the stored
    // key. Changing one makes values already saved under the old key unreachable.
    const char* suffix;
    float (*get)(const CarController&);
    void (*set)(CarController&, float);
};

// The wheels of one axle share their settings; the left one speaks for both.
template <float WheelCollider::*Field, bool Front>
float AxleGet(const CarController& car) {
    const WheelCollider* w = car.wheels()[Front ? CarController::kFrontLeft : CarController::kRearLeft];
    return w ? w->*Field : 0.0f;
}

// Writes both wheels of the axle and passes over a missing one. Load writes back the left wheel's
// value even when nothing is stored, so a right wheel tuned differently takes on the left one's
// value.
template <float WheelCollider::*Field, bool Front>
void AxleSet(CarController& car, float value) {
    const auto wheels = car.wheels();
    for (int i : {Front ? CarController::kFrontLeft : CarController::kRearLeft,
                  Front ? CarController::kFrontRight : CarController::kRearRight}) {
        if (wheels[i]) wheels[i]->*Field = value;
    }
}

template <float CarController::*Field>
float CarGet(const CarController& car) {
    return car.*Field;
}

template <float CarController::*Field>
void CarSet(CarController& car, float value) {
    car.*Field = value;
}

// The member and the axle are template arguments, so every table row gets its own pair of plain
// functions and needs no captured state.
template <float WheelCollider::*Field, bool Front>
constexpr FloatSetting Axle(const char* suffix) {
    return {suffix, &AxleGet<Field, Front>, &AxleSet<Field, Front>};
}

template <float CarController::*Field>
constexpr FloatSetting Car(const char* suffix) {
    return {suffix, &CarGet<Field>, &CarSet<Field>};
}

// Adding a row is enough to make a number readable, writable, saved and loaded. Suffixes must
// differ from each other, because the lookups stop at the first match.
const FloatSetting kFloats[] = {
    Axle<&WheelCollider::camber, true>("_FrontCamber"),
    Axle<&WheelCollider::camber, false>("_RearCamber"),
    Axle<&WheelCollider::suspensionDistance, true>("_FrontSuspensionsDistance"),
    Axle<&WheelCollider::suspensionDistance, false>("_RearSuspensionsDistance"),
    Axle<&WheelCollider::spring, true>("_FrontSuspensionsSpring"),
    Axle<&WheelCollider::spring, false>("_RearSuspensionsSpring"),
    Axle<&WheelCollider::damper, true>("_FrontSuspensionsDamper"),
    Axle<&WheelCollider::damper, false>("_RearSuspensionsDamper"),
    Car<&CarController::maxSpeed>("_MaximumSpeed"),
    Car<&CarController::brakeTorque>("_MaximumBrake"),
    Car<&CarController::maxEngineTorque>("_MaximumTorque"),
    Car<&CarController::gearShiftingThreshold>("_GearShiftingThreshold"),
    Car<&CarController::clutchingThreshold>("_ClutchingThreshold"),
};

struct FlagSetting {
    const char* suffix;
    bool CarController::*field;
};

// Some suffixes here start without an underscore, so a car named "Sedan" stores "Sedan_ABS" but
// "SedanNOS". They have to stay exactly as they are for saved values to be found.
const FlagSetting kFlags[] = {
    {"_CounterSteering", &CarController::useCounterSteering},
    {"_ABS", &CarController::useABS},
    {"_ESP", &CarController::useESP},
    {"_TCS", &CarController::useTCS},
    {"_SH", &CarController::useSteeringHelper},
    {"NOS", &CarController::useNOS},
    {"Turbo", &CarController::useTurbo},
    {"ExhaustFlame", &CarController::useExhaustFlame},
    {"SteeringSensitivity", &CarController::steeringSensitivity},
    {"RevLimiter", &CarController::useRevLimiter},
    {"ClutchMargin", &CarController::useClutchMargin},
};

constexpr const char* kDrivetrainKey = "_DrivetrainMode";

// Uses the enum value as an index, so the name table must list the drivetrains in the order of
// their enum values, starting at 0.
const char* DrivetrainName(Drivetrain d) { return EnumNames<Drivetrain>::values[static_cast<int>(d)].first; }

// Leaves out unset entries and objects without a ParticleSystem, so the result may be shorter than
// wheelSmoke, even empty, and its positions no longer match wheel numbers.
std::vector<ParticleSystem*> SmokeOf(const CarController& car) {
    std::vector<ParticleSystem*> smoke;
    for (const Ref<Object>& o : car.wheelSmoke) {
        if (ParticleSystem* p = o ? o->GetComponent<ParticleSystem>() : nullptr) smoke.push_back(p);
    }
    return smoke;
}

// A colour setting: read off the car's first light or smoke (false when it has none) and put on all of them.
struct ColorSetting {
    const char* suffix;
    bool (*get)(const CarController&, glm::vec4&);
    void (*set)(CarController&, const glm::vec4&);
};

// Only the first light is asked; if that entry is unset the answer is false, whatever the others
// hold. The colour argument is then left untouched.
bool HeadlightsGet(const CarController& car, glm::vec4& color) {
    if (car.headlights.empty() || !car.headlights.front()) return false;
    color = car.headlights.front()->color;
    return true;
}

void HeadlightsSet(CarController& car, const glm::vec4& color) {
    for (const Ref<Light>& light : car.headlights) {
        if (light) light->color = color;
    }
}

bool SmokeGet(const CarController& car, glm::vec4& color) {
    const auto smoke = SmokeOf(car);
    if (smoke.empty()) return false;
    color = smoke.front()->startColor;
    return true;
}

void SmokeSet(CarController& car, const glm::vec4& color) {
    for (ParticleSystem* p : SmokeOf(car)) {
        p->startColor = color;
        // Same colour with zero alpha, so a puff keeps its tint as it fades out: a start of (1, 0,
        // 0, 0.5) gets an end of (1, 0, 0, 0).
        p->endColor = glm::vec4(glm::vec3(color), 0.0f);
    }
}

const ColorSetting kColors[] = {
    {"_HeadlightsColor", &HeadlightsGet, &HeadlightsSet},
    {"_WheelsSmokeColor", &SmokeGet, &SmokeSet},
};

// The text passed in names the action in the log line, which tells a call that had no car to work
// on from one that did its job.
CarController* CurrentOrLog(const char* what) {
    CarController* car = CarController::Current();
    if (!car) Log::Line(std::string("[CarCustomizer] ") + what + ": no current car");
    return car;
}

}  // namespace

// An unknown suffix returns false and leaves value as the caller set it. The match is exact,
// underscore and case included.
bool CarCustomizer::GetSetting(const CarController& car, const std::string& suffix, float& value) {
    for (const FloatSetting& s : kFloats) {
        if (suffix != s.suffix) continue;
        value = s.get(car);
        return true;
    }
    return false;
}

bool CarCustomizer::SetSetting(CarController& car, const std::string& suffix, float value) {
    for (const FloatSetting& s : kFloats) {
        if (suffix != s.suffix) continue;
        s.set(car, value);
        return true;
    }
    return false;
}

bool CarCustomizer::GetFlagSetting(const CarController& car, const std::string& suffix, bool& on) {
    for (const FlagSetting& f : kFlags) {
        if (suffix != f.suffix) continue;
        on = car.*f.field;
        return true;
    }
    return false;
}

bool CarCustomizer::SetFlagSetting(CarController& car, const std::string& suffix, bool on) {
    for (const FlagSetting& f : kFlags) {
        if (suffix != f.suffix) continue;
        car.*f.field = on;
        return true;
    }
    return false;
}

// False has two meanings here: the suffix is unknown, or the car has no light or smoke to read the
// colour from.
bool CarCustomizer::GetColorSetting(const CarController& car, const std::string& suffix, glm::vec4& color) {
    for (const ColorSetting& s : kColors) {
        if (suffix == s.suffix) return s.get(car, color);
    }
    return false;
}

// Unlike the getter, this returns true for any known suffix, even when the car has no light or
// smoke to colour.
bool CarCustomizer::SetColorSetting(CarController& car, const std::string& suffix, const glm::vec4& color) {
    for (const ColorSetting& s : kColors) {
        if (suffix != s.suffix) continue;
        s.set(car, color);
        return true;
    }
    return false;
}

// Picks up the stored choice without touching any mesh. A Save made before the first ChangeWheels
// thus writes the same number back.
void CarCustomizer::Awake() { wheelSet_ = PlayerPrefs::GetInt(kWheelsKey, 0); }

// Three decimals per channel, so a third is stored as 0.333 and a colour read back may differ by
// up to 0.0005. The commas match the format ReadColor expects.
std::string CarCustomizer::ColorText(const glm::vec4& c) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
    return text;
}

bool CarCustomizer::ReadColor(const std::string& text, glm::vec4& color) {
    glm::vec4 c;
    char rest = 0;
    // The extra %c catches trailing text. "1,0,0,1" fills four values and passes, "1,0,0,1x" fills
    // five and "1,0,0" only three, so both are refused.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &c.r, &c.g, &c.b, &c.a, &rest) != 4) return false;
    for (int i = 0; i < 4; ++i) {
        // Written as a negated range test so that NaN, which fails every comparison, is refused as
        // well.
        if (!(c[i] >= 0.0f && c[i] <= 1.0f)) return false;
    }
    // Assigned only after every check has passed, so a caller's colour survives a bad text
    // unchanged.
    color = c;
    return true;
}

void CarCustomizer::Save(const CarController& car) const {
    const std::string& name = car.gameObject().name;
    for (const FloatSetting& s : kFloats) PlayerPrefs::SetFloat(name + s.suffix, s.get(car));
    for (const FlagSetting& f : kFlags) PlayerPrefs::SetInt(name + f.suffix, car.*f.field ? 1 : 0);
    PlayerPrefs::SetString(name + kDrivetrainKey, DrivetrainName(car.drivetrain));
    for (const ColorSetting& s : kColors) {
        // A car without lights or smoke writes no colour, and whatever was stored under that key
        // before stays there.
        if (glm::vec4 color; s.get(car, color)) PlayerPrefs::SetString(name + s.suffix, ColorText(color));
    }
    PlayerPrefs::SetInt(kWheelsKey, wheelSet_);
}

// Each kind of value falls back to what the car already has, so a car that was never saved keeps
// its own numbers, switches and colours. A malformed switch, drivetrain or colour is logged and
// skipped without stopping the rest of the load.
void CarCustomizer::Load(CarController& car) {
    const std::string& name = car.gameObject().name;
    // The car's present value serves as the default, so a missing key writes back what was already
    // there.
    for (const FloatSetting& s : kFloats) s.set(car, PlayerPrefs::GetFloat(name + s.suffix, s.get(car)));
    for (const FlagSetting& f : kFlags) {
        const int stored = PlayerPrefs::GetInt(name + f.suffix, car.*f.field ? 1 : 0);
        // Any other number, 2 for instance, does not count as "on"; the car keeps its present
        // switch and the log says so.
        if (stored == 0 || stored == 1) car.*f.field = stored == 1;
        else Log::Line("[CarCustomizer] " + name + f.suffix + " holds " + std::to_string(stored) + ", not 0 or 1; kept");
    }
    if (PlayerPrefs::HasKey(name + kDrivetrainKey)) {
        const std::string text = PlayerPrefs::GetString(name + kDrivetrainKey);
        bool known = false;
        for (const auto& [label, value] : EnumNames<Drivetrain>::values) {
            // The stored text has to equal the label exactly, as DrivetrainName wrote it; a
            // different case counts as unknown.
            if (text == label) {
                car.drivetrain = value;
                known = true;
            }
        }
        if (!known) Log::Line("[CarCustomizer] " + name + kDrivetrainKey + " holds \"" + text + "\", not FWD, RWD or AWD; kept");
    }
    for (const ColorSetting& s : kColors) {
        if (!PlayerPrefs::HasKey(name + s.suffix)) continue;
        glm::vec4 color;
        const std::string text = PlayerPrefs::GetString(name + s.suffix);
        if (!ReadColor(text, color)) {
            Log::Line("[CarCustomizer] " + name + s.suffix + " holds \"" + text + "\", not r,g,b,a; kept");
            continue;
        }
        s.set(car, color);
    }
    // Without a stored choice the wheels are left alone, rather than being reset to set 0.
    if (PlayerPrefs::HasKey(kWheelsKey)) {
        // The wheel choice is one for every car; the meshes it names are per car.
        ChangeWheels(car, PlayerPrefs::GetInt(kWheelsKey));
    }
}

void CarCustomizer::SetDrivetrain(CarController& car, Drivetrain drivetrain) const { car.drivetrain = drivetrain; }

void CarCustomizer::SetSmoke(CarController& car, bool on) const { car.forceWheelSmoke = on; }

void CarCustomizer::SetSmokeColor(CarController& car, const glm::vec4& color) const { SmokeSet(car, color); }

void CarCustomizer::SetHeadlightsColor(CarController& car, const glm::vec4& color) const { HeadlightsSet(car, color); }

std::shared_ptr<Mesh> CarCustomizer::WheelSetMesh(int index, float radius, float width) {
    char name[96];
    // The size is part of the name, so wheels of different sizes get meshes of their own. Set 1 at
    // radius 0.34 and width 0.22 is "vehicle/wheelset1/0.340/0.220"; sizes that round to the same
    // three decimals share one mesh.
    std::snprintf(name, sizeof name, "vehicle/wheelset%d/%.3f/%.3f", index, radius, width);
    std::string error;
    // A failed lookup is the normal case the first time a size is asked for, so the error text is
    // not reported and the mesh is built below.
    if (auto known = MeshLibrary::Get(std::string(name), error)) return known;
    const glm::vec4 tyre{0.08f, 0.08f, 0.09f, 1.0f};
    // The tyre spans the full radius and comes first. The discs added after it are narrower in
    // radius but slightly wider along the axle, each more than the one around it, so they stand
    // out instead of being buried inside.
    std::vector<MeshBuilder::Part> parts{{MeshBuilder::Wheel(radius, width, 20), glm::mat4(1.0f), tyre}};
    switch (index) {
        case 1: {  // five dark spokes
            parts.push_back({MeshBuilder::Wheel(0.66f * radius, width + 0.01f, 5), glm::mat4(1.0f), {0.2f, 0.2f, 0.22f, 1.0f}});
            for (int s = 0; s < 5; ++s) {
                // Five spokes at 72 degree steps about the axle, which is the x axis here: s = 2
                // gives 144 degrees.
                const glm::mat4 spoke = glm::rotate(glm::mat4(1.0f), glm::radians(72.0f * s), glm::vec3(1.0f, 0.0f, 0.0f));
                // The translation is applied before the turn, so each bar is first moved out along
                // y by 0.3 of the radius and then swung to its angle. For a radius of 0.35 its
                // centre lies 0.105 from the axle.
                parts.push_back({MeshBuilder::Box({width + 0.03f, 0.55f * radius, 0.09f * radius}),
                                 glm::translate(spoke, glm::vec3(0.0f, 0.3f * radius, 0.0f)), {0.75f, 0.75f, 0.78f, 1.0f}});
            }
            break;
        }
        case 2:  // chrome rings
            parts.push_back({MeshBuilder::Wheel(0.7f * radius, width + 0.01f, 24), glm::mat4(1.0f), {0.92f, 0.92f, 0.95f, 1.0f}});
            parts.push_back({MeshBuilder::Wheel(0.45f * radius, width + 0.02f, 24), glm::mat4(1.0f), {0.55f, 0.55f, 0.6f, 1.0f}});
            parts.push_back({MeshBuilder::Wheel(0.18f * radius, width + 0.03f, 12), glm::mat4(1.0f), {0.95f, 0.95f, 0.97f, 1.0f}});
            break;
        default:  // black steel with a red hub
            parts.push_back({MeshBuilder::Wheel(0.6f * radius, width + 0.01f, 12), glm::mat4(1.0f), {0.05f, 0.05f, 0.05f, 1.0f}});
            parts.push_back({MeshBuilder::Wheel(0.2f * radius, width + 0.03f, 8), glm::mat4(1.0f), {0.7f, 0.08f, 0.06f, 1.0f}});
            break;
    }
    auto mesh = MeshBuilder::Merge(parts, name);
    // Registered under the name looked up at the top, so of four equal wheels the first builds the
    // mesh and the other three reuse it.
    MeshLibrary::Register(name, mesh);
    return mesh;
}

// An index outside the range is logged and changes nothing, neither the meshes nor the remembered
// choice. Set 0 stands for the wheels the model came with.
void CarCustomizer::ChangeWheels(CarController& car, int index) {
    if (index < 0 || index >= kWheelSetCount) {
        Log::Line("[CarCustomizer] no wheel set " + std::to_string(index) + "; there are " + std::to_string(kWheelSetCount));
        return;
    }
    const auto wheels = car.wheels();
    const auto models = car.wheelModels();
    for (int i = 0; i < 4; ++i) {
        MeshRenderer* renderer = models[i] ? models[i]->GetComponent<MeshRenderer>() : nullptr;
        // A wheel needs both its renderer and its collider, since the collider supplies the size;
        // a wheel lacking either keeps the mesh it has.
        if (!renderer || !wheels[i]) continue;
        auto original = std::find_if(originals_.begin(), originals_.end(),
                                     [&](const OriginalWheel& o) { return o.renderer.get() == renderer; });
        // The mesh is remembered before the first swap and never again for that renderer. Going
        // from set 1 to set 2 and then to 0 therefore brings back the first mesh, not set 1.
        if (original == originals_.end()) {
            originals_.push_back({renderer, renderer->sharedMesh});
            // push_back may move the vector's storage, so the iterator is taken afresh instead of
            // reusing the one from the search.
            original = originals_.end() - 1;
        }
        renderer->sharedMesh = index == 0 ? original->mesh : WheelSetMesh(index, wheels[i]->radius, wheels[i]->width);
    }
    // Kept for Save, and set even if no wheel of this car could take a new mesh.
    wheelSet_ = index;
}

void CarCustomizer::SetCustomizationMode(CarController& car, bool on) const { car.SetCustomizationMode(on); }

// Only raises the request; the car deals with it in its next Update, so the damage is still there
// when this returns.
void CarCustomizer::Repair(CarController& car) const { car.repairNow = true; }

// Like the other Current methods, it looks the car up at each call and keeps no pointer, so it
// follows a change of player car. Without one it logs and does nothing.
void CarCustomizer::LoadCurrent() {
    if (CarController* car = CurrentOrLog("load")) Load(*car);
}

void CarCustomizer::SaveCurrent() {
    if (CarController* car = CurrentOrLog("save")) Save(*car);
}

void CarCustomizer::ChangeWheelsOfCurrent(int index) {
    if (CarController* car = CurrentOrLog("wheels")) ChangeWheels(*car, index);
}

void CarCustomizer::SetSmokeOfCurrent(bool on) {
    if (CarController* car = CurrentOrLog("smoke")) SetSmoke(*car, on);
}

void CarCustomizer::SetCustomizationModeOfCurrent(bool on) {
    if (CarController* car = CurrentOrLog("customisation mode")) SetCustomizationMode(*car, on);
}

void CarCustomizer::RepairCurrent() {
    if (CarController* car = CurrentOrLog("repair")) Repair(*car);
}

}  // namespace engine
