#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

// The sky behind the scene (a gradient with the sun, clouds and a horizon of
// hills and woods), the ambient light it sheds and the distance haze. The last enabled Sky of the loaded scenes is used; without
// one the defaults below apply.
class Sky : public Component {
public:
    glm::vec4 topColor{0.28f, 0.46f, 0.78f, 1.0f};
    glm::vec4 horizonColor{0.74f, 0.83f, 0.92f, 1.0f};
    glm::vec4 groundColor{0.36f, 0.34f, 0.31f, 1.0f};
    float ambientIntensity = 0.45f;  // share of the sky colour that lights every surface
    float cloudCover = 0.4f;         // 0 a clear sky to 1 overcast
    bool hills = true;               // hills and woods along the horizon instead of the ground's edge
    glm::vec4 hillColor{0.30f, 0.40f, 0.26f, 1.0f};  // the hills' own colour before the haze pales them
    bool fog = false;
    glm::vec4 fogColor{0.74f, 0.83f, 0.92f, 1.0f};
    float fogStart = 60.0f;   // metres from the camera where fog begins
    float fogEnd = 400.0f;    // metres where it hides everything

    // The Sky in use; never null (the defaults when no scene has one).
    static const Sky& current();

    void OnEnable() override;
    void OnDisable() override;
    ~Sky() override;
};

}  // namespace engine
