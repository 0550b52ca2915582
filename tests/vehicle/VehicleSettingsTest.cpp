// The package's settings: presets, their overrides, the preset kept for the player.
#include "VehicleFixture.h"

namespace {

using engine::BehaviourType;
using engine::VehicleSettings;

// The cases here write overrides into the shared settings, so the teardown takes every one of them
// out again.
class VehicleSettingsTest : public VehicleTest {
protected:
    void TearDown() override {
        // A case that stops at a failed ASSERT skips its own clean-up; clearing the three pointers
        // here keeps its overrides from the next case.
        for (const char* pointer : {"/vehicle/presets/drift/rearGrip", "/vehicle/enterExitKey", "/vehicle/behaviour"}) {
            engine::Settings::Set(pointer, nullptr);
        }
        VehicleTest::TearDown();
    }
};

TEST_F(VehicleSettingsTest, ThePresetChosenIsKeptForTheNextRunAndReachesEveryCar) {
    EXPECT_EQ(VehicleSettings::Get().behaviourType(), BehaviourType::SemiArcade) << "a fresh install";
    Ground();
    engine::CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    Simulate(0.02f);
    ASSERT_TRUE(car->useTCS);
    VehicleSettings::Get().SetBehaviourType(BehaviourType::Drift);
    EXPECT_FALSE(car->useTCS) << "drift takes traction control off the car in the scene";
    EXPECT_TRUE(car->useCounterSteering);
    EXPECT_EQ(engine::PlayerPrefs::GetString(VehicleSettings::kBehaviourKey), "drift");

    // The world is rebuilt so that the preset has to come from the stored preference and not from
    // the settings object changed above.
    engine::World::Get().Reset();
    EXPECT_EQ(VehicleSettings::Get().behaviourType(), BehaviourType::Drift) << "read back in a new world";
    EXPECT_LT(VehicleSettings::Get().currentPreset().rearGrip, VehicleSettings::Get().currentPreset().frontGrip);
}

TEST_F(VehicleSettingsTest, SettingsFileOverridesAPresetAndBadValuesAreLogged) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* logged;  // "" when nothing is
    };
    const Case cases[] = {
        {"/vehicle/presets/drift/rearGrip", 0.5, ""},
        {"/vehicle/enterExitKey", "NoSuchKey", "[VehicleSettings] enterExitKey \"NoSuchKey\" is no key; using E"},
        {"/vehicle/behaviour", "rally", "[VehicleSettings] unknown behaviour preset \"rally\"; using semi-arcade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // The order matters: the world is reset so that Get() below reads the settings anew, and
        // the log is emptied after that, so what it holds comes from this one override.
        engine::World::Get().Reset();
        engine::Log::Clear();
        engine::Settings::Set(c.pointer, c.value);
        const VehicleSettings& settings = VehicleSettings::Get();
        // The first row is a valid value and must log nothing whatever; the other two must name
        // the bad value and fall back, which is why the same defaults are expected after every
        // row.
        if (*c.logged) EXPECT_TRUE(engine::Log::Contains(c.logged));
        else EXPECT_TRUE(engine::Log::Captured().empty());
        EXPECT_EQ(settings.enterExitKey, "E");
        EXPECT_EQ(settings.behaviourType(), BehaviourType::SemiArcade);
        engine::Settings::Set(c.pointer, nullptr);
    }
    engine::World::Get().Reset();
    // 0.5 is exact in binary, so the float read back can be compared with EXPECT_EQ.
    engine::Settings::Set("/vehicle/presets/drift/rearGrip", 0.5);
    EXPECT_EQ(VehicleSettings::Get().preset(BehaviourType::Drift).rearGrip, 0.5f);
    EXPECT_EQ(VehicleSettings::Get().preset(BehaviourType::Fun).rearGrip, VehicleSettings::DefaultPreset(BehaviourType::Fun).rearGrip);
}

}  // namespace
