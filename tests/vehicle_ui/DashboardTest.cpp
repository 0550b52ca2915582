/*
 * Feeds made-up car figures to the dashboard and reads back what its widgets show. FakeGauges
 * stands in for a car: a test writes its fields, runs a frame, and looks up the texts, needle and
 * nitro bar by their paths in the HUD scene. The later tests put several cars in one world to pin
 * down which one the dashboard reads.
 */
#include <cmath>
#include <limits>

#include <glm/trigonometric.hpp>

#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/controls/Dashboard.h"
#include "platform/vehicle/controls/VehicleGauges.h"
#include "tests/vehicle_ui/HudFixture.h"

namespace {

// A car that reports whatever the case sets.
class FakeGauges : public engine::Component, public engine::VehicleGauges {
public:
    float speed = 0.0f;
    float revs = 0.0f;
    int gearShown = 0;
    float nitro = 0.0f;
    float speedKmh() const override { return speed; }
    float rpm() const override { return revs; }
    int gear() const override { return gearShown; }
    float nitroAmount() const override { return nitro; }
    bool isDrivenByPlayer() const override { return driven; }
    bool driven = true;
};

class DashboardTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Building the HUD already runs a frame, before a car exists, so the dashboard has to cope
        // with an empty scene and pick up the car later.
        BuildHud();
        car = engine::Object::Create("Car")->AddComponent<FakeGauges>();
    }

    std::string TextAt(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }

    FakeGauges* car = nullptr;
};

TEST_F(DashboardTest, ShowsTheCarsFigures) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float speed, rpm;
        int gear;
        float nitro;
        const char* speedText;
        const char* gearText;
        float needleDegrees;
        float fill;
    };
    // The needle falls from 210 degrees at rest to -30 at 8000 rpm, which is 0.03 degrees per rpm:
    // 4000 rpm gives 210 - 120 = 90. At 12000 rpm it stays at -30. Speeds are rounded to the
    // nearest whole number, so 187.6 shows 188 and 12.4 shows 12.
    const Case cases[] = {
        {"standing in neutral", 0.0f, 0.0f, 0, 0.0f, "0", "N", 210.0f, 0.0f},
        {"cruising in third", 187.6f, 4000.0f, 3, 0.25f, "188", "3", 90.0f, 0.25f},
        {"at the rev limit", 95.0f, 8000.0f, 2, 1.0f, "95", "2", -30.0f, 1.0f},
        {"reversing", 12.4f, 2000.0f, -1, 0.5f, "12", "R", 150.0f, 0.5f},
        {"figures out of range are held in it", -3.0f, 12000.0f, 6, 1.7f, "0", "6", -30.0f, 1.0f},
        {"figures that are not numbers show as zero", kNaN, kNaN, 1, kNaN, "0", "1", 210.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        car->speed = c.speed;
        car->revs = c.rpm;
        car->gearShown = c.gear;
        car->nitro = c.nitro;
        // One frame must be enough for the figures to show, so a needle or bar that eased towards
        // its value would fail.
        Frames(1);
        EXPECT_EQ(TextAt("/HUD/Dashboard/Speed"), c.speedText);
        EXPECT_EQ(TextAt("/HUD/Dashboard/Tacho/Gear"), c.gearText);
        // Where the needle, drawn pointing right, points now.
        const glm::vec3 needle = Find("/HUD/Dashboard/Tacho/Needle")->transform().localRotation() * glm::vec3(1, 0, 0);
        const float a = glm::radians(c.needleDegrees);
        // Comparing cosine and sine rather than angles avoids wrap-around: 210 and -150 degrees
        // are the same direction.
        EXPECT_NEAR(needle.x, std::cos(a), 1e-3f);
        EXPECT_NEAR(needle.y, std::sin(a), 1e-3f);
        EXPECT_NEAR(Find("/HUD/Dashboard/NitroBar/Fill")->GetComponent<engine::UIImage>()->fillAmount, c.fill, 1e-5f);
    }
}

TEST_F(DashboardTest, ReadsTheCarItIsGivenOverTheFirstInTheScene) {
    auto* other = engine::Object::Create("Other")->AddComponent<FakeGauges>();
    other->speed = 250.0f;
    car->speed = 40.0f;
    Frames(1);
    EXPECT_EQ(TextAt("/HUD/Dashboard/Speed"), "40");
    // Both cars count as driven by the player, so only this explicit assignment can switch the
    // reading from 40 to 250.
    Find("/HUD/Dashboard")->GetComponent<engine::Dashboard>()->vehicle = &other->gameObject();
    Frames(1);
    EXPECT_EQ(TextAt("/HUD/Dashboard/Speed"), "250");
}

TEST_F(DashboardTest, ReadsTheCarThePlayerDrivesOverParkedOnesBeforeIt) {
    struct Case {
        const char* what;
        bool firstDriven, secondDriven;
        const char* speedText;
    };
    const Case cases[] = {
        {"a parked car comes first in the scene: the player's behind it is read", false, true, "187"},
        {"both the player's: the first is read", true, true, "30"},
        {"no car of the player's: the first is read", false, false, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the car made in SetUp, which would otherwise come first in the scene, along with
        // the previous row's cars. The HUD goes too and has to be built again before the new cars.
        engine::World::Get().Reset();
        BuildHud();
        auto* first = engine::Object::Create("ParkedCar")->AddComponent<FakeGauges>();
        auto* second = engine::Object::Create("Car")->AddComponent<FakeGauges>();
        first->speed = 30.0f;
        first->driven = c.firstDriven;
        second->speed = 187.0f;
        second->driven = c.secondDriven;
        Frames(1);
        EXPECT_EQ(TextAt("/HUD/Dashboard/Speed"), c.speedText);
        // Now the first car is driven as well. In the first row the dashboard has already settled
        // on the second car, which is still driven, so it must stay at 187 rather than search
        // again and find 30.
        first->driven = true;
        Frames(1);
        EXPECT_EQ(TextAt("/HUD/Dashboard/Speed"), c.secondDriven && !c.firstDriven ? "187" : "30")
            << "the car it found is kept while the player drives it";
    }
}

}  // namespace
