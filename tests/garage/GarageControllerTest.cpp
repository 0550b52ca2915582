// The walk-around garage's own scene file run in-process: what the player sees
// while walking among the parked cars, and getting in and out of one. The
// garage is the only scene of the build here, so getting in stays in it.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "damage/CarHealth.h"
#include "damage/CarManeken.h"
#include "garage/CarStats.h"
#include "garage/GarageController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "platform/vehicle/player/CarEnterExit.h"
#include "tests/support/GameWorldTest.h"

namespace {

using engine::Object;

// These are the object names under /ParkedCars. A car added to the scene has to be added here too,
// since the garage's own list is compared with this one by size.
const char* const kCars[] = {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"};

class GarageControllerTest : public GameWorldTest {
protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // A fatal failure here leaves SetUp, and the test body is then not run, so the tests can
        // rely on the scene and on both pointers.
        ASSERT_TRUE(LoadFile("angar", std::string(CRASHTEST_ASSETS_DIR) + "/scenes/angar.json"));
        Frames(2);
        garage = GarageController::Instance.get();
        player = Find("/Player")->GetComponent<engine::WalkingPlayer>();
        ASSERT_TRUE(garage && player);
    }

    // Walks the player to the car until its stats show; false when they never do.
    bool WalkTo(const std::string& car) {
        // The walk may take up to 60 * 30 = 1800 frames before the loop gives up. The extra frame
        // after it lets the garage react to where the player stopped. The result is the window's
        // state and not the arrival, so a player who arrives but sees no car still gives false.
        player->WalkTo(*Find("/ParkedCars/" + car));
        for (int i = 0; i < 60 * 30 && player->walkingTo(); ++i) Frames(1);
        Frames(1);
        return statsWindow()->activeSelf();
    }
    // The garage needs a frame after the turn to notice that the car is out of sight.
    void TurnAround() {
        player->transform().Rotate({0.0f, 180.0f, 0.0f}, true);
        Frames(1);
    }

    Object* statsWindow() { return Find("/Canvas/TPS/CarStats"); }
    float Bar(const std::string& name) {
        return Find("/Canvas/TPS/CarStats/" + name + "/Bar/Fill")->GetComponent<engine::UIImage>()->fillAmount;
    }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
    engine::Button& getIn() { return *Find("/Canvas/TPSControls/GetIn")->GetComponent<engine::Button>(); }

    // Both belong to the loaded scene; the fixture does not own them.
    GarageController* garage = nullptr;
    engine::WalkingPlayer* player = nullptr;
};

// Every round ends with the player turned away and the window hidden, so the next WalkTo cannot
// succeed on a window left over from the previous car.
TEST_F(GarageControllerTest, EveryCarLookedAtShowsItsOwnNameAndBarsAndLookingAwayHidesThem) {
    EXPECT_FALSE(statsWindow()->activeSelf()) << "nothing is in sight where the player starts";
    EXPECT_FALSE(getIn().interactable);
    for (const char* name : kCars) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WalkTo(name));
        // The expected name and bars are read from the car's own component, so retuning a car in
        // the scene does not break the test, while showing another car's figures does.
        const CarStats* stats = Find(std::string("/ParkedCars/") + name)->GetComponent<CarStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(TextOf("/Canvas/TPS/CarStats/CarName"), stats->CarName);
        EXPECT_FLOAT_EQ(Bar("TopSpeed"), stats->TopSpeedValue);
        EXPECT_FLOAT_EQ(Bar("Acceleration"), stats->AccelValue);
        EXPECT_FLOAT_EQ(Bar("Control"), stats->ControlValue);
        EXPECT_TRUE(getIn().interactable);
        // The button grows by half while a car can be entered; depth stays at 1.
        EXPECT_EQ(getIn().transform().localScale(), glm::vec3(1.5f, 1.5f, 1.0f));

