// The pieces every crash test shares: the car container's choice of car, the
// follower, the end panel's stars and lines, and the crash figures.
#include <set>

#include "HeadOnWallFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CarContainer.h"
#include "round/CrashStats.h"
#include "round/FollowTarget.h"
#include "round/GameEndPanel.h"

namespace {

class RoundPiecesTest : public RoundTest {};

// The scene lists at least three cars, two of them named "sedan". The saved name is compared as a
// whole and with its letter case, the first match wins, and a name that matches nothing leaves
// every car asleep and currCar empty.
TEST_F(RoundPiecesTest, TheContainerWakesTheFirstCarWithTheSavedNameExactly) {
    struct Case {
        const char* saved;
        const char* enabled;  // path of the one car enabled; "" none
    };
    const Case cases[] = {
        {"sedan", "/Cars/sedan"},      // the first of two with that name
        {"Sports", "/Cars/Sports"},
        {"sports", ""},                // letter case counts
        {"", ""},                      // never chosen
        {"lorry", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Drops the previous case's objects, so that the container and camera looked up below
        // belong to the scene of this case.
        engine::World::Get().Reset();
        // Saved before the load, because the choice is checked straight after LoadData and no
        // later call would make the container choose.
        engine::PlayerPrefs::SetString("carName", c.saved);
        ASSERT_TRUE(LoadData("container.json"));
        CarContainer& container = *CarContainer::Instance;
        int active = 0;
        // Counts over the whole list, so a second "sedan" woken beside the first would give 2 and
        // fail.
        for (engine::Object* car : container.cars) active += car->activeSelf() ? 1 : 0;
        auto* camera = engine::Object::FindObjectOfType<engine::DrivingCamera>();
        // Tests the first character of the path: an empty string starts with the terminator and
        // means that no car is expected.
        if (*c.enabled) {
            EXPECT_EQ(active, 1);
            ASSERT_TRUE(container.currCar);
            // The std::string makes this a comparison of text instead of pointers. "/Cars/sedan"
            // selects cars[0] and "/Cars/Sports" cars[2]. Comparing object addresses tells the
            // first sedan from its namesake, which the name check below can't do.
            EXPECT_EQ(container.currCar.get(), container.cars[c.enabled == std::string("/Cars/sedan") ? 0 : 2].get());
            EXPECT_EQ(container.GetCurrCarControllerV3()->gameObject().name, c.saved);
            // The driving camera has to be given the same car as the container, not merely some
            // enabled one.
            EXPECT_EQ(camera->playerCar.get(), container.currCar.get());
        } else {
            EXPECT_EQ(active, 0);
            EXPECT_FALSE(container.currCar);
            EXPECT_FALSE(camera->playerCar);
        }
    }
}

// Checks two ways of following: one object takes only the car's height, the other keeps a fixed
// offset from the car on all three axes.
TEST_F(RoundPiecesTest, FollowersKeepOverTheCar) {
    engine::PlayerPrefs::SetString("carName", "Sports");
    ASSERT_TRUE(LoadData("container.json"));
    Seconds(3.0f);  // the car has dropped onto its wheels and stands
    const glm::vec3 car = CarContainer::Instance->currCar->transform().position();
    const glm::vec3 marker = Find("/Marker")->transform().position();
    // x and z are exact because this follower keeps its own 7 and 9 wherever the car is; only y is
    // taken from the car, with a small tolerance for the car's movement on its suspension.
    EXPECT_FLOAT_EQ(marker.x, 7.0f);
    EXPECT_FLOAT_EQ(marker.z, 9.0f);
    EXPECT_NEAR(marker.y, car.y, 0.02f);
    // Here the distance covers all three axes, so drifting sideways fails just as a wrong height
    // does. The expected place is 7.5 above the car.
    const glm::vec3 above = Find("/Above")->transform().position();
    EXPECT_NEAR(glm::distance(above, car + glm::vec3(0, 7.5f, 0)), 0.0f, 0.02f);
}

// The two countdowns overlap, started about one second apart, and the car must go free when the
// earlier one ends. A second start neither cancels nor extends the first.
TEST_F(RoundPiecesTest, TwoCountdownStartsReleaseTheCarAfterTheFirst) {
    engine::PlayerPrefs::SetString("carName", "sedan");
    ASSERT_TRUE(LoadData("container.json"));
    CarContainer& container = *CarContainer::Instance;
    engine::Rigidbody& body = *container.currCar->GetComponent<engine::Rigidbody>();
    container.StartCountDown();
    Seconds(1.0f);
    container.StartCountDown();
    Seconds(2.2f);
    // 1.0 + 2.2 = 3.2 s after the first start the body is still held: while kinematic it doesn't
    // respond to forces.
    EXPECT_TRUE(body.isKinematic);
    Seconds(0.2f);
    // At 3.4 s after the first start, but only 2.4 s after the second, the body is free, so the
    // release belongs to the first countdown.
    EXPECT_FALSE(body.isKinematic);
    Seconds(0.8f);  // the second release changes nothing
    EXPECT_FALSE(body.isKinematic);
}

// The calls run in a deliberate order on one panel: each check relies on the stars and text left
// by the call before it.
TEST_F(RoundPiecesTest, TheEndPanelFillsStarsAndWritesTheResultLines) {
    engine::Object* root = engine::Object::Create("Panel");
    auto* verdict = engine::Object::Create("Verdict", &root->transform())->AddComponent<engine::Text>();
    auto* lines = engine::Object::Create("Lines", &root->transform())->AddComponent<engine::Text>();
    // A marker text that SetStars never writes, so an untouched verdict can be told from a
    // rewritten one.
    verdict->text = "unchanged";
    GameEndPanel* panel = root->AddComponent<GameEndPanel>();
    panel->StarsResultText = verdict;
    panel->CurrAndBestResultText = lines;
    panel->emptyStar = engine::Sprite::Named("star_empty");
    panel->fullStar = engine::Sprite::Named("star_full");
    for (int i = 0; i < 3; ++i) {
        auto* star = engine::Object::Create("Star", &root->transform())->AddComponent<engine::UIImage>();
        star->sprite = panel->emptyStar;
        panel->StarsImages.push_back(star);
    }
    EXPECT_EQ(GameEndPanel::Instance.get(), panel);
    // Reads the images afresh at each call and gives one character per star, "*" for full and "."
    // for anything else.
    auto full = [&] {
        std::string s;
        for (engine::UIImage* star : panel->StarsImages) s += star->sprite == panel->fullStar ? "*" : ".";
        return s;
    };
    // A negative count changes neither stars nor verdict.
    panel->SetStars(-1);
    EXPECT_EQ(full(), "...");
    EXPECT_EQ(verdict->text, "unchanged");
    panel->SetStars(0);
    EXPECT_EQ(verdict->text, "not successfull");
    EXPECT_EQ(verdict->color, glm::vec4(1, 0, 0, 1));
    panel->SetStars(3);
    EXPECT_EQ(full(), "***");
    EXPECT_EQ(verdict->text, "excellent");
    panel->SetStars(2);  // the third star stays full
    EXPECT_EQ(full(), "***");
    EXPECT_EQ(verdict->text, "good");
    // A count above three leaves the verdict alone, so "good" is still the text from SetStars(2).
    panel->SetStars(7);
    EXPECT_EQ(verdict->text, "good");

    // The arguments are the current result, the best, the maximum and the unit. The maximum is
    // repeated on both lines and the unit follows it without a space.
    panel->PrintCurrentAndBestResult(147, 190, 210, "km/h");
    EXPECT_EQ(lines->text, "result: 147/210km/h\nbest: 190/210km/h");
    // The best is printed as passed, even when it is below the current result; the panel doesn't
    // compare the two.
    panel->PrintCurrentAndBestResult(5, 0, 210, "km/h");
    EXPECT_EQ(lines->text, "result: 5/210km/h\nbest: 0/210km/h");
    panel->PrintCurrentAndBestResult(4, 9, 12, "walls");
    EXPECT_EQ(lines->text, "result: 4/12walls\nbest: 9/12walls");
}

// The speeds run from zero to far past the point where the figures are capped. At 350 the lower
// bound is min(100, 105) = 100 and the survival bound max(0, -75) = 0, so both figures are pinned
// to their limits.
TEST_F(RoundPiecesTest, CrashFiguresStayWithinZeroAndAHundred) {
    for (float v : {0.0f, 3.0f, 42.0f, 99.0f, 140.0f, 350.0f}) {
        std::set<int> deformations;
        for (uint32_t seed = 0; seed < 300; ++seed) {
            // Seeding before each draw makes the 300 samples repeatable, so a failure comes back
            // on the next run.
            engine::Random::Seed(seed);
            const CrashStats stats = CrashStats::Draw(v);
            ASSERT_GE(stats.deformation, 0.0f) << v;
            ASSERT_LE(stats.deformation, 100.0f) << v;
            ASSERT_GE(stats.chanceToSurvive, 0.0f) << v;
            ASSERT_LE(stats.chanceToSurvive, 100.0f) << v;
            // Deformation lies within 0.3 v and 1.7 v; the survival draw within 0.5 v and 1.5 v.
            ASSERT_GE(stats.deformation, std::min(100.0f, 0.3f * v) - 1e-3f);
            ASSERT_LE(stats.chanceToSurvive, std::max(0.0f, 100.0f - 0.5f * v) + 1e-3f);
            deformations.insert(static_cast<int>(stats.deformation));
        }
        // With a speed of 0 the range shrinks to a single value, so all seeds must give 0.
        if (v == 0.0f) {
            EXPECT_EQ(deformations, std::set<int>{0});
        }
        if (v == 42.0f) {
            // The set holds whole percents. At 42 the draw lies between 12.6 and 71.4, which
            // leaves room for about sixty of them; more than twenty shows that the result depends
            // on the random draw.
            EXPECT_GT(deformations.size(), 20u);  // really drawn
        }
    }
}

// Values are cut to seven significant digits, as 33.3333321 shows, and zeros are dropped only
// after the decimal point: 100 keeps both of its own.
TEST_F(RoundPiecesTest, PercentagesPrintWithoutTrailingZeros) {
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5%"}, {100.0f, "100%"}, {0.0f, "0%"}, {33.3333321f, "33.33333%"}, {7.25f, "7.25%"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(CrashStats::Percent(value), text);
}

}  // namespace
