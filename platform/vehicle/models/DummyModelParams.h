#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace engine {

// The plain parameters of one crash-test dummy model.
struct DummyModelParams {
    std::string name = "dummy";  // object name and prefix of its meshes
    float scale = 1.0f;          // 1 is an adult (1.75 m standing); every length scales with it
    float recline = 30.0f;       // degrees the seated torso leans back from upright
    glm::vec4 bodyColor{1.0f, 0.8f, 0.1f, 1.0f};
    glm::vec4 jointColor{0.1f, 0.1f, 0.1f, 1.0f};  // neck, hands and feet
    // The quartered target marks on the head and the hips.
    glm::vec4 markColorA{0.05f, 0.05f, 0.05f, 1.0f};
    glm::vec4 markColorB{1.0f, 0.85f, 0.1f, 1.0f};
};

}  // namespace engine
