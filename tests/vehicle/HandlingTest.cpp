// How a car answers its driver: drivetrains and presets, the control flag,
// reverse, nitro, the engine and the gearbox.
#include <algorithm>
#include <cmath>

#include "VehicleFixture.h"
#include "platform/input/InputSystem.h"

namespace {

using engine::BehaviourType;
using engine::CarController;
using engine::Drivetrain;

class HandlingTest : public VehicleTest {
protected:
    // The car on the straight, settled, then driven up to kmh with full throttle.
    CarController* RollingCar(const std::string& model, float kmh) {
        // The world is not reset here. A test that makes several cars has to do that before each
        // call, or the earlier car is still on the straight.
        Ground();
        CarController* car = Car(model, {0.0f, 0.0f, -3900.0f});
        if (!car) return nullptr;
        Simulate(1.0f);
        // The throttle stays held on return, and the tests build on that: their cars go on under
        // power until they release it.
        Hold("throttle", 1.0f);
        // A kmh of 0 skips the run-up. A car that is too slow is reported as a failure but still
        // returned, so the caller's null check covers only a car that could not be made.
        if (kmh > 0.0f && SimulateUntil(30.0f, [&] { return car->speed >= kmh; }) < 0.0f) ADD_FAILURE() << "never reached " << kmh;
        return car;
    }

    // Angle in degrees between where the car points and where it goes.
    static float BodySlip(const CarController& car) {
        // The inverse rotation brings the world velocity into the car's own axes, x sideways and z
        // forwards.
        const glm::vec3 local = glm::inverse(car.transform().rotation()) * car.body()->velocity();
        // At 10 m/s forwards and 1 m/s sideways this gives 5.7 degrees. The sign tells the side,
        // so a caller that wants only the size takes the absolute value.
        return glm::degrees(std::atan2(local.x, local.z));
    }

    // Mean yaw rate over what the steered wheels would give if the tyres did not slip:
    // below 1 the car turns less than it is steered (understeer), above 1 more.
    static float TurnShare(CarController& car, float seconds) {
        float sum = 0.0f;
        int samples = 0;
        const int steps = static_cast<int>(seconds / engine::Time::kFixedStep);
        for (int i = 0; i < steps; ++i) {
            Simulate(engine::Time::kFixedStep);
            const glm::vec3 local = glm::inverse(car.transform().rotation()) * car.body()->velocity();
            // Wheel 0 is a steered one, and wheel 2 has to be the one behind it on the same side;
            // a diagonal pair would make the wheelbase too long and the expected yaw rate too low.
            const float wheelbase = glm::distance(car.wheels()[0]->transform().position(), car.wheels()[2]->transform().position());
            // Yaw rate of a car rolling without slip: speed times the tangent of the steering
            // angle, over the wheelbase. 10 m/s, 5 degrees and 2.5 m give 0.35 rad/s.
            const float kinematic = local.z * std::tan(glm::radians(car.wheels()[0]->steerAngle())) / wheelbase;
            // The first half second is the car settling into the turn.
            if (i * engine::Time::kFixedStep > 0.5f && std::abs(kinematic) > 0.05f) {
                // A real yaw rate of 0.28 against an expected 0.35 counts as 0.8. The 0.05 rad/s
                // floor above keeps an almost straight car from dividing by nearly zero.
                sum += car.body()->angularVelocity().y / kinematic;
                ++samples;
            }
        }
        // With no usable sample the result is 0 rather than a division by zero.
        return samples ? sum / samples : 0.0f;
    }
};

TEST_F(HandlingTest, FrontWheelDriveUndersteersUnderPowerWhereRearWheelDriveDoesNot) {
    float share[2] = {};
    const Drivetrain drivetrains[2] = {Drivetrain::FWD, Drivetrain::RWD};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "FWD" : "RWD");
        engine::World::Get().Reset();
        engine::VehicleSettings::Get().SetBehaviourType(BehaviourType::Simulator);
        CarController* car = RollingCar("sedan", 20.0f);
        ASSERT_NE(car, nullptr);
        // Changed only after the run-up, so both passes reach 20 km/h with the model's own
        // drivetrain and differ from here on.
        car->drivetrain = drivetrains[i];
        Hold("steer", 0.5f);
        share[i] = TurnShare(*car, 2.0f);
    }
    EXPECT_LT(share[0], 0.95f) << "front-wheel drive runs wide";
    EXPECT_GT(share[1] - share[0], 0.07f) << "the same car with rear-wheel drive turns in further";
}

