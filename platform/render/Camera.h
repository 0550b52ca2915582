#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

// What a camera draws behind the scene.
enum class CameraClear { Sky, SolidColor };

// A viewpoint looking along its object's forward axis (+z). The renderer
// draws through the active camera: the enabled one with the highest depth.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres; nothing further away is drawn
    float depth = 0.0f;            // among enabled cameras the highest depth is the one drawn
    CameraClear clearFlags = CameraClear::Sky;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // with SolidColor

    // World to the camera's view space (OpenGL convention: looking down -z).
    glm::mat4 viewMatrix() const;
    // aspect is width / height.
    glm::mat4 projectionMatrix(float aspect) const;
    // Turns the camera toward a world point.
    void LookAt(const glm::vec3& worldTarget);
    // Pixel position (origin bottom-left) and distance in front of the camera
    // (negative behind it) of a world point on a screen of that size.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;

    // The enabled camera with the highest depth (the first enabled wins a tie); nullptr when none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace engine
