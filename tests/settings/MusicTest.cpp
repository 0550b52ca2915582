// The scene's music: a random first track, the next one when its length of
// game time has passed, and the music volume saved and brought back.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/SoundManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Slider.h"
#include "settings/AudioManager.h"
#include "settings/MusicVolumeSlider.h"
#include "tests/support/GameWorldTest.h"

namespace {

// Builders shared by the cases below. The order of use matters: seed the generator first if the
// first track must be known, then create the manager and the slider, and only then run a frame,
// because the components start in that frame.
class MusicTest : public GameWorldTest {
protected:
    // Three tracks of 1, 2 and 0.5 s; the scene starts with the next frame.
    static AudioManager* MakeManager() {
        AudioManager* music = engine::Object::Create("Music")->AddComponent<AudioManager>();
        // The two lists run in parallel: entry i of trackLength is how long entry i of tracks
        // plays, so they must keep the same size and order.
        music->tracks = {"MenuTheme", "GarageTheme", "DriveTheme"};
        music->trackLength = {1.0f, 2.0f, 0.5f};
        return music;
    }
    // A seed whose first draw of a track among three is first.
    static uint32_t SeedStartingAt(int first) {
        // Tries seeds 1, 2, 3 and so on until one draws the wanted index, so first must be 0, 1 or
        // 2 or the loop never ends. The test draw has already advanced the generator, which is why
        // callers seed it again with the result.
        for (uint32_t seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 3) == first) return seed;
        }
    }
    static engine::Slider* MakeSlider(MusicVolumeSlider*& volume) {
        engine::Object* o = engine::Object::Create("Volume");
        engine::Slider* slider = o->AddComponent<engine::Slider>();
        slider->minValue = 0.0f;
        slider->maxValue = 100.0f;
        volume = o->AddComponent<MusicVolumeSlider>();
        volume->volumeSlider = slider;
        // The listener is found by its registered type and method names, so a rename of either has
        // to be repeated in these strings; the compiler will not point it out.
        slider->onValueChanged.Add(volume, engine::TypeRegistry::Find("MusicVolumeSlider")->FindMethod("SetMusicVolumeBySlider"));
        return slider;
    }
};

TEST_F(MusicTest, TheTracksFollowInOrderFromARandomFirstOneEachAfterItsLength) {
    engine::Random::Seed(SeedStartingAt(2));
    AudioManager* music = MakeManager();
    Frames(1);
    EXPECT_EQ(music->currTrack, 2);
    // (seconds from the start, track playing then): 2 plays 0.5 s, 0 plays 1 s, 1 plays 2 s.
    const std::vector<std::pair<float, const char*>> timeline = {
        {0.4f, "DriveTheme"}, {0.6f, "MenuTheme"}, {1.4f, "MenuTheme"},  {1.6f, "GarageTheme"},
        {3.4f, "GarageTheme"}, {3.6f, "DriveTheme"}, {4.1f, "MenuTheme"},
    };
    // Holds the time already played, so that each row runs only the difference: 0.4 s, then 0.2 s,
    // then 0.8 s. The changes fall at 0.5, 1.5, 3.5 and 4.0 s, and every sample lies 0.1 s from
    // the nearest one, so rounding to whole frames cannot flip a result.
    float at = 0.0f;
    for (const auto& [when, track] : timeline) {
        Seconds(when - at);
        at = when;
        EXPECT_EQ(engine::SoundManager::currentMusic(), track) << "at " << when << " s";
    }
}

TEST_F(MusicTest, APausedGameHoldsTheChangeOfTrackAndSlowMotionStretchesIt) {
    engine::Random::Seed(SeedStartingAt(0));
    MakeManager();
    Frames(1);
    engine::Time::SetTimeScale(0.0f);
    // Three real seconds would be enough to finish the 1 s track if the wait ignored the time
    // scale.
    Seconds(3.0f);
    EXPECT_EQ(engine::SoundManager::currentMusic(), "MenuTheme");
    engine::Time::SetTimeScale(0.5f);
    Seconds(1.8f);  // 0.9 s of game time of the first track's 1 s
    EXPECT_EQ(engine::SoundManager::currentMusic(), "MenuTheme");
    // Another 0.2 s of game time brings the total to 1.1 s, just past the first track's length.
    Seconds(0.4f);
    EXPECT_EQ(engine::SoundManager::currentMusic(), "GarageTheme");
}

