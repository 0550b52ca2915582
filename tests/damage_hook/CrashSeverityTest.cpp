// Every car model driven straight into a wall at a city speed and at crash-test
// speeds: how deep the nose goes in and which parts hang loose or come off
// must look as hard as the crash was; a fast car landing from a jump is not
// crushed as if it had hit a wall.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "CarAtTheWall.h"
#include "damage/CarControllerV3.h"
#include "damage/DisassembleManager.h"
#include "damage/DisassemblePart.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

using State = DisassemblePart::State;

struct Crash {
    std::string car;
    float kmh = 0.0f;
};

class CrashSeverityTest : public CarAtTheWall, public ::testing::WithParamInterface<Crash> {
protected:
    void SetUp() override {
        CarAtTheWall::SetUp();
        LoadCar("walls", GetParam().car);
    }

    // The furthest any body vertex of the front half moved, m.
    float NoseCrumple() const {
        const std::vector<glm::vec3> now = BodyVertices();
        float most = 0.0f;
        for (size_t i = 0; i < now.size(); ++i) {
            if (undamaged[i].z > 0.5f) most = std::max(most, glm::distance(now[i], undamaged[i]));
        }
        return most;
    }

    void Crashes() {
        car->body()->SetVelocity({0.0f, 0.0f, GetParam().kmh / 3.6f});
        Simulate(2.0f);
    }

};

TEST_P(CrashSeverityTest, TheNoseAndThePartsShowHowHardTheCarHitTheWall) {
    Crashes();
    const auto& p = parts->parts;
    const float limit = carObject->GetComponent<VehicleBodyDamage>()->maxDisplacement;
    EXPECT_LE(NoseCrumple(), limit + 1e-4f) << "never deeper than the model's dent limit";
    EXPECT_EQ(p.backBamper->currState, State::assembled) << "the tail took nothing";
    if (GetParam().kmh < 100.0f) {
        // A city crash: a clear dent, the bumper hanging loose and the bonnet shut.
        EXPECT_GT(NoseCrumple(), 0.25f);
        EXPECT_EQ(p.frontBamper->currState, State::sway);
        EXPECT_EQ(p.frontHood->currState, State::assembled);
    } else {
        // A crash-test speed: the front crumples deep, the bumper is torn off, the bonnet springs open or flies off.
        EXPECT_GT(NoseCrumple(), GetParam().kmh < 170.0f ? 0.55f : 0.7f);
        EXPECT_EQ(p.frontBamper->currState, State::disassembled);
        EXPECT_NE(p.frontHood->currState, State::assembled);
    }
}

void PrintTo(const Crash& crash, std::ostream* os) { *os << "the " << crash.car << " at " << crash.kmh << " km/h"; }

std::vector<Crash> AllCrashes() {
    std::vector<Crash> all;
    for (const char* c : {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"}) {
        for (float kmh : {60.0f, 150.0f, 190.0f}) all.push_back({c, kmh});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Cars, CrashSeverityTest, ::testing::ValuesIn(AllCrashes()),
                         [](const ::testing::TestParamInfo<Crash>& info) {
                             return info.param.car + "_" + std::to_string(static_cast<int>(info.param.kmh));
                         });

TEST_F(DummyTest, ACarLandingFlatOutFromAJumpIsDentedByHowHardItCameDownNotByItsSpeed) {
    ASSERT_TRUE(Load("landing"));
    engine::Object* carObject = Find("/hidden");
    ASSERT_NE(carObject, nullptr);
    const std::vector<glm::vec3> undamaged = Find("/hidden/Body")->GetComponent<engine::MeshRenderer>()->mesh()->positions();
    // 230 km/h along the ground, dropping 3 m onto it: it comes down at about 8 m/s.
    carObject->GetComponent<CarControllerV3>()->body()->SetVelocity({0.0f, 0.0f, 64.0f});
    Simulate(1.5f);
    ASSERT_LT(carObject->transform().position().y, 1.0f) << "it landed";
    const std::vector<glm::vec3> now = Find("/hidden/Body")->GetComponent<engine::MeshRenderer>()->mesh()->positions();
    float most = 0.0f;
    for (size_t i = 0; i < now.size(); ++i) most = std::max(most, glm::distance(now[i], undamaged[i]));
    EXPECT_LT(most, 0.3f) << "a wall hit at 230 km/h would push it in to the dent limit";
}

}  // namespace
