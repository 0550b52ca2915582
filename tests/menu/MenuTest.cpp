// The main menu's own behaviour: the store and policy pages its buttons open,
// what it resets when it starts, and the idle video ad on real time.
#include "menu/Menu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Screen.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"
#include "platform/services/ads/AdNetwork.h"
#include "platform/services/ads/VideoAds.h"
#include "platform/vehicle/VehicleSettings.h"

namespace {

using engine::BehaviourType;
using engine::PlayerPrefs;
using engine::Settings;
using engine::World;

// Drives a single Menu component inside the test process, without a scene file, by stepping the
// world in quarter-second frames. A test sets the settings or preferences, creates the menu,
// presses a button or lets time pass, and then reads what was recorded: the opened pages, the
// analytics events and the shown ads. World, settings, time scale and screen size are global, so
// SetUp gives them known values and TearDown puts back those that tests change.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        engine::Application::SetHeadless(true);  // addresses are only noted, never opened
        engine::Time::SetTimeScale(1.0f);
        engine::Screen::Override(1920, 1080);
        Settings::Set("/companyName", "Crash Test Lab");
        Settings::Set("/productName", "Car Crash Test");
        Settings::Set("/store/address", "https://store.example");
        Settings::Set("/privacyPolicyUrl", "https://lab.example/privacy");
    }
    // The names test overwrites the company and product names and the idle ad test changes the
    // time scale, so both are restored for whatever runs next in this process.
    void TearDown() override {
        World::Get().Reset();
        engine::Screen::Override(0, 0);
        engine::Time::SetTimeScale(1.0f);
        Settings::Set("/companyName", "Crash Test Lab");
        Settings::Set("/productName", "Car Crash Test");
    }

    // A menu whose scene has started.
    static Menu& StartedMenu() {
        // Adding the component is not enough: the frame after it lets the menu start. That quarter
        // second comes on top of the time a test later passes to Run.
        Menu* menu = engine::Object::Create("Menu")->AddComponent<Menu>();
        World::Get().Frame(0.25f);
        return *menu;
    }

    // Real seconds of quarter-second frames.
    static void Run(double seconds) {
        // Four frames make a second, and the added 0.5 rounds to the nearest whole frame: 59.5
        // seconds give 238 frames and 299.75 give 1199.
        for (long i = 0; i < static_cast<long>(seconds * 4.0 + 0.5); ++i) World::Get().Frame(0.25f);
    }

    static int IdleAdsShown() {
        int count = 0;
        // Both kind and name must match, so banners and videos of other placements are left out.
        for (const auto& ad : engine::AdNetwork::Get().shown()) count += ad.kind == "video" && ad.name == "menutimer";
        return count;
    }
};

TEST_F(MenuTest, StoreNamesLoseSpacesAndTheProductAlsoItsApostrophes) {
    struct Case {
        const char* company;
        const char* product;
        const char* compName;
        const char* appName;
    };
    const Case cases[] = {
        {"Crash Test Lab", "Car Crash Test", "CrashTestLab", "CarCrashTest"},
        // The company keeps its apostrophe; the product loses it.
        {"Joe's  Games", "Joe's Car Crash", "Joe'sGames", "JoesCarCrash"},
        {"Lab", "Crash", "Lab", "Crash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        // The names must be set before the menu is created. They are read right after
        // AddComponent, without a frame, so the menu has to work them out by then.
        Settings::Set("/companyName", c.company);
        Settings::Set("/productName", c.product);
        Menu* menu = engine::Object::Create("Menu")->AddComponent<Menu>();
        EXPECT_EQ(menu->compName, c.compName);
        EXPECT_EQ(menu->appName, c.appName);
    }
}

TEST_F(MenuTest, EachButtonOpensItsPageAndTheStoreButtonsAreCounted) {
    struct Case {
        // A pointer to the button's method, so that one loop can press all three buttons.
        void (Menu::*press)();
        const char* page;
        const char* event;  // "" when the button sends none
    };
    const Case cases[] = {
        {&Menu::RateUs, "https://store.example/store/apps/details?id=com.CrashTestLab.CarCrashTest",
         "MENU: rate us pressed"},
        {&Menu::MoreGames, "https://store.example/store/apps/developer?id=CrashTestLab", "MENU: more games pressed"},
        {&Menu::PrivacyPolicy, "https://lab.example/privacy", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Each case expects exactly one opened page, so nothing recorded by the case before may
        // remain.
        World::Get().Reset();
        Menu& menu = StartedMenu();
        (menu.*c.press)();
        // Stops the test when nothing was opened, because the next line reads the first entry.
        ASSERT_EQ(engine::WebLinks::opened().size(), 1u);
        EXPECT_EQ(engine::WebLinks::opened()[0], c.page);
        const auto& events = engine::Analytics::events();
        // An empty event name means that the button must send nothing, which is checked as
        // strictly as the event of the others.
        if (*c.event) {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].name, c.event);
        } else {
            EXPECT_TRUE(events.empty());
        }
        EXPECT_FALSE(PlayerPrefs::HasKey("rateUsPressed")) << "only the rate-us panels remember a rating";
    }
}

