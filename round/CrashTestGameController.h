#pragma once

#include "camera/CameraFollow.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "round/CarContainer.h"

class impactBehaviour;

// The wall crash test: the held start, a run-up through a speed trap into a
// wall, the dummy thrown out and followed by the slide camera, and, when that
// camera comes to rest, the results handed to CrashTestUIController. The best
// speed is kept in whole km/h and the shown values are rounded half to even.
class CrashTestGameController : public engine::Component {
public:
    static constexpr const char* kBestKey = "CrashTestWallMaxSpeed";  // int, km/h

    engine::Ref<::CarContainer> CarContainer;
    static engine::Ref<CrashTestGameController> Instance;
    float speed = 0.0f;    // km/h at the speed trap; written by the trap and heard from the car's impactBehaviour
    float dist = 0.0f;     // charPos - wallPos of the last ImpactStats
    float wallPos = 0.0f;  // where the wall stands along the run
    engine::Ref<engine::Object> dashboard;
    engine::Ref<engine::Object> controls;
    engine::Ref<engine::Object> pauseBtn;
    engine::Ref<engine::Object> rangeSlider;
    engine::Ref<engine::Object> CamTransform;  // pivot of the impact camera, handed to impactBehaviour
    engine::Ref<::CameraFollow> CameraFollow;  // the camera that watches the thrown dummy

    // Bound to the start button: shows the dashboard and the controls, holds
    // the car for 3.3 s of game time, then shows the pause button and the slider.
    void BeginCountDown();
    // Saves the best, rates `speed` and shows the end panel; called once when
    // the slide camera reaches the thrown dummy (heard from its arrival while
    // this controller is enabled), with charPos 0.
    void ImpactStats(float charPos);
    void Restart();
    void Quit2Garage();
    void Quit2Menu();

    // The nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float RoundHalfToEven(float value);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Subscribes to the slide camera's arrival and the car's throw and speed, those there are now.
    void Listen();
    // The dummy is thrown: the controls, the dashboard, the slider and the pause button go.
    void HideDrivingInterface();

    engine::Ref<impactBehaviour> carThrow_;  // added to the car at the start
    engine::Subscription slideArrival_;
    engine::Subscription ejectHeard_;
    engine::Subscription speedHeard_;
};
