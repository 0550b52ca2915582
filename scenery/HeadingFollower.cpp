/*
 * Runs in the late update, reads the followed object's heading from its forward axis and sets this
 * object's yaw to it, with pitch and roll held at zero.
 */
#include "scenery/HeadingFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/camera/DrivingCamera.h"

REGISTER_COMPONENT(HeadingFollower) {
    type.Field("target", &HeadingFollower::target)
        .Field("camera", &HeadingFollower::camera)
        .Field("turnRate", &HeadingFollower::turnRate)
        .Field("headingOffset", &HeadingFollower::headingOffset);
}

namespace {
// Heading in degrees, -180 to 180: 0 along +z, 90 along +x.
float HeadingOf(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
}  // namespace

void HeadingFollower::LateUpdate() {
    engine::Object* followed = target ? target.get() : camera ? camera->playerCar.get() : nullptr;
    if (!followed) return;
    const float wanted = HeadingOf(followed->transform()) + headingOffset;
    float heading = wanted;
    if (turnRate > 0.0f) {
        const float now = HeadingOf(transform());
        // The short way round, -180..180.
        const float gap = std::remainder(wanted - now, 360.0f);
        // From -170 toward 170 the gap is -20, not 340; at 90 degrees a second a 0.1 s frame
        // allows 9, giving -179.
        const float most = turnRate * engine::Time::deltaTime();
        heading = now + std::clamp(gap, -most, most);
    }
    transform().SetRotation(engine::Transform::EulerToQuat({0.0f, heading, 0.0f}));
}
