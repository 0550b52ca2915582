#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CarEffects.h"
#include "platform/vehicle/CarEngine.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/DriverInputSource.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/DrivingAids.h"
#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/HandlingPreset.h"
#include "platform/vehicle/WheelCollider.h"
#include "platform/vehicle/WheelModels.h"
#include "platform/vehicle/controls/VehicleGauges.h"

namespace engine {

class AudioSource;
class Light;
class Object;
class Rigidbody;
struct Collision;

// The car's main component, on the car's root object next to its Rigidbody.
// Four raycast wheels (WheelCollider) carry the car; an engine with a torque
// curve and an automatic gearbox drives the front, rear or all wheels; the
// driver's throttle, brake, steering, handbrake and nitro come from the
// player's keyboard, gamepad and virtual controls ("throttle", "brake",
// "steer", "handbrake", "nitro") or, with externalController set, from
// SetExternalInput (the AI driver). The driving aids of the handling preset
// (VehicleSettings) help on top.
//
// Reverse: hold the brake at a standstill; the brake then drives backwards
// and the throttle brakes, until the throttle is held at a standstill.
//
// Collisions go to OnCarCollision, which plays a crash sound and throws
// sparks; the game's collision hook derives from this class, overrides it and
// takes the collision handling over (it may call PlayCrashSound and
// SpawnContactParticles itself). A derived class that overrides one of the
// lifecycle calls below (Awake, Start, FixedUpdate, Update, LateUpdate,
// AfterPhysicsStep) calls this class's own first: the car depends on them.
//
// The fields below are the car's settings and state; the work is done by its
// parts, one job each: DriverInputSource (what the driver asks), CarEngine,
// Gearbox, DrivingAids (steering and the aids), WheelModels (the wheels the
// player sees) and CarEffects (sounds, smoke, sparks, flames).
class CarController : public Component, public VehicleGauges {
public:
    // --- What the dashboard shows.
    float speedKmh() const override { return speed; }
    float rpm() const override { return engineRpm; }
    int gear() const override { return reversing ? -1 : currentGear + 1; }
    float nitroAmount() const override { return nitro / 100.0f; }
    bool isDrivenByPlayer() const override { return !externalController; }

    // --- Wheels: colliders and the models they move, front left, front right, rear left, rear right.
    Ref<WheelCollider> frontLeftWheelCollider;
    Ref<WheelCollider> frontRightWheelCollider;
    Ref<WheelCollider> rearLeftWheelCollider;
    Ref<WheelCollider> rearRightWheelCollider;
    Ref<Object> frontLeftWheelTransform;
    Ref<Object> frontRightWheelTransform;
    Ref<Object> rearLeftWheelTransform;
    Ref<Object> rearRightWheelTransform;

    // --- Engine and gearbox.
    float maxEngineTorque = 320.0f;  // N m at peakTorqueRpm
    float minEngineRpm = 800.0f;     // idle
    float peakTorqueRpm = 4200.0f;
    float maxEngineRpm = 6500.0f;
    float maxSpeed = 220.0f;         // km/h; the top gear is geared to reach it
    float maxReverseSpeed = 40.0f;   // km/h
    std::vector<float> gearRatios{3.4f, 2.2f, 1.55f, 1.2f, 0.98f, 0.82f};
    float reverseRatio = 3.3f;
    float gearShiftingThreshold = 0.88f;  // share of maxEngineRpm at which the gearbox shifts up
    float clutchingThreshold = 0.35f;     // share of maxEngineRpm the slipping clutch holds at a launch
    float gearShiftTime = 0.25f;          // game seconds without drive while a gear changes
    float drivetrainEfficiency = 0.88f;
    Drivetrain drivetrain = Drivetrain::RWD;
    float awdFrontShare = 0.4f;           // share of the torque the front axle gets with AWD
    float aeroDrag = 0.42f;               // N per (m/s)^2 against the motion
    float startupTime = 1.0f;             // game seconds of StartEngine's start-up sequence
    bool runEngineAtAwake = true;         // the engine is running when the car appears

    // --- Brakes and steering.
    float brakeTorque = 2600.0f;      // N m on each front wheel at full brake
    float rearBrakeShare = 0.6f;      // rear wheels get this share of brakeTorque
    float handbrakeTorque = 5000.0f;  // N m on each rear wheel
    float steerAngle = 36.0f;         // degrees of full lock at low speed
    float steerSpeed = 220.0f;        // degrees per second the wheels turn towards the input
    glm::vec3 centerOfMass{0.0f, 0.45f, 0.0f};  // m in the car's axes from its origin, set at start

    // --- Equipment and driving aids (the car's customisation).
    bool useABS = true;
    bool useTCS = true;
    bool useESP = false;
    bool useSteeringHelper = true;
    bool useCounterSteering = false;
    bool steeringSensitivity = true;  // less lock as speed rises
    bool useNOS = true;
    bool useTurbo = false;            // more torque high in the rev range
    bool useExhaustFlame = false;     // flames from the exhaust on upshifts
    bool useRevLimiter = true;        // fuel cut at maxEngineRpm; off, the torque fades past it
    bool useClutchMargin = true;      // the clutch slips at a launch, keeping the revs up
    float nitro = 100.0f;             // 0..100, burns while used and refills while not
    float nitroDrainRate = 10.0f;     // amount per game second while burning
    float nitroRefillRate = 4.0f;     // amount per game second while not
    float nitroTorqueBoost = 1.0f;    // extra share of engine torque while burning
    float nitroSpeedBonus = 30.0f;    // km/h above maxSpeed while burning

