/*
 * Keeps the enabled listeners in a list in the order they were enabled, so the last entry is the
 * current one and disabling it hands the role back to the one before. References that have gone
 * empty are dropped along the way.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

std::vector<Ref<AudioListener>>& listeners() {
    static std::vector<Ref<AudioListener>> all;
    return all;
}

}  // namespace

AudioListener* AudioListener::current() {
    auto& list = listeners();
    std::erase_if(list, [](const Ref<AudioListener>& r) { return !r; });
    return list.empty() ? nullptr : list.back().get();
}

void AudioListener::OnEnable() { listeners().emplace_back(this); }

void AudioListener::OnDisable() {
    std::erase_if(listeners(), [this](const Ref<AudioListener>& r) { return !r || r.get() == this; });
}

REGISTER_COMPONENT(AudioListener) {}

}  // namespace engine
