// The wall crash test on the game's own scene, in process: the briefing stars
// against 66 km/h and the 200 km/h mark, the end panel's star rule, the whole
// km/h best, rounding halves to even, the held start and the speed trap.
#include <algorithm>
#include <string>
#include <vector>

#include "camera/CamSlide.h"
#include "damage/impactBehaviour.h"
#include "driving/SpeedTracker.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "round/CarContainer.h"
#include "round/CrashStats.h"
#include "round/CrashTestGameController.h"
#include "round/CrashTestUIController.h"
#include "tests/round/HeadOnWallFixture.h"

namespace {

using Controller = CrashTestGameController;
using UI = CrashTestUIController;

// Loads the wall scene in a fresh world, feeds it a stored best or a speed, and reads back the
// labels, star images, saved values and sent events. The helpers reach the scene through
// singletons, so a load has to come before they are used. The rating tests skip the driving and
// call ShowRoundStat or ImpactStats directly; ImpactStats rates whatever speed the controller
// holds by then. The driving tests click Start, wait 3.5 seconds until the car is let go, and then
// place it or throw its dummy by hand.
class WallCrashTestTest : public RoundTest {
protected:
    static bool LoadWallCrash(const std::string& carName = "sedan") { return LoadGameScene("WallCrashTest", carName); }
    // A fresh scene with this best stored (negative: never written).
    static void Reload(int best) {
        // The best is written between the wipe and the load: earlier, DeleteAll would take it
        // away; later, the briefing would already be filled in.
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        if (best >= 0) engine::PlayerPrefs::SetInt(Controller::kBestKey, best);
        ASSERT_TRUE(LoadWallCrash());
    }
    static int FullStars(const std::vector<engine::Ref<engine::UIImage>>& images) {
        return RoundTest::FullStars(images, UI::Instance->fullStar);
    }
    static engine::Rigidbody& CarBody() { return *CarContainer::Instance->currCar->GetComponent<engine::Rigidbody>(); }
    static bool Sent(const std::string& event) { return TimesSent(event) > 0; }
    // Matches the exact name over the whole event log, so a test can tell one sending from two,
    // which Sent cannot.
    static long TimesSent(const std::string& event) {
        const auto& events = engine::Analytics::events();
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == event; });
    }
};

// Each whole 66 in the best gives a star: 131 / 66 is 1 and 132 / 66 is 2. The rows sit on both
// sides of each step, so a divisor of 65 or 67 would fail.
TEST_F(WallCrashTestTest, TheBriefingShowsAStarPer66KmhOfTheBestAndTheFigureOutOf200) {
    struct Case {
        int best;  // < 0: never written
        const char* record;
        int stars;
    };
    const Case cases[] = {
        {-1, "0/200 km/h", 0},   // fresh install
        {65, "65/200 km/h", 0},  // just short of the first star
        {66, "66/200 km/h", 1},
        {131, "131/200 km/h", 1},
        {132, "132/200 km/h", 2},
        {197, "197/200 km/h", 2},
        {198, "198/200 km/h", 3},  // three stars already short of the mark
        {264, "264/200 km/h", 3},  // four by the division, held at three
        {400, "400/200 km/h", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        Reload(c.best);
        EXPECT_TRUE(Find("/Canvas/Briefing")->activeSelf());
        EXPECT_FALSE(Find("/Canvas/EndPanel")->activeSelf());
        EXPECT_EQ(Text("/Canvas/Briefing/Panel/Record"), c.record);
        EXPECT_EQ(FullStars(UI::Instance->Stars), c.stars);
        EXPECT_EQ(FullStars(UI::Instance->EndStars), 0);
    }
}

// A coarser scale than the briefing's: a run of 69 earns nothing here, while a best of 66 already
// shows a star there. The verdict follows the stars: 139 / 70 is 1, so poor; 210 / 70 is 3, so
// excellent.
TEST_F(WallCrashTestTest, TheEndPanelGivesAStarPer70KmhAndThreeAtTheMost) {
    struct Case {
        float speed;
        const char* verdict;
        int stars;
    };
    const Case cases[] = {
        {0.0f, "not successfull", 0},
        {69.0f, "not successfull", 0},
        {70.0f, "poor", 1},
        {139.0f, "poor", 1},
        {140.0f, "good", 2},
        {200.0f, "good", 2},  // the mark itself is still two stars by the division
        {210.0f, "excellent", 3},
        {300.0f, "excellent", 3},  // four by the division, held at three
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The best stays at 150 in every row, even for runs of 200 and 300: ShowRoundStat prints
        // the stored value and leaves the comparison to ImpactStats.
        Reload(150);
        UI::Instance->ShowRoundStat(c.speed, 42.0f, -600.0f, 17.0f);
        Frames(1);
        const std::string s = std::to_string(static_cast<int>(c.speed));
        EXPECT_TRUE(Find("/Canvas/EndPanel")->activeSelf());
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Verdict"), c.verdict);
        EXPECT_EQ(FullStars(UI::Instance->EndStars), c.stars);
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Result"), "result: " + s + "/200km/h\nbest: 150/200km/h");
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/CrashSpeed"), "Crash speed: " + s + "km/h");
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Deformation"), "Car deformation: 42%");
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Survival"), "Chance to survive: 17%");
        EXPECT_EQ(Find("/Canvas/EndPanel")->GetComponent<engine::Animator>()->currentState(), "Show");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 1);
    }
}

