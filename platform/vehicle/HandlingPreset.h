#pragma once

namespace engine {

// One handling preset: how much the tyres grip and which driving aids help,
// applied to every car. The aid switches are copied onto each car when the
// preset is chosen (a car's saved customisation may change them afterwards);
// the strengths are read every physics step.
struct HandlingPreset {
    float frontGrip = 1.0f;  // multiplies the front tyres' friction
    float rearGrip = 1.0f;   // multiplies the rear tyres' friction; below frontGrip the tail steps out
    // 0..1: share of the body's turn each step that the velocity turns with it,
    // so that the car goes where it points.
    float steeringHelper = 0.0f;
    // 0..1: share of the steering taken back while the front tyres slide (less understeer ploughing).
    float tractionHelper = 0.0f;
    float antiRoll = 6000.0f;           // N per metre of compression difference across an axle
    float downforce = 0.0f;             // N per (m/s)^2, pushes the car onto the road at speed
    float highSpeedSteerAngle = 9.0f;   // degrees of lock left at 200 km/h with speed-sensitive steering
    float counterSteeringFactor = 0.4f; // share of the body's slip angle steered into while counter-steering
    float espStrength = 4.0f;           // 1/s: how hard the stability control pulls the yaw rate back

    // Aids copied onto each car when the preset is chosen.
    bool abs = true;               // brakes never lock
    bool tcs = true;               // driven wheels never spin
    bool esp = false;              // yaw held near what the steering asks for
    bool useSteeringHelper = true;
    bool counterSteering = false;
};

}  // namespace engine