TEST_F(MusicTest, EachSceneStartDrawsItsOwnFirstTrack) {
    std::vector<int> firsts;
    for (int run = 0; run < 12; ++run) {
        engine::World::Get().Reset();
        AudioManager* music = MakeManager();
        Frames(1);
        firsts.push_back(music->currTrack);
    }
    // With even, independent draws among three tracks, twelve equal ones come up about once in
    // 177147 runs (3 to the 11th).
    EXPECT_NE(std::count(firsts.begin(), firsts.end(), firsts.front()), 12) << "always the same first track";
}

TEST_F(MusicTest, TheVolumeIsSavedTruncatedAndAppliedAsAShare) {
    AudioManager* music = MakeManager();
    Frames(1);
    struct Case {
        float volume;
        int saved;
        float music;
    };
    // The volume is clamped to 0..100 first. The saved value then loses its fraction while the
    // playing one keeps it: 37.8 is saved as 37 but heard at 0.378, and 0.4 is saved as 0 yet
    // still sounds at 0.004.
    const Case cases[] = {{37.8f, 37, 0.378f}, {100.0f, 100, 1.0f}, {0.4f, 0, 0.004f}, {250.0f, 100, 1.0f}, {-3.0f, 0, 0.0f}};
    for (const Case& c : cases) {
        music->SetVolume(c.volume);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicVolume", -1), c.saved) << c.volume;
        EXPECT_FLOAT_EQ(engine::SoundManager::musicVolume(), c.music) << c.volume;
    }
    // The last row, -3, left 0 in the preferences, so 0 is the kept value here; a new last row
    // would change what this check expects.
    music->SetVolume(std::nanf(""));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicVolume", -1), 0) << "no number keeps the volume";
    EXPECT_EQ(Lines("[AudioManager] a music volume that is no number is refused"), 1);
}

TEST_F(MusicTest, ANewPlayerHearsTheMusicAtTwentyPercentAndTheSliderShowsIt) {
    MusicVolumeSlider* volume = nullptr;
    MakeManager();
    engine::Slider* slider = MakeSlider(volume);
    Frames(1);
    // The fallback of -1 lies outside 0..100, so a key that was never written cannot pass for a
    // saved volume.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicVolume", -1), 20);
    EXPECT_FLOAT_EQ(engine::SoundManager::musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(slider->value, 20.0f);
}

TEST_F(MusicTest, ASliderWithoutAnyManagerEverStartedShowsFive) {
    MusicVolumeSlider* volume = nullptr;
    engine::Slider* slider = MakeSlider(volume);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value, 5.0f);
    EXPECT_EQ(Lines("[MusicVolumeSlider] no AudioManager in the scene; the volume is not changed"), 1);
}

TEST_F(MusicTest, AMoveOfTheSliderSetsTheMusicAndLogsBothValues) {
    MusicVolumeSlider* volume = nullptr;
    MakeManager();
    engine::Slider* slider = MakeSlider(volume);
    Frames(1);
    // Drops what the start of the components logged, so the counts below cover the slider's move
    // alone.
    engine::Log::Clear();
    slider->SetValue(37.8f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicVolume", -1), 37);
    EXPECT_EQ(Lines("VolumeSlider value: 37.8 VolumeSlider value/100: 0.378"), 1);
    EXPECT_EQ(Lines("Music volume: 0.378"), 1);
}

TEST_F(MusicTest, ASavedZeroMutesTheMusicAtTheNextSceneStartAndTheSliderShowsZero) {
    // A stored 0 must be told apart from a missing key, which would give the default of 20.
    engine::PlayerPrefs::SetInt("MusicVolume", 0);
    MusicVolumeSlider* volume = nullptr;
    MakeManager();
    engine::Slider* slider = MakeSlider(volume);
    // Starts the slider away from the expected 0, so the check below passes only if the start
    // overwrites it.
    slider->value = 50.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(engine::SoundManager::musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicVolume", -1), 0);
}

}  // namespace
