#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Mesh.h"

namespace engine {

// Shared meshes by name: meshes the game registers (car bodies) and the
// procedural shapes of MeshBuilder described in scene files. The same
// description always gives the same shared mesh.
//
// A description is a registered name, a shape name with its default
// parameters ("box", "cylinder", "wheel", "sphere", "capsule", "plane", "ramp"),
// or {"shape": "box", "size": [x, y, z], "segments": 4}; the parameters are
// size (number or [x, y, z]; [width, depth] for a plane), segments, rings,
// radius, height and width, in metres.
class MeshLibrary {
public:
    // nullptr with error set when the description is wrong.
    static std::shared_ptr<Mesh> Get(const nlohmann::json& description, std::string& error);
    // Makes a mesh reachable by name; a later registration replaces it.
    static void Register(const std::string& name, std::shared_ptr<Mesh> mesh);
};

}  // namespace engine
