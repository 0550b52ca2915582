#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// The game's sounds by name (see GameSoundRecipes). A clip is synthesised the
// first time it is asked for, on whichever thread asks first (others wait),
// and kept for the rest of the run, so pointers stay valid.
class SoundLibrary {
public:
    // nullptr for a name the library does not have.
    static const AudioClip* Get(std::string_view name);
    static bool Has(std::string_view name);
    // Every name, in the recipes' order.
    static std::vector<std::string> Names();
    // Synthesises every sound but the music loops on the calling thread, in
    // the recipes' order, so that no later frame pays for making one.
    static void MakeEffects();
};

}  // namespace engine
