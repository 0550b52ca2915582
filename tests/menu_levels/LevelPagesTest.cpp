// The pages of the level selection as the player reads them: names, stars,
// rating words, progress and locks from the saved best results.
#include <string>
#include <variant>
#include <vector>

#include "menu/levelSelect.h"
#include "tests/menu_levels/LevelSelectFixture.h"

namespace {

// Saves best results, opens the level selection and compares what its pages show with tables of
// expected texts, pictures and colours. The expected values follow one rule: a result is cut to a
// whole number and divided by a third of the test's mark, itself cut, which gives up to three
// stars. The stars of all tests add up to a total, and that total decides which later pages are
// unlocked. Results must be saved after SetUp and before Open. Pages are counted from 0 here,
// while the player sees them from 1.
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kYellow{1, 0.92f, 0.016f, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

std::string P(const std::string& relative) { return std::string("/Canvas/LevelSelect/") + relative; }

// Walks forward through all nine pages with the Next arrow and then back to the first, checking at
// each page both what is shown and what must be hidden.
TEST_F(LevelSelectTest, AFreshInstallShowsEveryPageWithItsLockAndNoStars) {
    struct Page {
        const char* name;
        const char* description;
        const char* progress;  // empty: locked
        const char* needs;     // the lock's total against the mark
    };
    const Page pages[] = {
        {"crash test", "smash the car against the wall", "progress: 0/200 km/h", ""},
        {"wall crash", "destroy as many walls as you can", "progress: 0/13 walls", ""},
        {"jump crash", "avoid glasses on your way and jump into the wall", "progress: 0/150 km/h", ""},
        {"Head On Car Crash", "check the car in the head on crash", "", "0/5"},
        {"Ramp Crash", "jump from the insane ramp and get to the finish", "", "0/7"},
        {"Side Impact Test", "check the car in the side impact test", "", "0/9"},
        {"Head On Crash", "check the car in the head on collision with a wall", "", "0/12"},
        {"side impact 2 cars", "check the car in the side impact with 2 cars", "", "0/15"},
        // The page of the test still to come.
        {"under construction", "under construction", "under construction", ""},
    };
    // In page order, so the index of the page also picks its picture.
    const char* pictures[] = {"level_wall", "level_walls", "level_glass", "level_headon_car", "level_ramp",
                              "level_side", "level_headon_wall", "level_side2", "level_soon"};
    Open();
    EXPECT_EQ(TextAt(P("TotalStars/Count")), "0/24");
    const auto* slider = Find(P("Pages"))->GetComponent<engine::Slider>();
    // The slider holds the index of the page, so nine pages end at 8. The total above is out of 24
    // because only eight tests give stars, three each.
    EXPECT_EQ(slider->maxValue, 8.0f);
    for (int page = 0; page < 9; ++page) {
        SCOPED_TRACE(page);
        // The selection opens at page 0, so the first round must not click.
        if (page > 0) ClickPanel("Next");
        const Page& p = pages[page];
        // A locked page is one with a star requirement in the table. The lock, the warning about
        // the ad and the video icon all go with it, and the progress is shown only without it.
        const bool locked = *p.needs != '\0';
        EXPECT_EQ(TextAt(P("Card/Picture/Number/Label")), std::to_string(page + 1) + "#");
        EXPECT_EQ(slider->value, static_cast<float>(page));
        EXPECT_EQ(SpriteAt(P("Card/Picture")), pictures[page]);
        EXPECT_EQ(TextAt(P("Card/Name")), p.name);
        EXPECT_EQ(TextAt(P("Card/Description")), p.description);
        EXPECT_EQ(Shown(P("Card/Picture/Lock")), locked);
        EXPECT_EQ(Shown(P("Card/AdsWarning")), locked);
        EXPECT_EQ(Shown(P("Card/ProgressThings")), !locked);
        EXPECT_EQ(SpriteAt(P("Card/Select/Icon")), locked ? "icon_video" : "icon_play");
        // Only one of the two texts is on show, so the one that belongs to the page's state is
        // read.
        const std::string shownText = locked ? TextAt(P("Card/Picture/Lock/Needs")) : TextAt(P("Card/ProgressThings/Progress"));
        EXPECT_EQ(shownText, locked ? p.needs : p.progress);
        EXPECT_EQ(FullStars(), 0);
        // The arrows go only where there is a page.
        EXPECT_EQ(Shown(P("Previous")), page > 0);
        EXPECT_EQ(Shown(P("Next")), page < 8);
    }
    EXPECT_EQ(TextAt(P("Card/ProgressThings/Rating")), "") << "no rating for the test still to come";
    // Eight clicks lead from page 8 back to page 0, where the arrow to the left disappears again.
    for (int page = 7; page >= 0; --page) ClickPanel("Previous");
    EXPECT_EQ(TextAt(P("Card/Name")), "crash test");
    EXPECT_FALSE(Shown(P("Previous")));
}

// A saved best result, int or float, under its key.
struct Saved {
    const char* key;
    // The literal in a table picks the type: 66 is kept as an int and 149.9f as a float.
    std::variant<int, float> value;
};

// Writes each value with the setter of the type it holds, since the selection expects some results
// as whole numbers and others as floats.
void Save(const std::vector<Saved>& saved) {
    for (const Saved& s : saved) {
        if (std::holds_alternative<int>(s.value)) engine::PlayerPrefs::SetInt(s.key, std::get<int>(s.value));
        else engine::PlayerPrefs::SetFloat(s.key, std::get<float>(s.value));
    }
}

// For the mark of 200 a star costs 200 / 3 = 66 after cutting. So 197 gives 197 / 66 = 2 stars and
// 198 gives 3, although 200 is not reached. For 13 walls a star costs 4, so 12 would already do.
TEST_F(LevelSelectTest, StarsAndTheRatingWordComeFromTheWholeBestResult) {
    struct Case {
        const char* what;
        Saved saved;
        int page;
        int stars;
        const char* rating;
        glm::vec4 color;
        const char* progress;
    };
    // 260 / 66 would still be 3, so that row mainly shows that the progress text is not capped at
    // the mark. 49.99 is cut to 49, below the step of 50, and gives no star.
    const Case cases[] = {
        {"one star", {"CrashTestWallMaxSpeed", 66}, 0, 1, "poor", kRed, "progress: 66/200 km/h"},
        {"197 km/h is two stars short of 198", {"CrashTestWallMaxSpeed", 197}, 0, 2, "good", kYellow, "progress: 197/200 km/h"},
        {"198 km/h", {"CrashTestWallMaxSpeed", 198}, 0, 3, "excellent", kGreen, "progress: 198/200 km/h"},
        {"past the mark stays at three", {"CrashTestWallMaxSpeed", 260}, 0, 3, "excellent", kGreen, "progress: 260/200 km/h"},
        {"every wall", {"WallsCrashed", 13}, 1, 3, "excellent", kGreen, "progress: 13/13 walls"},
        {"a float is cut, not rounded", {"JumpSpeed", 149.9f}, 2, 2, "good", kYellow, "progress: 149/150 km/h"},
        {"150 km/h", {"JumpSpeed", 150.0f}, 2, 3, "excellent", kGreen, "progress: 150/150 km/h"},
        {"below one step", {"JumpSpeed", 49.99f}, 2, 0, "not completed", kRed, "progress: 49/150 km/h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with empty preferences, or a result saved by the one before would add
        // its own stars.
        SetUp();
        Save({c.saved});
        Open();
        PageTo(c.page);
        EXPECT_EQ(FullStars(), c.stars);
        EXPECT_EQ(TextAt(P("Card/ProgressThings/Rating")), c.rating);
        // Colours are compared exactly, so the constants above must equal those of the selection
        // to the last digit.
        EXPECT_EQ(ColorAt(P("Card/ProgressThings/Rating")), c.color);
        EXPECT_EQ(TextAt(P("Card/ProgressThings/Progress")), c.progress);
        TearDown();
    }
}

// Each limit is tried from both sides: 4 and 5 stars for the fourth test, 14 and 15 for the last
// one.
TEST_F(LevelSelectTest, TheTotalOfStarsOpensTheLaterTests) {
    struct Case {
        const char* what;
        std::vector<Saved> saved;
        const char* total;
        int firstLocked;     // 8: every test open
        const char* needs;   // on the first locked page
    };
    // Each of these results is worth three stars. Replacing the last one with 140, worth two,
    // gives the 14 of the third case.
    const Saved fifteen[] = {{"CrashTestWallMaxSpeed", 200}, {"WallsCrashed", 12}, {"JumpSpeed", 150.0f},
                             {"HeadOnCarCrashSpeed", 150.0f}, {"RampImpactSpeed", 210.0f}};
    // The first case adds up as 140 / 66 = 2 stars and 8 / 4 = 2 stars. The second adds one more
    // from 50 / 50 = 1.
    const Case cases[] = {
        {"4 stars keep the head-on car crash locked", {{"CrashTestWallMaxSpeed", 140}, {"WallsCrashed", 8}}, "4/24", 3, "4/5"},
        {"5 stars open it", {{"CrashTestWallMaxSpeed", 140}, {"WallsCrashed", 8}, {"JumpSpeed", 50.0f}}, "5/24", 4, "5/7"},
        {"14 stars keep the last test locked",
         {fifteen[0], fifteen[1], fifteen[2], fifteen[3], {"RampImpactSpeed", 140.0f}}, "14/24", 7, "14/15"},
        {"15 stars open every test", {fifteen[0], fifteen[1], fifteen[2], fifteen[3], fifteen[4]}, "15/24", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Save(c.saved);
        Open();
        EXPECT_EQ(TextAt(P("TotalStars/Count")), c.total);
        // Stops before the ninth page, which has no lock at any total.
        for (int page = 0; page < 8; ++page) {
            SCOPED_TRACE(page);
            if (page > 0) ClickPanel("Next");
            // The requirements rise from page to page, so everything from the first locked page
            // onwards is locked too.
            EXPECT_EQ(Shown(P("Card/Picture/Lock")), page >= c.firstLocked);
            // With firstLocked at 8 this is never reached, which is why the last case can leave
            // its requirement empty.
            if (page == c.firstLocked) {
                EXPECT_EQ(TextAt(P("Card/Picture/Lock/Needs")), c.needs);
            }
        }
        TearDown();
    }
}

// The scene's name picks the page: the ramp test has index 4 in the log and number 5 on its card.
// The page is still locked, since the saved 150 gives only 2 of the 7 stars needed, so being in a
// test does not unlock it.
TEST_F(LevelSelectTest, InATestSceneThePanelOpensAtThatTest) {
    Save({{"RampImpactSpeed", 150.0f}});
    Open("RampCrashTest");
    EXPECT_EQ(TextAt(P("Card/Name")), "Ramp Crash");
    EXPECT_EQ(TextAt(P("Card/Picture/Number/Label")), "5#");
    EXPECT_EQ(Lines("scene name: RampCrashTest"), 1);
    EXPECT_EQ(Lines("levelID: 4"), 1);
    // The searched text spans two lines of the log, so the total and the requirement must be
    // written directly one after the other.
    EXPECT_EQ(Lines("total stars count: 2\nrequired stars count: 7"), 1);
    EXPECT_EQ(TextAt(P("Card/Picture/Lock/Needs")), "2/7");
}

}  // namespace
