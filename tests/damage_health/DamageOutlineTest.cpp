// Hit points and the damage outline fed by the car's part detachment.
#include <glm/vec3.hpp>

#include "HealthFixture.h"
#include "damage/CarExplosion.h"
#include "damage/CarHealth.h"
#include "damage/CarHealthUI.h"
#include "damage/DisassembleManager.h"
#include "damage/DisassemblePart.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Object;

// Drives the whole chain through the manager: DisassembleCar moves the parts, takes the hit points
// and refreshes the display, so one call is enough to change all three.
class DamageOutlineTest : public HealthTest {
protected:
    // A car body with hit points, an explosion and three unhinged parts that
    // fall at their first step: front bumper and hood, and the left door.
    void SetUp() override {
        HealthTest::SetUp();
        Ground();
        car = Object::Create("Car");
        car->transform().SetPosition({0.0f, 1.0f, 0.0f});
        car->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 4.4f};
        car->AddComponent<engine::Rigidbody>()->mass = 1200.0f;
        Object* folder = Object::Create("Parts", &car->transform());
        manager = car->AddComponent<DisassembleManager>();
        manager->parts.frontBamper = Part(folder, "FrontBumper", {0.0f, -0.3f, 2.3f});
        manager->parts.frontHood = Part(folder, "FrontHood", {0.0f, 0.3f, 1.6f});
        manager->parts.leftDoor = Part(folder, "FrontLeftDoor", {0.95f, 0.0f, 0.4f});
        health = car->AddComponent<CarHealth>();
        Object* blast = Object::Create("Explosion", &car->transform());
        blast->AddComponent<CarExplosion>();

        Object* panel = Object::Create("CarHealth");
        ui = panel->AddComponent<CarHealthUI>();
        ui->CarHealthText = Object::Create("Text", &panel->transform())->AddComponent<engine::Text>();
        ui->front = Object::Create("Front", &panel->transform())->AddComponent<engine::UIImage>();
        ui->back = Object::Create("Back", &panel->transform())->AddComponent<engine::UIImage>();
        ui->left = Object::Create("Left", &panel->transform())->AddComponent<engine::UIImage>();
        ui->right = Object::Create("Right", &panel->transform())->AddComponent<engine::UIImage>();
        // Gives the components time to start, after which the display already shows the full hit
        // points before any hit.
        Simulate(0.5f);
    }

    // The new part belongs to no side by itself; it counts for one only through the slot of
    // manager->parts that the caller assigns it to.
    static DisassemblePart* Part(Object* folder, const char* name, const glm::vec3& at) {
        Object* o = Object::Create(name, &folder->transform());
        o->transform().SetLocalPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
        return o->AddComponent<DisassemblePart>();
    }

    Object* car = nullptr;
    DisassembleManager* manager = nullptr;
    CarHealth* health = nullptr;
    CarHealthUI* ui = nullptr;
};

TEST_F(DamageOutlineTest, TheOutlineAndTheHitPointsFollowEachHit) {
    EXPECT_EQ(ui->CarHealthText->text, "100%") << "shown from the start";
    EXPECT_EQ(ui->front->color, ui->color_default);

    // 0.7 times ten costs 7 points. The size is enough for the bumper but not for the hood, and a
    // fallen part counts 2, so the front is at stage 2.
    manager->DisassembleCar({0.0f, 0.0f, -0.7f}, true);
    EXPECT_EQ(health->CarHp(), 93);
    EXPECT_EQ(ui->CarHealthText->text, "93%");
    EXPECT_EQ(ui->front->color, ui->color_2) << "the bumper fell off";

    // 0.6 + 1.2 = 1.8 costs 18, taking 93 to 75. The front reaches 2 + 2 = 4, while the left side
    // has a single door here and stops at 2, since an empty slot counts 0.
    manager->DisassembleCar({0.6f, 0.0f, -1.2f}, true);
    EXPECT_EQ(health->CarHp(), 75);
    EXPECT_EQ(ui->front->color, ui->color_4) << "bumper and hood fell off";
    EXPECT_EQ(ui->left->color, ui->color_2) << "the door fell off";
    EXPECT_EQ(ui->back->color, ui->color_default);
    EXPECT_EQ(ui->right->color, ui->color_default);
}

TEST_F(DamageOutlineTest, TheWreckThrowsEveryRemainingPartOff) {
    // Costs 6 points, leaving 94, and takes off the bumper only, so the hood and the door are
    // still there for the wreck to throw off.
    manager->DisassembleCar({0.0f, 0.0f, -0.6f}, true);
    ASSERT_EQ(manager->parts.frontHood->currState, DisassemblePart::State::assembled);
    health->DamageCar(92);  // 2 left: the next bump wrecks it
    // A hit that is not static costs 2, exactly what is left. It comes from the back and the
    // right, so the hood and the door can only fall because of the wreck.
    manager->DisassembleCar({-0.1f, 0.0f, 0.1f}, false);
    EXPECT_EQ(health->CarHp(), 0);
    EXPECT_TRUE(health->isWrecked());
    for (DisassemblePart* part : {manager->parts.frontBamper.get(), manager->parts.frontHood.get(),
                                  manager->parts.leftDoor.get()}) {
        EXPECT_EQ(part->currState, DisassemblePart::State::disassembled) << part->gameObject().name;
    }
    EXPECT_EQ(ui->CarHealthText->text, "0%");
    EXPECT_EQ(ui->front->color, ui->color_4);
    EXPECT_EQ(ui->left->color, ui->color_2);
}

}  // namespace
