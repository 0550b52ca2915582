/*
 * Checks how voices start, age, pause, fade and give way to each other when no device is open.
 * Time moves only when a test calls Frames, so a voice's end can be pinned to a single frame. Most
 * tests therefore look twice: just before the expected end, when the voice must still play, and
 * just after it.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/SoundLibrary.h"
#include "platform/core/Time.h"
#include "tests/audio/AudioFixture.h"

using engine::Audio;
using engine::SoundKind;
using engine::VoiceId;

namespace {

using VoiceTest = AudioFixture;

// Frames of 1/60 s that a clip plays before it has ended (its length must not
// be a whole number of frames).
int FramesOf(const char* name, float pitch = 1.0f) {
    // A higher pitch plays the clip faster, so the length is divided by it. A clip of 0.21 s at
    // pitch 2 lasts 0.105 s, or 6.3 frames: 6 is returned, and the voice has ended after the 7th.
    return static_cast<int>(std::floor(engine::SoundLibrary::Get(name)->length() / pitch * 60.0f));
}

TEST_F(VoiceTest, OneShotPlaysForItsLengthThenEnds) {
    const VoiceId v = Audio::Play("pip", SoundKind::Effect, 1.0f);
    ASSERT_NE(v, 0u);
    const int frames = FramesOf("pip");
    Frames(frames);
    EXPECT_TRUE(Audio::IsPlaying(v));
    Frames(1);
    EXPECT_FALSE(Audio::IsPlaying(v));
}

TEST_F(VoiceTest, PitchChangesHowLongItPlays) {
    for (float pitch : {2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        const VoiceId v = Audio::Play("pip", SoundKind::Effect, 1.0f, pitch);
        Frames(FramesOf("pip", pitch));
        EXPECT_TRUE(Audio::IsPlaying(v));
        Frames(1);
        EXPECT_FALSE(Audio::IsPlaying(v));
    }
}

TEST_F(VoiceTest, PitchChangedHalfwayPlaysTheRestAtTheNewRate) {
    const VoiceId v = Audio::Play("GO", SoundKind::Effect, 1.0f);  // 0.85 s long
    Frames(30);                                                      // 0.5 s played
    Audio::SetPitch(v, 2.0f);                                        // 0.35 s left take 0.175 s
    // The 0.175 s left are 10.5 frames, so the voice plays on after 10 and has ended after 11.
    Frames(10);
    EXPECT_TRUE(Audio::IsPlaying(v));
    Frames(1);
    EXPECT_FALSE(Audio::IsPlaying(v));
}

TEST_F(VoiceTest, PausedVoiceHoldsItsPlace) {
    const VoiceId v = Audio::Play("GO", SoundKind::Effect, 1.0f);
    Frames(30);
    Audio::SetPaused(v, true);
    EXPECT_FALSE(Audio::IsPlaying(v)) << "paused is not playing";
    // Two seconds, longer than the whole clip: if paused time counted, the voice would be over.
    Frames(120);
    Audio::SetPaused(v, false);
    Frames(20);
    EXPECT_TRUE(Audio::IsPlaying(v)) << "0.5 + 0.33 s of its 0.85 s have played";
    // 52 frames played in all, or 0.867 s, just past the clip's 0.85 s.
    Frames(2);
    EXPECT_FALSE(Audio::IsPlaying(v));
}

TEST_F(VoiceTest, LoopPlaysUntilStopped) {
    const VoiceId v = Audio::Play("EngineLoop", SoundKind::Source, 1.0f, 1.0f, true);
    Frames(600);
    EXPECT_TRUE(Audio::IsPlaying(v));
    Audio::Stop(v);
    EXPECT_FALSE(Audio::IsPlaying(v));
    Audio::Stop(v);  // a second stop is harmless
}

TEST_F(VoiceTest, PlaysAreRecordedWithTimeAndVolume) {
    Frames(30);
    Audio::Play("pip", SoundKind::Effect, 0.5f);
    Frames(30);
    Audio::Play("click1", SoundKind::UI, 1.4f);
    const auto& played = Audio::played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "pip");
    EXPECT_EQ(played[0].kind, SoundKind::Effect);
    EXPECT_NEAR(played[0].time, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_EQ(played[1].kind, SoundKind::UI);
    EXPECT_NEAR(played[1].time, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(played[1].volume, 1.0f) << "volume is clamped to 0..1";
    EXPECT_FALSE(Audio::deviceOpen()) << "headless runs open no device";
}

TEST_F(VoiceTest, TheRecordKeepsTheNewestPlaysAndCountsTheOnesLetGo) {
    const size_t count = Audio::kPlayedLimit + 10;
    // The volume marks each play with its index modulo 100, so the record's two ends show which
    // plays were kept. It stays below 1 and is not changed by the clamp.
    for (size_t i = 0; i < count; ++i) Audio::Play("pip", SoundKind::Effect, static_cast<float>(i % 100) / 100.0f);
    const auto& played = Audio::played();
    // Not an exact size: the record may let go of several plays at once. The checks below work
    // from the size it really has.
    ASSERT_LE(played.size(), Audio::kPlayedLimit);
    EXPECT_FLOAT_EQ(played.back().volume, static_cast<float>((count - 1) % 100) / 100.0f);
    // The oldest play kept has the index count minus size, as all those before it were dropped.
    EXPECT_FLOAT_EQ(played.front().volume, static_cast<float>((count - played.size()) % 100) / 100.0f);
    EXPECT_EQ(Audio::droppedPlays(), count - played.size());
    Audio::ClearPlayed();
    EXPECT_EQ(Audio::droppedPlays(), 0u);
}

TEST_F(VoiceTest, MissingSoundIsLoggedOnceAndPlaysNothing) {
    // 0 is the id that stands for no voice, and asking whether it plays must be harmless.
    EXPECT_EQ(Audio::Play("HitMetal4", SoundKind::Effect, 1.0f), 0u);
    EXPECT_EQ(Audio::Play("HitMetal4", SoundKind::Effect, 1.0f), 0u);
    EXPECT_EQ(LogLinesWith("'HitMetal4'"), 1);
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_FALSE(Audio::IsPlaying(0));
}

TEST_F(VoiceTest, ManySoundsTakeTheOldestOneShotsPlaceNotTheMusics) {
    const VoiceId music = Audio::Play("MenuTheme", SoundKind::Music, 1.0f, 1.0f, true);
    const VoiceId engine = Audio::Play("EngineLoop", SoundKind::Source, 1.0f, 1.0f, true);
    std::vector<VoiceId> hits;
    // With the music and the loop this asks for two voices more than there are, so exactly the two
    // oldest hits must give way. No frame runs in between, so no hit can end by itself and free a
    // place.
    for (int i = 0; i < Audio::kVoices; ++i) hits.push_back(Audio::Play("Explosion2", SoundKind::Effect, 1.0f));
    EXPECT_TRUE(Audio::IsPlaying(music));
    EXPECT_TRUE(Audio::IsPlaying(engine)) << "a loop outlasts the one-shots";
    EXPECT_FALSE(Audio::IsPlaying(hits[0]));
    EXPECT_FALSE(Audio::IsPlaying(hits[1]));
    EXPECT_TRUE(Audio::IsPlaying(hits[2]));
    EXPECT_TRUE(Audio::IsPlaying(hits.back()));
}

TEST_F(VoiceTest, FadesRunOnRealTimeAndAFadeOutStops) {
    engine::Time::SetTimeScale(0.0f);  // a paused game still fades its music
    const VoiceId v = Audio::Play("MenuTheme", SoundKind::Music, 0.8f, 1.0f, true);
    // The fade starts from silence at once and rises to the volume given to Play: 0.4 after half
    // of its second, 0.8 at the end.
    Audio::FadeIn(v, 1.0f);
    EXPECT_FLOAT_EQ(Audio::volumeOf(v), 0.0f);
    Frames(30);
    EXPECT_NEAR(Audio::volumeOf(v), 0.4f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(Audio::volumeOf(v), 0.8f, 1e-4f);
    Audio::FadeOut(v, 0.5f);
    Frames(15);
    EXPECT_NEAR(Audio::volumeOf(v), 0.4f, 1e-4f);
    // 30 frames complete the half second, and the voice is then stopped, not just silent.
    Frames(15);
    EXPECT_FALSE(Audio::IsPlaying(v));
}

TEST_F(VoiceTest, PausingEverythingHoldsEveryVoice) {
    const VoiceId v = Audio::Play("GO", SoundKind::Effect, 1.0f);
    Audio::SetAllPaused(true);
    Frames(120);
    EXPECT_FALSE(Audio::IsPlaying(v));
    Audio::SetAllPaused(false);
    EXPECT_TRUE(Audio::IsPlaying(v));
    // The pause came before any frame had run, so the whole clip is still ahead.
    Frames(FramesOf("GO") + 1);
    EXPECT_FALSE(Audio::IsPlaying(v));
}

TEST_F(VoiceTest, WorldResetStopsEverythingAndForgetsTheRecord) {
    const VoiceId v = Audio::Play("EngineLoop", SoundKind::Source, 1.0f, 1.0f, true);
    engine::World::Get().Reset();
    // An id from before the reset may still be asked about; it just no longer plays.
    EXPECT_FALSE(Audio::IsPlaying(v));
    EXPECT_TRUE(Audio::played().empty());
}

}  // namespace
