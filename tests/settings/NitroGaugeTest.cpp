// The dashboard's nitro gauge follows the nitro of the car the dashboard reads.
#include "platform/ui/UIImage.h"
#include "platform/vehicle/controls/Dashboard.h"
#include "platform/vehicle/controls/VehicleGauges.h"
#include "settings/NoSFill.h"
#include "tests/support/GameWorldTest.h"

namespace {

// Both a component and a set of gauges, so it can sit on the car object that the dashboard is
// pointed at. Only the nitro can be changed; the other readings stay at zero.
class FakeCar : public engine::Component, public engine::VehicleGauges {
public:
    float nitro = 1.0f;
    float speedKmh() const override { return 0.0f; }
    float rpm() const override { return 0.0f; }
    int gear() const override { return 0; }
    float nitroAmount() const override { return nitro; }
};

class NitroGaugeTest : public GameWorldTest {};

TEST_F(NitroGaugeTest, TheGaugeOfAChildOfTheDashboardFillsToTheCarsNitro) {
    engine::Object* car = engine::Object::Create("Car");
    FakeCar* gauges = car->AddComponent<FakeCar>();
    engine::Object* dash = engine::Object::Create("Dashboard");
    engine::Dashboard* dashboard = dash->AddComponent<engine::Dashboard>();
    dashboard->vehicle = car;
    // The bar stands between the dashboard and the fill, so the gauge has to search beyond its
    // direct parent. The whole chain is built before the gauge is added, because the dashboard is
    // expected to be found before any frame runs.
    engine::Object* bar = engine::Object::Create("NitroBar", &dash->transform());
    engine::Object* fill = engine::Object::Create("Fill", &bar->transform());
    engine::UIImage* image = fill->AddComponent<engine::UIImage>();
    NoSFill* gauge = fill->AddComponent<NoSFill>();
    gauge->NoSFILL = image;
    EXPECT_EQ(gauge->DashboardInputs.get(), dashboard) << "the nearest dashboard up the tree";
    struct Case {
        float nitro, fill;
    };
    // Values from 0 to 1 pass through unchanged; 1.5 stops at a full gauge and -0.2 at an empty
    // one.
    const Case cases[] = {{1.0f, 1.0f}, {0.37f, 0.37f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (const Case& c : cases) {
        gauges->nitro = c.nitro;
        Frames(1);
        EXPECT_FLOAT_EQ(image->fillAmount, c.fill) << c.nitro;
    }
    car->SetActive(false);
    dashboard->vehicle = nullptr;
    Frames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.0f) << "no car: an empty gauge";
}

}  // namespace
