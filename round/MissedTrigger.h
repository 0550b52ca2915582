#pragma once

namespace engine {
class CarController;
}

// Watches the player's car for the trigger that should end its round: tells
// when the car can no longer enter it, having come to rest after driving off,
// or having been past it (further along world z, the way every crash course
// runs) or fallen off the course for a few game seconds. The trigger then
// ends the round itself, as an entry would.
class MissedTrigger {
public:
    static constexpr float kMovingSpeed = 10.0f;     // km/h the car has reached once it has driven off
    static constexpr float kRestSpeed = 3.0f;        // km/h below which it stands
    static constexpr float kGiveUpSeconds = 3.0f;    // game seconds at rest, past the trigger or off the course
    static constexpr float kPastTheTrigger = 5.0f;   // m along z beyond the trigger's middle
    static constexpr float kBelowTheCourse = -2.0f;  // world y, m: the car has fallen off

    // Once a physics step, with the z of the trigger's middle; true from the
    // step at which the player's car (the car container's) has missed it.
    bool Step(float triggerZ);
    // The same for a round that holds its car itself, after seconds of game time.
    bool Step(const engine::CarController& car, float triggerZ, float seconds);

private:
    bool drivenOff_ = false;
    float restSeconds_ = 0.0f;
    float awaySeconds_ = 0.0f;
};
