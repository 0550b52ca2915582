/*
 * Moves its object to follow a target late in each frame, either by a fixed offset or by copying
 * chosen coordinates.
 */
#include "round/FollowTarget.h"

#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(FollowTarget) {
    type.Field("target", &FollowTarget::target)
        .Field("offset", &FollowTarget::offset)
        .Field("follow_pos_x", &FollowTarget::follow_pos_x)
        .Field("follow_pos_y", &FollowTarget::follow_pos_y)
        .Field("follow_pos_z", &FollowTarget::follow_pos_z);
}

void FollowTarget::LateUpdate() {
    if (!target) return;
    const glm::vec3 goal = target->transform().position();
    // With no flag set, a target at (2, 0, 5) and the default offset put the object at (2, 7.5,
    // 5).
    if (!follow_pos_x && !follow_pos_y && !follow_pos_z) {
        transform().SetPosition(goal + offset);
        return;
    }
    // The offset plays no part here. With just follow_pos_x set, an object at (1, 9, 4) and a
    // target at (6, 0, 3) give (6, 9, 4).
    glm::vec3 position = transform().position();
    if (follow_pos_x) position.x = goal.x;
    if (follow_pos_y) position.y = goal.y;
    if (follow_pos_z) position.z = goal.z;
    transform().SetPosition(position);
}
