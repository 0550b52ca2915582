#pragma once

#include <string>
#include <vector>

#include "platform/vehicle/Drivetrain.h"

namespace engine {

// How one car model drives: its weight, engine, gearbox, brakes, steering,
// suspension and tyres. CarAssembler puts these on the model's prefab.
struct CarHandling {
    std::string model;  // the car model's name
    float mass = 1400.0f;           // kg
    float centerOfMassHeight = 0.5f; // m above the ground
    float centerOfMassForward = 0.1f; // m ahead of the middle of the wheelbase
    float maxEngineTorque = 300.0f;  // N m
    float peakTorqueRpm = 4200.0f;
    float maxEngineRpm = 6500.0f;
    float maxSpeed = 200.0f;         // km/h
    std::vector<float> gearRatios{3.4f, 2.2f, 1.55f, 1.2f, 0.98f, 0.82f};
    Drivetrain drivetrain = Drivetrain::FWD;
    float brakeTorque = 2600.0f;     // N m per front wheel
    float steerAngle = 36.0f;        // degrees
    float springHz = 1.6f;           // natural frequency of the suspension with the car's weight on it
    float dampingRatio = 0.35f;      // share of critical damping
    float suspensionDistance = 0.2f; // m of travel
    float friction = 1.05f;          // tyre friction coefficient
    float aeroDrag = 0.42f;          // N per (m/s)^2

    // The handling of a car model; nullptr (logged) for a name that is no model.
    static const CarHandling* Find(const std::string& model);
    // Every model's handling, in garage order.
    static const std::vector<CarHandling>& All();
};

}  // namespace engine
