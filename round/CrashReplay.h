#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace engine {
class MeshRenderer;
}

// The last seconds of a crash round as they were: once a physics step, every
// object of the world (the interface's canvases left out) whose parent, local
// pose or shown state changed, and the dents of every body mesh as the
// vertices that moved, and each particle system's playing and its bursts.
// Positions are kept whole, rotations quantised to 16 bits a component. Apply
// sets every object as it was at a time within the recording, blending
// between two steps; nothing is simulated but the particles, which
// AdvanceParticles lets fly on the replay's clock from what the emitters did.
// Hold and Restore bracket a playback so that the world ends exactly as it was.
class CrashReplay {
public:
    static constexpr float kSeconds = 20.0f;  // how far back the recording reaches
    static constexpr uint32_t kFileVersion = 1;
    static constexpr size_t kMaxFileBytes = 256u << 20;

    std::string scene;         // the scene it was recorded in
    double impactTime = -1.0;  // game seconds of the hit; below 0: none found

    // Records the world after the physics step at game time `time`.
    void Capture(double time);

    bool empty() const { return tracks_.empty(); }
    double start() const;  // game seconds of the oldest step kept
    double end() const;    // and of the newest
    size_t trackCount() const { return tracks_.size(); }
    size_t bytes() const;  // memory the recording holds

    // Sets every recorded object that is still there as it was at `time`
    // (clamped to the recording); an object that appeared later is hidden.
    void Apply(double time);
    // The particle systems from one replay time to the next: what they emitted
    // in between is emitted again and every particle moves on; going back
    // clears them and sets each emitter as it was then.
    void AdvanceParticles(double from, double to);
    // Takes the world as it is now; Restore puts it back.
    void Hold();
    void Restore();

    // "" when written, else what went wrong.
    std::string Save(const std::string& path) const;
    // A replay read from a file, or none with error saying why.
    static std::optional<CrashReplay> Load(const std::string& path, std::string& error);
    // Finds each recorded object in the loaded scene by the path it had when
    // it was first recorded; returns how many are not there.
    size_t Bind();

private:
    struct Pose {
        uint32_t step = 0;
        glm::vec3 position{0.0f};
        int16_t rotation[4] = {0, 0, 0, 0};  // x y z w times 32767
    };
    struct Shown {
        uint32_t step = 0;
        bool active = true;
    };
    struct Parent {
        uint32_t step = 0;
        int32_t track = -1;  // -1: a root of the scene
    };
    struct Track {
        engine::Ref<engine::Object> object;
        std::string path;  // where it was when first recorded
        std::vector<Pose> poses;
        std::vector<Shown> shown;
        std::vector<Parent> parents;
        int mesh = -1;       // its dented mesh, an index into meshes_
        int particles = -1;  // its particle system, an index into particles_
        // What was last recorded, to notice a change.
        unsigned long version = ~0ul;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool active = true;
        int32_t parent = -2;
    };
    struct Delta {
        uint32_t step = 0;
        std::vector<std::pair<uint32_t, glm::vec3>> vertices;
    };
    struct Emission {
        uint32_t step = 0;
        bool playing = false;  // after the step
        int32_t burst = 0;     // particles emitted at once in it
    };
    struct ParticleTrack {
        size_t track = 0;
        engine::Ref<engine::Object> owner;  // the object the system sits on
        std::vector<Emission> keys;
        bool playing = false;  // as last recorded
        long bursts = 0;
    };
    struct MeshTrack {
        size_t track = 0;
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<glm::vec3> base;  // the vertices at the oldest step kept
        std::vector<Delta> deltas;
        std::vector<glm::vec3> last;  // as last recorded
    };
    struct Held {
        engine::Ref<engine::Object> parent;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool active = true;
    };

    size_t TrackOf(engine::Object& object);
    void CaptureObject(engine::Object& object, int32_t parent, uint32_t step);
    void CaptureMesh(MeshTrack& mesh, uint32_t step);
    void CaptureParticles(ParticleTrack& particles, uint32_t step);
    static engine::ParticleSystem* SystemOf(const ParticleTrack& particles);
    // Forgets what lies before the kept window, folding it into the oldest state kept.
    void Trim();
    engine::Object* ObjectOf(int32_t track) const;

    std::vector<Track> tracks_;
    std::unordered_map<const engine::Object*, size_t> byObject_;
    std::vector<MeshTrack> meshes_;
    std::vector<ParticleTrack> particles_;
    uint32_t firstStep_ = 0;
    uint32_t lastStep_ = 0;
    uint32_t trimmedAt_ = 0;
    std::vector<Held> held_;
    std::vector<std::vector<glm::vec3>> heldMeshes_;
    struct HeldParticles {
        bool playing = false;
        std::vector<engine::ParticleSystem::Particle> particles;
    };
    std::vector<HeldParticles> heldParticles_;
};