TEST_F(MenuTest, StartingResetsTheSessionCountAndGivesANewPlayerTheSemiArcadeHandling) {
    struct Case {
        int firstLaunch;
        BehaviourType after;
    };
    // A player past the first launch keeps the handling they chose.
    for (const Case c : {Case{1, BehaviourType::SemiArcade}, Case{0, BehaviourType::Drift}}) {
        SCOPED_TRACE(c.firstLaunch);
        // The reset comes before the preferences are set and the menu starts after them, since it
        // reads them at its start.
        World::Get().Reset();
        PlayerPrefs::SetInt("FirstLaunch", c.firstLaunch);
        PlayerPrefs::SetInt("SessionLevelsCompleted", 2);
        // Drift differs from the handling given to a new player, so a change to semi-arcade can be
        // told from no change at all.
        engine::VehicleSettings::Get().SetBehaviourType(BehaviourType::Drift);
        StartedMenu();
        EXPECT_EQ(engine::VehicleSettings::Get().behaviourType(), c.after);
        // The default of -1 keeps a missing key from passing as a count that was reset to 0.
        EXPECT_EQ(PlayerPrefs::GetInt("SessionLevelsCompleted", -1), 0);
    }
}

// A paused or slowed game holds game time, never the idle ad's real time.
class MenuIdleAdTest : public MenuTest, public ::testing::WithParamInterface<float> {};

// Checks both edges of each interval to within a few frames. After 238 frames there is no ad, and
// 2 more bring the first. Another 1199 bring nothing new, and the next single frame brings the
// second, 1200 frames after the check at a minute. The time scale is set only once the menu has
// started.
TEST_P(MenuIdleAdTest, TheFirstIdleAdComesAfterAMinuteAndThenEveryFiveMinutes) {
    engine::VideoAds::Initialize("menu-test-game", false);
    StartedMenu();
    engine::Time::SetTimeScale(GetParam());
    Run(59.5);
    EXPECT_EQ(IdleAdsShown(), 0) << "not before a minute";
    Run(0.5);
    EXPECT_EQ(IdleAdsShown(), 1) << "at a minute";
    Run(299.75);
    EXPECT_EQ(IdleAdsShown(), 1) << "not again before five more minutes";
    Run(0.25);
    EXPECT_EQ(IdleAdsShown(), 2);
    Run(300.0);
    EXPECT_EQ(IdleAdsShown(), 3);
}

// Normal speed, slow motion and a full pause. All three must give the same ads at the same frames,
// and at scale 0 a timer on game time would never fire.
INSTANTIATE_TEST_SUITE_P(TimeScales, MenuIdleAdTest, ::testing::Values(1.0f, 0.3f, 0.0f));

}  // namespace
