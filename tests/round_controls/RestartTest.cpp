// Restarting the round loads its scene again.
#include "RoundControlsFixture.h"
#include "round/CarContainer.h"

namespace {

class RestartTest : public RoundControlsTest {};

TEST_F(RestartTest, RestartLoadsTheRoundAgainAtNormalSpeedWithTheCarAtItsStart) {
    ASSERT_TRUE(Load());
    // A Ref instead of a raw pointer: it turns false once its object is destroyed, so the old
    // container can still be asked about after the restart.
    engine::Ref<CarContainer> first = CarContainer::Instance;
    engine::Input::SetControl("throttle", 1.0f);
    CarContainer::Instance->GetCurrCarControllerV3()->StartEngineInstant();
    Seconds(3.0f);
    engine::Input::ReleaseControl("throttle");
    ASSERT_GT(first->currCar->transform().position().z, 5.0f) << "the car drove off";
    // Slowed on purpose, so that the final check shows the restart itself putting the speed back
    // to 1.
    engine::Time::SetTimeScale(0.3f);
    Click("/Canvas/Restart");
    Seconds(1.0f);
    EXPECT_FALSE(first) << "the old round is gone";
    ASSERT_TRUE(CarContainer::Instance);
    ASSERT_TRUE(CarContainer::Instance->currCar);
    // The car had passed 5 before, so staying within 0.5 of zero means a car at its start.
    EXPECT_NEAR(CarContainer::Instance->currCar->transform().position().z, 0.0f, 0.5f);
    EXPECT_EQ(engine::SceneManager::Get().activeSceneName(), "round");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
