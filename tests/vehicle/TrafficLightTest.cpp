// The junction's traffic light: its cycle, its lamps, and which cars it holds back.
#include <vector>

#include "VehicleFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/TrafficLight.h"

namespace {

using engine::Object;
using engine::TrafficLight;
using engine::TrafficLightState;

class TrafficLightTest : public VehicleTest {
protected:
    // A light with a lamp of each colour, standing at the origin facing +z
    // (the traffic it controls comes from +z, driving towards -z).
    static TrafficLight* Light(float green, float yellow, float red, float offset = 0.0f) {
        Object* o = Object::Create("TrafficLight");
        const auto lamp = [&](const char* name, const glm::vec4& color) {
            Object* l = Object::Create(name, &o->transform());
            engine::MeshRenderer* r = l->AddComponent<engine::MeshRenderer>();
            r->sharedMaterial = engine::Material::Get(std::string("Lamp") + name);
            r->sharedMaterial->color = color;
            return r;
        };
        engine::MeshRenderer* redLamp = lamp("Red", {1.0f, 0.1f, 0.1f, 1.0f});
        engine::MeshRenderer* yellowLamp = lamp("Yellow", {1.0f, 0.8f, 0.1f, 1.0f});
        engine::MeshRenderer* greenLamp = lamp("Green", {0.1f, 1.0f, 0.3f, 1.0f});
        // The light is switched off while its component is added and filled in, so that it does
        // not start with default times and no lamps. Switching the object on again starts it with
        // everything set.
        o->SetActive(false);
        TrafficLight* light = o->AddComponent<TrafficLight>();
        light->greenTime = green;
        light->yellowTime = yellow;
        light->redTime = red;
        light->offset = offset;
        light->redLamp = redLamp;
        light->yellowLamp = yellowLamp;
        light->greenLamp = greenLamp;
        o->SetActive(true);
        return light;
    }

    // Red and green are added so that one threshold serves all three lamps: their own colours give
    // 1.1, 1.8 and 1.1, far above 0.5.
    static bool Lit(const engine::MeshRenderer* lamp) { return lamp->material()->emission.r + lamp->material()->emission.g > 0.5f; }
};

TEST_F(TrafficLightTest, CyclesGreenYellowRedAndLightsOneLampAtATime) {
    TrafficLight* light = Light(4.0f, 1.0f, 5.0f);
    struct Change {
        double at;
        TrafficLightState to;
    };
    std::vector<Change> changes;
    // The light is already green by now, so that first state is not recorded and the list begins
    // with yellow. changes is declared before sub and so outlives the callback that writes to it.
    const auto sub = light->changed.Subscribe([&](TrafficLightState s) { changes.push_back({engine::Time::time(), s}); });
    EXPECT_EQ(light->state(), TrafficLightState::Green);
    EXPECT_TRUE(Lit(light->greenLamp) && !Lit(light->yellowLamp) && !Lit(light->redLamp));

    // Runs half a second past the change at 20 s, so that one is surely in, while the next is not
    // due until 24 s.
    Simulate(20.5f);
    // The cycle lasts 4 + 1 + 5 = 10 s, so each change comes back 10 s later: yellow at 4 and 14,
    // red at 5 and 15, green at 10 and 20.
    const Change expected[] = {{4.0, TrafficLightState::Yellow}, {5.0, TrafficLightState::Red},
                               {10.0, TrafficLightState::Green}, {14.0, TrafficLightState::Yellow},
                               {15.0, TrafficLightState::Red},   {20.0, TrafficLightState::Green}};
    // Has to stop the test when it fails, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(changes.size(), std::size(expected));
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(changes[i].at, expected[i].at, 0.05) << "within a physics step or two";
        EXPECT_EQ(changes[i].to, expected[i].to);
    }

    Simulate(4.2f);  // 24.7 s: yellow, 0.3 s left
    EXPECT_EQ(light->state(), TrafficLightState::Yellow);
    // Yellow already holds traffic back, not just red.
    EXPECT_TRUE(light->stopsTraffic());
    EXPECT_NEAR(light->secondsLeft(), 0.3f, 0.03f);
    EXPECT_TRUE(!Lit(light->greenLamp) && Lit(light->yellowLamp) && !Lit(light->redLamp));
    // Now at 25.7 s, past the change to red at 25 s.
    Simulate(1.0f);
    EXPECT_TRUE(!Lit(light->greenLamp) && !Lit(light->yellowLamp) && Lit(light->redLamp));
    EXPECT_LT(light->greenLamp->material()->color.g, 0.5f) << "a dark lamp is dimmed";
    EXPECT_GT(light->redLamp->material()->color.r, 0.9f) << "a lit one shows its own colour";
}

