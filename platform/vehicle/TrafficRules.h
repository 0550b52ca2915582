#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class CarController;

// The rules of the road kept by a traffic car whose AIDriver shares its
// object. Each physics step the driver hands it the line it will drive
// along, and it answers how fast the car may go: slow enough to stop behind
// the car or the obstacle on that line (a junction's crossing car included:
// it gives way to whatever is in its way), at a red light's stop line, and
// at a yellow one it can still stop for. Held up by anything but a light
// for longer than patience, it asks the driver to back off and find its
// route again; lying on its side or roof, its driver sets it back on its
// wheels (AIDriver's reset when overturned).
class TrafficRules : public Component {
public:
    float standingGap = 3.0f;    // m of road left clear in front of it behind a stopped car
    float headway = 1.2f;        // game seconds of driving it keeps behind the car ahead
    float carLength = 4.8f;      // m between its centre and the centre of a car just touching its front
    float laneHalfWidth = 2.0f;  // m either side of its line within which another car's centre is in its way
    float stopShort = 3.0f;      // m before a stop line at which its centre comes to rest
    float rayReach = 12.0f;      // m of its line ahead on which it looks for obstacles that are not traffic; more when it needs more to stop
    float patience = 8.0f;       // game seconds held up by something other than a light before it backs off

    // How fast (km/h) it may drive now, for a car at its object's place
    // moving at speedMs (m/s) whose line ahead is path (its first point
    // where the car stands, the others a few metres apart), planning its
    // stops at brakeDecel (m/s^2). Called once a physics step by the driver.
    float SpeedLimitKmh(const std::vector<glm::vec3>& path, float speedMs, float brakeDecel);
    // True once when it has been held up for longer than patience; the driver then backs off.
    bool TakeHeldUp();
    // Whether a red light (or a yellow one it could stop for) holds it, directly or through the queue ahead.
    bool waitingForLight() const { return waitingForLight_; }

    // Every enabled traffic car.
    static const std::vector<TrafficRules*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~TrafficRules() override;

private:
    // The limit (m/s) the lights ahead set, or a large number.
    float LightLimit(float speedMs, float brakeDecel);
    // The limit (m/s) that the traffic cars on the line ahead set; blocker is the nearest one.
    float TrafficLimit(const std::vector<glm::vec3>& path, float brakeDecel, const TrafficRules*& blocker) const;
    // The limit (m/s) that anything else the ray along the first metres of the line meets sets.
    float ObstacleLimit(const std::vector<glm::vec3>& path, float speedMs, float brakeDecel) const;

    CarController* car_ = nullptr;
    bool waitingForLight_ = false;
    bool heldUpTooLong_ = false;
    float heldUpFor_ = 0.0f;
};

}  // namespace engine
