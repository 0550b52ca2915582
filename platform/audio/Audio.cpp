#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <set>

#include "platform/audio/ClipReader.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

constexpr int kStopFadeMs = 15;
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;

// What the mixer thread reads for one voice. Written by the main thread only
// while its mixer channel is halted, apart from the atomics.
struct Channel {
    ClipReader reader;
    std::atomic<float> pitch{1.0f};
    std::atomic<bool> ended{false};
    float appliedPan = 0.0f;  // main thread: the panning SDL_mixer has now
};

struct Fade {
    double start = 0.0;
    float seconds = 0.0f;
    float from = 1.0f;
    float to = 1.0f;
    bool stopAtEnd = false;

    float At(double now) const {
        if (seconds <= 0.0f) return to;
        const auto u = static_cast<float>(std::clamp((now - start) / seconds, 0.0, 1.0));
        return from + (to - from) * u;
    }
    bool Done(double now) const { return now - start >= seconds; }
};

struct Voice {
    VoiceId id = 0;  // 0: a free slot
    const AudioClip* clip = nullptr;
    SoundKind kind = SoundKind::Effect;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool paused = false;
    // The clip's own clock: seconds of it played up to the real time `mark`,
    // moved on whenever the rate or the pause changes.
    double clipSeconds = 0.0;
    double mark = 0.0;
    Fade fade;
};

struct State {
    std::array<Voice, Audio::kVoices> voices{};
    uint32_t generation = 0;
    float master = 1.0f;
    bool allPaused = false;
    std::vector<PlayRecord> played;
    size_t droppedPlays = 0;
    std::set<std::string, std::less<>> reported;
};

State& state() {
    static State s;
    return s;
}

// Outside State: atomics neither copy nor move, and the mixer thread holds pointers to them.
std::array<Channel, Audio::kVoices>& channels() {
    static std::array<Channel, Audio::kVoices> c;
    return c;
}

struct Device {
    bool open = false;
    Mix_Chunk* carrier = nullptr;
    std::vector<Uint8> silence;
};

Device& device() {
    static Device d;
    return d;
}

double Now() { return Time::realtimeSinceStartup(); }

bool Paused(const Voice& v) { return v.paused || state().allPaused; }

double ClipTime(const Voice& v, double now) {
    return v.clipSeconds + (Paused(v) ? 0.0 : std::max(0.0, now - v.mark) * v.pitch);
}

void Remark(Voice& v, double now) {
    v.clipSeconds = ClipTime(v, now);
    v.mark = now;
}

int SlotOf(VoiceId id) { return static_cast<int>(id % Audio::kVoices); }

Voice* Find(VoiceId id) {
    if (id == 0) return nullptr;
    Voice& v = state().voices[static_cast<size_t>(SlotOf(id))];
    return v.id == id ? &v : nullptr;
}

bool Ended(const Voice& v, int slot, double now) {
    if (v.fade.stopAtEnd && v.fade.Done(now)) return true;
    if (device().open) return channels()[static_cast<size_t>(slot)].ended.load() || !Mix_Playing(slot);
    return !v.loop && ClipTime(v, now) >= v.clip->length();
}

void Release(int slot) {
    state().voices[static_cast<size_t>(slot)].id = 0;
    if (device().open && Mix_Playing(slot)) Mix_FadeOutChannel(slot, kStopFadeMs);
}

// The mixer calls this for every block of a voice's channel: the channel
// plays silence, and this writes the clip over it at the voice's current rate.
void SDLCALL RenderChannel(int, void* stream, int bytes, void* data) {
    auto* ch = static_cast<Channel*>(data);
    ch->reader.Render(static_cast<int16_t*>(stream), bytes / 4, ch->pitch.load(std::memory_order_relaxed));
    if (ch->reader.finished()) ch->ended.store(true);
}

void ApplyPan(int slot, float pan) {
    Channel& ch = channels()[static_cast<size_t>(slot)];
    if (pan == ch.appliedPan) return;
    ch.appliedPan = pan;
    // Equal power, scaled so that the centre is at full level on both sides.
    const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const auto side = [](float g) { return static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, g * std::numbers::sqrt2_v<float>))); };
    Mix_SetPanning(slot, side(std::cos(angle)), side(std::sin(angle)));
}

