// The end of a free ride in the real FREEMODE: a wreck of the player's car
// brings the end popup in the free ride's look, without the timed ads.
#include <string>

#include "damage/CarHealth.h"
#include "tests/support/GameWorldTest.h"

namespace {

using FreeRideEndTest = GameWorldTest;

TEST_F(FreeRideEndTest, AWreckOfThePlayersCarEndsTheRideInTheFreeRidesLook) {
    engine::PlayerPrefs::SetString("carName", "pickup");
    ASSERT_TRUE(LoadFile("FREEMODE", std::string(CRASHTEST_ASSETS_DIR) + "/scenes/FREEMODE.json"));
    Frames(2);
    Click("/Canvas/StartPanel/Panel/StartButton");
    Seconds(3.2f);
    engine::Object* car = Find("/Cars/pickup");
    ASSERT_NE(car, nullptr);
    auto* health = car->GetComponent<CarHealth>();
    ASSERT_NE(health, nullptr) << "the player's car keeps its health in a free ride";
    ASSERT_NE(engine::Object::Find("/Canvas/AdsTimer"), nullptr);
    health->WreckCar();
    Seconds(4.5f);
    EXPECT_FALSE(Find("/Canvas/GameOverPopup")->activeSelf()) << "the popup waits five seconds after the wreck";
    Seconds(0.7f);
    EXPECT_TRUE(Find("/Canvas/GameOverPopup")->activeInHierarchy());
    EXPECT_TRUE(Find("/Canvas/GameOverPopup/Panel/FreemodeBackground")->activeInHierarchy());
    EXPECT_FALSE(Find("/Canvas/GameOverPopup/Panel/MainBackground")->activeInHierarchy());
    EXPECT_TRUE(Find("/Canvas/GameOverPopup/Panel/Garage")->activeInHierarchy()) << "the way back to the garage";
    Frames(1);
    EXPECT_EQ(engine::Object::Find("/Canvas/AdsTimer"), nullptr) << "no timed ad over the end popup";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsLevelPassedFREEMODE")) << "a free ride records nothing";
}

}  // namespace
