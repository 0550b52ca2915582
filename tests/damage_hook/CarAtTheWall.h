#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "../damage_dummy/DummyFixture.h"
#include "damage/CarControllerV3.h"
#include "damage/DisassembleManager.h"
#include "platform/render/MeshRenderer.h"

// A car of a wall scene from the test data, settled on its wheels, with its
// controller, its parts and its body's undamaged shape at hand.
class CarAtTheWall : public DummyTest {
protected:
    void LoadCar(const std::string& scene, const std::string& name) {
        ASSERT_TRUE(Load(scene));
        Simulate(0.5f);
        carName = name;
        carObject = Find("/" + name);
        ASSERT_NE(carObject, nullptr);
        car = carObject->GetComponent<CarControllerV3>();
        parts = carObject->GetComponent<DisassembleManager>();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(parts, nullptr);
        undamaged = BodyVertices();
    }

    std::vector<glm::vec3> BodyVertices() const {
        return Find("/" + carName + "/Body")->GetComponent<engine::MeshRenderer>()->mesh()->positions();
    }

    std::string carName;
    engine::Object* carObject = nullptr;
    CarControllerV3* car = nullptr;
    DisassembleManager* parts = nullptr;
    std::vector<glm::vec3> undamaged;
};
