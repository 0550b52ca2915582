#pragma once

namespace engine {

// What a car shows on the dashboard. The car controller implements it; the
// Dashboard finds it among the components of the car it shows.
class VehicleGauges {
public:
    virtual ~VehicleGauges() = default;
    virtual float speedKmh() const = 0;     // km/h, never negative
    virtual float rpm() const = 0;          // engine revolutions per minute
    virtual int gear() const = 0;           // -1 reverse, 0 neutral, 1 and up the forward gears
    virtual float nitroAmount() const = 0;  // 0 empty .. 1 full
    // Driven by the player, not by the computer or parked: the car the dashboard shows first.
    virtual bool isDrivenByPlayer() const { return true; }
};

}  // namespace engine
