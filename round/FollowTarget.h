#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

// Keeps its object over a target after every frame: at the target plus an
// offset, or, with axis flags set, copying only those coordinates of the target.
class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Object> target;  // what to follow; none: stay put
    glm::vec3 offset{0.0f, 7.5f, 0.0f};
    bool follow_pos_x = false;
    bool follow_pos_y = false;
    bool follow_pos_z = false;

    void LateUpdate() override;
};
