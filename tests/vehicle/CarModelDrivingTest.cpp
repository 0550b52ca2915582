// Every car model on a flat straight, driven by the player's virtual controls.
#include <algorithm>

#include "SkidPad.h"
#include "VehicleFixture.h"
#include "platform/vehicle/CarHandling.h"
#include "platform/vehicle/models/CarModels.h"

namespace {

// One row per car model, garage order.
const char* const kModels[] = {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"};
// The fastest models: 210 km/h within 500 m with nitro.
const char* const kFastest[] = {"sports", "hidden"};

class CarModelDrivingTest : public VehicleTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The car at the start of the straight, settled on its wheels.
    engine::CarController* StartCar() {
        Ground();
        engine::CarController* car = Car(GetParam(), {0.0f, 0.0f, -3900.0f});
        if (car) Simulate(1.0f);
        return car;
    }
    static float Travelled(const engine::CarController& car, float fromZ) { return car.transform().position().z - fromZ; }
};

TEST_P(CarModelDrivingTest, AcceleratesFromStandstillTo100In5To12Seconds) {
    engine::CarController* car = StartCar();
    ASSERT_NE(car, nullptr);
    Hold("throttle", 1.0f);
    const float seconds = SimulateUntil(12.5f, [&] { return car->speed >= 100.0f; });
    EXPECT_GE(seconds, 5.0f);
    EXPECT_LE(seconds, 12.0f) << "-1 means it never got there";
}

TEST_P(CarModelDrivingTest, TopSpeedIsBetween180And260) {
    engine::CarController* car = StartCar();
    ASSERT_NE(car, nullptr);
    Hold("throttle", 1.0f);
    float top = 0.0f;
    for (int second = 0; second < 80; ++second) {
        Simulate(1.0f);
        top = std::max(top, car->speed);
    }
    EXPECT_GE(top, 180.0f);
    EXPECT_LE(top, 260.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 2.0f) << "drove straight";
}

TEST_P(CarModelDrivingTest, StopsFrom100InLessThan45Metres) {
    engine::CarController* car = StartCar();
    ASSERT_NE(car, nullptr);
    Hold("throttle", 1.0f);
    ASSERT_GT(SimulateUntil(15.0f, [&] { return car->speed >= 100.0f; }), 0.0f);
    Release("throttle");
    Hold("brake", 1.0f);
    const float from = car->transform().position().z;
    ASSERT_GT(SimulateUntil(10.0f, [&] { return car->forwardSpeed < 0.5f; }), 0.0f);
    EXPECT_LT(Travelled(*car, from), 45.0f);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 1.0f) << "stopped in a straight line";
}

using FastestModelTest = CarModelDrivingTest;

TEST_P(FastestModelTest, NitroGetsItTo210WithinHalfAKilometre) {
    engine::CarController* car = StartCar();
    ASSERT_NE(car, nullptr);
    const float from = car->transform().position().z;
    Hold("throttle", 1.0f);
    Hold("nitro", 1.0f);
    ASSERT_GT(SimulateUntil(60.0f, [&] { return Travelled(*car, from) >= 500.0f; }), 0.0f);
    EXPECT_GE(car->speed, 210.0f);
    EXPECT_LT(car->nitro, 100.0f) << "the nitro burned";
}

INSTANTIATE_TEST_SUITE_P(Models, CarModelDrivingTest, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Models, FastestModelTest, ::testing::ValuesIn(kFastest),
                         [](const auto& info) { return std::string(info.param); });

// On the skid pad the sports car corners at 1.3 g or more, and none of the
// everyday cars out-corners it.
TEST_F(VehicleTest, TheSportsCarHoldsTheRoadAtLeastAsWellAsTheEverydayCars) {
    const auto grip = [](const char* model) {
        engine::World::Get().Reset();
        engine::Input::Reset();
        Ground();
        engine::CarController* car = Car(model, {50.0f, 0.0f, -3900.0f});  // the circle reaches 100 m to its left
        if (!car) return 0.0f;
        Simulate(1.0f);
        return SkidPadGrip(*car);
    };
    const float sports = grip("sports");
    EXPECT_GE(sports, 1.3f);
    for (const char* model : {"hatchback", "sedan", "suv", "pickup"}) {
        SCOPED_TRACE(model);
        EXPECT_GE(sports, grip(model));
    }
}

// Every car model the garage offers can be driven.
TEST_F(VehicleTest, EveryCarModelHasItsHandling) {
    for (const engine::CarModelParams& model : engine::CarModels::Specs()) {
        SCOPED_TRACE(model.name);
        EXPECT_NE(engine::CarHandling::Find(model.name), nullptr);
    }
    EXPECT_EQ(engine::CarHandling::All().size(), engine::CarModels::Specs().size());
}

}  // namespace
