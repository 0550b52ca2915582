/*
 * Drives a four-wheeled car from driver input to wheel forces. A fixed step takes the car's pose,
 * reads the input, settles reverse and engine speed, hands each active wheel its steering, drive
 * and brake torque, and then applies the driving aids, the gearbox and the smoke; a kinematic body
 * skips the driving. AfterPhysicsStep passes the rotation on to the next step, and the frame
 * methods place the wheel models from the wheel centres the step stored and update the sounds.
 * Code that moves the car by hand has to clear yawKnown_ and stepPoseKnown_, as ResetCar does.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {

REGISTER_COMPONENT(CarController) {
    type.Field("frontLeftWheelCollider", &CarController::frontLeftWheelCollider)
        .Field("frontRightWheelCollider", &CarController::frontRightWheelCollider)
        .Field("rearLeftWheelCollider", &CarController::rearLeftWheelCollider)
        .Field("rearRightWheelCollider", &CarController::rearRightWheelCollider)
        .Field("frontLeftWheelTransform", &CarController::frontLeftWheelTransform)
        .Field("frontRightWheelTransform", &CarController::frontRightWheelTransform)
        .Field("rearLeftWheelTransform", &CarController::rearLeftWheelTransform)
        .Field("rearRightWheelTransform", &CarController::rearRightWheelTransform)
        .Field("maxEngineTorque", &CarController::maxEngineTorque)
        .Field("minEngineRpm", &CarController::minEngineRpm)
        .Field("peakTorqueRpm", &CarController::peakTorqueRpm)
        .Field("maxEngineRpm", &CarController::maxEngineRpm)
        .Field("maxSpeed", &CarController::maxSpeed)
        .Field("maxReverseSpeed", &CarController::maxReverseSpeed)
        .Field("gearRatios", &CarController::gearRatios)
        .Field("reverseRatio", &CarController::reverseRatio)
        .Field("gearShiftingThreshold", &CarController::gearShiftingThreshold)
        .Field("clutchingThreshold", &CarController::clutchingThreshold)
        .Field("gearShiftTime", &CarController::gearShiftTime)
        .Field("drivetrainEfficiency", &CarController::drivetrainEfficiency)
        .Field("drivetrain", &CarController::drivetrain)
        .Field("awdFrontShare", &CarController::awdFrontShare)
        .Field("aeroDrag", &CarController::aeroDrag)
        .Field("startupTime", &CarController::startupTime)
        .Field("runEngineAtAwake", &CarController::runEngineAtAwake)
        .Field("brakeTorque", &CarController::brakeTorque)
        .Field("rearBrakeShare", &CarController::rearBrakeShare)
        .Field("handbrakeTorque", &CarController::handbrakeTorque)
        .Field("steerAngle", &CarController::steerAngle)
        .Field("steerSpeed", &CarController::steerSpeed)
        .Field("centerOfMass", &CarController::centerOfMass)
        .Field("useABS", &CarController::useABS)
        .Field("useTCS", &CarController::useTCS)
        .Field("useESP", &CarController::useESP)
        .Field("useSteeringHelper", &CarController::useSteeringHelper)
        .Field("useCounterSteering", &CarController::useCounterSteering)
        .Field("steeringSensitivity", &CarController::steeringSensitivity)
        .Field("useNOS", &CarController::useNOS)
        .Field("useTurbo", &CarController::useTurbo)
        .Field("useExhaustFlame", &CarController::useExhaustFlame)
        .Field("useRevLimiter", &CarController::useRevLimiter)
        .Field("useClutchMargin", &CarController::useClutchMargin)
        .Field("nitro", &CarController::nitro)
        .Field("nitroDrainRate", &CarController::nitroDrainRate)
        .Field("nitroRefillRate", &CarController::nitroRefillRate)
        .Field("nitroTorqueBoost", &CarController::nitroTorqueBoost)
        .Field("nitroSpeedBonus", &CarController::nitroSpeedBonus)
        .Field("canControl", &CarController::canControl)
        .Field("externalController", &CarController::externalController)
        .Field("standTurnSpeed", &CarController::standTurnSpeed)
        .Field("useDamage", &CarController::useDamage)
        .Field("minimumCollisionForce", &CarController::minimumCollisionForce)
        .Field("damageMultiplier", &CarController::damageMultiplier)
        .Field("engineSound", &CarController::engineSound)
        .Field("gearSound", &CarController::gearSound)
        .Field("skidSound", &CarController::skidSound)
        .Field("reversingSound", &CarController::reversingSound)
        .Field("crashSounds", &CarController::crashSounds)
        .Field("contactSparks", &CarController::contactSparks)
        .Field("exhaustFlame", &CarController::exhaustFlame)
        .Field("wheelSmoke", &CarController::wheelSmoke)
        .Field("headlights", &CarController::headlights)
        .Method("StartEngine", &CarController::StartEngine)
        .Method("StartEngineInstant", &CarController::StartEngineInstant)
        .Method("KillEngine", &CarController::KillEngine);
}

namespace {

constexpr float kRadPerSecToRpm = 60.0f / (2.0f * glm::pi<float>());
constexpr float kGravity = 9.81f;
// The top gear at the rev limit reaches this much more than maxSpeed, so
// that nitro can pass it.
constexpr float kTopGearHeadroom = 1.15f;
constexpr float kResetLift = 1.0f;    // m the car is raised by a manual reset
constexpr float kResetMaxSpeed = 5.0f; // km/h from which a manual reset is refused

std::function<CarController*()>& CurrentFinder() {
    static std::function<CarController*()> finder;
    return finder;
}

// Moves value toward target by at most step and stops exactly on it: from 9 toward 10 with a step
// of 3 it gives 10, not 12. A negative step would move value away.
float Approach(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

// Heading in radians about the y axis: 0 along +z, π/2 along +x, with a jump between π and -π
// along -z.
float Yaw(const glm::vec3& forward) { return std::atan2(forward.x, forward.z); }

// The enabled particle system of an effect object, or nullptr.
ParticleSystem* Particles(const Ref<Object>& effect) {
    ParticleSystem* p = effect ? effect->GetComponent<ParticleSystem>() : nullptr;
    return p && p->isActiveAndEnabled() ? p : nullptr;
}

}  // namespace

// The order is front left, front right, rear left, rear right, and other methods rely on it: an
// index below 2 is a front wheel, an even index a left one, and wheelSmoke is matched by the same
// index.
std::array<WheelCollider*, 4> CarController::wheels() const {
    return {frontLeftWheelCollider.get(), frontRightWheelCollider.get(), rearLeftWheelCollider.get(),
            rearRightWheelCollider.get()};
}

std::array<Object*, 4> CarController::wheelModels() const {
    return {frontLeftWheelTransform.get(), frontRightWheelTransform.get(), rearLeftWheelTransform.get(),
            rearRightWheelTransform.get()};
}

CarController* CarController::Current() {
    // A set finder has the last word, even when it returns nullptr; the search below runs only
    // without one and skips disabled cars and those with an external controller.
    if (CurrentFinder()) return CurrentFinder()();
    for (CarController* car : Object::FindObjectsOfType<CarController>()) {
        if (car->isActiveAndEnabled() && !car->externalController) return car;
    }
    return nullptr;
}

void CarController::SetCurrentFinder(std::function<CarController*()> finder) { CurrentFinder() = std::move(finder); }

void CarController::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (!body_) Log::Line("[CarController] " + gameObject().name + ": no Rigidbody on the car; it cannot drive");
}

void CarController::Start() {
    if (body_) body_->SetCenterOfMass(centerOfMass);
    // The preset replaces the five aid switches, so the values these fields held before Start are
    // lost.
    ApplyPreset(VehicleSettings::Get().currentPreset());
    // UpdateGearbox and FixedUpdate index gearRatios with a clamp to size - 1, which needs at
    // least one gear.
    if (gearRatios.empty()) {
        Log::Line("[CarController] " + gameObject().name + ": no gear ratios; using one of 1");
        gearRatios = {1.0f};
    }
    if (runEngineAtAwake) StartEngineInstant();
}

// Copies only the switches. The strengths, such as espStrength or the grips, are read from the
// current preset in each driven step, so changing that preset without calling this mixes its
// strengths with the old switches.
void CarController::ApplyPreset(const HandlingPreset& preset) {
    useABS = preset.abs;
    useTCS = preset.tcs;
    useESP = preset.esp;
    useSteeringHelper = preset.useSteeringHelper;
    useCounterSteering = preset.counterSteering;
}

float CarController::finalDriveRatio() const {
    const WheelCollider* wheel = rearLeftWheelCollider ? rearLeftWheelCollider.get() : frontLeftWheelCollider.get();
    const float radius = wheel ? wheel->radius : 0.33f;
    const float top = gearRatios.empty() ? 1.0f : gearRatios.back();
    const float wheelTurn = std::max(maxSpeed * kTopGearHeadroom / 3.6f, 1.0f) / radius;  // rad/s
    return maxEngineRpm / kRadPerSecToRpm / (wheelTurn * top);
}

// Scales maxEngineTorque by a curve that is 0.55 up to minEngineRpm, 1 at peakTorqueRpm and 0.7 at
// maxEngineRpm. With 1000 and 4000 as the first two, 2500 rpm gives t = 0.5 and a shape of 0.55 +
// 0.45 * 0.75 = 0.8875.
float CarController::EngineTorque(float rpm) const {
    if (rpm <= 0.0f) return 0.0f;
    float shape;
    if (rpm < peakTorqueRpm) {
        const float t = std::clamp((rpm - minEngineRpm) / std::max(peakTorqueRpm - minEngineRpm, 1.0f), 0.0f, 1.0f);
        shape = 0.55f + 0.45f * t * (2.0f - t);
    } else if (rpm <= maxEngineRpm) {
        const float t = (rpm - peakTorqueRpm) / std::max(maxEngineRpm - peakTorqueRpm, 1.0f);
        shape = 1.0f - 0.3f * t * t;
    } else {
        // Past the limit the torque fades out within another tenth of the range.
        shape = 0.7f * std::max(0.0f, 1.0f - (rpm - maxEngineRpm) / (0.1f * maxEngineRpm));
    }
    // Turbo adds nothing up to 45% of the limit, then rises evenly to 15% more at 75%: with a
    // limit of 8000, from 3600 to 6000 rpm.
    if (useTurbo) shape *= 1.0f + 0.15f * std::clamp((rpm - 0.45f * maxEngineRpm) / (0.3f * maxEngineRpm), 0.0f, 1.0f);
    return shape * maxEngineTorque;
}

DriverInput CarController::ReadInput() const {
    if (!canControl || customizationMode) return {};
    if (externalController) return externalInput_;
    DriverInput in;
    const float vertical = Input::GetAxis("Vertical");
    in.throttle = std::max(vertical, 0.0f);
    in.brake = std::max(-vertical, 0.0f);
    in.steer = Input::GetAxis("Horizontal");
    in.handbrake = Input::GetKey(KeyCode::Space) || Input::GetGamepadButton(0, GamepadButton::A) ? 1.0f : 0.0f;
    in.nitro = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ||
                       Input::GetGamepadButton(0, GamepadButton::B)
                   ? 1.0f
                   : 0.0f;
    in.throttle = std::max(in.throttle, Input::GetGamepadAxis(0, GamepadAxis::TriggerRight));
    in.brake = std::max(in.brake, Input::GetGamepadAxis(0, GamepadAxis::TriggerLeft));
    // The on-screen controls and the automation hold these; they win over the devices.
    if (Input::IsControlHeld("throttle")) in.throttle = Input::GetControl("throttle");
    if (Input::IsControlHeld("brake")) in.brake = Input::GetControl("brake");
    if (Input::IsControlHeld("steer")) in.steer = Input::GetControl("steer");
    if (Input::IsControlHeld("handbrake")) in.handbrake = Input::GetControl("handbrake");
    if (Input::IsControlHeld("nitro")) in.nitro = Input::GetControl("nitro");
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    in.handbrake = std::clamp(in.handbrake, 0.0f, 1.0f);
    in.nitro = std::clamp(in.nitro, 0.0f, 1.0f);
    return in;
}

void CarController::ShiftTo(int gear) {
    currentGear = gear;
    changingGear = true;
    shiftTimer_ = gearShiftTime;
    if (gearSound && gearSound->isActiveAndEnabled()) gearSound->Play();
}

// Runs near the end of a step, so a new gear first affects the torque of the next one. While a
// shift is under way it only counts the time down, which rules out a second shift.
void CarController::UpdateGearbox(float gas, float dt) {
    if (changingGear) {
        shiftTimer_ -= dt;
        if (shiftTimer_ <= 0.0f) changingGear = false;
        return;
    }
    if (reversing) return;
    const int last = static_cast<int>(gearRatios.size()) - 1;
    currentGear = std::clamp(currentGear, 0, last);
    const float upRpm = gearShiftingThreshold * maxEngineRpm;
    // Upshifts need forward motion above 5 km/h and some gas, so revving at a standstill or
    // coasting does not climb the gears.
    if (currentGear < last && engineRpm > upRpm && forwardSpeed > 5.0f && gas > 0.05f) {
        ShiftTo(currentGear + 1);
        if (ParticleSystem* flame = Particles(exhaustFlame); flame && useExhaustFlame) flame->Emit(6);
        return;
    }
    if (currentGear > 0) {
        // The engine speed the next lower gear would give at the same wheel speed. At 3000 rpm
        // with ratios 2 and 1.5 that is 4000; with upRpm at 5250 the bound is 4200, so it shifts
        // down. The factor 0.8 keeps a fresh upshift, whose old gear would still sit near upRpm,
        // from being undone.
        const float lowerRpm = engineRpm * gearRatios[currentGear - 1] / gearRatios[currentGear];
        if (lowerRpm < 0.8f * upRpm) ShiftTo(currentGear - 1);
    }
}

// Turns the steer input into a front wheel angle in degrees, moved by at most steerSpeed * dt, so
// it must run once per step. The result stays in currentSteerAngle_, which ApplyAids reads for
// stability control.
float CarController::SteeringFor(float steer, float dt) {
    const HandlingPreset& preset = VehicleSettings::Get().currentPreset();
    const float speedShare = steeringSensitivity ? std::clamp(speed / 200.0f, 0.0f, 1.0f) : 0.0f;
    // The lock shrinks with speed up to 200 km/h and never exceeds steerAngle. With steerAngle 40
    // and highSpeedSteerAngle 10, 100 km/h gives 40 - 30 * 0.5 = 25 degrees.
    const float lock = steerAngle + (std::min(preset.highSpeedSteerAngle, steerAngle) - steerAngle) * speedShare;
    float target = steer * lock;

    const glm::vec3 local = glm::inverse(stepRotation_) * body_->velocity();
    // At a crawl or in reverse the slip angle would swing widely or point backwards, so it counts
    // only above 4 m/s forward.
    if (useCounterSteering && local.z > 4.0f) {
        // Steer into the slide: the angle between where the car points and where it goes.
        const float slip = glm::degrees(std::atan2(local.x, local.z));
        target += slip * preset.counterSteeringFactor;
    }
    const auto ws = wheels();
    float frontSlide = 0.0f;
    for (int i : {kFrontLeft, kFrontRight}) {
        if (ws[i] && ws[i]->isGrounded()) frontSlide = std::max(frontSlide, std::abs(ws[i]->sidewaysSlip()));
    }
    // Sliding front tyres gain nothing from more lock: take some back.
    target *= 1.0f - preset.tractionHelper * std::clamp(frontSlide / 5.0f, 0.0f, 1.0f);
    // The bound is the full steerAngle, not lock, so counter-steering can go past the reduced
    // high-speed lock.
    target = std::clamp(target, -steerAngle, steerAngle);
    currentSteerAngle_ = Approach(currentSteerAngle_, target, steerSpeed * dt);
    return currentSteerAngle_;
}

// Pushes the body up at the more compressed side and down at the other, which resists roll.
// Compressions of 0.08 left and 0.05 right with a stiffness of 10000 give 300 up on the left and
// 300 down on the right.
void CarController::ApplyAntiRoll(WheelCollider* left, WheelCollider* right, float stiffness) {
    if (!left || !right || !left->isActiveAndEnabled() || !right->isActiveAndEnabled()) return;
    const float force = (left->compression() - right->compression()) * stiffness;
    const glm::vec3 up = StepUp();
    if (left->isGrounded()) body_->AddForceAtPosition(up * force, left->wheelCenter());
    if (right->isGrounded()) body_->AddForceAtPosition(-up * force, right->wheelCenter());
}

void CarController::ApplyAids(const HandlingPreset& preset) {
    const auto ws = wheels();
    int grounded = 0;
    for (WheelCollider* w : ws) grounded += w && w->isActiveAndEnabled() && w->isGrounded() ? 1 : 0;

    ApplyAntiRoll(ws[kFrontLeft], ws[kFrontRight], preset.antiRoll);
    ApplyAntiRoll(ws[kRearLeft], ws[kRearRight], preset.antiRoll);

    const glm::vec3 velocity = body_->velocity();
    const float v = glm::length(velocity);
    body_->AddForce(-aeroDrag * v * velocity);
    const glm::vec3 up = StepUp();
    if (grounded > 0) body_->AddForce(-up * preset.downforce * v * v);

    const float yaw = Yaw(StepForward());
    // The yaw jumps at ±π, so the difference is brought back into that range: from 3.1 to -3.1 is
    // -6.2, which becomes about 0.08. Without a known previous yaw the turn counts as 0.
    float turned = yawKnown_ ? yaw - previousYaw_ : 0.0f;
    if (turned > glm::pi<float>()) turned -= 2.0f * glm::pi<float>();
    if (turned < -glm::pi<float>()) turned += 2.0f * glm::pi<float>();
    // Stored before the return below, so that turning done in the air is not applied in one go on
    // landing.
    previousYaw_ = yaw;
    yawKnown_ = true;
    if (grounded < 3) return;

    if (useSteeringHelper && preset.steeringHelper > 0.0f) {
        // The velocity turns with the body, so that the car goes where it points.
        const glm::quat turn = glm::angleAxis(turned * preset.steeringHelper, glm::vec3(0.0f, 1.0f, 0.0f));
        // steeringHelper is the share of the body's turn passed on: at 0.5, a turn of 0.04 rad
        // turns the velocity by 0.02 and keeps its length.
        body_->SetVelocity(turn * velocity);
    }
    if (useESP && speed > 20.0f) {
        const WheelCollider* front = ws[kFrontLeft];
        const WheelCollider* rear = ws[kRearLeft];
        const float wheelbase = front && rear ? std::max(glm::length(front->transform().position() - rear->transform().position()), 1.0f)
                                              : 2.6f;
        const float vf = forwardSpeed / 3.6f;
        // The yaw rate the front wheels ask for, in rad/s: at 20 m/s, 5 degrees and a wheelbase of
        // 2.6 it is 20 * 0.0875 / 2.6, about 0.67. With friction and frontGrip of 1 the clamp
        // below lowers it to 9.81 / 20, about 0.49, so the aid does not demand more turn than the
        // grip allows.
        float wanted = vf * std::tan(glm::radians(currentSteerAngle_)) / wheelbase;
        const float grip = (front ? front->friction : 1.0f) * preset.frontGrip * kGravity / std::max(std::abs(vf), 1.0f);
        wanted = std::clamp(wanted, -grip, grip);
        const float yawRate = glm::dot(body_->angularVelocity(), up);
        const float error = yawRate - wanted;
        if (std::abs(error) > 0.05f) body_->AddTorque(-up * (preset.espStrength * error), ForceMode::Acceleration);
    }
}

// Has to run after the physics step and before the next FixedUpdate, so that the next step starts
// from the rotation physics left and not from one the transform took on in between.
void CarController::AfterPhysicsStep() {
    stepRotation_ = transform().rotation();
    stepPoseKnown_ = true;
}

void CarController::TakeStepPose() {
    if (!stepPoseKnown_) {
        stepPosition_ = transform().position();
        stepRotation_ = transform().rotation();
        return;
    }
    // The root's position is worked back from the centre of mass: a world centre at height 0.5
    // with a local offset of -0.2 and no rotation puts the root at 0.7. stepRotation_ already
    // holds what AfterPhysicsStep kept.
    stepPosition_ = body_->worldCenterOfMass() - stepRotation_ * body_->centerOfMass();
}

void CarController::FixedUpdate() {
    if (!body_ || !body_->isActiveAndEnabled()) return;
    const float dt = Time::kFixedStep;
    const auto ws = wheels();
    // The loops below use ws[i] without a null test, so all four must exist.
    if (!ws[0] || !ws[1] || !ws[2] || !ws[3]) {
        if (!reportedMissingWheels_) {
            Log::Line("[CarController] " + gameObject().name + ": a wheel collider is missing; the car cannot drive");
            reportedMissingWheels_ = true;
        }
        return;
    }
    if (body_->isKinematic) {
        // Held still (a countdown, the garage's stand): no driving, but the smoke preview shows.
        speed = forwardSpeed = 0.0f;
        UpdateSmoke();
        return;
    }

    TakeStepPose();
    input = ReadInput();
    const glm::vec3 velocity = body_->velocity();
    speed = glm::length(velocity) * 3.6f;
    forwardSpeed = glm::dot(velocity, StepForward()) * 3.6f;

    // Reverse: the brake held at a standstill engages it, the throttle held at a standstill leaves it.
    const bool standing = std::abs(forwardSpeed) < 2.0f;
    // The hold of 0.15 s separates braking to a stop from asking for reverse; letting go of the
    // brake before then starts the count anew. Gear 0 is set so that the car leaves reverse in its
    // first gear.
    if (!reversing && standing && input.brake > 0.1f && input.throttle < 0.1f) {
        reverseHold_ += dt;
        if (reverseHold_ >= 0.15f) {
            reversing = true;
            currentGear = 0;
        }
    } else if (reversing && standing && input.throttle > 0.1f && input.brake < 0.1f) {
        reversing = false;
        reverseHold_ = 0.0f;
    } else if (!reversing) {
        reverseHold_ = 0.0f;
    }
    // In reverse the pedals swap roles: the brake drives backwards and the throttle slows the car.
    const float gas = reversing ? input.brake : input.throttle;
    const float pedal = reversing ? input.throttle : input.brake;

    const HandlingPreset& preset = VehicleSettings::Get().currentPreset();
    const bool frontDriven = drivetrain != Drivetrain::RWD;
    const bool rearDriven = drivetrain != Drivetrain::FWD;
    float wheelTurn = 0.0f;
    int driven = 0;
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        if ((front && frontDriven) || (!front && rearDriven)) {
            if (!ws[i]->isActiveAndEnabled()) continue;
            wheelTurn += std::abs(ws[i]->angularVelocity());
            ++driven;
        }
    }
    wheelTurn = driven ? wheelTurn / driven : 0.0f;

    const float ratio = (reversing ? reverseRatio : gearRatios[std::clamp(currentGear, 0, int(gearRatios.size()) - 1)]) *
                        finalDriveRatio();
    float targetRpm = 0.0f;
    if (engineRunning) {
        const float fromWheels = wheelTurn * ratio * kRadPerSecToRpm;
        // The engine may turn faster than the wheels demand, as through a slipping clutch. With
        // minEngineRpm 1000, maxEngineRpm 7000, clutchingThreshold 0.5 and full gas the floor is
        // 3500; during a shift it is 4200, or 2600 at half gas.
        float floor = minEngineRpm;
        if (changingGear) floor = minEngineRpm + gas * (0.6f * maxEngineRpm - minEngineRpm);
        else if (useClutchMargin) floor = minEngineRpm + gas * (clutchingThreshold * maxEngineRpm - minEngineRpm);
        targetRpm = std::max(fromWheels, floor);
    }
    // Closes a share of the gap per step, 30% if the step is 0.02 s; the min rules out
    // overshooting. Skipped while starting, since StartUp sets engineRpm itself then.
    if (!engineStarting) engineRpm += (targetRpm - engineRpm) * std::min(1.0f, 15.0f * dt);

    // nitroActive still holds the previous step's value here; it is decided again below from this
    // step's input.
    const float speedLimit = reversing ? maxReverseSpeed : maxSpeed + (nitroActive ? nitroSpeedBonus : 0.0f);
    fuelInput = engineRunning && !changingGear ? gas : 0.0f;
    if (useRevLimiter && engineRpm >= maxEngineRpm) fuelInput = 0.0f;
    // Fades the gas out over the last 2 km/h: with a limit of 200, a speed of 199 leaves half and
    // 200 none. Above the limit the engine only stops pushing; it does not brake.
    fuelInput *= std::clamp((speedLimit - std::abs(forwardSpeed)) / 2.0f, 0.0f, 1.0f);

    nitroActive = useNOS && engineRunning && input.nitro > 0.5f && nitro > 0.0f && gas > 0.1f && !reversing;
    if (nitroActive) nitro = std::max(nitro - nitroDrainRate * dt, 0.0f);
    else nitro = std::min(nitro + nitroRefillRate * dt, 100.0f);
    if (ParticleSystem* flame = Particles(exhaustFlame); flame && nitroActive) flame->Emit(1);

    const float boost = nitroActive ? 1.0f + nitroTorqueBoost : 1.0f;
    // Torque for the driven wheels together. The shares below sum to 1: with awdFrontShare 0.4
    // each front wheel gets 0.2 and each rear one 0.3.
    float axleTorque = EngineTorque(engineRpm) * fuelInput * boost * ratio * drivetrainEfficiency;
    if (reversing) axleTorque = -axleTorque;
    std::array<float, 4> torque{};
    switch (drivetrain) {
        case Drivetrain::FWD: torque = {0.5f, 0.5f, 0.0f, 0.0f}; break;
        case Drivetrain::RWD: torque = {0.0f, 0.0f, 0.5f, 0.5f}; break;
        case Drivetrain::AWD: {
            const float f = 0.5f * awdFrontShare, r = 0.5f * (1.0f - awdFrontShare);
            torque = {f, f, r, r};
            break;
        }
    }

    const float steer = SteeringFor(input.steer, dt);
    const bool handbrake = input.handbrake > 0.5f;
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = ws[i];
        if (!w->isActiveAndEnabled()) continue;
        const bool front = i < 2;
        WheelDrive d;
        d.steerAngle = front ? steer : 0.0f;
        d.driveTorque = axleTorque * torque[i];
        d.brakeTorque = pedal * brakeTorque * (front ? 1.0f : rearBrakeShare);
        if (!front) d.brakeTorque += input.handbrake * handbrakeTorque;
        d.locked = !front && handbrake;
        d.abs = useABS;
        d.tcs = useTCS;
        d.grip = front ? preset.frontGrip : preset.rearGrip;
        w->Simulate(*body_, stepPosition_, stepRotation_, d, dt);
        // Kept in the car's own space, so that PlaceWheelModels can put the wheel on the car's
        // current transform in frames between steps.
        wheelLocalCenters_[i] = glm::inverse(stepRotation_) * (w->wheelCenter() - stepPosition_);
        wheelLocalKnown_[i] = true;
    }
    ApplyAids(preset);
    UpdateGearbox(gas, dt);
    UpdateSmoke();
}

void CarController::UpdateSmoke() {
    const auto ws = wheels();
    for (size_t i = 0; i < wheelSmoke.size() && i < 4; ++i) {
        ParticleSystem* smoke = Particles(wheelSmoke[i]);
        WheelCollider* w = ws[i];
        if (!smoke || !w) continue;
        // forceWheelSmoke needs neither a skid nor speed, which lets the smoke show on a car held
        // still. Off the ground the emitter stays at the last contact point.
        const bool pour = w->isActiveAndEnabled() && (forceWheelSmoke || (w->skidding() && speed > 5.0f));
        if (pour && w->isGrounded()) smoke->transform().SetPosition(w->contactPoint());
        if (pour && !smoke->isPlaying()) smoke->Play();
        if (!pour && smoke->isPlaying()) smoke->Stop();
    }
}

void CarController::Update() {
    if (repairNow) {
        if (!repaired) OnRepair();
        repaired = true;
        repairNow = false;
    }
    if (customizationMode && body_) transform().Rotate({0.0f, standTurnSpeed * Time::deltaTime(), 0.0f}, true);
    UpdateSounds();
}

void CarController::UpdateSounds() {
    const float rev = std::clamp(engineRpm / std::max(maxEngineRpm, 1.0f), 0.0f, 1.2f);
    if (AudioSource* engine = engineSound.get(); engine && engine->isActiveAndEnabled()) {
        const bool audible = engineRunning || engineStarting;
        if (audible && !engine->isPlaying()) engine->Play();
        if (!audible && engine->isPlaying()) engine->Stop();
        // Half revs give a pitch of 1.2; rev is capped at 1.2, so the pitch tops out at 2.18.
        engine->pitch = 0.5f + 1.4f * rev;
        engine->volume = 0.35f + 0.65f * fuelInput;
    }
    if (AudioSource* skid = skidSound.get(); skid && skid->isActiveAndEnabled()) {
        float slide = 0.0f;
        for (WheelCollider* w : wheels()) {
            if (w && w->skidding()) slide = std::max(slide, std::max(std::abs(w->forwardSlip()), std::abs(w->sidewaysSlip())));
        }
        const bool squeal = slide > 0.0f && speed > 5.0f;
        if (squeal && !skid->isPlaying()) skid->Play();
        if (!squeal && skid->isPlaying()) skid->Stop();
        skid->volume = std::clamp(slide / 10.0f, 0.0f, 1.0f);
    }
    if (AudioSource* beep = reversingSound.get(); beep && beep->isActiveAndEnabled()) {
        const bool on = reversing && engineRunning;
        if (on && !beep->isPlaying()) beep->Play();
        if (!on && beep->isPlaying()) beep->Stop();
    }
}

void CarController::LateUpdate() { PlaceWheelModels(); }

void CarController::PlaceWheelModels() {
    const auto ws = wheels();
    const auto models = wheelModels();
    const glm::quat carRotation = transform().rotation();
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = ws[i];
        Object* model = models[i];
        // A wheel whose collider was switched off (thrown by an explosion) is left to physics.
        if (!w || !model || !w->isActiveAndEnabled() || !wheelLocalKnown_[i]) continue;
        // Even indices are the left wheels; the sign mirrors the camber between the two sides.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const glm::quat steer = glm::angleAxis(glm::radians(w->steerAngle()), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::quat lean = glm::angleAxis(glm::radians(w->camber * side), glm::vec3(0.0f, 0.0f, -1.0f));
        const glm::quat roll = glm::angleAxis(glm::radians(w->rotationAngle()), glm::vec3(1.0f, 0.0f, 0.0f));
        // The rotations apply from right to left: the wheel rolls about its own axle, then leans,
        // then steers, and then takes the car's rotation. With the roll applied later, a steered
        // or leaning wheel would wobble as it turns.
        model->transform().SetPositionAndRotation(transform().TransformPoint(wheelLocalCenters_[i]),
                                                  carRotation * steer * lean * roll);
    }
}

void CarController::StartEngine() {
    if (engineRunning || engineStarting) return;
    SoundManager::PlayEffect("EngineStart");
    startUp_ = StartSequence(StartUp());
}

Sequence CarController::StartUp() {
    engineStarting = true;
    // The starter turns the engine over, then it catches and settles at idle.
    const double began = Time::time();
    while (Time::time() - began < startupTime) {
        const float t = static_cast<float>((Time::time() - began) / std::max(startupTime, 0.01f));
        // In shares of minEngineRpm: up to 0.3 in the first 60% of the time, then up to 1.2. With
        // 1000, t = 0.3 gives 150 and t = 0.8 gives 750.
        engineRpm = minEngineRpm * (t < 0.6f ? 0.3f * t / 0.6f : 0.3f + 0.9f * (t - 0.6f) / 0.4f);
        co_await NextFrame();
    }
    engineRpm = minEngineRpm;
    engineStarting = false;
    engineRunning = true;
}

// Stops a start-up under way first, or the sequence would go on overwriting engineRpm. The max
// keeps an engine that still turns fast from dropping to idle.
void CarController::StartEngineInstant() {
    if (startUp_) StopSequence(startUp_);
    startUp_ = 0;
    engineStarting = false;
    engineRunning = true;
    engineRpm = std::max(engineRpm, minEngineRpm);
}

// engineRpm is left alone here and eases to 0 in the driven steps, as targetRpm is 0 without a
// running engine.
void CarController::KillEngine() {
    if (startUp_) StopSequence(startUp_);
    startUp_ = 0;
    engineStarting = false;
    engineRunning = false;
    fuelInput = 0.0f;
}

// Sets the car upright on its present heading, raised by kResetLift and at rest. Returns false and
// changes nothing when the car is too fast, kinematic or without a body.
bool CarController::ResetCar() {
    if (!body_ || body_->isKinematic || glm::length(body_->velocity()) * 3.6f >= kResetMaxSpeed) return false;
    const float yaw = Yaw(transform().forward());
    transform().SetPositionAndRotation(transform().position() + glm::vec3(0.0f, kResetLift, 0.0f),
                                       glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    body_->SetVelocity(glm::vec3(0.0f));
    body_->SetAngularVelocity(glm::vec3(0.0f));
    for (WheelCollider* w : wheels()) {
        if (w) w->ResetState();
    }
    // Clears what the old pose left behind: otherwise the next step would read the jump as a turn
    // and work from the old rotation.
    yawKnown_ = false;
    stepPoseKnown_ = false;
    return true;
}

// Stores the pose on entry and restores it on leaving, so the turning on the stand leaves no
// trace. Without a body only the flag changes.
void CarController::SetCustomizationMode(bool on) {
    if (on == customizationMode) return;
    customizationMode = on;
    if (!body_) return;
    if (on) {
        standPosition_ = transform().position();
        standRotation_ = transform().rotation();
        body_->SetKinematic(true);
        currentSteerAngle_ = 0.0f;
        return;
    }
    transform().SetPositionAndRotation(standPosition_, standRotation_);
    body_->SetKinematic(false);
    for (WheelCollider* w : wheels()) {
        if (w) w->ResetState();
    }
    yawKnown_ = false;
    stepPoseKnown_ = false;
}

void CarController::PlayCrashSound() {
    if (crashSounds.empty()) return;
    AudioSource* sound = crashSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(crashSounds.size())))].get();
    if (!sound || sound->isPlaying()) return;
    Log::Line("crashSound.Play()");
    sound->Play();
}

void CarController::SpawnContactParticles(const glm::vec3& point) {
    ParticleSystem* sparks = Particles(contactSparks);
    if (!sparks) return;
    sparks->transform().SetPosition(point);
    sparks->Emit(12);
}

// Eases the car-space contact point and velocity over time. With scrapeContacts at 0 a contact is
// taken whole; later ones close 30% of the gap, so 1.0 followed by 2.0 gives 1.3.
void CarController::AddScrape(const glm::vec3& localPosition, const glm::vec3& localVelocity, int count) {
    // Eased so that one odd contact does not jerk the state around.
    const float ease = scrapeContacts > 0 ? 0.3f : 1.0f;
    scrapePosition += (localPosition - scrapePosition) * ease;
    scrapeVelocity += (localVelocity - scrapeVelocity) * ease;
    scrapeContacts = count;
}

void CarController::OnCollisionEnter(const Collision& collision) { OnCarCollision(collision); }

void CarController::OnCollisionStay(const Collision& collision) { OnCarCollisionStay(collision); }

void CarController::OnCarCollision(const Collision& collision) {
    // minimumCollisionForce is compared with a speed, the length of the relative velocity. The
    // test for empty contacts also protects the front() below.
    if (collision.contacts.empty() || glm::length(collision.relativeVelocity) < minimumCollisionForce) return;
    PlayCrashSound();
    if (useDamage) SpawnContactParticles(collision.contacts.front().point);
}

void CarController::OnCarCollisionStay(const Collision& collision) {
    if (collision.contacts.empty()) return;
    glm::vec3 point(0.0f);
    for (const ContactPoint& c : collision.contacts) point += c.point;
    point /= static_cast<float>(collision.contacts.size());
    const glm::vec3 along = -collision.relativeVelocity;
    AddScrape(transform().InverseTransformPoint(point), transform().InverseTransformDirection(along),
              static_cast<int>(collision.contacts.size()));
    // Metal dragged along something fast enough throws a few sparks.
    if (glm::length(along) > 4.0f) {
        if (ParticleSystem* sparks = Particles(contactSparks)) {
            sparks->transform().SetPosition(point);
            sparks->Emit(2);
        }
    }
}

}  // namespace engine
