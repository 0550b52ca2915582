// The parked car at a finish: the player's own model woken, driverless, heavy
// and tagged "wall"; every other model left asleep as it was.
#include <string>

#include "driving/finishCarContainer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "tests/support/GameWorldTest.h"

namespace {

// Loads the ParkedCar scene under a given car name and checks which child of FinishCar was woken
// and how it was changed. LoadWith stores the name before the load and then runs two frames for
// the container to act; the tests look the models up by path, and AllTagged walks the woken car's
// hierarchy.
class FinishCarTest : public GameWorldTest {
protected:
    static void LoadWith(const std::string& carName) {
        engine::PlayerPrefs::SetString("carName", carName);
        ASSERT_TRUE(LoadFile("ParkedCar", std::string(CRASHTEST_TEST_DATA) + "/scenes/ParkedCar.json"));
        Frames(2);
    }

    // Every object under car, itself included, carries the tag.
    static bool AllTagged(const engine::Object& car, const std::string& tag) {
        if (car.tag != tag) return false;
        for (engine::Transform* child : car.transform().children()) {
            // Inactive children are passed over with everything below them, whatever their tag.
            // Under a car that is itself inactive no child counts, so the result means something
            // only for a woken car.
            if (child->object().activeInHierarchy() && !AllTagged(child->object(), tag)) return false;
        }
        return true;
    }
};

TEST_F(FinishCarTest, ThePlayersModelIsParkedHeavyDriverlessAndAWall) {
    for (const char* model : {"sedan", "pickup"}) {
        SCOPED_TRACE(model);
        LoadWith(model);
        engine::Object* parked = Find(std::string("/FinishCar/") + model);
        ASSERT_NE(parked, nullptr);
        EXPECT_TRUE(parked->activeSelf());
        EXPECT_FALSE(parked->GetComponent<engine::CarController>()->enabled()) << "it does not drive";
        EXPECT_TRUE(AllTagged(*parked, "wall"));
        const auto bodies = parked->GetComponentsInChildren<engine::Rigidbody>();
        // Without this, a car with no bodies would pass the mass check below unnoticed. Each body
        // has to carry the full parked mass, not a share of it.
        ASSERT_FALSE(bodies.empty());
        for (engine::Rigidbody* body : bodies) EXPECT_EQ(body->mass, finishCarContainer::kParkedCarMass);
        for (const char* other : {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}) {
            if (std::string(other) == model) continue;
            engine::Object* asleep = Find(std::string("/FinishCar/") + other);
            EXPECT_FALSE(asleep->activeSelf()) << other;
            EXPECT_NE(asleep->tag, "wall") << other;
        }
        engine::World::Get().Reset();
    }
}

TEST_F(FinishCarTest, ACarNameOfNoModelParksNothing) {
    // The name matches none of the six models below, so the container has nothing to wake.
    LoadWith("tractor");
    for (const char* model : {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}) {
        EXPECT_FALSE(Find(std::string("/FinishCar/") + model)->activeSelf()) << model;
    }
}

}  // namespace
