/*
 * Checks the library of synthesised sounds as a whole: which names exist, how loud the clips are,
 * how they begin and end, and whether making them again gives the same samples. Several tests walk
 * through SoundLibrary::Names(), so a newly added sound is covered by them without further work.
 * Whether a clip is judged as a loop or as a one-shot depends on the list in IsLoop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/ClipBuilder.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using engine::AudioClip;
using engine::SoundLibrary;

namespace {

bool IsLoop(const std::string& name) {
    // A new looping sound has to be added here, or it is held to the one-shot rule of starting and
    // ending in silence.
    static const std::vector<std::string> loops = {"EngineLoop", "TyreSkid",   "ReverseBeep", "FireCrackle",
                                                   "MenuTheme",  "GarageTheme", "DriveTheme", "CrashTestTheme"};
    return std::find(loops.begin(), loops.end(), name) != loops.end();
}

// The largest sample-to-sample step that is still ordinary inside the clip.
float TypicalLargeStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // This is the 99.9th percentile: of 10000 sorted steps it picks index 9990 and passes over the
    // nine larger ones, so a few sharp jumps do not raise the limit. The clip needs at least two
    // samples, or there is no step to pick.
    return steps[steps.size() * 999 / 1000];
}

TEST(SoundLibrary, EverySoundTheGameNamesExists) {
    const char* names[] = {
        // played by the game's own code
        "pip", "GO", "HitMetal1", "HitMetal2", "HitMetal3", "levelselect", "click1",
        // glass, explosions, scenery and the car
        "GlassBreak1", "GlassBreak2", "Explosion1", "Explosion2", "WoodBreak", "BrickBreak", "FireCrackle",
        "EngineLoop", "EngineStart", "TyreSkid", "GearShift", "ReverseBeep", "StarDing",
        // music
        "MenuTheme", "GarageTheme", "DriveTheme", "CrashTestTheme"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SoundLibrary::Has(name));
    }
    // The trailing space matters: a name must match exactly.
    EXPECT_FALSE(SoundLibrary::Has("pip "));
    EXPECT_FALSE(SoundLibrary::Has("hitmetal1")) << "names are case-sensitive, as the game spells them";
    EXPECT_EQ(SoundLibrary::Get("NoSuchSound"), nullptr);
}

TEST(SoundLibrary, EverySoundIsAudibleAndNeverClips) {
    engine::Log::Clear();
    for (const std::string& name : SoundLibrary::Names()) {
        SCOPED_TRACE(name);
        const AudioClip* clip = SoundLibrary::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.04f);
        EXPECT_LE(clip->Peak(), engine::ClipBuilder::kMaxPeak + 1e-4f);
        EXPECT_GT(clip->Peak(), 0.25f) << "normalised up to a useful level";
        EXPECT_GT(clip->Rms(), 0.03f);
        // Rejects NaN as well as infinity, and stops at the first bad sample instead of reporting
        // thousands.
        for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s));
    }
    EXPECT_TRUE(engine::Log::Captured().empty()) << "every recipe is well formed";
}

TEST(SoundLibrary, LoopsMeetThemselvesAndOneShotsStartAndEndSilent) {
    for (const std::string& name : SoundLibrary::Names()) {
        SCOPED_TRACE(name);
        const std::vector<float>& s = SoundLibrary::Get(name)->samples();
        if (IsLoop(name)) {
            // Crossing the seam is a step like any other in the clip, not a click.
            EXPECT_LE(std::abs(s.front() - s.back()), TypicalLargeStep(s));
        } else {
            // A one-shot that began or ended away from zero would make the output jump, which is
            // heard as a click.
            EXPECT_LT(std::abs(s.front()), 1e-3f);
            EXPECT_LT(std::abs(s.back()), 1e-3f);
        }
    }
}

TEST(SoundLibrary, SynthesisIsRepeatableAndLeavesTheGamesRandomSourceAlone) {
    engine::Random::Seed(42);
    const float expected = engine::Random::Value();
    // Seeding again rewinds the sequence. If a recipe drew from the shared source, the value read
    // after the loop would be a later one than expected.
    engine::Random::Seed(42);
    for (const engine::SoundRecipe& r : engine::GameSoundRecipes()) {
        if (r.name.ends_with("Theme")) continue;  // slow, and the music test covers its code
        SCOPED_TRACE(std::string(r.name));
        // Compares a fresh synthesis with the library's clip sample by sample and without
        // tolerance, so a recipe must be fully deterministic.
        EXPECT_EQ(r.make().samples(), SoundLibrary::Get(r.name)->samples());
    }
    EXPECT_EQ(engine::Random::Value(), expected);
}

}  // namespace
