#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"

namespace engine {

// A crash-test dummy in its seated pose, in the dummy's own space (x right,
// y up, z forward; origin at the hip point, which goes on the car's seat;
// metres): one mesh of the whole seated dummy, and the parts of the ragdoll
// with the hinge that joins each part to the one it hangs from.
struct DummyGeometry {
    struct Part {
        std::string name;      // object name: "UpperArmLeft"
        std::string meshName;  // last word of its registered mesh: "upper_arm"
        std::shared_ptr<Mesh> mesh;  // in the part's own space
        int parent = -1;             // index of the part it hangs from; -1 for the hips
        glm::vec3 position{0.0f};    // seated pose in the dummy's space
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 size{0.1f};  // box around the part in its own axes (a collider)
        // The hinge to the parent, in the dummy's space; the limits are degrees
        // of turn about the axis away from the seated pose (none for the hips).
        glm::vec3 jointAnchor{0.0f};
        glm::vec3 jointAxis{1.0f, 0.0f, 0.0f};
        float jointMin = 0.0f;
        float jointMax = 0.0f;
    };

    std::string model;  // the model's name
    std::shared_ptr<Mesh> seated;  // every part at its seated pose, one mesh
    std::vector<Part> parts;       // the hips first; every parent before its children
};

}  // namespace engine
