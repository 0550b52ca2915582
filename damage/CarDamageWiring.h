#pragma once

#include <nlohmann/json.hpp>

#include "platform/vehicle/models/CarGeometry.h"

// Makes an assembled car prefab (engine::CarAssembler) one that the game can
// wreck: the game's car controller and chassis in place of the package's,
// VehicleBodyDamage with the body mesh and the lamps and trim as loose nodes,
// a DisassembleManager with a hinged DisassemblePart on each of the eight
// parts, hinges placed where the car model puts them, the car's hit points
// with its smoke and fire, its explosion, its crash-test dummies (seated,
// ragdoll, the chosen model) and the "car" tag on everything that collides.
class CarDamageWiring {
public:
    using Json = nlohmann::ordered_json;

    static constexpr float kRagdollDrag = 0.5f;         // 1/s: a thrown dummy slides to a stop
    static constexpr float kRagdollAngularDrag = 2.0f;  // 1/s: and stops rolling

    static void Add(Json& car, const engine::CarGeometry& geometry);

private:
    static void AddDummies(Json& car);
    // Character's ragdoll layer and the drag on every body of the ragdoll.
    static void SetRagdollBodies(Json& object);
};
