#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

// A lamp that the time of day switches: on, its object's mesh glows with the
// emission it was made with and its point lights (its own and its children's)
// shine; off, neither. A lamp starts as the scene made it and only a
// DayNightCycle switches it.
class NightLamp : public engine::Component {
public:
    bool isOn() const { return on_; }
    void Switch(bool on);

    // Every lamp of active objects, in the order they were enabled.
    static const std::vector<NightLamp*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~NightLamp() override;

private:
    bool on_ = true;
    glm::vec3 glow_{0.0f};  // the mesh's emission when lit
};
