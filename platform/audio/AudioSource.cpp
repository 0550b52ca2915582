/*
 * Plays one clip at a time through Audio and keeps only the id of its voice. Play works out gain
 * and pan from the listener before the voice starts, and LateUpdate does so again each frame, so
 * volume, pitch and position can change while the clip sounds. Awake brings the fields set by the
 * scene into range, and disabling the source ends its voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

constexpr float kMaxSpatialPan = 0.8f;  // never all in one ear: that sounds broken, not placed

// Keeps a field inside its range, saying so when the scene set it outside.
void Check(const Object& owner, const char* field, float& value, float low, float high) {
    if (std::isfinite(value) && value >= low && value <= high) return;
    // NaN and infinity both go to the low end, since clamp alone would let a NaN through. A pitch
    // of 9 becomes 4, a NaN pitch 0.05.
    const float fixed = std::isfinite(value) ? std::clamp(value, low, high) : low;
    Log::Line("AudioSource " + owner.path() + ": " + field + " " + std::to_string(value) + " is outside " +
              std::to_string(low) + ".." + std::to_string(high) + ", using " + std::to_string(fixed));
    value = fixed;
}

}  // namespace

void AudioSource::Play() {
    // The old voice goes first, so a restart does not overlap itself, and a Play refused below
    // still ends what was sounding.
    Audio::Stop(voice_);
    voice_ = 0;
    if (!isActiveAndEnabled()) {
        Log::Line("AudioSource " + gameObject().path() + " is inactive or disabled: " + clip + " not played");
        return;
    }
    if (clip.empty()) {
        if (!reportedNoClip_) Log::Line("AudioSource " + gameObject().path() + " has no clip to play");
        reportedNoClip_ = true;
        return;
    }
    float gain = 1.0f, pan = 0.0f;
    Spatial(gain, pan);
    // The gain is already in the starting volume, so a distant source is not loud until the next
    // LateUpdate.
    voice_ = Audio::Play(clip, SoundKind::Source, volume * gain, pitch, loop);
    appliedPitch_ = pitch;
    Audio::SetPan(voice_, pan);
}

void AudioSource::Stop() {
    Audio::Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() { Audio::SetPaused(voice_, true); }
void AudioSource::UnPause() { Audio::SetPaused(voice_, false); }
bool AudioSource::isPlaying() const { return Audio::IsPlaying(voice_); }

void AudioSource::Awake() {
    Check(gameObject(), "volume", volume, 0.0f, 1.0f);
    Check(gameObject(), "pitch", pitch, 0.05f, 4.0f);
    Check(gameObject(), "spatialBlend", spatialBlend, 0.0f, 1.0f);
    Check(gameObject(), "minDistance", minDistance, 0.0f, 1e6f);
    // Has to follow the minDistance check, whose result is the lower bound here. A minDistance of
    // 60 with the default maxDistance of 50 raises maxDistance to 60.
    Check(gameObject(), "maxDistance", maxDistance, minDistance, 1e6f);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (!voice_) return;
    float gain = 1.0f, pan = 0.0f;
    Spatial(gain, pan);
    Audio::SetVolume(voice_, volume * gain);
    Audio::SetPan(voice_, pan);
    // A new rate restarts the voice's clock arithmetic: only when it changed.
    if (pitch != appliedPitch_) {
        Audio::SetPitch(voice_, pitch);
        appliedPitch_ = pitch;
    }
}

void AudioSource::Spatial(float& gain, float& pan) const {
    gain = 1.0f;
    pan = 0.0f;
    const AudioListener* listener = AudioListener::current();
    if (spatialBlend <= 0.0f || !listener) return;
    const glm::vec3 offset = transform().position() - listener->transform().position();
    const float distance = glm::length(offset);
    float falloff = 1.0f;
    // With both distances equal, one of the two outer cases applies, so the division never meets
    // an empty range. With 1 and 50 m, a source 25.5 m away gets 1 - 24.5 / 49 = 0.5.
    if (distance >= maxDistance) falloff = 0.0f;
    else if (distance > minDistance) falloff = 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    // The blend mixes full volume with the falloff: a blend of 0.5 at a falloff of 0.5 gives 0.5 +
    // 0.25 = 0.75.
    gain = 1.0f - spatialBlend + spatialBlend * falloff;
    // A source on top of the listener has no direction, and dividing by a zero distance would give
    // NaN, so the pan stays centred.
    if (distance > 1e-4f) {
        pan = spatialBlend * kMaxSpatialPan * glm::dot(offset / distance, listener->transform().right());
    }
}

REGISTER_COMPONENT(AudioSource) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
