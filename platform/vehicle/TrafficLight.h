#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace engine {

class MeshRenderer;

enum class TrafficLightState { Green, Yellow, Red };

// A junction's traffic light: green for greenTime, yellow for yellowTime,
// red for redTime, round and round in game seconds (pause stops it). Its
// object stands at the middle of the stop line of the lane it controls,
// its forward axis pointing at the traffic coming towards it; the lamps
// can be anywhere (on a post at the roadside). A lit lamp glows in its own
// colour, a dark one is dimmed. Two lights of one junction take turns by
// giving the crossing road's light an offset of half the cycle.
class TrafficLight : public Component {
public:
    float greenTime = 10.0f;   // game seconds
    float yellowTime = 2.0f;   // game seconds
    float redTime = 12.0f;     // game seconds
    float offset = 0.0f;       // game seconds into the cycle at the start (0: green begins)
    float laneWidth = 8.0f;    // m across the stop line that the light holds back
    float reach = 40.0f;       // m before the stop line from which a car counts as coming to it
    Ref<MeshRenderer> redLamp;
    Ref<MeshRenderer> yellowLamp;
    Ref<MeshRenderer> greenLamp;

    // Raised with the new state each time the light changes (not at the start).
    Event<TrafficLightState> changed;

    TrafficLightState state() const { return state_; }
    // Yellow or red: a car that can still stop before the line must.
    bool stopsTraffic() const { return state_ != TrafficLightState::Green; }
    // Game seconds until the next change.
    float secondsLeft() const;
    // Metres from a car at position heading along heading (a world direction)
    // to this light's stop line, when the car is coming to it: within reach
    // before the line, inside the lane's width and facing the light. -1 when
    // the light is not one for that car (beside it, behind it, past it, or
    // crossing the other way).
    float DistanceToStopLine(const glm::vec3& position, const glm::vec3& heading) const;

    // Every enabled light of active objects.
    static const std::vector<TrafficLight*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    ~TrafficLight() override;

private:
    float cycle() const { return greenTime + yellowTime + redTime; }
    // The state at t game seconds into the cycle.
    TrafficLightState StateAt(float t) const;
    void LightLamps();

    float time_ = 0.0f;  // game seconds into the cycle
    TrafficLightState state_ = TrafficLightState::Green;
    glm::vec4 redColor_{1.0f}, yellowColor_{1.0f}, greenColor_{1.0f};  // the lamps' own colours, lit
};

}  // namespace engine
