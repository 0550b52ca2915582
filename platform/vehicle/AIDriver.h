#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/AIMode.h"
#include "platform/vehicle/DriverInput.h"

namespace engine {

class CarController;
class Object;
class Route;
class TrafficRules;

// The computer's driver of the car whose CarController shares its object.
// Enabled, it follows its route at targetSpeed (slowing for the corners
// ahead) or drives at its target as fast as chaseSpeed allows; it steers
// towards a point ahead. When it has not moved for stuckTime it backs out
// with the wheel turned one way, then drives off on full lock the other way
// to get round what stopped it; one that lies on its side or roof instead
// resets the car upright when resetWhenOverturned is set. Disabled, the car gets no input and
// rolls. The car counts as driven by the computer (externalController) from
// the moment the driver appears, enabled or not. A traffic car, whose object
// also carries TrafficRules, follows its route within the speed those rules
// allow, and when they find it held up it backs out straight and joins its
// route again where it then is, instead of driving round on full lock.
class AIDriver : public Component {
public:
    AIMode mode = AIMode::FollowWaypoints;
    Ref<Route> route;
    Ref<Object> target;          // what ChaseTarget drives at
    float targetSpeed = 60.0f;   // km/h along the route
    float chaseSpeed = 220.0f;   // km/h at most while chasing
    float lookAhead = 6.0f;      // m ahead of the car it steers for at a standstill; more with speed
    float cornerGrip = 0.7f;     // share of g of sideways acceleration it allows itself in corners
    float brakeDecel = 5.0f;     // m/s^2 it plans its braking with
    float stuckTime = 2.0f;      // game seconds without moving before it backs out
    float reverseTime = 1.5f;    // game seconds it backs out for, then twice as long on full lock forwards to get round
    bool resetWhenOverturned = false;  // stuck on its side or roof, it presses the car's reset as a player would (traffic always does)

    // The waypoint it is heading for.
    size_t currentWaypoint() const { return waypoint_; }
    bool backingOut() const { return backingOut_ > 0.0f; }
    // The input it gave the car this step.
    const DriverInput& lastInput() const { return input_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    // Where to steer for and how fast to go there (km/h); false when there is nowhere to go.
    bool FollowRoute(const glm::vec3& position, float speedMs, glm::vec3& aim, float& wantedKmh);
    bool Chase(glm::vec3& aim, float& wantedKmh) const;
    // Lying still on its side or roof for stuckTime: resets the car, when allowed.
    bool PressedResetOverturned(float dt);
    // The point distance metres along the route ahead of position.
    glm::vec3 AlongRoute(const glm::vec3& position, float distance) const;
    // The lower of wantedKmh and what the traffic rules allow, with the route ahead sampled for them.
    float KeepTrafficRules(const glm::vec3& position, float speedMs, float wantedKmh);

    CarController* car_ = nullptr;
    TrafficRules* rules_ = nullptr;
    std::vector<glm::vec3> ahead_;  // the route ahead as the traffic rules are shown it
    DriverInput input_;
    size_t waypoint_ = 0;
    bool waypointChosen_ = false;
    float stuckFor_ = 0.0f;
    float overturnedFor_ = 0.0f;  // game seconds lying still on its side or roof
    float backingOut_ = 0.0f;
    float backingSteer_ = 0.0f;
    float detour_ = 0.0f;  // game seconds left of driving round what stopped it
    bool reportedNothingToDo_ = false;
};

}  // namespace engine
