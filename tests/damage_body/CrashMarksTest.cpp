// What a crash leaves on the parked sedan: the dent catches the light (the
// body's normals follow it), its glass cracks at a hard hit and goes after
// more of them, bare metal shows where a part came loose, and
// a repair takes them back.
#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "../damage_dummy/DummyFixture.h"
#include "damage/CarControllerV3.h"
#include "damage/DisassembleManager.h"
#include "damage/DisassemblePart.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

class CrashMarksTest : public DummyTest {
protected:
    void SetUp() override {
        DummyTest::SetUp();
        ASSERT_TRUE(Load("parked"));
        Simulate(0.1f);
        car = Find("/sedan");
        ASSERT_NE(car, nullptr);
    }

    // Hits on the nose at that speed, m/s, a frame apart.
    void Hit(float speed, int times = 1) {
        auto* hook = car->GetComponent<CarControllerV3>();
        for (int i = 0; i < times; ++i) {
            hook->m_sumImpactPosition = {0.0f, 0.6f, 2.3f};
            hook->m_sumImpactVelocity = {0.0f, 0.0f, -speed};
            hook->onImpact.Raise();
            Simulate(0.02f);
        }
    }

    // "whole", "cracked" or "gone", from which of the two glass objects shows.
    std::string Glass() const {
        const bool whole = Find("/sedan/Glass")->activeSelf(), cracked = Find("/sedan/CrackedGlass")->activeSelf();
        if (whole && cracked) return "both";
        return whole ? "whole" : cracked ? "cracked" : "gone";
    }

    void RepairFully() {
        car->GetComponent<VehicleBodyDamage>()->Repair();
        car->GetComponent<DisassembleManager>()->Repair();
        Simulate(12.0f);
    }

    engine::Object* car = nullptr;
};

// The dented body shades as its new shape does: every normal is the one the
// dented faces give, and round the contact they have turned.
TEST_F(CrashMarksTest, ADentTurnsTheBodysNormalsWithIt) {
    engine::Mesh& body = *car->GetComponent<VehicleBodyDamage>()->meshes.front()->instanceMesh();
    const std::vector<glm::vec3> before = body.normals();
    Hit(10.0f);
    const auto fresh = body.Clone();
    fresh->RecalculateNormals();
    float worst = 0.0f, turned = 0.0f;
    for (size_t i = 0; i < body.vertexCount(); ++i) {
        worst = std::max(worst, glm::distance(body.normals()[i], fresh->normals()[i]));
        turned = std::max(turned, glm::distance(body.normals()[i], before[i]));
    }
    EXPECT_LT(worst, 1e-4f) << "a normal left as it was before the dent";
    EXPECT_GT(turned, 0.2f) << "no normal turned with the dent";
}

TEST_F(CrashMarksTest, TheGlassCracksAtAHardHitGoesAfterMoreAndComesBackWithARepair) {
    EXPECT_EQ(Glass(), "whole");
    struct Step {
        const char* what;
        float speed;
        int times;
        const char* glass;
    };
    const Step steps[] = {
        {"a knock at walking pace", 1.5f, 1, "whole"},
        {"a hit at 36 km/h", 10.0f, 1, "cracked"},
        {"four more of them", 10.0f, 4, "gone"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Hit(s.speed, s.times);
        EXPECT_EQ(Glass(), s.glass);
    }
    RepairFully();
    EXPECT_EQ(Glass(), "whole") << "after the repair";
}

TEST_F(CrashMarksTest, BareMetalShowsWhereAPartCameLooseUntilItIsRepaired) {
    const std::vector<std::string> parts = {"FrontBumper", "BackBumper", "FrontHood", "BackHood",
                                            "FrontLeftDoor", "FrontRightDoor", "BackLeftDoor", "BackRightDoor"};
    for (const std::string& name : parts) EXPECT_FALSE(Find("/sedan/Fittings/Tears/" + name)->activeSelf()) << name;

    Find("/sedan/Parts/FrontLeftDoor")->GetComponent<DisassemblePart>()->Disassemble();
    Find("/sedan/Parts/FrontBumper")->GetComponent<DisassemblePart>()->Disassemble(DisassemblePart::State::disassembled);
    Simulate(0.05f);
    for (const std::string& name : parts) {
        const bool loose = name == "FrontLeftDoor" || name == "FrontBumper";
        EXPECT_EQ(Find("/sedan/Fittings/Tears/" + name)->activeSelf(), loose) << name;
    }
    RepairFully();
    for (const std::string& name : parts) EXPECT_FALSE(Find("/sedan/Fittings/Tears/" + name)->activeSelf()) << name;
}

}  // namespace
