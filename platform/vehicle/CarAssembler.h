#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/models/CarGeometry.h"
#include "platform/vehicle/models/CarModelFile.h"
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

    static Json Car(const CarModelParams& model, const CarGeometry& car, const CarHandling& handling);

    // What the game adds to an assembled car, from the car's geometry and its
    // model's data file; it adds "<file>: <json path>: <what>" for what is wrong there.
    using Finish = std::function<void(Json& car, const CarGeometry& geometry, const CarModelFile& file,
                                      std::vector<std::string>& errors)>;

    // The whole car prefab of a model's file, finished by finish when given.
    static Json Car(const CarModelFile& file, const Finish& finish, std::vector<std::string>& errors);

    // Writes prefabs/cars/<model>.json of the current assets folder for every
    // car model; "" or, a line each, what is wrong or could not be written.
    static std::string WriteAll(const Finish& finish);
};

}  // namespace engine
