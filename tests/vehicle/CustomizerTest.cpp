// Saving and loading a car's customisation under its name, and the garage's controls.
#include <map>
#include <set>

#include "VehicleFixture.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/CarCustomizer.h"

namespace {

using engine::CarController;
using engine::CarCustomizer;
using engine::PlayerPrefs;

// Holds the customizer under test and two helpers that work as a pair. Customise moves a car off
// its defaults, partly through the customizer and partly on the car itself, and Snapshot turns the
// car's state into comparable text. A test takes a snapshot, saves or loads through PlayerPrefs,
// then compares a second snapshot with the first.
class CustomizerTest : public VehicleTest {
protected:
    // The base fixture is set up first, then the ground, so that a test can add a car straight
    // away. The customizer sits on an object of its own and not on a car, so one of them can serve
    // several cars.
    void SetUp() override {
        VehicleTest::SetUp();
        Ground();
        customizer_ = engine::Object::Create("Customizer")->AddComponent<CarCustomizer>();
    }

    // Every customisable value of a car, as text, by what it is.
    static std::map<std::string, std::string> Snapshot(const CarController& car) {
        // An axle's values are not all read from the same wheel: front camber and spring come from
        // wheel 0, front travel and damper from wheel 1, and the rear is mixed in the same way
        // between 2 and 3.
        std::map<std::string, std::string> s;
        const auto w = car.wheels();
        const auto f = [&](const std::string& k, float v) { s[k] = std::to_string(v); };
        f("front camber", w[0]->camber);
        f("rear camber", w[2]->camber);
        f("front travel", w[1]->suspensionDistance);
        f("rear travel", w[3]->suspensionDistance);
        f("front spring", w[0]->spring);
        f("rear spring", w[3]->spring);
        f("front damper", w[1]->damper);
        f("rear damper", w[2]->damper);
        f("max speed", car.maxSpeed);
        f("brake", car.brakeTorque);
        f("torque", car.maxEngineTorque);
        f("shift", car.gearShiftingThreshold);
        f("clutch", car.clutchingThreshold);
        s["drivetrain"] = std::to_string(static_cast<int>(car.drivetrain));
        // The flags become one string of eleven digits in the order listed here, so a single
        // flipped flag shows up as one changed character.
        for (bool flag : {car.useCounterSteering, car.useABS, car.useESP, car.useTCS, car.useSteeringHelper, car.useNOS,
                          car.useTurbo, car.useExhaustFlame, car.steeringSensitivity, car.useRevLimiter, car.useClutchMargin}) {
            s["flags"] += flag ? '1' : '0';
        }
        // Going through ColorText compares colours at the precision in which they are saved, three
        // decimals, so rounding in the saved text makes no difference here.
        s["headlights"] = CarCustomizer::ColorText(car.headlights.front()->color);
        s["smoke"] = CarCustomizer::ColorText(car.wheelSmoke.front()->GetComponent<engine::ParticleSystem>()->startColor);
        s["wheels"] = car.frontLeftWheelTransform->GetComponent<engine::MeshRenderer>()->sharedMesh->name;
        return s;
    }

    // A car customised away from every default.
    void Customise(CarController& car) {
        for (engine::WheelCollider* w : car.wheels()) {
            // Wheels 0 and 1 form the front axle. Front and rear get different numbers, so values
            // swapped between the axles on the way through a save would show.
            const bool front = w == car.wheels()[0] || w == car.wheels()[1];
            w->camber = front ? 2.5f : -1.5f;
            w->suspensionDistance = front ? 0.17f : 0.23f;
            w->spring = front ? 41000.0f : 39000.0f;
            w->damper = front ? 3100.0f : 2900.0f;
        }
        car.maxSpeed = 190.0f;
        car.brakeTorque = 2500.0f;
        car.maxEngineTorque = 275.0f;
        car.gearShiftingThreshold = 0.8f;
        car.clutchingThreshold = 0.4f;
        // Flipping instead of setting makes these flags differ from the defaults whatever the
        // defaults are.
        car.useCounterSteering = !car.useCounterSteering;
        car.useABS = !car.useABS;
        car.useESP = !car.useESP;
        car.useTurbo = !car.useTurbo;
        car.useRevLimiter = !car.useRevLimiter;
        // Drivetrain, colours and wheels go through the customizer, whereas the values above are
        // written directly to the car or its wheels.
        customizer_->SetDrivetrain(car, engine::Drivetrain::AWD);
        customizer_->SetHeadlightsColor(car, {0.2f, 0.4f, 1.0f, 1.0f});
        customizer_->SetSmokeColor(car, {1.0f, 0.1f, 0.6f, 0.8f});
        // This choice is kept by the customizer as well as shown on the car, and it is what Save
        // later writes as 2 under "ChangableWheels".
        customizer_->ChangeWheels(car, 2);
    }

