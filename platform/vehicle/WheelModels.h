#pragma once

#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class CarController;

// The wheel models a car shows: each sits at its wheel collider's centre of
// the last physics step, kept in the car's axes so that it moves with the
// drawn car, and is turned by its steering, camber and roll.
class WheelModels {
public:
    explicit WheelModels(const CarController& car) : car_(car) {}

    // After a wheel's physics step: its centre (world, m) and the car's pose in that step.
    void Follow(int wheel, const glm::vec3& center, const glm::vec3& carPosition, const glm::quat& carRotation);
    // Places every model on the car as it stands now; a wheel not yet stepped keeps its place.
    void Place();

private:
    const CarController& car_;
    std::array<glm::vec3, 4> localCenters_{};  // m in the car's axes, wheel order
    std::array<bool, 4> known_{};
};

}  // namespace engine
