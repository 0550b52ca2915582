#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Object;

// A plain chase view for test drives: keeps its object behind and above the
// target (the current car when no target is set), looking at it, easing
// after it so that bumps do not shake the picture.
class FollowCarCamera : public Component {
public:
    Ref<Object> target;     // what to follow; unset: CarController::Current()
    float distance = 6.5f;  // m behind
    float height = 2.2f;    // m above
    float sharpness = 6.0f; // 1/s: how fast the view catches up

    void LateUpdate() override;

private:
    glm::vec3 heading_{0.0f, 0.0f, 1.0f};
    bool placed_ = false;
};

}  // namespace engine
