#pragma once

namespace engine {

// The eight parts of a car that come loose in a crash.
enum class CarPartRole {
    FrontBumper,
    BackBumper,
    FrontHood,  // bonnet
    BackHood,   // boot lid or tailgate
    FrontLeftDoor,
    FrontRightDoor,
    BackLeftDoor,
    BackRightDoor,
};

inline constexpr int kCarPartCount = 8;

}  // namespace engine
