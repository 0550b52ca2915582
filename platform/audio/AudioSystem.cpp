#include "platform/audio/AudioSystem.h"

#include <memory>

#include "platform/audio/Audio.h"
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
    if (!Application::isHeadless()) Audio::OpenDevice();
}

AudioSystem::~AudioSystem() { Audio::CloseDevice(); }

void AudioSystem::Render() { Audio::Update(); }

void AudioSystem::OnWorldReset() {
    SoundManager::Reset();
    Audio::Reset();
}

}  // namespace engine
