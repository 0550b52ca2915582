/*
 * Holds a fixed table of driving values, one entry per car model, and finds an entry by its model
 * name. The table is built on the first call of All and shared from then on; Find goes through
 * All, so either may be called first. Both give const access to the same entries, which keep their
 * addresses because the list does not change once built.
 */
#include "platform/vehicle/CarHandling.h"

#include "platform/core/Log.h"

namespace engine {
namespace {

// An entry starts from the field initialisers in the header, so a value not assigned here is the
// default: the sedan has no gearRatios line and gets the six default gears. Changing a default
// therefore changes each car that leaves it out. The order of the push_back calls is the order All
// returns.
std::vector<CarHandling> MakeAll() {
    std::vector<CarHandling> all;

    CarHandling hatchback;  // light and nimble, short gearing, modest engine
    hatchback.model = "hatchback";
    hatchback.mass = 1150.0f;
    hatchback.centerOfMassHeight = 0.5f;
    hatchback.centerOfMassForward = 0.2f;
    hatchback.maxEngineTorque = 200.0f;
    hatchback.peakTorqueRpm = 4000.0f;
    hatchback.maxEngineRpm = 6800.0f;
    hatchback.maxSpeed = 188.0f;
    // The assignment replaces the whole default list, so this gearbox has five gears rather than
    // six.
    hatchback.gearRatios = {3.5f, 2.2f, 1.55f, 1.18f, 0.95f};
    hatchback.drivetrain = Drivetrain::FWD;
    hatchback.brakeTorque = 2200.0f;
    hatchback.steerAngle = 38.0f;
    hatchback.springHz = 1.7f;
    all.push_back(hatchback);

    CarHandling sedan;  // comfortable and steady
    sedan.model = "sedan";
    sedan.mass = 1450.0f;
    sedan.centerOfMassHeight = 0.5f;
    sedan.centerOfMassForward = 0.15f;
    sedan.maxEngineTorque = 290.0f;
    sedan.peakTorqueRpm = 4200.0f;
    sedan.maxEngineRpm = 6400.0f;
    sedan.maxSpeed = 210.0f;
    sedan.drivetrain = Drivetrain::FWD;
    sedan.brakeTorque = 2700.0f;
    sedan.steerAngle = 35.0f;
    sedan.springHz = 1.8f;
    all.push_back(sedan);

    // Low, stiff and strong on sticky tyres, the tail can be provoked. The engine
    // sits ahead of the cabin: the weight on the nose keeps the front tyres
    // biting at the limit of a corner.
    CarHandling sports;
    sports.model = "sports";
    sports.mass = 1380.0f;
    sports.centerOfMassHeight = 0.42f;
    sports.centerOfMassForward = 0.1f;
    sports.maxEngineTorque = 315.0f;
    sports.peakTorqueRpm = 5000.0f;
    sports.maxEngineRpm = 7600.0f;
    sports.maxSpeed = 252.0f;
    sports.gearRatios = {3.2f, 2.15f, 1.6f, 1.27f, 1.03f, 0.85f};
    sports.drivetrain = Drivetrain::RWD;
    sports.brakeTorque = 3200.0f;
    sports.steerAngle = 34.0f;
    sports.springHz = 2.0f;
    sports.dampingRatio = 0.4f;
    sports.suspensionDistance = 0.16f;
    sports.friction = 1.18f;
    // At the top speed of 252 km/h, which is 70 m/s, this makes a drag of 0.38 * 70 * 70 = 1862 N.
    sports.aeroDrag = 0.38f;
    all.push_back(sports);

    CarHandling suv;  // heavy and tall, soft springs, all-wheel drive
    suv.model = "suv";
    suv.mass = 1900.0f;
    suv.centerOfMassHeight = 0.66f;
    suv.centerOfMassForward = 0.15f;
    suv.maxEngineTorque = 420.0f;
    suv.peakTorqueRpm = 3600.0f;
    suv.maxEngineRpm = 6000.0f;
    suv.maxSpeed = 192.0f;
    suv.drivetrain = Drivetrain::AWD;
    suv.brakeTorque = 3400.0f;
    suv.steerAngle = 34.0f;
    suv.springHz = 1.35f;
    // Soft springs need long travel: a linear spring at 1.35 Hz sinks by g / (2 pi f)^2, about
    // 0.14 m, under the car's weight, which takes just over half of these 0.26 m.
    suv.suspensionDistance = 0.26f;
    suv.aeroDrag = 0.55f;
    all.push_back(suv);

    CarHandling pickup;  // a long, heavy truck with a lazy engine and a light rear
    pickup.model = "pickup";
    pickup.mass = 2000.0f;
    pickup.centerOfMassHeight = 0.7f;
    pickup.centerOfMassForward = 0.35f;
    pickup.maxEngineTorque = 450.0f;
    pickup.peakTorqueRpm = 3200.0f;
    pickup.maxEngineRpm = 5600.0f;
    pickup.maxSpeed = 184.0f;
    pickup.gearRatios = {3.6f, 2.3f, 1.55f, 1.15f, 0.9f};
    pickup.drivetrain = Drivetrain::RWD;
    pickup.brakeTorque = 3600.0f;
    pickup.steerAngle = 33.0f;
    pickup.springHz = 1.4f;
    pickup.suspensionDistance = 0.26f;
    pickup.aeroDrag = 0.6f;
    all.push_back(pickup);

    CarHandling hidden;  // the secret car: light, all-wheel drive and the strongest engine
    hidden.model = "hidden";
    hidden.mass = 1250.0f;
    hidden.centerOfMassHeight = 0.38f;
    // Negative puts the centre of mass 5 cm behind the middle of the wheelbase; the other models
    // have it ahead.
    hidden.centerOfMassForward = -0.05f;
    hidden.maxEngineTorque = 285.0f;
    hidden.peakTorqueRpm = 5200.0f;
    hidden.maxEngineRpm = 8000.0f;
    hidden.maxSpeed = 258.0f;
    hidden.gearRatios = {3.1f, 2.1f, 1.6f, 1.28f, 1.05f, 0.87f};
    hidden.drivetrain = Drivetrain::AWD;
    hidden.brakeTorque = 3300.0f;
    hidden.steerAngle = 34.0f;
    hidden.springHz = 2.1f;
    hidden.dampingRatio = 0.4f;
    hidden.suspensionDistance = 0.15f;
    hidden.friction = 1.15f;
    hidden.aeroDrag = 0.36f;
    all.push_back(hidden);

    return all;
}

}  // namespace

const std::vector<CarHandling>& CarHandling::All() {
    static const std::vector<CarHandling> all = MakeAll();
    return all;
}

// Names are compared exactly, including upper and lower case. The result points into the shared
// table, so the caller must not free it and must check for null.
const CarHandling* CarHandling::Find(const std::string& model) {
    for (const CarHandling& h : All()) {
        if (h.model == model) return &h;
    }
    Log::Line("[CarHandling] no handling for the car model \"" + model + "\"");
    return nullptr;
}

}  // namespace engine
