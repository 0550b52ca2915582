// What the briefing and the end panel of the ramp, glass-wall and many-walls
// tests show for a stored best and a measured result, on the game's scenes.
#include <string>

#include "camera/CamSlide.h"
#include "camera/CameraSlide.h"
#include "damage/ejectManeken.h"
#include "modes/GlassWall/glassWallGameController.h"
#include "modes/GlassWall/trampolinetrigger.h"
#include "modes/ManyWalls/ManyWallsCTGameController.h"
#include "modes/RampCrash/RampCrashTestGameController.h"
#include "platform/physics/Collider.h"
#include "platform/services/Analytics.h"
#include "tests/modes_jumps/JumpsFixture.h"

namespace {

// Checks how a stored best and a measured run turn into stars, verdicts and texts, and how the
// scenes cope without a driving camera or a car. Stored values go in before the load, since the
// briefing is filled from them. Measured ones are set on the scene's controller, or made as
// objects in the scene, before ShowRoundStat fills the end panel. The tables carry the rating
// steps, while the single tests set off the jump, the impact or the camera's arrival by hand.
bool Recorded(const std::string& event) {
    for (const auto& e : engine::Analytics::events()) {
        if (e.name == event) return true;
    }
    return false;
}

struct BriefingCase {
    const char* scene;
    const char* startedEvent;
    const char* key;
    float best;  // stored as a float, or as an int for the walls
    int stars;
    const char* record;
    bool throwsDummy;  // the car is set up to throw its dummy at a wall
};

class BriefingTest : public JumpsTest, public ::testing::WithParamInterface<BriefingCase> {};

TEST_P(BriefingTest, ShowsTheStoredBestAsStarsAndText) {
    const BriefingCase& c = GetParam();
    // The key decides the stored type; the walls' bests in the table are whole, so the cast loses
    // nothing.
    if (std::string(c.key) == "WallsCrashed") engine::PlayerPrefs::SetInt(c.key, static_cast<int>(c.best));
    else engine::PlayerPrefs::SetFloat(c.key, c.best);
    ASSERT_TRUE(Load(c.scene));
    EXPECT_EQ(FullStars(kBriefing), c.stars);
    EXPECT_EQ(Text(std::string(kBriefing) + "/Record"), c.record);
    EXPECT_EQ(FullStars(kEndPanel), 0);
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    EXPECT_TRUE(Recorded(c.startedEvent));
    // Searched by type over the scene: the ramp rows expect one to exist, the glass and walls rows
    // expect none.
    EXPECT_EQ(engine::Object::FindObjectOfType<ejectManeken>() != nullptr, c.throwsDummy);
}

// A star takes 70 km/h on the ramp, 50 at the glass and 13 / 3 = 4 walls. So 209.9 / 70 is just
// under 3 and gives two stars, while 300 / 70 gives 4, held at three. The texts must match
// exactly, down to the space before the slash in the walls' rows.
INSTANTIATE_TEST_SUITE_P(Modes, BriefingTest, ::testing::Values(
    BriefingCase{"RampCrashTest", "RampCrashTest started", "RampImpactSpeed", 140.0f, 2, "140/210 km/h", true},   // two stars at 140
    BriefingCase{"RampCrashTest", "RampCrashTest started", "RampImpactSpeed", 209.9f, 2, "209/210 km/h", true},   // truncated, not rounded
    BriefingCase{"RampCrashTest", "RampCrashTest started", "RampImpactSpeed", 300.0f, 3, "300/210 km/h", true},   // 280 and more: three
    BriefingCase{"GlassWallCrashTest", "GlassWallsCrashTest started", "JumpSpeed", 49.9f, 0, "49/150 km/h", false},      // below the first star
    BriefingCase{"GlassWallCrashTest", "GlassWallsCrashTest started", "JumpSpeed", 149.9f, 2, "149/150 km/h", false},
    BriefingCase{"GlassWallCrashTest", "GlassWallsCrashTest started", "JumpSpeed", 150.0f, 3, "150/150 km/h", false},
    BriefingCase{"GlassWallCrashTest", "GlassWallsCrashTest started", "JumpSpeed", 199.0f, 3, "199/150 km/h", false},    // 199 / 50 is three as well
    BriefingCase{"ManyWallsCrashTest", "ManyWallsCrashTest started", "WallsCrashed", 3.0f, 0, "3 /13 walls", false},    // 13 walls: 4 a star
    BriefingCase{"ManyWallsCrashTest", "ManyWallsCrashTest started", "WallsCrashed", 9.0f, 2, "9 /13 walls", false},
    BriefingCase{"ManyWallsCrashTest", "ManyWallsCrashTest started", "WallsCrashed", 13.0f, 3, "13 /13 walls", false}));

// Serves both the ramp and the glass tables. The shown figure is the speed with its fraction cut
// off, 69.9 to 69, unlike the wall crash test, which rounds.
struct SpeedCase {
    float speed;  // km/h measured at the impact or the jump
    const char* verdict;
    int shown;    // km/h on the panel
};

class RampResultTest : public JumpsTest, public ::testing::WithParamInterface<SpeedCase> {};

// The stored 150.5 reads as 150 in every row, even beside a run of 350: ShowRoundStat prints the
// stored best and does not raise it.
TEST_P(RampResultTest, RatesTheImpactSpeedSeventyAStar) {
    const SpeedCase& c = GetParam();
    engine::PlayerPrefs::SetFloat("RampImpactSpeed", 150.5f);
    ASSERT_TRUE(Load("RampCrashTest"));
    ASSERT_TRUE(RampCrashTestGameController::Instance);
    RampCrashTestGameController::Instance->jumpSpeed = c.speed;
    RampCrashTestGameController::Instance->ShowRoundStat();
    EXPECT_TRUE(Shown("/Canvas/EndPanel"));
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Verdict"), c.verdict);
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Result"),
              "result: " + std::to_string(c.shown) + "/210km/h\nbest: 150/210km/h");
    EXPECT_EQ(Text(std::string(kEndPanel) + "/CrashSpeed"), "Crash speed: " + std::to_string(c.shown) + "km/h");
    EXPECT_TRUE(Recorded("RampCrashTest FINISHED"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 1);
}

// The verdict goes by whole seventies: 69.9 holds none, 209.9 holds two, and 279 holds three, as
// 279 / 70 is 3.98.
INSTANTIATE_TEST_SUITE_P(Speeds, RampResultTest, ::testing::Values(
    SpeedCase{69.9f, "not successfull", 69},
    SpeedCase{70.0f, "poor", 70},
    SpeedCase{209.9f, "good", 209},
    SpeedCase{279.0f, "excellent", 279},
    SpeedCase{350.0f, "excellent", 350}));  // 350 / 70 would be five: capped at three

class GlassResultTest : public JumpsTest, public ::testing::WithParamInterface<SpeedCase> {};

// No best is stored beforehand, and the panel shows 0 even after a run of 260: showing the results
// does not make the run the best.
TEST_P(GlassResultTest, RatesTheJumpSpeedFiftyAStar) {
    const SpeedCase& c = GetParam();
    ASSERT_TRUE(Load("GlassWallCrashTest"));
    ASSERT_TRUE(glassWallGameController::Instance);
    glassWallGameController::Instance->jumpSpeed = c.speed;
    glassWallGameController::Instance->ShowRoundStat();
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Verdict"), c.verdict);
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Result"),
              "result: " + std::to_string(c.shown) + "/150km/h\nbest: 0/150km/h");
    EXPECT_TRUE(Recorded("GlassWallsCrashTest FINISHED"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, GlassResultTest, ::testing::Values(
    SpeedCase{49.0f, "not successfull", 49},
    SpeedCase{50.0f, "poor", 50},
    SpeedCase{149.9f, "good", 149},
    SpeedCase{150.0f, "excellent", 150},
    SpeedCase{260.0f, "excellent", 260}));  // 200 and more: three

TEST_F(JumpsTest, GlassJumpKeepsTheBestSpeedOnlyWhenItIsBeaten) {
    engine::PlayerPrefs::SetFloat("JumpSpeed", 120.0f);
    ASSERT_TRUE(Load("GlassWallCrashTest"));
    auto* controller = glassWallGameController::Instance.get();
    ASSERT_NE(controller, nullptr);
    // Jump measures the car itself, and 0 does not beat 120. It also takes the dashboard and
    // /Canvas/MissionBack away at once, before the results are asked for.
    controller->Jump();  // the car stands: 0 km/h
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("JumpSpeed", 0.0f), 120.0f);
    EXPECT_FALSE(Shown("/Canvas/Dashboard"));
    EXPECT_FALSE(Shown("/Canvas/MissionBack"));
    controller->ShowRoundStat();
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Result"), "result: 0/150km/h\nbest: 120/150km/h");
}

struct WallsCase {
    int pieces;      // children under FractureRoot at the results
    int storedBest;  // "WallsCrashed" before the run
    int counted;
    const char* verdict;
    int bestAfter;
};

class WallsResultTest : public JumpsTest, public ::testing::WithParamInterface<WallsCase> {};

TEST_P(WallsResultTest, CountsTheBrokenWallsUnderFractureRoot) {
    const WallsCase& c = GetParam();
    engine::PlayerPrefs::SetInt("WallsCrashed", c.storedBest);
    ASSERT_TRUE(Load("ManyWallsCrashTest"));
    auto* controller = ManyWallsCTGameController::Instance.get();
    ASSERT_NE(controller, nullptr);
    engine::Object* root = Find("/FractureRoot");
    ASSERT_NE(root, nullptr);
    // The controller counts FractureRoot's children, so each object put here stands for a broken
    // wall. The expected counts need the root to be empty after the load.
    for (int i = 0; i < c.pieces; ++i) engine::Object::Create("broken wall", &root->transform());
    // Unlike the ramp and glass results, this call also stores the run when it beats the best.
    controller->ShowRoundStat();
    EXPECT_EQ(controller->CrashedWallsCount, c.counted);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WallsCrashed", 0), c.bestAfter);
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Verdict"), c.verdict);
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Result"), "result: " + std::to_string(c.counted) + "/13walls\nbest: " +
                                                              std::to_string(c.bestAfter) + "/13walls");
    EXPECT_TRUE(Shown("/Canvas/EndPanel"));
    EXPECT_TRUE(Recorded("ManyWallsCrashTest FINISHED"));
}

