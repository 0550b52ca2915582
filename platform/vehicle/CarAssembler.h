#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/models/CarGeometry.h"
#include "platform/vehicle/models/CarModelParams.h"

namespace engine {

// Makes a drivable car of a car model: the tree CarPrefabWriter writes for its
// looks, and on it the Rigidbody, the body's convex MeshCollider, colliders on
// the eight parts, the four WheelColliders (under "WheelColliders", named like
// the wheels) with their tyre smoke, the CarController with the model's
// CarHandling, the CarChassis, the engine, gear, skid, reversing and crash
// sounds (under "Sounds"), contact sparks, an exhaust flame, and the physics
// of the loose ragdoll dummies (a rigid body per limb, hinged to the one it
// hangs from).
class CarAssembler {
public:
    using Json = nlohmann::ordered_json;

    // The whole car prefab of a model; an unknown model gets null (logged).
    static Json Car(const std::string& name);
    static Json Car(const CarModelParams& model, const CarGeometry& car, const CarHandling& handling);

    // What the game adds to an assembled car before it is written, from the car's geometry.
    using Finish = std::function<void(Json& car, const CarGeometry& geometry)>;

    // Writes assetsDir/prefabs/cars/<model>.json for every model, each finished
    // by finish when given; "" or what could not be written.
    static std::string WriteAll(const std::string& assetsDir, const Finish& finish = {});
};

}  // namespace engine
