/*
 * Answers each collision by drawing a random index and playing that source. playAudio reports an
 * empty list or a missing source by throwing; OnCollisionEnter catches this and logs it, while
 * other callers must handle it themselves.
 */
#include "damage/defaultAudio.h"

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(defaultAudio) {
    type.Field("index", &defaultAudio::index)
        .Field("audioEffects", &defaultAudio::audioEffects)
        .Method("playAudio", &defaultAudio::playAudio);
}

void defaultAudio::Awake() {
    for (const engine::Ref<engine::AudioSource>& source : audioEffects) {
        // Set once here, so a source added to the list later keeps its own volume.
        if (source) source->volume = 0.5f;
    }
}

void defaultAudio::OnCollisionEnter(const engine::Collision&) {
    try {
        playAudio();
    } catch (const std::runtime_error& error) {
        // The scene lacks a sound: say so and let the collision go on.
        engine::Log::Line(error.what());
    }
}

void defaultAudio::playAudio() {
    engine::Log::Line(gameObject().name + " [defaultAudio].playAudio()");
    // Stored before the checks, so index can change even when the call then throws and nothing
    // plays.
    index = engine::Random::Range(0, static_cast<int>(audioEffects.size()));
    const std::string message = "Please add Audio Source or refer to manual for ... ";
    if (audioEffects.empty()) throw std::runtime_error(message + "audioEffects of " + gameObject().name + " is empty");
    engine::AudioSource* source = audioEffects[static_cast<size_t>(index)];
    // The list may hold empty entries, which Awake skips but a draw can still hit.
    if (!source) {
        throw std::runtime_error(message + "audioEffects[" + std::to_string(index) + "] of " + gameObject().name +
                                 " is missing");
    }
    source->playOnAwake = false;
    source->Play();
}
