#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Mesh.h"

namespace engine {

// Procedural low-poly geometry, centred on the origin, in metres. Flat faces
// keep their own vertices so that edges stay hard; faces are split into
// segments so that a dent bends them visibly.
class MeshBuilder {
public:
    // A box of that size; each face is a grid of segments x segments quads (at least 1).
    static std::shared_ptr<Mesh> Box(const glm::vec3& size, int segments = 1);
    // Upright along y; segments around (at least 3).
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 12);
    // A wheel: a cylinder whose axis is x (the axle), width along x.
    static std::shared_ptr<Mesh> Wheel(float radius, float width, int segments = 16);
    // segments around (at least 3), rings from pole to pole (at least 2).
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 12, int rings = 8);
    // Upright along y; height is the whole length including the two caps.
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 12);
    // A flat grid on the xz plane facing up: width along x, depth along z.
    static std::shared_ptr<Mesh> Plane(float width, float depth, int segments = 1);
    // A wedge whose slope rises along +z from the front bottom edge to the back top edge.
    static std::shared_ptr<Mesh> Ramp(const glm::vec3& size);

    // One part of a merged mesh: its geometry, where it goes, and a colour
    // for its vertices (white keeps the material colour).
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        glm::mat4 transform{1.0f};
        glm::vec4 color{1.0f};
    };
    // Every part carried into one mesh, with per-vertex colours.
    static std::shared_ptr<Mesh> Merge(const std::vector<Part>& parts, std::string name = "merged");
};

}  // namespace engine