    // --- Control.
    bool canControl = true;           // off: inputs are ignored and the car rolls free
    bool externalController = false;  // driven by the computer through SetExternalInput
    bool customizationMode = false;   // on its stand: held still, turning (SetCustomizationMode)
    float standTurnSpeed = 12.0f;     // degrees per game second the stand turns
    bool forceWheelSmoke = false;     // tyre smoke pours out whether the tyres slide or not (garage preview)

    // --- Damage (the game's collision hook reads these).
    bool useDamage = true;
    float minimumCollisionForce = 5.0f;  // m/s of relative speed below which a collision is ignored
    float damageMultiplier = 1.0f;
    glm::vec3 localVector{0.0f};         // the latest collision vector, car axes
    bool repaired = true;                // false once damaged, true after a repair
    bool repairNow = false;              // a repair is asked for; cleared when it is done

    // --- Sounds and effects; any may be unset.
    Ref<AudioSource> engineSound;     // loop; pitch follows the revs
    Ref<AudioSource> gearSound;       // one-shot on each gear change
    Ref<AudioSource> skidSound;       // loop; volume follows the tyres' slide
    Ref<AudioSource> reversingSound;  // loop while reversing
    std::vector<Ref<AudioSource>> crashSounds;
    // Particle effects by object (a ParticleSystem on each): sparks at contacts,
    // flames at the exhaust, tyre smoke under each wheel in wheel order.
    Ref<Object> contactSparks;
    Ref<Object> exhaustFlame;
    std::vector<Ref<Object>> wheelSmoke;
    std::vector<Ref<Light>> headlights;

    // --- State, written by the car each physics step.
    float speed = 0.0f;          // km/h, length of the velocity: never negative (forwardSpeed has the sign)
    float forwardSpeed = 0.0f;   // km/h along the car's forward axis, negative backwards
    float engineRpm = 0.0f;
    int currentGear = 0;         // 0 is first gear; see reversing
    bool reversing = false;      // in reverse gear
    bool changingGear = false;
    bool engineRunning = false;
    bool engineStarting = false; // StartEngine's sequence is running
    float fuelInput = 0.0f;      // 0..1: the throttle the engine gets this step (0 while stopped)
    bool nitroActive = false;
    DriverInput input;           // what the driver asks for this step, after canControl

    // --- Scraping contacts (AddScrape): eased towards the latest, car axes.
    glm::vec3 scrapePosition{0.0f};  // m
    glm::vec3 scrapeVelocity{0.0f};  // m/s
    int scrapeContacts = 0;

    Rigidbody* body() const { return body_; }
    // The four wheel colliders in wheel order; entries may be null.
    std::array<WheelCollider*, 4> wheels() const;
    // The four wheel models in wheel order; entries may be null.
    std::array<Object*, 4> wheelModels() const;
    static constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

    // Starts the engine through a short start-up sequence (the revs rise, then it runs).
    void StartEngine();
    // The engine runs from now on.
    void StartEngineInstant();
    void KillEngine();
    // Sets the car upright where it stands, heading kept, lifted clear of the
    // ground; only below 5 km/h and when the body is not kinematic. Returns
    // whether it did.
    bool ResetCar();
    // The computer driver's input; used while externalController is set.
    void SetExternalInput(const DriverInput& driverInput) { driverInput_.SetExternal(driverInput); }
    // Copies a handling preset's driving aids onto this car.
    void ApplyPreset(const HandlingPreset& preset);
    // On: the car stands kinematic on its stand, engine idle, input off, and
    // turns; off: it goes back to where it stood and can drive again.
    void SetCustomizationMode(bool on);
    // The final drive ratio that makes the top gear reach maxSpeed at the rev limit.
    float finalDriveRatio() const;
    // Engine torque in N m at an rpm with full throttle, without nitro.
    float EngineTorque(float rpm) const;

    // Plays one of crashSounds at random unless it is already playing.
    void PlayCrashSound();
    // Sparks, dust and grit at a world point.
    void SpawnContactParticles(const glm::vec3& point);
    // A scraping contact of this step: mean position and velocity in car axes, and their count.
    void AddScrape(const glm::vec3& localPosition, const glm::vec3& localVelocity, int count);

    // The car that automation and the game's controls drive: the first active
    // car that is not driven by the computer.
    static CarController* Current();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void AfterPhysicsStep() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

protected:
    // A collision began: by default a crash sound and sparks when it is
    // harder than minimumCollisionForce. Override to take the handling over.
    virtual void OnCarCollision(const Collision& collision);
    // Every physics step of a lasting contact; by default scraping sparks.
    virtual void OnCarCollisionStay(const Collision& collision);
    // The repair asked for by repairNow on a damaged car; the game's hook
    // repairs its parts here. repairNow is cleared after it.
    virtual void OnRepair() {}

private:
    void TakeStepPose();
    glm::vec3 StepForward() const { return stepRotation_ * glm::vec3(0.0f, 0.0f, 1.0f); }
    // The car stands where it was put by hand: the step pose and the heading are taken afresh.
    void Replaced();

    Rigidbody* body_ = nullptr;
    // The car's parts by job; each works on this car's fields.
    DriverInputSource driverInput_{*this};
    CarEngine engine_{*this};
    Gearbox gearbox_{*this};
    DrivingAids aids_{*this};
    WheelModels shownWheels_{*this};
    CarEffects effects_{*this};
    // The car's pose in the coming physics step. An interpolated body's
    // transform shows a blend of the last two steps during FixedUpdate, so the
    // rotation is kept from the end of each step (until the car is moved by
    // hand) and the position follows the body's centre of mass.
    glm::vec3 stepPosition_{0.0f};
    glm::quat stepRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool stepPoseKnown_ = false;
    glm::vec3 standPosition_{0.0f};
    glm::quat standRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    SequenceHandle startUp_ = 0;
    bool reportedMissingWheels_ = false;
};

}  // namespace engine
