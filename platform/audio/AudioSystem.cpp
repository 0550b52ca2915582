#include "platform/audio/AudioSystem.h"

#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"

namespace engine {

AudioSystem& AudioSystem::Install() {
    if (auto* existing = World::Get().GetSystem<AudioSystem>()) return *existing;
    auto system = std::make_unique<AudioSystem>();
    AudioSystem& ref = *system;
    World::Get().AddSystem(std::move(system));
    return ref;
}

AudioSystem::AudioSystem() {
    // Headless runs make every effect here, before the first scene and in a
    // fixed order (no thread, the same every run), so that the impact of a
    // round does not wait for its crunch to be synthesised. Music, which only
    // menus play, is made when it first plays.
    if (Application::isHeadless()) {
        SoundLibrary::MakeEffects();
        return;
    }
    Audio::OpenDevice();
    warmUp_ = std::thread([this] {
        for (const std::string& name : SoundLibrary::Names()) {
            if (stopWarmUp_) break;
            SoundLibrary::Get(name);
        }
    });
}

AudioSystem::~AudioSystem() {
    stopWarmUp_ = true;
    // The thread uses this object's flag and must end before it goes. A headless run never started
    // one, so there is nothing to join.
    if (warmUp_.joinable()) warmUp_.join();
    Audio::CloseDevice();
}

void AudioSystem::Render() { Audio::Update(); }

void AudioSystem::OnWorldReset() {
    SoundManager::Reset();
    Audio::Reset();
}

}  // namespace engine
