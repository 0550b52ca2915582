/*
 * Runs one car by handing each job to a part object and keeping the shared results in its own
 * public fields. A physics step settles the car's pose, reads the driver, picks the direction,
 * asks the engine for torque, then simulates four wheels before the aids and the gearbox have
 * their turn. Wheel poses recorded in that step are put on the visible models in LateUpdate, while
 * sounds, repairs and the turning stand belong to Update. Whatever moves the car by hand must call
 * Replaced afterwards, because the step pose, the wheels and the heading all carry memory from one
 * step to the next.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/VehicleSettings.h"

namespace engine {

// Each string is the name a member is registered under, separate from the C++ name, so renaming a
// member leaves the registered name as it was. Values the car works out while running, such as
// speed and engineRpm, are not listed, and neither are customizationMode, forceWheelSmoke and the
// repair flags.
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

constexpr float kResetLift = 1.0f;    // m the car is raised by a manual reset
constexpr float kResetMaxSpeed = 5.0f; // km/h from which a manual reset is refused

}  // namespace

// Callers rely on this order: FixedUpdate takes indices 0 and 1 as the front axle and matches the
// engine's torque array by the same index, and wheelModels has to line up with it.
std::array<WheelCollider*, 4> CarController::wheels() const {
    return {frontLeftWheelCollider.get(), frontRightWheelCollider.get(), rearLeftWheelCollider.get(),
            rearRightWheelCollider.get()};
}

std::array<Object*, 4> CarController::wheelModels() const {
    return {frontLeftWheelTransform.get(), frontRightWheelTransform.get(), rearLeftWheelTransform.get(),
            rearRightWheelTransform.get()};
}

// Takes the first match in the order the object search returns, so with two player cars active
// that order decides. Returns nullptr when every active car is driven by the computer.
CarController* CarController::Current() {
    for (CarController* car : Object::FindObjectsOfType<CarController>()) {
        if (car->isActiveAndEnabled() && !car->externalController) return car;
    }
    return nullptr;
}

void CarController::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (!body_) Log::Line("[CarController] " + gameObject().name + ": no Rigidbody on the car; it cannot drive");
    // The behaviour preset's driving aids come first, so that a customisation
    // loaded when the scene starts has the last word on them.
    ApplyPreset(VehicleSettings::Get().currentPreset());
}

void CarController::Start() {
    // The value goes to the body before the driving code relies on it: TakeStepPose later reads
    // the centre back from the body, not from this field.
    if (body_) body_->SetCenterOfMass(centerOfMass);
    // Guarantees at least one forward gear for the gearbox, whatever list the scene supplied.
    if (gearRatios.empty()) {
        Log::Line("[CarController] " + gameObject().name + ": no gear ratios; using one of 1");
        gearRatios = {1.0f};
    }
    if (runEngineAtAwake) StartEngineInstant();
}

void CarController::ApplyPreset(const HandlingPreset& preset) {
    useABS = preset.abs;
    useTCS = preset.tcs;
    useESP = preset.esp;
    useSteeringHelper = preset.useSteeringHelper;
    useCounterSteering = preset.counterSteering;
}

float CarController::finalDriveRatio() const { return gearbox_.FinalDriveRatio(); }

float CarController::EngineTorque(float rpm) const { return engine_.EngineTorque(rpm); }

// Only the rotation needs keeping for the next TakeStepPose; the position can be worked out from
// the body. The flag stays set until Replaced clears it.
void CarController::AfterPhysicsStep() {
    stepRotation_ = transform().rotation();
    stepPoseKnown_ = true;
}

void CarController::TakeStepPose() {
    // Before the first finished step, or after the car was moved by hand, there is no kept
    // rotation that fits, so the transform itself is the pose.
    if (!stepPoseKnown_) {
        stepPosition_ = transform().position();
        stepRotation_ = transform().rotation();
        return;
    }
    // Steps back from the centre of mass to the car's origin. With no rotation, a centre at (10,
    // 1.45, 5) and a local offset of (0, 0.45, 0) give an origin of (10, 1, 5).
    stepPosition_ = body_->worldCenterOfMass() - stepRotation_ * body_->centerOfMass();
}

void CarController::FixedUpdate() {
    if (!body_ || !body_->isActiveAndEnabled()) return;
    const float dt = Time::kFixedStep;
    const auto ws = wheels();
    if (!ws[0] || !ws[1] || !ws[2] || !ws[3]) {
        // The flag limits the message to one; without it the log would get a line every physics
        // step.
        if (!reportedMissingWheels_) {
            Log::Line("[CarController] " + gameObject().name + ": a wheel collider is missing; the car cannot drive");
            reportedMissingWheels_ = true;
        }
        return;
    }
    if (body_->isKinematic) {
        // Held still (a countdown, the garage's stand): no driving, but the smoke preview shows.
        speed = forwardSpeed = 0.0f;
        effects_.UpdateSmoke();
        return;
    }

    // The pose comes first, because StepForward, the steering and every wheel below work from it.
    TakeStepPose();
    input = driverInput_.Read();
    const glm::vec3 velocity = body_->velocity();
    // Metres per second to km/h: 10 m/s becomes 36. The dot product below gives the signed share
    // along the car's nose, so a pure sideways slide has speed but almost no forwardSpeed.
    speed = glm::length(velocity) * 3.6f;
    forwardSpeed = glm::dot(velocity, StepForward()) * 3.6f;

    // Has to come before the pedals are assigned, since reversing decides which pedal drives. In
    // reverse with the brake fully held and the throttle free, gas is 1 and pedal is 0.
    gearbox_.SelectDirection(input, dt);
    const float gas = reversing ? input.brake : input.throttle;
    const float pedal = reversing ? input.throttle : input.brake;
    const std::array<float, 4> torque = engine_.Drive(gas, input, ws, gearbox_.Ratio(), dt);
    if (nitroActive) effects_.NitroBurning();

    const HandlingPreset& preset = VehicleSettings::Get().currentPreset();
    const float steer = aids_.Steer(input.steer, preset, stepRotation_, dt);
    const bool handbrake = input.handbrake > 0.5f;
    for (int i = 0; i < 4; ++i) {
        WheelCollider* w = ws[i];
        // A switched-off wheel is passed over entirely: it gets no forces, and its model gets no
        // new pose from this step.
        if (!w->isActiveAndEnabled()) continue;
        const bool front = i < 2;
        WheelDrive d;
        d.steerAngle = front ? steer : 0.0f;
        d.driveTorque = torque[i];
        // At the default settings a full pedal gives 2600 N m on a front wheel and 2600 * 0.6 =
        // 1560 on a rear one. A full handbrake adds 5000 to the rear, 6560 in all.
        d.brakeTorque = pedal * brakeTorque * (front ? 1.0f : rearBrakeShare);
        if (!front) d.brakeTorque += input.handbrake * handbrakeTorque;
        // Braking torque grows with the handbrake input from zero, but the wheel counts as locked
        // only above 0.5; exactly 0.5 still leaves it unlocked.
        d.locked = !front && handbrake;
        d.abs = useABS;
        d.tcs = useTCS;
        d.grip = front ? preset.frontGrip : preset.rearGrip;
        w->Simulate(*body_, stepPosition_, stepRotation_, d, dt);
        shownWheels_.Follow(i, w->wheelCenter(), stepPosition_, stepRotation_);
    }
    aids_.Apply(preset, stepRotation_);
    // A result of 0 means no gear change; any other value goes on to the effects.
    if (const int change = gearbox_.Update(gas, dt)) effects_.GearChanged(change);
    effects_.UpdateSmoke();
}

void CarController::Update() {
    // The request is cleared even when the car was not damaged, but OnRepair runs only if repaired
    // was false. Setting repairNow twice before an Update therefore repairs once.
    if (repairNow) {
        if (!repaired) OnRepair();
        repaired = true;
        repairNow = false;
    }
    // At the default 12 degrees per second, a full turn takes 30 seconds of game time.
    if (customizationMode && body_) transform().Rotate({0.0f, standTurnSpeed * Time::deltaTime(), 0.0f}, true);
    effects_.UpdateSounds();
}

void CarController::LateUpdate() { shownWheels_.Place(); }

// Does nothing while the engine runs or is already starting, so repeated calls neither restart the
// sequence nor replay the sound.
void CarController::StartEngine() {
    if (engineRunning || engineStarting) return;
    SoundManager::PlayEffect("EngineStart");
    startUp_ = StartSequence(engine_.StartUp());
}

void CarController::StartEngineInstant() {
    // A start-up sequence still under way must not go on writing engine state after the engine was
    // set running here.
    if (startUp_) StopSequence(startUp_);
    startUp_ = 0;
    engineStarting = false;
    engineRunning = true;
    // Lifts the revs to idle but never lowers them, so starting with the revs still high causes no
    // drop.
    engineRpm = std::max(engineRpm, minEngineRpm);
}

void CarController::KillEngine() {
    // Cancels a pending start too, otherwise the sequence could still bring the engine to life
    // after this call. The revs are left as they are here.
    if (startUp_) StopSequence(startUp_);
    startUp_ = 0;
    engineStarting = false;
    engineRunning = false;
    fuelInput = 0.0f;
}

bool CarController::ResetCar() {
    if (!body_ || body_->isKinematic || glm::length(body_->velocity()) * 3.6f >= kResetMaxSpeed) return false;
    const glm::vec3 forward = transform().forward();
    // Keeps only the compass direction of the nose, dropping pitch and roll. A nose along +x gives
    // atan2(1, 0), 90 degrees about the up axis, which turns +z back onto +x.
    const float yaw = std::atan2(forward.x, forward.z);
    transform().SetPositionAndRotation(transform().position() + glm::vec3(0.0f, kResetLift, 0.0f),
                                       glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    // Without clearing both velocities, the old motion and spin would carry on from the new pose.
    body_->SetVelocity(glm::vec3(0.0f));
    body_->SetAngularVelocity(glm::vec3(0.0f));
    Replaced();
    return true;
}

void CarController::SetCustomizationMode(bool on) {
    // Repeating the same mode must do nothing: a second "on" would overwrite the saved pose with
    // one the stand has already turned.
    if (on == customizationMode) return;
    customizationMode = on;
    if (!body_) return;
    if (on) {
        standPosition_ = transform().position();
        standRotation_ = transform().rotation();
        body_->SetKinematic(true);
        aids_.CentreSteering();
        return;
    }
    // The pose is restored while the body is still kinematic; only then is it released, and
    // Replaced drops the state that belonged to the stand.
    transform().SetPositionAndRotation(standPosition_, standRotation_);
    body_->SetKinematic(false);
    Replaced();
}

void CarController::Replaced() {
    for (WheelCollider* w : wheels()) {
        if (w) w->ResetState();
    }
    aids_.ForgetHeading();
    stepPoseKnown_ = false;
}

void CarController::PlayCrashSound() { effects_.PlayCrashSound(); }

void CarController::SpawnContactParticles(const glm::vec3& point) {
    effects_.Sparks(point, 12);
    effects_.ImpactDust(point);
}

// With no contact on record the new one is taken whole, otherwise 30% of the difference is added.
// From x = 1, a contact at 2 moves the stored position to 1.3. Passing a count of 0 makes the next
// contact count as a first one.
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
    // The empty check also protects the front() call below. At the default threshold, 4.9 m/s is
    // ignored and 5.0 is handled.
    if (collision.contacts.empty() || glm::length(collision.relativeVelocity) < minimumCollisionForce) return;
    PlayCrashSound();
    // Turning damage off silences the particles only; the crash sound has already played.
    if (useDamage) SpawnContactParticles(collision.contacts.front().point);
}

void CarController::OnCarCollisionStay(const Collision& collision) {
    if (collision.contacts.empty()) return;
    glm::vec3 point(0.0f);
    // Averages the contact points into one, so a long scrape counts as a single place on the car.
    // The early return above keeps the division from dividing by zero.
    for (const ContactPoint& c : collision.contacts) point += c.point;
    point /= static_cast<float>(collision.contacts.size());
    const glm::vec3 along = -collision.relativeVelocity;
    // The point is converted as a position and the velocity as a direction, so the car's own
    // location does not leak into the velocity.
    AddScrape(transform().InverseTransformPoint(point), transform().InverseTransformDirection(along),
              static_cast<int>(collision.contacts.size()));
    // Metal dragged along something fast enough throws a few sparks.
    if (glm::length(along) > 4.0f) effects_.Sparks(point, 2);
}

}  // namespace engine
