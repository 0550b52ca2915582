// Which cars drive as bots and traffic, and in what state: the garage drive's
// bot is the first candidate of a model other than the player's, waiting with
// its engine on and its driver off; a free ride's traffic runs its engines,
// has no car health, and never shows the player's own model.
#include <string>

#include "damage/CarHealth.h"
#include "driving/BotLoader.h"
#include "driving/CPController.h"
#include "driving/checkPointTrigger.h"
#include "driving/CityBotsContainer.h"
#include "driving/FreemodeBotsContainer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "tests/support/GameWorldTest.h"

namespace {

// Loads the Bots scene with a chosen player model and inspects the cars by their paths. LoadWith
// stores the model, loads the scene and runs two frames, in which BotLoader makes its choice; the
// tests then read engine, driver, health and active state, or call EnableBot themselves. The
// stored carName, BotLoader::Instance and the world are shared by all of it, so loops over several
// rows reset the world after each one.
class BotsTest : public GameWorldTest {
protected:
    // The name is stored before the load, so whatever reads it while the scene starts finds the
    // new model. The helper has to stay void because ASSERT_TRUE returns from it.
    static void LoadWith(const std::string& carName) {
        engine::PlayerPrefs::SetString("carName", carName);
        ASSERT_TRUE(LoadFile("Bots", std::string(CRASHTEST_TEST_DATA) + "/scenes/Bots.json"));
        Frames(2);
    }

    // The path has to name a car that has a CarController, as neither lookup is checked; the car
    // itself may be inactive.
    static bool EngineRunning(const std::string& path) {
        return Find(path)->GetComponent<engine::CarController>()->engineRunning;
    }
    static bool HasHealth(const std::string& path) { return Find(path)->GetComponent<CarHealth>() != nullptr; }
    static bool Driving(const std::string& path) { return Find(path)->GetComponent<engine::AIDriver>()->enabled(); }
};

TEST_F(BotsTest, TheBotIsTheFirstCandidateOfAnotherModelWaitingWithItsEngineOn) {
    struct Case {
        const char* player;
        const char* bot;
        const char* untouched;  // a later candidate: keeps its car health, stays asleep
    };
    const Case cases[] = {{"hatchback", "sedan", "sports"}, {"sedan", "hatchback", "sports"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        LoadWith(c.player);
        const std::string bot = std::string("/Bots/") + c.bot, later = std::string("/Bots/") + c.untouched;
        EXPECT_EQ(BotLoader::Instance->currCar.get(), Find(bot));
        EXPECT_TRUE(Find(bot)->activeSelf());
        EXPECT_TRUE(EngineRunning(bot));
        EXPECT_FALSE(Driving(bot)) << "it waits for the first checkpoint";
        EXPECT_FALSE(HasHealth(bot));
        EXPECT_FALSE(Find(later)->activeSelf());
        EXPECT_TRUE(HasHealth(later));
        BotLoader::Instance->EnableBot();
        // A second call must leave the driver on, not toggle it.
        BotLoader::Instance->EnableBot();
        EXPECT_TRUE(Driving(bot));
        // SetUp is not run again between rows, so the cars of this row are removed here before the
        // next load creates the same paths.
        engine::World::Get().Reset();
    }
}

TEST_F(BotsTest, AnyBodyEnteringTheFirstCheckpointReleasesTheBot) {
    LoadWith("hatchback");
    engine::Object* checkpoint = engine::Object::Create("CP0");
    checkpoint->transform().SetPosition({0, 1, 60});
    auto* volume = checkpoint->AddComponent<engine::BoxCollider>();
    volume->size = glm::vec3(6.0f);
    volume->isTrigger = true;
    checkpoint->AddComponent<checkPointTrigger>();
    checkpoint->SetActive(false);
    engine::Object* holder = engine::Object::Create("CPController");
    // Kept inactive until CheckPoints is filled, so the controller does not wake with an empty
    // list. The checkpoint was switched off as well, and nothing in this test switches it back on
    // directly: that is left to the controller.
    holder->SetActive(false);
    auto* mission = holder->AddComponent<CPController>();
    mission->CheckPoints = {checkpoint, checkpoint};
    holder->SetActive(true);
    mission->StartCP();

    engine::Object* box = engine::Object::Create("LooseBox");
    box->transform().SetPosition({0, 10, 60});
    box->AddComponent<engine::BoxCollider>();
    // The volume reaches from y = -2 to y = 4, so the box has at most 6 m to fall, which takes no
    // more than 0.3 s at 20 m/s.
    box->AddComponent<engine::Rigidbody>()->SetVelocity({0, -20, 0});
    Frames(40);
    EXPECT_TRUE(Driving("/Bots/sedan"));
    EXPECT_EQ(mission->CPCounter, 0) << "a body that is not the player's car moves nothing on";
}

TEST_F(BotsTest, WhenEveryCandidateIsThePlayersModelNoBotIsChosen) {
    engine::PlayerPrefs::SetString("carName", "sedan");
    ASSERT_TRUE(LoadFile("Bots", std::string(CRASHTEST_TEST_DATA) + "/scenes/Bots.json"));
    // Replaced after the load, when Instance exists, but before the first frame, when the bot is
    // chosen. LoadWith would run its frames too early for this.
    BotLoader::Instance->cars = {Find("/Bots/sedan")};
    Frames(2);
    EXPECT_EQ(BotLoader::Instance->currCar.get(), nullptr);
    EXPECT_FALSE(Find("/Bots/sedan")->activeSelf());
    // With no bot chosen the call has to return without touching a car; getting past it is the
    // whole check.
    BotLoader::Instance->EnableBot();
}

TEST_F(BotsTest, FreeRideTrafficRunsWithoutCarHealthAndNeverAsThePlayersModel) {
    using MakeContainer = void (*)(engine::Object&);
    // Lambdas without captures convert to plain function pointers, which lets one table hold two
    // different component types.
    const std::pair<const char*, MakeContainer> containers[] = {
        {"city", [](engine::Object& o) { o.AddComponent<CityBotsContainer>(); }},
        {"FREEMODE", [](engine::Object& o) { o.AddComponent<FreemodeBotsContainer>(); }},
    };
    for (const auto& [scene, make] : containers) {
        SCOPED_TRACE(scene);
        LoadWith("sedan");
        make(*Find("/Traffic"));
        // The container joins a scene that is already running, so it needs frames of its own to
        // prepare the traffic.
        Frames(2);
        EXPECT_TRUE(EngineRunning("/Traffic/hatchback"));
        EXPECT_FALSE(HasHealth("/Traffic/hatchback"));
        EXPECT_TRUE(Find("/Traffic/hatchback")->activeSelf());
        EXPECT_FALSE(Find("/Traffic/sedan")->activeSelf()) << "the player's own model";
        EXPECT_FALSE(Find("/Traffic/sports")->activeSelf());
        EXPECT_FALSE(EngineRunning("/Traffic/sports")) << "inactive traffic is not prepared";
        EXPECT_TRUE(HasHealth("/Traffic/sports"));
        engine::World::Get().Reset();
    }
}

}  // namespace
