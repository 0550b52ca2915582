#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/vehicle/models/CarGeometry.h"
#include "platform/vehicle/models/CarModelParams.h"
#include "platform/vehicle/models/DummyGeometry.h"

namespace engine {

// The prefab trees of the car and dummy models, with the generated meshes
// named as ModelMeshes registers them. The trees are plain JSON built here, so
// that others can add to them: CarAssembler adds the physics and controller
// components and writes the cars' prefab files.
//
// A car: the root named after the model with Body, Glass, Parts/<part>,
// Wheels/<wheel>, Lights/<lamp> (lamps with a point light in front),
// Trim/<mirror or exhaust>, Dummy/<dummy model> (the seated dummies, the first
// one shown), Ragdolls/<dummy model> (instances of the dummies' prefabs,
// hidden), Effects/Explosion, Smoke and Fire (particles, not playing), then
// what is only seen: CrackedGlass (hidden until a hard hit), Interior (seats,
// dashboard, steering wheel) and Fittings (window frames, arch liners,
// grille); doors carry a Handle and lamps an Indicator.
// A dummy, assets/prefabs/dummies/NAME.json: the ragdoll, its Hips with the
// torso and legs below them, the head and arms below the torso.
class CarPrefabWriter {
public:
    using Json = nlohmann::ordered_json;

    static Json Car(const CarModelParams& spec, const CarGeometry& car);
    static Json Ragdoll(const DummyGeometry& dummy);

    // Builds every dummy model and writes its prefab under prefabs/dummies of
    // the current assets folder; returns "" or what could not be written.
    static std::string WriteDummies();
    // Writes a generated prefab's text under the line that says where it comes
    // from; returns "" or what could not be written.
    static std::string Save(const std::string& path, const std::string& text);
};

}  // namespace engine
