// The walk-around garage played as a player plays it, headless on the game's
// own scene files through the automation script. Here the wall crash test
// follows the garage in the build, so getting in ends up driving the chosen
// car there.
#include <map>
#include <string>

#include "tests/net/LoopbackServer.h"
#include "tests/support/GameAssetsWith.h"
#include "tests/support/ProgramRunTest.h"

namespace {

constexpr const char* kBuild = R"({"scenes": ["start", "angar", "WallCrashTest"]})";
// Walks to the secret car and gets in.
constexpr const char* kIntoTheSecretCar = R"(walk to /ParkedCars/hidden
until text "Wedge" 20
click /Canvas/TPSControls/GetIn
expect pref carName == hidden
)";

class GarageSceneRunTest : public ProgramRunTest {
protected:
    void SetUp() override {
        ProgramRunTest::SetUp();
        assetsDir = GameAssetsWith(dir, {{"build.json", kBuild}});
    }

    static bool Says(const Result& r, const std::string& line) { return r.out.find(line) != std::string::npos; }
};

TEST_F(GarageSceneRunTest, WalkingToCarsShowsTheirNamesAndGettingInDrivesTheChosenOneInTheNextScene) {
    const auto r = Run(R"(expect inactive /Canvas/TPS/CarStats
expect text /Canvas/TPS/Mission/Text "SELECT CAR FOR TEST"
expect pref carName unset
expect pref FirstLaunch unset
walk to /ParkedCars/hatchback
until active /Canvas/TPS/CarStats 20
expect text /Canvas/TPS/CarStats/CarName "Hatchback"
walk to /ParkedCars/sports
until text "Sports car" 20
click /Canvas/TPSControls/GetIn
expect pref carName == sports
expect pref FirstLaunch == 0
expect inactive /Canvas/TPS
expect inactive /Canvas/TPSControls
expect active /SceneLoader/LoadCanvas/LoadPanel
until scene WallCrashTest 20
expect active /Cars/sports
expect inactive /Cars/hatchback
)",
                       "--scene angar");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(GarageSceneRunTest, TheEnterKeyGetsIntoTheCarInSightLikeTheButton) {
    const auto r = Run(R"(walk to /ParkedCars/pickup
until text "Pickup" 20
key down E
frames 1
key up E
expect pref carName == pickup
until scene WallCrashTest 20
expect active /Cars/pickup
)",
                       "--scene angar");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(GarageSceneRunTest, TheLaunchLeadsIntoTheGarage) {
    const auto r = Run("until scene angar 20\nwait 1\nexpect active /Canvas/TPSControls/GetIn\n");
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// The secret car with ads on: its video plays while the garage stays, and
// the next scene follows whatever the video's end.
TEST_F(GarageSceneRunTest, TheSecretCarPlaysItsVideoFirstAndAnyEndOfItMovesOn) {
    struct Case {
        const char* what;
        const char* before;  // script lines before walking to the car
        const char* during;  // script lines once the car is chosen
        const char* logged;  // how the video's end is logged
    };
    const Case cases[] = {
        {"watched to the end", "", "until active /AdOverlay 2\nexpect scene angar\nwait 3\nexpect scene angar\n",
         "[VideoAds] placement \"opensecretcar\" finished"},
        {"closed early", "", "until active /AdOverlay/Close 2\nexpect scene angar\nclick /AdOverlay/Close\n",
         "[VideoAds] placement \"opensecretcar\" skipped"},
        {"failed offline", "ads offline\n", "", "[VideoAds] placement \"opensecretcar\" failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const auto r = Run(c.before + std::string(kIntoTheSecretCar) + c.during +
                               "until scene WallCrashTest 20\nexpect active /Cars/hidden\n",
                           "--scene angar");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_TRUE(Says(r, c.logged)) << r.out;
    }
}

// With no video to play, whether none is ready or the remote settings turn
// ads off, the secret car opens at once; only the first is worth a log line.
TEST_F(GarageSceneRunTest, TheSecretCarOpensAtOnceWhenNoVideoIsToPlay) {
    struct Case {
        const char* what;
        const char* before;          // script lines before walking to the car
        const char* remoteDocument;  // served as the remote settings; none when null
        bool saysNotReady;
    };
    const Case cases[] = {
        {"no video ready", "ads notready\n", nullptr, true},
        {"remote settings turn ads off", "wait 1\n", R"({"ShowAds": false})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        ProgramRunTest::SetUp();
        engine::LoopbackServer server;
        std::map<std::string, std::string> files{{"build.json", kBuild}};
        if (c.remoteDocument) {
            server.routes().Get("/remote.json", [&c](const httplib::Request&, httplib::Response& res) {
                res.set_content(c.remoteDocument, "application/json");
            });
            server.routes().set_keep_alive_max_count(1);
            ASSERT_TRUE(server.Start());
            files["settings.json"] = GameSettingsWithRemote(server.Url("/remote.json"));
        }
        assetsDir = GameAssetsWith(dir, files);

        const auto r = Run(c.before + std::string(kIntoTheSecretCar) + "until scene WallCrashTest 5\nexpect active /Cars/hidden\n",
                           "--scene angar");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(Says(r, "Ads not ready for placement 'opensecretcar'"), c.saysNotReady) << r.out;
        EXPECT_FALSE(Says(r, "showing video")) << r.out;
        if (c.remoteDocument) {
            EXPECT_TRUE(Says(r, "[RemoteSettings] 1 values from")) << r.out;
        }
    }
}

}  // namespace