// Four walls a star: 11 / 4 is 2 and 12 / 4 is 3. The 20 pieces are cut to 13 before they are
// stored, so the best stays within the row.
INSTANTIATE_TEST_SUITE_P(Counts, WallsResultTest, ::testing::Values(
    WallsCase{3, 0, 3, "not successfull", 3},
    WallsCase{4, 0, 4, "poor", 4},
    WallsCase{11, 0, 11, "good", 11},   // eleven of thirteen: two stars
    WallsCase{12, 0, 12, "excellent", 12},
    WallsCase{20, 0, 13, "excellent", 13},  // more pieces than walls count as the whole row
    WallsCase{5, 11, 5, "poor", 11}));      // a poorer run keeps the best

// The first call rates the round: it fills the panel, stores 6 and counts the level. The second
// finds a seventh piece and moves CrashedWallsCount to 7, while panel, best and level count stay.
TEST_F(JumpsTest, WallsAreRecountedAtEveryArrivalButRatedOnce) {
    ASSERT_TRUE(Load("ManyWallsCrashTest"));
    auto* controller = ManyWallsCTGameController::Instance.get();
    ASSERT_NE(controller, nullptr);
    engine::Object* root = Find("/FractureRoot");
    for (int i = 0; i < 6; ++i) engine::Object::Create("broken wall", &root->transform());
    controller->ShowRoundStat();
    const std::string result = Text(std::string(kEndPanel) + "/Result");
    const std::string speed = Text(std::string(kEndPanel) + "/CrashSpeed");
    engine::Object::Create("broken wall", &root->transform());
    controller->ShowRoundStat();
    EXPECT_EQ(controller->CrashedWallsCount, 7);
    EXPECT_EQ(Text(std::string(kEndPanel) + "/Result"), result);
    EXPECT_EQ(Text(std::string(kEndPanel) + "/CrashSpeed"), speed) << "the figures are appended once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WallsCrashed", 0), 6);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0), 1);
}

