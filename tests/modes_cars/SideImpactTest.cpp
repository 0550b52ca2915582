// The side-impact tests on the game's own scenes: the briefing and the rating
// of both, each with its own best speed, and the impact trigger that finds
// its round by the scene's name and brings the results seven real seconds
// after the impact.
#include <algorithm>

#include "damage/ejectManeken.h"
#include "modes/SideImpact/ImpactTrigger.h"
#include "modes/SideImpact/SideImpactGameController.h"
#include "modes/SideImpact2Cars/SideImpact2CarsGameController.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "tests/round/HeadOnWallFixture.h"

namespace {

// Checks the one-car and the two-car round with the same helpers, which choose the round and its
// best-speed key by scene name. The table tests put a stored best or a speed in place and read the
// panels. The driven tests load a scene, call StartRound and then DriveIntoTheTrigger, and count
// real seconds from the impact. The captured log is how they know that the trigger fired, so a
// test that drives twice would have to clear it in between. Prefs and time scale are shared with
// the game code and are checked as part of the result.
constexpr const char* kOneCar = "SideImpactCrashTest";
constexpr const char* kTwoCars = "SideImpact2CarsCrashTest";

class SideImpactTest : public RoundTest {
protected:
    // The round of the scene loaded last.
    static SpeedRatedRound& Round(const std::string& scene) {
        // Any name other than the two-car scene's gives the one-car round. The instance must
        // exist, so the scene is loaded first, and the table tests fetch the round again after
        // each load.
        if (scene == kTwoCars) return *SideImpact2CarsGameController::Instance;
        return *SideImpactGameController::Instance;
    }
    static const char* BestKey(const std::string& scene) {
        return scene == kTwoCars ? SideImpact2CarsGameController::kBestKey : SideImpactGameController::kBestKey;
    }
    static engine::CarController& Car() { return *CarContainer::Instance->GetCurrCarControllerV3(); }
    static bool Recorded(const std::string& event) {
        const auto& events = engine::Analytics::events();
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == event; });
    }
    // Counts lines equal to the whole text, so "2" does not match a longer line that contains a 2.
    static int Logged(const std::string& line) {
        const auto& lines = engine::Log::Captured();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Start and the countdown: the car is free.
    static void StartRound() {
        Click("/Canvas/Briefing/Panel/StartButton");
        // Long enough to outlast the countdown; until it ends the car is held and a velocity given
        // to it would be of no use.
        Seconds(3.5f);
    }
    // The car dropped just before the impact trigger at this speed, until it enters.
    static void DriveIntoTheTrigger(float kmh) {
        // The car starts 12 m short of the trigger's centre, and 3.6 turns km/h into m/s: 120 km/h
        // is 33.3 m/s, which covers the 12 m in about 0.36 s of game time.
        const float z = Find("/ImpactTrigger")->transform().position().z - 12.0f;
        CarContainer::Instance->currCar->transform().SetPosition({0, 0.3f, z});
        CarContainer::Instance->currCar->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, kmh / 3.6f});
        // Stops on the first "triggered" in the log or after 120 frames. Running out of frames is
        // not reported here, so callers check the log themselves, and a line left from an earlier
        // drive would end the loop at once.
        for (int frames = 0; Logged("triggered") == 0 && frames < 120; ++frames) Frames(1);
    }
    // Frames until the object shows, at most the given real seconds; false if it never did.
    static bool UntilShown(const std::string& path, float realSeconds) {
        // The object is looked up before each frame, so the loop stops on the frame that shows it
        // and callers can time what follows from there.
        for (int i = 0; i < realSeconds / kFrame && !Shown(path); ++i) Frames(1);
        return Shown(path);
    }
};