TEST_F(TrafficLightTest, LightsOfACrossingHalfACycleApartNeverShowGreenTogether) {
    // Green 10 + yellow 2 = red 12: the crossing road's light starts half a cycle on.
    TrafficLight* main = Light(10.0f, 2.0f, 12.0f);
    // An offset of 12 s skips the 10 s of green and 2 s of yellow, so this light starts exactly at
    // its red.
    TrafficLight* crossing = Light(10.0f, 2.0f, 12.0f, 12.0f);
    EXPECT_EQ(crossing->state(), TrafficLightState::Red);
    bool bothOpen = false, mainOpened = false, crossingOpened = false;
    // 3000 steps of 0.02 s are 60 s, two and a half cycles of 24 s, so both lights turn over
    // several times.
    for (int step = 0; step < 60 * 50; ++step) {
        Simulate(engine::Time::kFixedStep);
        // Since yellow stops traffic too, a light counts as open only while green. Looking after
        // every step catches even a short overlap.
        bothOpen |= !main->stopsTraffic() && !crossing->stopsTraffic();
        mainOpened |= !main->stopsTraffic();
        crossingOpened |= !crossing->stopsTraffic();
    }
    EXPECT_FALSE(bothOpen);
    // Without this, two lights stuck on red would pass as well.
    EXPECT_TRUE(mainOpened && crossingOpened) << "each road gets its green";
}

TEST_F(TrafficLightTest, HoldsBackOnlyTheCarsComingToItsStopLine) {
    TrafficLight* light = Light(10.0f, 2.0f, 12.0f);
    // The lane reaches 3 m to either side of the light's axis, so the cases at x = 1 and -2 are in
    // it and the one at x = 5 is not.
    light->laneWidth = 6.0f;
    light->reach = 40.0f;
    struct Case {
        const char* what;
        glm::vec3 position;
        glm::vec3 heading;
        float distance;  // -1: not this light's car
    };
    const glm::vec3 towards(0.0f, 0.0f, -1.0f);
    const Case cases[] = {
        {"in the lane, 25 m before the line", {1.0f, 0.0f, 25.0f}, towards, 25.0f},
        {"at the line", {0.0f, 0.3f, 0.0f}, towards, 0.0f},
        {"turning in slightly, 30 degrees off", {-2.0f, 0.0f, 10.0f}, {0.5f, 0.0f, -0.866f}, 10.0f},
        {"already past the line", {0.0f, 0.0f, -3.0f}, towards, -1.0f},
        {"too far off to care yet", {0.0f, 0.0f, 55.0f}, towards, -1.0f},
        {"in the next lane over", {5.0f, 0.0f, 20.0f}, towards, -1.0f},
        {"driving away: the other direction", {0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, 1.0f}, -1.0f},
        {"crossing the junction sideways", {0.0f, 0.0f, 8.0f}, {1.0f, 0.0f, 0.0f}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The distance runs along the light's axis, not straight to the car: the one at x = -2, z
        // = 10 gets 10, not 10.2.
        EXPECT_NEAR(light->DistanceToStopLine(c.position, c.heading), c.distance, 1e-3f);
    }
    // Turned to face +x, it controls the traffic coming from +x instead.
    light->transform().SetRotation(engine::Transform::EulerToQuat({0.0f, 90.0f, 0.0f}));
    // A yaw of 90 degrees turns the light's +z axis to +x, so 12 m along x is now 12 m before the
    // line.
    EXPECT_NEAR(light->DistanceToStopLine({12.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}), 12.0f, 1e-3f);
    // The old approach along z now crosses in front of the light, so that car is no longer held.
    EXPECT_FLOAT_EQ(light->DistanceToStopLine({0.0f, 0.0f, 12.0f}, towards), -1.0f);
}

}  // namespace
