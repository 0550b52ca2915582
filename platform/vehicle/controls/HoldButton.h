#pragma once

#include <string>

#include "platform/ui/Selectable.h"

namespace engine {

// An on-screen driving button (gas, brake, left, right, handbrake, nitro):
// while a pointer is down on it, it holds the virtual control `control` at
// `value` (engine::Input::SetControl), and it lets go when the pointer rises,
// wherever it rises, or when the button is hidden. Left and right share
// "steer": letting go of one hands the control to the other if it is still held.
class HoldButton : public Selectable {
public:
    std::string control = "throttle";  // "throttle", "brake", "steer", "handbrake" or "nitro"
    float value = 1.0f;                // held value: 1 for pedals, -1 left and 1 right for steer

    void OnPointerDown(glm::vec2 screen) override;
    void OnPointerUp(glm::vec2 screen, bool over) override;
    void OnDisable() override;

private:
    void Release();
};

}  // namespace engine
