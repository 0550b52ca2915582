// The real city's traffic left alone for four simulated minutes, watched at
// every physics step: no car's centre crosses a stop line while its light is
// red, and the traffic cars hardly ever touch one another.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/physics/Collision.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/vehicle/TrafficLight.h"
#include "platform/vehicle/TrafficRules.h"
#include "tests/support/GameWorldTest.h"

namespace {

using engine::Object;
using engine::TrafficLight;
using engine::TrafficRules;

// The traffic car that object belongs to, or nullptr.
const Object* TrafficCarOf(const Object* object) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (t->object().GetComponent<TrafficRules>()) return &t->object();
    }
    return nullptr;
}

// Counts the collisions between traffic cars: a pair touching again within
// two seconds of its last touch is the same collision.
class TrafficContacts : public engine::Component {
public:
    static inline std::map<std::pair<const Object*, const Object*>, double> lastTouch;
    static inline int collisions = 0;

    void OnCollisionEnter(const engine::Collision& collision) override {
        const Object* other = TrafficCarOf(collision.gameObject);
        if (!other || other == &gameObject()) return;
        const auto pair = std::minmax(other, static_cast<const Object*>(&gameObject()));
        const double now = engine::Time::time();
        const auto last = lastTouch.find(pair);
        if (last == lastTouch.end() || now - last->second > 2.0) ++collisions;
        lastTouch[pair] = now;
    }
};

class CityTrafficTest : public GameWorldTest {};

TEST_F(CityTrafficTest, InFourMinutesNoCarRunsARedLightAndTheCarsHardlyEverTouch) {
    constexpr float kMinutes = 4.0f;
    engine::PlayerPrefs::SetString("carName", "sedan");
    ASSERT_TRUE(LoadFile("city", std::string(CRASHTEST_ASSETS_DIR) + "/scenes/city.json"));
    Frames(2);
    Click("/Canvas/StartPanel/Panel/StartButton");
    std::vector<TrafficRules*> cars = TrafficRules::all();
    ASSERT_GE(cars.size(), 30u);
    TrafficContacts::lastTouch.clear();
    TrafficContacts::collisions = 0;
    for (TrafficRules* car : cars) car->gameObject().AddComponent<TrafficContacts>();
    const std::vector<TrafficLight*> lights = TrafficLight::all();
    ASSERT_GE(lights.size(), 40u);

    // Metres before each light's stop line, for each car coming to it (negative: past it).
    std::map<std::pair<const TrafficRules*, const TrafficLight*>, float> before;
    int redRuns = 0, crossings = 0;
    const int steps = static_cast<int>(kMinutes * 60.0f / engine::Time::kFixedStep);
    for (int step = 0; step < steps; ++step) {
        engine::World::Get().Frame(engine::Time::kFixedStep);
        for (const TrafficRules* car : cars) {
            const glm::vec3 position = car->transform().position(), heading = car->transform().forward();
            for (const TrafficLight* light : lights) {
                const glm::vec3 facing = light->transform().forward(), toCar = position - light->transform().position();
                const bool inLane = std::abs(glm::dot(toCar, light->transform().right())) < 0.5f * light->laneWidth &&
                                    glm::dot(heading, -facing) > 0.7f;
                const float now = glm::dot(toCar, facing);
                const auto key = std::make_pair(car, light);
                const auto last = before.find(key);
                if (inLane && last != before.end() && last->second > 0.0f && now <= 0.0f && now > -3.0f) {
                    ++crossings;
                    if (light->state() == engine::TrafficLightState::Red) {
                        ++redRuns;
                        ADD_FAILURE() << car->gameObject().name << " ran the red light at " << light->transform().position().x
                                      << " " << light->transform().position().z << " after " << step * engine::Time::kFixedStep << " s";
                    }
                }
                before[key] = inLane ? now : 0.0f;
            }
        }
    }
    EXPECT_EQ(redRuns, 0);
    EXPECT_GT(crossings, 200) << "the traffic went through its junctions";
    EXPECT_LE(TrafficContacts::collisions, static_cast<int>(kMinutes)) << "at most one collision between traffic cars a minute";
    std::cout << "traffic: " << crossings << " stop lines crossed, " << TrafficContacts::collisions << " collisions between traffic cars in "
              << kMinutes << " minutes\n";
}

}  // namespace