TEST_F(HandlingTest, DriftPresetLetsTheTailOutWhereTheSimulatorGrips) {
    float slip[2] = {};
    const BehaviourType presets[2] = {BehaviourType::Simulator, BehaviourType::Drift};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(engine::VehicleSettings::Name(presets[i]));
        engine::World::Get().Reset();
        // The preset is chosen before the car is made, so the car is built and run up to speed
        // under it.
        engine::VehicleSettings::Get().SetBehaviourType(presets[i]);
        CarController* car = RollingCar("sports", 20.0f);
        ASSERT_NE(car, nullptr);
        Hold("steer", 0.5f);
        // Keeps the largest slip over 100 steps, about 2 s, on either side. A peak is wanted
        // because a tail that swings out may come back before the end.
        for (int step = 0; step < 100; ++step) {
            Simulate(engine::Time::kFixedStep);
            slip[i] = std::max(slip[i], std::abs(BodySlip(*car)));
        }
    }
    EXPECT_LT(slip[0], 10.0f) << "the simulator's tyres hold the rear";
    EXPECT_GT(slip[1], 20.0f) << "in drift the tail swings out";
}

TEST_F(HandlingTest, WithoutControlTheCarIgnoresItsDriverAndRollsFree) {
    struct Case {
        const char* what;
        const char* control;
        float value;
        float startKmh;  // pushed to this speed before the control is held
    };
    // What the driver holds, and how the car would answer if it listened.
    const Case cases[] = {
        {"throttle from a standstill would drive off", "throttle", 1.0f, 0.0f},
        {"full steering would turn the car", "steer", 1.0f, 50.0f},
        {"the brake would stop it", "brake", 1.0f, 50.0f},
        {"the handbrake would stop it", "handbrake", 1.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Input::Reset();
        Ground();
        CarController* car = Car("sedan", {0.0f, 0.0f, -3900.0f});
        ASSERT_NE(car, nullptr);
        Simulate(1.0f);
        // Control goes before the push and the held input, so no step sees the input while the car
        // still listens.
        car->canControl = false;
        // The speed is given to the body directly, since the car can no longer be driven up to it.
        car->body()->SetVelocity({0.0f, 0.0f, c.startKmh / 3.6f});
        Hold(c.control, c.value);
        Simulate(1.0f);
        // The margin grows with the speed to allow for rolling losses: 4.5 km/h at 50, but only
        // 0.5 from a standstill.
        EXPECT_NEAR(car->speed, c.startKmh, 0.08f * c.startKmh + 0.5f) << "rolling on, neither driven nor braked";
        EXPECT_NEAR(car->transform().position().x, 0.0f, 0.1f) << "not steered";
        // The car's own input values must be zero, not merely without effect. The cases hold only
        // positive values, so the sum cannot hide one behind another.
        EXPECT_EQ(car->input.throttle + car->input.brake + car->input.steer + car->input.handbrake, 0.0f);
    }
}

TEST_F(HandlingTest, TheKeyboardHoldsTheHandbrakeOnHAndTheNitroOnNOrShiftLeavingSpaceFree) {
    struct Case {
        const char* what;
        engine::KeyCode key;
        float handbrake, nitro;
    };
    const Case cases[] = {
        {"H: the handbrake", engine::KeyCode::H, 1.0f, 0.0f},
        {"N: the nitro", engine::KeyCode::N, 0.0f, 1.0f},
        {"Shift: the nitro as well", engine::KeyCode::LeftShift, 0.0f, 1.0f},
        {"Space throws a crash test's dummy out and drives nothing", engine::KeyCode::Space, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Input::Reset();
        // Keys are pressed here instead of virtual controls, so the input system is installed
        // again after each reset.
        engine::InputSystem::Install();
        Ground();
        CarController* car = Car("sedan", {0.0f, 0.0f, -3900.0f});
        ASSERT_NE(car, nullptr);
        Simulate(0.2f);
        engine::Input::InjectKey(c.key, true);
        Simulate(0.2f);
        // Compared exactly: within 0.2 s a key must have brought its control all the way to 1 and
        // left the other at 0.
        EXPECT_EQ(car->input.handbrake, c.handbrake);
        EXPECT_EQ(car->input.nitro, c.nitro);
        engine::Input::InjectKey(c.key, false);
        Simulate(0.2f);
        EXPECT_EQ(car->input.handbrake + car->input.nitro, 0.0f) << "let go with the key";
    }
}

TEST_F(HandlingTest, HoldingTheBrakeAtAStandstillReversesAndTheThrottleGoesForwardAgain) {
    Ground();
    CarController* car = Car("hatchback", {0.0f, 0.0f, -3900.0f});
    ASSERT_NE(car, nullptr);
    Simulate(1.0f);
    Hold("brake", 1.0f);
    Simulate(3.0f);
    EXPECT_TRUE(car->reversing);
    EXPECT_LT(car->forwardSpeed, -10.0f) << "driving backwards";
    // forwardSpeed is negative in reverse, so its sign is turned before it is held against the
    // limit.
    EXPECT_LE(-car->forwardSpeed, car->maxReverseSpeed + 1.0f);
    Release("brake");
    Hold("throttle", 1.0f);
    // These 3 s have to cover both stopping the backward roll and gathering speed forwards.
    Simulate(3.0f);
    EXPECT_FALSE(car->reversing);
    EXPECT_GT(car->forwardSpeed, 10.0f) << "braked to a stop, then forwards";
}

TEST_F(HandlingTest, NitroBurnsWhileHeldRefillsAfterAndOnlyWithTheKit) {
    struct Case {
        const char* what;
        bool kit;
    };
    float gained[2] = {};
    const Case cases[] = {{"with nitro fitted", true}, {"without", false}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].what);
        engine::World::Get().Reset();
        engine::Input::Reset();
        CarController* car = RollingCar("sedan", 80.0f);
        ASSERT_NE(car, nullptr);
        // Set after the run-up; the nitro is not touched until the Hold below, so both passes
        // start with a full 100.
        car->useNOS = cases[i].kit;
        const float before = car->speed;
        Hold("nitro", 1.0f);
        Simulate(3.0f);
        // The throttle is held in both passes, so the car without the kit gains speed too. Only
        // the difference between the two gains shows what the nitro adds.
        gained[i] = car->speed - before;
        const float burnt = car->nitro;
        // Three seconds of burning at the drain rate: a rate of 10 a second would leave 70.
        // Without the kit the level may not move at all.
        if (cases[i].kit) EXPECT_NEAR(burnt, 100.0f - 3.0f * car->nitroDrainRate, 1.0f);
        else EXPECT_EQ(burnt, 100.0f);
        Release("nitro");
        Simulate(2.0f);
        // The refill is capped at 100, so the car without the kit is expected to stay full.
        EXPECT_NEAR(car->nitro, std::min(100.0f, burnt + 2.0f * car->nitroRefillRate), 1.0f) << "refills";
    }
    EXPECT_GT(gained[0], gained[1] + 5.0f) << "nitro adds speed";
}

