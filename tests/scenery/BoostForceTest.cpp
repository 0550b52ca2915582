// The free ride's boost key pushing the car forward.
#include "../vehicle/VehicleFixture.h"
#include "platform/input/InputSystem.h"
#include "scenery/BoostForce.h"

namespace {

class BoostForceTest : public VehicleTest {
protected:
    // Speed (km/h) and sideways drift (m) after 3 s of full throttle from a
    // standstill, with the boost key held or not.
    std::pair<float, float> Run(bool boosted, float maxSpeed) {
        engine::World::Get().Reset();
        engine::InputSystem::Install();
        Ground();
        engine::CarController* car = Car("sedan", {0.0f, 0.0f, -3900.0f});
        if (!car) return {-1.0f, -1.0f};
        car->gameObject().AddComponent<BoostForce>()->maxSpeed = maxSpeed;
        Simulate(1.0f);
        Hold("throttle", 1.0f);
        if (boosted) engine::Input::InjectKey("B", true);
        Simulate(3.0f);
        engine::Input::InjectKey("B", false);
        Release("throttle");
        Simulate(0.1f);
        return {car->speed, std::abs(car->transform().position().x)};
    }
};

TEST_F(BoostForceTest, TheKeyPushesTheCarForwardUpToItsTopSpeed) {
    const auto [plain, plainDrift] = Run(false, 240.0f);
    ASSERT_GT(plain, 20.0f);
    const auto [boosted, drift] = Run(true, 240.0f);
    EXPECT_GT(boosted, plain + 40.0f) << "about 9 m/s^2 more for 3 s";
    EXPECT_LT(drift, 1.0f) << "straight ahead, along the car's heading";
    const auto [capped, cappedDrift] = Run(true, plain * 0.5f);
    EXPECT_GT(capped, plain + 5.0f) << "a push below its top speed";
    EXPECT_LT(capped, boosted - 25.0f) << "and none past it";
}

}  // namespace