        TurnAround();
        EXPECT_FALSE(statsWindow()->activeSelf());
        EXPECT_FALSE(getIn().interactable);
        EXPECT_EQ(getIn().transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(TextOf("/Canvas/TPS/Mission/Text"), "SELECT CAR FOR TEST");
    }
}

TEST_F(GarageControllerTest, ParkedCarsTakeNoDamageCarryNoDummyAndCanBeEntered) {
    // The equal size here and the lookup of each name in the loop together mean that the garage
    // lists exactly these cars, with no extra and no duplicate.
    ASSERT_EQ(garage->cars.size(), std::size(kCars));
    Frames(30);  // past every start, when a car's seat would put its dummy in
    for (const char* name : kCars) {
        SCOPED_TRACE(name);
        Object* car = Find(std::string("/ParkedCars/") + name);
        EXPECT_NE(std::find(garage->cars.begin(), garage->cars.end(), car), garage->cars.end());
        EXPECT_FALSE(car->GetComponent<engine::CarController>()->useDamage);
        EXPECT_EQ(car->GetComponent<CarHealth>(), nullptr);
        EXPECT_NE(car->GetComponent<engine::CarEnterExit>(), nullptr);
        for (const CarManeken* seat : car->GetComponentsInChildren<CarManeken>(true)) {
            EXPECT_FALSE(seat->Maneken->activeInHierarchy()) << seat->Maneken->path();
        }
    }
}

TEST_F(GarageControllerTest, GettingInChoosesTheCarAndGettingOutPutsThePlayerBackOnFootAtTheDoor) {
    ASSERT_TRUE(WalkTo("suv"));
    Click("/Canvas/TPSControls/GetIn");
    EXPECT_EQ(engine::PlayerPrefs::GetString("carName", ""), "suv");
    // The fallback of 1 is the opposite of the expected 0, so a setting that was never written
    // fails.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstLaunch", 1), 0);
    const auto& events = engine::Analytics::events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.name == "player entered the car"; }));
    Object* suv = Find("/ParkedCars/suv");
    EXPECT_EQ(garage->currCar.get(), suv->GetComponent<engine::CarController>());
    EXPECT_FALSE(Find("/Canvas/TPS")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/TPSControls")->activeSelf());

    // Here the build has no next scene: the garage stays, and the player sits in once at the door.
    auto* door = suv->GetComponent<engine::CarEnterExit>();
    // Sitting in does not happen on the click itself, so up to 600 frames are run until the door
    // reports an occupant.
    for (int i = 0; i < 60 * 10 && !door->occupied(); ++i) Frames(1);
    ASSERT_TRUE(door->occupied());
    EXPECT_FALSE(player->gameObject().activeSelf());
    auto* camera = Find("/DriveCamera")->GetComponent<engine::DrivingCamera>();
    EXPECT_EQ(camera->playerCar.get(), suv);

    garage->PlayerGetOut();
    EXPECT_FALSE(door->occupied());
    EXPECT_EQ(garage->currCar.get(), nullptr);
    EXPECT_TRUE(player->gameObject().activeSelf());
    // The door offset is in the car's own space, so it is turned into a world position first. Half
    // a unit of tolerance allows for the player being settled on the ground.
    EXPECT_LT(glm::distance(player->transform().position(), suv->transform().TransformPoint(door->doorOffset)), 0.5f);
    // On foot the camera's target is the player's own object, in the same field that held the car.
    EXPECT_EQ(camera->playerCar.get(), &player->gameObject());
    EXPECT_TRUE(Find("/Canvas/TPSControls")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/TPSControls/GetIn")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/TPSControls/GetOut")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/TPS")->activeSelf()) << "on foot the player sees the cars' stats again";

    // On foot again, the player can choose another car.
    ASSERT_TRUE(WalkTo("pickup"));
    EXPECT_EQ(TextOf("/Canvas/TPS/CarStats/CarName"), "Pickup");
}

}  // namespace
