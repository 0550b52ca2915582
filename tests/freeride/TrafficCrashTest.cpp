// A crash into the free ride's traffic dents both cars, as in the crash tests.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "damage/VehicleBodyDamage.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/AIDriver.h"
#include "tests/support/GameWorldTest.h"

namespace {

class TrafficCrashTest : public GameWorldTest {
protected:
    // The body mesh of a car as it is drawn now.
    static std::vector<glm::vec3> Body(engine::Object& car) {
        auto* damage = car.GetComponent<VehicleBodyDamage>();
        if (!damage || damage->meshes.empty() || !damage->meshes.front()) return {};
        return damage->meshes.front()->instanceMesh()->positions();
    }
    // Metres the furthest moved vertex of the body moved since then.
    static float Dent(engine::Object& car, const std::vector<glm::vec3>& then) {
        const std::vector<glm::vec3> now = Body(car);
        float deepest = 0.0f;
        for (size_t i = 0; i < std::min(now.size(), then.size()); ++i) deepest = std::max(deepest, glm::distance(now[i], then[i]));
        return deepest;
    }
    static void Place(engine::Object& car, const glm::vec3& at, float heading, const glm::vec3& velocity) {
        car.transform().SetPositionAndRotation(at, engine::Transform::EulerToQuat({0.0f, heading, 0.0f}));
        engine::Rigidbody* body = car.GetComponent<engine::Rigidbody>();
        body->SetVelocity(velocity);
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
};

TEST_F(TrafficCrashTest, RammingATrafficCarDentsBoth) {
    engine::PlayerPrefs::SetString("carName", "sports");
    ASSERT_TRUE(LoadFile("FREEMODE", std::string(CRASHTEST_ASSETS_DIR) + "/scenes/FREEMODE.json"));
    Frames(5);
    engine::Object* player = Find("/Cars/sports");
    engine::Object* traffic = Find("/Bots/suv");
    ASSERT_TRUE(player && traffic);
    ASSERT_TRUE(player->activeInHierarchy() && traffic->activeInHierarchy());
    // The traffic car stopped side-on on the open grass in the middle, the player's car 14 m off heading for its door at 58 km/h.
    traffic->GetComponent<engine::AIDriver>()->SetEnabled(false);
    Place(*traffic, {0.0f, 0.1f, 0.0f}, 90.0f, glm::vec3(0.0f));
    Place(*player, {0.0f, 0.1f, -14.0f}, 0.0f, {0.0f, 0.0f, 16.0f});
    const std::vector<glm::vec3> playerBefore = Body(*player), trafficBefore = Body(*traffic);
    ASSERT_FALSE(playerBefore.empty());
    ASSERT_FALSE(trafficBefore.empty());
    Simulate(3.0f);
    EXPECT_GT(Dent(*player, playerBefore), 0.05f) << "the player's nose";
    EXPECT_GT(Dent(*traffic, trafficBefore), 0.05f) << "the traffic car's side";
}

}  // namespace
