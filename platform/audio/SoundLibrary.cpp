#include "platform/audio/SoundLibrary.h"

#include <map>
#include <memory>

#include "platform/audio/SoundRecipe.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& made() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

const SoundRecipe* FindRecipe(std::string_view name) {
    for (const SoundRecipe& r : GameSoundRecipes()) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace

const AudioClip* SoundLibrary::Get(std::string_view name) {
    if (auto it = made().find(name); it != made().end()) return it->second.get();
    const SoundRecipe* recipe = FindRecipe(name);
    if (!recipe) return nullptr;
    auto clip = std::make_unique<AudioClip>(recipe->make());
    const AudioClip* kept = clip.get();
    made().emplace(std::string(name), std::move(clip));
    return kept;
}

bool SoundLibrary::Has(std::string_view name) { return FindRecipe(name) != nullptr; }

std::vector<std::string> SoundLibrary::Names() {
    std::vector<std::string> names;
    for (const SoundRecipe& r : GameSoundRecipes()) names.emplace_back(r.name);
    return names;
}

}  // namespace engine
