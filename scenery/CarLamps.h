#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class CarController;
class MeshRenderer;
}  // namespace engine

// Switches a car's lamps: the headlamps (their glass and the car's headlight
// beams) burn while the DayNightCycle has the street lamps on and are dark
// by day; the tail lamps glow dimly with the headlamps and brightly while
// the driver brakes going forward. Without a DayNightCycle in the scene it
// is always day. The lamps are the "Headlight..." and "Taillight..."
// children of the car's Lights.
class CarLamps : public engine::Component {
public:
    float brakeGlow = 2.2f;  // times the tail lamps' own glow while braking
    float tailGlow = 0.5f;   // times their own glow with only the headlamps on

    bool headlampsOn() const { return headlampsOn_; }
    bool braking() const { return braking_; }

    void Start() override;
    void Update() override;

private:
    struct Lamp {
        engine::Ref<engine::MeshRenderer> mesh;
        glm::vec3 glow{0.0f};  // its emission as made
    };

    engine::CarController* car_ = nullptr;
    std::vector<Lamp> head_, tail_;
    bool headlampsOn_ = true, braking_ = true;  // as made: every lamp alight, until the first update
};
