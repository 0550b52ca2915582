#include "platform/audio/SoundLibrary.h"

#include <memory>
#include <mutex>

#include "platform/audio/SoundRecipe.h"

namespace engine {
namespace {

// One clip per recipe, made at most once even when the start-up warm-up
// thread and the main thread ask at the same moment.
struct Slot {
    std::once_flag once;
    std::unique_ptr<AudioClip> clip;
};

std::vector<Slot>& slots() {
    static std::vector<Slot> all(GameSoundRecipes().size());
    return all;
}

int IndexOf(std::string_view name) {
    const auto& recipes = GameSoundRecipes();
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (recipes[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

const AudioClip* SoundLibrary::Get(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) return nullptr;
    Slot& slot = slots()[static_cast<size_t>(i)];
    std::call_once(slot.once, [&] { slot.clip = std::make_unique<AudioClip>(GameSoundRecipes()[static_cast<size_t>(i)].make()); });
    return slot.clip.get();
}

bool SoundLibrary::Has(std::string_view name) { return IndexOf(name) >= 0; }

std::vector<std::string> SoundLibrary::Names() {
    std::vector<std::string> names;
    for (const SoundRecipe& r : GameSoundRecipes()) names.emplace_back(r.name);
    return names;
}

void SoundLibrary::MakeEffects() {
    for (const SoundRecipe& r : GameSoundRecipes()) {
        if (!r.isMusic) Get(r.name);
    }
}

}  // namespace engine
