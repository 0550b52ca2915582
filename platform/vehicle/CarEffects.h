#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace engine {

class CarController;
class Object;
class ParticleSystem;
enum class ParticlePreset;

// What the player hears and sees of a car besides its body and wheels: the
// engine, skid and reversing sounds, gear changes, crash sounds, tyre smoke,
// sparks and exhaust flames. Any of the car's sounds and effects may be unset.
class CarEffects {
public:
    explicit CarEffects(const CarController& car) : car_(car) {}

    // Each frame: the engine's pitch and volume follow the revs and the
    // throttle, the skid follows the tyres' slide, the reversing beep.
    void UpdateSounds();
    // Each physics step: tyre smoke pours from the wheels that slide.
    void UpdateSmoke();
    // A gear change (1 up, -1 down): its sound, and exhaust flames on an upshift.
    void GearChanged(int change);
    // A physics step with the nitro burning: a flame at the exhaust.
    void NitroBurning();
    // One of the car's crash sounds at random, unless it is already playing.
    void PlayCrashSound();
    // count sparks thrown at a world point.
    void Sparks(const glm::vec3& point, int count);
    // A puff of dust and a spray of grit where the car strikes something (a world point).
    void ImpactDust(const glm::vec3& point);

private:
    // The burst system kept in holder, made at the scene's root on first use.
    static ParticleSystem* Burst(Ref<Object>& holder, const char* name, ParticlePreset look, int maxParticles);

    static constexpr double kDustInterval = 0.15;  // game seconds between two clouds of a car

    const CarController& car_;
    Ref<Object> dust_;
    Ref<Object> debris_;
    double nextDust_ = 0.0;  // game time of the next cloud it may raise
};

}  // namespace engine
