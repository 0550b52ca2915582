// The steering scheme buttons, the camera switch and the car reset in the round scene.
#include <glm/gtc/quaternion.hpp>

#include "RoundControlsFixture.h"
#include "platform/ui/UIImage.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/camera/DrivingCamera.h"
#include "round/CarContainer.h"
#include "round/ControlButtons.h"
#include "round/ResetCarButton.h"
#include "round/TPSHoodCameraSwitch.h"

namespace {

using engine::CameraMode;
using engine::VehicleSettings;

// White is a button that is not chosen, green the one that is.
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};

class ControlsTest : public RoundControlsTest {
protected:
    // The colours of the arrows, tilt and wheel buttons.
    static std::array<glm::vec4, 3> Colors() {
        // The order of the paths is the order of the scheme numbers: 0 arrows, 1 tilt, 2 wheel.
        // Lit uses the same order, so the two arrays can be compared directly. The round must be
        // loaded first, since the buttons are looked up in it.
        std::array<glm::vec4, 3> colors{};
        const char* paths[] = {"/Canvas/Steering/Arrows", "/Canvas/Steering/Tilt", "/Canvas/Steering/Wheel"};
        for (int i = 0; i < 3; ++i) colors[i] = Find(paths[i])->GetComponent<engine::UIImage>()->color;
        return colors;
    }
    // The colours expected when the scheme with this number is chosen: Lit(1) is white, green,
    // white. A number outside 0 to 2 lights nothing, so Lit(3) and Lit(-1) are three whites.
    static std::array<glm::vec4, 3> Lit(int index) {
        std::array<glm::vec4, 3> colors{kWhite, kWhite, kWhite};
        if (index >= 0 && index < 3) colors[index] = kGreen;
        return colors;
    }
};

