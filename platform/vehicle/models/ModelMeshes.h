#pragma once

#include <string>

#include "platform/vehicle/models/CarGeometry.h"
#include "platform/vehicle/models/DummyGeometry.h"

namespace engine {

// Puts the generated car and dummy meshes into MeshLibrary under stable
// names, so that scene and prefab files can name them: "car/sedan/body",
// "car/sedan/glass", "car/sedan/glass_cracked", "car/sedan/wheel", "car/sedan/interior",
// "car/sedan/trim", "car/sedan/door_fl", "car/sedan/handle", "car/sedan/headlight", "car/sedan/indicator",
// "dummy/classic/seated", "dummy/classic/torso" and so on.
class ModelMeshes {
public:
    // Builds every car model and dummy model and registers their meshes; only
    // the first call builds, so call it before loading anything with cars in it.
    static void RegisterAll();
    static void Register(const CarGeometry& car);
    static void Register(const DummyGeometry& dummy);

    // The registered name of one mesh of a model: CarMesh("sedan", "door_fl") is "car/sedan/door_fl".
    static std::string CarMesh(const std::string& model, const std::string& item);
    static std::string DummyMesh(const std::string& model, const std::string& item);
};

}  // namespace engine
