// Every car of the game carries every dummy model and seats the chosen one.
#include <filesystem>

#include "DummyFixture.h"
#include "damage/CarManeken.h"
#include "damage/CarManekenLoad.h"
#include "damage/Character.h"
#include "damage/EjectableManeken.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/models/DummyBuilder.h"

namespace {

using CarDummyPrefabTest = DummyTest;

// Runs through every pair of car prefab and dummy model. The cars come from the prefab directory
// itself, so a newly added car is tested without a change here.
TEST_F(CarDummyPrefabTest, EveryCarSeatsAndThrowsOutTheChosenModel) {
    const std::vector<engine::DummyModelParams>& models = engine::DummyBuilder::Specs();
    for (const auto& file : std::filesystem::directory_iterator(std::string(CRASHTEST_ASSETS_DIR) + "/prefabs/cars")) {
        const std::string car = file.path().stem().string();
        for (size_t chosen = 0; chosen < models.size(); ++chosen) {
            SCOPED_TRACE(car + " with " + models[chosen].name);
            engine::World::Get().Reset();
            // The stored number is an index into Specs(). It has to be written before the car is
            // created and gets its first frame, as the seats are switched by then.
            engine::PlayerPrefs::SetInt("Maneken", static_cast<int>(chosen));
            engine::Object* root = engine::SceneBuilder::Instantiate("cars/" + car, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
            ASSERT_NE(root, nullptr);
            Simulate(0.02f);

            auto* load = root->transform().Find("Dummy")->object().GetComponent<CarManekenLoad>();
            ASSERT_NE(load, nullptr) << "the seats switch to the chosen model";
            ASSERT_EQ(load->Manekens.size(), models.size()) << "every model, as in the choice";
            for (size_t k = 0; k < models.size(); ++k) {
                ASSERT_NE(load->Manekens[k].get(), nullptr);
                EXPECT_EQ(load->Manekens[k]->name, models[k].name) << "in the choice's order";
                // Checking all the models, not just the chosen one, also catches two dummies
                // sitting in the same seat.
                EXPECT_EQ(load->Manekens[k]->activeSelf(), k == chosen);
            }
            CarManeken* seat = CarManeken::Of(*root);
            ASSERT_NE(seat, nullptr);
            EXPECT_EQ(seat->Maneken.get(), load->Manekens[chosen].get());
            ASSERT_NE(seat->EjectManeken.get(), nullptr);
            // The ragdoll still hangs under the car at this point, for instance below
            // /sedan/Ragdolls; it becomes a root object when it is thrown.
            EXPECT_EQ(seat->EjectManeken->gameObject().path(), "/" + car + "/Ragdolls/" + models[chosen].name);
            ASSERT_NE(seat->EjectManeken->hips.get(), nullptr);
            EXPECT_EQ(seat->EjectManeken->hips->gameObject().name, "Hips");

            auto* thrower = root->GetComponent<EjectableManeken>();
            ASSERT_NE(thrower, nullptr);
            // Seat and thrower hold separate references to the ragdoll. If they differed, the car
            // would seat one model and throw out another.
            EXPECT_EQ(thrower->ejectedDriver.get(), seat->EjectManeken.get());
        }
    }
}

}  // namespace