// Ties next to both even and odd numbers are needed: rounding halves up would turn 2.5 into 3, and
// rounding them down would turn 3.5 into 3. Halves are exact in a float, so these are real ties.
TEST_F(WallCrashTestTest, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        float rounded;
    };
    const Case cases[] = {
        {2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {42.5f, 42.0f}, {43.5f, 44.0f},
        {0.5f, 0.0f}, {150.5f, 150.0f}, {151.5f, 152.0f}, {2.49f, 2.0f}, {2.51f, 3.0f}, {-600.0f, -600.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Controller::RoundHalfToEven(c.value), c.rounded);
    }
}

// The speed is rounded first and then measured against the stored best: 150.9 becomes 151, which
// beats an empty store but not 180. The panel prints the same rounded figure, so 69.9 reads 70.
TEST_F(WallCrashTestTest, TheBestIsWholeKmhAndOnlyAFasterRunReplacesIt) {
    struct Case {
        int stored;  // < 0: never written
        float speed;
        int best;            // stored afterwards
        const char* result;  // the end panel's two lines
    };
    const Case cases[] = {
        {-1, 150.9f, 151, "result: 151/200km/h\nbest: 151/200km/h"},   // stored as shown: a best never reads below its run
        {180, 150.9f, 180, "result: 151/200km/h\nbest: 180/200km/h"},  // a slower run keeps the best
        {150, 150.4f, 150, "result: 150/200km/h\nbest: 150/200km/h"},
        {-1, 150.5f, 150, "result: 150/200km/h\nbest: 150/200km/h"},  // the half goes to the even 150
        {-1, 69.9f, 70, "result: 70/200km/h\nbest: 70/200km/h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Reload(c.stored);
        // ImpactStats has to bring the scale back to 1; a scale already at 1 would pass the check
        // below by itself.
        engine::Time::SetTimeScale(0.4f);  // the dummy's flight
        Controller::Instance->speed = c.speed;
        Controller::Instance->ImpactStats(0.0f);
        // The default of -1 lies outside the expected bests, so a key left unwritten fails here
        // instead of reading as 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Controller::kBestKey, -1), c.best);
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Result"), c.result);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(Controller::Instance->dist, -600.0f);  // charPos 0 less the wall's place
        EXPECT_TRUE(Sent("WallCrashTest FINISHED"));
    }
}

// The draw is random, so the generator is seeded alike before the expected draw and before
// ImpactStats, which then gets the same numbers. Another draw ahead of it in ImpactStats would
// break the match. The speed goes in unrounded, 150.9 and not 151; the figures are rounded at the
// end.
TEST_F(WallCrashTestTest, TheFiguresAreTheCrashDrawRoundedHalfToEven) {
    for (const float speed : {35.0f, 60.5f, 150.9f}) {
        SCOPED_TRACE(speed);
        Reload(-1);
        engine::Random::Seed(11);
        const CrashStats expected = CrashStats::Draw(speed);
        engine::Random::Seed(11);
        Controller::Instance->speed = speed;
        Controller::Instance->ImpactStats(0.0f);
        const int d = static_cast<int>(Controller::RoundHalfToEven(expected.deformation));
        const int chance = static_cast<int>(Controller::RoundHalfToEven(expected.chanceToSurvive));
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Deformation"), "Car deformation: " + std::to_string(d) + "%");
        EXPECT_EQ(Text("/Canvas/EndPanel/Panel/Survival"), "Chance to survive: " + std::to_string(chance) + "%");
    }
}

TEST_F(WallCrashTestTest, TheRateUsPanelFollowsASecondOfGameTimeLater) {
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", 2);  // this round is the third: the prompt stays
    ASSERT_TRUE(LoadWallCrash());
    Controller::Instance->speed = 120.0f;
    Controller::Instance->ImpactStats(0.0f);
    engine::Object* rateUs = Find("/Canvas/RateUsPanel");
    EXPECT_FALSE(rateUs->activeSelf());
    // Set after ImpactStats, which puts the scale back to 1. At half speed a game second lasts two
    // real ones: 1.9 real seconds make 0.95, still too early, and 0.2 more make 1.05.
    engine::Time::SetTimeScale(0.5f);
    Seconds(1.9f);
    EXPECT_FALSE(rateUs->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(rateUs->activeSelf());
}

TEST_F(WallCrashTestTest, TheSceneStartHandsTheCarItsDummyThrowAndTheNormalTimeScale) {
    // A scale other than 1 before the load, so that the 1 expected below has to come from the
    // load.
    engine::Time::SetTimeScale(0.3f);
    ASSERT_TRUE(LoadWallCrash("hatchback"));
    auto* impact = CarContainer::Instance->currCar->GetComponent<impactBehaviour>();
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->CamFol.get(), Controller::Instance->CameraFollow.get());
    EXPECT_EQ(impact->GameController.get(), Controller::Instance.get());
    EXPECT_EQ(impact->impactCamPivot.get(), Find("/ImpactCamPivot"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Sent("WallCrashTest started"));
    EXPECT_FALSE(Sent("WallCrashTest FINISHED"));
}

TEST_F(WallCrashTestTest, StartHoldsTheCarFor3Point3SecondsThenShowsThePauseButtonAndTheSlider) {
    ASSERT_TRUE(LoadWallCrash());
    Click("/Canvas/Briefing/Panel/StartButton");
    EXPECT_FALSE(Find("/Canvas/Briefing")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/Dashboard")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/Controls")->activeSelf());
    EXPECT_TRUE(CarBody().isKinematic);
    // The hold is measured from both sides: still kinematic at 3.2 seconds, let go by 3.4. The
    // other driving tests wait 3.5 seconds before they move the car.
    Seconds(3.2f);
    EXPECT_TRUE(CarBody().isKinematic);
    EXPECT_FALSE(Find("/Canvas/PauseButton")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/RangeSlider")->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(CarBody().isKinematic);
    EXPECT_TRUE(Find("/Canvas/PauseButton")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/RangeSlider")->activeSelf());
}

TEST_F(WallCrashTestTest, TheSpeedTrapTakesTheSpeedOfTheFirstPassOnly) {
    ASSERT_TRUE(LoadWallCrash());
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(3.5f);
    auto* trap = Find("/SpeedTrap")->GetComponent<SpeedTracker>();
    const float trapZ = Find("/SpeedTrap")->transform().position().z;
    // Drop the car just before the trap at speed; it passes the trap and hits the wall.
    CarContainer::Instance->currCar->transform().SetPosition({0, 0.3f, trapZ - 15.0f});
    // From km/h to metres per second: 120 / 3.6 is 33.3, so the 15 m to the trap take about 0.45
    // of the second that follows.
    CarBody().SetVelocity({0, 0, 120.0f / 3.6f});
    Seconds(1.0f);
    ASSERT_TRUE(trap->check);
    const float taken = Controller::Instance->speed;
    EXPECT_NEAR(taken, 120.0f, 8.0f);
    // Back through the trap at another speed, out of the dummy's slow motion: nothing changes.
    engine::Time::SetTimeScale(1.0f);
    CarContainer::Instance->currCar->transform().SetPosition({0, 0.3f, trapZ - 10.0f});
    CarBody().SetVelocity({0, 0, 60.0f / 3.6f});
    Seconds(1.5f);
    // Shows that the car did cross the trap again; without this an unchanged speed would prove
    // nothing.
    EXPECT_GT(CarContainer::Instance->currCar->transform().position().z, trapZ);
    EXPECT_EQ(Controller::Instance->speed, taken);
}

TEST_F(WallCrashTestTest, TheDummysThrowTakesAwayTheDrivingInterface) {
    ASSERT_TRUE(LoadWallCrash());
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(3.5f);
    const char* interface[] = {"/Canvas/Controls", "/Canvas/Dashboard", "/Canvas/RangeSlider", "/Canvas/PauseButton"};
    // All four must be showing first, or finding them gone afterwards would say nothing about the
    // throw.
    for (const char* path : interface) EXPECT_TRUE(Find(path)->activeSelf()) << path;
    CarContainer::Instance->currCar->GetComponent<impactBehaviour>()->EjectDriver();
    for (const char* path : interface) EXPECT_FALSE(Find(path)->activeSelf()) << path;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    EXPECT_TRUE(Find("/CrashCameraRig/CrashCamera")->activeSelf());
}

TEST_F(WallCrashTestTest, TheCarsFirstTriggerVolumeTakesTheSpeedWithoutTheTrap) {
    ASSERT_TRUE(LoadWallCrash());
    // Removes the tracker alone; the /SpeedTrap object stays and still gives the place to start
    // from. The speed must now arrive through the car's impactBehaviour, whose check flag tells
    // that it was taken.
    engine::Object::Destroy(Find("/SpeedTrap")->GetComponent<SpeedTracker>());
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(3.5f);
    auto* impact = CarContainer::Instance->currCar->GetComponent<impactBehaviour>();
    const float trapZ = Find("/SpeedTrap")->transform().position().z;
    CarContainer::Instance->currCar->transform().SetPosition({0, 0.3f, trapZ - 15.0f});
    CarBody().SetVelocity({0, 0, 90.0f / 3.6f});
    Seconds(1.0f);
    EXPECT_TRUE(impact->check);
    EXPECT_NEAR(Controller::Instance->speed, 90.0f, 8.0f);
}

// Hiding and showing the controller could lose its handlers or hook them up twice. A lost one
// leaves the speed unset, the controls up or the end panel hidden; a double one sends FINISHED
// twice.
TEST_F(WallCrashTestTest, AControllerHiddenAndShownHearsTheThrowTheSpeedAndTheSlideCameraOnce) {
    ASSERT_TRUE(LoadWallCrash());
    engine::Object& holder = Controller::Instance->gameObject();
    holder.SetActive(false);
    holder.SetActive(true);
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(3.5f);
    auto* impact = CarContainer::Instance->currCar->GetComponent<impactBehaviour>();
    impact->onSpeedTaken.Raise(120.0f);
    EXPECT_EQ(Controller::Instance->speed, 120.0f);
    impact->EjectDriver();
    EXPECT_FALSE(Find("/Canvas/Controls")->activeSelf()) << "the throw still takes the interface away";

    // The slide camera lands on a mark at its own z in the next frame.
    engine::Object* mark = engine::Object::Create("Mark");
    mark->transform().SetPosition(CamSlide::Instance->transform().position());
    CamSlide::Instance->DistanceToManeken = 0.0f;
    CamSlide::Instance->StartSlide(mark);
    Frames(1);
    EXPECT_TRUE(Find("/Canvas/EndPanel")->activeSelf());
    EXPECT_EQ(TimesSent("WallCrashTest FINISHED"), 1) << "rated once, not once per showing";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Controller::kBestKey, 0), 120);
}

}  // namespace
