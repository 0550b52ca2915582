/*
 * Turns the car's state into sound and particles, reading the car through a const reference, so
 * none of the car's own fields are written here. Sounds and tyre smoke compare the wanted state
 * with isPlaying on every call and start or stop only on a difference. Gear changes, nitro,
 * crashes, sparks and dust are single events that fire when called. Dust and debris use objects
 * built on first need and share one timer.
 */
#include "platform/vehicle/CarEffects.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarController.h"

namespace engine {

namespace {

// The enabled particle system of an effect object, or nullptr.
ParticleSystem* Particles(const Ref<Object>& effect) {
    // An unset effect, a missing component and a disabled one all give nullptr, so callers need a
    // single test.
    ParticleSystem* p = effect ? effect->GetComponent<ParticleSystem>() : nullptr;
    return p && p->isActiveAndEnabled() ? p : nullptr;
}

}  // namespace

void CarEffects::UpdateSounds() {
    const CarController& c = car_;
    // The divisor is at least 1, so a maximum of 0 cannot divide by zero; the cap of 1.2 holds the
    // pitch below at 2.18 or less.
    const float rev = std::clamp(c.engineRpm / std::max(c.maxEngineRpm, 1.0f), 0.0f, 1.2f);
    if (AudioSource* engine = c.engineSound.get(); engine && engine->isActiveAndEnabled()) {
        const bool audible = c.engineRunning || c.engineStarting;
        if (audible && !engine->isPlaying()) engine->Play();
        if (!audible && engine->isPlaying()) engine->Stop();
        engine->pitch = 0.5f + 1.4f * rev;
        engine->volume = 0.35f + 0.65f * c.fuelInput;
    }
    if (AudioSource* skid = c.skidSound.get(); skid && skid->isActiveAndEnabled()) {
        float slide = 0.0f;
        for (WheelCollider* w : c.wheels()) {
            // Only skidding wheels count, and the worst slip in either direction wins, so slide
            // stays 0 while all tyres grip.
            if (w && w->skidding()) slide = std::max(slide, std::max(std::abs(w->forwardSlip()), std::abs(w->sidewaysSlip())));
        }
        const bool squeal = slide > 0.0f && c.speed > 5.0f;
        if (squeal && !skid->isPlaying()) skid->Play();
        if (!squeal && skid->isPlaying()) skid->Stop();
        // A slide of 4 plays at volume 0.4; 10 or more is full volume.
        skid->volume = std::clamp(slide / 10.0f, 0.0f, 1.0f);
    }
    if (AudioSource* beep = c.reversingSound.get(); beep && beep->isActiveAndEnabled()) {
        const bool on = c.reversing && c.engineRunning;
        if (on && !beep->isPlaying()) beep->Play();
        if (!on && beep->isPlaying()) beep->Stop();
    }
}

void CarEffects::UpdateSmoke() {
    const CarController& c = car_;
    const auto ws = c.wheels();
    for (size_t i = 0; i < c.wheelSmoke.size() && i < 4; ++i) {
        ParticleSystem* smoke = Particles(c.wheelSmoke[i]);
        WheelCollider* w = ws[i];
        if (!smoke || !w) continue;
        // forceWheelSmoke bypasses the skid and speed tests, but a disabled wheel still gives no
        // smoke.
        const bool pour = w->isActiveAndEnabled() && (c.forceWheelSmoke || (w->skidding() && c.speed > 5.0f));
        // With the wheel off the ground the emitter stays at its last contact point.
        if (pour && w->isGrounded()) smoke->transform().SetPosition(w->contactPoint());
        if (pour && !smoke->isPlaying()) smoke->Play();
        if (!pour && smoke->isPlaying()) smoke->Stop();
    }
}

void CarEffects::GearChanged(int change) {
    if (AudioSource* gear = car_.gearSound.get(); gear && gear->isActiveAndEnabled()) gear->Play();
    if (ParticleSystem* flame = Particles(car_.exhaustFlame); flame && change > 0 && car_.useExhaustFlame) flame->Emit(6);
}

void CarEffects::NitroBurning() {
    if (ParticleSystem* flame = Particles(car_.exhaustFlame)) flame->Emit(1);
}

void CarEffects::PlayCrashSound() {
    const auto& sounds = car_.crashSounds;
    if (sounds.empty()) return;
    AudioSource* sound = sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(sounds.size())))].get();
    // If the chosen sound is still playing, no other is tried and this crash adds none.
    if (!sound || sound->isPlaying()) return;
    Log::Line("crashSound.Play()");
    sound->Play();
}

ParticleSystem* CarEffects::Burst(Ref<Object>& holder, const char* name, ParticlePreset look, int maxParticles) {
    // The settings are applied only when the object is built; later calls return the same system
    // whatever look or cap they pass.
    if (!holder) {
        Object* o = Object::Create(name);
        auto* burst = o->AddComponent<ParticleSystem>();
        burst->SetPreset(look);
        burst->loop = false;
        // With no steady rate and no loop, particles come only from Emit.
        burst->rateOverTime = 0.0f;
        burst->maxParticles = maxParticles;
        burst->emitterRadius = 0.3f;
        holder = o;
    }
    return holder->GetComponent<ParticleSystem>();
}

void CarEffects::ImpactDust(const glm::vec3& point) {
    // A crash is a rain of contacts (every brick, every part): one cloud in a
    // short while is as much as a player sees, and the software renderer pays
    // for every big puff it draws.
    const double now = Time::time();
    // Blows inside the interval are dropped, not queued: after one at 10.00 the next cloud can
    // rise at 10.15.
    if (now < nextDust_) return;
    nextDust_ = now + kDustInterval;
    // Up from the point of the blow: the cone of a burst opens around its object's up axis.
    for (auto [holder, name, look, count, cap] : {std::tuple{&dust_, "ImpactDust", ParticlePreset::Dust, 8, 36},
                                                  std::tuple{&debris_, "ImpactDebris", ParticlePreset::Debris, 10, 40}}) {
        ParticleSystem* burst = Burst(*holder, name, look, cap);
        burst->transform().SetPosition(point);
        burst->Emit(count);
    }
}

void CarEffects::Sparks(const glm::vec3& point, int count) {
    ParticleSystem* sparks = Particles(car_.contactSparks);
    if (!sparks) return;
    // The one emitter serves every contact, so it has to be moved before it emits.
    sparks->transform().SetPosition(point);
    sparks->Emit(count);
}

}  // namespace engine
