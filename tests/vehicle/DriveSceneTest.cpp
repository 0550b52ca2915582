// The test range scene "test_angar", loaded from the game's assets.
#include "VehicleFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarSwitcher.h"
#include "platform/vehicle/Route.h"
#include "platform/vehicle/models/CarModels.h"

namespace {

class DriveSceneTest : public VehicleTest {
protected:
    // Loads the scene with the car chosen under "carName".
    static bool Load(const std::string& carName) {
        // The choice is stored before the load, so it is already there when the scene's objects
        // come up.
        engine::PlayerPrefs::SetString("carName", carName);
        engine::SceneManager::Get().SetBuildList({{"test_angar", engine::AppPaths::Asset("scenes/test_angar.json")}});
        return engine::SceneManager::Get().LoadScene("test_angar");
    }
};

TEST_F(DriveSceneTest, BuildsWithoutErrors) {
    engine::SceneManager::Get().SetBuildList({{"test_angar", engine::AppPaths::Asset("scenes/test_angar.json")}});
    const std::vector<std::string> errors = engine::SceneManager::Get().ValidateAll();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DriveSceneTest, EveryCarModelCanBeChosenAndDriven) {
    for (const engine::CarModelParams& model : engine::CarModels::Specs()) {
        SCOPED_TRACE(model.name);
        engine::World::Get().Reset();
        // The pass before leaves the throttle held; without this the next car would start with it
        // down.
        engine::Input::Reset();
        ASSERT_TRUE(Load(model.name));
        Simulate(0.1f);
        engine::CarController* car = engine::CarController::Current();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->gameObject().name, model.name);
        // These two stand for the cars not chosen. When one of them is the chosen car the
        // comparison skips it, so for the sedan only the suv is checked.
        for (engine::Object* other : {engine::Object::Find("/Cars/sedan"), engine::Object::Find("/Cars/suv")}) {
            if (other != &car->gameObject()) {
                EXPECT_FALSE(other->activeSelf()) << other->name;
            }
        }
        Hold("throttle", 1.0f);
        Simulate(4.0f);
        EXPECT_GT(car->speed, 50.0f);
        EXPECT_NEAR(car->transform().position().x, 0.0f, 1.0f) << "down the long straight";
        // An up.y of 0.99 allows a tilt of about 8 degrees.
        EXPECT_GT(car->transform().up().y, 0.99f);
    }
}

TEST_F(DriveSceneTest, NumberKeysChangeTheCarAndTheTrafficKeepsToItsRoad) {
    engine::InputSystem::Install();
    // No car has this name, so the scene has to fall back on its first one, whatever was stored
    // before.
    ASSERT_TRUE(Load("nobody"));
    Simulate(0.1f);
    ASSERT_NE(engine::CarController::Current(), nullptr);
    EXPECT_EQ(engine::CarController::Current()->gameObject().name, "hatchback") << "the first car without a choice";
    // The key is held for 0.1 s so that simulated steps see it down, then let go. Key 3 means the
    // third car, after the hatchback and the sedan.
    engine::Input::InjectKey("3", true);
    Simulate(0.1f);
    engine::Input::InjectKey("3", false);
    ASSERT_NE(engine::CarController::Current(), nullptr);
    EXPECT_EQ(engine::CarController::Current()->gameObject().name, "sports");

    engine::Object* traffic = engine::Object::Find("/Traffic/traffic_sedan");
    ASSERT_NE(traffic, nullptr);
    const auto* route = engine::Object::Find("/TrafficRoute")->GetComponent<engine::Route>();
    const glm::vec3 start = traffic->transform().position();
    float worst = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Simulate(1.0f);
        // Keeps the largest of 30 readings, one a second, so a single reading too far from the
        // route fails the test.
        worst = std::max(worst, route->DistanceTo(traffic->transform().position()));
    }
    // This is the straight line from start to end, not the way driven, so the traffic car must not
    // be back near its start after 30 s.
    EXPECT_GT(glm::distance(start, traffic->transform().position()), 50.0f) << "it drives";
    EXPECT_LT(worst, 4.0f) << "on its road";
}

}  // namespace