TEST_F(JumpsTest, ManyWallsHiddenAndShownStillRateWhenTheEndCameraArrives) {
    ASSERT_TRUE(Load("ManyWallsCrashTest"));
    auto* controller = ManyWallsCTGameController::Instance.get();
    ASSERT_NE(controller, nullptr);
    // The controller must still hear of the camera's arrival after being switched off and on.
    // ShowRoundStat is not called by this test, so the panel has to come through that arrival.
    controller->gameObject().SetActive(false);
    controller->gameObject().SetActive(true);
    engine::Object* root = Find("/FractureRoot");
    for (int i = 0; i < 5; ++i) engine::Object::Create("broken wall", &root->transform());
    // The end camera shown standing on its end point arrives in the next frame.
    engine::Object* camera = Find("/GameEndCam");
    auto* slide = camera->GetComponent<CameraSlide>();
    // Just z is moved onto the end point, so z has to decide the arrival whatever x and y are. The
    // camera is placed before it is switched on and so has nothing left to travel in its first
    // frame.
    glm::vec3 at = camera->transform().position();
    at.z = slide->endPos->transform().position().z;
    camera->transform().SetPosition(at);
    camera->SetActive(true);
    Frames(1);
    EXPECT_TRUE(Shown("/Canvas/EndPanel"));
    EXPECT_EQ(controller->CrashedWallsCount, 5);
    EXPECT_TRUE(Recorded("ManyWallsCrashTest FINISHED"));
}