TEST_F(SideImpactTest, TheBriefingShowsItsOwnBestOutOf210) {
    struct Case {
        const char* what;
        const char* scene;
        const char* key;  // the best stored before the scene loads
        float best;
        const char* record;
        int stars;
        const char* logged;  // the briefing's count of whole 70s
    };
    // A star is earned for each whole 70 km/h, up to three: 209.9 / 70 gives 2 and 210 / 70 gives
    // 3. The logged count has no such limit, so 290 / 70 logs 4 beside three stars. The last two
    // rows store a high best under the other round's key and expect it to be ignored.
    const Case cases[] = {
        {"fresh install", kOneCar, "", 0, "0/210 km/h", 0, "0"},
        {"69.9 is no star", kOneCar, SideImpactGameController::kBestKey, 69.9f, "69/210 km/h", 0, "0"},
        {"209.9 is two stars", kOneCar, SideImpactGameController::kBestKey, 209.9f, "209/210 km/h", 2, "2"},
        {"210 is three", kOneCar, SideImpactGameController::kBestKey, 210.0f, "210/210 km/h", 3, "3"},
        {"290 counts 4 and shows 3", kOneCar, SideImpactGameController::kBestKey, 290.0f, "290/210 km/h", 3, "4"},
        {"two cars: its own key", kTwoCars, SideImpact2CarsGameController::kBestKey, 150.5f, "150/210 km/h", 2, "2"},
        {"two cars ignore the one-car best", kTwoCars, SideImpactGameController::kBestKey, 250.0f, "0/210 km/h", 0, "0"},
        {"one car ignores the two-car best", kOneCar, SideImpact2CarsGameController::kBestKey, 250.0f, "0/210 km/h", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        // The count is logged as a bare number, and several rows expect the same "0". Without
        // this, lines of earlier rows would add up and the check for exactly one would fail.
        engine::Log::Clear();
        // An empty key stores nothing, which is the fresh install.
        if (*c.key) engine::PlayerPrefs::SetFloat(c.key, c.best);
        ASSERT_TRUE(LoadGameScene(c.scene));
        SpeedRatedRound& round = Round(c.scene);
        EXPECT_TRUE(Shown("/Canvas/Briefing"));
        EXPECT_FALSE(Shown("/Canvas/EndPanel"));
        EXPECT_EQ(Text("/Canvas/Briefing/Panel/Record"), c.record);
        EXPECT_EQ(FullStars(round.Stars, round.fullStar), c.stars);
        EXPECT_EQ(FullStars(round.EndStars, round.fullStar), 0);
        EXPECT_EQ(Logged(c.logged), 1);
        EXPECT_TRUE(Recorded(std::string(c.scene) + " started"));
    }
}

TEST_F(SideImpactTest, TheResultsRateTheSpeedAtTheTrigger) {
    struct Case {
        const char* scene;
        float speed;
        int stars;
        const char* verdict;
        const char* result;
    };
    // Rows sit on both sides of each star's limit, for example 139.99 with one star and 140 with
    // two. Both the rating and the printed speed drop the fraction, so 209.9 stays "good" and
    // prints 209.
    const Case cases[] = {
        {kOneCar, 0.0f, 0, "not successfull", "result: 0/210km/h\nbest: 0/210km/h"},
        {kOneCar, 69.9f, 0, "not successfull", "result: 69/210km/h\nbest: 69/210km/h"},
        {kOneCar, 70.0f, 1, "poor", "result: 70/210km/h\nbest: 70/210km/h"},
        {kOneCar, 139.99f, 1, "poor", "result: 139/210km/h\nbest: 139/210km/h"},
        {kOneCar, 140.0f, 2, "good", "result: 140/210km/h\nbest: 140/210km/h"},
        {kOneCar, 209.9f, 2, "good", "result: 209/210km/h\nbest: 209/210km/h"},
        {kOneCar, 210.0f, 3, "excellent", "result: 210/210km/h\nbest: 210/210km/h"},
        {kOneCar, 279.0f, 3, "excellent", "result: 279/210km/h\nbest: 279/210km/h"},
        {kOneCar, 350.0f, 3, "excellent", "result: 350/210km/h\nbest: 350/210km/h"},
        {kTwoCars, 69.9f, 0, "not successfull", "result: 69/210km/h\nbest: 69/210km/h"},
        {kTwoCars, 140.0f, 2, "good", "result: 140/210km/h\nbest: 140/210km/h"},
        {kTwoCars, 350.0f, 3, "excellent", "result: 350/210km/h\nbest: 350/210km/h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.speed));
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        ASSERT_TRUE(LoadGameScene(c.scene));
        SpeedRatedRound& round = Round(c.scene);
        // Stands in for the trigger, which sets this speed in a driven round.
        round.jumpSpeed = c.speed;
        engine::PlayerPrefs::SetFloat(BestKey(c.scene), c.speed);  // as the impact saved it
        round.ShowRoundStat();
        EXPECT_TRUE(Shown("/Canvas/EndPanel"));
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Verdict"), c.verdict);
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Result"), c.result);
        EXPECT_EQ(FullStars(round.EndStars, round.fullStar), c.stars);
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/CrashSpeed"),
                  "Crash speed: " + std::to_string(static_cast<int>(c.speed)) + "km/h");
        EXPECT_TRUE(Recorded(std::string(c.scene) + " FINISHED"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 1);
    }
}

TEST_F(SideImpactTest, TheTriggerTakesTheSpeedOnceAndTheResultsComeSevenRealSecondsLater) {
    // Higher than the 120 km/h driven below, so the impact must leave it alone.
    engine::PlayerPrefs::SetFloat(SideImpactGameController::kBestKey, 190.5f);
    ASSERT_TRUE(LoadGameScene(kOneCar));
    StartRound();
    DriveIntoTheTrigger(120.0f);
    ASSERT_EQ(Logged("triggered"), 1);
    // Gives the car time to get from the trigger to the lorry, where the dummy's throw sets the
    // time scale checked below.
    Seconds(0.5f);
    SpeedRatedRound& round = Round(kOneCar);
    // The car rolls up to 12 m before it is measured, so the speed may differ a little from the
    // one it was given.
    EXPECT_NEAR(round.jumpSpeed, 120.0f, 8.0f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(SideImpactGameController::kBestKey, 0), 190.5f) << "slower: kept";
    for (const char* hidden : {"/Canvas/Controls", "/Canvas/Dashboard", "/Canvas/RangeSlider", "/Canvas/PauseButton",
                               "/Canvas/MissionBack"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
    // The car hit the lorry: the dummy's throw slowed the game, which the real-time wait ignores.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);

    // A second body, a crate dropped into the volume, changes nothing.
    const float first = round.jumpSpeed;
    // With 190.5 still stored, a second measurement of a slow crate would be discarded and go
    // unnoticed. With the key gone, any further save would create it again.
    engine::PlayerPrefs::DeleteKey(SideImpactGameController::kBestKey);
    engine::Object* crate = engine::Object::Create("Crate");
    // Five metres to the side of the trigger's centre, away from the car's path along x 0.
    crate->transform().SetPosition(Find("/ImpactTrigger")->transform().position() + glm::vec3(-5.0f, 0.0f, 0.0f));
    crate->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    crate->AddComponent<engine::Rigidbody>();
    Seconds(0.5f);
    EXPECT_EQ(Logged("triggered"), 1);
    EXPECT_EQ(round.jumpSpeed, first);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SideImpactGameController::kBestKey));
    // Puts the best back for the end panel, whose second line is checked at the end.
    engine::PlayerPrefs::SetFloat(SideImpactGameController::kBestKey, 190.5f);

    // The two half seconds above count too: 0.5 + 0.5 + 5.9 = 6.9, and the next 0.2 s passes the
    // seven-second mark.
    Seconds(5.9f);  // 6.9 s after the impact
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("/Canvas/EndPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Car().canControl);
    // The first line holds the measured speed, which is not known exactly, so only the text from
    // the line break on is compared.
    EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Result").substr(Text("/Canvas/EndPanel/Panel/Result").find('\n')),
              "\nbest: 190/210km/h");
}

TEST_F(SideImpactTest, WithTwoCarsTheImpactSlowsTheWorldTo0Point4WhateverTheSlowMotionButton) {
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", 2);  // the rate-us prompt stays after this round
    ASSERT_TRUE(LoadGameScene(kTwoCars));
    StartRound();
    Click("/Canvas/Controls/RoundButtons/SlowMo");
    // Confirms that the button's slow motion is on, so the 0.4 after the impact is seen to replace
    // 0.3 and not the normal speed.
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    // 150 km/h is 41.7 m/s, so 12 m take about 0.29 game seconds, nearly one real second at a
    // scale of 0.3. The frame limit of the helper has to cover that.
    DriveIntoTheTrigger(150.0f);
    ASSERT_EQ(Logged("triggered"), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    EXPECT_NEAR(Round(kTwoCars).jumpSpeed, 150.0f, 8.0f);
    // Nothing was stored for this round, so the measured speed becomes the best, and only under
    // the two-car key.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(SideImpact2CarsGameController::kBestKey, 0),
                    Round(kTwoCars).jumpSpeed);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SideImpactGameController::kBestKey));
    Seconds(6.9f);
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    // Stops on the frame the results appear, by which time the scale is back at 1. The checks at
    // 0.9 and 1.1 s below are then counted from the results themselves; a fixed wait of 0.2 s
    // would blur them.
    ASSERT_TRUE(UntilShown("/Canvas/EndPanel", 0.2f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The rate-us prompt follows one game second after the results.
    Seconds(0.9f);
    EXPECT_FALSE(Shown("/Canvas/RateUsPanel"));
    Seconds(0.2f);
    EXPECT_TRUE(Shown("/Canvas/RateUsPanel"));
}

TEST_F(SideImpactTest, WithTwoCarsTheDummyIsThrownOutAtTheParkedCarsNotAtTheBackstop) {
    ASSERT_TRUE(LoadGameScene(kTwoCars));
    StartRound();
    auto* eject = CarContainer::Instance->currCar->GetComponent<ejectManeken>();
    ASSERT_NE(eject, nullptr);
    DriveIntoTheTrigger(100.0f);
    ASSERT_EQ(Logged("triggered"), 1);
    // Ends on the frame the throw is noticed, and the car's position is read below without another
    // frame, so it is where the car was at the throw.
    for (int frames = 0; !eject->firstCollision && frames < 300; ++frames) Frames(1);
    ASSERT_TRUE(eject->firstCollision) << "the dummy was thrown out";
    // The parked cars stand across z 600; the backstop's face is at 602.5.
    const float backstop = Find("/Backstop")->transform().position().z - 2.0f;
    // The front is taken as 2.5 m ahead of the car's origin. With the backstop's face at 602.5,
    // the origin must still be short of z 600 when the dummy leaves.
    const float front = CarContainer::Instance->currCar->transform().position().z + 2.5f;
    EXPECT_LT(front, backstop) << "the car had not reached the backstop";
}

TEST_F(SideImpactTest, InASceneOfNoRoundTheTriggerMeasuresNothingAndOnlyLocksTheCar) {
    // The side-impact scene under another name: the trigger finds no round for it.
    engine::PlayerPrefs::SetString("carName", "sedan");
    // The trigger goes by the scene's name and not its content, so the same file listed under a
    // new name is enough to leave it without a round.
    engine::SceneManager::Get().SetBuildList(
        {{"SideImpactPractice", engine::AppPaths::Asset(std::string("scenes/") + kOneCar + ".json")}});
    ASSERT_TRUE(engine::SceneManager::Get().LoadScene("SideImpactPractice"));
    Frames(1);
    StartRound();
    // The car is put into the volume, standing, short of the lorry.
    const float z = Find("/ImpactTrigger")->transform().position().z;
    // Placed inside the volume at rest, the car sets off the trigger without hitting the lorry, so
    // no throw of the dummy interferes with the time scale.
    CarContainer::Instance->currCar->transform().SetPosition({0, 0.3f, z});
    Frames(3);
    ASSERT_EQ(Logged("triggered"), 1);
    // Set by hand so that the return to 1 can be seen, and so that the wait is shown to run in
    // real time: 6.8 real seconds are only about 2 game seconds here.
    engine::Time::SetTimeScale(0.3f);
    EXPECT_EQ(SideImpactGameController::Instance->jumpSpeed, 0.0f);
    EXPECT_TRUE(Shown("/Canvas/Dashboard")) << "no impact reported";
    Seconds(6.8f);
    EXPECT_TRUE(Car().canControl);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    // 7.2 s after the trigger the car is locked and the scale restored, although no round was
    // found.
    Seconds(0.4f);
    EXPECT_FALSE(Car().canControl);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Leaves time for a late end panel, so its absence is not just a matter of looking too early.
    Seconds(2.0f);
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SideImpactGameController::kBestKey));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 0);
}

}  // namespace
