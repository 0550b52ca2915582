// A car's lamps: headlamps with the street lamps at night, brake lamps while braking.
#include "../vehicle/VehicleFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scenery/CarLamps.h"
#include "scenery/DayNightCycle.h"

namespace {

// Each test calls LampedCar first, and Night before it when a time of day is needed; Glow depends
// on lamps being set by then.
class CarLampsTest : public VehicleTest {
protected:
    // Returns null when the car cannot be made and then leaves lamps as it was, so a test asserts
    // on the result before it calls Glow.
    engine::CarController* LampedCar() {
        Ground();
        engine::CarController* car = Car("sedan", {0.0f, 0.0f, -3900.0f});
        if (car) lamps = car->gameObject().AddComponent<CarLamps>();
        return car;
    }
    // The object stays inactive until startHour is set, so the cycle first becomes active with its
    // hour in place.
    static void Night(bool night) {
        engine::Object* o = engine::Object::Create("DayNight");
        o->SetActive(false);
        DayNightCycle* day = o->AddComponent<DayNightCycle>();
        day->startHour = night ? 23.0f : 12.0f;
        o->SetActive(true);
    }
    // Reads only the red channel of the emission. A lamp that is not found gives -1, below every
    // threshold used here, so it fails the checks that expect light.
    float Glow(const char* lamp) const {
        const engine::Transform* t = lamps->transform().Find(std::string("Lights/") + lamp);
        return t ? t->object().GetComponent<engine::MeshRenderer>()->material()->emission.r : -1.0f;
    }
    // The final check matters: with no headlights at all the loop finds nothing dark, and the car
    // must not count as lit.
    bool BeamsOn(const engine::CarController& car) const {
        for (const auto& beam : car.headlights) {
            if (!beam || !beam->isActiveAndEnabled()) return false;
        }
        return !car.headlights.empty();
    }

    CarLamps* lamps = nullptr;
};

TEST_F(CarLampsTest, HeadlampsBurnOnlyAtNight) {
    struct Case {
        const char* what;
        bool scene;  // a DayNightCycle in the scene
        bool night;
    };
    const Case cases[] = {
        {"no time of day: always day", false, false},
        {"noon", true, false},
        {"eleven at night", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        if (c.scene) Night(c.night);
        engine::CarController* car = LampedCar();
        ASSERT_NE(car, nullptr);
        Simulate(0.5f);
        EXPECT_EQ(lamps->headlampsOn(), c.night);
        EXPECT_EQ(BeamsOn(*car), c.night);
        EXPECT_EQ(Glow("HeadlightLeft") > 0.3f, c.night);
        EXPECT_EQ(Glow("TaillightRight") > 0.05f, c.night) << "the tail lamps glow dimly with the headlamps";
    }
}

TEST_F(CarLampsTest, BrakeLampsLightWhileBrakingForwardNotWhileReversing) {
    engine::CarController* car = LampedCar();
    ASSERT_NE(car, nullptr);
    Simulate(1.0f);
    // Measured on a car in a scene without a DayNightCycle, where it counts as day; both later
    // checks compare with this value.
    const float off = Glow("TaillightLeft");
    Hold("throttle", 1.0f);
    // The car must be rolling forward fast before the brake is pressed, since at a standstill the
    // same control reverses it.
    ASSERT_GT(SimulateUntil(20.0f, [&] { return car->speed > 50.0f; }), 0.0f);
    EXPECT_FALSE(lamps->braking());
    Release("throttle");
    Hold("brake", 1.0f);
    Simulate(0.3f);
    EXPECT_TRUE(lamps->braking());
    EXPECT_GT(Glow("TaillightLeft"), off + 0.5f) << "bright red while braking";
    // Held on at a standstill the brake reverses the car: no brake lamps then.
    ASSERT_GT(SimulateUntil(20.0f, [&] { return car->forwardSpeed < -3.0f; }), 0.0f);
    // A little longer, so the lamps are judged in steady reversing and not at the very step where
    // the speed passes -3.
    Simulate(0.2f);
    EXPECT_FALSE(lamps->braking());
    EXPECT_FLOAT_EQ(Glow("TaillightLeft"), off);
}

}  // namespace
