#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace engine {

// The plain parameters of one crash-test dummy model, from its data file (ModelFiles).
struct DummyModelParams {
    std::string name;      // object name and prefix of its meshes
    float scale = 0.0f;    // 1 is an adult (1.75 m standing); every length scales with it
    float recline = 0.0f;  // degrees the seated torso leans back from upright
    glm::vec4 bodyColor{0.0f};
    glm::vec4 jointColor{0.0f};  // neck, hands and feet
    // The quartered target marks on the head and the hips.
    glm::vec4 markColorA{0.0f};
    glm::vec4 markColorB{0.0f};
};

}  // namespace engine
