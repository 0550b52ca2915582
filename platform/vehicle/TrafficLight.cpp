/*
 * Runs a light's cycle on a clock advanced by the physics step and answers how far a car is from
 * its stop line. The state is derived from the clock, and lamps are repainted when it changes.
 * Enabled lights keep themselves in a shared list of raw pointers, which each leaves on being
 * disabled or destroyed.
 */
#include "platform/vehicle/TrafficLight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

namespace {

// A function's static is built on first use, so the list exists whenever a light asks for it.
std::vector<TrafficLight*>& Enabled() {
    static std::vector<TrafficLight*> lights;
    return lights;
}

// The horizontal part of a direction, of length 1 (zero when it points straight up or down).
glm::vec3 Flat(const glm::vec3& v) {
    const glm::vec3 flat(v.x, 0.0f, v.z);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : glm::vec3(0.0f);
}

constexpr float kDarkShare = 0.2f;  // of a lamp's colour left when it is off

// Lit: its own colour, glowing. Dark: a dim lens.
void Paint(MeshRenderer* lamp, const glm::vec4& color, bool lit) {
    if (!lamp) return;
    Material& m = *lamp->instanceMaterial();
    m.color = lit ? color : glm::vec4(glm::vec3(color) * kDarkShare, color.a);
    m.emission = lit ? glm::vec3(color) : glm::vec3(0.0f);
}

}  // namespace

REGISTER_COMPONENT(TrafficLight) {
    type.Field("greenTime", &TrafficLight::greenTime)
        .Field("yellowTime", &TrafficLight::yellowTime)
        .Field("redTime", &TrafficLight::redTime)
        .Field("offset", &TrafficLight::offset)
        .Field("laneWidth", &TrafficLight::laneWidth)
        .Field("reach", &TrafficLight::reach)
        .Field("redLamp", &TrafficLight::redLamp)
        .Field("yellowLamp", &TrafficLight::yellowLamp)
        .Field("greenLamp", &TrafficLight::greenLamp);
}

const std::vector<TrafficLight*>& TrafficLight::all() { return Enabled(); }

// The lamps' own colours must be read before LightLamps paints over them. A negative offset counts
// as 0 and a long one wraps: 30 in the default 24 second cycle starts at 6, still green.
void TrafficLight::Awake() {
    if (redLamp) redColor_ = redLamp->material()->color;
    if (yellowLamp) yellowColor_ = yellowLamp->material()->color;
    if (greenLamp) greenColor_ = greenLamp->material()->color;
    time_ = cycle() > 0.0f ? std::fmod(std::max(offset, 0.0f), cycle()) : 0.0f;
    state_ = StateAt(time_);
    LightLamps();
}

void TrafficLight::OnEnable() { Enabled().push_back(this); }

void TrafficLight::OnDisable() { std::erase(Enabled(), this); }

TrafficLight::~TrafficLight() { std::erase(Enabled(), this); }

// Each phase excludes its end: by default 10 is already yellow and 12 already red. A phase of zero
// length never shows.
TrafficLightState TrafficLight::StateAt(float t) const {
    if (t < greenTime) return TrafficLightState::Green;
    if (t < greenTime + yellowTime) return TrafficLightState::Yellow;
    return TrafficLightState::Red;
}

float TrafficLight::secondsLeft() const {
    switch (state_) {
        case TrafficLightState::Green: return greenTime - time_;
        case TrafficLightState::Yellow: return greenTime + yellowTime - time_;
        case TrafficLightState::Red: break;
    }
    return cycle() - time_;
}

void TrafficLight::FixedUpdate() {
    if (cycle() <= 0.0f) return;
    // The remainder past the cycle's end carries over, so the clock does not drift.
    time_ = std::fmod(time_ + Time::kFixedStep, cycle());
    const TrafficLightState now = StateAt(time_);
    if (now == state_) return;
    state_ = now;
    LightLamps();
    // Raised last, so listeners find the new state and lamps already in place.
    changed.Raise(state_);
}

void TrafficLight::LightLamps() {
    Paint(redLamp, redColor_, state_ == TrafficLightState::Red);
    Paint(yellowLamp, yellowColor_, state_ == TrafficLightState::Yellow);
    Paint(greenLamp, greenColor_, state_ == TrafficLightState::Green);
}

// Works on the ground plane, ignoring height. For a light at the origin facing +z, a car at (1, 0,
// 20) heading along -z has before 20 and aside 1, so by default it gets 20.
float TrafficLight::DistanceToStopLine(const glm::vec3& position, const glm::vec3& heading) const {
    const glm::vec3 facing = Flat(transform().forward());
    const glm::vec3 across = Flat(transform().right());
    const glm::vec3 toCar = position - transform().position();
    const float before = glm::dot(toCar, facing);
    const float aside = std::abs(glm::dot(toCar, across));
    // Within about 45 degrees of driving straight at the light.
    const bool facingIt = glm::dot(Flat(heading), -facing) > 0.7f;
    if (before < 0.0f || before > reach || aside > 0.5f * laneWidth || !facingIt) return -1.0f;
    return before;
}

}  // namespace engine
