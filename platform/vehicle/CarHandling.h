#pragma once

#include <string>
#include <vector>

#include "platform/vehicle/Drivetrain.h"

namespace engine {

// How one car model drives: its weight, engine, gearbox, brakes, steering,
// suspension and tyres, from the model's data file (ModelFiles).
// CarAssembler puts these on the model's prefab.
struct CarHandling {
    std::string model;                 // the car model's name
    float mass = 0.0f;                 // kg
    float centerOfMassHeight = 0.0f;   // m above the ground
    float centerOfMassForward = 0.0f;  // m ahead of the middle of the wheelbase
    float maxEngineTorque = 0.0f;      // N m
    float peakTorqueRpm = 0.0f;
    float maxEngineRpm = 0.0f;
    float maxSpeed = 0.0f;             // km/h
    std::vector<float> gearRatios;     // first gear first
    Drivetrain drivetrain = Drivetrain::FWD;
    float brakeTorque = 0.0f;          // N m per front wheel
    float steerAngle = 0.0f;           // degrees
    float springHz = 0.0f;             // natural frequency of the suspension with the car's weight on it
    float dampingRatio = 0.0f;         // share of critical damping
    float suspensionDistance = 0.0f;   // m of travel
    float friction = 0.0f;             // tyre friction coefficient
    float aeroDrag = 0.0f;             // N per (m/s)^2

    // The handling of a car model; nullptr (logged) for a name that is no model.
    static const CarHandling* Find(const std::string& model);
    // Every model's handling, in garage order.
    static const std::vector<CarHandling>& All();
};

}  // namespace engine
