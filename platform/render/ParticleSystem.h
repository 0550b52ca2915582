#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace engine {

// Ready-made looks; Custom keeps the fields as the scene sets them.
enum class ParticlePreset { Custom, Smoke, Fire, Sparks, TyreSmoke, Explosion, Dust, Debris };
// Alpha: soft see-through puffs (smoke); Additive: glowing (fire, sparks).
enum class ParticleBlend { Alpha, Additive };
// World: particles stay where they were emitted; Local: they move with the object.
enum class ParticleSpace { World, Local };

// Camera-facing billboard particles, simulated in game time (slow motion
// slows them, a time scale of 0 freezes them). Particles leave along the
// object's up axis within a cone. The quality level scales how many are emitted.
class ParticleSystem : public Component {
public:
    // One live particle; position in world or local space as simulationSpace says.
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};  // m/s
        float age = 0.0f;          // game seconds
        float lifetime = 1.0f;     // game seconds
    };

    // Look. A preset other than Custom sets these when the component is created.
    ParticlePreset preset = ParticlePreset::Custom;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
    float startSize = 0.5f;     // metres
    float endSize = 1.0f;       // metres
    float startSpeed = 1.0f;    // m/s
    float spreadAngle = 20.0f;  // degrees from the up axis; 180 emits in every direction
    float lifetime = 2.0f;      // game seconds
    float gravity = 0.0f;       // share of 9.81 m/s² pulling down; negative rises
    float drag = 0.0f;          // share of speed lost per second
    ParticleBlend blend = ParticleBlend::Alpha;

    // Emission.
    float rateOverTime = 10.0f;  // particles a second at high quality
    bool loop = true;
    float duration = 5.0f;       // game seconds of emission when not looping
    bool playOnAwake = true;
    int maxParticles = 300;      // at high quality
    float emitterRadius = 0.1f;  // metres around the object where particles appear
    ParticleSpace simulationSpace = ParticleSpace::World;

    // Takes that preset's look now: for a system made at run time, after its Awake.
    void SetPreset(ParticlePreset look);
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Emits a burst of count particles (scaled by the quality level) at once.
    void Emit(int count);
    void Clear();
    // Advances by dt game seconds: what is emitted while playing, then every
    // particle. Update does it with the frame's game time; a replay with its own clock.
    void Simulate(float dt);
    // The particles asked for by Emit since the system was made, before scaling.
    long burstCount() const { return burstCount_; }

    const std::vector<Particle>& particles() const { return particles_; }
    // Puts back particles taken with particles() (a replay leaving them as they were).
    void SetParticles(std::vector<Particle> particles) { particles_ = std::move(particles); }
    // Particle colour and size (metres) at a share t of its life, 0 to 1.
    glm::vec4 ColorAt(float t) const;
    float SizeAt(float t) const;

    // Every enabled particle system of active objects.
    static const std::vector<ParticleSystem*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

private:
    void ApplyPreset();
    void Spawn();
    float NextRandom();  // 0..1 from the system's own generator, apart from the game's seeded one

    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;
    float playedSeconds_ = 0.0f;
    bool playing_ = false;
    long burstCount_ = 0;
    uint32_t randomState_ = 0x9e3779b9u;
};

}  // namespace engine
