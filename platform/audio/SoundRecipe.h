#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

// How one of the game's named sounds is synthesised.
struct SoundRecipe {
    std::string_view name;
    AudioClip (*make)();
    bool isMusic = false;  // a music loop: long to make, and played only where a scene has music
};

// Every sound and music loop the game plays by name: countdown beeps ("pip"),
// the start horn ("GO"), metal crunches ("HitMetal1".."HitMetal3"), glass,
// explosions, wood and brick, fire, the car's engine ("EngineLoop", an idle
// at 1200 rpm: play it at pitch rpm / 1200), tyres, gears and reversing
// beeps, interface sounds ("click1", "levelselect", "StarDing") and the
// music loops ("MenuTheme", "GarageTheme", "DriveTheme", "CrashTestTheme").
const std::vector<SoundRecipe>& GameSoundRecipes();

}  // namespace engine
