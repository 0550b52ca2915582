/*
 * Checks the game-facing sound controls: volumes, effects, the music track, pause and mute. The
 * calls go through SoundManager, and the tests read the result back from Audio, either from the
 * record of plays or from the state of a voice. Music is followed by its voice id, which changes
 * with every track started, so a test that needs the old voice must keep its id before it calls
 * PlayMusic again.
 */
#include <limits>
#include <vector>

#include "tests/audio/AudioFixture.h"

using engine::Audio;
using engine::SoundKind;
using engine::SoundManager;

namespace {

using SoundManagerTest = AudioFixture;

TEST_F(SoundManagerTest, VolumesAreClampedToTheirRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::pair<float, float>> cases = {
        {0.378f, 0.378f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.7f, 1.0f}, {37.8f, 1.0f}};
    for (const auto& [set, expected] : cases) {
        SCOPED_TRACE(set);
        SoundManager::SetMusicVolume(set);
        SoundManager::SetEffectVolume(set);
        EXPECT_FLOAT_EQ(SoundManager::musicVolume(), expected);
        EXPECT_FLOAT_EQ(SoundManager::effectVolume(), expected);
    }
    // NaN is neither below 0 nor above 1, so it cannot be clamped like the values above. Setting
    // 0.4 first shows that the refused call keeps the earlier volume.
    SoundManager::SetMusicVolume(0.4f);
    SoundManager::SetMusicVolume(nan);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume(), 0.4f) << "a value that is no number changes nothing";
    EXPECT_EQ(LogLinesWith("music volume refused"), 1);
}

TEST_F(SoundManagerTest, EffectsAndInterfaceSoundsPlayAtTheEffectVolume) {
    SoundManager::SetEffectVolume(0.5f);
    SoundManager::PlayEffect("pip");
    // The second argument scales the effect volume: 0.5 * 0.5 = 0.25.
    SoundManager::PlayEffect("HitMetal2", 0.5f);
    SoundManager::PlayUISound("click1");
    const auto& played = Audio::played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].kind, SoundKind::Effect);
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
    EXPECT_EQ(played[2].name, "click1");
    EXPECT_EQ(played[2].kind, SoundKind::UI);
    EXPECT_FLOAT_EQ(played[2].volume, 0.5f);
}

TEST_F(SoundManagerTest, MusicVolumeAppliesToTheTrackPlaying) {
    SoundManager::PlayMusic("MenuTheme");
    // During the fade-in the voice is quieter than the music volume, so the exact comparison below
    // has to wait until it is over.
    Frames(90);  // past the fade-in
    SoundManager::SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(Audio::volumeOf(SoundManager::musicVoice()), 0.2f);
    ASSERT_EQ(Audio::played().size(), 1u);
    EXPECT_EQ(Audio::played()[0].name, "MenuTheme");
    EXPECT_EQ(Audio::played()[0].kind, SoundKind::Music);
}

TEST_F(SoundManagerTest, NewTrackCrossfadesFromTheOldOneOverASecond) {
    SoundManager::PlayMusic("MenuTheme");
    Frames(90);
    // Taken now because musicVoice() names the new track's voice after the next PlayMusic.
    const engine::VoiceId menu = SoundManager::musicVoice();
    SoundManager::PlayMusic("GarageTheme");
    const engine::VoiceId garage = SoundManager::musicVoice();
    EXPECT_EQ(SoundManager::currentMusic(), "GarageTheme");
    // Half of the one-second fade: the old track is down to 0.5 as the new one reaches 0.5. The 31
    // frames that follow end just past the full second, by which time the old voice has stopped.
    Frames(30);
    EXPECT_NEAR(Audio::volumeOf(menu), 0.5f, 1e-3f);
    EXPECT_NEAR(Audio::volumeOf(garage), 0.5f, 1e-3f);
    Frames(31);
    EXPECT_FALSE(Audio::IsPlaying(menu));
    EXPECT_FLOAT_EQ(Audio::volumeOf(garage), 1.0f);
}

TEST_F(SoundManagerTest, TheSameTrackAgainStartsOverAndIsRecorded) {
    SoundManager::PlayMusic("DriveTheme");
    const engine::VoiceId first = SoundManager::musicVoice();
    SoundManager::PlayMusic("DriveTheme");
    EXPECT_NE(SoundManager::musicVoice(), first);
    EXPECT_EQ(Audio::played().size(), 2u);
}

TEST_F(SoundManagerTest, MissingTrackKeepsTheMusicPlaying) {
    SoundManager::PlayMusic("MenuTheme");
    SoundManager::PlayMusic("Polka");
    EXPECT_EQ(SoundManager::currentMusic(), "MenuTheme");
    EXPECT_EQ(LogLinesWith("'Polka'"), 1);
    // Stopping clears the track name at once, without a frame being run.
    SoundManager::StopMusic();
    EXPECT_EQ(SoundManager::currentMusic(), "");
}

TEST_F(SoundManagerTest, PauseHoldsEverySoundAndMuteSilencesWithoutStopping) {
    const engine::VoiceId effect = Audio::Play("GO", SoundKind::Effect, 1.0f);
    SoundManager::SetPaused(true);
    // Two seconds is longer than the whole clip, so a voice that ran on while paused would be over
    // by the time the pause is lifted.
    Frames(120);
    EXPECT_FALSE(Audio::IsPlaying(effect));
    SoundManager::SetPaused(false);
    EXPECT_TRUE(Audio::IsPlaying(effect)) << "an ad held it; it goes on afterwards";

    SoundManager::SetMuted(true);
    // A muted voice still counts as playing, unlike a paused one; only the master volume drops to
    // 0.
    EXPECT_TRUE(Audio::IsPlaying(effect));
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.0f);
    SoundManager::SetMuted(false);
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 1.0f);
}

}  // namespace