TEST_F(HandlingTest, EngineStartsThroughItsSequenceAtOnceOrNotAtAll) {
    Ground();
    CarController* car = Car("sedan", {0.0f, 0.0f, -3900.0f});
    ASSERT_NE(car, nullptr);
    Simulate(1.0f);
    car->KillEngine();
    // Held until the end of the test, so whether the car drives depends on the engine alone.
    Hold("throttle", 1.0f);
    Simulate(1.0f);
    EXPECT_LT(car->speed, 0.5f) << "a stopped engine does not drive";

    car->StartEngine();
    EXPECT_TRUE(car->engineStarting);
    Simulate(0.5f * car->startupTime);
    EXPECT_FALSE(car->engineRunning) << "still turning over";
    EXPECT_GT(car->engineRpm, 0.0f);
    EXPECT_LT(car->speed, 0.5f);
    // With the half already simulated this makes 1.1 times startupTime, just past the end of the
    // sequence.
    Simulate(0.6f * car->startupTime);
    EXPECT_TRUE(car->engineRunning);
    Simulate(1.0f);
    EXPECT_GT(car->speed, 10.0f) << "drives once running";

    car->KillEngine();
    // Checked without a step in between: stopping takes effect at once, as does the instant start
    // below.
    EXPECT_FALSE(car->engineRunning);
    const float coasting = car->speed;
    Simulate(1.0f);
    EXPECT_LT(car->speed, coasting) << "no drive: it rolls out";

    car->StartEngineInstant();
    EXPECT_TRUE(car->engineRunning);
}

TEST_F(HandlingTest, GearboxShiftsUpUnderFullThrottleAndDownWhenBraking) {
    CarController* car = RollingCar("sedan", 0.0f);
    ASSERT_NE(car, nullptr);
    int highest = 0;
    // 1500 steps of 0.02 s are 30 s at full throttle, time enough to go through the gears.
    for (int i = 0; i < 1500; ++i) {
        Simulate(engine::Time::kFixedStep);
        highest = std::max(highest, car->currentGear);
        // Checked on every step, shifts included. The 2 percent lets the revs overshoot briefly: a
        // limit of 6000 allows 6120.
        EXPECT_LE(car->engineRpm, car->maxEngineRpm * 1.02f);
    }
    // Gears count from 0, so the last index is the top one.
    EXPECT_EQ(highest, static_cast<int>(car->gearRatios.size()) - 1) << "reached top gear";
    Release("throttle");
    Hold("brake", 0.6f);
    ASSERT_GT(SimulateUntil(20.0f, [&] { return car->speed < 30.0f; }), 0.0f);
    EXPECT_LE(car->currentGear, 1) << "geared down on the way";
}

}  // namespace
