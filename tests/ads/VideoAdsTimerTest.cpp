/*
 * Checks a timer that counts 150 real seconds, shows a banner with the time left for the last
 * five, then brings a video ad and starts counting again. The tests load the free ride, or build a
 * small scene by hand, and step it in quarter-second frames to exact moments. A remote switch can
 * hold back the ad without stopping the count, and a missing banner is logged without holding back
 * the ad.
 */
#include "ads/VideoAdsTimer.h"

#include "platform/core/Settings.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/services/RemoteSettings.h"
#include "tests/ads/AdsTestScene.h"
#include "tests/net/FrameUntil.h"
#include "tests/net/LoopbackServer.h"

namespace {

using engine::AdNetwork;
using engine::Object;

// Quarter-second frames add up to whole seconds exactly.
constexpr float kStep = 0.25f;

class VideoAdsTimerTest : public AdsTest {
protected:
    // These lookups are dereferenced directly, so the free ride must be loaded before they are
    // used.
    VideoAdsTimer& Timer() { return *Object::Find("/AdTimer")->GetComponent<VideoAdsTimer>(); }
    Object& Banner() { return *Object::Find("/Canvas/AdCountdown"); }
    const std::string& CountdownText() {
        return Object::Find("/Canvas/AdCountdown/Time")->GetComponent<engine::Text>()->text;
    }
    // Loads the free ride and runs until the timer has counted seconds.
    void RunTo(double seconds) {
        Load("freeride", kStep);
        // Load has already run one frame of kStep, so that much is taken off: RunTo(150.0) runs
        // another 149.75 s.
        Run(seconds - kStep, kStep);
    }
};

// The parameter is the time scale under which the same countdown must come out.
class VideoAdsTimerAtTimeScale : public VideoAdsTimerTest, public ::testing::WithParamInterface<float> {};

// Pause (0) and slow motion (0.3) hold game time, not the count of real time.
TEST_P(VideoAdsTimerAtTimeScale, CountdownForTheLastFiveSecondsThenTheAdAndTheCountAgain) {
    Load("freeride", kStep);
    engine::Time::SetTimeScale(GetParam());
    struct Checkpoint {
        double at;  // real seconds since the scene started
        bool bannerShown;
        const char* text;
    };
    // The text is what is left of 150 s: 4.00 at 146.0 and 0.25 at 149.75. At 144.75 there are
    // 5.25 s left and the banner is still hidden; 145.0 is the first frame that shows it.
    const Checkpoint checkpoints[] = {
        {144.75, false, ""}, {145.0, true, "5.00"}, {146.0, true, "4.00"}, {149.75, true, "0.25"},
    };
    // Starts at one step because Load ran it. Each Run then covers only the distance to the next
    // checkpoint: 144.5, 0.25, 1 and 3.75 s.
    double now = kStep;
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(c.at);
        Run(c.at - now, kStep);
        now = c.at;
        EXPECT_EQ(Banner().activeSelf(), c.bannerShown);
        EXPECT_EQ(CountdownText(), c.text);
        EXPECT_EQ(Shown("video"), 0);
    }

    // One frame of 0.25 s is left, and in it the banner hides, its text clears, the count returns
    // to 0 and the ad is shown.
    Run(150.0 - now, kStep);
    EXPECT_FALSE(Banner().activeSelf());
    EXPECT_EQ(CountdownText(), "");
    EXPECT_EQ(Timer().time, 0.0f);
    ASSERT_EQ(Shown("video"), 1);
    EXPECT_EQ(AdNetwork::Get().shown()[0].name, "videoadstimer");

    // 146 s into the second count the banner is up again with 4.00.
    Run(146.0, kStep);
    EXPECT_TRUE(Banner().activeSelf());
    // Exactly 4.00 also shows that the count went on while the first ad was playing; a held count
    // would leave more time.
    EXPECT_EQ(CountdownText(), "4.00");
    EXPECT_EQ(Shown("video"), 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, VideoAdsTimerAtTimeScale, ::testing::Values(1.0f, 0.3f, 0.0f));

TEST_F(VideoAdsTimerTest, SceneStartHidesTheBannerAndSetsThePeriodAgain) {
    Load("freeride", kStep);
    EXPECT_FALSE(Banner().activeSelf()) << "the scene shows the banner; the timer hides it at start";
    EXPECT_EQ(Timer().timer, 150.0f);
}

TEST_F(VideoAdsTimerTest, TheRemoteShowAdsSwitchDecidesWhetherTheAdComes) {
    struct Case {
        const char* what;
        const char* document;
        int videos;
    };
    const Case cases[] = {
        {"ShowAds false: no ad", R"({"ShowAds": false})", 0},
        {"ShowAds true", R"({"ShowAds": true})", 1},
        {"ShowAds of the wrong type reads as its default, true", R"({"ShowAds": "no"})", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        engine::LoopbackServer server;
        // The handler refers to the loop's case, which outlives the server because the server is
        // destroyed at the end of the same pass.
        server.routes().Get("/remote.json", [&c](const httplib::Request&, httplib::Response& res) {
            res.set_content(c.document, "application/json");
        });
        // One request a connection, so that the server stops without waiting out a kept-alive one.
        server.routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(server.Start());
        engine::Settings::Set("/remoteSettings/url", server.Url("/remote.json"));
        engine::RemoteSettings::FetchAtStart();
        // The document has to be in before the ad falls due, or the first case would read the
        // default, true, and show a video.
        ASSERT_TRUE(engine::FrameUntil([] { return engine::RemoteSettings::Get().arrived(); }));

        // The ride is loaded only after the fetch, so frames spent waiting for the server are not
        // part of the timer's count.
        RunTo(150.0);
        EXPECT_EQ(Shown("video"), c.videos);
        EXPECT_EQ(Timer().time, 0.0f) << "the count starts again either way";
        EXPECT_FALSE(Banner().activeSelf());
    }
}

TEST_F(VideoAdsTimerTest, WithoutItsBannerTheTimerLogsAndStillShowsTheAd) {
    engine::BuiltObjects built;
    std::vector<std::string> errors;
    // The scene holds just the video controller and the timer, with nothing for the timer's banner
    // or text to refer to.
    ASSERT_TRUE(engine::SceneBuilder::BuildJson(R"({"objects": [
        {"name": "VideoAds", "components": [{"type": "VideoAdsController"}]},
        {"name": "AdTimer", "components": [{"type": "VideoAdsTimer"}]}]})",
                                                "bare-timer.json", built, errors));
    engine::SceneBuilder::Activate(std::move(built), engine::World::Get().activeSceneId());
    // No frame has run since Activate, so the full 150 s are run here, with no step taken off.
    Run(150.0, kStep);
    EXPECT_TRUE(engine::Log::Contains("[VideoAdsTimer] /AdTimer has no banner or no timeText"));
    EXPECT_EQ(Shown("video"), 1);
}

}  // namespace