    CarCustomizer* customizer_ = nullptr;
};

// Checks the stored form itself: key names, types and a few values. It walks through all stored
// entries, so a key too many fails in the loop and a key too few fails in the count after it.
TEST_F(CustomizerTest, SaveWritesEveryKeyUnderTheCarsNameWithItsType) {
    CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    Customise(*car);
    customizer_->Save(*car);

    const std::set<std::string> floats = {
        "sedan_FrontCamber", "sedan_RearCamber", "sedan_FrontSuspensionsDistance", "sedan_RearSuspensionsDistance",
        "sedan_FrontSuspensionsSpring", "sedan_RearSuspensionsSpring", "sedan_FrontSuspensionsDamper",
        "sedan_RearSuspensionsDamper", "sedan_MaximumSpeed", "sedan_MaximumBrake", "sedan_MaximumTorque",
        "sedan_GearShiftingThreshold", "sedan_ClutchingThreshold"};
    // Five of these keys have an underscore after the car's name and six have none. Both spellings
    // are part of the saved format, and making them uniform would stop existing saves from being
    // found.
    const std::set<std::string> flags = {"sedan_CounterSteering", "sedan_ABS", "sedan_ESP", "sedan_TCS", "sedan_SH",
                                         "sedanNOS", "sedanTurbo", "sedanExhaustFlame", "sedanSteeringSensitivity",
                                         "sedanRevLimiter", "sedanClutchMargin"};
    const std::set<std::string> strings = {"sedan_DrivetrainMode", "sedan_HeadlightsColor", "sedan_WheelsSmokeColor"};
    std::set<std::string> seen;
    for (const PlayerPrefs::Entry& e : PlayerPrefs::All()) {
        SCOPED_TRACE(e.key);
        seen.insert(e.key);
        // Flags are stored as ints, so both the type and the value are checked. The last branch
        // turns any key outside the three sets and "ChangableWheels" into a failure.
        if (floats.count(e.key)) EXPECT_EQ(e.type, "float");
        else if (flags.count(e.key)) EXPECT_TRUE(e.type == "int" && (e.value == "0" || e.value == "1")) << e.value;
        else if (strings.count(e.key)) EXPECT_EQ(e.type, "string");
        else if (e.key == "ChangableWheels") EXPECT_EQ(e.type + " " + e.value, "int 2");
        else ADD_FAILURE() << "a key the customisation does not have";
    }
    // That is 13 floats, 11 flags, 3 strings and the shared wheel key, 28 in all.
    EXPECT_EQ(seen.size(), floats.size() + flags.size() + strings.size() + 1) << "every key written";
    EXPECT_EQ(PlayerPrefs::GetFloat("sedan_FrontCamber"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("sedan_DrivetrainMode"), "AWD");
    EXPECT_EQ(PlayerPrefs::GetString("sedan_HeadlightsColor"), "0.200,0.400,1.000,1.000");
    EXPECT_EQ(PlayerPrefs::GetString("sedan_WheelsSmokeColor"), "1.000,0.100,0.600,0.800");
}

// Saves one car, rebuilds the world and loads into a new car of the same name. A hatchback loaded
// alongside shows which values belong to a name and which are shared.
TEST_F(CustomizerTest, LoadGivesAFreshCarOfThatNameWhatWasSaved) {
    CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    Customise(*car);
    // Taken before the world is reset, since the car it reads does not outlast that.
    const auto saved = Snapshot(*car);
    customizer_->Save(*car);

    // The reset also takes the customizer, so ground, customizer and car are all made again. The
    // saved values live in PlayerPrefs, outside the world, and are still there.
    engine::World::Get().Reset();
    Ground();
    customizer_ = engine::Object::Create("Customizer")->AddComponent<CarCustomizer>();
    car = Car("sedan");
    ASSERT_NE(car, nullptr);
    CarController* other = Car("hatchback", {10.0f, 0.0f, 0.0f});
    const auto untouched = Snapshot(*other);
    // Without this check, a Load that did nothing could pass if the fresh car already matched the
    // saved one.
    ASSERT_NE(Snapshot(*car), saved) << "a fresh car has its defaults";
    customizer_->Load(*car);
    customizer_->Load(*other);
    EXPECT_EQ(Snapshot(*car), saved);
    auto otherNow = Snapshot(*other);
    EXPECT_NE(otherNow["wheels"], untouched.at("wheels")) << "the wheel choice is one for every car";
    // With the one expected difference put back, the remaining entries can be compared in a single
    // step.
    otherNow["wheels"] = untouched.at("wheels");
    EXPECT_EQ(otherNow, untouched) << "another car's name has nothing saved";
}

// Each case stores at most one value, so the other keys are absent during Load as well. The car
// must come out exactly as it went in, and a value that cannot be used must be named in the log.
TEST_F(CustomizerTest, AbsentOrUnreadableValuesLeaveTheCarAsItIs) {
    struct Case {
        const char* key;
        const char* text;  // stored as a string unless it is an int for a flag
        int flag;
        const char* logged;  // "" when nothing is logged
    };
    const Case cases[] = {
        {"sedan_ABS", nullptr, 7, "sedan_ABS holds 7, not 0 or 1; kept"},
        {"sedan_DrivetrainMode", "4WD", 0, "sedan_DrivetrainMode holds \"4WD\", not FWD, RWD or AWD; kept"},
        {"sedan_HeadlightsColor", "red", 0, "sedan_HeadlightsColor holds \"red\", not r,g,b,a; kept"},
        {"sedan_WheelsSmokeColor", "1,1,2,1", 0, "not r,g,b,a; kept"},
        {"sedan_MaximumSpeed", nullptr, -1, ""},  // absent altogether
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::DeleteAll();
        engine::Log::Clear();
        // Text takes precedence, and a flag counts only without it. The last case has no text and
        // a flag of -1, so nothing is stored at all.
        if (c.text) PlayerPrefs::SetString(c.key, c.text);
        else if (c.flag >= 0) PlayerPrefs::SetInt(c.key, c.flag);
        CarController* car = Car("sedan");
        ASSERT_NE(car, nullptr);
        const auto before = Snapshot(*car);
        customizer_->Load(*car);
        EXPECT_EQ(Snapshot(*car), before);
        if (*c.logged) EXPECT_TRUE(engine::Log::Contains(c.logged));
        else EXPECT_TRUE(engine::Log::Captured().empty());
        // The car is removed, and a step run, before the next case places another sedan on the
        // same spot.
        engine::Object::Destroy(&car->gameObject());
        Simulate(0.02f);
    }
}

// Switches the stand mode on and off around a held throttle, and checks position, turning and the
// return to the old heading.
TEST_F(CustomizerTest, OnItsStandTheCarStaysPutAndTurnsThenDrivesAgain) {
    CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    Simulate(1.0f);
    const glm::vec3 stand = car->transform().position();
    customizer_->SetCustomizationMode(*car, true);
    // Never released in this test, so it is still held when the stand mode ends and is what drives
    // the car off at the end.
    Hold("throttle", 1.0f);
    const float yaw = car->transform().eulerAngles().y;
    // Sixty frames of 1/60 s add up to one second, so the change in yaw can be compared directly
    // with the turn speed in degrees per second.
    for (int i = 0; i < 60; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_LT(glm::distance(car->transform().position(), stand), 1e-3f) << "throttle does nothing on the stand";
    EXPECT_NEAR(car->transform().eulerAngles().y - yaw, car->standTurnSpeed, 0.5f) << "turned for a second";
    customizer_->SetCustomizationMode(*car, false);
    EXPECT_NEAR(car->transform().eulerAngles().y, yaw, 1e-3f) << "back as it stood";
    Simulate(2.0f);
    EXPECT_GT(car->speed, 10.0f) << "drives again";
}

// Follows the mesh on one wheel through a valid set, a refused one and back to set 0. The car's
// own mesh is remembered first, because the final check is that this very mesh returns and not
// merely a similar one.
TEST_F(CustomizerTest, WheelSetsReplaceTheWheelModelsAndZeroBringsBackTheCarsOwn) {
    CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    auto* renderer = car->rearRightWheelTransform->GetComponent<engine::MeshRenderer>();
    const auto own = renderer->sharedMesh;
    customizer_->ChangeWheels(*car, 1);
    EXPECT_NE(renderer->sharedMesh, own);
    // Extents are half sizes, so a wheel's vertical extent should equal its radius.
    EXPECT_NEAR(renderer->sharedMesh->bounds().extents.y, car->wheels()[3]->radius, 0.01f) << "sized for the car";
    // Sets are numbered from 0, so the count, 4 here, is the first number out of range. The
    // request is logged and set 1 stays chosen.
    customizer_->ChangeWheels(*car, CarCustomizer::kWheelSetCount);
    EXPECT_TRUE(engine::Log::Contains("no wheel set 4"));
    EXPECT_EQ(customizer_->wheelSet(), 1);
    customizer_->ChangeWheels(*car, 0);
    EXPECT_EQ(renderer->sharedMesh, own);
}

TEST_F(CustomizerTest, RepairIsAskedOfTheCarAndDoneOnTheNextFrame) {
    CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    // Cleared first, so that finding it true at the end shows the repair was carried out.
    car->repaired = false;
    customizer_->Repair(*car);
    EXPECT_TRUE(car->repairNow);
    engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_FALSE(car->repairNow);
    EXPECT_TRUE(car->repaired);
}

TEST_F(CustomizerTest, ColoursReadBackOnlyAsFourNumbersFrom0To1) {
    struct Case {
        const char* text;
        bool ok;
        glm::vec4 color;  // what it reads as; a failed read leaves the colour at 0.5
    };
    const Case cases[] = {
        {"0.200,0.400,1.000,1.000", true, {0.2f, 0.4f, 1.0f, 1.0f}},
        {"1,0,0,0.5", true, {1.0f, 0.0f, 0.0f, 0.5f}},
        {"1,0,0", false, glm::vec4(0.5f)},        // no alpha
        {"1,0,0,1,1", false, glm::vec4(0.5f)},    // a fifth number
        {"1,0,0,1x", false, glm::vec4(0.5f)},     // trailing text
        {"-0.1,0,0,1", false, glm::vec4(0.5f)},   // below 0
        {"", false, glm::vec4(0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a grey that no accepted case uses, so a failed read that had already written
        // some numbers would show. "1,0,0,1x" goes wrong only at its fourth number.
        glm::vec4 color(0.5f);
        EXPECT_EQ(CarCustomizer::ReadColor(c.text, color), c.ok);
        EXPECT_EQ(color, c.color);
    }
    glm::vec4 back;
    // These values are exact both in binary and at three decimals, so the round trip can be
    // compared for equality.
    ASSERT_TRUE(CarCustomizer::ReadColor(CarCustomizer::ColorText({0.25f, 0.5f, 0.75f, 1.0f}), back));
    EXPECT_EQ(back, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST_F(CustomizerTest, SmokePreviewPoursOnTheStandUntilSwitchedOff) {
    CarController* car = Car("sedan");
    ASSERT_NE(car, nullptr);
    Simulate(0.5f);
    customizer_->SetCustomizationMode(*car, true);
    // Adds one for each smoke system that is playing, so 4 means all four wheels smoke and 0 means
    // none does.
    const auto smoking = [&] {
        int playing = 0;
        for (const engine::Ref<engine::Object>& o : car->wheelSmoke) playing += o->GetComponent<engine::ParticleSystem>()->isPlaying();
        return playing;
    };
    // Checked on the stand before the preview is switched on, so the smoke counted afterwards can
    // only come from the preview.
    Simulate(0.5f);
    EXPECT_EQ(smoking(), 0) << "a car standing still does not smoke";
    customizer_->SetSmoke(*car, true);
    Simulate(0.1f);
    EXPECT_EQ(smoking(), 4);
    customizer_->SetSmoke(*car, false);
    Simulate(0.1f);
    EXPECT_EQ(smoking(), 0);
}

}  // namespace
