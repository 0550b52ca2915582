#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

// Directional: the sun, shining along its object's forward axis, the one light
// that casts shadows. Point: a lamp at its object's position lighting what is
// within range.
enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType lightType = LightType::Point;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;            // metres; a point light fades to nothing there
    bool shadows = true;            // directional only, and only at quality levels that have shadows
    float shadowDistance = 80.0f;   // metres from the camera that the sun's shadows reach

    // The enabled directional light (the first enabled of several); nullptr when none.
    static Light* sun();
    static const std::vector<Light*>& all();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace engine
