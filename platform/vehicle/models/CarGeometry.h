#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"
#include "platform/vehicle/models/CarPartRole.h"

namespace engine {

// Every mesh and local pose of one car model, in the car's own axes (x right,
// y up, z forward; origin on the ground under the car's centre; metres).
// Parts, wheels and nodes rest unrotated at their positions; their meshes are
// in their own space around those positions.
struct CarGeometry {
    // A detachable part at rest on the body.
    struct Part {
        CarPartRole role = CarPartRole::FrontBumper;
        std::string name;       // object name: "FrontLeftDoor"
        std::string meshName;   // last word of its registered mesh: "door_fl"
        std::shared_ptr<Mesh> mesh;
        glm::vec3 position{0.0f};  // rest position on the car (the middle of its bounds)
        // The hinge in car space. The axis points so that a positive angle
        // swings the part open: doors outwards, hoods up, bumpers down.
        glm::vec3 hingeAnchor{0.0f};
        glm::vec3 hingeAxis{0.0f, 1.0f, 0.0f};
        float openAngle = 60.0f;  // degrees of swing that look right while it hangs loose
        // Box collider in the part's own space.
        glm::vec3 colliderCenter{0.0f};
        glm::vec3 colliderHalfExtents{0.1f};
        // A door's handle in the part's own space; the other parts have none.
        std::shared_ptr<Mesh> handle;
        glm::vec3 handlePosition{0.0f};
        // The bare metal on the body where the part was, seen once it comes loose, in car space.
        std::shared_ptr<Mesh> tear;
    };

    // A wheel at rest, touching the ground.
    struct Wheel {
        std::string name;  // "FrontLeft", "FrontRight", "RearLeft", "RearRight"
        glm::vec3 position{0.0f};  // the hub
        float radius = 0.3f;
        float width = 0.2f;
    };

    // What a loose node of the body is.
    enum class NodeKind { Headlight, Taillight, Mirror, Exhaust };

    // A small piece on the body that a dent moves and twists.
    struct Node {
        NodeKind kind = NodeKind::Headlight;
        std::string name;      // object name: "HeadlightLeft"
        std::string meshName;  // last word of its registered mesh: "headlight"
        std::shared_ptr<Mesh> mesh;
        glm::vec3 position{0.0f};
        // A lamp's indicator in the node's own space; the other nodes have none.
        std::shared_ptr<Mesh> indicator;
        glm::vec3 indicatorPosition{0.0f};
    };

    // The hole a thrown dummy leaves the car through.
    struct Opening {
        glm::vec3 center{0.0f};
        glm::vec3 normal{0.0f, 0.0f, 1.0f};  // unit, pointing out of the car
        glm::vec2 halfSize{0.0f};            // half the width and half the height along the glass
    };

    std::string model;  // the model's name
    std::shared_ptr<Mesh> body;   // closed shell with a wall, its windows cut out; it dents
    std::shared_ptr<Mesh> glass;  // every window, see-through
    std::shared_ptr<Mesh> wheel;  // treaded tyre and spoked rim, axle along x, shared by the four wheels
    // Seen but never struck or dented: the seats, dashboard and steering wheel,
    // and the window frames, wheel arch liners and grille on the body.
    std::shared_ptr<Mesh> interior;
    std::shared_ptr<Mesh> trim;
    // The glass after a hard hit: the same panes, crazed white.
    std::shared_ptr<Mesh> crackedGlass;
    std::array<Part, kCarPartCount> parts;  // in CarPartRole order
    std::array<Wheel, 4> wheels;            // front left, front right, rear left, rear right
    std::vector<Node> nodes;
    std::vector<glm::vec3> bodyHull;  // a few dozen points whose convex hull is the body's collider
    glm::vec3 seatPosition{0.0f};     // the seated dummy's hip point
    Opening windscreen;

    const Part& part(CarPartRole role) const { return parts[static_cast<int>(role)]; }
};

}  // namespace engine
