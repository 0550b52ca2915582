// The progress bar from the start to the finish and its wrong-way warning.
#include "CameraFixture.h"
#include "camera/DistanceSlider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace {

using engine::Object;

constexpr float kFinish = 500.0f;

// A car stand-in whose speed the test sets (no body, so nothing else writes it),
// the driving camera following it, and the bar with its warning on a canvas.
class DistanceSliderTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The car's z of 100 is what the first test expects as the lower end of the bar.
        car = Place("Car", {3.0f, 0.0f, 100.0f})->AddComponent<engine::CarController>();
        Object* canvas = Place("Canvas", glm::vec3(0.0f));
        canvas->AddComponent<engine::Canvas>();
        Object* bar = Object::Create("Progress", &canvas->transform());
        bar->AddComponent<engine::RectTransform>();
        slider = bar->AddComponent<engine::Slider>();
        wrongWay = Object::Create("WrongWay", &canvas->transform());
        // Hidden from the start, so a case that finds it active knows that the bar's component
        // switched it on.
        wrongWay->SetActive(false);
    }

    // The bar is never handed the car. It gets to it through a driving camera, so a test decides
    // with this call when the bar can begin to work.
    engine::DrivingCamera* Camera() {
        auto* camera = Place("DriveCamera", glm::vec3(0.0f))->AddComponent<engine::DrivingCamera>();
        camera->SetPlayerCar(&car->gameObject());
        return camera;
    }

    DistanceSlider* Bar() {
        auto* progress = Place("Progress", glm::vec3(0.0f))->AddComponent<DistanceSlider>();
        progress->FinishPos = kFinish;
        progress->slider = slider;
        progress->WrongWayText = wrongWay;
        return progress;
    }

    // Puts the car at z going speedKmh and runs a frame.
    void DriveTo(float z, float speedKmh) {
        // Position and speed are written separately: the warning depends on how z changed since
        // the last frame, and on the speed as set here, whether or not the two fit together.
        car->transform().SetPosition({3.0f, 0.0f, z});
        car->speed = speedKmh;
        Frames(1);
    }

    engine::CarController* car = nullptr;
    engine::Slider* slider = nullptr;
    Object* wrongWay = nullptr;
};

TEST_F(DistanceSliderTest, TheBarRunsFromWhereTheCarStartedToTheFinish) {
    Camera();
    Bar();
    Frames(1);
    EXPECT_EQ(slider->minValue, 100.0f);
    EXPECT_EQ(slider->maxValue, kFinish);
    EXPECT_EQ(slider->value, 100.0f);
    DriveTo(260.0f, 90.0f);
    EXPECT_EQ(slider->value, 260.0f);
    DriveTo(620.0f, 90.0f);
    EXPECT_EQ(slider->value, kFinish) << "past the finish the bar is full";
    DriveTo(40.0f, 10.0f);
    EXPECT_EQ(slider->value, 100.0f) << "behind the start the bar is empty";
}

TEST_F(DistanceSliderTest, WrongWayShowsOnlyWhenDrivingBackAboveFifteenKmh) {
    struct Case {
        const char* what;
        float z;  // from 150
        float speedKmh;
        bool warning;
    };
    // The limit is exclusive: one unit back at 15.0 stays quiet, the same move at 15.5 warns. The
    // last two rows are fast enough but do not move back, so speed alone must not warn.
    const Case cases[] = {
        {"creeping back", 149.0f, 10.0f, false},
        {"back at exactly 15 km/h", 149.0f, 15.0f, false},
        {"back just above 15 km/h", 149.0f, 15.5f, true},
        {"back fast", 140.0f, 60.0f, true},
        {"forward fast", 151.0f, 60.0f, false},
        {"fast on the spot", 150.0f, 60.0f, false},
    };
    Camera();
    Bar();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Returns to 150 at speed 0 before each case. After the forward case this is itself a move
        // back, from 151 to 150, and the zero speed keeps it quiet. After a case that warned, the
        // assertion below also shows that the warning goes away again.
        DriveTo(150.0f, 0.0f);
        ASSERT_FALSE(wrongWay->activeSelf());
        DriveTo(c.z, c.speedKmh);
        EXPECT_EQ(wrongWay->activeSelf(), c.warning);
    }
}

TEST_F(DistanceSliderTest, ACameraThatComesLaterIsFoundAndTheBarStartsThere) {
    Bar();
    Frames(5);
    EXPECT_EQ(slider->maxValue, 1.0f) << "no driving camera yet: no car and the bar as it was";
    // Moved from 100 to 120 before the camera exists, so a lower end of 120 shows that the start
    // is read when the camera is found and not when the bar is created.
    car->transform().SetPosition({3.0f, 0.0f, 120.0f});
    Camera();
    Frames(1);
    EXPECT_EQ(slider->minValue, 120.0f);
    EXPECT_EQ(slider->maxValue, kFinish);
    DriveTo(125.0f, 40.0f);
    EXPECT_FALSE(wrongWay->activeSelf());
    EXPECT_EQ(slider->value, 125.0f);
    // Two units back at 40 km/h meets both conditions, so the warning also works for a bar that
    // started late.
    DriveTo(123.0f, 40.0f);
    EXPECT_TRUE(wrongWay->activeSelf());
}

}  // namespace
