/*
 * Simulates billboard particles on the CPU and keeps a list of the enabled systems. Awake copies
 * the preset's look into the public fields and may start playing; each Update then passes the
 * frame's game time to Simulate, which emits, moves and ages the particles and removes the expired
 * ones. Continuous emission and Emit both go through Spawn, which enforces the particle limit and
 * draws its variation from the system's own generator. The quality level scales the emission rate,
 * the bursts and the limit alike.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/InputLimits.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// These name tables come before the component registration because a template specialisation must
// be declared before the first use that would instantiate it.
template <>
struct EnumNames<ParticlePreset> {
    static constexpr std::pair<const char*, ParticlePreset> values[] = {
        {"Custom", ParticlePreset::Custom},       {"Smoke", ParticlePreset::Smoke},
        {"Fire", ParticlePreset::Fire},           {"Sparks", ParticlePreset::Sparks},
        {"TyreSmoke", ParticlePreset::TyreSmoke}, {"Explosion", ParticlePreset::Explosion},
        {"Dust", ParticlePreset::Dust},           {"Debris", ParticlePreset::Debris}};
};

template <>
struct EnumNames<ParticleBlend> {
    static constexpr std::pair<const char*, ParticleBlend> values[] = {{"Alpha", ParticleBlend::Alpha},
                                                                       {"Additive", ParticleBlend::Additive}};
};

template <>
struct EnumNames<ParticleSpace> {
    static constexpr std::pair<const char*, ParticleSpace> values[] = {{"World", ParticleSpace::World},
                                                                       {"Local", ParticleSpace::Local}};
};

namespace {

std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// The look fields a preset sets.
struct Look {
    glm::vec4 startColor, endColor;
    float startSize, endSize, startSpeed, spreadAngle, lifetime, gravity, drag;
    ParticleBlend blend;
};

Look PresetLook(ParticlePreset preset) {
    switch (preset) {
        case ParticlePreset::Smoke:
            // A damaged engine's smoke: dark near the car, thinning as it rises.
            return {{0.16f, 0.16f, 0.17f, 0.8f}, {0.38f, 0.38f, 0.39f, 0.0f}, 0.6f, 2.5f, 1.2f, 15.0f, 3.5f, -0.03f, 0.3f,
                    ParticleBlend::Alpha};
        case ParticlePreset::Fire:
            return {{1.0f, 0.6f, 0.15f, 0.8f}, {0.9f, 0.15f, 0.02f, 0.0f}, 0.9f, 0.3f, 1.8f, 12.0f, 0.9f, -0.1f, 0.5f,
                    ParticleBlend::Additive};
        case ParticlePreset::Sparks:
            return {{1.0f, 0.9f, 0.5f, 1.0f}, {1.0f, 0.4f, 0.1f, 0.0f}, 0.08f, 0.03f, 6.0f, 60.0f, 0.6f, 1.0f, 0.2f,
                    ParticleBlend::Additive};
        case ParticlePreset::TyreSmoke:
            return {{0.85f, 0.85f, 0.85f, 0.5f}, {0.9f, 0.9f, 0.9f, 0.0f}, 0.5f, 2.2f, 0.8f, 50.0f, 2.0f, -0.02f, 1.0f,
                    ParticleBlend::Alpha};
        case ParticlePreset::Explosion:
            // Dim enough that a burst of overlapping puffs stays orange, not white.
            return {{1.0f, 0.55f, 0.15f, 0.45f}, {0.5f, 0.08f, 0.02f, 0.0f}, 1.2f, 3.5f, 7.0f, 180.0f, 0.8f, -0.05f, 2.5f,
                    ParticleBlend::Additive};
        case ParticlePreset::Dust:
            // Concrete dust: a pale cloud that billows out and hangs before it settles.
            return {{0.62f, 0.57f, 0.5f, 0.9f}, {0.7f, 0.66f, 0.6f, 0.0f}, 1.0f, 3.6f, 3.2f, 80.0f, 1.6f, 0.02f, 1.8f,
                    ParticleBlend::Alpha};
        case ParticlePreset::Debris:
            // Grit and chips thrown out fast that fall back to the ground.
            return {{0.3f, 0.29f, 0.27f, 1.0f}, {0.25f, 0.24f, 0.22f, 0.9f}, 0.12f, 0.1f, 7.0f, 70.0f, 1.1f, 1.0f, 0.3f,
                    ParticleBlend::Alpha};
        case ParticlePreset::Custom:
            break;
    }
    return {};
}

int Scaled(int count) {
    if (count <= 0) return 0;
    // At least 1, so a small burst doesn't vanish on a low level: at a multiplier of 0.35 a count
    // of 1 would round to 0, while 300 becomes 105.
    return std::max(1, static_cast<int>(std::lround(count * QualitySettings::particleMultiplier())));
}

}  // namespace

REGISTER_COMPONENT(ParticleSystem) {
    type.Field("preset", &ParticleSystem::preset)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("blend", &ParticleSystem::blend)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles, 0, InputLimits::kParticles)
        .Field("emitterRadius", &ParticleSystem::emitterRadius)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
    ApplyPreset();
    if (playOnAwake) Play();
}

void ParticleSystem::ApplyPreset() {
    // Custom leaves the fields as they are; any other preset overwrites every look field,
    // including values the scene set itself.
    if (preset == ParticlePreset::Custom) return;
    const Look look = PresetLook(preset);
    startColor = look.startColor;
    endColor = look.endColor;
    startSize = look.startSize;
    endSize = look.endSize;
    startSpeed = look.startSpeed;
    spreadAngle = look.spreadAngle;
    lifetime = look.lifetime;
    gravity = look.gravity;
    drag = look.drag;
    blend = look.blend;
}

void ParticleSystem::SetPreset(ParticlePreset look) {
    preset = look;
    ApplyPreset();
}

void ParticleSystem::Play() {
    playing_ = true;
    // Calling Play on a system that is already playing restarts its duration; live particles stay.
    playedSeconds_ = 0.0f;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) {
    // Counts the request itself, before scaling and even if the limit then stops some particles
    // from appearing; a negative count adds nothing.
    burstCount_ += std::max(0, count);
    const int n = Scaled(count);
    for (int i = 0; i < n; ++i) Spawn();
}

void ParticleSystem::Clear() { particles_.clear(); }

glm::vec4 ParticleSystem::ColorAt(float t) const { return glm::mix(startColor, endColor, std::clamp(t, 0.0f, 1.0f)); }

float ParticleSystem::SizeAt(float t) const { return glm::mix(startSize, endSize, std::clamp(t, 0.0f, 1.0f)); }

// The top 24 bits of the state over 2^24 give a float from 0 up to but not including 1, exactly
// representable. The state must never be 0, since xorshift would then stay at 0. Each system
// starts from the same seed, so equal calls give equal sequences.
float ParticleSystem::NextRandom() {
    // xorshift32: cheap, and it leaves the game's own random sequence untouched.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    return float(randomState_ >> 8) / float(1u << 24);
}

void ParticleSystem::Spawn() {
    // At the limit a new particle is dropped and the live ones are kept. A maxParticles of 0 turns
    // emission off.
    if (static_cast<int>(particles_.size()) >= Scaled(maxParticles)) return;
    // A direction within the cone around up, evenly spread over its solid angle.
    const float cosSpread = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Equal steps in the cosine cover equal areas of a sphere, so picking the cosine evenly avoids
    // crowding around the axis that picking the angle evenly would cause.
    const float cosTheta = glm::mix(1.0f, cosSpread, NextRandom());
    // Rounding can push the difference slightly below 0, where sqrt would give NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = glm::two_pi<float>() * NextRandom();
    const glm::vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    // Each axis gets its own offset between -emitterRadius and +emitterRadius, so the particles
    // fill a cube rather than a ball.
    const glm::vec3 offset = glm::vec3(NextRandom() - 0.5f, NextRandom() - 0.5f, NextRandom() - 0.5f) * 2.0f * emitterRadius;

    Particle p;
    // Varies by 20% either way, so 2 s becomes 1.6 to 2.4 s; the floor keeps the lifetime above 0
    // for anything that divides age by it.
    p.lifetime = std::max(0.01f, lifetime * (0.8f + 0.4f * NextRandom()));
    const float speed = startSpeed * (0.7f + 0.6f * NextRandom());
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform().TransformPoint(offset);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    if (playing_) {
        // Fractions of a particle carry over between steps. At 10 a second and full quality, a
        // step of 0.016 s adds 0.16, so the first particle appears on the seventh step and 0.12
        // remains.
        emitDebt_ += std::max(0.0f, rateOverTime) * QualitySettings::particleMultiplier() * dt;
        while (emitDebt_ >= 1.0f) {
            Spawn();
            // Paid even when Spawn hit the limit, so no backlog bursts out once there is room
            // again.
            emitDebt_ -= 1.0f;
        }
        playedSeconds_ += dt;
        if (!loop && playedSeconds_ >= duration) playing_ = false;
    }
    glm::vec3 pull(0.0f, -9.81f * gravity * dt, 0.0f);
    // Gravity points down in the world, so for local particles it is turned into the object's axes
    // on every step, as the object may have rotated.
    if (simulationSpace == ParticleSpace::Local) pull = transform().InverseTransformDirection(pull);
    // Clamped at 0 because a long step with strong drag would otherwise reverse the velocity: drag
    // 2.5 over 0.5 s gives -0.25.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Enabled(); }

void ParticleSystem::OnEnable() { Enabled().push_back(this); }

void ParticleSystem::OnDisable() { std::erase(Enabled(), this); }

// The list holds raw pointers, so a destroyed system must not stay in it; erasing one that
// OnDisable already removed does nothing.
ParticleSystem::~ParticleSystem() { std::erase(Enabled(), this); }

}  // namespace engine
