// The same voices through a real SDL_mixer device on SDL's dummy driver.

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/audio/AudioFixture.h"

using engine::Audio;
using engine::SoundKind;

namespace {

// The highest sample seen so far. The mixer's callback writes it while the test's thread reads it,
// so it is atomic.
std::atomic<int> loudest{0};

// Called by SDL_mixer with each finished mix. The length is in bytes and a sample is read as 16
// bits, hence half as many samples. Load and store may be separate steps because only this
// callback writes during playback.
void SDLCALL Measure(void*, Uint8* stream, int bytes) {
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    int peak = loudest.load();
    for (int i = 0; i < bytes / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    loudest.store(peak);
}

class AudioDeviceTest : public AudioFixture {
protected:
    // Does not call the base SetUp, which would switch to headless and open no device.
    void SetUp() override {
        // The final 0 leaves a driver already set in the environment alone. It must come before
        // Install, which opens the device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Application::SetHeadless(false);
        engine::AudioSystem::Install();
        ASSERT_TRUE(Audio::deviceOpen()) << "the dummy driver opens a device";
    }
    void TearDown() override {
        // The reset closes the device first; then headless is restored for the tests that follow.
        engine::World::Get().Reset();
        engine::Application::SetHeadless(true);
    }
};

TEST_F(AudioDeviceTest, VoicesStartChangeAndStopOnTheMixer) {
    const engine::VoiceId engine = Audio::Play("EngineLoop", SoundKind::Source, 1.0f, 1.0f, true);
    const engine::VoiceId hit = Audio::Play("HitMetal1", SoundKind::Effect, 0.7f);
    EXPECT_TRUE(Audio::IsPlaying(engine));
    EXPECT_TRUE(Audio::IsPlaying(hit));
    Audio::SetPitch(engine, 2.5f);
    Audio::SetPan(engine, -0.6f);
    Audio::SetPaused(engine, true);
    Frames(3);
    EXPECT_FALSE(Audio::IsPlaying(engine));
    Audio::SetPaused(engine, false);
    EXPECT_TRUE(Audio::IsPlaying(engine));
    Audio::Stop(engine);
    EXPECT_FALSE(Audio::IsPlaying(engine));
    // Only the two plays are recorded; changing, pausing and stopping a voice add nothing.
    EXPECT_EQ(Audio::played().size(), 2u);
}

TEST_F(AudioDeviceTest, PlayedSoundReachesTheMixedOutput) {
    loudest.store(0);
    Mix_SetPostMix(Measure, nullptr);
    Audio::Play("EngineLoop", SoundKind::Source, 1.0f, 1.3f, true);
    // The dummy device pulls audio in real time: give it up to five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (loudest.load() < 3000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Unhooked before the result is judged, so Measure is not called after this test.
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_GE(loudest.load(), 3000) << "the loop is rendered into its channel";
}

// TearDown resets the world again, so a reset with the device already closed must work too.
TEST_F(AudioDeviceTest, WorldResetClosesTheDevice) {
    engine::World::Get().Reset();
    EXPECT_FALSE(Audio::deviceOpen());
}

}  // namespace
