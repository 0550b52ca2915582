#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/Selectable.h"

namespace engine {

// An on-screen steering wheel: the player grabs it and turns it round its
// centre; it turns up to maxAngle either way and holds the "steer" control at
// its share of that (clockwise is right). Let go, it springs back to the
// centre and then releases the control. Its object turns with it.
class SteeringWheel : public Selectable {
public:
    float maxAngle = 270.0f;     // degrees of full lock either way
    float returnSpeed = 900.0f;  // degrees per real second back to the centre once released

    float angle() const { return angle_; }  // degrees, clockwise positive

    void OnPointerDown(glm::vec2 screen) override;
    void OnPointerDrag(glm::vec2 screen) override;
    bool keepsDrags() const override { return true; }
    void Update() override;
    void OnDisable() override;

private:
    // Degrees clockwise of the pointer round the wheel's centre on the screen.
    float PointerAngle(glm::vec2 screen) const;
    void Show();

    float angle_ = 0.0f;
    float lastPointer_ = 0.0f;
};

}  // namespace engine
