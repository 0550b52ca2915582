#pragma once

#include "platform/vehicle/DriverInput.h"

namespace engine {

class CarController;

// Where a car's driver input comes from each physics step: the player's
// keyboard, gamepad and on-screen controls ("throttle", "brake", "steer",
// "handbrake", "nitro"), or the computer driver while the car's
// externalController is set.
class DriverInputSource {
public:
    explicit DriverInputSource(const CarController& car) : car_(car) {}

    // This step's input; all released while the car cannot be controlled or stands on its stand.
    DriverInput Read() const;
    // The computer driver's input, used until it sends the next.
    void SetExternal(const DriverInput& input) { external_ = input; }

private:
    // The player's devices, the held on-screen controls winning over them, each value in its range.
    static DriverInput FromPlayer();

    const CarController& car_;
    DriverInput external_;
};

}  // namespace engine
