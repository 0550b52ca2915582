/*
 * Checks how an AudioSource turns its fields and its object's active state into sound. Usually a
 * test sets up the source on a sleeping object, wakes it and lets Frames run the clock. The
 * outcome is then read from the source itself, from the record in Audio::played() or from the
 * captured log. The timing tests count frames against the 0.85 s of "GO", so a change to that
 * clip's length changes their numbers.
 */
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/scene/SceneBuilder.h"
#include "tests/audio/AudioFixture.h"

using engine::Audio;
using engine::AudioListener;
using engine::AudioSource;
using engine::Object;

namespace {

class AudioSourceTest : public AudioFixture {
protected:
    // A source on an inactive object, to be set up before it wakes.
    static AudioSource* Source(const std::string& clip, bool playOnAwake) {
        Object* o = Object::Create("Speaker");
        // Must come before AddComponent: on an active object the source would wake before its clip
        // and playOnAwake are set.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = clip;
        s->playOnAwake = playOnAwake;
        return s;
    }
};

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheObjectIsActivated) {
    AudioSource* s = Source("FireCrackle", true);
    // Looping keeps the sound from running out by itself, so here only deactivation can end it.
    s->loop = true;
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(Audio::played().size(), 1u);
    EXPECT_EQ(Audio::played()[0].kind, engine::SoundKind::Source);
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "hiding the object stops its sound";
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Audio::played().size(), 2u);
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeItWaitsForPlay) {
    AudioSource* s = Source("HitMetal1", false);
    s->gameObject().SetActive(true);
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Audio::played().empty());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, InactiveSourceDoesNotPlay) {
    AudioSource* s = Source("HitMetal1", false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_TRUE(engine::Log::Contains("AudioSource /Speaker is inactive"));
}

TEST_F(AudioSourceTest, PauseAndUnPauseGoOnWhereItWas) {
    AudioSource* s = Source("GO", true);
    s->gameObject().SetActive(true);
    // These 30 frames play 0.5 s. The 100 paused ones must not count, so 20 more reach 0.83 s and
    // the last two 0.87 s, past the end at 0.85 s.
    Frames(30);
    s->Pause();
    Frames(100);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    Frames(20);
    EXPECT_TRUE(s->isPlaying()) << "0.83 s of its 0.85 s played";
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PitchFollowsTheFieldWhilePlaying) {
    AudioSource* s = Source("GO", true);
    s->gameObject().SetActive(true);
    // Half a second passes at pitch 1. Ten frames at pitch 2 then use up 0.33 s of the clip, 0.83
    // s in all, and the eleventh brings it to 0.87 s, past the end.
    Frames(30);
    s->pitch = 2.0f;  // like an engine revving up: the rest plays twice as fast
    Frames(10);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SpatialSoundFadesWithDistanceFromTheListener) {
    Object* ears = Object::Create("Camera");
    ears->AddComponent<AudioListener>();
    struct Case {
        // The volume here is the expected factor, before the source's own 0.8 is applied.
        float distance, blend, volume;
    };
    // At full blend the values lie on a straight line from 1 at minDistance to 0 at maxDistance:
    // at 6 that is (11 - 6) / 10 = 0.5. The blend mixes this with the unfaded level, so blend 0.5
    // at distance 11 gives 0.5 * 0 + 0.5 * 1 = 0.5, and blend 0 ignores distance.
    const std::vector<Case> cases = {
        {0.5f, 1.0f, 1.0f},  {1.0f, 1.0f, 1.0f},  {6.0f, 1.0f, 0.5f}, {11.0f, 1.0f, 0.0f},
        {30.0f, 1.0f, 0.0f}, {11.0f, 0.5f, 0.5f}, {30.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + " blend " + std::to_string(c.blend));
        AudioSource* s = Source("EngineLoop", true);
        s->loop = true;
        s->volume = 0.8f;
        s->spatialBlend = c.blend;
        s->minDistance = 1.0f;
        s->maxDistance = 11.0f;
        s->transform().SetPosition({0.0f, 0.0f, c.distance});
        // Activation comes last because the record keeps the volume at the moment of the play,
        // which needs the position and blend to be in place.
        s->gameObject().SetActive(true);
        EXPECT_NEAR(Audio::played().back().volume, 0.8f * c.volume, 1e-4f);
        // Destruction takes effect at the end of a frame, so one frame is run to clear this
        // looping speaker before the next case makes another.
        Object::Destroy(&s->gameObject());
        Frames(1);
    }
}

TEST_F(AudioSourceTest, SpatialVolumeFollowsTheListenerAsItMoves) {
    Object* ears = Object::Create("Camera");
    ears->AddComponent<AudioListener>();
    AudioSource* s = Source("EngineLoop", true);
    s->loop = true;
    s->spatialBlend = 1.0f;
    s->minDistance = 1.0f;
    s->maxDistance = 21.0f;
    s->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Audio::volumeOf(s->voice()), 1.0f);
    // At 11 units in a range of 1 to 21 the factor is (21 - 11) / 20 = 0.5. The source takes in
    // the listener's new place during the next frame.
    ears->transform().SetPosition({11.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(Audio::volumeOf(s->voice()), 0.5f, 1e-4f);
    Object::Destroy(ears);
    Frames(2);  // gone at the end of the first frame
    EXPECT_FLOAT_EQ(Audio::volumeOf(s->voice()), 1.0f) << "with no listener a sound is heard in full";
}

TEST_F(AudioSourceTest, SourceWithoutAClipSaysSoOnce) {
    AudioSource* s = Source("", true);
    s->gameObject().SetActive(true);
    // This is the second attempt, after the one made on waking, and the warning must still appear
    // only once.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(LogLinesWith("/Speaker has no clip"), 1);
}

TEST_F(AudioSourceTest, SceneFileSetsTheFieldsAndOutOfRangeValuesAreReported) {
    // The volume of 3.0 is the value out of range: it is cut to 1 and logged, while pitch 1.5 and
    // maxDistance 40 stay as written.
    const std::string scene = R"({"objects": [{"name": "Siren", "components": [
        {"type": "AudioSource", "clip": "ReverseBeep", "loop": true, "volume": 3.0, "pitch": 1.5,
         "spatialBlend": 1.0, "minDistance": 2.0, "maxDistance": 40.0}]}]})";
    engine::BuiltObjects built;
    std::vector<std::string> errors;
    ASSERT_TRUE(engine::SceneBuilder::BuildJson(scene, "test.json", built, errors)) << errors.front();
    // The built objects are handed over by move, so the test looks the siren up by its path
    // afterwards.
    engine::SceneBuilder::Activate(std::move(built), engine::World::Get().NewSceneId());
    auto* s = Object::Find("/Siren")->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Audio::played().back().name, "ReverseBeep");
    EXPECT_FLOAT_EQ(s->volume, 1.0f);
    EXPECT_TRUE(engine::Log::Contains("AudioSource /Siren: volume 3"));
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_FLOAT_EQ(s->maxDistance, 40.0f);
}

TEST_F(AudioSourceTest, UnknownClipInASceneIsLoggedAndSilent) {
    AudioSource* s = Source("Tuba", true);
    s->gameObject().SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(LogLinesWith("'Tuba'"), 1);
}

}  // namespace
