// The garage's menu state machine on the real "angar 1" scene, in-process:
// what LevelLoad offers and reports, the menus that have no panels of their
// own, and the drive out whatever time its button passes.
#include <string>
#include <vector>

#include "menu/MenuManager.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "state/SceneLoader.h"
#include "tests/support/GameWorldTest.h"

namespace {

using Menus = MenuManager::Menus;

class MenuManagerTest : public GameWorldTest {
protected:
    // Also called by the tests themselves inside their loops, to start each case from a newly
    // loaded garage.
    void SetUp() override {
        GameWorldTest::SetUp();
        // Saved before the scene loads, so that the garage starts with a car already chosen.
        engine::PlayerPrefs::SetString("carName", "sedan");
        ASSERT_TRUE(LoadFile("angar 1", engine::AppPaths::Asset("scenes/angar 1.json")));
        Seconds(1.0f);
        // Fetched again on each call, as a pointer from an earlier load belongs to that load's
        // menu.
        menu = MenuManager::Instance;
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->currentMenu, Menus::CustomizeSelection);
    }

    // Copies the names of all events so far, in the order they are listed, so a test can compare
    // the list before and after a call.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : engine::Analytics::events()) names.push_back(e.name);
        return names;
    }

    MenuManager* menu = nullptr;
};

TEST_F(MenuManagerTest, LevelLoadOffersTheModeChoiceAdThenLoadsAndNamesOnlyTheRidesAndTheTestDrive) {
    struct Case {
        const char* level;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"city", {"CITY LOAD"}},
        {"FREEMODE", {"FREEMODE LOAD"}},
        {"test_angar", {"ANGAR_TEST LOAD"}},
        {"HeadOnCrashTest", {}},  // a crash test sends nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // LevelLoad leaves the scene loader busy, so the next level needs a garage where no load
        // has begun.
        SetUp();
        engine::Log::Clear();
        const auto before = EventNames();
        menu->LevelLoad(c.level);
        auto events = EventNames();
        // Cuts off the events that were there before the call and leaves only those LevelLoad
        // sent. This relies on the list growing only at its end.
        events.erase(events.begin(), events.begin() + static_cast<long>(before.size()));
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Lines("Ads not ready for placement 'choosemode'"), 1) << "the ad is offered even with none ready";
        EXPECT_EQ(menu->levelName, c.level);
        ASSERT_NE(SceneLoader::Instance, nullptr);
        // No frame runs after LevelLoad, so the load is seen here as begun, with its target set,
        // and not as finished.
        EXPECT_TRUE(SceneLoader::Instance->Busy);
        EXPECT_EQ(SceneLoader::Instance->SceneName, c.level);
    }
}

TEST_F(MenuManagerTest, TheMenusWithoutPanelsStepBackToTheLevelSelection) {
    struct Step {
        void (*press)(MenuManager&);
        Menus after;
    };
    // These lambdas capture nothing, which is what lets them be stored as the plain function
    // pointers of Step.
    const auto single = [](MenuManager& m) { m.Singleplayer(); };
    const auto multi = [](MenuManager& m) { m.Multiplayer(); };
    const auto back = [](MenuManager& m) { m.BackButton(); };
    // One walk, not separate cases: each press starts from the menu the one before it left, so the
    // order matters. Back from Modes, for example, gives NetworkSingle, and only a second Back
    // reaches LevelSelect.
    const Step steps[] = {
        {single, Menus::Modes},
        {back, Menus::NetworkSingle},
        {back, Menus::LevelSelect},  // and forgets the level
        {multi, Menus::Modes},        // from any state but Network_
        {back, Menus::NetworkSingle},
        {multi, Menus::Modes},
        {back, Menus::NetworkSingle},
        {back, Menus::LevelSelect},
        {back, Menus::ModeChoose},
        {back, Menus::CustomizeSelection},
    };
    // Set to something first, so that the empty name at the end shows it was cleared on the way.
    menu->levelName = "RampCrashTest";
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        s.press(*menu);
        EXPECT_EQ(menu->currentMenu, s.after);
    }
    EXPECT_EQ(menu->levelName, "");
    EXPECT_FALSE(SceneLoader::Instance->Busy) << "no Back on the way left the garage";
}

TEST_F(MenuManagerTest, MultiplayerFromTheNetworkMenuGoesToItsModeAndBackReturnsThere) {
    // Set directly, because none of the presses in the walk above ends in this menu. From here
    // Multiplayer leads to Mode, where from the other menus tried it leads to Modes.
    menu->currentMenu = Menus::Network_;
    menu->Multiplayer();
    EXPECT_EQ(menu->currentMenu, Menus::Mode);
    menu->BackButton();
    EXPECT_EQ(menu->currentMenu, Menus::Network_);
    menu->BackButton();
    EXPECT_EQ(menu->currentMenu, Menus::LevelSelect);
}

TEST_F(MenuManagerTest, ADriveButtonWaitsThreeGameSecondsWhateverTimeItPasses) {
    // The two times lie on either side of the real wait of three seconds. If the passed time
    // counted, 0 would show the mission before 2.9 seconds and 10 would still hide it at 3.1.
    for (float time : {0.0f, 10.0f}) {
        SCOPED_TRACE(time);
        SetUp();
        engine::Object* mission = Find("/Canvas/MissionBack");
        ASSERT_NE(mission, nullptr);
        menu->DriveButton(time);
        // The event is sent on the press itself, before any of the wait has passed.
        EXPECT_EQ(EventNames().back(), "garage 1 driveButton pressed");
        Seconds(2.9f);
        EXPECT_FALSE(mission->activeSelf());
        Seconds(0.2f);
        EXPECT_TRUE(mission->activeSelf());
    }
}

}  // namespace