// Hands a voice's volume, pan, rate and pause to its mixer channel.
void ApplyMix(int slot, double now) {
    const Voice& v = state().voices[static_cast<size_t>(slot)];
    const bool paused = Paused(v);
    if (paused && !Mix_Paused(slot)) Mix_Pause(slot);
    const float gain = v.volume * v.fade.At(now) * state().master;
    Mix_Volume(slot, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    ApplyPan(slot, v.pan);
    channels()[static_cast<size_t>(slot)].pitch.store(v.pitch);
    if (!paused && Mix_Paused(slot)) Mix_Resume(slot);
}

void StartChannel(int slot, const Voice& v, double now) {
    Mix_HaltChannel(slot);  // leaves the channel idle, with no effects left on it
    Channel& ch = channels()[static_cast<size_t>(slot)];
    ch.reader.Start(v.clip, v.loop);
    ch.ended.store(false);
    ch.appliedPan = 0.0f;
    Mix_RegisterEffect(slot, RenderChannel, nullptr, &ch);
    Mix_Volume(slot, 0);  // ApplyMix sets the real volume once the channel runs
    if (Mix_PlayChannel(slot, device().carrier, -1) < 0) {
        Log::Line(std::string("Audio: a sound could not start: ") + Mix_GetError());
        return;
    }
    ApplyMix(slot, now);
}

// A free slot, or the one whose loss is heard least: the oldest one-shot
// effect, else the oldest voice that is not music, else the oldest.
int PickSlot(double now) {
    auto& voices = state().voices;
    int best = -1;
    int bestRank = 0;
    for (int i = 0; i < Audio::kVoices; ++i) {
        const Voice& v = voices[static_cast<size_t>(i)];
        if (v.id == 0 || Ended(v, i, now)) return i;
        const int rank = v.kind == SoundKind::Music ? 0 : v.loop ? 1 : 2;
        // Ids grow with every start: the smaller one is the older sound.
        if (best < 0 || rank > bestRank || (rank == bestRank && v.id < voices[static_cast<size_t>(best)].id)) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

float ClampPitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f; }

}  // namespace

VoiceId Audio::Play(const std::string& name, SoundKind kind, float volume, float pitch, bool loop) {
    State& s = state();
    const AudioClip* clip = SoundLibrary::Get(name);
    if (!clip) {
        if (s.reported.insert(name).second) Log::Line("Audio: there is no sound named '" + name + "'");
        return 0;
    }
    const double now = Now();
    const int slot = PickSlot(now);
    if (s.voices[static_cast<size_t>(slot)].id != 0) Release(slot);
    Voice& v = s.voices[static_cast<size_t>(slot)];
    v = Voice{};
    v.id = ++s.generation * kVoices + static_cast<VoiceId>(slot);
    v.clip = clip;
    v.kind = kind;
    v.loop = loop;
    v.volume = Clamp01(volume);
    v.pitch = ClampPitch(pitch);
    v.mark = now;
    if (device().open) StartChannel(slot, v, now);
    if (s.played.size() >= kPlayedLimit) {
        // A quarter at a time, so that a full record does not move every entry at every play.
        constexpr size_t kDrop = kPlayedLimit / 4;
        s.played.erase(s.played.begin(), s.played.begin() + kDrop);
        s.droppedPlays += kDrop;
    }
    s.played.push_back(PlayRecord{name, kind, now, v.volume});
    return v.id;
}

void Audio::Stop(VoiceId id) {
    if (Find(id)) Release(SlotOf(id));
}

bool Audio::IsPlaying(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return false;
    if (Ended(*v, SlotOf(id), Now())) {
        Release(SlotOf(id));
        return false;
    }
    return !Paused(*v);
}

void Audio::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        v->volume = Clamp01(volume);
        if (device().open) ApplyMix(SlotOf(id), Now());
    }
}

void Audio::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) {
        Remark(*v, Now());
        v->pitch = ClampPitch(pitch);
        if (device().open) channels()[static_cast<size_t>(SlotOf(id))].pitch.store(v->pitch);
    }
}

void Audio::SetPan(VoiceId id, float pan) {
    if (Voice* v = Find(id)) {
        v->pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        if (device().open) ApplyMix(SlotOf(id), Now());
    }
}

void Audio::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) {
        Remark(*v, Now());
        v->paused = paused;
        if (device().open) ApplyMix(SlotOf(id), Now());
    }
}

void Audio::FadeIn(VoiceId id, float seconds) {
    if (Voice* v = Find(id)) {
        v->fade = Fade{Now(), seconds, 0.0f, 1.0f, false};
        if (device().open) ApplyMix(SlotOf(id), Now());
    }
}

void Audio::FadeOut(VoiceId id, float seconds) {
    if (Voice* v = Find(id)) {
        const double now = Now();
        v->fade = Fade{now, seconds, v->fade.At(now), 0.0f, true};
    }
}

float Audio::volumeOf(VoiceId id) {
    if (!IsPlaying(id)) return 0.0f;
    const Voice* v = Find(id);
    return v->volume * v->fade.At(Now());
}

void Audio::SetMasterVolume(float volume) {
    state().master = Clamp01(volume);
    Update();
}

float Audio::masterVolume() { return state().master; }

void Audio::SetAllPaused(bool paused) {
    const double now = Now();
    for (Voice& v : state().voices) {
        if (v.id) Remark(v, now);
    }
    state().allPaused = paused;
    Update();
}

bool Audio::allPaused() { return state().allPaused; }

const std::vector<PlayRecord>& Audio::played() { return state().played; }
size_t Audio::droppedPlays() { return state().droppedPlays; }
void Audio::ClearPlayed() {
    state().played.clear();
    state().droppedPlays = 0;
}

bool Audio::deviceOpen() { return device().open; }

void Audio::Reset() {
    if (device().open) Mix_HaltChannel(-1);
    state() = State{};
}

bool Audio::OpenDevice() {
    Device& d = device();
    if (d.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Line(std::string("Audio: no sound device, playing silently: ") + SDL_GetError());
        return false;
    }
    // No format changes allowed: SDL converts for the hardware, and the
    // channel renderer can rely on 44100 Hz 16-bit stereo.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Line(std::string("Audio: the sound device could not be opened, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kVoices);
    d.silence.assign(static_cast<size_t>(AudioClip::kSampleRate) * 4, 0);  // one second of stereo frames
    d.carrier = Mix_QuickLoad_RAW(d.silence.data(), static_cast<Uint32>(d.silence.size()));
    d.open = d.carrier != nullptr;
    if (!d.open) {
        Log::Line(std::string("Audio: the mixer refused its carrier, playing silently: ") + Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void Audio::CloseDevice() {
    Device& d = device();
    if (!d.open) return;
    Mix_HaltChannel(-1);
    Mix_FreeChunk(d.carrier);
    d.carrier = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.open = false;
}

void Audio::Update() {
    if (!device().open) return;
    const double now = Now();
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = state().voices[static_cast<size_t>(i)];
        if (v.id == 0) continue;
        if (Ended(v, i, now)) Release(i);
        else ApplyMix(i, now);
    }
}

}  // namespace engine
