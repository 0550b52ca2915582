/*
 * Loads physics objects from scene JSON and checks both the motion of a valid scene and the
 * message for a bad one. Build parses the text into inactive objects and activates them in the
 * current scene if parsing succeeded. On failure it returns false, and the error list holds the
 * reasons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/HingeJoint.h"
#include "platform/scene/SceneBuilder.h"

namespace {

class PhysicsSceneTest : public PhysicsTest {
protected:
    static bool Build(const std::string& json, std::vector<std::string>& errors) {
        engine::BuiltObjects built;
        // Returning here leaves the world untouched, since Activate is what hands the built
        // objects over to the active scene.
        if (!engine::SceneBuilder::BuildJson(json, "door.json", built, errors)) return false;
        engine::SceneBuilder::Activate(std::move(built), engine::World::Get().activeSceneId());
        return true;
    }
};

TEST_F(PhysicsSceneTest, SceneFileSetsUpBodiesCollidersAndAHinge) {
    // The door is 0.1 thick and centred at x = 1.05, so it lies flush against the car's side at x
    // = 1. The anchor at z = 0.5 is its front edge, and a negative angle about y swings the rear
    // edge outwards, away from the car.
    const std::string scene = R"({"objects": [
        {"name": "Car", "position": [0, 5, 0], "components": [
            {"type": "BoxCollider", "size": [2, 1, 4]},
            {"type": "Rigidbody", "mass": 1000, "isKinematic": true}],
         "children": [{"name": "Door", "position": [1.05, 0, 0], "components": [
            {"type": "BoxCollider", "size": [0.1, 0.8, 1]},
            {"type": "Rigidbody", "mass": 50, "angularDrag": 0},
            {"type": "HingeJoint", "connectedBody": "/Car", "anchor": [0, 0, 0.5], "axis": [0, 1, 0],
             "useLimits": true, "limits": {"min": -60, "max": 0, "bounciness": 0, "bounceMinVelocity": 0.5}}]}]}]})";
    std::vector<std::string> errors;
    ASSERT_TRUE(Build(scene, errors)) << (errors.empty() ? "" : errors.front());
    engine::Object* door = engine::Object::Find("/Car/Door");
    ASSERT_NE(door, nullptr);
    Simulate(0.02f);
    // About a quarter of the spin survives the hinge at the edge, some 5 rad/s. The 60 degrees
    // then take about 0.2 s, and the rest of the second lets the door settle.
    door->GetComponent<engine::Rigidbody>()->SetAngularVelocity({0.0f, -20.0f, 0.0f});
    Simulate(1.0f);
    auto* hinge = door->GetComponent<engine::HingeJoint>();
    EXPECT_NEAR(hinge->angle(), -60.0f, 3.0f) << "swung open to its limit";
    EXPECT_NEAR(engine::Object::Find("/Car")->transform().position().y, 5.0f, 1e-5f);
}

TEST_F(PhysicsSceneTest, BadLimitsAreReportedWithTheirPlace) {
    const std::string scene = R"({"objects": [{"name": "Door", "components": [
        {"type": "HingeJoint", "limits": {"min": -60, "tightness": 3}}]}]})";
    std::vector<std::string> errors;
    EXPECT_FALSE(Build(scene, errors));
    // The valid min key adds no error of its own; the unknown key accounts for the single entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("door.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("tightness"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("unknown limit; expected min, max, bounciness or bounceMinVelocity"), std::string::npos)
        << errors[0];
}

}  // namespace
