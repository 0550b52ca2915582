/*
 * Bridges the physics step and the drawn frame: Follow stores wheel centres relative to the
 * physics pose, and Place rebuilds them from the car's current transform.
 */
#include "platform/vehicle/WheelModels.h"

#include "platform/core/Object.h"
#include "platform/vehicle/CarController.h"

namespace engine {

void WheelModels::Follow(int wheel, const glm::vec3& center, const glm::vec3& carPosition, const glm::quat& carRotation) {
    localCenters_[wheel] = glm::inverse(carRotation) * (center - carPosition);
    // Until this is set the stored centre is zero, which Place would draw at the car's origin.
    known_[wheel] = true;
}

void WheelModels::Place() {
    const auto ws = car_.wheels();
    const auto models = car_.wheelModels();
    Transform& car = car_.transform();
    const glm::quat carRotation = car.rotation();
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = ws[i];
        Object* model = models[i];
        // A wheel whose collider was switched off (thrown by an explosion) is left to physics.
        if (!w || !model || !w->isActiveAndEnabled() || !known_[i]) continue;
        // With camber 2, even wheels tip their top 2 degrees towards -x, odd ones towards +x.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const glm::quat steer = glm::angleAxis(glm::radians(w->steerAngle()), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::quat lean = glm::angleAxis(glm::radians(w->camber * side), glm::vec3(0.0f, 0.0f, -1.0f));
        const glm::quat roll = glm::angleAxis(glm::radians(w->rotationAngle()), glm::vec3(1.0f, 0.0f, 0.0f));
        // Applied right to left: roll comes first, about the model's own axle, so spinning never
        // tilts the steering or camber axis.
        model->transform().SetPositionAndRotation(car.TransformPoint(localCenters_[i]), carRotation * steer * lean * roll);
    }
}

}  // namespace engine