TEST_F(JumpsTest, RampImpactWithoutADrivingCameraStillSlidesAndBringsTheResults) {
    ASSERT_TRUE(Load("RampCrashTest"));
    // With no driving camera, Impact must skip the switch but still start the slide and take the
    // controls away. The CamSlide sits on the rig, not on the CrashCamera under it, so it can run
    // while that camera stays hidden.
    Find("/DriveCamera")->SetActive(false);
    auto* slide = Find("/CrashCameraRig")->GetComponent<CamSlide>();
    ASSERT_NE(slide, nullptr);
    RampCrashTestGameController::Instance->Impact();
    EXPECT_FALSE(Shown("/CrashCameraRig/CrashCamera")) << "no camera is switched";
    EXPECT_TRUE(slide->sliding);
    EXPECT_FALSE(Shown("/Canvas/Controls"));
}

TEST_F(JumpsTest, GlassJumpWithoutADrivingCameraMeasuresButNeitherSlowsNorEnds) {
    engine::PlayerPrefs::SetFloat("JumpSpeed", 30.0f);
    ASSERT_TRUE(Load("GlassWallCrashTest"));
    Find("/DriveCamera")->SetActive(false);
    auto* jump = Find("/TrampolineTrigger")->GetComponent<trampolinetrigger>();
    auto* volume = Find("/TrampolineTrigger")->GetComponent<engine::Collider>();
    ASSERT_NE(jump, nullptr);
    // Called by hand with the trigger's own collider, so no car has to drive in. The hidden
    // dashboard shows that the jump was taken; the scale of 1 shows that no slow motion began.
    jump->OnTriggerEnter(*volume);
    EXPECT_FALSE(Shown("/Canvas/Dashboard"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("/JumpCameraRig/JumpCamera"));
    // A normal jump brings its results after 5 game seconds at 0.4, which is 12.5 real ones.
    // Waiting 14 goes past that, so a panel still hidden means that no ending is on its way.
    Seconds(14.0f);
    EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("JumpSpeed", 0.0f), 30.0f) << "a standing car beats no best";
}

TEST_F(JumpsTest, ManyWallsWithoutTheChosenCarWakeNoCarAndStartSafely) {
    ASSERT_TRUE(Load("ManyWallsCrashTest", "no such car"));
    EXPECT_FALSE(ManyWallsCTGameController::Instance->car);
    for (const char* name : {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}) {
        EXPECT_FALSE(Shown(std::string("/Cars/") + name)) << name;
    }
    // Start must get through the countdown with no car to let go. Five seconds outlast it, the
    // pause button marks its end, and gameEnd shows that a lacking car does not end the round.
    Click("/Canvas/Briefing/Panel/StartButton");
    Seconds(5.0f);
    EXPECT_TRUE(Shown("/Canvas/PauseButton"));
    EXPECT_FALSE(ManyWallsCTGameController::Instance->gameEnd);
}

}  // namespace
