#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vehicle/models/CarGeometry.h"
#include "platform/vehicle/models/CarModelFile.h"

// Makes an assembled car prefab (engine::CarAssembler) one that the game can
// wreck: the game's car controller and chassis in place of the package's,
// VehicleBodyDamage with the body mesh and the lamps and trim as loose nodes,
// a DisassembleManager with a hinged DisassemblePart on each of the eight
// parts, hinges placed where the car model puts them, the car's hit points
// with its smoke and fire, its explosion, its crash-test dummies (seated,
// ragdoll, the chosen model) and the "car" tag on everything that collides.
// The tuning comes from the "damage" section of the model's data file.
class CarDamageWiring {
public:
    using Json = nlohmann::ordered_json;

    // Wires the car with the tuning of its model file's "damage" section;
    // what is missing or wrong there is added to errors.
    static void Add(Json& car, const engine::CarGeometry& geometry, const engine::CarModelFile& file,
                    std::vector<std::string>& errors);

private:
    // How a model's car takes damage, from its data file.
    struct Tuning {
        float bodyRoughness = 0.0f;       // m of random roughness a dent adds to each vertex it moves
        float ragdollDrag = 0.0f;         // 1/s: a thrown dummy slides to a stop
        float ragdollAngularDrag = 0.0f;  // 1/s: and stops rolling
        float collisionScale = 0.0f;      // how hard a hit reads to the parts and hit points, per m/s
        float dentLimit = 0.0f;           // m: the deepest a dent may push the body in
        float dentRadius = 0.0f;          // m: how far round the contact the body crumples
        float hingeBreakForce = 0.0f;     // N that tear a swinging part off its hinge
    };
    static void AddDummies(Json& car, const Tuning& tuning);
    // Character's ragdoll layer and the drag on every body of the ragdoll.
    static void SetRagdollBodies(Json& object, const Tuning& tuning);
};
