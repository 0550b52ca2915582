#pragma once

#include <array>
#include <string>

// Values several parts of the game share. The addresses are build settings
// (assets/settings.json, "/promotion/..."), read once on first use.
struct GameConstants {
    // HTTPS address of the remote configuration XML file (".../remoteconfig.xml").
    static const std::string& RemoteConfigUrl();
    // HTTPS address of the free-app promotion image (PNG).
    static const std::string& DefaultImgUrl();
    // Store-page link of the free app (its query key "id" names the app).
    static const std::string& DefaultAppLink();
    // HTTPS address of the featured-app image (PNG).
    static const std::string& DefaultFeatureImgLink();
    // Store-page link of the featured app; by default the free app's link.
    static const std::string& DefaultFeatureAppLink();

    // Key of a level's pass flag; {0} is the level's scene name.
    static constexpr const char* IsLevelPassedPref = "IsLevelPassed{0}";
    // Key of the number of levels passed (the saved name has no s after Level).
    static constexpr const char* LevelsPassedCount = "LevelPassedCount";
    // Multiplies the sum of the absolute components of a damage vector.
    static constexpr float DamageMultiplier = 10.0f;
    static constexpr std::array<const char*, 3> CarCrashSounds = {"HitMetal1", "HitMetal2", "HitMetal3"};
    // Volume of the sound of a breakable object that fractures.
    static constexpr float FractureSoundVolume = 0.5f;
    // Tag of scene objects that count as cars for the crash sound.
    static constexpr const char* WallCarsTag = "car";
};