TEST_F(ControlsTest, TheSchemeInTheSettingsIsLitWhenTheRoundStarts) {
    struct Case {
        const char* what;
        bool accelerometer, wheel;
        int lit;
    };
    // Two flags hold three schemes. Arrows have no flag of their own and are what is left when
    // both are off.
    const Case cases[] = {
        {"neither flag: arrows", false, false, 0},
        {"tilt", true, false, 1},
        {"wheel", false, true, 2},
        {"both flags: the wheel wins", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // The flags are set before the load because the test is about what the buttons show from
        // the first frame on, with no click.
        VehicleSettings::Get().useAccelerometer = c.accelerometer;
        VehicleSettings::Get().useSteeringWheel = c.wheel;
        ASSERT_TRUE(Load());
        EXPECT_EQ(Colors(), Lit(c.lit));
    }
}

TEST_F(ControlsTest, ChangeControlSetsTheSchemeAndLightsItsButton) {
    struct Case {
        const char* what;
        int index;
        bool accelerometer, wheel;  // afterwards, from tilt chosen
    };
    const Case cases[] = {
        {"0: arrows clear both flags", 0, false, false},
        {"1: tilt", 1, true, false},
        {"2: the wheel", 2, false, true},
        {"3: no scheme, the settings stay and every button is white", 3, true, false},
        {"-1: the same", -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // Starting from tilt gives the arrows case a flag to clear, and lets the cases 3 and -1
        // show that the settings were left alone.
        VehicleSettings::Get().useAccelerometer = true;
        VehicleSettings::Get().useSteeringWheel = false;
        ASSERT_TRUE(Load());
        ASSERT_EQ(Colors(), Lit(1));
        if (c.index >= 0 && c.index < 3) {
            const char* buttons[] = {"/Canvas/Steering/Arrows", "/Canvas/Steering/Tilt", "/Canvas/Steering/Wheel"};
            Click(buttons[c.index]);
        } else {
            // No button stands for 3 or -1, so these numbers go straight to the method a click
            // would reach.
            Find("/Canvas/Steering")->GetComponent<ControlButtons>()->ChangeControl(c.index);
        }
        EXPECT_EQ(VehicleSettings::Get().useAccelerometer, c.accelerometer);
        EXPECT_EQ(VehicleSettings::Get().useSteeringWheel, c.wheel);
        EXPECT_EQ(Colors(), Lit(c.index));
    }
}

TEST_F(ControlsTest, CameraButtonGoesBetweenThirdPersonAndTheHoodView) {
    struct Case {
        CameraMode from, to;
    };
    // Only third person leads to the hood. The other three modes, including two the button cannot
    // choose, lead back to third person.
    const Case cases[] = {
        {CameraMode::ThirdPerson, CameraMode::Hood},
        {CameraMode::Hood, CameraMode::ThirdPerson},
        {CameraMode::Top, CameraMode::ThirdPerson},
        {CameraMode::Cinematic, CameraMode::ThirdPerson},
    };
    ASSERT_TRUE(Load());
    auto& camera = *Find("/DriveCamera")->GetComponent<engine::DrivingCamera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        camera.SetMode(c.from);
        Click("/Canvas/CameraSwitch");
        EXPECT_EQ(camera.cameraMode, c.to);
    }
}

// With the car container, and without one as in the test drive, whose car
// comes from the package's car switcher.
TEST_F(ControlsTest, ResetSetsTheCarBackOnItsWheels) {
    for (const bool withContainer : {true, false}) {
        SCOPED_TRACE(withContainer ? "car container" : "no car container");
        ASSERT_TRUE(Load());
        // The car is taken from the container before the second pass destroys it; afterwards
        // Instance is null and could not give it.
        engine::Object* car = CarContainer::Instance->currCar;
        ASSERT_NE(car, nullptr);
        if (!withContainer) {
            // Only the container is destroyed, and the car stays in the scene. The frame lets the
            // destruction take effect before Instance is checked.
            engine::Object::Destroy(CarContainer::Instance.get());
            Frames(1);
            ASSERT_EQ(CarContainer::Instance.get(), nullptr);
        }
        // A quarter turn about z points the car's up direction along -x, so up().y starts near 0.
        // It is dropped from a height of 1.5 and has 3 s to settle. up().y is the cosine of the
        // lean: below 0.5 means more than 60 degrees over, above 0.99 means within about 8 degrees
        // of upright.
        car->transform().SetPositionAndRotation({0.0f, 1.5f, 0.0f},
                                                glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
        Seconds(3.0f);
        ASSERT_LT(car->transform().up().y, 0.5f) << "lying on its side";
        Click("/Canvas/ResetCar");
        Seconds(1.0f);
        EXPECT_GT(car->transform().up().y, 0.99f);
    }
}

TEST_F(ControlsTest, WithoutAChosenCarOrADrivingCameraTheButtonsDoNothing) {
    // No car in the scene has this name, so the round loads with no current car.
    ASSERT_TRUE(Load("nobody"));
    ASSERT_EQ(CarContainer::Instance->currCar.get(), nullptr);
    Click("/Canvas/ResetCar");
    Frames(2);
    // The sedan is in the scene but was not chosen, so the reset must not switch it on.
    EXPECT_FALSE(Find("/Cars/sedan")->activeSelf());

    // The second half has neither a container nor a driving camera in the world, just the two
    // components. There is no canvas to click, so their methods are called directly, and the test
    // is that they return with nothing to act on.
    engine::World::Get().Reset();
    engine::Object* buttons = engine::Object::Create("Buttons");
    buttons->AddComponent<ResetCarButton>();
    auto* cameraSwitch = buttons->AddComponent<TPSHoodCameraSwitch>();
    Frames(1);
    EXPECT_EQ(CarContainer::Instance.get(), nullptr);
    buttons->GetComponent<ResetCarButton>()->ResetCar();
    cameraSwitch->SwitchCameraMode();
    EXPECT_EQ(cameraSwitch->_drivingCamera.get(), nullptr);
}

}  // namespace
