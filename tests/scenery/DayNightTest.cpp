// The time of day: the sun and the sky dim toward night, the street lamps
// come on at dusk and go off in the morning.
#include "platform/core/Object.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sky.h"
#include "scenery/DayNightCycle.h"
#include "scenery/NightLamp.h"
#include "tests/support/GameWorldTest.h"

namespace {

using engine::Object;

class DayNightTest : public GameWorldTest {
protected:
    // A day of 240 game seconds (10 s an hour) from startHour, with a sun,
    // a sky and one street lamp: a glowing head with a point light beside it.
    DayNightCycle* Day(float startHour) {
        Object* sunObject = Object::Create("Sun");
        sun = sunObject->AddComponent<engine::Light>();
        sun->lightType = engine::LightType::Directional;
        sun->intensity = 1.2f;
        sky = Object::Create("Sky")->AddComponent<engine::Sky>();
        Object* head = Object::Create("Glow");
        glow = head->AddComponent<engine::MeshRenderer>();
        glow->sharedMaterial = engine::Material::Get("TestLampGlow");
        glow->sharedMaterial->emission = {1.0f, 0.8f, 0.4f};
        beam = Object::Create("Beam", &head->transform())->AddComponent<engine::Light>();
        lamp = head->AddComponent<NightLamp>();
        Object* o = Object::Create("DayNight");
        o->SetActive(false);
        DayNightCycle* day = o->AddComponent<DayNightCycle>();
        day->sun = sun;
        day->sky = sky;
        day->startHour = startHour;
        day->dayLength = 240.0f;
        o->SetActive(true);
        return day;
    }
    bool LampLit() const { return glow->material()->emission.r > 0.5f && beam->isActiveAndEnabled(); }

    engine::Light* sun = nullptr;
    engine::Sky* sky = nullptr;
    engine::MeshRenderer* glow = nullptr;
    engine::Light* beam = nullptr;
    NightLamp* lamp = nullptr;
};

TEST_F(DayNightTest, TheSunSinksTheSkyDarkensAndTheLampsComeOnAtDuskAndGoOffInTheMorning) {
    DayNightCycle* day = Day(12.0f);
    const float noonTop = sky->topColor.b;
    Frames(2);
    EXPECT_NEAR(sun->intensity, 1.2f, 0.01f) << "at noon the sun is as the scene made it";
    EXPECT_FALSE(LampLit()) << "the lamps are off by day, whatever they were made as";

    struct Sample {
        double at;      // game seconds after noon
        float hour;
        bool lampsOn;
    };
    const Sample samples[] = {
        {50.0, 17.0f, false},  // late afternoon
        {70.0, 19.0f, true},   // after dusk
        {120.0, 0.0f, true},   // midnight
        {180.0, 6.0f, true},   // dawn: not yet light enough
        {200.0, 8.0f, false},  // morning
    };
    float previousIntensity = sun->intensity;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.hour);
        Seconds(static_cast<float>(s.at - engine::Time::time()));
        EXPECT_NEAR(day->hour(), s.hour, 0.1f);
        EXPECT_EQ(day->lampsOn(), s.lampsOn);
        EXPECT_EQ(LampLit(), s.lampsOn);
        if (s.hour > 12.0f) {
            EXPECT_LT(sun->intensity, previousIntensity) << "dimming toward night";
        }
        previousIntensity = sun->intensity;
        if (s.hour == 0.0f) {
            EXPECT_LT(sun->intensity, 0.1f) << "a dark night";
            EXPECT_LT(sky->topColor.b, 0.5f * noonTop);
        }
    }
}

TEST_F(DayNightTest, TheClockStandsStillInThePause) {
    DayNightCycle* day = Day(18.0f);
    Frames(1);
    const float hour = day->hour();
    engine::Time::SetTimeScale(0.0f);
    Seconds(30.0f);
    EXPECT_FLOAT_EQ(day->hour(), hour);
    engine::Time::SetTimeScale(1.0f);
    Seconds(10.0f);
    EXPECT_NEAR(day->hour(), hour + 1.0f, 0.05f);
}

}  // namespace
